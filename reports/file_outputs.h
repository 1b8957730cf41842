#pragma once

#include "reports/output.h"

class ReportWriter;

// The files for WinGT and the weather log, written through the report
// writer. Each handler is the step of the timer that has always had its name.

// "Wetter.txt", the read file: every "ReadInterval" while active; once at
// activation when "autoRead" is on.
class ReadFileOutput : public Output {
public:
    explicit ReadFileOutput(ReportWriter& writer) : writer_(writer) {}
    When when() const override;
    bool atActivation(const Settings& s) const override;
    void run() override { readtimerTimer(); }
    void readtimerTimer();

private:
    ReportWriter& writer_;
};

// The import files of profiles 2 and up: every "ImportInterval" while
// active. At activation ("autoImport") and for "JETZT Import erstellen!"
// the read file comes first (profile 1).
class ImportFilesOutput : public Output {
public:
    explicit ImportFilesOutput(ReportWriter& writer) : writer_(writer) {}
    When when() const override;
    bool atActivation(const Settings& s) const override;
    void activated() override { writeAll(); }
    void run() override { importtimerTimer(); }
    void importtimerTimer();
    // Every profile's file, the read file included.
    void writeAll();

private:
    // Profile numbers `from`..ProfileCount, never past the table.
    void writeProfiles(int from);

    ReportWriter& writer_;
};

// A line appended to the weather log every "LogInterval", whether the link
// is active or not; once at activation when "autoLog" is on.
class WeatherLogOutput : public Output {
public:
    explicit WeatherLogOutput(ReportWriter& writer) : writer_(writer) {}
    When when() const override;
    bool atActivation(const Settings& s) const override;
    void run() override { logtimerTimer(); }
    void logtimerTimer();

private:
    ReportWriter& writer_;
};
