// The real program on the station simulator: settings from "wolke.ini", a fixed
// scenario on the line, the output files checked against what was sent.
#include "tests/e2e/program_folder.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const char* kScenario =
    "# a cold March afternoon\n"
    "Clock.Day=5\nClock.Month=3\nClock.Hour=14\nClock.Minute=30\n"
    "OutdoorTemp=40\nOutdoorTempPositive=0\nIndoorTemp=215\nIndoorTempPositive=1\n"
    "OutdoorHumidity=85\nIndoorHumidity=45\nIndoorDewPoint=12\nOutdoorDewPoint=3\n"
    "PressureLocal=1013\nPressureSeaLevel=10205\nPressureTrend=1\nForecast=1\n"
    "RainRate=0\nRainYesterday=10\n"
    "WindSpeed=34\nWindDirection=270\nWindAverageSpeed=34\nWindAverageDirection=270\nWindChill=-5\n";

bool written(const QStringList& paths)
{
    for (const QString& p : paths)
        if (QFileInfo(p).size() <= 0)
            return false;
    return true;
}

// The daily log file of that day.
QString logFileOf(const QString& dir, const QDate& day)
{
    return dir + "/log/t" + day.toString("dd.MM.yyyy") + ".txt";
}

TEST(ProgramOnTheSimulator, WritesEveryOutputFromTheStationValuesAndSavesItsSettings)
{
    ProgramFolder folder;
    const QString scenario = folder.path("scenario.txt");
    folder.write("scenario.txt", kScenario);
    Simulator sim({"--speed", "10", "--scenario", scenario});
    ASSERT_TRUE(sim.path().startsWith("/dev/")) << sim.path().toStdString();

    for (const char* sub : {"import", "read", "log", "aprs"})
        QDir(folder.path()).mkdir(sub);
    const QString dir = folder.path();
    folder.write("wolke.ini",
                 "; written by hand\r\n"
                 "[Alles]\r\n"
                 "Comport=" + sim.path().toLocal8Bit() + "\r\n"
                 "ActiveAtStratup=1\r\n"
                 "WinGTImport=" + dir.toLocal8Bit() + "/import/\r\n"
                 "WinGTRead=" + dir.toLocal8Bit() + "/read/\r\n"
                 "LogOrdner=" + dir.toLocal8Bit() + "/log/\r\n"
                 "APRSFolder=" + dir.toLocal8Bit() + "/aprs/\r\n"
                 "MaxProfil=2\r\n"
                 "MeinSchluessel=bleibt\r\n"
                 "[Profile]\r\nProfil1=Lokal\r\nProfil2=DB0XYZ\r\n"
                 "[Lokal]\r\nBetreff=Aktuelles Wetter\r\nVOR=\"Hallo Welt\"\r\nNACH=73\r\n"
                 "[DB0XYZ]\r\nEmpf\xE4nger=WETTER@DB0XYZ\r\nAbsender=DL1ABC\r\nBetreff=Wetter %time%\r\n");

    QProcess program;
    program.setProcessEnvironment(headlessGerman());
    const QDate firstDay = QDate::currentDate();
    program.start(folder.program(), {});
    ASSERT_TRUE(program.waitForStarted(5000));

    const QString readFile = dir + "/read/Wetter.txt";
    const QString importFile = dir + "/import/DB0XYZ.txt";
    const QString aprsFile = dir + "/aprs/wxaprs.txt";
    // The log is named after the computer's date at writing: across midnight
    // that is the day the test began or the day it is now.
    QDate logDay;
    const bool allWritten = QTest::qWaitFor(
        [&] {
            for (const QDate& day : {firstDay, QDate::currentDate()})
                if (written({logFileOf(dir, day)}))
                    logDay = day;
            return logDay.isValid() && written({readFile, importFile, aprsFile});
        },
        20000);

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(10000));
    const std::string err = program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitCode(), 0) << err;
    ASSERT_TRUE(allWritten) << "outputs missing; stderr: " << err;
    EXPECT_EQ(err.find("wolkenbote.messages:"), std::string::npos) << "a box was opened: " << err;
    const QString logFile = logFileOf(dir, logDay);

    const QByteArray read = readBytes(readFile);
    EXPECT_TRUE(read.startsWith("Aktuelles Wetter\r\n\r\nHallo Welt\r\n\r\n\r\n"
                                "Aktuelle Wetterwerte vom 05.03.2001 um 14:30:00\r\n"))
        << read.left(200).toStdString();
    for (const char* line : {" Aussentemperatur          : -4.0 Grad  C\r\n",
                             " Innentemperatur           : 21.5 Grad  C\r\n",
                             " Fuehlbare Temperatur      : -5 Grad  C\r\n",
                             " Aussenfeuchte             : 85%\r\n",
                             " Luftdruck QNH             : 1020.5 mb (sealevel)\r\n",
                             " Luftdruck-Tendenz         : steigend\r\n",
                             " Regenmenge seit 0 Uhr     : 10 mm\r\n",
                             " Windgeschwindigkeit       : 3.4 m/s\r\n",
                             " Vorhersage                : sonnig\r\n",
                             "Huger WM918/WX200\r\n\r\n73\r\n\r\n[Wolkenbote b0.94"})
        EXPECT_TRUE(read.contains(line)) << line;

    const QByteArray import = readBytes(importFile);
    EXPECT_TRUE(import.startsWith("WETTER@DB0XYZ    de:DL1ABC ")) << import.left(80).toStdString();
    EXPECT_TRUE(import.contains("\r\nWetter %time%\r\n\r\nnix\r\n\r\n\r\nAktuelle Wetterwerte vom 05.03.2001"));

    const QByteArray aprs = readBytes(aprsFile);
    EXPECT_TRUE(aprs.endsWith("\r\n270/008g000t025h85b10205r000P040/\r\n")) << aprs.toStdString();

    const QByteArray log = readBytes(logFile);
    const QList<QByteArray> logLines = log.split('\n');
    ASSERT_GE(logLines.size(), 3);
    EXPECT_EQ(logLines[0].size(), 137);  // 136 characters and CR
    // The station sends no year: the log takes the computer's, or the year
    // before for a day more than a day after the computer's date.
    const QDate stationDay = QDate(logDay.year(), 3, 5) > logDay.addDays(1) ? QDate(logDay.year() - 1, 3, 5)
                                                                            : QDate(logDay.year(), 3, 5);
    EXPECT_TRUE(logLines[1].startsWith("05.03." + QByteArray::number(stationDay.year()) + "   14:30:"))
        << logLines[1].toStdString();
    EXPECT_TRUE(logLines[1].endsWith("       85       45   21.5   -4.0     12      3   1013  1020.5  steigend"
                                     "        sonnig          0    3.4    270     -5\r"))
        << logLines[1].toStdString();

    // Saved on the way out: still active, the user's own lines kept.
    const QByteArray ini = readBytes(folder.path("wolke.ini"));
    EXPECT_TRUE(ini.startsWith("; written by hand\r\n[Alles]\r\n"));
    EXPECT_TRUE(ini.contains("\r\nActiveAtStratup=1\r\n"));
    EXPECT_TRUE(ini.contains("\r\nMeinSchluessel=bleibt\r\n"));
    EXPECT_TRUE(ini.contains("\r\n[Farben]\r\nGroup2=-2147483633\r\n"));
    EXPECT_TRUE(ini.contains("Empf\xE4nger=WETTER@DB0XYZ\r\n"));
}

