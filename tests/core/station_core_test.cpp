// The running station without a window: what the service and the main window
// share.
#include "core/station_core.h"

#include "platform/periodic_timer.h"
#include "reports/wingt_file.h"
#include "tests/support/fakes.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class StationCoreTest : public ::testing::Test {
protected:
    StationCoreTest()
    {
        t.records.ProgramFolder = dir.path() + "/";
        core = t.makeCore();
    }
    QString ini() const { return dir.path() + "/wolke.ini"; }
    void writeIni(const QByteArray& text)
    {
        QFile f(ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QByteArray readIni() const
    {
        QFile f(ini());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The standard settings of these tests: outputs into the test's folder.
    QByteArray settingsText(const QByteArray& more = {}) const
    {
        const QByteArray d = dir.path().toLocal8Bit();
        return "[Alles]\r\nComport=COM3\r\nWinGTRead=" + d + "/\r\nWinGTImport=" + d + "/\r\nLogOrdner=" + d +
               "/\r\nAPRSFolder=" + d + "/\r\n" + more;
    }

    QTemporaryDir dir;
    TestContext t;
    std::unique_ptr<StationCore> core;
};

struct StartCase {
    const char* name;
    const char* activeAtStartup;
    StationCore::Activation activation;
    bool active;
};

class StartActivation : public StationCoreTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartActivation, FollowsTheFileOrTheServicesWish)
{
    const StartCase& c = GetParam();
    writeIni(settingsText(QByteArray("ActiveAtStratup=") + c.activeAtStartup + "\r\nImportInterval=600000\r\n"));
    QSignalSpy titles(core.get(), &StationCore::titleChanged);
    QSignalSpy marks(core.get(), &StationCore::activeChanged);

    const StoredSettings stored = core->LoadSettings(c.activation);

    EXPECT_EQ(stored.ActiveAtStartup, QByteArray(c.activeAtStartup) == "1");
    EXPECT_EQ(t.serial.portName(), "COM3");
    EXPECT_EQ(core->active(), c.active);
    EXPECT_EQ(t.serial.isOpen(), c.active);
    EXPECT_EQ(core->importtimer->enabled(), c.active);
    EXPECT_EQ(core->readtimer->enabled(), c.active);
    if (c.active) {
        ASSERT_EQ(marks.count(), 1);
        EXPECT_TRUE(marks.last().at(0).toBool());
        ASSERT_FALSE(titles.isEmpty());
        EXPECT_EQ(titles.last().at(0).toString(), "Wolkenbote b0.94 - Next Import in 10 minutes.");
    } else {
        EXPECT_TRUE(marks.isEmpty());
        EXPECT_EQ(core->titleText(), "Wolkenbote b0.94 - Inactive");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StartActivation,
                         ::testing::Values(StartCase{"OffAsSaved", "0", StationCore::Activation::AsSaved, false},
                                           StartCase{"OnAsSaved", "1", StationCore::Activation::AsSaved, true},
                                           StartCase{"OffButAlways", "0", StationCore::Activation::Always, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StationCoreTest, AlwaysWithABusyPortReportsItAndStaysOffWithoutReconnecting)
{
    writeIni(settingsText("AutoReconnect=0\r\n"));
    t.serial.openSucceeds = false;
    core->LoadSettings(StationCore::Activation::Always);
    EXPECT_FALSE(core->active());
    ASSERT_EQ(t.prompter.messages.size(), 1u);
    EXPECT_EQ(t.prompter.messages[0].text, "COM3 kann nich geöffnet werden.");
    EXPECT_EQ(t.prompter.messages[0].caption, "Comport belegt");
}

TEST_F(StationCoreTest, PollTellsTheViewsAndCountsGoodAndBadGroups)
{
    writeIni(settingsText("ActiveAtStratup=1\r\n"));
    core->LoadSettings();
    QSignalSpy refreshed(core.get(), &StationCore::refreshed);
    QSignalSpy polled(core.get(), &StationCore::polled);

    t.serial.push(windGroup(0x12));
    core->Timer1Timer();
    EXPECT_EQ(refreshed.count(), 1);
    EXPECT_EQ(core->groupsDecoded(), 1u);
    EXPECT_EQ(core->lastGoodGroup(), t.clock.now());
    EXPECT_EQ(t.records.readings.WindSpeed, 12);

    auto bad = windGroup(0x34);
    bad.back() ^= 0x01;
    const QDateTime goodAt = t.clock.now();
    t.clock.advanceMs(5000);
    t.serial.push(bad);
    core->Timer1Timer();
    EXPECT_EQ(refreshed.count(), 2);  // shown again, whatever the checksum said
    EXPECT_EQ(core->groupsDecoded(), 1u);
    EXPECT_EQ(core->groupsRejected(), 1u);
    EXPECT_EQ(core->lastGoodGroup(), goodAt);
    EXPECT_EQ(t.records.readings.WindSpeed, 12);

    // The poll tick is alive whether the link is on or not.
    core->C1Click();
    core->Timer1Timer();
    EXPECT_EQ(polled.count(), 3);
}

TEST_F(StationCoreTest, EachGoodGroupMakesOneSnapshotOfTheCurrentValues)
{
    writeIni(settingsText("ActiveAtStratup=1\r\n"));
    core->LoadSettings();
    QSignalSpy taken(core.get(), &StationCore::currentValuesTaken);
    EXPECT_FALSE(core->currentValues().wind);

    t.serial.push(windGroup(0x12));
    core->Timer1Timer();
    ASSERT_EQ(taken.count(), 1);
    const CurrentValues& v = core->currentValues();
    EXPECT_EQ(v.group, 0xCF);
    EXPECT_EQ(v.takenAt, t.clock.now());
    EXPECT_TRUE(v.link.active);
    ASSERT_TRUE(v.wind);
    EXPECT_DOUBLE_EQ(v.wind->speed, 1.2);
    EXPECT_FALSE(v.temperature);  // no temperature group yet

    auto bad = windGroup(0x34);
    bad.back() ^= 0x01;
    t.serial.push(bad);
    core->Timer1Timer();
    EXPECT_EQ(taken.count(), 1);
    EXPECT_DOUBLE_EQ(core->currentValues().wind->speed, 1.2);
}

TEST_F(StationCoreTest, TimersWriteTheOutputsWithNoWindow)
{
    writeIni(settingsText("ActiveAtStratup=1\r\n"));
    core->LoadSettings();
    emit core->readtimer->timeout();
    EXPECT_TRUE(QFile::exists(dir.filePath(ReadFileName)));
    emit core->minutencount->timeout();  // the APRS file while active
    EXPECT_TRUE(QFile::exists(dir.filePath("wxaprs.txt")));
    EXPECT_TRUE(t.prompter.messages.empty());
}

TEST_F(StationCoreTest, ReloadAppliesTheFileAndKeepsTheReadings)
{
    writeIni(settingsText("ActiveAtStratup=1\r\nReadInterval=3000\r\nLogInterval=600000\r\n"));
    core->LoadSettings();
    t.serial.push(windGroup(0x12));
    core->Timer1Timer();
    const int opensBefore = t.serial.openCount;

    QTemporaryDir other;
    writeIni(settingsText("ActiveAtStratup=1\r\nReadInterval=5000\r\nLogInterval=600000\r\n")
                 .replace("Comport=COM3", "Comport=COM5")
                 .replace("WinGTRead=" + dir.path().toLocal8Bit(), "WinGTRead=" + other.path().toLocal8Bit()));
    EXPECT_TRUE(core->ReloadSettings());

    EXPECT_EQ(core->readtimer->interval(), 5000);
    EXPECT_EQ(core->logtimer->interval(), 600000);
    EXPECT_EQ(t.records.settings.values().ReadFolder, other.path() + "/");
    EXPECT_EQ(t.serial.portName(), "COM5");
    EXPECT_EQ(t.serial.openCount, opensBefore + 1) << "the link moves to the new port";
    EXPECT_TRUE(core->active());
    EXPECT_EQ(t.records.readings.WindSpeed, 12);
    EXPECT_EQ(core->groupsDecoded(), 1u);

    emit core->readtimer->timeout();
    EXPECT_TRUE(QFile::exists(other.filePath(ReadFileName)));
}

TEST_F(StationCoreTest, ReloadToAPortThatDoesNotOpenTakesTheFailureSequence)
{
    writeIni(settingsText("ActiveAtStratup=1\r\nAutoReconnect=0\r\n"));
    core->LoadSettings();
    writeIni(settingsText("ActiveAtStratup=1\r\nAutoReconnect=0\r\n").replace("Comport=COM3", "Comport=COM6"));
    t.serial.openSucceeds = false;
    core->ReloadSettings();
    EXPECT_FALSE(core->active());
    EXPECT_FALSE(core->importtimer->enabled());
    ASSERT_EQ(t.prompter.messages.size(), 1u);
    EXPECT_EQ(t.prompter.messages[0].text, "COM6 kann nich geöffnet werden.");
}

TEST_F(StationCoreTest, ReloadOfAFileThatIsGoneKeepsEverySetting)
{
    writeIni(settingsText("ReadInterval=7000\r\nMaxProfil=1\r\n[Profile]\r\nProfil1=Lokal\r\n"));
    core->LoadSettings();
    const Settings before = t.records.settings.values();
    ASSERT_TRUE(QFile::remove(ini()));

    EXPECT_FALSE(core->ReloadSettings());
    EXPECT_TRUE(t.records.settings.values() == before);
    EXPECT_EQ(core->readtimer->interval(), 7000);
    ASSERT_EQ(t.prompter.messages.size(), 1u);
    EXPECT_TRUE(t.prompter.messages[0].text.contains(ini())) << t.prompter.messages[0].text.toStdString();
}

TEST_F(StationCoreTest, SaveWithoutAWindowKeepsThePanelLines)
{
    writeIni(settingsText("ActiveAtStratup=0\r\n[Farben]\r\nGroup2=255\r\n[Schriften]\r\nGroup2=12\r\n"));
    core->LoadSettings(StationCore::Activation::Always);
    core->readtimer->setInterval(6000);

    StoredSettings stored = core->storedNow();
    EXPECT_TRUE(stored.ActiveAtStartup);
    stored.ActiveAtStartup = false;
    ASSERT_TRUE(core->SaveSettings(stored));

    const QByteArray saved = readIni();
    EXPECT_TRUE(saved.contains("[Farben]\r\nGroup2=255\r\n[Schriften]\r\nGroup2=12\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("ReadInterval=6000\r\n"));
    EXPECT_TRUE(saved.contains("ActiveAtStratup=0\r\n"));
}

TEST_F(StationCoreTest, ASaveThatFailsSaysSoAndKeepsTheOldFile)
{
    writeIni(settingsText());
    core->LoadSettings();
    const QByteArray old = readIni();
    const QString path = dir.path() + "/nicht-da/wolke.ini";
    core->setSettingsPath(path);

    EXPECT_FALSE(core->SaveSettings(core->storedNow()));
    ASSERT_EQ(t.prompter.messages.size(), 1u);
    EXPECT_EQ(t.prompter.messages[0].text, "nach " + path + " kann nicht geschrieben werden");
    EXPECT_EQ(readIni(), old);
}

}  // namespace

namespace {

TEST_F(StationCoreTest, QuietPollingSleepsOnASilentLineAndWakesWithItsFirstByte)
{
    writeIni(settingsText("ActiveAtStratup=1\r\n"));
    core->LoadSettings();
    core->setQuietPolling();
    for (int i = 0; i < StationCore::QuietAfterTicks - 1; ++i)
        core->Timer1Timer();
    EXPECT_EQ(core->Timer1->interval(), StationCore::PollMs) << "not yet a second of silence";
    core->Timer1Timer();
    EXPECT_EQ(core->Timer1->interval(), StationCore::QuietPollMs);

    // A group: ticks every 100 ms again from the moment its bytes are there,
    // until it is read, as the steady tick would read it.
    t.serial.push(windGroup(0x12));
    EXPECT_EQ(core->Timer1->interval(), StationCore::PollMs);
    core->Timer1Timer();
    EXPECT_EQ(core->groupsDecoded(), 1u);
    EXPECT_EQ(core->Timer1->interval(), StationCore::PollMs);

    // Switched off and on again: the first tick after "Aktiv" comes soon.
    for (int i = 0; i < StationCore::QuietAfterTicks; ++i)
        core->Timer1Timer();
    EXPECT_EQ(core->Timer1->interval(), StationCore::QuietPollMs);
    core->C1Click();
    core->C1Click();
    EXPECT_EQ(core->Timer1->interval(), StationCore::PollMs);
}

TEST_F(StationCoreTest, QuietPollingNeverSleepsLongerThanAsked)
{
    writeIni(settingsText("ActiveAtStratup=1\r\n"));
    core->LoadSettings();
    struct Case {
        int asked;  // 0: the window's steady tick
        int tick;
    };
    for (const Case& c : {Case{0, StationCore::PollMs}, Case{50, StationCore::PollMs}, Case{400, 400},
                          Case{7500, StationCore::QuietPollMs}}) {
        core->setQuietPolling(c.asked);
        for (int i = 0; i < 50; ++i)
            core->Timer1Timer();
        EXPECT_EQ(core->Timer1->interval(), c.tick) << c.asked;
    }
}

}  // namespace
