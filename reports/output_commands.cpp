// The output commands of the main window: menu items, output timers, the
// automatic outputs after activation, printing.
#include "platform/periodic_timer.h"
#include "platform/prompter.h"
#include "reports/report_writer.h"
#include "ui/main_window.h"

#include <QAction>
#include <algorithm>

namespace {

// Profile numbers from..ProfileCount, never past the table.
template <typename Fn>
void forProfiles(const Settings& s, int from, Fn write)
{
    const int last = std::min<int>(s.ProfileCount, MaxProfiles);
    for (int n = from; n <= last; ++n)
        write(static_cast<uint8_t>(n));
}

}  // namespace

void TForm1::connectOutputs()
{
    reports = new ReportWriter(ctx, this);
    connect(JETZTerstellen1, &QAction::triggered, this, &TForm1::JETZTerstellen1Click);
    connect(JETZTReaderstellen1, &QAction::triggered, this, &TForm1::JETZTReaderstellen1Click);
    connect(JETZTLogupdaten1, &QAction::triggered, this, &TForm1::JETZTLogupdaten1Click);
    connect(JETZTAPRSerstellen1, &QAction::triggered, this, &TForm1::JETZTAPRSerstellen1Click);
    connect(Drucken1, &QAction::triggered, this, &TForm1::Drucken1Click);
    connect(importtimer, &PeriodicTimer::timeout, this, &TForm1::importtimerTimer);
    connect(readtimer, &PeriodicTimer::timeout, this, &TForm1::readtimerTimer);
    connect(logtimer, &PeriodicTimer::timeout, this, &TForm1::logtimerTimer);
}

// Each writer reports its own failure; the next step runs regardless.
void TForm1::RunAutoOutputs()
{
    const Settings& s = ctx.settings;
    if (s.AutoImport)
        forProfiles(s, 1, [this](uint8_t n) { reports->WriteWinGtFile(n); });
    if (s.AutoRead)
        reports->WriteWinGtFile(1);
    if (s.AutoLog)
        reports->WriteWeatherLog();
    if (s.AutoAprs)
        reports->WriteAprsFile();
}

void TForm1::WriteAprsFile() { reports->WriteAprsFile(); }

void TForm1::JETZTerstellen1Click()
{
    forProfiles(ctx.settings, 1, [this](uint8_t n) { reports->WriteWinGtFile(n); });
}

void TForm1::JETZTReaderstellen1Click() { reports->WriteWinGtFile(1); }
void TForm1::JETZTLogupdaten1Click() { reports->WriteWeatherLog(); }
void TForm1::JETZTAPRSerstellen1Click() { reports->WriteAprsFile(); }

void TForm1::Drucken1Click()
{
    QStringList snapshot;
    if (reports->WriteWinGtFile(1, &snapshot))
        reports->printSnapshot(snapshot);
}

void TForm1::importtimerTimer()
{
    Prompter::TimerHandlerScope scope(ctx.prompter);
    forProfiles(ctx.settings, 2, [this](uint8_t n) { reports->WriteWinGtFile(n); });
}

void TForm1::readtimerTimer()
{
    Prompter::TimerHandlerScope scope(ctx.prompter);
    reports->WriteWinGtFile(1);
}

void TForm1::logtimerTimer()
{
    Prompter::TimerHandlerScope scope(ctx.prompter);
    reports->WriteWeatherLog();
}
