// Recording the raw station stream ("wolkenbote --record FILE") and sending it
// again ("wx200-sim --replay FILE"): a recording read by the service gives the
// readings of the run it was made in.
//
// The program takes one group or one stray byte per poll tick (100 ms), so a
// replay must not come faster than that: sent at line speed the bytes would
// pile up unread, and the hang-up at the end of the replay throws away what
// is still unread. The replays here come at the pace they were recorded.
//
// The fixtures in tests/fixtures/ were recorded by the service on the
// simulator with the scenario below:
//   recording-scenario.txt: wx200-sim --speed 10 --scenario S --seed 1 --count 40 --log
//   recording-garbage.txt:  wx200-sim --speed 5 --scenario S --seed 2 --count 24 --log
//                                     --garbage 2 --bad-checksum 0.3
// The simulator's log ("ok"/"bad" per group sent) gave the counts in the
// table of ReplayedFixture.
#include "platform/raw_recording.h"
#include "tests/e2e/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>

namespace {

// A failed row is named by its name, not by its bytes.
template <typename Row>
    requires requires(const Row& row) { std::string(row.what); }
void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.what;
}

const QString kFixtures = QDir::cleanPath(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/../fixtures");

// Values held fixed; the rest of the weather moves, so two runs give the
// same read file only from the same groups.
const QByteArray kScenario = "# the fixtures' station\n"
                             "OutdoorTemp=40\nOutdoorTempPositive=0\n"
                             "OutdoorHumidity=85\n"
                             "PressureSeaLevel=10205\n"
                             "RainTotal=437\n";
const char* const kOutdoorLine = " Aussentemperatur          : -4.0 Grad  C\r\n";

enum class Program { Service, Window };

// Headless with German formats, the closing count said
// ("wolkenbote.station: groups decoded: N"); the service without a display
// of any kind.
QProcessEnvironment environmentFor(Program program)
{
    auto env = headlessGerman();
    if (program == Program::Service)
        for (const char* key : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "NOTIFY_SOCKET", "WATCHDOG_USEC"})
            env.remove(QLatin1String(key));
    env.insert("QT_LOGGING_RULES", "wolkenbote.messages.info=true;wolkenbote.station.info=true");
    return env;
}

bool startProgram(QProcess& p, const ProgramFolder& folder, Program program, const QStringList& more = {})
{
    p.setProcessEnvironment(environmentFor(program));
    p.start(folder.program(), (program == Program::Service ? QStringList{"--service"} : QStringList{}) + more);
    return p.waitForStarted(5000) && waitForSigtermHandler(p, 20000);
}

