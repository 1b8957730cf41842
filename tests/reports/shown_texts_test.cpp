#include "reports/shown_texts.h"

#include "tests/support/typical_day.h"

#include <gtest/gtest.h>

namespace {

const RegionalFormats German = RegionalFormats::german();

std::optional<QString> trendStepText(const std::vector<DisplayTexts::Step>& steps)
{
    for (const auto& s : steps)
        if (s.kind == DisplayTexts::Step::Trend)
            return s.text;
    ADD_FAILURE() << "no trend step";
    return std::nullopt;
}

TEST(ShownTexts, FirstTextsUntilARefreshWritesTheField)
{
    StationReadings r;
    ShownTexts shown(r);
    EXPECT_EQ(shown.text(ShownField::Time), "12:30:00");
    EXPECT_EQ(shown.text(ShownField::Date), "06.06.01");
    EXPECT_EQ(shown.text(ShownField::AlarmClock), "Alarm");
    EXPECT_EQ(shown.text(ShownField::IndoorHumidityAlarmHi), "Alarm Hi");
    EXPECT_EQ(shown.text(ShownField::OutdoorTempAlarmLo), "Alarm Lo");
    EXPECT_EQ(shown.text(ShownField::WindMaxLastFiveMinutes), "Maximum seitt 5min");
    EXPECT_FALSE(shown.written(ShownField::RainAlarm));

    r = typicalDay();
    r.IndoorHumidityAlarmHiOn = true;
    r.IndoorHumidityAlarmHi = 80;
    shown.refresh(German, QDateTime());
    EXPECT_EQ(shown.text(ShownField::IndoorHumidityAlarmHi), "Alarm bei 80%");
    EXPECT_EQ(shown.text(ShownField::IndoorHumidityAlarmLo), "Alarm: n/a");
    EXPECT_EQ(shown.text(ShownField::OutdoorTemp), "Aktuell +16,8°C");
    EXPECT_EQ(shown.text(ShownField::Time), "09:05:07");
    EXPECT_EQ(shown.barValue(ShownBar::OutdoorTemp), 16);
    EXPECT_EQ(shown.barValue(ShownBar::Wind), 5);
}

TEST(ShownTexts, AStampThatTurnsInvalidKeepsTheTextItHad)
{
    StationReadings r = typicalDay();
    ShownTexts shown(r);
    shown.refresh(German, QDateTime());
    EXPECT_EQ(shown.text(ShownField::WindGustTime), "16:45:00  13.07.2001");
    r.WindGustHiTime = stampAt(31, 4, 12, 0);  // no 31 April
    shown.refresh(German, QDateTime());
    EXPECT_EQ(shown.text(ShownField::WindGustTime), "16:45:00  13.07.2001");
}

TEST(ShownTexts, TheTrendIsWrittenOnlyWhenItsWordChanges)
{
    StationReadings r;
    ShownTexts shown(r);
    r.PressureTrend = 5;  // no word: the field keeps its first text
    EXPECT_FALSE(trendStepText(shown.refresh(German, QDateTime())));
    EXPECT_EQ(shown.text(ShownField::PressureTrend), "Trend");

    r.PressureTrend = 1;
    EXPECT_EQ(trendStepText(shown.refresh(German, QDateTime())), "Trend: steigend");
    EXPECT_FALSE(trendStepText(shown.refresh(German, QDateTime())));
    EXPECT_EQ(shown.text(ShownField::PressureTrend), "Trend: steigend");

    r.PressureTrend = 3;  // a word gone empty is a change
    EXPECT_EQ(trendStepText(shown.refresh(German, QDateTime())), "Trend: ");
}

TEST(ShownTexts, TheWindRoseAsksForTheDirectionOfTheMoment)
{
    StationReadings r;
    const ShownTexts shown(r);
    r.WindDirection = 270;
    EXPECT_EQ(shown.windDirection(), 270);
}

}  // namespace
