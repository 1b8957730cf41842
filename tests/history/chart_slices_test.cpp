#include "history/chart_slices.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr qint64 MinuteMs = 60 * 1000;
const float NaN = std::numeric_limits<float>::quiet_NaN();

// Lines at the given minutes, every value 1 except where a test says otherwise.
std::vector<LogRecord> linesAt(const std::vector<int>& minutes)
{
    std::vector<LogRecord> records;
    for (int m : minutes) {
        LogRecord r;
        r.msecs = qint64(m) * MinuteMs;
        r.values.fill(1.0f + float(m % 5));
        records.push_back(r);
    }
    return records;
}

std::vector<int> minutesFromTo(int from, int to, int step = 1)
{
    std::vector<int> out;
    for (int m = from; m <= to; m += step)
        out.push_back(m);
    return out;
}

// The minutes at which a drawn line starts again after a break.
std::vector<qint64> breaks(const std::vector<ChartPoint>& points)
{
    std::vector<qint64> out;
    for (const ChartPoint& p : points)
        if (p.breakBefore)
            out.push_back(p.msecs / MinuteMs);
    return out;
}

}  // namespace

TEST(LogGaps, LinesMoreThanThreePeriodsApartHaveAGapAndNoneCloser)
{
    const struct {
        const char* name;
        std::vector<int> minutes;
        qint64 period;  // in minutes; 0: unknown
        std::vector<int> gapBefore;
    } cases[] = {
        {"EveryMinute", {0, 1, 2, 3}, 1, {}},
        {"ThreePeriodsIsNoGapYet", {0, 1, 4, 5}, 1, {}},
        {"MoreThanThreeIs", {0, 1, 5, 6}, 1, {2}},
        {"ADayOff", {0, 10, 1450, 1460}, 10, {2}},
        {"UnknownPeriodMakesNoGap", {0, 1000}, 0, {}},
    };
    for (const auto& c : cases) {
        std::vector<LogRecord> records = linesAt(c.minutes);
        markGaps(records, c.period * MinuteMs);
        std::vector<int> gaps;
        for (size_t i = 0; i < records.size(); ++i)
            if (records[i].gapBefore)
                gaps.push_back(int(i));
        EXPECT_EQ(gaps, c.gapBefore) << c.name;
    }
}

TEST(LogGaps, ThePeriodIsTheUsualSpacingNotTheGapsNorAStrayLine)
{
    // Ten-minute lines with an hour off and one extra snapshot taken by hand.
    std::vector<int> minutes = minutesFromTo(0, 300, 10);
    minutes.insert(minutes.begin() + 5, 43);
    minutes.erase(std::remove_if(minutes.begin(), minutes.end(), [](int m) { return m > 100 && m < 170; }),
                  minutes.end());
    EXPECT_EQ(typicalSpacing(linesAt(minutes)), 10 * MinuteMs);
    EXPECT_EQ(typicalSpacing(linesAt({5})), 0);
}

TEST(LogGaps, AChartLineBreaksAtAGapAtEveryWidthAndNowhereElse)
{
    // A day of minute lines, the program off from 06:00 to 18:00.
    std::vector<int> minutes = minutesFromTo(0, 6 * 60);
    const std::vector<int> evening = minutesFromTo(18 * 60, 24 * 60 - 1);
    minutes.insert(minutes.end(), evening.begin(), evening.end());
    std::vector<LogRecord> records = linesAt(minutes);
    markGaps(records, typicalSpacing(records));
    for (int width : {3, 50, 640, 5000}) {
        const auto points = decimateMinMax(records, LogColumn::OutdoorTemp, 0, 24 * 60 * MinuteMs - 1, width);
        EXPECT_EQ(breaks(points), std::vector<qint64>{18 * 60}) << width;
    }
    // A range that starts in the gap: the line runs in from the edge, no break before it.
    const auto points = decimateMinMax(records, LogColumn::OutdoorTemp, 12 * 60 * MinuteMs, 20 * 60 * MinuteMs, 100);
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front().msecs, 6 * 60 * MinuteMs);
    EXPECT_EQ(breaks(points), std::vector<qint64>{18 * 60});
}

TEST(LogGaps, AMissingValueBreaksOnlyItsOwnColumn)
{
    std::vector<LogRecord> records = linesAt(minutesFromTo(0, 59));
    for (int m = 20; m < 25; ++m)
        records[size_t(m)].values[size_t(LogColumn::PressureSeaLevel)] = NaN;
    markGaps(records, MinuteMs);
    const auto all = decimateMinMaxAll(records, 0, 59 * MinuteMs, 1000);
    EXPECT_EQ(breaks(all[size_t(LogColumn::PressureSeaLevel)]), std::vector<qint64>{25});
    EXPECT_TRUE(breaks(all[size_t(LogColumn::OutdoorTemp)]).empty());
}

TEST(LogGaps, DaySummariesBreakAtADayWithoutLines)
{
    std::vector<LogSummary> days;
    for (int d : {1, 2, 3, 5, 6}) {
        LogSummary s;
        s.date = QDate(2026, 6, d);
        LogRecord r;
        r.msecs = QDateTime(s.date, QTime(12, 0)).toMSecsSinceEpoch();
        r.values.fill(float(d));
        if (d == 6)
            r.values[size_t(LogColumn::WindChill)] = NaN;
        s.add(r);
        days.push_back(s);
    }
    const qint64 from = QDateTime(QDate(2026, 6, 1), QTime(0, 0)).toMSecsSinceEpoch();
    const qint64 to = QDateTime(QDate(2026, 6, 7), QTime(0, 0)).toMSecsSinceEpoch();
    const std::vector<ChartSlice> slices = sliceDays(days, from, to, 600);
    const auto bands = bandPoints(slices, LogColumn::OutdoorTemp);
    ASSERT_EQ(bands.size(), 5u);
    std::vector<bool> breakFlags;
    for (const BandPoint& b : bands)
        breakFlags.push_back(b.breakBefore);
    EXPECT_EQ(breakFlags, (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(meanPoints(slices, LogColumn::WindChill).size(), 4u);  // the 6th has none
}

TEST(ChartSlices, WindSpeedGivesMeanAndGustAndTheDirectionItsVectorMean)
{
    std::vector<LogRecord> records = linesAt({0, 1, 2, 3});
    const float speeds[] = {2, 4, 9, 1};
    const float directions[] = {350, 10, 20, 20};
    for (size_t i = 0; i < 4; ++i) {
        records[i].values[size_t(LogColumn::WindSpeed)] = speeds[i];
        records[i].values[size_t(LogColumn::WindDirection)] = directions[i];
    }
    const auto slices = sliceRecords(records, 0, 3 * MinuteMs, 1);  // one slice for all four
    ASSERT_EQ(slices.size(), 1u);
    EXPECT_FLOAT_EQ(meanPoints(slices, LogColumn::WindSpeed).at(0).value, 4.0f);
    const auto gust = maxPoints(slices, LogColumn::WindSpeed).at(0);
    EXPECT_FLOAT_EQ(gust.value, 9.0f);
    EXPECT_EQ(gust.msecs, 2 * MinuteMs);
    // A little east of north, not the 100 of the plain mean of the numbers.
    EXPECT_NEAR(directionPoints(slices).at(0).value, 10.07, 0.05);
}
