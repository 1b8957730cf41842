#include "app/settings_lock.h"

#include "config/program_places.h"
#include "config/settings.h"
#include "core/station_core.h"

SettingsLock::Result SettingsLock::acquire(const QString& settingsPath, QString& why)
{
    // Beside the file itself: a link to it, or another way to write its
    // name, is the same file and meets the same lock.
    const QString lockPath = canonicalSettingsPath(settingsPath) + QStringLiteral(".lock");
    lock_ = std::make_unique<QLockFile>(lockPath);
    // Stale only when its program is gone, however old the lock is: a
    // service runs for months.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0))
        return Result::Locked;
    if (lock_->error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host, app;
        lock_->getLockInfo(&pid, &host, &app);
        why = tr("Wolkenbote läuft schon mit der Einstellungsdatei %1 (Prozess %2). "
                 "Ein zweites Programm mit denselben Einstellungen startet nicht.")
                  .arg(settingsPath)
                  .arg(pid);
        return Result::Refused;
    }
    why = tr("Die Sperrdatei %1 kann nicht angelegt werden; ein zweites Programm mit "
             "denselben Einstellungen würde nicht bemerkt.")
              .arg(lockPath);
    lock_.reset();
    return Result::Unlocked;
}

bool SettingsLock::lockFor(StationCore& core, const QString& configFile,
                           const std::function<void(const QString&)>& refused,
                           const std::function<void(const QString&)>& unlocked)
{
    if (!configFile.isEmpty())
        core.setSettingsPath(configFile);
    else
        makeSettingsFolderIfMissing(core.places());
    QString why;
    switch (acquire(core.settingsPath(), why)) {
    case Result::Locked:
        return true;
    case Result::Refused:
        refused(why);
        return false;
    case Result::Unlocked:
        unlocked(why);
        return true;
    }
    return true;
}
