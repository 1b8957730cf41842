// The main window's output commands: the menu items and printing. What runs
// when is decided by OutputScheduler; the timers are the core's.
#include "reports/output_scheduler.h"
#include "ui/main_window.h"

#include <QAction>

void TForm1::connectOutputs()
{
    connect(JETZTerstellen1, &QAction::triggered, this, &TForm1::JETZTerstellen1Click);
    connect(JETZTReaderstellen1, &QAction::triggered, this, &TForm1::JETZTReaderstellen1Click);
    connect(JETZTLogupdaten1, &QAction::triggered, this, &TForm1::JETZTLogupdaten1Click);
    connect(JETZTAPRSerstellen1, &QAction::triggered, this, &TForm1::JETZTAPRSerstellen1Click);
    connect(Drucken1, &QAction::triggered, this, &TForm1::Drucken1Click);
}

void TForm1::RunAutoOutputs() { core->RunAutoOutputs(); }
void TForm1::WriteAprsFile() { core->WriteAprsFile(); }
void TForm1::JETZTerstellen1Click() { outputs->writeAllWinGtFiles(); }
void TForm1::JETZTReaderstellen1Click() { outputs->writeReadFile(); }
void TForm1::JETZTLogupdaten1Click() { outputs->writeWeatherLog(); }
void TForm1::JETZTAPRSerstellen1Click() { outputs->writeAprsFile(); }
void TForm1::Drucken1Click() { outputs->print(); }

// The output timers belong to the core, which runs their duties.
void TForm1::importtimerTimer() { core->importtimerTimer(); }
void TForm1::readtimerTimer() { core->readtimerTimer(); }
void TForm1::logtimerTimer() { core->logtimerTimer(); }
