#pragma once

#include <QCoreApplication>
#include <QLockFile>

#include <functional>
#include <QString>
#include <memory>

// One program per settings file: a window and a service (or two of either)
// on the same "wolke.ini" would each save over the other's settings. The
// lock is a file beside the settings ("wolke.ini.lock"; beside the file a
// link points to, for a link); one left by a program that no longer runs is
// taken over.
class StationCore;

class SettingsLock {
    Q_DECLARE_TR_FUNCTIONS(SettingsLock)

public:
    enum class Result { Locked, Refused, Unlocked };

    // The exit code of a program that finds another on its settings. The
    // systemd units name it in RestartPreventExitStatus=: a restart would
    // only find the other again.
    static constexpr int AlreadyRunningExitCode = 10;

    // Refused: another running program holds it (`why` says which). Unlocked:
    // the lock file could not be made (a read-only folder); the program runs
    // without it and `why` says so.
    Result acquire(const QString& settingsPath, QString& why);

    // Points the core at its settings file (`configFile`, or the usual place,
    // whose folder is made when it is the program's own) and locks it.
    // `refused` and `unlocked` say why; false when the program must not run.
    bool lockFor(StationCore& core, const QString& configFile, const std::function<void(const QString&)>& refused,
                 const std::function<void(const QString&)>& unlocked);

private:
    std::unique_ptr<QLockFile> lock_;
};
