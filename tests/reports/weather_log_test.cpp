#include "reports/report_writer.h"
#include "reports/weather_log.h"
#include "tests/reports/report_fixtures.h"

namespace {

// The readings of the example data line.
StationReadings exampleReadings()
{
    StationReadings r;
    r.Clock = stampAt(5, 3, 14, 30, 15);
    r.OutdoorHumidity = 85;
    r.IndoorHumidity = 45;
    r.IndoorTemp = 215;
    r.IndoorTempPositive = true;
    r.OutdoorTemp = 40;
    r.OutdoorTempPositive = false;
    r.IndoorDewPoint = 12;
    r.OutdoorDewPoint = 3;
    r.PressureLocal = 1013;
    r.PressureSeaLevel = 10205;
    r.PressureTrend = 1;
    r.Forecast = 1;
    r.RainRate = 0;
    r.WindSpeed = 34;
    r.WindDirection = 270;
    r.WindChill = -5;
    return r;
}

class WeatherLogTest : public ::testing::Test {
protected:
    WeatherLogTest()
    {
        t.records.readings = exampleReadings();
        folders.applyTo(*t.records.settings.edit());
        t.records.settings.edit()->LogFilePeriod = 0;
        t.clock.current = QDateTime(QDate(2001, 3, 5), QTime(14, 31, 2));
    }
    QString logFile(const char* name) const { return folders.log() + QLatin1Char('/') + QString::fromUtf8(name); }

    TestContext t;
    OutputFolders folders;
    const std::unique_ptr<ReportWriter> writer = t.makeReportWriter();
};

const char* const kHeader =
    "   Datum    Uhrzeit  FeuchtO  FeuchtI  TempI  TempO  TaupI  TaupO  BaroL   BaroS  Trend           Vorher      "
    "Regen  WindS  WindR  Chill";

}  // namespace

TEST_F(WeatherLogTest, FirstSnapshotCreatesTheFileWithHeaderThenOnlyLinesFollow)
{
    writer->WriteWeatherLog();
    const QByteArray one = golden("log_one_snapshot.txt");
    EXPECT_EQ(readBytes(logFile("t05.03.2001.txt")), one);

    writer->WriteWeatherLog();
    const QByteArray dataLine = one.mid(one.indexOf("\r\n") + 2);
    EXPECT_EQ(readBytes(logFile("t05.03.2001.txt")), one + dataLine);
    EXPECT_TRUE(t.prompter.messages.empty());
}

TEST_F(WeatherLogTest, ExistingFileKeepsEveryEarlierLineAndGetsNoSecondHeader)
{
    const QByteArray earlier = "earlier line one\r\nearlier line two\r\n";
    writeBytes(logFile("t05.03.2001.txt"), earlier);
    writer->WriteWeatherLog();
    const QByteArray bytes = readBytes(logFile("t05.03.2001.txt"));
    EXPECT_TRUE(bytes.startsWith(earlier));
    EXPECT_FALSE(bytes.contains("Datum"));
    EXPECT_EQ(bytes.count("\r\n"), 3);
}

TEST(WeatherLogLines, HeaderIsTheFixedColumnLine)
{
    EXPECT_EQ(logHeaderLine().size(), 136);
    EXPECT_EQ(logHeaderLine(), QLatin1String(kHeader));
}

TEST(WeatherLogLines, WordsAndNumbersFillTheirColumns)
{
    const RegionalFormats german = RegionalFormats::german();
    const QDateTime at(QDate(2001, 3, 5), QTime(9, 5, 7));
    StationReadings r = exampleReadings();

    r.PressureTrend = 2;  // "gleichbleibend", exactly 14 characters
    r.Forecast = 8;       // "regnerisch", exactly 10 characters
    QString line = buildLogLine(r, at, german);
    EXPECT_TRUE(line.contains(QLatin1String("  1020.5  gleichbleibend  regnerisch      0"))) << line.toStdString();
    EXPECT_TRUE(line.startsWith(QLatin1String("05.03.2001   09:05:07"))) << line.toStdString();

    r.PressureTrend = 0;
    r.Forecast = 0;
    line = buildLogLine(r, at, german);
    EXPECT_TRUE(line.contains(QLatin1String("  1020.5") + QString(2 + 14 + 2 + 10, QLatin1Char(' ')) +
                              QLatin1String("      0")))
        << line.toStdString();
    EXPECT_EQ(line.size(), 138);

    // Negative and large values: a minus sign in front, a longer number whole.
    r.IndoorTemp = 5;
    r.IndoorTempPositive = false;
    r.OutdoorTemp = 400;
    r.OutdoorTempPositive = false;
    r.WindChill = -40;
    r.RainRate = 12345;
    line = buildLogLine(r, at, german);
    EXPECT_TRUE(line.contains(QLatin1String("   -0.5  -40.0  "))) << line.toStdString();
    EXPECT_TRUE(line.endsWith(QLatin1String("  12345    3.4    270    -40"))) << line.toStdString();
}

