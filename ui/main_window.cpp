#include "ui/main_window.h"

#include "platform/clock.h"
#include "platform/periodic_timer.h"
#include "platform/program_version.h"
#include "platform/prompter.h"
#include "platform/serial_port.h"
#include "reports/output_scheduler.h"
#include "station/station_link.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QHideEvent>
#include <QMenuBar>
#include <QShowEvent>

TForm1::TForm1(AppContext& context, QWidget* parent) : QMainWindow(parent), ctx(context)
{
    setWindowTitle(QStringLiteral("Wolkenbote " WOLKENBOTE_SHOWN_VERSION " - Inactive"));
    FormCreate();
    buildMenus();
    buildTimers();
    buildPanels();

    StationLink::Hooks hooks;
    hooks.refreshDisplay = [this] { RefreshDisplay(); };
    hooks.runAutoOutputs = [this] { RunAutoOutputs(); };
    hooks.writeAprsFile = [this] { WriteAprsFile(); };
    hooks.showActive = [this](bool on) { C1->setChecked(on); };
    hooks.setTitle = [this](const QString& title) { setWindowTitle(title); };
    link = std::make_unique<StationLink>(ctx.readings, ctx.link, *ctx.serial, *ctx.prompter, *ctx.clock,
                                         *importtimer, *readtimer, std::move(hooks));
    connect(ctx.serial, &SerialPort::lineError, this, &TForm1::ComPort1Error);

    createViews();
    connectOutputs();
}

TForm1::~TForm1()
{
    if (ctx.serial && ctx.serial->isOpen())
        ctx.serial->close();
}

void TForm1::FormCreate()
{
    if (ctx.ProgramFolder.isEmpty()) {
        QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
        if (!folder.endsWith(QDir::separator()))
            folder += QDir::separator();
        ctx.ProgramFolder = folder;
    }
    ctx.Places = programPlacesHere(ctx.ProgramFolder);
    ctx.link.AutoOutputPending = true;
    ctx.readings.GroupReceived.fill(false);
}

void TForm1::buildMenus()
{
    Datei1 = menuBar()->addMenu(QStringLiteral("&Datei"));
    C1 = Datei1->addAction(QStringLiteral("Aktiv"));
    C1->setCheckable(true);
    JETZTerstellen1 = Datei1->addAction(QStringLiteral("JETZT Import erstellen!"));
    JETZTReaderstellen1 = Datei1->addAction(QStringLiteral("JETZT Read erstellen!"));
    JETZTLogupdaten1 = Datei1->addAction(QStringLiteral("JETZT Log updaten!"));
    JETZTAPRSerstellen1 = Datei1->addAction(QStringLiteral("JETZT APRS erstellen!"));
    Drucken1 = Datei1->addAction(QStringLiteral("&Drucken"));
    Beenden1 = Datei1->addAction(QStringLiteral("&Beenden"));

    Einstellungen1 = menuBar()->addMenu(QStringLiteral("&Einstellungen"));
    APRS1 = Einstellungen1->addAction(QStringLiteral("APRS..."));
    Allgemein1 = Einstellungen1->addAction(QStringLiteral("Allgemein..."));
    WinGT1 = Einstellungen1->addAction(QStringLiteral("WinGT..."));
    Log1 = Einstellungen1->addAction(QStringLiteral("Wetterlog..."));
    Mailbox1 = Einstellungen1->addAction(QStringLiteral("Profile..."));
    COMPort2 = Einstellungen1->addAction(QStringLiteral("COM-Port..."));
    // Greyed until their dialogs exist (createViews).
    for (QAction* dialog : {APRS1, Allgemein1, WinGT1, Log1, Mailbox1})
        dialog->setEnabled(false);

    Ansicht1 = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    Alarme1 = Ansicht1->addAction(QStringLiteral("Alarme"));
    Alarme1->setCheckable(true);
    Windrose1 = Ansicht1->addAction(QStringLiteral("Windrose"));
    Windrose1->setCheckable(true);
    Verlauf1 = Ansicht1->addAction(QStringLiteral("Verlauf..."));
    Verlauf1->setEnabled(false);  // until its window exists (createViews)

    // Qt flips a checkable item before "triggered"; the handlers do their own
    // flipping, so undo Qt's first.
    connect(C1, &QAction::triggered, this, [this] {
        C1->setChecked(link->active());
        C1Click();
    });
    connect(Alarme1, &QAction::triggered, this, [this] {
        Alarme1->setChecked(!Alarme1->isChecked());
        Alarme1Click();
    });
    connect(Windrose1, &QAction::triggered, this, [this] {
        Windrose1->setChecked(!Windrose1->isChecked());
        Windrose1Click();
    });
    connect(COMPort2, &QAction::triggered, this, &TForm1::COMPort2Click);
    connect(Beenden1, &QAction::triggered, this, &TForm1::Beenden1Click);
}

void TForm1::buildTimers()
{
    Timer1 = new PeriodicTimer(100, true, this);
    minutencount = new PeriodicTimer(60000, true, this);
    importtimer = new PeriodicTimer(14400000, false, this);
    readtimer = new PeriodicTimer(3000, false, this);
    logtimer = new PeriodicTimer(600000, true, this);
    connect(Timer1, &PeriodicTimer::timeout, this, &TForm1::Timer1Timer);
    connect(minutencount, &PeriodicTimer::timeout, this, &TForm1::minutencountTimer);
}

// Timer handlers never wait on a message box (see Prompter): the poll, the
// clock in the title and the outputs go on while a box waits for an answer.
void TForm1::Timer1Timer()
{
    Prompter::TimerHandlerScope scope(ctx.prompter);
    link->poll();
}
void TForm1::C1Click() { link->toggleActive(); }
void TForm1::COMPort2Click() { link->setupPort(this); }
void TForm1::ComPort1Error() { link->lineError(); }
void TForm1::minutencountTimer()
{
    Prompter::TimerHandlerScope scope(ctx.prompter);
    link->minuteTick();
}
void TForm1::Beenden1Click() { close(); }

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!settingsLoaded_) {
        settingsLoaded_ = true;
        LoadSettings();
    }
}

void TForm1::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    // Minimising hides spontaneously; only the hide on the way out saves.
    if (!event->spontaneous() && settingsLoaded_ && !settingsSaved_) {
        settingsSaved_ = true;
        SaveSettings();
    }
}

void TForm1::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    // Hidden (and so saved) before the event loop is told to end: a box
    // about a failed save must be seen and answered, not return unseen.
    hide();
    QCoreApplication::quit();
}
