#include "config/settings.h"

#include <QCryptographicHash>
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

MqttSettings defaultMqttSettings() { return MqttSettings{}; }

namespace {

QString hostName()
{
    const QString host = QSysInfo::machineHostName();
    return host.isEmpty() ? QStringLiteral("station") : host;
}

// Letters, digits, "-" and "_" only: some brokers take nothing else in an id.
QString idPart(const QString& text)
{
    QString out;
    for (QChar c : text)
        out += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' || c == u'_' ? c : QChar(u'-');
    return out;
}

}  // namespace

QString mqttClientId(const MqttSettings& m, const QString& settingsPath)
{
    const QString chosen = m.ClientId.trimmed();
    if (!chosen.isEmpty() && chosen != QStringLiteral("wolkenbote-") + hostName())
        return chosen;
    // The machine id tells apart two boards made from one image, with the
    // same host name and the same home.
    const QByteArray seed = QSysInfo::machineUniqueId() + '\n' + canonicalSettingsPath(settingsPath).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(seed, QCryptographicHash::Sha256).toHex().left(8);
    return idPart(m.Prefix) + u'-' + idPart(hostName()) + u'-' + QString::fromLatin1(hash);
}

QString canonicalSettingsPath(const QString& path)
{
    QFileInfo fi(path);
    for (int links = 0; links < 40; ++links) {
        const QString real = fi.canonicalFilePath();
        if (!real.isEmpty())
            return real;
        // Not there (yet): a link to a file still to be made is followed by
        // hand, else the folder's real place and the name.
        if (!fi.isSymLink())
            break;
        fi = QFileInfo(fi.symLinkTarget());
    }
    const QString folder = QFileInfo(fi.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return QDir::cleanPath(fi.absoluteFilePath());
    return QDir(folder).filePath(fi.fileName());
}
