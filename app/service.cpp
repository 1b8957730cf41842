#include "app/service.h"

#include "app/command_line.h"
#include "app/settings_lock.h"
#include "config/settings_file_watcher.h"
#include "core/service_watch.h"
#include "core/station_core.h"
#include "platform/clock.h"
#include "core/mqtt_publisher.h"
#include "platform/mosquitto_client.h"
#include "platform/journal_prompter.h"
#include "platform/print_action.h"
#include "platform/program_version.h"
#include "platform/qt_serial_port.h"
#include "platform/raw_recording.h"
#include "platform/regional_formats.h"
#include "platform/service_notifier.h"
#include "station/station_link.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSocketNotifier>

#include <algorithm>
#include <climits>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The same closing count as the window's, off unless asked for
// (QT_LOGGING_RULES="wolkenbote.station.info=true").
Q_LOGGING_CATEGORY(lcStation, "wolkenbote.station", QtWarningMsg)

int signalPipe[2] = {-1, -1};

void onSignal(int signal)
{
    const char c = char(signal);
    [[maybe_unused]] auto n = ::write(signalPipe[0], &c, 1);
}

// Signals arrive at any moment; they are handled in the event loop, between
// two timer events, never inside one.
bool catchSignals(const std::function<void(int)>& handle, QObject* owner)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return false;
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [handle] {
        char c = 0;
        if (::read(signalPipe[1], &c, 1) == 1)
            handle(int(static_cast<unsigned char>(c)));
    });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        sigaction(s, &sa, nullptr);
    return true;
}

}  // namespace

void saySettingsRead(JournalPrompter& journal, const QString& settingsPath, bool edited)
{
    // Said each time, even soon after the last: the owner checks for it.
    journal.sayEachTime(JournalPrompter::Priority::Info,
                        edited ? QCoreApplication::translate("ServiceProgram",
                                                             "Einstellungen aus %1 neu gelesen (Datei geändert).")
                                     .arg(settingsPath)
                               : QCoreApplication::translate("ServiceProgram", "Einstellungen aus %1 neu gelesen.")
                                     .arg(settingsPath));
}

int runService(int argc, char* argv[], const CommandLine& cl)
{
    QCoreApplication app(argc, argv);

    SystemClock clock;
    QtSerialPort serial;
    JournalPrompter prompter(clock);
    SystemPrintAction printer;

    MosquittoClient mqtt;

    StationRecords records;
    StationCore core(records, serial, prompter, clock, RegionalFormats::system(), &printer, &mqtt);
    SettingsLock lock;
    if (!lock.lockFor(
            core, cl.config, [&](const QString& why) { prompter.say(JournalPrompter::Priority::Error, why); },
            [&](const QString& why) { prompter.say(JournalPrompter::Priority::Warning, why); }))
        return SettingsLock::AlreadyRunningExitCode;
    const auto recorder = cl.record.isEmpty() ? nullptr : recordPort(serial, cl.record, clock, prompter);

    SystemdNotifier notifier;
    ServiceWatch watch(core, notifier, clock,
                       [&prompter] { return SaidError{prompter.lastError(), prompter.lastErrorMs()}; });
    // Between the station's groups the poll may sleep, but never so long
    // that the watchdog goes unfed: it is fed from the poll tick.
    core.setQuietPolling(notifier.watchdogMs() > 0 ? int(std::min<qint64>(notifier.watchdogMs() / 4, INT_MAX))
                                                   : StationCore::QuietPollMs);

    int exitCode = 0;
    bool ending = false;
    bool activeAtStartup = false;  // what the user chose for the window; kept
    // What the service would save now: the link is always on here, so the
    // file's "ActiveAtStratup" is the window's, not a change of the service.
    const auto storedNow = [&] {
        StoredSettings stored = core.storedNow();
        stored.ActiveAtStartup = activeAtStartup;
        return stored;
    };
    // SIGHUP and an edit of the file read it the same way.
    enum class Why { Asked, Edited };
    const auto reread = [&](Why why) {
        if (ending)
            return;
        if (const auto stored = core.ReloadSettings(storedNow())) {
            activeAtStartup = stored->ActiveAtStartup;
            // The service always wants the link: a port that failed
            // before is tried again with what the file says now.
            if (!core.active())
                core.C1Click();
            saySettingsRead(prompter, core.settingsPath(), why == Why::Edited);
        }
    };
    // The owner's editor is followed: a file saved (or first made) while the
    // service runs is read, and only then; the service's own save at the end
    // and a file saved unchanged are not news. A file gone or empty is one
    // an editor is still writing: the settings stay until it is there.
    SettingsFileWatcher follow(core.settingsPath());
    QObject::connect(&follow, &SettingsFileWatcher::settled, &app, [&] {
        if (!ending && QFileInfo(core.settingsPath()).size() > 0 && core.settingsFileChanged())
            reread(Why::Edited);
    });
    catchSignals(
        [&](int signal) {
            if (signal == SIGHUP) {
                reread(Why::Asked);
                return;
            }
            if (ending)
                return;
            ending = true;
            watch.stopping();
            if (!core.SaveSettings(storedNow()))
                exitCode = 1;
            app.exit(exitCode);
        },
        &app);

    prompter.say(JournalPrompter::Priority::Info,
                 QCoreApplication::translate("ServiceProgram", "Wolkenbote %1 läuft als Dienst, Einstellungen aus %2.")
                     .arg(QStringLiteral(WOLKENBOTE_SHOWN_VERSION), core.settingsPath()));
    activeAtStartup = core.LoadSettings(StationCore::Activation::Always).ActiveAtStartup;
    if (core.link->waiting())
        prompter.say(JournalPrompter::Priority::Info,
                     QCoreApplication::translate("ServiceProgram",
                                                 "Verbindung zur Station an %1 aktiviert (als Dienst immer, gleich was "
                                                 "ActiveAtStratup sagt); der Port wird wieder versucht, bis er da ist.")
                         .arg(serial.portName()));
    else if (core.active())
        prompter.say(JournalPrompter::Priority::Info,
                     QCoreApplication::translate("ServiceProgram",
                                                 "Verbindung zur Station an %1 aktiviert (als Dienst immer, gleich was "
                                                 "ActiveAtStratup sagt).")
                         .arg(serial.portName()));
    watch.ready();

    const int status = app.exec();
    core.mqtt->stop(2000);
    qCInfo(lcStation).noquote() << QStringLiteral("groups decoded: %1").arg(core.groupsDecoded());
    prompter.say(JournalPrompter::Priority::Info,
                 QCoreApplication::translate("ServiceProgram", "Beendet; %1 Gruppen gelesen, %2 verworfen.")
                     .arg(core.groupsDecoded())
                     .arg(core.groupsRejected()));
    return status;
}
