#include "reports/current_values.h"

#include "tests/support/typical_day.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

const QDateTime Noon(QDate(2026, 7, 14), QTime(12, 0), QTimeZone("Europe/Berlin"));

TEST(CurrentValues, AGroupNotYetComeLeavesItsValuesEmpty)
{
    StationReadings r = typicalDay();
    r.GroupReceived.fill(false);
    r.GroupReceived[GroupCF] = true;
    const CurrentValues v = CurrentValuesBuilder::of(r, Noon, true);
    EXPECT_FALSE(v.stationClock);
    EXPECT_FALSE(v.humidity);
    EXPECT_FALSE(v.temperature);
    EXPECT_FALSE(v.barometer);
    EXPECT_FALSE(v.rain);
    EXPECT_FALSE(v.rainLastHour);
    ASSERT_TRUE(v.wind);
    EXPECT_DOUBLE_EQ(v.wind->speed, 4.6);
}

TEST(CurrentValues, EveryReadingInPlainUnits)
{
    StationReadings r = typicalDay();
    r.OutdoorTemp = 79;
    r.OutdoorTempPositive = false;
    r.WindChill = -5;
    const CurrentValues v = CurrentValuesBuilder::of(r, Noon, true);
    ASSERT_TRUE(v.stationClock && v.humidity && v.temperature && v.barometer && v.rain && v.wind);
    EXPECT_EQ(*v.stationClock, r.Clock);
    EXPECT_EQ(v.humidity->outdoor.value, 72);
    EXPECT_EQ(v.humidity->indoor.hi, (CurrentValues::Stamped{58, stampAt(13, 7, 22, 10)}));
    EXPECT_DOUBLE_EQ(v.temperature->outdoor.value, -7.9);
    EXPECT_DOUBLE_EQ(v.temperature->indoor.value, 21.5);
    EXPECT_DOUBLE_EQ(v.temperature->outdoor.hi.value, 27.4);
    EXPECT_EQ(v.temperature->outdoor.lo.at, stampAt(14, 7, 5, 15));
    EXPECT_DOUBLE_EQ(v.barometer->local, 1008);
    EXPECT_DOUBLE_EQ(v.barometer->seaLevel, 1013.2);
    EXPECT_EQ(v.barometer->trend, 2);
    EXPECT_DOUBLE_EQ(v.barometer->dewPoint.outdoor.value, 10);
    EXPECT_DOUBLE_EQ(v.barometer->dewPoint.indoor.lo.value, 9);
    EXPECT_DOUBLE_EQ(v.rain->rate, 2);
    EXPECT_DOUBLE_EQ(v.rain->total, 345);
    EXPECT_EQ(v.rain->totalSince, stampAt(1, 3, 0, 0));
    EXPECT_DOUBLE_EQ(v.wind->averageSpeed, 3.1);
    EXPECT_EQ(v.wind->gustDirection, 250);
    EXPECT_DOUBLE_EQ(v.wind->gust.value, 12.8);
    EXPECT_DOUBLE_EQ(v.wind->maxLastFiveMinutes, 6.1);
    EXPECT_DOUBLE_EQ(v.wind->chill, -5);
    EXPECT_EQ(v.station, r);
}

TEST(CurrentValues, TheModifiedGaugeDividesEveryRainFigure)
{
    const CurrentValues v = CurrentValuesBuilder::of(typicalDay(), Noon, false);
    ASSERT_TRUE(v.rain);
    EXPECT_DOUBLE_EQ(v.rain->total, 345 / 5.5225);
    EXPECT_DOUBLE_EQ(v.rain->yesterday, 7 / 5.5225);
    EXPECT_DOUBLE_EQ(gaugeMillimetresOneDecimal(437, false), 79.1);
    EXPECT_DOUBLE_EQ(gaugeMillimetresOneDecimal(437, true), 437);
    EXPECT_FLOAT_EQ(gaugeMillimetresSingle(437, false), 437 / 5.5225f);
}

TEST(CurrentValues, TheRainHistoryTakesTheRainGroupsOnly)
{
    // An hour of groups: the rain group's total grows by 11 (2 mm with the
    // modified gauge), the wind groups in between bring nothing new.
    CurrentValuesBuilder builder;
    StationReadings r = typicalDay();
    r.RainTotal = 100;
    CurrentValues v;
    for (int s = 0; s <= 3600; s += 5) {
        const bool rainGroup = s % 10 == 0;
        if (rainGroup && s == 1800)
            r.RainTotal = 111;
        v = builder.take(r, rainGroup ? 0xBF : 0xCF, Noon.addSecs(s), {true, false, false, {}}, false);
        if (s < 3600) {
            EXPECT_FALSE(v.rainLastHour) << s;
        }
    }
    EXPECT_EQ(v.group, 0xBF);
    EXPECT_TRUE(v.link.active);
    ASSERT_TRUE(v.rainLastHour);
    EXPECT_DOUBLE_EQ(*v.rainLastHour, 11 / 5.5225);
    EXPECT_FALSE(v.rainLast24Hours);
    EXPECT_FALSE(v.rainSinceMidnight);

    // Wind groups only for ten minutes: the rain is no longer known.
    for (int s = 3605; s <= 4200; s += 5)
        v = builder.take(r, 0xCF, Noon.addSecs(s), {}, false);
    EXPECT_FALSE(v.rainLastHour);
}

}  // namespace
