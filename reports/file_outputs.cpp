#include "reports/file_outputs.h"

#include "config/settings.h"
#include "reports/report_writer.h"

#include <algorithm>

Output::When ReadFileOutput::when() const
{
    When w;
    w.period = &Settings::ReadInterval;
    w.timerName = "readtimer";
    w.whileActive = true;
    return w;
}
bool ReadFileOutput::atActivation(const Settings& s) const { return s.AutoRead; }
void ReadFileOutput::readtimerTimer() { writer_.WriteWinGtFile(1); }

Output::When ImportFilesOutput::when() const
{
    When w;
    w.period = &Settings::ImportInterval;
    w.timerName = "importtimer";
    w.whileActive = true;
    return w;
}
bool ImportFilesOutput::atActivation(const Settings& s) const { return s.AutoImport; }
void ImportFilesOutput::importtimerTimer() { writeProfiles(2); }
void ImportFilesOutput::writeAll() { writeProfiles(1); }

void ImportFilesOutput::writeProfiles(int from)
{
    const int last = std::min<int>(writer_.settings().ProfileCount, MaxProfiles);
    for (int n = from; n <= last; ++n)
        writer_.WriteWinGtFile(static_cast<uint8_t>(n));
}

Output::When WeatherLogOutput::when() const
{
    When w;
    w.period = &Settings::LogInterval;
    w.timerName = "logtimer";
    return w;
}
bool WeatherLogOutput::atActivation(const Settings& s) const { return s.AutoLog; }
void WeatherLogOutput::logtimerTimer() { writer_.WriteWeatherLog(); }
