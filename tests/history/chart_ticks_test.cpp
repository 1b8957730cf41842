#include "history/chart_ticks.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

constexpr qint64 HourMs = 60 * 60 * 1000;
constexpr qint64 DayMs = 24 * HourMs;

const QTimeZone& berlin()
{
    static const QTimeZone zone("Europe/Berlin");
    return zone;
}

qint64 at(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), berlin()).toMSecsSinceEpoch();
}

QString local(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs, berlin()).toString(QStringLiteral("dd.MM.yyyy HH:mm t"));
}

RegionalFormats englishUs()
{
    return RegionalFormats::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}

}  // namespace

// In Berlin the clocks go from 02:00 to 03:00 on 29 March 2026 and from 03:00
// back to 02:00 on 25 October 2026.
TEST(TimeTicks, FallOnCalendarBoundariesAcrossAChangeOfTheClocks)
{
    const struct {
        const char* name;
        qint64 from, to, minSpacing;
        TickStep step;
        QStringList times;   // local times of the ticks
        QStringList labels;  // German
    } cases[] = {
        {"HoursOverTheMissingHour", at(2026, 3, 28, 22, 30), at(2026, 3, 29, 4), 50 * 60 * 1000, TickStep::Hour,
         {"28.03.2026 23:00 CET", "29.03.2026 00:00 CET", "29.03.2026 01:00 CET", "29.03.2026 03:00 CEST",
          "29.03.2026 04:00 CEST"},
         {"23:00", "29.03.", "01:00", "03:00", "04:00"}},
        {"HoursOverTheDoubledHour", at(2026, 10, 25, 1), at(2026, 10, 25, 1) + 4 * HourMs, HourMs, TickStep::Hour,
         {"25.10.2026 01:00 CEST", "25.10.2026 02:00 CEST", "25.10.2026 02:00 CET", "25.10.2026 03:00 CET",
          "25.10.2026 04:00 CET"},
         {"01:00", "02:00", "02:00", "03:00", "04:00"}},
        {"SixHoursAcrossTheSpringDay", at(2026, 3, 28, 19), at(2026, 3, 30, 0), 5 * HourMs, TickStep::Hours6,
         {"29.03.2026 00:00 CET", "29.03.2026 06:00 CEST", "29.03.2026 12:00 CEST", "29.03.2026 18:00 CEST",
          "30.03.2026 00:00 CEST"},
         {"29.03.", "06:00", "12:00", "18:00", "30.03."}},
        {"MidnightsAroundAShortDay", at(2026, 3, 27, 12), at(2026, 3, 31, 12), 20 * HourMs, TickStep::Day,
         {"28.03.2026 00:00 CET", "29.03.2026 00:00 CET", "30.03.2026 00:00 CEST", "31.03.2026 00:00 CEST"},
         {"28.03.", "29.03.", "30.03.", "31.03."}},
        {"MondaysAroundALongDay", at(2026, 10, 14, 0), at(2026, 11, 5, 0), 3 * DayMs, TickStep::Week,
         {"19.10.2026 00:00 CEST", "26.10.2026 00:00 CET", "02.11.2026 00:00 CET"},
         {"19.10.", "26.10.", "02.11."}},
        {"FirstsOfTheMonth", at(2025, 11, 20, 0), at(2026, 4, 15, 0), 20 * DayMs, TickStep::Month,
         {"01.12.2025 00:00 CET", "01.01.2026 00:00 CET", "01.02.2026 00:00 CET", "01.03.2026 00:00 CET",
          "01.04.2026 00:00 CEST"},
         {"Dez 2025", "Jan 2026", "Feb", "Mär", "Apr"}},
        {"Years", at(2019, 6, 1, 0), at(2026, 6, 1, 0), 300 * DayMs, TickStep::Year,
         {"01.01.2020 00:00 CET", "01.01.2021 00:00 CET", "01.01.2022 00:00 CET", "01.01.2023 00:00 CET",
          "01.01.2024 00:00 CET", "01.01.2025 00:00 CET", "01.01.2026 00:00 CET"},
         {"2020", "2021", "2022", "2023", "2024", "2025", "2026"}},
    };
    for (const auto& c : cases) {
        const TimeTicks ticks = timeTicks(c.from, c.to, c.minSpacing, berlin(), RegionalFormats::german());
        EXPECT_EQ(ticks.step, c.step) << c.name;
        QStringList times, labels;
        for (const TimeTick& t : ticks.ticks) {
            times << local(t.msecs);
            labels << t.label;
        }
        EXPECT_EQ(times, c.times) << c.name;
        EXPECT_EQ(labels, c.labels) << c.name;
    }
}