// A busy port at start says so once. Without reconnecting the link goes off
// and is saved so; reconnecting, it stays wanted, as the user chose it.
TEST(ProgramOnTheSimulator, BusyPortAtStartThenSigtermSavesTheLinkAsChosen)
{
    const struct {
        const char* autoReconnect;
        const char* saved;
    } cases[] = {{"AutoReconnect=0\r\n", "\r\nActiveAtStratup=0\r\n"}, {"", "\r\nActiveAtStratup=1\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.autoReconnect);
        ProgramFolder folder;
        folder.write("wolke.ini",
                     QByteArray("[Alles]\r\nComport=/dev/no-such-port\r\nActiveAtStratup=1\r\n") + c.autoReconnect);

        QProcess program;
        ASSERT_TRUE(folder.start(program));
        ProgramWords words(program);
        ASSERT_TRUE(words.waitForBox(QString::fromUtf8("Comport belegt: /dev/no-such-port kann nich geöffnet werden."),
                                     30000))
            << words.all().toStdString();

        program.terminate();
        ASSERT_TRUE(program.waitForFinished(10000)) << "the open message box kept the program from ending";
        EXPECT_EQ(program.exitCode(), 0);
        const QByteArray ini = readBytes(folder.path("wolke.ini"));
        EXPECT_TRUE(ini.contains(c.saved)) << ini.toStdString();
        EXPECT_TRUE(ini.contains("\r\nComport=/dev/no-such-port\r\n"));
        EXPECT_EQ(words.all().count("wolkenbote.messages: Comport belegt"), 1) << words.all().toStdString();
    }
}

}  // namespace
