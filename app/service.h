#pragma once

struct CommandLine;

// The station without a window: the core, its messages as journal lines,
// sd_notify to the service manager; SIGTERM/SIGINT save and end, SIGHUP
// reads the settings again. Returns the exit code.
int runService(int argc, char* argv[], const CommandLine& cl);
