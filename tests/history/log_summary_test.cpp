/*
 * Checks how log lines become day summaries and how these merge into months and years, with
 * extremes, means, rain and the gust's direction. The fixture log has a line every ten minutes on
 * 3 and 4 February 2026, with a gap on the second day. Rain is not logged as an amount:
 * rainBetween derives it from the rates of two neighbouring lines, and the day sums and the bars
 * of rainBars must agree on it.
 */
#include "history/log_summary.h"
#include "tests/history/history_fixture.h"

using namespace history_fixture;

TEST(LogSummary, DaysOfAFixtureLogHaveTheirExtremesWithTimesMeansRainAndGust)
{
    QTemporaryDir dir;
    const LogFileState state = readFixture(dir).state;
    ASSERT_EQ(state.days.size(), 2u);
    const LogSummary& first = state.days[0];
    EXPECT_EQ(first.date, QDate(2026, 2, 3));
    EXPECT_EQ(first.lines, 144);
    const ColumnStats& t = first.column(LogColumn::OutdoorTemp);
    EXPECT_FLOAT_EQ(t.min, -7.3f);
    EXPECT_EQ(t.minAt, at(3, 5, 40));
    EXPECT_FLOAT_EQ(t.max, 4.1f);
    EXPECT_EQ(t.maxAt, at(3, 14, 20));
    // 142 lines at -2.0 and the two extremes: -287.2 / 144 = -1.994.
    EXPECT_NEAR(t.mean(), (142 * -2.0 - 7.3 + 4.1) / 144, 1e-4);
    // 09:50-10:00 half of 6 mm/h, six full ten minutes, 11:00-11:10 half again.
    EXPECT_NEAR(first.rain, 0.5 + 6.0 + 0.5, 1e-9);
    const ColumnStats& w = first.column(LogColumn::WindSpeed);
    EXPECT_FLOAT_EQ(w.max, 12.5f);
    EXPECT_EQ(w.maxAt, at(3, 15, 0));
    // The direction comes from the line with the strongest wind, not from a mean over the day.
    EXPECT_FLOAT_EQ(first.gustDirection, 250.0f);
    EXPECT_FLOAT_EQ(first.column(LogColumn::PressureSeaLevel).mean(), 1013.0f);

    const LogSummary& second = state.days[1];
    // The gap of six hours costs 36 lines at ten minutes each.
    EXPECT_EQ(second.lines, 144 - 36);
    // 02:30-02:40 (0 to 12 mm/h) and 02:40-02:50; nothing from the last line
    // before the gap to the first after it; 09:00-09:10 (12 to 0).
    EXPECT_NEAR(second.rain, 1.0 + 2.0 + 1.0, 1e-9);
    // The usual step between lines; the long gap does not stretch it.
    EXPECT_EQ(state.period, 10 * 60 * 1000);
}

TEST(LogSummary, RainFromTheRateNeverAcrossAGapOrAMissingRate)
{
    auto line = [](int minute, float rate, bool gapBefore = false) {
        LogRecord r;
        r.msecs = qint64(minute) * 60000;
        r.values.fill(1);
        r.values[size_t(LogColumn::RainRate)] = rate;
        r.gapBefore = gapBefore;
        return r;
    };
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    // The amount is the mean of both rates times the hours between: 0 and 6 mm/h over 30 minutes
    // give 3 * 0.5 = 1.5 mm. Without its flag the gap would bring 6 * 10 = 60 mm, and the clock
    // set back would bring -1 mm.
    const struct {
        const char* name;
        LogRecord before, after;
        double mm;
    } cases[] = {
        {"SteadyHour", line(0, 4), line(60, 4), 4.0},
        {"StartsToRain", line(0, 0), line(30, 6), 1.5},
        {"AcrossAGap", line(0, 6), line(600, 6, true), 0.0},
        {"MissingRate", line(0, NaN), line(10, 6), 0.0},
        {"ClockSetBack", line(10, 6), line(0, 6), 0.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(rainBetween(c.before, c.after), c.mm, 1e-9) << c.name;
}

TEST(LogSummary, HourlyRainBarsSplitAtLocalHoursAndAddUpToTheDay)
{
    QTemporaryDir dir;
    std::vector<LogRecord> records;
    const LogFileState state = readFixture(dir, &records).state;
    // The range is widened to whole hours, so 09:30 to 11:30 gives three bars from 09:00 to 12:00.
    const std::vector<RainBar> bars = rainBars(records, at(3, 9, 30), at(3, 11, 30), RainBucket::Hour);
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0].from, at(3, 9, 0));
    EXPECT_EQ(bars[2].to, at(3, 12, 0));
    // A line's rain goes to the hour of the later line: 10:00 brings 09:50-10:00.
    EXPECT_NEAR(bars[0].mm, 0.0, 1e-9);
    EXPECT_NEAR(bars[1].mm, 0.5 + 5.0, 1e-9);
    EXPECT_NEAR(bars[2].mm, 1.0 + 0.5, 1e-9);
    const std::vector<RainBar> days = rainBars(records, at(3, 12, 0), at(4, 12, 0), RainBucket::Day);
    ASSERT_EQ(days.size(), 2u);
    EXPECT_NEAR(days[0].mm, state.days[0].rain, 1e-9);
    EXPECT_NEAR(days[1].mm, state.days[1].rain, 1e-9);
}

TEST(LogSummary, MonthsKeepTheExtremesOfTheirDaysWithTheirTimes)
{
    QTemporaryDir dir;
    std::vector<LogSummary> days = readFixture(dir).state.days;
    // Another file holds the same 4 February later that day, and 1 March.
    std::vector<LogSummary> more(2);
    LogRecord late;
    // A wind of 1 cannot replace the gust of 12.5, so the month must keep its direction of 250.
    late.values.fill(1);
    late.msecs = at(4, 23, 55);
    late.values[size_t(LogColumn::OutdoorTemp)] = -9.5f;
    more[0].date = QDate(2026, 2, 4);
    more[0].add(late);
    LogRecord march = late;
    march.msecs = QDateTime(QDate(2026, 3, 1), QTime(12, 0)).toMSecsSinceEpoch();
    march.values[size_t(LogColumn::OutdoorTemp)] = 10;
    more[1].date = QDate(2026, 3, 1);
    more[1].add(march);
    mergeDays(days, more);
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[1].lines, 144 - 36 + 1);

    const std::vector<LogSummary> months = summariseMonths(days);
    ASSERT_EQ(months.size(), 2u);
    EXPECT_EQ(months[0].date, QDate(2026, 2, 1));
    EXPECT_FLOAT_EQ(months[0].column(LogColumn::OutdoorTemp).min, -9.5f);
    EXPECT_EQ(months[0].column(LogColumn::OutdoorTemp).minAt, at(4, 23, 55));
    EXPECT_EQ(months[0].column(LogColumn::OutdoorTemp).maxAt, at(3, 14, 20));
    // The late line has a rain rate of 1 but no line before it in its own summary, so merging adds
    // no rain.
    EXPECT_NEAR(months[0].rain, 7.0 + 4.0, 1e-9);
    EXPECT_FLOAT_EQ(months[0].gustDirection, 250.0f);
    EXPECT_EQ(summariseYears(days).size(), 1u);
}
