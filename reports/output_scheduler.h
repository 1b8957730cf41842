#pragma once

#include <cstdint>

struct Settings;
class ReportWriter;

// Which output file is written when: on each timer, on each "JETZT" command,
// once after activation, and for printing. Each writer reports its own
// failure, so a failed file never stops the next one.
class OutputScheduler {
public:
    OutputScheduler(const Settings& settings, ReportWriter& writer) : settings_(settings), writer_(writer) {}

    // After activation, once every kind of group is in: what the general
    // settings choose, in a fixed order.
    void runAutoOutputs();
    // "JETZT Import erstellen!": the read file and every import file.
    void writeAllWinGtFiles();
    // The import timer: the import files of profiles 2 and up.
    void writeImportFiles();
    // The read timer and "JETZT Read erstellen!".
    void writeReadFile();
    // The log timer and "JETZT Log updaten!".
    void writeWeatherLog();
    // The minute tick while active and "JETZT APRS erstellen!".
    void writeAprsFile();
    // "&Drucken": the read file, then a dated copy of it to the printer.
    void print();

private:
    // Profile numbers `from`..ProfileCount, never past the table.
    void writeProfiles(int from);

    const Settings& settings_;
    ReportWriter& writer_;
};
