// The real program keeps a lost station line wanted and reads it again once
// it is back, reached through the same symbolic link (as the stable names
// under /dev/serial/by-id/ are).
#include "tests/e2e/program_folder.h"
#include "tests/support/fakes.h"
#include "tests/support/pty_station.h"
#include "tools/wx200_encoding.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

bool fileHas(const QString& path, const QByteArray& text) { return readBytes(path).contains(text); }

// One group of each kind, as a station sends them within a minute: nothing is
// written before it has spoken them all. The wind in tenths of m/s.
std::vector<uint8_t> everyGroup(uint16_t windTenths)
{
    StationReadings r;
    r.Clock = stampAt(3, 1, 9, 33);
    r.OutdoorHumidity = 85;
    r.PressureSeaLevel = 10205;
    r.WindSpeed = windTenths;
    std::vector<uint8_t> bytes;
    for (uint8_t header : kGroupHeaders) {
        const std::vector<uint8_t> group = encodeGroup(header, r);
        bytes.insert(bytes.end(), group.begin(), group.end());
    }
    return bytes;
}

int logLines(const QString& folder)
{
    int lines = 0;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        lines += readBytes(folder + "/" + name).count('\n');
    return lines;
}

void pointLink(const QString& link, const QString& device)
{
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(device, link));
}

TEST(Reconnect, ALineHungUpMidGroupIsReadAgainWhenItIsBack)
{
    ProgramFolder folder;
    const QString link = folder.path("station");
    auto first = std::make_unique<PtyStation>();
    pointLink(link, first->path());
    folder.writeStationSettings(link, "ReadInterval=500\r\nLogInterval=1000\r\n");
    const QString readFile = folder.path("read/Wetter.txt");

    QProcess program;
    ASSERT_TRUE(folder.start(program));
    ProgramWords words(program);
    const qint64 pid = program.processId();
    ASSERT_TRUE(QTest::qWaitFor([&] { return holdsDevice(pid, first->path()); }, 30000)) << words.all().toStdString();
    first->send(everyGroup(21));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fileHas(readFile, " 2.1 m/s"); }, 30000)) << words.all().toStdString();

    std::vector<uint8_t> half = windGroup(0x35);
    half.resize(half.size() / 2);
    first->send(half);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->unread() == 0; }, 30000));
    first->hangUp();
    const QString lost = QString::fromUtf8("Comport belegt: ") + link + QString::fromUtf8(" kann nich geöffnet werden.");
    ASSERT_TRUE(words.waitForBox(lost, 30000)) << words.all().toStdString();

    // A new line behind the same name, as a replugged adapter would be.
    PtyStation second;
    pointLink(link, second.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return holdsDevice(pid, second.path()); }, 40000))
        << "never opened again; " << words.all().toStdString();
    const int linesBack = logLines(folder.path("log"));
    second.send(windGroup(0x42));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fileHas(readFile, " 4.2 m/s"); }, 30000)) << "nothing read on the new line";
    EXPECT_TRUE(QTest::qWaitFor([&] { return logLines(folder.path("log")) >= linesBack + 2; }, 30000));
    // Said to be back only once it has held for a minute (a loose plug would
    // otherwise give a box per return); the minute itself is
    // tests/station/flapping_line_test.cpp's, on a fixed clock.
    EXPECT_FALSE(words.waitForBox(QString::fromUtf8("Comport: ") + link + " ist wieder da", 3000))
        << words.all().toStdString();

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(words.all().count("wolkenbote.messages: Comport belegt"), 1) << words.all().toStdString();
    const QByteArray ini = readBytes(folder.path("wolke.ini"));
    EXPECT_TRUE(ini.contains("\r\nActiveAtStratup=1\r\n")) << "the link was never switched off; " << ini.toStdString();
}

TEST(Reconnect, AStationMissingAtStartIsReadOnceItAppears)
{
    ProgramFolder folder;
    const QString link = folder.path("station");
    folder.writeStationSettings(link, "ReadInterval=500\r\n");
    const QString readFile = folder.path("read/Wetter.txt");

    QProcess program;
    ASSERT_TRUE(folder.start(program));
    ProgramWords words(program);
    const QString missing = QString::fromUtf8("Comport belegt: ") + link + QString::fromUtf8(" kann nich geöffnet werden.");
    ASSERT_TRUE(words.waitForBox(missing, 30000)) << words.all().toStdString();
    QTest::qWait(3500);  // tried again at 1 s and at 3 s, unseen

    PtyStation station;
    pointLink(link, station.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return holdsDevice(program.processId(), station.path()); }, 30000))
        << words.all().toStdString();
    station.send(everyGroup(17));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fileHas(readFile, " 1.7 m/s"); }, 30000)) << words.all().toStdString();

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(words.all().count("wolkenbote.messages: Comport belegt"), 1) << words.all().toStdString();
}

}  // namespace
