#include "config/program_places.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

namespace {

QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// An XDG base folder: the variable when it holds an absolute path (relative
// ones are to be ignored), else the fallback under the home folder.
QString baseFolder(const QString& variable, const QString& home, const QString& fallbackBelowHome)
{
    if (variable.startsWith(QLatin1Char('/')))
        return withSlash(variable);
    return withSlash(home) + fallbackBelowHome;
}

}  // namespace

ProgramPlaces programPlaces(const QString& programFolder, const PlacesEnvironment& env)
{
    ProgramPlaces local{programFolder, programFolder, programFolder, false, false};

    const QString folder = QDir::fromNativeSeparators(programFolder);
    const QString trimmed = folder.endsWith(QLatin1Char('/')) ? folder.chopped(1) : folder;
    if (trimmed.section(QLatin1Char('/'), -1) != QLatin1String("bin"))
        return local;
    const QString share = trimmed.section(QLatin1Char('/'), 0, -2) + QStringLiteral("/share/wolkenbote/");
    if (!env.exists || !env.exists(share))
        return local;

    ProgramPlaces installed = local;
    installed.Installed = true;
    installed.PictureFolder = share;
    if (env.exists(folder + QStringLiteral("wolke.ini")))
        return installed;
    installed.UserFolders = true;
    installed.SettingsFolder = baseFolder(env.XdgConfigHome, env.Home, QStringLiteral(".config/")) +
                               QStringLiteral("wolkenbote/");
    installed.DataFolder = baseFolder(env.XdgDataHome, env.Home, QStringLiteral(".local/share/")) +
                           QStringLiteral("wolkenbote/");
    return installed;
}

ProgramPlaces windowsProgramPlaces(const QString& programFolder, const WindowsPlacesEnvironment& env)
{
    ProgramPlaces local{programFolder, programFolder, programFolder, false, false};
    // Windows' names are the same in any case and with either separator.
    const auto comparable = [](const QString& folder) {
        QString f = QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/')).toLower();
        if (!f.endsWith(QLatin1Char('/')))
            f += QLatin1Char('/');
        return f;
    };
    const QString here = comparable(programFolder);
    bool underProgramFiles = false;
    for (const QString& programFiles : env.ProgramFilesFolders)
        if (!programFiles.isEmpty() && here.startsWith(comparable(programFiles)))
            underProgramFiles = true;
    if (!underProgramFiles || env.AppData.isEmpty() || !env.exists)
        return local;
    ProgramPlaces installed = local;
    installed.Installed = true;
    if (env.exists(programFolder + QStringLiteral("wolke.ini")))
        return installed;
    QString appData = QString(env.AppData).replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (!appData.endsWith(QLatin1Char('\\')))
        appData += QLatin1Char('\\');
    installed.UserFolders = true;
    installed.SettingsFolder = appData + QStringLiteral("Wolkenbote\\");
    installed.DataFolder = installed.SettingsFolder;
    return installed;
}

ProgramPlaces programPlacesHere(const QString& programFolder)
{
#ifdef Q_OS_WIN
    const auto system = QProcessEnvironment::systemEnvironment();
    WindowsPlacesEnvironment env;
    for (const char* name : {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432"})
        env.ProgramFilesFolders.append(system.value(QLatin1String(name)));
    env.AppData = system.value(QStringLiteral("APPDATA"));
    env.exists = [](const QString& path) { return QFileInfo::exists(path); };
    return windowsProgramPlaces(programFolder, env);
#else
    const auto system = QProcessEnvironment::systemEnvironment();
    PlacesEnvironment env;
    env.Home = QDir::homePath();
    env.XdgConfigHome = system.value(QStringLiteral("XDG_CONFIG_HOME"));
    env.XdgDataHome = system.value(QStringLiteral("XDG_DATA_HOME"));
    env.exists = [](const QString& path) { return QFileInfo::exists(path); };
    return programPlaces(programFolder, env);
#endif
}

bool makeSettingsFolderIfMissing(const ProgramPlaces& places)
{
    if (!places.UserFolders || QFileInfo::exists(places.SettingsFolder))
        return true;
    return QDir().mkpath(places.SettingsFolder);
}
