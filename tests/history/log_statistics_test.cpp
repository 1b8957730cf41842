/*
 * Compares the tables and climate reports made from the day summaries of a log with the German
 * text they should give, so rounding, padding and labels count as much as the numbers. But for the
 * compass rose, the tests read a fixture log of 3 and 4 February 2026 and take its days.
 * statisticsPeriod chooses day or month rows from the length of a range, summariesIn collects them
 * and statisticsTable formats them. statisticsTableOfRange goes from days to table in one call,
 * cuts months to the range and puts a total under two rows.
 */
#include "history/log_export.h"
#include "history/log_statistics.h"
#include "tests/history/history_fixture.h"

using namespace history_fixture;

namespace {
// Kept as qint64 because the products below need it: 60 * DayMs is 5,184,000,000, more than a
// 32-bit int holds.
constexpr qint64 DayMs = 24LL * 3600 * 1000;
}

TEST(LogStatistics, DayRowsHaveExtremesWithTimesMeansRainAndTheGustWithItsDirection)
{
    QTemporaryDir dir;
    const std::vector<LogSummary> days = readFixture(dir).state.days;
    // 31 days still give day rows. The month test asks for 101 days, and a range of 33 days
    // further down already comes out in months.
    EXPECT_EQ(statisticsPeriod(at(3, 0, 0), at(4, 0, 0) + 30LL * 86400000), SummaryPeriod::Day);
    // Noon to noon touches two days and both come whole: the minimum of 05:40 lies before the
    // start of the range and still stands in its row.
    const std::vector<LogSummary> rows = summariesIn(days, at(3, 12, 0), at(4, 12, 0), SummaryPeriod::Day);
    const StatisticsTable table = statisticsTable(rows, SummaryPeriod::Day, RegionalFormats::german());
    const QStringList csv = statisticsCsvLines(table);
    // The heading and two days: statisticsTable by itself adds no total.
    ASSERT_EQ(csv.size(), 3);
    EXPECT_EQ(csv[0], QString::fromUtf8("Tag;Temp. min (°C);um;Temp. max (°C);um;Temp. Mittel (°C);Feuchte min (%);"
                                        "Feuchte max (%);Feuchte Mittel (%);Luftdruck NN min (mb);Luftdruck NN max "
                                        "(mb);Luftdruck NN Mittel (mb);Regen (mm);Wind Mittel (m/s);Spitze im Log (m/s);aus;um"));
    EXPECT_EQ(csv[1], QStringLiteral("03.02.2026;-7,3;05:40;4,1;14:20;-2,0;80;80;80;1013,0;1013,0;1013,0;7,0;3,1;12,5;"
                                     "WSW;15:00"));
    // All 108 lines of this day hold 0.5 °C, so minimum and maximum are tied; the first line keeps
    // the time, hence 00:00 for both.
    EXPECT_EQ(csv[2], QStringLiteral("04.02.2026;0,5;00:00;0,5;00:00;0,5;80;80;80;1013,0;1013,0;1013,0;4,0;3,0;3,0;"
                                     "SSW;00:00"));
}

TEST(LogStatistics, MonthRowsNameTheDayOfEachExtreme)
{
    QTemporaryDir dir;
    const std::vector<LogSummary> days = readFixture(dir).state.days;
    const qint64 from = at(3, 0, 0) - 100LL * 86400000;
    EXPECT_EQ(statisticsPeriod(from, at(4, 0, 0)), SummaryPeriod::Month);
    // The range ends at 00:00 on the 4th, yet the month row below holds 11,0 mm, the 7,0 of the
    // 3rd and the 4,0 of the 4th.
    const std::vector<LogSummary> rows = summariesIn(days, from, at(4, 0, 0), SummaryPeriod::Month);
    const StatisticsTable table = statisticsTable(rows, SummaryPeriod::Month, RegionalFormats::german());
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0].mid(0, 5),
              (QStringList{"Februar 2026", "-7,3", "03.02. 05:40", "4,1", "03.02. 14:20"}));
    // Column 12 is the rain; mean wind, gust, direction and moment of the gust follow it. A new
    // column before the rain moves this offset.
    EXPECT_EQ(table.rows[0].mid(12), (QStringList{"11,0", "3,0", "12,5", "WSW", "03.02. 15:00"}));
}

