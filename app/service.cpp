#include "app/service.h"

#include "app/command_line.h"
#include "app/station_assembly.h"
#include "config/settings_file_watcher.h"
#include "core/service_watch.h"
#include "core/station_core.h"
#include "platform/clock.h"
#include "platform/journal_prompter.h"
#include "platform/program_version.h"
#include "platform/service_notifier.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <csignal>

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
    JournalPrompter prompter(clock);

    AssembledStation station(cl, clock, prompter);
    StationCore& core = station.core();
    if (!station.start([&](const QString& why) { prompter.say(JournalPrompter::Priority::Error, why); },
                       [&](const QString& why) { prompter.say(JournalPrompter::Priority::Warning, why); }))
        return SettingsLock::AlreadyRunningExitCode;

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
        {SIGTERM, SIGINT, SIGHUP},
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
    if (core.waiting())
        prompter.say(JournalPrompter::Priority::Info,
                     QCoreApplication::translate("ServiceProgram",
                                                 "Verbindung zur Station an %1 aktiviert (als Dienst immer, gleich was "
                                                 "ActiveAtStratup sagt); der Port wird wieder versucht, bis er da ist.")
                         .arg(station.serial().portName()));
    else if (core.active())
        prompter.say(JournalPrompter::Priority::Info,
                     QCoreApplication::translate("ServiceProgram",
                                                 "Verbindung zur Station an %1 aktiviert (als Dienst immer, gleich was "
                                                 "ActiveAtStratup sagt).")
                         .arg(station.serial().portName()));
    watch.ready();

    const int status = app.exec();
    station.end();
    prompter.say(JournalPrompter::Priority::Info,
                 QCoreApplication::translate("ServiceProgram", "Beendet; %1 Gruppen gelesen, %2 verworfen.")
                     .arg(core.groupsDecoded())
                     .arg(core.groupsRejected()));
    return status;
}
