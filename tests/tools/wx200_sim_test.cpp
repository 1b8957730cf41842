// The simulator as a program: its pseudo-terminal, options and exit.
#include "station/group_decoders.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <fstream>
#include <map>

namespace {

struct SimRun {
    QString path;              // first line of standard output
    std::vector<uint8_t> bytes;  // everything read from the line
    QStringList log;           // standard error lines
    int exitCode = -1;
    bool crashed = false;
};

// Starts the simulator, reads its line until it hangs up (or `stopAfterMs`,
// then SIGTERM), and collects what it said.
SimRun runSimulator(const QStringList& args, int stopAfterMs = -1)
{
    SimRun run;
    QProcess sim;
    sim.start(QStringLiteral(WX200_SIM_PATH), args);
    EXPECT_TRUE(sim.waitForStarted());
    while (!sim.canReadLine() && sim.state() == QProcess::Running)
        sim.waitForReadyRead(10000);
    run.path = QString::fromLocal8Bit(sim.readLine()).trimmed();

    const int fd = ::open(run.path.toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    EXPECT_GE(fd, 0) << run.path.toStdString();
    bool terminated = false;
    for (int waited = 0; fd >= 0 && waited < 15000; waited += 20) {
        if (stopAfterMs >= 0 && waited >= stopAfterMs && !terminated) {
            sim.terminate();
            terminated = true;
        }
        pollfd p{fd, POLLIN, 0};
        ::poll(&p, 1, 20);
        uint8_t buf[256];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0)
            run.bytes.insert(run.bytes.end(), buf, buf + n);
        else if (n == 0 || (n < 0 && errno != EAGAIN))
            break;  // hung up
    }
    if (fd >= 0)
        ::close(fd);
    EXPECT_TRUE(sim.waitForFinished(10000));
    run.exitCode = sim.exitCode();
    run.crashed = sim.exitStatus() != QProcess::NormalExit;
    const QString err = QString::fromLocal8Bit(sim.readAllStandardError());
    run.log = err.split('\n', Qt::SkipEmptyParts);
    return run;
}

// Reads the stream as the program does: a header starts a group; a group that
// passes its checksum is taken whole.
std::map<uint8_t, int> goodGroups(const std::vector<uint8_t>& bytes, StationReadings& r)
{
    std::map<uint8_t, int> count;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int len = groupDataLength(bytes[i]);
        if (len == 0 || i + 1 + std::size_t(len) > bytes.size())
            continue;
        if (DecodeGroup(bytes[i], std::span(bytes).subspan(i + 1, std::size_t(len)), r)) {
            ++count[bytes[i]];
            i += std::size_t(len);
        }
    }
    return count;
}

TEST(Wx200Sim, SendsAllFiveGroupsWithTheScenarioValues)
{
    QTemporaryDir dir;
    const QString scenario = dir.filePath("frost.txt");
    std::ofstream(scenario.toStdString()) << "OutdoorTemp=40\nOutdoorTempPositive=0\nClock.Day=5\nClock.Month=3\n";

    const SimRun run = runSimulator(
        {"--count", "12", "--speed", "20", "--seed", "7", "--scenario", scenario, "--log", "--garbage", "3"});
    EXPECT_TRUE(run.path.startsWith("/dev/pts/")) << run.path.toStdString();
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 0);

    StationReadings r;
    const auto count = goodGroups(run.bytes, r);
    EXPECT_EQ(count, (std::map<uint8_t, int>{{0x8F, 2}, {0x9F, 2}, {0xAF, 2}, {0xBF, 2}, {0xCF, 4}}));
    EXPECT_EQ(r.OutdoorTemp, 40);
    EXPECT_FALSE(r.OutdoorTempPositive);
    EXPECT_EQ(r.Clock.Day, 5);
    EXPECT_EQ(r.Clock.Month, 3);
    EXPECT_GE(r.PressureSeaLevel, 9000);  // plausible weather around the fixed values
    EXPECT_LE(r.PressureSeaLevel, 10600);
    EXPECT_TRUE(r.PressureTrend == 1 || r.PressureTrend == 2 || r.PressureTrend == 4);

    ASSERT_EQ(run.log.size(), 12);
    const QRegularExpression line(QStringLiteral("^\\d+ (8F|9F|AF|BF|CF) ok \\d+$"));
    for (const QString& l : run.log)
        EXPECT_TRUE(line.match(l).hasMatch()) << l.toStdString();
}

TEST(Wx200Sim, BadChecksumsAndSplitGroupsDecodeToNothing)
{
    const SimRun run = runSimulator({"--count", "6", "--speed", "50", "--bad-checksum", "1", "--split", "15", "--log"});
    EXPECT_EQ(run.exitCode, 0);
    StationReadings r;
    EXPECT_TRUE(goodGroups(run.bytes, r).empty());
    EXPECT_EQ(run.bytes.size(), std::size_t(27 + 35 + 34 + 27 + 31 + 14));
    ASSERT_EQ(run.log.size(), 6);
    for (const QString& l : run.log)
        EXPECT_TRUE(l.contains(" bad ")) << l.toStdString();
}

TEST(Wx200Sim, HangsUpOrStopsCleanly)
{
    const SimRun hangup = runSimulator({"--hangup-after", "0.3", "--speed", "10"});
    EXPECT_FALSE(hangup.crashed);
    EXPECT_EQ(hangup.exitCode, 0);
    StationReadings r;
    EXPECT_FALSE(goodGroups(hangup.bytes, r).empty());

    const SimRun stopped = runSimulator({"--speed", "10"}, 300);
    EXPECT_FALSE(stopped.crashed);
    EXPECT_EQ(stopped.exitCode, 0);
}

TEST(Wx200Sim, BadCommandLineOrScenarioExitsWithTwo)
{
    QTemporaryDir dir;
    const QString scenario = dir.filePath("typo.txt");
    std::ofstream(scenario.toStdString()) << "OutdoorTemp=40\nOutdorTemp=41\n";

    struct Case {
        QStringList args;
        QString message;
    };
    const Case cases[] = {
        {{"--scenario", scenario}, "typo.txt:2: unknown field \"OutdorTemp\""},
        {{"--bad-checksum", "1.5"}, "--bad-checksum"},
        {{"--interval-ms", "50"}, "--interval-ms"},
        {{"--fast"}, "unknown option --fast"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QProcess sim;
        sim.start(QStringLiteral(WX200_SIM_PATH), c.args);
        ASSERT_TRUE(sim.waitForFinished(10000));
        EXPECT_EQ(sim.exitCode(), 2);
        EXPECT_TRUE(sim.readAllStandardOutput().isEmpty());
        const QString err = QString::fromLocal8Bit(sim.readAllStandardError());
        EXPECT_TRUE(err.contains(c.message)) << err.toStdString();
    }
}

} // namespace
