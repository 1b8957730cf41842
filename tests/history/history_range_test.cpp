#include "history/history_range.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 HourMs = 60 * 60 * 1000;
constexpr qint64 DayMs = 24 * HourMs;
// A log from day 10 to day 40 (in hours since some midnight), "now" on day 50.
constexpr qint64 First = 10 * DayMs, Last = 40 * DayMs, Now = 50 * DayMs;

}  // namespace

TEST(HistoryRange, ButtonsStepsAndZoomsMoveTheRangeAsTheUserExpects)
{
    struct Step {
        const char* name;
        std::function<HistoryRange(const HistoryRange&)> apply;
        qint64 from, to;
        bool follows;
        RangePreset preset;
    };
    const Step steps[] = {
        {"FirstDayAtTheNewestLine", [](const HistoryRange& r) { return r.withPreset(RangePreset::Day, First, Last, Now); },
         Last - DayMs, Last, true, RangePreset::Day},
        {"WeekKeepsTheEnd", [](const HistoryRange& r) { return r.withPreset(RangePreset::Week, First, Last, Now); },
         Last - 7 * DayMs, Last, true, RangePreset::Week},
        {"BackAWeek", [](const HistoryRange& r) { return r.stepped(-1, Last); }, Last - 14 * DayMs,
         Last - 7 * DayMs, false, RangePreset::Week},
        {"MonthKeepsTheEndShown", [](const HistoryRange& r) { return r.withPreset(RangePreset::Month, First, Last, Now); },
         Last - 38 * DayMs, Last - 7 * DayMs, false, RangePreset::Month},
        {"ZoomInAroundAPoint",
         [](const HistoryRange& r) { return r.zoomed(r.from + (r.to - r.from) / 4, 0.5, Last); },
         Last - 38 * DayMs + qint64(31 * DayMs / 4 / 2), Last - 38 * DayMs + qint64(31 * DayMs / 4 / 2) + 31 * DayMs / 2,
         false, RangePreset::None},
        {"NotBelowTenMinutes", [](const HistoryRange& r) { return r.zoomed(r.from, 1e-9, Last); },
         Last - 38 * DayMs + qint64(31 * DayMs / 4 / 2),
         Last - 38 * DayMs + qint64(31 * DayMs / 4 / 2) + HistoryRange::MinimumSpan, false, RangePreset::None},
        {"AllShowsTheLog", [](const HistoryRange& r) { return r.withPreset(RangePreset::All, First, Last, Now); },
         First, Last, true, RangePreset::All},
        {"ARectangle", [](const HistoryRange& r) { return r.chosen(Last - 3 * HourMs, Last, Last); },
         Last - 3 * HourMs, Last, true, RangePreset::None},
    };
    HistoryRange range;
    for (const Step& s : steps) {
        range = s.apply(range);
        EXPECT_EQ(range.from, s.from) << s.name;
        EXPECT_EQ(range.to, s.to) << s.name;
        EXPECT_EQ(range.followLatest, s.follows) << s.name;
        EXPECT_EQ(range.preset, s.preset) << s.name;
    }
}

TEST(HistoryRange, AnEmptyLogShowsTheTimeUpToNow)
{
    const HistoryRange r = HistoryRange{}.withPreset(RangePreset::Week, 0, 0, Now);
    EXPECT_EQ(r.to, Now);
    EXPECT_EQ(r.from, Now - 7 * DayMs);
}

TEST(HistoryRange, NewLinesMoveOnlyARangeThatShowsTheNewest)
{
    const HistoryRange day = HistoryRange{}.withPreset(RangePreset::Day, First, Last, Now);
    const HistoryRange moved = day.following(Last, First, Last + HourMs);
    EXPECT_EQ(moved.to, Last + HourMs);
    EXPECT_EQ(moved.span(), DayMs);
    const HistoryRange all = HistoryRange{}.withPreset(RangePreset::All, First, Last, Now);
    const HistoryRange grown = all.following(Last, First, Last + HourMs);
    EXPECT_EQ(grown.from, First);
    EXPECT_EQ(grown.to, Last + HourMs);
    const HistoryRange back = day.stepped(-1, Last);
    EXPECT_EQ(back.following(Last, First, Last + HourMs), back);
}

TEST(HistoryRange, TheTextNamesTheRangeShown)
{
    HistoryRange r;
    r.from = QDateTime(QDate(2026, 12, 7), QTime(0, 0)).toMSecsSinceEpoch();
    r.to = QDateTime(QDate(2026, 12, 14), QTime(0, 0)).toMSecsSinceEpoch();
    r.preset = RangePreset::Week;
    EXPECT_EQ(rangeText(r, RegionalFormats::german()), QStringLiteral("Woche: 07.12.2026 00:00 bis 14.12.2026 00:00"));
    r.preset = RangePreset::None;
    EXPECT_TRUE(rangeText(r, RegionalFormats::german()).startsWith(QStringLiteral("Ausschnitt: ")));
}
