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
        {"FirstDayAtTheNewestLine", [](const HistoryRange& r) { return r.withPreset(RangePreset::Last24Hours, First, Last, Now); },
         Last - DayMs, Last, true, RangePreset::Last24Hours},
        {"WeekKeepsTheEnd", [](const HistoryRange& r) { return r.withPreset(RangePreset::Last7Days, First, Last, Now); },
         Last - 7 * DayMs, Last, true, RangePreset::Last7Days},
        {"BackAWeek", [](const HistoryRange& r) { return r.stepped(-1, Last); }, Last - 14 * DayMs,
         Last - 7 * DayMs, false, RangePreset::Last7Days},
        {"MonthKeepsTheEndShown", [](const HistoryRange& r) { return r.withPreset(RangePreset::Last31Days, First, Last, Now); },
         Last - 38 * DayMs, Last - 7 * DayMs, false, RangePreset::Last31Days},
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
    const HistoryRange r = HistoryRange{}.withPreset(RangePreset::Last7Days, 0, 0, Now);
    EXPECT_EQ(r.to, Now);
    EXPECT_EQ(r.from, Now - 7 * DayMs);
}

TEST(HistoryRange, NewLinesMoveOnlyARangeThatShowsTheNewest)
{
    const HistoryRange day = HistoryRange{}.withPreset(RangePreset::Last24Hours, First, Last, Now);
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
    r.preset = RangePreset::Last7Days;
    EXPECT_EQ(rangeText(r, RegionalFormats::german()), QStringLiteral("Letzte 7 Tage: 07.12.2026 00:00 bis 14.12.2026 00:00"));
    r.preset = RangePreset::None;
    EXPECT_TRUE(rangeText(r, RegionalFormats::german()).startsWith(QStringLiteral("Ausschnitt: ")));
}

namespace {

qint64 ms(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min)).toMSecsSinceEpoch();
}

}  // namespace

// "Tag", "Woche", "Monat", "Jahr" are the calendar's: midnight to midnight,
// Monday to Sunday, a calendar month and year; the arrows step by that unit
// and "Gehe zu..." opens the period holding a date.
TEST(HistoryRange, CalendarPeriodsStepByTheirUnitAndAreNamedByIt)
{
    const qint64 first = ms(2024, 5, 10, 12), last = ms(2027, 1, 6, 15);
    const RegionalFormats german = RegionalFormats::german();
    struct Step {
        const char* name;
        std::function<HistoryRange(const HistoryRange&)> apply;
        qint64 from, to;  // to: the next period's start
        bool follows;
        const char* text;
    };
    const Step steps[] = {
        {"DayOfTheNewestLine", [&](const HistoryRange& r) { return r.withPreset(RangePreset::Day, first, last, 0); },
         ms(2027, 1, 6), ms(2027, 1, 7), true, "Tag: 06.01.2027"},
        {"ItsWeekFromMonday", [&](const HistoryRange& r) { return r.withPreset(RangePreset::Week, first, last, 0); },
         ms(2027, 1, 4), ms(2027, 1, 11), true, "Woche: 04.01.2027 bis 10.01.2027"},
        {"BackAWeekOverNewYear", [&](const HistoryRange& r) { return r.stepped(-1, last); }, ms(2026, 12, 28),
         ms(2027, 1, 4), false, "Woche: 28.12.2026 bis 03.01.2027"},
        {"TheMonthOfItsEnd", [&](const HistoryRange& r) { return r.withPreset(RangePreset::Month, first, last, 0); },
         ms(2027, 1, 1), ms(2027, 2, 1), true, "Monat: Januar 2027"},
        {"BackAMonthOfTwentyEightDays...", [&](const HistoryRange& r) { return r.stepped(-1, last).stepped(+1, last).stepped(+1, last); },
         ms(2027, 2, 1), ms(2027, 3, 1), true, "Monat: Februar 2027"},
        {"BackAYear", [&](const HistoryRange& r) { return r.withPreset(RangePreset::Year, first, last, 0).stepped(-1, last); },
         ms(2026, 1, 1), ms(2027, 1, 1), false, "Jahr: 2026"},
        {"GoToADateInTheYearView", [&](const HistoryRange& r) { return r.goneTo(ms(2025, 3, 15, 9), last); },
         ms(2025, 1, 1), ms(2026, 1, 1), false, "Jahr: 2025"},
        {"GoToFromAZoomOpensItsDay",
         [&](const HistoryRange& r) { return r.chosen(first, first + HourMs, last).goneTo(ms(2024, 5, 13, 9), last); },
         ms(2024, 5, 13), ms(2024, 5, 14), false, "Tag: 13.05.2024"},
        {"LeapDay", [&](const HistoryRange& r) { return r.goneTo(ms(2024, 2, 29, 23, 59), last).stepped(1, last); },
         ms(2024, 3, 1), ms(2024, 3, 2), false, "Tag: 01.03.2024"},
        {"TheRollingDayStaysItsOwn",
         [&](const HistoryRange& r) { return r.withPreset(RangePreset::Last24Hours, first, last, 0); },
         ms(2024, 3, 2) - 1 - DayMs, ms(2024, 3, 2), false,
         "Letzte 24 Stunden: 29.02.2024 23:59 bis 01.03.2024 23:59"},
    };
    HistoryRange range;
    for (const Step& s : steps) {
        range = s.apply(range);
        EXPECT_EQ(range.from, s.from) << s.name;
        EXPECT_EQ(range.to, s.to - 1) << s.name;
        EXPECT_EQ(range.followLatest, s.follows) << s.name;
        EXPECT_EQ(rangeText(range, german), QString::fromUtf8(s.text)) << s.name;
    }
}

// A day shown that holds the newest line moves on to the next day with the
// first line after midnight.
TEST(HistoryRange, ACalendarDayFollowingTheLogMovesOnAtMidnight)
{
    const qint64 first = ms(2027, 1, 1), last = ms(2027, 1, 6, 23, 50);
    const HistoryRange day = HistoryRange{}.withPreset(RangePreset::Day, first, last, 0);
    const HistoryRange next = day.following(last, first, ms(2027, 1, 7, 0, 0));
    EXPECT_EQ(next.from, ms(2027, 1, 7));
    EXPECT_EQ(next.to, ms(2027, 1, 8) - 1);
    EXPECT_EQ(next.preset, RangePreset::Day);
}
