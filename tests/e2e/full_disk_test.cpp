// The real program writing its output files to a disk that is full (a file
// size limit stands in for it): every file it had written before stays whole,
// no half-written or temporary file is left behind, and the program carries
// on and ends normally.
#include "tests/e2e/program_folder.h"
#include "tests/support/pty_station.h"
#include "tools/wx200_encoding.h"

#include <QDate>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

constexpr int kLimit = 40;  // bytes; below every file the program writes

struct OldFiles {
    const char* what;
    int size;  // of each file there before the program starts
};

class FullDisk : public ::testing::TestWithParam<OldFiles> {};

TEST_P(FullDisk, OldOutputFilesStayWholeAndNothingPartialIsLeft)
{
    ProgramFolder folder;
    PtyStation station;
    folder.writeStationSettings(station.path(), "LogInterval=1000\r\nLogUpdate=0\r\nMaxProfil=2\r\n"
                                                "[Profile]\r\nProfil1=Lokal\r\nProfil2=DB0XYZ\r\n");

    // Each output file as an earlier run left it. The log is appended to: one
    // just under the limit takes part of a new line before the disk is full.
    const QStringList outputs = {"read/Wetter.txt", "import/DB0XYZ.txt", "aprs/wxaprs.txt",
                                 "log/t" + QDate::currentDate().toString("dd.MM.yyyy") + ".txt"};
    QHash<QString, QByteArray> old;
    for (const QString& name : outputs) {
        QByteArray bytes = "earlier " + name.toLatin1() + "\r\n";
        while (bytes.size() < GetParam().size)
            bytes += '.';
        bytes.resize(GetParam().size - 2);
        bytes += "\r\n";
        old[name] = bytes;
        folder.write(name, bytes);
    }

    QProcess program;
    ASSERT_TRUE(folder.start(program));
    ProgramWords words(program);
    const qint64 pid = program.processId();

    // The limit comes once the port is open: it holds for every file, and
    // opening the port writes a lock file, which a full data disk would not
    // stop (the lock folder is in memory).
    ASSERT_TRUE(QTest::qWaitFor([&] { return holdsDevice(pid, station.path()); }, 30000))
        << "the program never opened " << station.path().toStdString() << "; " << words.all().toStdString();
    struct rlimit small {};
    ASSERT_EQ(prlimit(pid_t(pid), RLIMIT_FSIZE, nullptr, &small), 0);
    small.rlim_cur = kLimit;
    ASSERT_EQ(prlimit(pid_t(pid), RLIMIT_FSIZE, &small, nullptr), 0);

    // Every output is written once all five groups are in, and each failure
    // says so.
    const StationReadings readings;
    for (uint8_t header : {0x8F, 0x9F, 0xAF, 0xBF, 0xCF})
        station.send(encodeGroup(header, readings));
    for (const char* box : {"Import: Fehler beim Einfügen von Daten in die Datei für Profil Lokal",
                            "Import: Fehler beim Einfügen von Daten in die Datei für Profil DB0XYZ",
                            "Wetterlog: Fehler beim erstellen oder beim Anhängen von Daten des Wetterlogs",
                            "APRS: Fehler beim Erstellen der APRS-Datei"})
        ASSERT_TRUE(words.waitForBox(QString::fromUtf8(box), 30000)) << box << "\n" << words.all().toStdString();
    // The read file (every 3 s) and the log (every second) are tried again
    // while the boxes wait.
    QTest::qWait(4000);
    ASSERT_EQ(program.state(), QProcess::Running) << words.all().toStdString();

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(10000)) << "an open message box kept the program from ending";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << words.all().toStdString();
    for (const QString& name : outputs)
        EXPECT_EQ(readBytes(folder.path(name)).toStdString(), old[name].toStdString()) << name.toStdString();
    for (const char* sub : {"import", "read", "log", "aprs"}) {
        QStringList expected;
        for (const QString& name : outputs)
            if (name.startsWith(QLatin1String(sub) + "/"))
                expected << name.mid(name.indexOf('/') + 1);
        EXPECT_EQ(QDir(folder.path(sub)).entryList(QDir::Files | QDir::Hidden | QDir::System), expected) << sub;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, FullDisk,
                         ::testing::Values(OldFiles{"LargerThanTheLimit", kLimit + 200},
                                           OldFiles{"JustUnderTheLimit", kLimit - 10}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
