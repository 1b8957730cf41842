#pragma once

#include <QString>

// What the program was started with.
struct CommandLine {
    bool service = false;  // --service: no window, the station core alone
    bool help = false;
    bool version = false;
    QString config;        // --config FILE: this settings file instead of "wolke.ini"
    QString record;        // --record FILE: the raw station stream appended to FILE
    QString error;         // not empty: the command line is wrong, and why
};

// Options of our own begin with "--". Single-dash arguments (-platform,
// -style, ...) are the window toolkit's and left to it; the service has no
// window and takes none.
// `serviceProgram`: the lean service program, which is the service unasked.
CommandLine parseCommandLine(int argc, const char* const* argv, bool serviceProgram = false);

// Answers a wrong command line (a line on standard error, 2), --help and
// --version (0); -1 when the program is to run.
int answerCommandLine(const CommandLine& cl);

QString usageText();
QString versionText();
