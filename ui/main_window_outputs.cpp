// The main window's output commands: menu items, output timers, the
// automatic outputs after activation, printing. What runs when is decided by
// OutputScheduler; these handlers only connect the window to it.
#include "platform/periodic_timer.h"
#include "platform/prompter.h"
#include "reports/output_scheduler.h"
#include "reports/report_writer.h"
#include "ui/main_window.h"

#include <QAction>

void TForm1::connectOutputs()
{
    reports = new ReportWriter(ctx, this);
    outputs = std::make_unique<OutputScheduler>(ctx.settings, *reports);
    connect(JETZTerstellen1, &QAction::triggered, this, &TForm1::JETZTerstellen1Click);
    connect(JETZTReaderstellen1, &QAction::triggered, this, &TForm1::JETZTReaderstellen1Click);
    connect(JETZTLogupdaten1, &QAction::triggered, this, &TForm1::JETZTLogupdaten1Click);
    connect(JETZTAPRSerstellen1, &QAction::triggered, this, &TForm1::JETZTAPRSerstellen1Click);
    connect(Drucken1, &QAction::triggered, this, &TForm1::Drucken1Click);
    connect(importtimer, &PeriodicTimer::timeout, this, &TForm1::importtimerTimer);
    connect(readtimer, &PeriodicTimer::timeout, this, &TForm1::readtimerTimer);
    connect(logtimer, &PeriodicTimer::timeout, this, &TForm1::logtimerTimer);
}

void TForm1::RunAutoOutputs() { outputs->runAutoOutputs(); }
void TForm1::WriteAprsFile() { outputs->writeAprsFile(); }
void TForm1::JETZTerstellen1Click() { outputs->writeAllWinGtFiles(); }
void TForm1::JETZTReaderstellen1Click() { outputs->writeReadFile(); }
void TForm1::JETZTLogupdaten1Click() { outputs->writeWeatherLog(); }
void TForm1::JETZTAPRSerstellen1Click() { outputs->writeAprsFile(); }
void TForm1::Drucken1Click() { outputs->print(); }

// Timer handlers never wait on a message box (see Prompter).
void TForm1::importtimerTimer()
{
    Prompter::TimerHandlerScope scope(ctx.prompter);
    outputs->writeImportFiles();
}

void TForm1::readtimerTimer()
{
    Prompter::TimerHandlerScope scope(ctx.prompter);
    outputs->writeReadFile();
}

void TForm1::logtimerTimer()
{
    Prompter::TimerHandlerScope scope(ctx.prompter);
    outputs->writeWeatherLog();
}
