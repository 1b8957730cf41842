#include "reports/file_outputs.h"

#include "config/settings.h"
#include "reports/report_writer.h"

#include <algorithm>

namespace {

Output::When onPeriod(int Settings::*period, const char* timerName, bool whileActive)
{
    Output::When w;
    w.period = period;
    w.timerName = timerName;
    w.whileActive = whileActive;
    return w;
}

}  // namespace

ReadFileOutput::ReadFileOutput(ReportWriter& writer)
    : WriterOutput(writer, onPeriod(&Settings::ReadInterval, "readtimer", true), &Settings::AutoRead)
{
}
void ReadFileOutput::readtimerTimer() { writer_.WriteWinGtFile(1); }

ImportFilesOutput::ImportFilesOutput(ReportWriter& writer)
    : WriterOutput(writer, onPeriod(&Settings::ImportInterval, "importtimer", true), &Settings::AutoImport)
{
}
void ImportFilesOutput::importtimerTimer() { writeProfiles(2); }
void ImportFilesOutput::writeAll() { writeProfiles(1); }

void ImportFilesOutput::writeProfiles(int from)
{
    const int last = std::min<int>(writer_.settings().ProfileCount, MaxProfiles);
    for (int n = from; n <= last; ++n)
        writer_.WriteWinGtFile(static_cast<uint8_t>(n));
}

WeatherLogOutput::WeatherLogOutput(ReportWriter& writer)
    : WriterOutput(writer, onPeriod(&Settings::LogInterval, "logtimer", false), &Settings::AutoLog)
{
}
void WeatherLogOutput::logtimerTimer() { writer_.WriteWeatherLog(); }
