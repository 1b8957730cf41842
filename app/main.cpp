#include "config/app_context.h"
#include "platform/clock.h"
#include "platform/panel_dialogs.h"
#include "platform/picture_loader.h"
#include "platform/print_action.h"
#include "platform/program_version.h"
#include "platform/prompter.h"
#include "platform/qt_serial_port.h"
#include "platform/qt_translations.h"
#include "platform/regional_formats.h"
#include "station/station_link.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Said once at the end, off unless asked for
// (QT_LOGGING_RULES="wolkenbote.station.info=true"): a long run on the
// simulator compares it with the groups the simulator sent.
Q_LOGGING_CATEGORY(lcStation, "wolkenbote.station", QtWarningMsg)

int signalPipe[2] = {-1, -1};

void onTerminate(int)
{
    const char c = 1;
    [[maybe_unused]] auto n = ::write(signalPipe[0], &c, 1);
}

// Closes the main window like "Beenden". Open message boxes and dialogs are
// closed (cancelled) first and the window only once the handlers that opened
// them have finished, so what they were doing (a failed "Aktiv" unticking
// itself) is complete before the settings are saved.
void closeWhenHandlersDone(TForm1& form)
{
    bool modalOpen = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->isModal()) {
            w->close();
            modalOpen = true;
        }
    }
    if (!modalOpen && !QApplication::activeModalWidget()) {
        form.close();
        return;
    }
    QTimer::singleShot(20, &form, [&form] { closeWhenHandlersDone(form); });
}

// SIGTERM and SIGINT (a logout, kill, Ctrl+C) take the orderly way out, so
// the settings are saved. Nobody may be at the screen then: what would be a
// message box (a failed save) goes to standard error.
void closeOnTerminate(TForm1& form, MessageBoxPrompter& prompter)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, &form);
    QObject::connect(notifier, &QSocketNotifier::activated, &form, [&form, &prompter, notifier] {
        char c;
        [[maybe_unused]] auto n = ::read(signalPipe[1], &c, 1);
        notifier->setEnabled(false);
        prompter.setToStandardError(true);
        closeWhenHandlersDone(form);
    });
    struct sigaction sa {};
    sa.sa_handler = onTerminate;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

}  // namespace

int main(int argc, char* argv[])
{
    // A size limit on written files (or a full quota) must fail a write, which
    // the program reports, rather than kill it.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    installGermanQtTexts(app);
    // Lets the desktop (Wayland in particular) match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(WOLKENBOTE_APP_ID));
    // Message boxes from timers may be the only visible window; only the
    // main window ends the program.
    app.setQuitOnLastWindowClosed(false);

    SystemClock clock;
    QtSerialPort serial;
    MessageBoxPrompter prompter;
    SystemPrintAction printer;
    QtPanelDialogs panelDialogs;

    AppContext ctx;
    ctx.serial = &serial;
    ctx.prompter = &prompter;
    ctx.printer = &printer;
    ctx.panelDialogs = &panelDialogs;
    ctx.clock = &clock;
    ctx.regional = &RegionalFormats::system();
    FilePictureLoader pictures;
    ctx.pictures = &pictures;

    TForm1 form(ctx);
    prompter.setParent(&form);
    closeOnTerminate(form, prompter);
    form.show();
    const int status = app.exec();
    qCInfo(lcStation).noquote() << QStringLiteral("groups decoded: %1").arg(form.link->groupsDecoded());
    return status;
}
