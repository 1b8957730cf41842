// The settings file over plain records, with no window in sight.
#include "config/ini_file.h"
#include "config/settings_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every field away from its default, so a key read under one name and
// written under another shows.
void unusualSettings(Settings& s, StoredSettings& stored)
{
    s.ImportFolder = QStringLiteral("/srv/import/");
    s.ReadFolder = QStringLiteral("/srv/read/");
    s.LogFolder = QStringLiteral("/srv/log/");
    s.AprsFolder = QStringLiteral("/srv/aprs/");
    s.ProfileCount = 2;
    s.NormalRainGauge = false;
    s.AprsUsePcTime = false;
    s.AutoImport = false;
    s.AutoRead = false;
    s.AutoLog = false;
    s.AutoAprs = false;
    s.LogFilePeriod = 2;
    s.Profiles[0] = MailProfile{QStringLiteral("Lokal"), QString(), QString(), QStringLiteral("Wetter"),
                                QStringLiteral("Moin"), QStringLiteral("73"), 0, 16};
    s.Profiles[1] = MailProfile{QStringLiteral("DB0XYZ"), QStringLiteral("WETTER@DB0XYZ"), QStringLiteral("DL1ABC"),
                                QStringLiteral("Wetter %time%"), QStringLiteral("a,b"), QStringLiteral("nix"), 1, 7};
    stored.Comport = QStringLiteral("/dev/ttyUSB0");
    s.ReadInterval = 5000;
    s.ImportInterval = 60000;
    s.LogInterval = 0;
    stored.ActiveAtStartup = true;
    for (int i = 0; i < PanelCount; ++i)
        stored.Panels[size_t(i)] = PanelLook{0x0000FF + i, 9 + i};
    stored.History = WindowPlace{-40, 60, 1000, 700, QString::fromUtf8("C:\\Daten\\Wetter Köln")};
}

TEST(SettingsFile, WhatIsWrittenReadsBackTheSame)
{
    Settings s;
    StoredSettings stored;
    unusualSettings(s, stored);
    IniDocument ini;
    writeSettings(ini, s, stored);

    Settings again;
    StoredSettings storedAgain;
    readSettings(IniDocument::fromBytes(ini.toBytes()), QStringLiteral("/opt/wolke/"), again, storedAgain);
    EXPECT_TRUE(again.Profiles == s.Profiles);
    EXPECT_EQ(again.ImportFolder, s.ImportFolder);
    EXPECT_EQ(again.ReadFolder, s.ReadFolder);
    EXPECT_EQ(again.LogFolder, s.LogFolder);
    EXPECT_EQ(again.AprsFolder, s.AprsFolder);
    EXPECT_EQ(again.ProfileCount, s.ProfileCount);
    EXPECT_EQ(again.LogFilePeriod, s.LogFilePeriod);
    EXPECT_EQ(std::tie(again.NormalRainGauge, again.AprsUsePcTime, again.AutoImport, again.AutoRead, again.AutoLog,
                       again.AutoAprs),
              std::tie(s.NormalRainGauge, s.AprsUsePcTime, s.AutoImport, s.AutoRead, s.AutoLog, s.AutoAprs));
    EXPECT_TRUE(storedAgain == stored);

    // A second write over the read text changes no byte.
    IniDocument second = IniDocument::fromBytes(ini.toBytes());
    writeSettings(second, again, storedAgain);
    EXPECT_EQ(second.toBytes(), ini.toBytes());
}

TEST(SettingsFile, EmptyFileGivesTheDefaults)
{
    Settings s;
    StoredSettings stored;
    stored.Comport = QStringLiteral("stale");
    readSettings(IniDocument(), QStringLiteral("/opt/wolke/"), s, stored);
    EXPECT_EQ(stored.Comport, "COM2");
    EXPECT_EQ(s.ReadInterval, 3000);
    EXPECT_EQ(s.ImportInterval, 14400000);
    EXPECT_EQ(s.LogInterval, 600000);
    EXPECT_FALSE(stored.ActiveAtStartup);
    for (const auto& look : stored.Panels)
        EXPECT_EQ(look, PanelLook{});
    EXPECT_FALSE(stored.History);
    EXPECT_EQ(s.LogFolder, "/opt/wolke/");
    EXPECT_EQ(s.AprsFolder, "/opt/wolke/");
    EXPECT_EQ(s.ImportFolder, defaultImportFolder());
    EXPECT_EQ(s.ReadFolder, defaultReadFolder());
    EXPECT_TRUE(s.AutoImport && s.AutoRead && s.AutoLog && s.AutoAprs && s.NormalRainGauge && s.AprsUsePcTime);
}

}  // namespace

