// The real program with its station line pulled out in the middle of a group:
// one message, the link switched off, and the program idle afterwards instead
// of spinning on a dead line.
#include "tests/e2e/program_folder.h"
#include "tests/support/fakes.h"
#include "tests/support/pty_station.h"

#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// User plus system time the process has used so far, in clock ticks.
qint64 cpuTicks(qint64 pid)
{
    const QByteArray stat = readBytes(QStringLiteral("/proc/%1/stat").arg(pid));
    // The name in parentheses may hold spaces; fields count on from after it,
    // the state being field 3, utime 14 and stime 15.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return fields[11].toLongLong() + fields[12].toLongLong();
}

// Without reconnecting (AutoReconnect=0) a lost line switches the link off.
TEST(PortYank, HangUpMidGroupShowsOneMessageSwitchesTheLinkOffAndLeavesTheProgramIdle)
{
    ProgramFolder folder;
    PtyStation station;
    folder.writeStationSettings(station.path(), "AutoReconnect=0\r\n");

    QProcess program;
    ASSERT_TRUE(folder.start(program));
    ProgramWords words(program);
    const qint64 pid = program.processId();
    ASSERT_TRUE(QTest::qWaitFor([&] { return holdsDevice(pid, station.path()); }, 30000))
        << "the program never opened " << station.path().toStdString() << "; " << words.all().toStdString();

    // A whole group, then the first half of the next one, taken by the
    // program before the line goes.
    station.send(windGroup(0x21));
    std::vector<uint8_t> half = windGroup(0x35);
    half.resize(half.size() / 2);
    station.send(half);
    ASSERT_TRUE(QTest::qWaitFor([&] { return station.unread() == 0; }, 30000)) << "the program did not read the line";
    station.hangUp();

    const QString box = QString::fromUtf8("Comport belegt: ") + station.path() +
                        QString::fromUtf8(" kann nich geöffnet werden.");
    ASSERT_TRUE(words.waitForBox(box, 30000)) << words.all().toStdString();
    ASSERT_FALSE(holdsDevice(pid, station.path())) << "the dead line is still open";

    // A dead line that kept reporting would keep a core busy; a closed one
    // leaves the program waiting for its timers.
    const qint64 ticksBefore = cpuTicks(pid);
    QElapsedTimer span;
    span.start();
    QTest::qWait(4000);
    const qint64 ticks = cpuTicks(pid) - ticksBefore;
    const double shareOfACore = double(ticks) / double(sysconf(_SC_CLK_TCK)) / (double(span.elapsed()) / 1000.0);
    ASSERT_GE(ticksBefore, 0);
    EXPECT_LT(shareOfACore, 0.05) << ticks << " ticks of CPU time in " << span.elapsed() << " ms";
    EXPECT_EQ(words.all().count(QStringLiteral("wolkenbote.messages: ")), 1) << words.all().toStdString();

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(10000)) << "the open message box kept the program from ending";
    EXPECT_EQ(program.exitCode(), 0) << words.all().toStdString();
    const QByteArray ini = readBytes(folder.path("wolke.ini"));
    EXPECT_TRUE(ini.contains("\r\nActiveAtStratup=0\r\n")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("\r\nComport=" + station.path().toLocal8Bit() + "\r\n")) << ini.toStdString();
}

}  // namespace
