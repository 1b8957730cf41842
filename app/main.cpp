#include "app/command_line.h"
#include "app/service.h"
#include "app/settings_lock.h"
#include "core/station_core.h"
#include "platform/clock.h"
#include "core/mqtt_publisher.h"
#include "platform/mosquitto_client.h"
#include "platform/panel_dialogs.h"
#include "platform/picture_loader.h"
#include "platform/print_action.h"
#include "platform/program_version.h"
#include "platform/message_box_prompter.h"
#include "platform/qt_serial_port.h"
#include "platform/raw_recording.h"
#include "platform/regional_formats.h"
#include "station/station_link.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QTimer>

#include <climits>
#include <csignal>
#include <cstdio>
#include <string>
#ifndef _WIN32
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

// Said once at the end, off unless asked for
// (QT_LOGGING_RULES="wolkenbote.station.info=true"): a long run on the
// simulator compares it with the groups the simulator sent.
Q_LOGGING_CATEGORY(lcStation, "wolkenbote.station", QtWarningMsg)

#ifndef _WIN32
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

#endif

// SIGTERM and SIGINT (a logout, kill, Ctrl+C) take the orderly way out, so
// the settings are saved. Nobody may be at the screen then: what would be a
// message box (a failed save) goes to standard error.
void closeOnTerminate(TForm1& form, MessageBoxPrompter& prompter)
{
#ifdef _WIN32
    // Windows asks a window program to end by closing its window (WM_CLOSE,
    // as taskkill does), which takes the way of "Beenden" by itself.
    Q_UNUSED(form);
    Q_UNUSED(prompter);
#else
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
#endif
}

#ifndef _WIN32

// The service is the lean program beside this one when it is there (the
// same process goes on as it: the service manager sees no change). Returns
// only when it cannot be started.
void startLeanService(char* argv[])
{
    char self[PATH_MAX] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return;
    std::string lean(self, size_t(n));
    lean = lean.substr(0, lean.rfind('/') + 1) + "wolkenbote-service";
    if (::access(lean.c_str(), X_OK) != 0)
        return;
    ::execv(lean.c_str(), argv);
}
#endif

int runWindow(int argc, char* argv[], const CommandLine& cl)
{
    QApplication app(argc, argv);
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

    FilePictureLoader pictures;
    MosquittoClient mqtt;

    StationRecords records;
    StationCore core(records, serial, prompter, clock, RegionalFormats::system(), &printer, &mqtt);
    // A window left open for months sleeps between the station's groups as
    // the service does: after a second with nothing to read the poll ticks
    // once a second, and at 100 ms again as soon as bytes arrive.
    core.setQuietPolling();
    const auto toStandardError = [](const QString& why) {
        std::fputs(qPrintable(QStringLiteral("Wolkenbote: ") + why + QLatin1Char('\n')), stderr);
    };
    SettingsLock lock;
    const bool locked = lock.lockFor(
        core, cl.config,
        [&](const QString& why) {
            // Also where a starter script or a terminal can read it.
            toStandardError(why);
            prompter.message(why, QCoreApplication::translate("WindowProgram", "Wolkenbote"));
        },
        toStandardError);
    if (!locked)
        return SettingsLock::AlreadyRunningExitCode;

    TForm1 form(core, pictures, panelDialogs);
    prompter.setParent(&form);
    const auto recorder = cl.record.isEmpty() ? nullptr : recordPort(serial, cl.record, clock, prompter);
    closeOnTerminate(form, prompter);
    form.show();
    const int status = app.exec();
    // "offline" for the broker's readers, if it takes it within two seconds.
    core.mqtt->stop(2000);
    qCInfo(lcStation).noquote() << QStringLiteral("groups decoded: %1").arg(core.groupsDecoded());
    return status;
}

}  // namespace

int main(int argc, char* argv[])
{
    // A size limit on written files (or a full quota) must fail a write, which
    // the program reports, rather than kill it.
#ifndef _WIN32
    std::signal(SIGXFSZ, SIG_IGN);
#endif

    const CommandLine cl = parseCommandLine(argc, argv);
    if (const int answered = answerCommandLine(cl); answered >= 0)
        return answered;
#ifdef _WIN32
    if (cl.service) {
        // The service runs under systemd; Windows has the window program only.
        std::fputs(qPrintable(QCoreApplication::translate(
                       "CommandLine", "Wolkenbote: --service gibt es nur unter Linux (systemd); unter Windows "
                                      "läuft Wolkenbote als Fensterprogramm.") +
                   QLatin1Char('\n')),
                   stderr);
        return 2;
    }
#else
    if (cl.service) {
        startLeanService(argv);
        return runService(argc, argv, cl);
    }
#endif
    return runWindow(argc, argv, cl);
}