TEST(SettingsFile, TheHistoryWindowsPlaceIsReadOnlyWhenItHasASize)
{
    const struct {
        const char* text;
        std::optional<WindowPlace> place;
    } cases[] = {
        {"[Verlauf]\r\nLeft=10\r\nTop=-20\r\nWidth=800\r\nHeight=600\r\n", WindowPlace{10, -20, 800, 600, QString()}},
        {"[verlauf]\r\nleft=0\r\ntop=0\r\nwidth=640\r\nheight=480\r\n", WindowPlace{0, 0, 640, 480, QString()}},
        {"[Verlauf]\r\nLeft=10\r\nTop=20\r\nWidth=0\r\nHeight=600\r\n", std::nullopt},
        {"[Verlauf]\r\nLeft=10\r\nTop=20\r\nWidth=groß\r\nHeight=600\r\n", std::nullopt},
        {"[Verlauf]\r\nTop=20\r\nWidth=800\r\nHeight=600\r\n", std::nullopt},
        {"[Alles]\r\nLeft=10\r\nTop=20\r\nWidth=800\r\nHeight=600\r\n", std::nullopt},
    };
    for (const auto& c : cases) {
        Settings s;
        StoredSettings stored;
        readSettings(IniDocument::fromBytes(QByteArray(c.text)), QStringLiteral("/opt/wolke/"), s, stored);
        EXPECT_EQ(stored.History, c.place) << c.text;
    }
}

namespace {

class SettingsFileOnDisk : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("wolke.ini");
    Settings s;
    StoredSettings stored;
    SettingsFileState state;

    void write(const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    }
    QByteArray bytes()
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void load() { loadSettingsFile(path, "/opt/wolke/", s, stored, &state); }
};

// The owner edits the file while the program runs; the program's own change
// (a dialog's OK) and the owner's both survive its save, and a second save
// keeps them.
TEST_F(SettingsFileOnDisk, AnEditMadeMeanwhileSurvivesTheSave)
{
    write("; mine\r\n[Alles]\r\nLogInterval=30000\r\nReadInterval=2000\r\n");
    load();
    EXPECT_FALSE(settingsFileChanged(path, state));
    write("; mine\r\n[Alles]\r\nLogInterval=45000\r\nReadInterval=2000\r\nNeu=bleibt\r\n");
    EXPECT_TRUE(settingsFileChanged(path, state));
    s.ReadFolder = "/srv/read/";
    s.ReadInterval = 5000;

    ASSERT_TRUE(saveSettingsFile(path, s, stored, &state));
    for (int save = 0; save < 2; ++save) {
        const QByteArray saved = bytes();
        EXPECT_TRUE(saved.startsWith("; mine\r\n[Alles]\r\nLogInterval=45000\r\nReadInterval=5000\r\nNeu=bleibt\r\n"))
            << saved.toStdString();
        EXPECT_TRUE(saved.contains("\r\nWinGTRead=/srv/read/\r\n")) << saved.toStdString();
        EXPECT_FALSE(settingsFileChanged(path, state));
        ASSERT_TRUE(saveSettingsFile(path, s, stored, &state));
    }
}

// A fresh install: no file when the program started, the owner writes one
// afterwards. The save must not put the defaults over it.
TEST_F(SettingsFileOnDisk, AFileMadeAfterTheStartIsNotReplacedByTheDefaults)
{
    load();
    EXPECT_FALSE(settingsFileChanged(path, state));
    write("[Alles]\r\nComport=/dev/ttyUSB0\r\n; the station\r\n");
    EXPECT_TRUE(settingsFileChanged(path, state));
    ASSERT_TRUE(saveSettingsFile(path, s, stored, &state));
    const QByteArray saved = bytes();
    EXPECT_TRUE(saved.startsWith("[Alles]\r\nComport=/dev/ttyUSB0\r\n; the station\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\r\nReadInterval=3000\r\n"));

    // Gone again at the save: the program's settings make it anew.
    QFile::remove(path);
    ASSERT_TRUE(saveSettingsFile(path, s, stored, &state));
    EXPECT_TRUE(bytes().contains("\r\nComport=COM2\r\n"));
}

// Reading the file again (SIGHUP, a followed edit) takes the owner's edit and
// keeps what the program changed itself since and has not saved yet.
TEST_F(SettingsFileOnDisk, AReadAgainKeepsTheProgramsOwnChanges)
{
    write("[Alles]\r\nLogInterval=30000\r\nWinGTRead=/a/\r\nautoLog=1\r\n");
    load();
    s.AutoLog = false;  // the program's own
    write("[Alles]\r\nLogInterval=45000\r\nWinGTRead=/b/\r\nautoLog=1\r\n");
    ASSERT_TRUE(reloadSettingsFile(path, "/opt/wolke/", s, stored, state));
    EXPECT_EQ(s.LogInterval, 45000);
    EXPECT_EQ(s.ReadFolder, "/b/");
    EXPECT_FALSE(s.AutoLog);
    EXPECT_FALSE(settingsFileChanged(path, state));

    ASSERT_TRUE(saveSettingsFile(path, s, stored, &state));
    const QByteArray saved = bytes();
    EXPECT_TRUE(saved.contains("\r\nLogInterval=45000\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\r\nautoLog=0\r\n")) << saved.toStdString();

    QFile::remove(path);
    EXPECT_FALSE(reloadSettingsFile(path, "/opt/wolke/", s, stored, state));
    EXPECT_EQ(s.ReadFolder, "/b/");
}

}  // namespace
