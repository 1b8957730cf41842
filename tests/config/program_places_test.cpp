// Where the settings, the trend pictures and the default output folders are,
// for every way the program can be laid out.
#include "config/program_places.h"
#include "config/settings.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

void PrintTo(const ProgramPlaces& p, std::ostream* os)
{
    *os << "{settings " << p.SettingsFolder.toStdString() << ", pictures " << p.PictureFolder.toStdString()
        << ", data " << p.DataFolder.toStdString() << ", installed " << p.Installed << ", user folders "
        << p.UserFolders << "}";
}

namespace {

struct PlacesCase {
    const char* name;
    const char* programFolder;
    std::vector<const char*> existing;  // files and folders that are there
    const char* xdgConfigHome;
    const char* xdgDataHome;
    ProgramPlaces expected;
};

ProgramPlaces places(const char* settings, const char* pictures, const char* data, bool installed, bool user)
{
    return ProgramPlaces{settings, pictures, data, installed, user};
}

class ProgramPlacesTable : public ::testing::TestWithParam<PlacesCase> {};

TEST_P(ProgramPlacesTable, SettingsPicturesAndDataFolder)
{
    const PlacesCase& c = GetParam();
    QSet<QString> existing;
    for (const char* path : c.existing)
        existing.insert(QString::fromUtf8(path));
    PlacesEnvironment env;
    env.Home = QStringLiteral("/home/anna");
    env.XdgConfigHome = QString::fromUtf8(c.xdgConfigHome);
    env.XdgDataHome = QString::fromUtf8(c.xdgDataHome);
    env.exists = [&existing](const QString& path) { return existing.contains(path); };

    EXPECT_EQ(programPlaces(QString::fromUtf8(c.programFolder), env), c.expected);
}

const char* const kShare = "/usr/share/wolkenbote/";

INSTANTIATE_TEST_SUITE_P(
    Layouts, ProgramPlacesTable,
    ::testing::Values(
        PlacesCase{"InstalledTakesTheUsersFolders", "/usr/bin/", {kShare}, "", "",
                   places("/home/anna/.config/wolkenbote/", kShare, "/home/anna/.local/share/wolkenbote/", true,
                          true)},
        PlacesCase{"InstalledFollowsXdgVariables", "/usr/bin/", {kShare}, "/cfg", "/data/",
                   places("/cfg/wolkenbote/", kShare, "/data/wolkenbote/", true, true)},
        PlacesCase{"RelativeXdgVariablesAreIgnored", "/usr/bin/", {kShare}, "cfg", "./data",
                   places("/home/anna/.config/wolkenbote/", kShare, "/home/anna/.local/share/wolkenbote/", true,
                          true)},
        PlacesCase{"InstalledUnderAnotherPrefix", "/opt/wb/bin/", {"/opt/wb/share/wolkenbote/"}, "", "",
                   places("/home/anna/.config/wolkenbote/", "/opt/wb/share/wolkenbote/",
                          "/home/anna/.local/share/wolkenbote/", true, true)},
        PlacesCase{"PortableSettingsBesideAnInstalledProgramWin", "/usr/bin/", {kShare, "/usr/bin/wolke.ini"}, "",
                   "", places("/usr/bin/", kShare, "/usr/bin/", true, false)},
        PlacesCase{"SettingsInTheUsersFolderDoNotMakeItPortable", "/usr/bin/",
                   {kShare, "/home/anna/.config/wolkenbote/wolke.ini"}, "", "",
                   places("/home/anna/.config/wolkenbote/", kShare, "/home/anna/.local/share/wolkenbote/", true,
                          true)},
        PlacesCase{"BinFolderWithoutShareIsACopy", "/usr/bin/", {}, "", "",
                   places("/usr/bin/", "/usr/bin/", "/usr/bin/", false, false)},
        PlacesCase{"BuildFolder", "/work/build/bin/", {"/work/build/share/"}, "", "",
                   places("/work/build/bin/", "/work/build/bin/", "/work/build/bin/", false, false)},
        PlacesCase{"ShareBesideAFolderNotCalledBin", "/media/stick/wolke/", {"/media/stick/share/wolkenbote/"}, "",
                   "", places("/media/stick/wolke/", "/media/stick/wolke/", "/media/stick/wolke/", false, false)},
        PlacesCase{"FolderCalledBinary", "/opt/binary/", {"/opt/share/wolkenbote/"}, "", "",
                   places("/opt/binary/", "/opt/binary/", "/opt/binary/", false, false)}),
    [](const auto& info) { return std::string(info.param.name); });

// The log and APRS folders are made on first write only when they are the
// installed program's own default; a folder the user chose, or the program
// folder of a copy, is left for the writer to report.
struct MakeCase {
    const char* name;
    bool userFolders;       // installed, settings in the user's folders
    bool folderIsDefault;   // the folder written to is the places' data folder
    bool made;
};

class DataFolderMade : public ::testing::TestWithParam<MakeCase> {};

TEST_P(DataFolderMade, OnlyTheInstalledProgramsOwnDefault)
{
    const MakeCase& c = GetParam();
    QTemporaryDir home;
    const QString data = home.filePath(".local/share/wolkenbote/");
    const QString chosen = home.filePath("wetter/log/");
    ProgramPlaces places{home.filePath("cfg/"), home.filePath("share/"), data, c.userFolders, c.userFolders};
    const QString folder = c.folderIsDefault ? data : chosen;

    makeDefaultFolderIfMissing(folder, places);
    EXPECT_EQ(QDir(folder).exists(), c.made);
}

INSTANTIATE_TEST_SUITE_P(Folders, DataFolderMade,
                         ::testing::Values(MakeCase{"InstalledDefault", true, true, true},
                                           MakeCase{"InstalledChosenFolder", true, false, false},
                                           MakeCase{"PortableDefault", false, true, false},
                                           MakeCase{"PortableChosenFolder", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
