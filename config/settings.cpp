#include "config/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

QString defaultImportFolder()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\wingt\\mail\\import\\");
#else
    return QDir::homePath() + QStringLiteral("/wingt/mail/import/");
#endif
}

QString defaultReadFolder()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\wingt\\read\\");
#else
    return QDir::homePath() + QStringLiteral("/wingt/read/");
#endif
}

void makeDefaultFolderIfMissing(const QString& folder, const ProgramPlaces& places)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
    Q_UNUSED(places);
#else
    if (folder.isEmpty())
        return;
    const QString wanted = QDir::cleanPath(folder);
    const bool ownDataFolder = places.UserFolders && wanted == QDir::cleanPath(places.DataFolder);
    if (wanted != QDir::cleanPath(defaultImportFolder()) && wanted != QDir::cleanPath(defaultReadFolder()) &&
        !ownDataFolder)
        return;
    if (!QFileInfo::exists(wanted))
        QDir().mkpath(wanted);  // a failure shows when the file is written there
#endif
}

MqttSettings defaultMqttSettings()
{
    MqttSettings m;
    QString host = QSysInfo::machineHostName();
    if (host.isEmpty())
        host = QStringLiteral("station");
    m.ClientId = QStringLiteral("wolkenbote-") + host;
    return m;
}