TEST(LogStatistics, TheMonthlyClimateSummaryHasALineADayAndSumsAndExtremesAtItsFoot)
{
    QTemporaryDir dir;
    const std::vector<LogSummary> days = readFixture(dir).state.days;
    const QStringList text = monthlyClimateSummary(days, 2026, 2, RegionalFormats::german());
    EXPECT_EQ(text[0], QString::fromUtf8("Klimaübersicht Februar 2026"));
    // The heading is searched for, so the lines above it may change in number. One line lies
    // between it and the table: day n stands at heading + 1 + n.
    const qsizetype heading = text.indexOf(
        QString::fromUtf8("  Tag  Mittel    Max     um    Min     um  Feuchte    Druck   Regen    Wind Spitze     um"
                          "   aus"));
    // indexOf gives -1 for a heading that differs. The test must stop here, or the offsets below
    // would pick unrelated lines.
    ASSERT_GE(heading, 0) << text.join(QLatin1Char('\n')).toStdString();
    // Every day of February, with data or not.
    const QStringList dayLines = text.mid(heading + 2, 28);
    EXPECT_EQ(dayLines[0], QStringLiteral("    1       -"));
    EXPECT_EQ(dayLines[2], QStringLiteral("    3    -2,0    4,1  14:20   -7,3  05:40       80   1013,0     7,0     3,1   "
                                          "12,5  15:00   WSW"));
    EXPECT_EQ(dayLines[3], QStringLiteral("    4     0,5    0,5  00:00    0,5  00:00       80   1013,0     4,0     3,0   "
                                          " 3,0  00:00   SSW"));
    EXPECT_TRUE(text[heading + 2 + 28].startsWith(QStringLiteral("-----")));
    // The mean weighs lines, not days: (-287.2 + 54.0) / 252 lines is -0.93, shown as -0,9. The
    // mean of the two day means would be -0,7.
    EXPECT_EQ(text[heading + 2 + 29], QStringLiteral("         -0,9    4,1     3.   -7,3     3.       80   1013,0    "
                                                     "11,0     3,0   12,5     3.   WSW"));
    // Rain of 7,0 and 4,0 mm passes the limits of 0,1 and 1 mm twice and that of 10 mm not at all.
    // The maxima of 4,1 and 0,5 °C make no ice day; the minimum of -7,3 °C makes one frost day.
    for (const char* foot : {"Höchste Temperatur:  4,1 °C am 3. um 14:20", "Tiefste Temperatur:  -7,3 °C am 3. um 05:40",
                             "Regen gesamt:        11,0 mm", "Größte Tagesmenge:   7,0 mm am 3.",
                             "Tage mit Regen:      ab 0,1 mm: 2, ab 1 mm: 2, ab 10 mm: 0",
                             "Eistage (Max unter 0 °C): 0, Frosttage (Min unter 0 °C): 1",
                             "Spitze im Log:       12,5 m/s aus WSW am 3. um 15:00", "Tage mit Daten:      2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(foot))) << foot;
    // The file is Windows-1252: every character has its byte.
    EXPECT_FALSE(textFileBytes(text).contains('?'));
}

TEST(LogStatistics, TheYearlyClimateSummaryHasALineAMonth)
{
    QTemporaryDir dir;
    const std::vector<LogSummary> days = readFixture(dir).state.days;
    const QStringList text = yearlyClimateSummary(days, 2026, RegionalFormats::german());
    EXPECT_EQ(text[0], QString::fromUtf8("Klimaübersicht 2026"));
    // Months without data keep their line, so February is at jan + 1 and December at jan + 11
    // whatever was logged.
    const qsizetype jan = text.indexOf(QStringLiteral("  Jan       -"));
    ASSERT_GE(jan, 0) << text.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(text[jan + 1], QStringLiteral("  Feb    -0,9    4,1     3.   -7,3     3.       80   1013,0    11,0     3,0"
                                            "   12,5     3.   WSW"));
    EXPECT_EQ(text[jan + 11], QStringLiteral("  Dez       -"));
    EXPECT_TRUE(text.contains(QString::fromUtf8("Höchste Temperatur:  4,1 °C am 03.02. um 14:20")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("Größte Tagesmenge:   7,0 mm am 03.02.")));
}

// A month without a line measured nothing: its summary says "–", not
// "0,0 mm" of rain and no frost.
TEST(LogStatistics, AMonthWithoutDataHasNoSumsNorCountsOfDays)
{
    QTemporaryDir dir;
    const std::vector<LogSummary> days = readFixture(dir).state.days;
    const QStringList text = monthlyClimateSummary(days, 2026, 1, RegionalFormats::german());
    for (const char* foot : {"Regen gesamt:        –", "Tage mit Regen:      –",
                             "Eistage (Max unter 0 °C): –, Frosttage (Min unter 0 °C): –",
                             "Sommertage (Max ab 25 °C): –, heiße Tage (Max ab 30 °C): –", "Tage mit Daten:      0"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(foot))) << foot << "\n" << text.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(text.join(QLatin1Char('\n')).contains(QStringLiteral("0,0 mm")));
    EXPECT_FALSE(textFileBytes(text).contains('?'));  // "–" has its byte in Windows-1252
    EXPECT_TRUE(yearlyClimateSummary(days, 2025, RegionalFormats::german())
                    .contains(QString::fromUtf8("Eistage (Max unter 0 °C): –, Frosttage (Min unter 0 °C): –")));
}

// The rows cover the range shown: a month the range cuts holds only its
// days inside the range and says so.
TEST(LogStatistics, MonthRowsHoldOnlyTheDaysOfTheRangeAndAPartialMonthIsMarked)
{
    QTemporaryDir dir;
    const std::vector<LogSummary> days = readFixture(dir).state.days;
    const RegionalFormats german = RegionalFormats::german();
    struct Case {
        qint64 from, to;
        const char* label;
        const char* coldest;  // of the days inside
    };
    // The first range leaves out the 3rd, so its coldest value is 0,5 and not -7,3. The last one
    // cuts December and March, which have no lines, and February stays unmarked.
    const Case cases[] = {
        {at(4, 0, 0), at(4, 0, 0) + 60 * DayMs, "Februar 2026 (ab 04.02.)", "0,5"},
        {at(1, 0, 0) - 40 * DayMs, at(3, 12, 0), "Februar 2026 (bis 03.02.)", "-7,3"},
        {at(1, 0, 0) - 40 * DayMs, at(1, 0, 0) + 40 * DayMs, "Februar 2026", "-7,3"},
    };
    for (const Case& c : cases) {
        const StatisticsTable table = statisticsTableOfRange(days, c.from, c.to, german);
        // One row in total: empty months give none, and a single row gets no sum beneath it.
        ASSERT_EQ(table.rows.size(), 1u) << c.label;
        EXPECT_EQ(table.rows[0][0], QString::fromUtf8(c.label));
        EXPECT_EQ(table.rows[0][1], QString::fromUtf8(c.coldest)) << c.label;
    }
    // Whole days: the day summaries know no hours.
    const StatisticsTable fromNoon = statisticsTableOfRange(days, at(3, 12, 0), at(3, 12, 0) + 33 * DayMs, german);
    ASSERT_EQ(fromNoon.rows.size(), 1u);  // March has no line
    EXPECT_EQ(fromNoon.rows[0][0], QStringLiteral("Februar 2026 (ab 03.02.)"));
}

// The foot of the table: the whole range in one row, the extremes with
// their day, the rain summed, the means of every line.
TEST(LogStatistics, ATotalRowSumsUpTheRange)
{
    QTemporaryDir dir;
    const std::vector<LogSummary> days = readFixture(dir).state.days;
    // One millisecond before midnight keeps the end inside the 4th.
    const StatisticsTable table = statisticsTableOfRange(days, at(3, 0, 0), at(5, 0, 0) - 1, RegionalFormats::german());
    ASSERT_EQ(table.rows.size(), 3u);
    const QStringList& total = table.rows[2];
    EXPECT_EQ(total.mid(0, 5), (QStringList{"Gesamt", "-7,3", "03.02. 05:40", "4,1", "03.02. 14:20"}));
    EXPECT_EQ(total.mid(12), (QStringList{"11,0", "3,0", "12,5", "WSW", "03.02. 15:00"}));
    // One day alone needs no total.
    EXPECT_EQ(statisticsTableOfRange(days, at(3, 0, 0), at(4, 0, 0) - 1, RegionalFormats::german()).rows.size(), 1u);
}

TEST(LogStatistics, DirectionsAreNamedOnTheGermanSixteenPointRose)
{
    // Sectors are 22.5 degrees wide and centred on their names, so north runs from 348.75 through
    // 360 up to 11.25. The lower edge belongs to a sector: 11.25 is already NNO.
    const struct {
        float degrees;
        const char* name;
    } cases[] = {{0, "N"},     {11.2f, "N"},   {11.25f, "NNO"}, {90, "O"},  {135, "SO"},
                 {180, "S"},   {202.5f, "SSW"}, {270, "W"},     {348.8f, "N"}, {360, "N"}};
    for (const auto& c : cases)
        EXPECT_EQ(compassPoint(c.degrees), QString::fromLatin1(c.name)) << c.degrees;
    EXPECT_EQ(compassPoint(std::numeric_limits<float>::quiet_NaN()), QStringLiteral("-"));
}
