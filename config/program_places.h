#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Where the program keeps its settings, finds its trend pictures and writes
// its output files by default.
//
// A program folder that is a "bin" folder with "../share/wolkenbote/" beside
// it is an installed program (a package, "cmake --install"): that folder is
// not the user's, so "wolke.ini" goes to the user's configuration folder
// ($XDG_CONFIG_HOME/wolkenbote/), the default log and APRS folder to the
// user's data folder ($XDG_DATA_HOME/wolkenbote/) and the pictures come from
// "../share/wolkenbote/". A "wolke.ini" already in the program folder is a
// deliberate portable set-up and keeps settings and outputs there. Any other
// folder (the build folder, a copy on a stick) is home to all of it.
// Whether a folder is writable decides nothing: root can write /usr/bin.
struct ProgramPlaces {
    QString SettingsFolder;  // home of "wolke.ini"
    QString PictureFolder;   // image1.bmp ... image3.bmp
    QString DataFolder;      // default of the log and APRS folders
    bool Installed = false;  // laid out as an installed program
    // The settings and data folders are the user's XDG folders, which the
    // program makes when it first writes there.
    bool UserFolders = false;

    bool operator==(const ProgramPlaces&) const = default;
};

// What the places depend on besides the program folder.
struct PlacesEnvironment {
    QString Home;           // $HOME
    QString XdgConfigHome;  // $XDG_CONFIG_HOME, may be empty
    QString XdgDataHome;    // $XDG_DATA_HOME, may be empty
    std::function<bool(const QString& path)> exists;  // a file or folder is there
};

// `programFolder` ends with a separator, as ProgramFolder does. Every folder
// returned ends with "/" (or the program folder's own separator).
ProgramPlaces programPlaces(const QString& programFolder, const PlacesEnvironment& env);

// What the places depend on under Windows besides the program folder.
struct WindowsPlacesEnvironment {
    QStringList ProgramFilesFolders;  // %ProgramFiles%, %ProgramFiles(x86)%, %ProgramW6432%
    QString AppData;                  // %APPDATA%, may be empty
    std::function<bool(const QString& path)> exists;
};

// The same rule on Windows: a program under "Program Files" is installed (by
// the installer) and keeps settings, log and APRS file in
// %APPDATA%\Wolkenbote\ unless a "wolke.ini" already stands beside it;
// anywhere else the program folder is portable and home to all of it.
// Folders come back with native separators, ending with "\".
ProgramPlaces windowsProgramPlaces(const QString& programFolder, const WindowsPlacesEnvironment& env);

// The same for this process: its environment and file system.
ProgramPlaces programPlacesHere(const QString& programFolder);

// Makes the settings folder when the program keeps its settings in the
// user's folders; there it is the program's to make. Returns false when it
// cannot be made (the save then reports the failure).
bool makeSettingsFolderIfMissing(const ProgramPlaces& places);