bool endInOrder(QProcess& p)
{
    ::kill(pid_t(p.processId()), SIGTERM);
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString readFile(const ProgramFolder& folder) { return folder.path("read/Wetter.txt"); }

// Waits for the read file to be written anew: from then on it shows every
// group taken so far.
bool readFileWrittenAgain(const ProgramFolder& folder)
{
    QFile::remove(readFile(folder));
    return QTest::qWaitFor([&] { return QFile::exists(readFile(folder)); }, 20000);
}

// What a program said at its end.
struct Counts {
    int decoded = -1;
    int dropped = -1;  // the service's end line only
};

Counts countsSaid(ProgramWords& words)
{
    Counts c;
    const QString said = words.all();
    const auto decoded = QRegularExpression(QStringLiteral("wolkenbote\\.station: groups decoded: (\\d+)\n")).match(said);
    if (decoded.hasMatch())
        c.decoded = decoded.captured(1).toInt();
    const auto end =
        QRegularExpression(QStringLiteral("\n<6>Beendet; (\\d+) Gruppen gelesen, (\\d+) verworfen\\.\n")).match(said);
    if (end.hasMatch()) {
        EXPECT_EQ(end.captured(1).toInt(), c.decoded);
        c.dropped = end.captured(2).toInt();
    }
    return c;
}

QByteArray recordedBytes(const QString& path)
{
    RawRecording r;
    QString error;
    if (!readRawRecording(path, r, error))
        return {};
    QByteArray all;
    for (const RawChunk& c : r.chunks)
        all += c.bytes;
    return all;
}

// wx200-sim sending a recording; stopped when the test ends.
class Replay {
public:
    explicit Replay(const QString& recording, const QString& speed)
    {
        p_.start(QString(BIN_DIR) + "/wx200-sim", {"--replay", recording, "--speed", speed});
        if (p_.waitForStarted(5000) && p_.waitForReadyRead(5000))
            path_ = QString::fromLocal8Bit(p_.readLine()).trimmed();
    }
    ~Replay()
    {
        p_.terminate();
        p_.waitForFinished(3000);
    }
    QString path() const { return path_; }
    // Sent it all and ended well.
    bool finished() { return p_.waitForFinished(60000) && p_.exitStatus() == QProcess::NormalExit && p_.exitCode() == 0; }

private:
    QProcess p_;
    QString path_;
};

struct Replayed {
    QByteArray readFile;
    Counts counts;
};

// The service on a replay of `recording`, until the read file shows the end of it.
Replayed replayIntoService(const QString& recording, const QString& speed = QStringLiteral("1"))
{
    ProgramFolder folder;
    Replay replay(recording, speed);
    EXPECT_TRUE(replay.path().startsWith("/dev/"));
    folder.writeStationSettings(replay.path(), "ReadInterval=500\r\n");
    QProcess service;
    if (!startProgram(service, folder, Program::Service))
        return {};
    ProgramWords words(service);
    // The replay lets the service look at its last bytes for 1.5 s before it
    // hangs up: the read file is written at least once with every group. A
    // line that is gone writes no file again.
    EXPECT_TRUE(replay.finished()) << words.all().toStdString();
    EXPECT_TRUE(QFile::exists(readFile(folder))) << words.all().toStdString();
    EXPECT_TRUE(endInOrder(service)) << words.all().toStdString();
    return {readBytes(readFile(folder)), countsSaid(words)};
}

// ---------------------------------------------------------------------------
// A live run's recording, replayed, gives the same readings.

struct Live {
    const char* what;
    Program program;
};

class RecordedLiveRun : public ::testing::TestWithParam<Live> {};

TEST_P(RecordedLiveRun, ReplayedGivesTheSameReadingsAndGroups)
{
    const Program program = GetParam().program;
    ProgramFolder folder;
    folder.write("scenario.txt", kScenario);
    Simulator station({"--speed", "10", "--scenario", folder.path("scenario.txt")});
    ASSERT_TRUE(station.path().startsWith("/dev/"));
    folder.writeStationSettings(station.path(), "ReadInterval=1000\r\n");
    const QString recording = folder.path("aufnahme.txt");

    QProcess live;
    ASSERT_TRUE(startProgram(live, folder, program, {"--record", recording}));
    ProgramWords words(live);
    // Every kind of group several times over.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return readBytes(readFile(folder)).contains(kOutdoorLine) && recordedBytes(recording).size() >= 1000; },
        30000))
        << words.all().toStdString();
    // The station falls silent; the poll (a tick a second at least) takes
    // what is still on the line.
    ::kill(pid_t(station.processId()), SIGSTOP);
    QTest::qWait(2000);
    ASSERT_TRUE(readFileWrittenAgain(folder)) << words.all().toStdString();
    const bool ended = endInOrder(live);
    ::kill(pid_t(station.processId()), SIGCONT);
    ASSERT_TRUE(ended) << words.all().toStdString();
    const Counts liveCounts = countsSaid(words);
    EXPECT_GT(liveCounts.decoded, 5) << words.all().toStdString();
    EXPECT_FALSE(words.all().contains("Aufnahme")) << words.all().toStdString();

    const QByteArray file = readBytes(recording);
    EXPECT_TRUE(file.startsWith("# wolkenbote-aufnahme 1 ")) << file.left(80).toStdString();
    EXPECT_EQ(file.count("# wolkenbote-aufnahme"), 1);

    const Replayed replayed = replayIntoService(recording);
    EXPECT_EQ(replayed.readFile, readBytes(readFile(folder)));
    EXPECT_TRUE(replayed.readFile.contains(kOutdoorLine)) << replayed.readFile.toStdString();
    EXPECT_EQ(replayed.counts.decoded, liveCounts.decoded);
    // Stopping the station may cut its last group short, in both runs alike;
    // the window does not say how many it dropped.
    if (program == Program::Service)
        EXPECT_EQ(replayed.counts.dropped, liveCounts.dropped);
    else
        EXPECT_LE(replayed.counts.dropped, 1);
}

INSTANTIATE_TEST_SUITE_P(Record, RecordedLiveRun,
                         ::testing::Values(Live{"Service", Program::Service}, Live{"Window", Program::Window}),
                         [](const auto& info) { return std::string(info.param.what); });

// ---------------------------------------------------------------------------
// The fixtures, replayed into the service.

struct Fixture {
    const char* what;
    const char* file;
    int decoded;
    int dropped;
};

class ReplayedFixture : public ::testing::TestWithParam<Fixture> {};

