// The service follows "wolke.ini" as its owner edits it on the board (the
// editor is the only way to change a setting there): an edit made while it
// runs is applied at once, said in one journal line and kept at the stop; a
// file first written after the start is read then and not replaced by the
// defaults at the stop.
#include "tests/e2e/program_folder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>

namespace {

QProcessEnvironment serviceEnvironment()
{
    auto env = headlessGerman();
    for (const char* key : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_LOGGING_RULES", "NOTIFY_SOCKET",
                            "WATCHDOG_USEC", "WATCHDOG_PID"})
        env.remove(QLatin1String(key));
    return env;
}

bool startService(QProcess& p, const ProgramFolder& folder)
{
    p.setProcessEnvironment(serviceEnvironment());
    p.start(folder.program(), QStringList{"--service"});
    return p.waitForStarted(5000) && waitForSigtermHandler(p, 10000);
}

bool endInOrder(QProcess& p)
{
    ::kill(pid_t(p.processId()), SIGTERM);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit;
}

// The journal's lines that say the settings were read again.
QStringList rereadLines(ProgramWords& words)
{
    QStringList out;
    for (const QString& line : words.all().split('\n', Qt::SkipEmptyParts))
        if (line.contains(" neu gelesen"))
            out << line;
    return out;
}

bool holdsReadings(const QString& readFile) { return readBytes(readFile).contains("Aussentemperatur"); }

// How editors save: nano writes the file in place, others write a new file
// and rename it over the old one.
enum class Editor { InPlace, RenamedOver };

void saveAsEditor(const ProgramFolder& folder, const QByteArray& bytes, Editor editor)
{
    if (editor == Editor::InPlace) {
        QFile f(folder.path("wolke.ini"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Truncate) && f.write(bytes) == bytes.size());
        return;
    }
    folder.write("wolke.ini.swp", bytes);
    ASSERT_EQ(::rename(QFile::encodeName(folder.path("wolke.ini.swp")).constData(),
                       QFile::encodeName(folder.path("wolke.ini")).constData()),
              0);
}

struct EditCase {
    const char* what;
    Editor editor;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.what; }

class FollowedEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(FollowedEdit, IsAppliedSaidOnceAndKeptAtTheStop)
{
    ProgramFolder folder;
    Simulator station({"--speed", "10"});
    ASSERT_TRUE(station.path().startsWith("/dev/"));
    folder.writeStationSettings(station.path(), "LogInterval=30000\r\n");
    QDir(folder.path()).mkdir("read2");

    QProcess service;
    ASSERT_TRUE(startService(service, folder));
    ProgramWords words(service);
    ASSERT_TRUE(QTest::qWaitFor([&] { return holdsReadings(folder.path("read/Wetter.txt")); }, 20000))
        << words.all().toStdString();

    // The owner moves the read file and lengthens the log period.
    const QByteArray edited = readBytes(folder.path("wolke.ini"))
                                  .replace("/read/", "/read2/")
                                  .replace("LogInterval=30000", "LogInterval=45000") +
                              "; changed by hand\r\n";
    saveAsEditor(folder, edited, GetParam().editor);
    EXPECT_TRUE(QTest::qWaitFor([&] { return holdsReadings(folder.path("read2/Wetter.txt")); }, 10000))
        << "the edit was not applied: " << words.all().toStdString();
    // Time for a second line, should one come.
    QTest::qWait(2000);
    const QStringList said = rereadLines(words);
    ASSERT_EQ(said.size(), 1) << words.all().toStdString();
    EXPECT_EQ(said.first(), "<6>Einstellungen aus " + folder.path("wolke.ini") + " neu gelesen (Datei geändert).");

    ASSERT_TRUE(endInOrder(service));
    EXPECT_EQ(service.exitCode(), 0) << words.all().toStdString();
    const QByteArray saved = readBytes(folder.path("wolke.ini"));
    EXPECT_TRUE(saved.contains("\r\nLogInterval=45000\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("/read2/\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\r\n; changed by hand\r\n")) << saved.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Editors, FollowedEdit,
                         ::testing::Values(EditCase{"SavedInPlace", Editor::InPlace},
                                           EditCase{"RenamedOverTheOld", Editor::RenamedOver}),
                         [](const auto& info) { return std::string(info.param.what); });

// A fresh install: the service is enabled before the owner has written the
// file, so it starts on the defaults (a port "COM2" that is not there).
TEST(FollowedFile, MadeAfterTheStartIsReadAndNotReplacedByTheDefaults)
{
    ProgramFolder folder;
    Simulator station({"--speed", "10"});
    ASSERT_TRUE(station.path().startsWith("/dev/"));
    ASSERT_FALSE(QFile::exists(folder.path("wolke.ini")));

    QProcess service;
    ASSERT_TRUE(startService(service, folder));
    ProgramWords words(service);
    ASSERT_TRUE(words.waitFor("COM2", 10000)) << words.all().toStdString();

    folder.writeStationSettings(station.path(), "; the owner's\r\n");
    const QByteArray owners = readBytes(folder.path("wolke.ini"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return holdsReadings(folder.path("read/Wetter.txt")); }, 20000))
        << "the station named in the new file was not read: " << words.all().toStdString();
    EXPECT_EQ(rereadLines(words).size(), 1) << words.all().toStdString();

    ASSERT_TRUE(endInOrder(service));
    const QByteArray saved = readBytes(folder.path("wolke.ini"));
    EXPECT_TRUE(saved.startsWith(owners)) << saved.toStdString();
    EXPECT_FALSE(saved.contains("COM2")) << saved.toStdString();
}

// The window program does not follow the file, but its save at the end reads
// an edited file again first: the owner's edit stays, and so does what the
// program itself changed ("Aktiv" was on at the start and is still on).
TEST(WindowSave, KeepsAnEditMadeWhileTheWindowRan)
{
    ProgramFolder folder;
    Simulator station({"--speed", "10"});
    ASSERT_TRUE(station.path().startsWith("/dev/"));
    folder.writeStationSettings(station.path(), "LogInterval=30000\r\n");

    QProcess window;
    ASSERT_TRUE(folder.start(window));
    ProgramWords words(window);
    ASSERT_TRUE(waitForSigtermHandler(window, 30000)) << words.all().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return holdsReadings(folder.path("read/Wetter.txt")); }, 20000))
        << words.all().toStdString();
    folder.write("wolke.ini", readBytes(folder.path("wolke.ini")).replace("LogInterval=30000", "LogInterval=45000"));

    ASSERT_TRUE(endInOrder(window));
    const QByteArray saved = readBytes(folder.path("wolke.ini"));
    EXPECT_TRUE(saved.contains("\r\nLogInterval=45000\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\r\nActiveAtStratup=1\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\r\nComport=" + station.path().toLocal8Bit() + "\r\n")) << saved.toStdString();
}

}  // namespace
