#include "reports/output_scheduler.h"

#include "config/settings.h"
#include "reports/report_writer.h"

#include <algorithm>

void OutputScheduler::writeProfiles(int from)
{
    const int last = std::min<int>(settings_.ProfileCount, MaxProfiles);
    for (int n = from; n <= last; ++n)
        writer_.WriteWinGtFile(static_cast<uint8_t>(n));
}

void OutputScheduler::runAutoOutputs()
{
    if (settings_.AutoImport)
        writeProfiles(1);
    if (settings_.AutoRead)
        writer_.WriteWinGtFile(1);
    if (settings_.AutoLog)
        writer_.WriteWeatherLog();
    if (settings_.AutoAprs)
        writer_.WriteAprsFile();
}

void OutputScheduler::writeAllWinGtFiles() { writeProfiles(1); }
void OutputScheduler::writeImportFiles() { writeProfiles(2); }
void OutputScheduler::writeReadFile() { writer_.WriteWinGtFile(1); }
void OutputScheduler::writeWeatherLog() { writer_.WriteWeatherLog(); }
void OutputScheduler::writeAprsFile() { writer_.WriteAprsFile(); }

void OutputScheduler::print()
{
    QStringList snapshot;
    if (writer_.WriteWinGtFile(1, &snapshot))
        writer_.printSnapshot(snapshot);
}
