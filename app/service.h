#pragma once

#include <QString>

struct CommandLine;
class JournalPrompter;

// The journal line that says the settings file was read again (a reload, a
// change of the file followed), each time it is: the owner checks it after
// every edit.
void saySettingsRead(JournalPrompter& journal, const QString& settingsPath, bool edited = false);

// The station without a window: the core, its messages as journal lines,
// sd_notify to the service manager; SIGTERM/SIGINT save and end, SIGHUP
// reads the settings again. Returns the exit code.
int runService(int argc, char* argv[], const CommandLine& cl);
