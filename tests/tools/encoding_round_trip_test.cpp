#include "station/group_decoders.h"
#include "tools/reading_fields.h"
#include "tools/wx200_encoding.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Sends all five groups of `sent` through the decoders.
StationReadings roundTrip(const StationReadings& sent)
{
    StationReadings got;
    for (uint8_t header : kGroupHeaders) {
        const std::vector<uint8_t> group = encodeGroup(header, sent);
        EXPECT_EQ(int(group.size()), groupDataLength(header) + 1);
        EXPECT_EQ(group.front(), header);
        EXPECT_TRUE(DecodeGroup(header, std::span(group).subspan(1), got))
            << "header 0x" << std::hex << int(header);
    }
    return got;
}

void expectSameValues(const StationReadings& sent, const StationReadings& got)
{
    for (const ReadingField& f : readingFields())
        EXPECT_EQ(f.get(got), f.get(sent)) << f.name;
    EXPECT_EQ(got.GroupReceived, (std::array<bool, 5>{true, true, true, true, true}));
    EXPECT_EQ(got.WindMaxThisMinute, sent.WindSpeed);
}

StationReadings allAt(bool maximum)
{
    StationReadings r;
    for (const ReadingField& f : readingFields())
        f.set(r, maximum ? f.max : f.min);
    return r;
}

TEST(EncodingRoundTrip, EveryFieldAtItsLimits)
{
    SCOPED_TRACE("maxima");
    const StationReadings top = allAt(true);
    expectSameValues(top, roundTrip(top));
    SCOPED_TRACE("minima");
    const StationReadings bottom = allAt(false);
    expectSameValues(bottom, roundTrip(bottom));
}

TEST(EncodingRoundTrip, HandPickedReadings)
{
    StationReadings frost;  // a cold, windy night
    frost.OutdoorTemp = 5;
    frost.OutdoorTempPositive = false;  // -0.5
    frost.OutdoorTempLo = 123;
    frost.OutdoorTempLoPositive = false;
    frost.OutdoorTempHi = 0;
    frost.OutdoorTempHiPositive = false;  // zero sent with its minus sign
    frost.IndoorTemp = 198;
    frost.IndoorTempPositive = true;
    frost.WindSpeed = 300;
    frost.WindDirection = 5;
    frost.WindChill = -17;
    frost.WindChillLo = -23;
    frost.WindChillAlarm = -120;
    frost.PressureSeaLevel = 9874;
    frost.PressureLocal = 971;
    frost.PressureTrend = 4;
    frost.Forecast = 8;
    frost.PressureAlarm = 1;
    frost.IndoorDewPointAlarm = 16;
    frost.OutdoorDewPointAlarm = 7;
    frost.Clock = StationTimestamp{59, 59, 23, 31, 12};
    frost.RainTotalSince = StationTimestamp{0, 0, 0, 1, 1};
    frost.RainAlarm = 105;
    frost.RainAlarmOn = true;

    StationReadings zero;  // everything 0 that can be 0
    zero.PressureAlarm = zero.IndoorDewPointAlarm = zero.OutdoorDewPointAlarm = 1;
    zero.IndoorTempPositive = zero.OutdoorTempPositive = true;

    for (const StationReadings& r : {frost, zero})
        expectSameValues(r, roundTrip(r));
}

TEST(EncodingRoundTrip, RandomReadingsInRange)
{
    std::mt19937 rng(20260315);
    for (int i = 0; i < 300; ++i) {
        StationReadings r;
        for (const ReadingField& f : readingFields())
            f.set(r, std::uniform_int_distribution<int64_t>(f.min, f.max)(rng));
        SCOPED_TRACE(i);
        expectSameValues(r, roundTrip(r));
        if (testing::Test::HasFailure())
            break;
    }
}

TEST(EncodingRoundTrip, ChecksumIsTheStations)
{
    StationReadings r;
    r.RainTotal = 5678;
    const std::vector<uint8_t> g = encodeGroup(0xBF, r);
    // 0xBF + 0x78 + 0x56
    EXPECT_EQ(g.back(), uint8_t(0xBF + 0x78 + 0x56));
    EXPECT_EQ(groupChecksum(g), g.back());
    EXPECT_TRUE(encodeGroup(0x42, r).empty());
}

} // namespace
