// The program as "cmake --install" lays it out (bin/, share/wolkenbote/, ...)
// in a temporary prefix, started by a user whose home is a temporary folder.
#include "tests/e2e/program_folder.h"

#include <QDirIterator>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class InstalledProgram {
public:
    InstalledProgram()
    {
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(CMAKE_COMMAND, {"--install", BUILD_DIR, "--prefix", prefix()});
        installed_ = install.waitForFinished(60000) && install.exitStatus() == QProcess::NormalExit &&
                     install.exitCode() == 0;
        output_ = QString::fromLocal8Bit(install.readAll());
        QDir(home_.path()).mkpath(".");
    }
    bool installed() const { return installed_; }
    QString output() const { return output_; }
    QString prefix() const { return prefix_.path(); }
    QString path(const QString& below) const { return prefix_.filePath(below); }
    QString home(const QString& below = {}) const { return below.isEmpty() ? home_.path() : home_.filePath(below); }

    // Every file below the prefix, relative to it, sorted.
    QStringList files() const
    {
        QStringList list;
        QDirIterator it(prefix(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            list << QDir(prefix()).relativeFilePath(it.next());
        list.sort();
        return list;
    }

    struct Run {
        bool orderly = false;  // started, and ended by SIGTERM with exit code 0
        QString err;           // standard error
    };

    // Starts bin/wolkenbote as the user would, lets it run until `ready` holds
    // (or a while), and ends it with SIGTERM.
    Run run(const std::function<bool()>& ready = {}) const
    {
        auto env = headlessGerman();
        env.insert("HOME", home());
        env.remove("XDG_CONFIG_HOME");
        env.remove("XDG_DATA_HOME");
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(path("bin/wolkenbote"), {});
        if (!p.waitForStarted(5000))
            return {};
        QTest::qWait(1500);
        for (int i = 0; ready && !ready() && i < 150 && p.state() == QProcess::Running; ++i)
            QTest::qWait(200);
        p.terminate();
        Run r;
        r.orderly = p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        r.err = QString::fromLocal8Bit(p.readAllStandardError());
        return r;
    }

private:
    QTemporaryDir prefix_;
    QTemporaryDir home_;
    bool installed_ = false;
    QString output_;
};

TEST(Installed, EveryFileInItsPlace)
{
    InstalledProgram p;
    ASSERT_TRUE(p.installed()) << p.output().toStdString();
    EXPECT_EQ(p.files(), (QStringList{} << "bin/wolkenbote"
                          << "bin/wolkenbote-service"
                          << "bin/wx200-sim"
                          << "lib/systemd/system/wolkenbote@.service"
                          << "lib/systemd/user/wolkenbote.service"
                          << "share/applications/" APP_ID ".desktop"
                          << "share/doc/wolkenbote/LICENSE"
                          << "share/doc/wolkenbote/copyright"
                          << "share/icons/hicolor/scalable/apps/wolkenbote.svg"
                          << "share/metainfo/" APP_ID ".metainfo.xml"
                          << "share/wolkenbote/image1.bmp"
                          << "share/wolkenbote/image2.bmp"
                          << "share/wolkenbote/image3.bmp"
                          << "share/wolkenbote/translations/wolkenbote_en.qm"));
    EXPECT_TRUE(QFileInfo(p.path("bin/wolkenbote")).isExecutable());
    EXPECT_TRUE(QFileInfo(p.path("bin/wx200-sim")).isExecutable());
}

// The menu entry and the software centre's description follow the rules of
// their formats, as the tools that read them check them.
TEST(Installed, DesktopEntryAndAppStreamFileAreValid)
{
    InstalledProgram p;
    ASSERT_TRUE(p.installed()) << p.output().toStdString();
    struct Check {
        const char* tool;
        QStringList args;
    };
    for (const Check& check :
         {Check{"desktop-file-validate", {p.path("share/applications/" APP_ID ".desktop")}},
          Check{"appstreamcli", {"validate", "--no-net", p.path("share/metainfo/" APP_ID ".metainfo.xml")}}}) {
        // scripts/setup installs both: one missing is a fault of the set-up.
        if (QStandardPaths::findExecutable(check.tool).isEmpty()) {
            ADD_FAILURE() << check.tool << " is missing: scripts/setup installs it";
            continue;
        }
        QProcess tool;
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(check.tool, check.args);
        ASSERT_TRUE(tool.waitForFinished(30000)) << check.tool;
        EXPECT_EQ(tool.exitCode(), 0) << check.tool << ":\n" << tool.readAll().toStdString();
    }
}

// Installed, the settings live in ~/.config/wolkenbote/ and are read from
// there at the next start; the log and APRS files go to the made-up folder
// ~/.local/share/wolkenbote/, and the trend pictures come from share/.
TEST(Installed, SettingsInTheUsersFoldersAndReadBackAtTheNextStart)
{
    InstalledProgram p;
    ASSERT_TRUE(p.installed()) << p.output().toStdString();
    const QString ini = p.home(".config/wolkenbote/wolke.ini");

    const auto first = p.run();
    EXPECT_TRUE(first.orderly) << first.err.toStdString();
    ASSERT_TRUE(QFile::exists(ini));
    EXPECT_TRUE(readBytes(ini).contains("Comport=COM2\r\n"));
    EXPECT_FALSE(QFile::exists(p.path("bin/wolke.ini")));
    EXPECT_FALSE(QFile::exists(p.home(".local/share/wolkenbote"))) << "made before anything was written";

    // The second start takes the port and the start state from that file.
    Simulator sim({"--speed", "10"});
    ASSERT_TRUE(sim.path().startsWith("/dev/")) << sim.path().toStdString();
    QByteArray settings = readBytes(ini);
    settings.replace("Comport=COM2", "Comport=" + sim.path().toLocal8Bit());
    settings.replace("ActiveAtStratup=0", "ActiveAtStratup=1");
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(settings);
    }
    const QString aprs = p.home(".local/share/wolkenbote/wxaprs.txt");
    const auto second = p.run([&] { return QFile::exists(aprs); });
    EXPECT_TRUE(second.orderly) << second.err.toStdString();
    EXPECT_TRUE(QFile::exists(aprs)) << "no APRS file in the user's data folder";
    // A trend picture that could not be read leaves its box open, and at
    // SIGTERM its text goes to standard error.
    EXPECT_FALSE(second.err.contains("Datei nicht gefunden")) << second.err.toStdString();
    EXPECT_TRUE(readBytes(ini).contains("Comport=" + sim.path().toLocal8Bit() + "\r\n"));
    EXPECT_TRUE(readBytes(ini).contains("ActiveAtStratup=1\r\n"));
    EXPECT_FALSE(QFile::exists(p.path("bin/wolke.ini")));
}

