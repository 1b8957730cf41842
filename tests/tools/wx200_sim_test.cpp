// The simulator as a program: its pseudo-terminal, options and exit.
#include "station/group_decoders.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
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

// The simulator's clock (CLOCK_MONOTONIC), in microseconds as --log prints it.
qint64 monotonicUs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1'000'000 + ts.tv_nsec / 1000;
}

// Reads what arrives on `fd` for `ms` milliseconds.
std::vector<uint8_t> readFor(int fd, int ms)
{
    std::vector<uint8_t> bytes;
    const qint64 end = monotonicUs() + qint64(ms) * 1000;
    while (monotonicUs() < end) {
        pollfd p{fd, POLLIN, 0};
        ::poll(&p, 1, 20);
        uint8_t buf[256];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0)
            bytes.insert(bytes.end(), buf, buf + n);
    }
    return bytes;
}

// The first line of a started simulator: its line.
QString linePath(QProcess& sim)
{
    while (!sim.canReadLine() && sim.state() == QProcess::Running)
        sim.waitForReadyRead(10000);
    return QString::fromLocal8Bit(sim.readLine()).trimmed();
}

// --link: the stable name is there once the path is printed, reads the line,
// and is gone however the simulator ends; an older link there is replaced,
// and nothing is left under a temporary name.
TEST(Wx200Sim, LinkNamesTheLineWhileItRuns)
{
    struct Case {
        const char* name;
        QStringList more;
        int signal;  // sent after the first groups; 0: the simulator ends by itself
    };
    const Case cases[] = {
        {"SIGTERM", {}, SIGTERM},
        {"SIGINT", {}, SIGINT},
        {"SIGHUP", {}, SIGHUP},
        {"count done", {"--count", "3"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString link = dir.filePath("station");
        ASSERT_EQ(::symlink("/dev/pts/nonexistent", link.toLocal8Bit().constData()), 0);  // a killed run's

        QProcess sim;
        sim.start(QStringLiteral(WX200_SIM_PATH), QStringList{"--link", link, "--speed", "20"} + c.more);
        ASSERT_TRUE(sim.waitForStarted());
        const QString path = linePath(sim);
        ASSERT_TRUE(path.startsWith("/dev/pts/")) << path.toStdString();
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), path);

        const int fd = ::open(link.toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(fd, 0);
        std::vector<uint8_t> bytes;
        StationReadings r;
        for (int waited = 0; goodGroups(bytes, r).empty() && waited < 10000; waited += 100) {
            const std::vector<uint8_t> more = readFor(fd, 100);
            bytes.insert(bytes.end(), more.begin(), more.end());
        }
        EXPECT_FALSE(goodGroups(bytes, r).empty()) << "nothing read through the link";
        if (c.signal != 0)
            ::kill(pid_t(sim.processId()), c.signal);
        if (c.signal == 0)
            readFor(fd, 500);  // taken, so the simulator ends without waiting
        ASSERT_TRUE(sim.waitForFinished(10000));
        ::close(fd);
        EXPECT_EQ(sim.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(sim.exitCode(), 0);
        EXPECT_FALSE(QFileInfo(link).exists() || QFileInfo(link).isSymLink()) << "the link is left";
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).isEmpty())
            << QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).join(' ').toStdString();
    }
}

// A name that holds something else than a link is never replaced.
TEST(Wx200Sim, LinkNeverReplacesAFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("notes.txt");
    std::ofstream(file.toStdString()) << "mine\n";
    QProcess sim;
    sim.start(QStringLiteral(WX200_SIM_PATH), {"--link", file, "--speed", "20"});
    ASSERT_TRUE(sim.waitForFinished(10000));
    EXPECT_EQ(sim.exitCode(), 1);
    EXPECT_TRUE(sim.readAllStandardOutput().isEmpty());
    EXPECT_TRUE(QString::fromLocal8Bit(sim.readAllStandardError()).contains("not a symbolic link"));
    EXPECT_FALSE(QFileInfo(file).isSymLink());
    std::ifstream in(file.toStdString());
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "mine");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              QStringList{"notes.txt"});
}

// Stopped (SIGSTOP) and continued, the simulator sends again at once, at the
// station's cadence: the groups missed meanwhile are not sent in a burst.
TEST(Wx200Sim, SendsAgainAfterStopAndContinue)
{
    QProcess sim;
    sim.start(QStringLiteral(WX200_SIM_PATH), {"--speed", "10", "--log", "--seed", "3"});
    ASSERT_TRUE(sim.waitForStarted());
    const QString path = linePath(sim);
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0) << path.toStdString();
    const pid_t pid = pid_t(sim.processId());

    readFor(fd, 1000);
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    readFor(fd, 300);  // what was on the way
    const std::vector<uint8_t> whileStopped = readFor(fd, 3000);
    const qint64 continuedUs = monotonicUs();
    ASSERT_EQ(::kill(pid, SIGCONT), 0);
    // One cycle of the five groups is 1 s at ten times the pace; read until
    // each has come (a busy machine may hold either process back a while).
    std::vector<uint8_t> after;
    StationReadings r;
    std::map<uint8_t, int> count;
    for (int waited = 0; count.size() < 5 && waited < 15000; waited += 500) {
        const std::vector<uint8_t> more = readFor(fd, 500);
        after.insert(after.end(), more.begin(), more.end());
        count = goodGroups(after, r);
    }
    sim.terminate();
    ASSERT_TRUE(sim.waitForFinished(10000));
    ::close(fd);

    EXPECT_TRUE(whileStopped.empty());
    for (uint8_t header : {0x8F, 0x9F, 0xAF, 0xBF, 0xCF})
        EXPECT_GE(count.count(header), 1u) << "no group " << int(header) << " after SIGCONT";

    // --log: "<ms> <header> ok <monotonic us>" per group sent. The second
    // from the first group sent after SIGCONT holds one cycle, not the
    // groups missed while stopped (30 of them) in a burst.
    std::vector<qint64> sentUs;
    for (const QString& l : QString::fromLocal8Bit(sim.readAllStandardError()).split('\n', Qt::SkipEmptyParts)) {
        const qint64 us = l.section(' ', 3, 3).toLongLong();
        if (us >= continuedUs)
            sentUs.push_back(us);
    }
    ASSERT_FALSE(sentUs.empty());
    const auto inFirstSecond =
        std::count_if(sentUs.begin(), sentUs.end(), [&](qint64 us) { return us < sentUs.front() + 1'000'000; });
    EXPECT_LE(inFirstSecond, 7) << "the groups missed while stopped came in a burst";
}

} // namespace
