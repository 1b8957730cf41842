#include "app/command_line.h"
#include "app/service.h"
#include "app/station_assembly.h"
#include "platform/bundled_fonts.h"
#include "platform/clock.h"
#include "platform/message_box_prompter.h"
#include "platform/panel_dialogs.h"
#include "platform/picture_loader.h"
#include "platform/process_end.h"
#include "platform/program_version.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QTimer>

#include <climits>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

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
#ifdef _WIN32
    // Windows asks a window program to end by closing its window (WM_CLOSE,
    // as taskkill does), which takes the way of "Beenden" by itself.
    Q_UNUSED(form);
    Q_UNUSED(prompter);
#else
    auto ending = std::make_shared<bool>(false);
    catchSignals(
        {SIGTERM, SIGINT},
        [&form, &prompter, ending](int) {
            if (*ending)
                return;
            *ending = true;
            prompter.setToStandardError(true);
            closeWhenHandlersDone(form);
        },
        &form);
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
    loadBundledFonts(QCoreApplication::applicationDirPath());

    SystemClock clock;
    MessageBoxPrompter prompter;
    QtPanelDialogs panelDialogs;
    FilePictureLoader pictures;

    AssembledStation station(cl, clock, prompter);
    StationCore& core = station.core();
    // A window left open for months sleeps between the station's groups as
    // the service does: after a second with nothing to read the poll ticks
    // once a second, and at 100 ms again as soon as bytes arrive.
    core.setQuietPolling();
    const auto toStandardError = [](const QString& why) {
        std::fputs(qPrintable(QStringLiteral("Wolkenbote: ") + why + QLatin1Char('\n')), stderr);
    };
    const bool started = station.start(
        [&](const QString& why) {
            // Also where a starter script or a terminal can read it.
            toStandardError(why);
            prompter.message(why, QCoreApplication::translate("WindowProgram", "Wolkenbote"));
        },
        toStandardError);
    if (!started)
        return SettingsLock::AlreadyRunningExitCode;

    TForm1 form(core, prompter, pictures, panelDialogs);
    prompter.setParent(&form);
    closeOnTerminate(form, prompter);
    form.show();
    const int status = app.exec();
    station.end();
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
    // Every object of the window program is gone by then, its settings saved.
    return mainEnds(runWindow(argc, argv, cl));
}