// Shows that the check above would see a picture that is not found; the
// message in the language of the settings, English from the catalogue the
// installation keeps in share/.
TEST(Installed, TrendPicturesMissingFromShareAreReportedInTheLanguageOfTheSettings)
{
    const struct {
        const char* settings;
        const char* message;
    } cases[] = {{"", "Datei nicht gefunden: "}, {"Sprache=en\r\n", "File not found: "}};
    for (const auto& c : cases) {
        InstalledProgram p;
        ASSERT_TRUE(p.installed()) << p.output().toStdString();
        for (const char* picture : {"image1.bmp", "image2.bmp", "image3.bmp"})
            QFile::remove(p.path(QStringLiteral("share/wolkenbote/") + picture));
        Simulator sim({"--speed", "10"});
        ASSERT_TRUE(sim.path().startsWith("/dev/")) << sim.path().toStdString();
        QDir(p.home()).mkpath(".config/wolkenbote");
        QFile f(p.home(".config/wolkenbote/wolke.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Alles]\r\nComport=" + sim.path().toLocal8Bit() + "\r\nActiveAtStratup=1\r\n" + c.settings);
        f.close();

        const QString aprs = p.home(".local/share/wolkenbote/wxaprs.txt");
        const auto r = p.run([&] { return QFile::exists(aprs); });
        EXPECT_TRUE(r.orderly) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.message + p.path("share/wolkenbote/image"))) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("wolkenbote_en.qm")) << r.err.toStdString();
    }
}

// A "wolke.ini" beside the installed program is a portable set-up: it is
// read and written there, and the user's folders stay untouched.
TEST(Installed, SettingsBesideTheProgramKeepItPortable)
{
    InstalledProgram p;
    ASSERT_TRUE(p.installed()) << p.output().toStdString();
    {
        QFile f(p.path("bin/wolke.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Alles]\r\nComport=COM7\r\n");
    }
    const auto r = p.run();
    EXPECT_TRUE(r.orderly) << r.err.toStdString();
    const QByteArray saved = readBytes(p.path("bin/wolke.ini"));
    EXPECT_TRUE(saved.contains("Comport=COM7\r\n"));
    EXPECT_TRUE(saved.contains("LogOrdner=" + p.path("bin/").toLocal8Bit() + "\r\n")) << saved.toStdString();
    EXPECT_FALSE(QFile::exists(p.home(".config")));
    EXPECT_FALSE(QFile::exists(p.home(".local")));
}

}  // namespace