TEST(TimeTicks, TheStepIsTheFinestWhoseTicksStandFarEnoughApart)
{
    const qint64 from = at(2026, 5, 1, 0);
    const struct {
        qint64 minSpacing;
        TickStep step;
    } cases[] = {
        {5 * 60 * 1000, TickStep::Minutes10}, {HourMs, TickStep::Hour},     {2 * HourMs, TickStep::Hours3},
        {7 * HourMs, TickStep::Hours12},      {2 * DayMs, TickStep::Week},  {40 * DayMs, TickStep::Months3},
        {400 * DayMs, TickStep::Years2},      {9000 * DayMs, TickStep::Years10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(timeTicks(from, from + 4 * DayMs, c.minSpacing, berlin(), RegionalFormats::german()).step, c.step)
            << c.minSpacing;
}

TEST(TimeTicks, LabelsFollowTheRegionalFormats)
{
    const qint64 from = at(2026, 7, 4, 10, 30);
    QStringList labels;
    for (const TimeTick& t : timeTicks(from, from + 15 * HourMs, 4 * HourMs, berlin(), englishUs()).ticks)
        labels << t.label;
    EXPECT_EQ(labels, (QStringList{"12:00 PM", "6:00 PM", "7/5"}));
    const struct {
        RegionalFormats formats;
        QString dayMonth, hourMinute;
    } cases[] = {
        {RegionalFormats::german(), "dd.MM.", "HH:mm"},
        {englishUs(), "M/d", "h:mm AP"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dayMonthPattern(c.formats), c.dayMonth);
        EXPECT_EQ(hourMinutePattern(c.formats), c.hourMinute);
    }
}

TEST(ValueTicks, RoundStepsThatEncloseTheValues)
{
    const struct {
        double low, high;
        int maxTicks;
        std::vector<double> ticks;
    } cases[] = {
        {-3.2, 17.9, 6, {-5, 0, 5, 10, 15, 20}},
        {0, 1, 3, {0, 0.5, 1}},
        {1003.4, 1021.6, 5, {1000, 1010, 1020, 1030}},
        {0, 0, 5, {-0.5, 0, 0.5}},
    };
    for (const auto& c : cases) {
        const std::vector<double> ticks = valueTicks(c.low, c.high, c.maxTicks);
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.low << " " << c.high;
        for (size_t i = 0; i < ticks.size(); ++i)
            EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9) << c.low << " " << c.high;
    }
}

// The axes of a chart about 75 px high: at least four round labels for what
// is drawn (not -50/0/50 for -8 to 22 °C), and a humidity never beyond 0 to 100 %.
TEST(ValueScale, AtLeastFourRoundLabelsAndHumidityWithinItsBounds)
{
    ValueRoom temperature;
    temperature.minTicks = 4;
    ValueRoom humidity = temperature;
    humidity.floor = 0;
    humidity.ceiling = 100;
    ValueRoom calm = temperature;  // wind from 0, Beaufort
    calm.fromZero = true;
    calm.whole = true;
    const struct {
        double low, high;
        int maxTicks;
        ValueRoom room;
        std::vector<double> ticks;
    } cases[] = {
        {-8, 22, 3, temperature, {-20, 0, 20, 40}},
        {-8, 22, 5, temperature, {-10, 0, 10, 20, 30}},
        {30, 99, 3, humidity, {20, 40, 60, 80, 100}},
        {93, 100, 4, humidity, {92, 94, 96, 98, 100}},  // a fog: 100 % is the end
        {0, 100, 12, humidity, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {1003, 1021, 3, temperature, {1000, 1010, 1020, 1030}},
        {0, 1, 4, calm, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.low);
        SCOPED_TRACE(c.high);
        const ValueScale scale = valueScale(c.low, c.high, c.maxTicks, c.room, RegionalFormats::german());
        std::vector<double> ticks;
        for (const auto& [value, label] : scale.ticks)
            ticks.push_back(value);
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_GE(scale.min, c.room.floor);
        EXPECT_LE(scale.max, c.room.ceiling);
    }
}