TEST_P(ReplayedFixture, GivesTheReadingsAndGroupsItHolds)
{
    const Fixture fixture = GetParam();
    const Replayed replayed = replayIntoService(kFixtures + '/' + fixture.file);
    for (const char* line : {kOutdoorLine, " Aussenfeuchte             : 85%\r\n",
                             " Luftdruck QNH             : 1020.5 mb (sealevel)\r\n",
                             " Regenmenge TOTAL          : 437 mm\r\n"})
        EXPECT_TRUE(replayed.readFile.contains(line)) << line << " not in:\n" << replayed.readFile.toStdString();
    EXPECT_EQ(replayed.counts.decoded, fixture.decoded);
    EXPECT_EQ(replayed.counts.dropped, fixture.dropped);
}

INSTANTIATE_TEST_SUITE_P(Record, ReplayedFixture,
                         ::testing::Values(Fixture{"Scenario", "recording-scenario.txt", 40, 0},
                                           Fixture{"GarbageAndBadGroups", "recording-garbage.txt", 13, 11}),
                         [](const auto& info) { return std::string(info.param.what); });

// ---------------------------------------------------------------------------
// A recording that cannot be written: said once, the station read on.

struct Unwritable {
    const char* what;
    const char* path;  // in the program folder unless it starts with "/"
};

class UnwritableRecording : public ::testing::TestWithParam<Unwritable> {};

TEST_P(UnwritableRecording, IsSaidOnceAndTheStationIsReadOn)
{
    ProgramFolder folder;
    folder.write("scenario.txt", kScenario);
    Simulator station({"--speed", "10", "--scenario", folder.path("scenario.txt")});
    ASSERT_TRUE(station.path().startsWith("/dev/"));
    folder.writeStationSettings(station.path(), "ReadInterval=1000\r\n");
    const QString given = QString::fromUtf8(GetParam().path);
    const QString recording = given.startsWith('/') ? given : folder.path(given);

    QProcess service;
    ASSERT_TRUE(startProgram(service, folder, Program::Service, {"--record", recording}));
    ProgramWords words(service);
    ASSERT_TRUE(QTest::qWaitFor([&] { return readBytes(readFile(folder)).contains(kOutdoorLine); }, 30000))
        << words.all().toStdString();
    // Groups keep coming after the failure, each one a chance to say it again.
    ASSERT_TRUE(readFileWrittenAgain(folder));
    ASSERT_TRUE(readFileWrittenAgain(folder));
    ASSERT_TRUE(endInOrder(service)) << words.all().toStdString();

    QStringList said;
    for (const QString& line : words.all().split('\n'))
        if (line.contains("Aufnahme"))
            said << line;
    EXPECT_EQ(said, QStringList{"<3>Aufnahme: Die Aufnahme nach " + recording + " kann nicht geschrieben werden."});
    EXPECT_GT(countsSaid(words).decoded, 5) << words.all().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Record, UnwritableRecording,
                         ::testing::Values(Unwritable{"NoSuchFolder", "gibt-es-nicht/aufnahme.txt"},
                                           Unwritable{"DiskFull", "/dev/full"}),
                         [](const auto& info) { return std::string(info.param.what); });

// ---------------------------------------------------------------------------
// The simulator refuses a bad recording, naming the line.

struct BadReplay {
    const char* what;
    QByteArray text;
    QStringList more;
    const char* says;
};

class SimulatorReplay : public ::testing::TestWithParam<BadReplay> {};

TEST_P(SimulatorReplay, RefusesABadRecordingOrOptionWithExitStatusTwo)
{
    const BadReplay bad = GetParam();
    ProgramFolder folder;
    folder.write("aufnahme.txt", bad.text);
    QProcess sim;
    sim.start(QString(BIN_DIR) + "/wx200-sim", QStringList{"--replay", folder.path("aufnahme.txt")} + bad.more);
    ASSERT_TRUE(sim.waitForFinished(10000));
    EXPECT_EQ(sim.exitCode(), 2);
    EXPECT_EQ(sim.readAllStandardOutput(), QByteArray()) << "no line opened";
    const QString err = QString::fromUtf8(sim.readAllStandardError());
    EXPECT_TRUE(err.contains(QString::fromUtf8(bad.says).replace("%1", folder.path("aufnahme.txt"))))
        << err.toStdString();
}

const QByteArray kGood = "# wolkenbote-aufnahme 1 2026-12-16T14:30:00+01:00\n0 cf\n";

INSTANTIATE_TEST_SUITE_P(
    Record, SimulatorReplay,
    ::testing::Values(BadReplay{"OddHex", kGood + "10 cf1\n", {}, "%1:3: bad hex in \"10 cf1\""},
                      BadReplay{"Empty", "", {}, "%1:1: no header"},
                      BadReplay{"WithAScenario", kGood, {"--scenario", "calm.txt"}, "--scenario does not go with --replay"},
                      BadReplay{"WithGarbage", kGood, {"--garbage", "3"}, "--garbage does not go with --replay"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
