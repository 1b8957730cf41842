// Where the settings, the trend pictures and the default output folders are,
// for every way the program can be laid out.
#include "config/program_places.h"

#include <QSet>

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

}  // namespace
