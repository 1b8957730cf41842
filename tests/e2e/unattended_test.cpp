// The real program on the station simulator with nobody at the screen: a box
// that no one answers must not stop the station from being read, and what
// cannot be saved at the end is said on standard error.
#include "tests/e2e/program_folder.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// Resident memory of a process in KB, from /proc.
qint64 residentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// The station times of the log lines written so far, from every log file in
// the folder: past midnight the log goes on in a file of the new day.
QSet<QByteArray> loggedStationTimes(const QString& logFolder)
{
    static const QRegularExpression stamp(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}   \\d\\d:\\d\\d:\\d\\d"));
    QSet<QByteArray> times;
    for (const QFileInfo& file : QDir(logFolder).entryInfoList(QDir::Files)) {
        for (const QByteArray& line : readBytes(file.filePath()).split('\n')) {
            const auto m = stamp.match(QString::fromLatin1(line));
            if (m.hasMatch())
                times.insert(m.captured().toLatin1());
        }
    }
    return times;
}

struct Fault {
    const char* what;
    bool readFolderMissing;
    bool picturesMissing;
    const char* box;  // caption and start of the text of the box it opens
};

class UnansweredBox : public ::testing::TestWithParam<Fault> {};

// Each fault opens a box from inside the poll (the automatic outputs, or the
// refresh); nobody answers it. The log, written every second, must still see
// the station's clock move, and memory must not grow with the bytes that
// arrive meanwhile.
TEST_P(UnansweredBox, StationValuesKeepArrivingAndMemoryStaysFlat)
{
    const Fault fault = GetParam();
    ProgramFolder folder;
    if (fault.picturesMissing)
        for (const char* picture : {"image1.bmp", "image2.bmp", "image3.bmp"})
            QFile::remove(folder.path(picture));
    Simulator sim({"--speed", "10"});
    ASSERT_TRUE(sim.path().startsWith("/dev/")) << sim.path().toStdString();

    const QString dir = folder.path();
    for (const char* sub : {"import", "read", "log", "aprs"})
        QDir(dir).mkdir(sub);
    const QString readFolder = fault.readFolderMissing ? dir + "/nobody-made-this/" : dir + "/read/";
    folder.write("wolke.ini", "[Alles]\r\nComport=" + sim.path().toLocal8Bit() +
                                  "\r\nActiveAtStratup=1\r\n"
                                  "WinGTImport=" + dir.toLocal8Bit() + "/import/\r\n"
                                  "WinGTRead=" + readFolder.toLocal8Bit() + "\r\n"
                                  "LogOrdner=" + dir.toLocal8Bit() + "/log/\r\n"
                                  "APRSFolder=" + dir.toLocal8Bit() + "/aprs/\r\n"
                                  "LogInterval=1000\r\n");

    QProcess program;
    ASSERT_TRUE(folder.start(program));
    const QString logFolder = dir + "/log";

    ProgramWords words(program);
    ASSERT_TRUE(words.waitForBox(QString::fromUtf8(fault.box), 30000)) << words.all().toStdString();
    // Settled: the log has begun to follow the station.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loggedStationTimes(logFolder).size() >= 2; }, 30000))
        << "the station times stood still";
    const qint64 rssBefore = residentKb(program.processId());
    const auto timesBefore = loggedStationTimes(logFolder);
    QTest::qWait(8000);  // the span watched, with the box still open
    const qint64 rssAfter = residentKb(program.processId());
    const auto timesAfter = loggedStationTimes(logFolder);

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitCode(), 0) << words.all().toStdString();
    // At ten times the station's pace the station's clock moves several
    // seconds for every log line.
    EXPECT_GE(timesAfter.size(), timesBefore.size() + 4) << "the station times stood still";
    ASSERT_GT(rssBefore, 0);
    ASSERT_GT(rssAfter, 0);
#ifndef __SANITIZE_ADDRESS__
    // (Under AddressSanitizer freed memory is held back on purpose, so the
    // resident size says nothing about our buffers there.)
    EXPECT_LT(rssAfter - rssBefore, 1024) << "resident memory grew from " << rssBefore << " KB to " << rssAfter
                                          << " KB";
#endif
}

INSTANTIATE_TEST_SUITE_P(Faults, UnansweredBox,
                         ::testing::Values(Fault{"ReadFolderMissing", true, false,
                                                 "Read: Fehler beim Erstellen der Read-Datei"},
                                           Fault{"TrendPicturesMissing", false, true,
                                                 "Wolkenbote: Datei nicht gefunden: "}),
                         [](const auto& info) { return std::string(info.param.what); });

// SIGTERM with a "wolke.ini" that cannot be written (a disk that is full, here
// a file size limit): the message goes to standard error, the program ends,
// the old file is whole.
TEST(Unattended, SigtermWithAFullDiskSaysWhySettingsWereNotSavedAndKeepsTheOldFile)
{
    ProgramFolder folder;
    QByteArray old = "; mine\r\n[Alles]\r\nComport=COM7\r\n";
    while (old.size() < 600)
        old += "; a long comment line of the user's own, kept as it is\r\n";
    folder.write("wolke.ini", old);

    QProcess program;
    program.setProcessEnvironment(headlessGerman());
    program.setChildProcessModifier([] {
        struct rlimit small {};
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 300;
        setrlimit(RLIMIT_FSIZE, &small);
    });
    program.start(folder.program(), {});
    ASSERT_TRUE(program.waitForStarted(5000));
    ASSERT_TRUE(waitForSigtermHandler(program, 30000)) << program.readAllStandardError().toStdString();

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(10000)) << "a box nobody can answer held the program";
    EXPECT_EQ(program.exitCode(), 0);
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(err.contains("nach " + folder.path("wolke.ini") + " kann nicht geschrieben werden"))
        << err.toStdString();
    EXPECT_EQ(readBytes(folder.path("wolke.ini")), old);
    EXPECT_EQ(QDir(folder.path()).entryList({"wolke.ini*", ".wolke.ini*"}, QDir::Files | QDir::Hidden),
              QStringList{"wolke.ini"});
}

}  // namespace