TEST_F(WeatherLogTest, RainColumnIsRawWhateverTheGauge)
{
    t.records.settings.edit()->NormalRainGauge = false;
    t.records.readings.RainRate = 100;
    writer->WriteWeatherLog();
    EXPECT_TRUE(readBytes(logFile("t05.03.2001.txt")).contains("sonnig        100    3.4"));
}

TEST(WeatherLogNames, PeriodPicksDailyWeeklyOrMonthlyFile)
{
    const RegionalFormats german = RegionalFormats::german();
    const struct {
        int period;
        QDate date;
        const char* name;
    } cases[] = {
        {0, QDate(2001, 3, 5), "t05.03.2001.txt"},
        {2, QDate(2001, 3, 5), "März.2001.txt"},
        {2, QDate(2001, 12, 31), "Dezember.2001.txt"},
        {1, QDate(2001, 3, 5), "w9.2001.txt"},
        {1, QDate(2001, 1, 1), "w1.2001.txt"},
        {1, QDate(2001, 1, 6), "w1.2001.txt"},
        {1, QDate(2001, 1, 7), "w2.2001.txt"},
        {1, QDate(2001, 1, 27), "w4.2001.txt"},
        {1, QDate(2001, 1, 28), "w5.2001.txt"},  // days 28-31 share with the next month's 1-6
        {1, QDate(2001, 1, 31), "w5.2001.txt"},
        {1, QDate(2001, 2, 3), "w5.2001.txt"},
        {1, QDate(2001, 2, 6), "w5.2001.txt"},
        {1, QDate(2001, 2, 7), "w6.2001.txt"},
        {1, QDate(2001, 2, 28), "w9.2001.txt"},
        {1, QDate(2001, 3, 1), "w9.2001.txt"},
        {1, QDate(2001, 12, 27), "w48.2001.txt"},
        {1, QDate(2001, 12, 28), "w49.2001.txt"},
        {1, QDate(2001, 12, 31), "w49.2001.txt"},
        {1, QDate(2002, 1, 1), "w1.2002.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(logFileName(uint8_t(c.period), c.date, german).toStdString(), c.name)
            << c.date.toString(Qt::ISODate).toStdString();

    EXPECT_TRUE(logFileName(3, QDate(2001, 3, 5), german).isEmpty());
    EXPECT_TRUE(logFileName(255, QDate(2001, 3, 5), german).isEmpty());
}

TEST(WeatherLogNames, SlashesOfARegionalDateStayOutOfThePath)
{
    const RegionalFormats us = RegionalFormats::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(logFileName(0, QDate(2001, 3, 5), us), "t3-5-2001.txt");
    EXPECT_EQ(logFileName(2, QDate(2001, 3, 5), us), "March.2001.txt");
}

TEST_F(WeatherLogTest, MonthlyFileNameIsWrittenInWindows1252)
{
    t.records.settings.edit()->LogFilePeriod = 2;
    writer->WriteWeatherLog();
    EXPECT_TRUE(QFile::exists(logFile("März.2001.txt")));
    t.records.settings.edit()->LogFilePeriod = 1;  // takes effect at the next snapshot
    writer->WriteWeatherLog();
    EXPECT_TRUE(QFile::exists(logFile("w9.2001.txt")));
    EXPECT_TRUE(t.prompter.messages.empty());
}

TEST(WeatherLogTime, StationClockWithTheComputersYear)
{
    const QDateTime now(QDate(2002, 1, 1), QTime(0, 3, 9));
    const struct {
        StationTimestamp clock;
        QDateTime expected;
    } cases[] = {
        // A station a few minutes behind the computer is still in the old year.
        {stampAt(31, 12, 23, 59, 58), QDateTime(QDate(2001, 12, 31), QTime(23, 59, 58))},
        {stampAt(1, 1, 0, 2, 0), QDateTime(QDate(2002, 1, 1), QTime(0, 2, 0))},
        {stampAt(2, 1, 0, 1, 0), QDateTime(QDate(2002, 1, 2), QTime(0, 1, 0))},  // a day ahead at most
        // More than a day after the computer's date: of the year before.
        {stampAt(5, 3, 14, 30, 15), QDateTime(QDate(2001, 3, 5), QTime(14, 30, 15))},
        {stampAt(0, 3, 14, 30, 15), now},
        {stampAt(5, 0, 14, 30, 15), now},
        {stampAt(29, 2, 14, 30, 15), now},  // neither 2002 nor 2001 has a 29 February
        {stampAt(5, 3, 14, 30, 60), now},
    };
    for (const auto& c : cases)
        EXPECT_EQ(logSnapshotTime(c.clock, now), c.expected) << int(c.clock.Day) << '.' << int(c.clock.Month);

    const QDateTime leap(QDate(2028, 5, 1), QTime(1, 2, 3));
    EXPECT_EQ(logSnapshotTime(stampAt(29, 2, 6, 7, 8), leap), QDateTime(QDate(2028, 2, 29), QTime(6, 7, 8)));
    // In the middle of the year the station's date is the computer's year.
    EXPECT_EQ(logSnapshotTime(stampAt(30, 4, 23, 0, 0), leap), QDateTime(QDate(2028, 4, 30), QTime(23, 0, 0)));
}

// New Year with a station clock half a minute behind the computer's: the
// lines just after the computer's midnight are of 31 December of the old
// year (in the new year's file, which the computer's date names), and a
// station ahead of the computer is in the new year already.
TEST_F(WeatherLogTest, NewYearWithTheStationClockBehindOrAheadOfTheComputer)
{
    const struct {
        const char* what;
        QDateTime computer;
        StationTimestamp station;
        const char* file;
        const char* lineStart;
    } cases[] = {
        {"before midnight", QDateTime(QDate(2027, 12, 31), QTime(23, 59, 59)), stampAt(31, 12, 23, 59, 30),
         "t31.12.2027.txt", "31.12.2027   23:59:30"},
        {"computer past midnight", QDateTime(QDate(2028, 1, 1), QTime(0, 0, 20)), stampAt(31, 12, 23, 59, 51),
         "t01.01.2028.txt", "31.12.2027   23:59:51"},
        {"both past midnight", QDateTime(QDate(2028, 1, 1), QTime(0, 0, 40)), stampAt(1, 1, 0, 0, 11),
         "t01.01.2028.txt", "01.01.2028   00:00:11"},
        {"station ahead", QDateTime(QDate(2027, 12, 31), QTime(23, 59, 50)), stampAt(1, 1, 0, 0, 5),
         "t31.12.2027.txt", "01.01.2028   00:00:05"},
    };
    for (const auto& c : cases) {
        t.clock.current = c.computer;
        t.records.readings.Clock = c.station;
        writer->WriteWeatherLog();
        const QList<QByteArray> lines = readBytes(logFile(c.file)).trimmed().split('\n');
        EXPECT_TRUE(lines.last().startsWith(c.lineStart)) << c.what << ": " << lines.last().toStdString();
    }
    EXPECT_TRUE(t.prompter.messages.empty());
}

TEST_F(WeatherLogTest, SnapshotBeforeAnyDataHoldsZerosAndTheComputersTime)
{
    t.records.readings = StationReadings{};
    writer->WriteWeatherLog();
    const QByteArray bytes = readBytes(logFile("t05.03.2001.txt"));
    // Empty trend and forecast words: 2 + 14 + 2 + 10 blanks before the rain column.
    const QByteArray expected = "05.03.2001   14:31:02        0        0    0.0    0.0      0      0      0     0.0" +
                                QByteArray(28, ' ') + "      0    0.0      0      0\r\n";
    EXPECT_TRUE(bytes.endsWith(expected)) << bytes.toStdString();
}

TEST_F(WeatherLogTest, FolderThatCannotTakeTheFileGivesTheMessage)
{
    const std::vector<std::string> expected{
        msg("Wetterlog", "Fehler beim erstellen oder beim Anhängen von Daten des Wetterlogs")};
    for (const QString& folder : {folders.missing(), folders.notAFolder(), QString()}) {
        t.prompter.messages.clear();
        t.records.settings.edit()->LogFolder = folder;
        writer->WriteWeatherLog();
        EXPECT_EQ(messagesOf(t.prompter), expected) << folder.toStdString();
    }
    EXPECT_EQ(readBytes(folders.notAFolder()), "plain file");

    // A file name that is a folder cannot be appended to.
    t.prompter.messages.clear();
    t.records.settings.edit()->LogFolder = folders.log();
    QDir(folders.log()).mkdir(QStringLiteral("t05.03.2001.txt"));
    writer->WriteWeatherLog();
    EXPECT_EQ(messagesOf(t.prompter), expected);

    // An unknown period names no file.
    t.prompter.messages.clear();
    t.records.settings.edit()->LogFilePeriod = 3;
    writer->WriteWeatherLog();
    EXPECT_EQ(messagesOf(t.prompter), expected);
    EXPECT_EQ(QDir(folders.log()).entryList(QDir::Files), QStringList());
}
