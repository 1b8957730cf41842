// Where "wolke.ini", the log and the APRS file go on Windows: beside the
// program in a portable folder, in %APPDATA%\Wolkenbote\ under Program Files.
// A pure rule, so it runs on every platform.
#include "config/program_places.h"

#include <QSet>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct WindowsCase {
    const char* name;
    const char* programFolder;
    std::vector<const char*> existing;
    const char* appData;
    const char* settings;  // expected settings folder, also the data folder
    bool installed;
    bool userFolders;
};

class WindowsPlaces : public ::testing::TestWithParam<WindowsCase> {};

TEST_P(WindowsPlaces, SettingsAndDataFolder)
{
    const WindowsCase& c = GetParam();
    QSet<QString> there;
    for (const char* p : c.existing)
        there.insert(QString::fromUtf8(p));
    WindowsPlacesEnvironment env;
    env.ProgramFilesFolders = {"C:\\Program Files", "C:\\Program Files (x86)", ""};
    env.AppData = QString::fromUtf8(c.appData);
    env.exists = [&](const QString& path) { return there.contains(path); };

    const QString program = QString::fromUtf8(c.programFolder);
    const ProgramPlaces p = windowsProgramPlaces(program, env);
    EXPECT_EQ(p.SettingsFolder.toStdString(), c.settings);
    EXPECT_EQ(p.DataFolder.toStdString(), c.settings);
    // The trend pictures always come with the program.
    EXPECT_EQ(p.PictureFolder, program);
    EXPECT_EQ(p.Installed, c.installed);
    EXPECT_EQ(p.UserFolders, c.userFolders);
}

const char* kAppData = "C:\\Users\\Jörg\\AppData\\Roaming";

INSTANTIATE_TEST_SUITE_P(
    Layouts, WindowsPlaces,
    ::testing::Values(
        WindowsCase{"Portable", "D:\\Wetter\\Daten für Köln\\", {}, kAppData, "D:\\Wetter\\Daten für Köln\\",
                    false, false},
        WindowsCase{"Installed", "C:\\Program Files\\Wolkenbote\\", {}, kAppData,
                    "C:\\Users\\Jörg\\AppData\\Roaming\\Wolkenbote\\", true, true},
        // Windows does not tell the case of names apart; slashes are separators too.
        WindowsCase{"InstalledOtherCase", "c:/program files (x86)/Wolkenbote/", {}, "C:/Users/Jörg/AppData/Roaming/",
                    "C:\\Users\\Jörg\\AppData\\Roaming\\Wolkenbote\\", true, true},
        // A deliberate portable set-up under Program Files stays as it is.
        WindowsCase{"InstalledWithOwnIni", "C:\\Program Files\\Wolkenbote\\",
                    {"C:\\Program Files\\Wolkenbote\\wolke.ini"}, kAppData, "C:\\Program Files\\Wolkenbote\\", true,
                    false},
        // A folder whose name only begins like Program Files is none.
        WindowsCase{"LookAlike", "C:\\Program Files Backup\\Wolkenbote\\", {}, kAppData,
                    "C:\\Program Files Backup\\Wolkenbote\\", false, false},
        // Without %APPDATA% there is nowhere else: the program folder it is.
        WindowsCase{"NoAppData", "C:\\Program Files\\Wolkenbote\\", {}, "", "C:\\Program Files\\Wolkenbote\\", false,
                    false}),
    [](const ::testing::TestParamInfo<WindowsCase>& info) { return std::string(info.param.name); });

}  // namespace
