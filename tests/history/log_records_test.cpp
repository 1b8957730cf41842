#include "history/log_records.h"

#include <QDateTime>
#include <gtest/gtest.h>

// The records of a log from its day summaries: for the whole log, a year,
// and one calendar month of every year.
namespace {

qint64 ms(const QDate& d, int hour)
{
    return QDateTime(d, QTime(hour, 0)).toMSecsSinceEpoch();
}

// A day with lines at 06:00 (its low) and 15:00 (its high).
LogSummary day(const QDate& date, float low, float high, double rain, float wind = 3, float pressure = 1013)
{
    LogSummary d;
    d.date = date;
    d.lines = 2;
    d.first = ms(date, 6);
    d.last = ms(date, 15);
    auto add = [&](LogColumn c, float morning, float afternoon) {
        d.columns[size_t(c)].add(morning, ms(date, 6));
        d.columns[size_t(c)].add(afternoon, ms(date, 15));
    };
    add(LogColumn::OutdoorTemp, low, high);
    add(LogColumn::PressureSeaLevel, pressure, pressure + 2);
    add(LogColumn::WindSpeed, 1, wind);
    d.gustDirection = 270;
    d.rain = rain;
    return d;
}

std::vector<LogSummary> twoWinters()
{
    std::vector<LogSummary> days;
    // January 2025: dry from the 1st to the 10th, wet on the 11th; a hole
    // from the 20th to the 24th (the computer was off), dry around it.
    for (int d = 1; d <= 31; ++d) {
        if (d >= 20 && d <= 24)
            continue;
        days.push_back(day(QDate(2025, 1, d), -3 - d % 3, 2, d == 11 ? 14.5 : 0.0, d == 11 ? 17.5f : 4.0f));
    }
    // July 2025: hot, a storm on the 20th with the lowest pressure.
    for (int d = 1; d <= 31; ++d)
        days.push_back(day(QDate(2025, 7, d), 14, d == 12 ? 34.2f : 26, d == 20 ? 30.0 : 1.0, 5,
                           d == 20 ? 978 : 1015));
    // January 2026: the coldest night, a dry spell of 7 days at its end.
    for (int d = 1; d <= 31; ++d)
        days.push_back(day(QDate(2026, 1, d), d == 5 ? -17.6f : -8, -1, d < 25 ? 0.4 : 0.0));
    return days;
}

}  // namespace

TEST(LogRecords, EachScopeHasItsExtremesWithTheirDays)
{
    const std::vector<LogSummary> days = twoWinters();
    using K = RecordKind;
    struct Case {
        RecordScope scope;
        K kind;
        double value;
        QDate first, last;
    };
    const Case cases[] = {
        {{RecordScope::All, 0}, K::HighestTemperature, 34.2, QDate(2025, 7, 12), QDate(2025, 7, 12)},
        {{RecordScope::All, 0}, K::LowestTemperature, -17.6, QDate(2026, 1, 5), QDate(2026, 1, 5)},
        {{RecordScope::All, 0}, K::HighestDailyMean, (14 + 34.2) / 2, QDate(2025, 7, 12), QDate(2025, 7, 12)},
        {{RecordScope::All, 0}, K::LowestDailyMean, (-17.6 - 1) / 2, QDate(2026, 1, 5), QDate(2026, 1, 5)},
        {{RecordScope::All, 0}, K::LowestPressure, 978, QDate(2025, 7, 20), QDate(2025, 7, 20)},
        {{RecordScope::All, 0}, K::StrongestWind, 17.5, QDate(2025, 1, 11), QDate(2025, 1, 11)},
        {{RecordScope::All, 0}, K::WettestDay, 30, QDate(2025, 7, 20), QDate(2025, 7, 20)},
        {{RecordScope::All, 0}, K::WettestMonth, 30 + 30, QDate(2025, 7, 1), QDate(2025, 7, 31)},
        // Ten dry days in January 2025 before the 11th, the hole ends a spell.
        {{RecordScope::All, 0}, K::LongestDrySpell, 10, QDate(2025, 1, 1), QDate(2025, 1, 10)},
        {{RecordScope::Year, 2026}, K::LongestDrySpell, 7, QDate(2026, 1, 25), QDate(2026, 1, 31)},
        {{RecordScope::Year, 2026}, K::HighestTemperature, -1, QDate(2026, 1, 1), QDate(2026, 1, 1)},
        // Every January: the 2026 night, the 2025 rain.
        {{RecordScope::Month, 1}, K::LowestTemperature, -17.6, QDate(2026, 1, 5), QDate(2026, 1, 5)},
        {{RecordScope::Month, 1}, K::WettestDay, 14.5, QDate(2025, 1, 11), QDate(2025, 1, 11)},
        {{RecordScope::Month, 1}, K::WettestMonth, 14.5, QDate(2025, 1, 1), QDate(2025, 1, 31)},
        {{RecordScope::Month, 7}, K::HighestTemperature, 34.2, QDate(2025, 7, 12), QDate(2025, 7, 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        SCOPED_TRACE(c.scope.number);
        const LogRecordEntry e = logRecords(days, c.scope)[size_t(c.kind)];
        ASSERT_TRUE(e.known);
        EXPECT_NEAR(e.value, c.value, 1e-4);
        EXPECT_EQ(e.first, c.first);
        EXPECT_EQ(e.last, c.last);
    }
    // The extremes keep their moment, for "opens its day".
    EXPECT_EQ(logRecords(days, {})[size_t(K::LowestTemperature)].at, ms(QDate(2026, 1, 5), 6));
    // A scope without a day knows nothing, and says "–".
    const auto none = logRecords(days, {RecordScope::Month, 3});
    EXPECT_FALSE(none[size_t(K::HighestTemperature)].known);
    EXPECT_EQ(recordRows(none, RegionalFormats::german(), {})[0][1], QString::fromUtf8("–"));
}

TEST(LogRecords, ScopesAndRowsInTheChosenUnits)
{
    const std::vector<LogSummary> days = twoWinters();
    const RegionalFormats german = RegionalFormats::german();
    QStringList names;
    for (const RecordScope& s : recordScopes(days))
        names << recordScopeName(s, german);
    EXPECT_EQ(names, (QStringList{"Alle Jahre", "2025", "2026", "jeder Januar", "jeder Juli"}));
    const std::vector<QStringList> rows = recordRows(logRecords(days, {}), german, {});
    ASSERT_EQ(rows.size(), size_t(RecordKindCount));
    EXPECT_EQ(rows[0], (QStringList{QString::fromUtf8("Höchste Temperatur"), QString::fromUtf8("34,2 °C"),
                                    QStringLiteral("12.07.2025 15:00")}));
    EXPECT_EQ(rows[6][1], QStringLiteral("17,5 m/s aus W"));
    EXPECT_EQ(rows[8][2], QStringLiteral("Juli 2025"));
    EXPECT_EQ(rows[9], (QStringList{QString::fromUtf8("Längste Trockenzeit"), QStringLiteral("10 Tage"),
                                    QStringLiteral("01.01.2025 bis 10.01.2025")}));
    DisplaySettings us;
    us.temperature = TemperatureUnit::Fahrenheit;
    EXPECT_EQ(recordRows(logRecords(days, {}), german, us)[0][1], QString::fromUtf8("94 °F"));
}
