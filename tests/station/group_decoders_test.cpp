/*
 * Feeds the group decoders byte sequences built here and checks the StationReadings record they
 * fill in. Test data passes through withChecksum, which appends the sum the decoders verify;
 * groupWith starts from zeros for cases where only a few bytes matter. The header travels beside
 * the data and is not part of it. Fully filled groups are decoded first, then rejected groups must
 * leave the record as it was, and the remaining tests pin down single nibbles, signs, wraps and
 * what one group leaves behind for the next.
 */
#include "station/group_decoders.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <type_traits>
#include <vector>

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay outside the anonymous
// namespace below. The casts to int matter because a uint8_t would be streamed as a character.
void PrintTo(const StationTimestamp& t, std::ostream* os)
{
    *os << int(t.Day) << '.' << int(t.Month) << ". " << int(t.Hour) << ':' << int(t.Minute) << ':'
        << int(t.Second);
}

namespace {

// Arguments run from the minute upwards, with the seconds last and defaulted because only the
// clock expectation passes them.
StationTimestamp at(int minute, int hour, int day, int month, int second = 0)
{
    // The member order differs from the argument order: the second comes first here.
    return StationTimestamp{uint8_t(second), uint8_t(minute), uint8_t(hour), uint8_t(day), uint8_t(month)};
}

// The data bytes of a group (byte 1 first) with the station's checksum added.
std::vector<uint8_t> withChecksum(uint8_t header, std::vector<uint8_t> data)
{
    // The group length counts the checksum but not the header, hence the + 1: twelve rain bytes
    // for a length of 13. It is an EXPECT because ASSERT cannot be used in a function that returns
    // a value.
    EXPECT_EQ(int(data.size()) + 1, groupDataLength(header));
    // The sum starts at the header and wraps at 256, so the same data under another header needs
    // another checksum.
    uint8_t sum = header;
    for (uint8_t b : data)
        sum = uint8_t(sum + b);
    data.push_back(sum);
    return data;
}

// A group of zeros with the named bytes set (numbered from 1 as on the wire).
std::vector<uint8_t> groupWith(uint8_t header, const std::map<int, uint8_t>& bytes)
{
    // One byte short of the group length, since withChecksum adds the last one.
    std::vector<uint8_t> data(std::size_t(groupDataLength(header) - 1), 0);
    // at() throws for a byte number of 0 or one past the data, so a mistyped number fails the test
    // instead of writing outside the vector.
    for (const auto& [n, v] : bytes)
        data.at(std::size_t(n - 1)) = v;
    return withChecksum(header, data);
}

// ---- one good group of each kind, decoded field by field ------------------

const std::vector<uint8_t> kClockHumidity = withChecksum(
    0x8F, {0x07, 0x59, 0x23, 0x31, 0x5C, 0x30, 0x06, 0x45, 0x58, 0x01, 0x02, 0x03, 0x74, 0x53, 0x72, 0x01, 0xB3,
           0x70, 0x25, 0x88, 0x97, 0x45, 0x05, 0x06, 0x17, 0x03, 0x40, 0x91, 0x61, 0x95, 0x40, 0x00, 0xA8});

const std::vector<uint8_t> kTemperature = withChecksum(
    0x9F, {0x14, 0x82, 0x23, 0x10, 0x14, 0x01, 0x53, 0x81, 0x20, 0x04, 0x02, 0x43, 0x10, 0x41, 0x00, 0x27,
           0x59, 0x08, 0x00, 0x15, 0x04, 0x23, 0x95, 0x12, 0x06, 0x05, 0x53, 0x09, 0x23, 0x01, 0x00, 0x90});

// Fields are not aligned to bytes. Byte 12, 0x91, closes the time of the indoor high with month 1
// and opens the indoor low with units digit 9.
const std::vector<uint8_t> kBarometer = withChecksum(
    0xAF, {0x87, 0x09, 0x32, 0x01, 0x01, 0xC8, 0x12, 0x15, 0x05, 0x14, 0x03, 0x91, 0x70, 0x64, 0x20,
           0x10, 0xF4, 0x03, 0x08, 0x00, 0x15, 0x31, 0x0C, 0x90, 0x35, 0x02, 0xB3, 0x00, 0xA2});

// Two-byte values come low byte first: 0x34, 0x12 is 1234.
const std::vector<uint8_t> kRain =
    withChecksum(0xBF, {0x23, 0x01, 0x34, 0x12, 0x78, 0x56, 0x15, 0x08, 0x01, 0x03, 0x50, 0x12});

const std::vector<uint8_t> kWind = withChecksum(
    0xCF, {0x23, 0x51, 0x27, 0x98, 0x40, 0x26, 0x05, 0x23, 0x18, 0x45, 0x13, 0x28, 0x52,
           0x12, 0x00, 0x07, 0x12, 0x30, 0x06, 0x27, 0x32, 0x05, 0x18, 0x00, 0x02});

TEST(GoodGroup, ClockAndHumidity)
{
    StationReadings r;
    ASSERT_TRUE(DecodeGroup(0x8F, kClockHumidity, r));
    EXPECT_EQ(r.GroupReceived, (std::array<bool, 5>{true, false, false, false, false}));
    EXPECT_EQ(r.Clock, at(59, 23, 31, 12, 7));  // hi nibble of byte 5 is not the month's
    EXPECT_EQ(r.TimeAlarmMinute, 30);
    EXPECT_EQ(r.TimeAlarmHour, 6);
    EXPECT_EQ(r.IndoorHumidity, 45);
    EXPECT_EQ(r.IndoorHumidityHi, 58);
    EXPECT_EQ(r.IndoorHumidityHiTime, at(1, 2, 3, 4));
    // The low starts in the high nibble of byte 13, so it and its time are shifted by half a byte.
    // Bytes 13 to 15 are 0x74, 0x53, 0x72: 7 and 3 give 37, then 5 and 2 give minute 25.
    EXPECT_EQ(r.IndoorHumidityLo, 37);
    EXPECT_EQ(r.IndoorHumidityLoTime, at(25, 17, 30, 11));
    EXPECT_EQ(r.IndoorHumidityAlarmHi, 70);
    EXPECT_EQ(r.IndoorHumidityAlarmLo, 25);
    EXPECT_EQ(r.OutdoorHumidity, 88);
    EXPECT_EQ(r.OutdoorHumidityHi, 97);
    EXPECT_EQ(r.OutdoorHumidityHiTime, at(45, 5, 6, 7));
    EXPECT_EQ(r.OutdoorHumidityLo, 31);
    EXPECT_EQ(r.OutdoorHumidityLoTime, at(0, 14, 19, 6));
    EXPECT_EQ(r.OutdoorHumidityAlarmHi, 95);
    EXPECT_EQ(r.OutdoorHumidityAlarmLo, 40);
    // The five flags share byte 33. The top bits of 0xA8 are 10101, so a flag read from its
    // neighbour's bit would show.
    EXPECT_TRUE(r.TimeAlarmOn);
    EXPECT_FALSE(r.OutdoorHumidityAlarmLoOn);
    EXPECT_TRUE(r.OutdoorHumidityAlarmHiOn);
    EXPECT_FALSE(r.IndoorHumidityAlarmHiOn);
    EXPECT_TRUE(r.IndoorHumidityAlarmLoOn);
}

TEST(GoodGroup, Temperature)
{
    StationReadings r;
    ASSERT_TRUE(DecodeGroup(0x9F, kTemperature, r));
    EXPECT_EQ(r.GroupReceived, (std::array<bool, 5>{false, true, false, false, false}));
    // Temperatures are tenths of a degree, kept as a magnitude with a separate sign flag. Here
    // 0x14 and the low nibble of 0x82 give 14 + 200 = 214.
    EXPECT_EQ(r.IndoorTemp, 214);
    EXPECT_TRUE(r.IndoorTempPositive);
    EXPECT_EQ(r.IndoorTempHi, 238);
    EXPECT_TRUE(r.IndoorTempHiPositive);
    EXPECT_EQ(r.IndoorTempHiTime, at(10, 14, 1, 3));
    // Bytes 7 and 8, 0x53 and 0x81, give 5 + 10. The 8 in the last nibble is the sign bit alone,
    // with a hundreds digit of 0.
    EXPECT_EQ(r.IndoorTempLo, 15);
    EXPECT_FALSE(r.IndoorTempLoPositive);
    EXPECT_EQ(r.IndoorTempLoTime, at(20, 4, 2, 3));
    EXPECT_EQ(r.IndoorTempAlarmHi, 104);
    EXPECT_EQ(r.IndoorTempAlarmLo, 41);
    EXPECT_EQ(r.OutdoorTemp, 127);
    EXPECT_FALSE(r.OutdoorTempPositive);
    EXPECT_EQ(r.OutdoorTempHi, 85);
    EXPECT_TRUE(r.OutdoorTempHiPositive);
    EXPECT_EQ(r.OutdoorTempHiTime, at(0, 15, 4, 3));
    EXPECT_EQ(r.OutdoorTempLo, 152);
    EXPECT_FALSE(r.OutdoorTempLoPositive);
    EXPECT_EQ(r.OutdoorTempLoTime, at(12, 6, 5, 3));
    EXPECT_EQ(r.OutdoorTempAlarmHi, 95);
    EXPECT_EQ(r.OutdoorTempAlarmLo, 123);
    EXPECT_TRUE(r.OutdoorTempAlarmHiOn);
    EXPECT_FALSE(r.OutdoorTempAlarmLoOn);
    EXPECT_FALSE(r.IndoorTempAlarmHiOn);
    EXPECT_TRUE(r.IndoorTempAlarmLoOn);
}

TEST(GoodGroup, BarometerAndDewPoint)
{
    StationReadings r;
    ASSERT_TRUE(DecodeGroup(0xAF, kBarometer, r));
    EXPECT_EQ(r.GroupReceived, (std::array<bool, 5>{false, false, true, false, false}));
    EXPECT_EQ(r.PressureLocal, 987);
    // Three bytes, 0x32, 0x01, 0x01, give 32 + 100 + 10000.
    EXPECT_EQ(r.PressureSeaLevel, 10132);
    EXPECT_EQ(r.PressureTrend, 4);  // top bit of the nibble dropped
    EXPECT_EQ(r.Forecast, 8);
    EXPECT_EQ(r.IndoorDewPoint, 12);
    EXPECT_EQ(r.IndoorDewPointHi, 15);
    EXPECT_EQ(r.IndoorDewPointHiTime, at(5, 14, 3, 1));
    EXPECT_EQ(r.IndoorDewPointLo, 9);
    EXPECT_EQ(r.IndoorDewPointLoTime, at(47, 6, 2, 1));
    // Alarm steps are sent one lower than they are stored: the nibbles of byte 17, 0xF4, become 5
    // indoors and 16 outdoors.
    EXPECT_EQ(r.IndoorDewPointAlarm, 5);
    EXPECT_EQ(r.OutdoorDewPointAlarm, 16);
    EXPECT_EQ(r.OutdoorDewPoint, 3);
    EXPECT_EQ(r.OutdoorDewPointHi, 8);
    EXPECT_EQ(r.OutdoorDewPointHiTime, at(0, 15, 31, 12));
    EXPECT_EQ(r.OutdoorDewPointLo, 0);
    EXPECT_EQ(r.OutdoorDewPointLoTime, at(59, 23, 30, 11));
    EXPECT_EQ(r.PressureAlarm, 3);
    EXPECT_TRUE(r.IndoorDewPointAlarmOn);
    EXPECT_FALSE(r.OutdoorDewPointAlarmOn);
    EXPECT_TRUE(r.PressureAlarmOn);
}

TEST(GoodGroup, Rain)
{
    StationReadings r;
    ASSERT_TRUE(DecodeGroup(0xBF, kRain, r));
    EXPECT_EQ(r.GroupReceived, (std::array<bool, 5>{false, false, false, true, false}));
    EXPECT_EQ(r.RainRate, 123);
    EXPECT_EQ(r.RainYesterday, 1234);
    EXPECT_EQ(r.RainTotal, 5678);
    EXPECT_EQ(r.RainTotalSince, at(15, 8, 1, 3));
    // 0x50 plus the low nibble of 0x12 as hundreds; the high nibble of that byte carries the flag
    // checked next.
    EXPECT_EQ(r.RainAlarm, 250);
    EXPECT_TRUE(r.RainAlarmOn);
}

TEST(GoodGroup, WindAndWindChill)
{
    StationReadings r;
    ASSERT_TRUE(DecodeGroup(0xCF, kWind, r));
    EXPECT_EQ(r.GroupReceived, (std::array<bool, 5>{false, false, false, false, true}));
    EXPECT_EQ(r.WindSpeed, 123);
    // The units digit comes from the high nibble of byte 2, the rest from byte 3: 5 + 27 * 10.
    EXPECT_EQ(r.WindDirection, 275);
    EXPECT_EQ(r.WindMaxThisMinute, 123);
    EXPECT_EQ(r.WindAverageSpeed, 98);
    EXPECT_EQ(r.WindAverageDirection, 264);
    EXPECT_EQ(r.WindGustHi, 305);
    EXPECT_EQ(r.WindGustHiDirection, 182);
    EXPECT_EQ(r.WindGustHiTime, at(45, 13, 28, 2));
    EXPECT_EQ(r.WindAlarm, 125);
    EXPECT_EQ(r.WindChill, -7);
    EXPECT_EQ(r.WindChillLo, -12);
    EXPECT_EQ(r.WindChillLoTime, at(30, 6, 27, 2));
    // In byte 21, 0x32, the high nibble 3 holds a hundreds bit and a sign bit, so with 0x05 the
    // value is -(100 + 5).
    EXPECT_EQ(r.WindChillAlarm, -105);
    EXPECT_TRUE(r.WindChillAlarmOn);
    EXPECT_FALSE(r.WindAlarmOn);
}

// ---- a bad group changes nothing ------------------------------------------

// The record is plain bytes: compare all of it, padding included.
static_assert(std::is_trivially_copyable_v<StationReadings>);
using RecordBytes = std::array<unsigned char, sizeof(StationReadings)>;
RecordBytes bytesOf(const StationReadings& r)
{
    RecordBytes b;
    std::memcpy(b.data(), &r, sizeof r);
    return b;
}

TEST(BadGroup, ChangesNothingAtAll)
{
    const std::map<uint8_t, std::vector<uint8_t>> good = {
        {0x8F, kClockHumidity}, {0x9F, kTemperature}, {0xAF, kBarometer}, {0xBF, kRain}, {0xCF, kWind}};
    for (const auto& [header, group] : good) {
        SCOPED_TRACE(testing::Message() << "header 0x" << std::hex << int(header));
        // Some earlier values to keep, and a flag that is still false.
        StationReadings r;
        // Values other than zero, so that a decoder which cleared fields on failure would be
        // caught too.
        ASSERT_TRUE(DecodeGroup(0xCF, groupWith(0xCF, {{1, 0x50}, {3, 0x09}}), r));
        ASSERT_TRUE(DecodeGroup(0x8F, groupWith(0x8F, {{4, 0x11}, {5, 0x02}}), r));
        // The two good groups above raised their flags; lowering them makes a flag set by a bad
        // group visible.
        r.GroupReceived = {false, false, false, false, false};
        // Both snapshots come from the same object, so padding that was never set still compares
        // equal unless a decoder writes there.
        const RecordBytes before = bytesOf(r);

        // Off by one upwards, a flipped top bit, and off by one downwards, since adding 0xFF wraps
        // to -1.
        for (int delta : {1, 0x80, 0xFF}) {
            std::vector<uint8_t> bad = group;
            bad.back() = uint8_t(bad.back() + delta);
            EXPECT_FALSE(DecodeGroup(header, bad, r));
            EXPECT_TRUE(bytesOf(r) == before);
        }
        // A group cut short: the missing checksum reads as 0.
        std::vector<uint8_t> cut(group.begin(), group.end() - 1);
        // This proves something only while the real checksum of the group is not 0; keep that in
        // mind when changing the sample bytes.
        EXPECT_FALSE(DecodeGroup(header, cut, r));
        EXPECT_TRUE(bytesOf(r) == before);
    }
}

TEST(BadGroup, NonHeaderByteDecodesNothing)
{
    StationReadings r;
    const RecordBytes before = bytesOf(r);
    EXPECT_FALSE(DecodeGroup(0x7F, kWind, r));
    // A header of 0 and 26 zeros add up to a matching checksum, so nothing but the header test can
    // refuse this one.
    EXPECT_FALSE(DecodeGroup(0x00, std::vector<uint8_t>(26, 0), r));
    EXPECT_TRUE(bytesOf(r) == before);
    // The low nibble counts as well: 0x8E has no length although 0x8F does.
    EXPECT_EQ(groupDataLength(0x8E), 0);
    EXPECT_FALSE(isGroupHeader(0xDF));
    EXPECT_TRUE(isGroupHeader(0xBF));
}

// ---- edge cases of the byte rules -----------------------------------------

struct EdgeCase {
    const char* what;
    uint8_t header;
    std::vector<uint8_t> data;
    std::function<void(const StationReadings&)> check;
};

TEST(DecoderEdgeCases, Table)
{
    const std::vector<EdgeCase> cases = {
        {"rain group of zeros with checksum 0xBF is good", 0xBF, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xBF},
         [](const StationReadings& r) {
             // Twelve zeros add nothing, so the sum is the header itself.
             EXPECT_EQ(r.RainRate, 0);
             EXPECT_EQ(r.RainYesterday, 0);
             EXPECT_EQ(r.RainTotal, 0);
             EXPECT_EQ(r.RainAlarm, 0);
             EXPECT_FALSE(r.RainAlarmOn);
             EXPECT_EQ(r.RainTotalSince, StationTimestamp{});
             EXPECT_TRUE(r.GroupReceived[GroupBF]);
         }},
        {"23.5 degrees", 0x9F, groupWith(0x9F, {{1, 0x35}, {2, 0x02}}),
         [](const StationReadings& r) {
             EXPECT_EQ(r.IndoorTemp, 235);
             EXPECT_TRUE(r.IndoorTempPositive);
         }},
        {"-23.5 degrees", 0x9F, groupWith(0x9F, {{1, 0x35}, {2, 0x0A}}),
         [](const StationReadings& r) {
             // 0x0A is the sign bit 8 plus the hundreds digit 2.
             EXPECT_EQ(r.IndoorTemp, 235);
             EXPECT_FALSE(r.IndoorTempPositive);
         }},
        {"minus with a tens digit of 0", 0x9F, groupWith(0x9F, {{1, 0x35}, {2, 0x08}}),
         [](const StationReadings& r) {
             EXPECT_EQ(r.IndoorTemp, 35);
             EXPECT_FALSE(r.IndoorTempPositive);
         }},
        {"zero with the sign bit set is held as 0 below zero", 0x9F, groupWith(0x9F, {{17, 0x08}}),
         [](const StationReadings& r) {
             EXPECT_EQ(r.OutdoorTemp, 0);
             EXPECT_FALSE(r.OutdoorTempPositive);
             EXPECT_TRUE(r.IndoorTempPositive);  // no sign bit: zero counts as positive
         }},
        {"-79.9 in the high and low nibbles", 0x9F, groupWith(0x9F, {{2, 0x90}, {3, 0xF9}, {7, 0x90}, {8, 0xF9}}),
         [](const StationReadings& r) {
             // The nibble F splits into the sign bit and a 7, the largest hundreds digit: 9 + 90 +
             // 700.
             EXPECT_EQ(r.IndoorTempHi, 799);
             EXPECT_FALSE(r.IndoorTempHiPositive);
             EXPECT_EQ(r.IndoorTempLo, 799);
             EXPECT_FALSE(r.IndoorTempLoPositive);
         }},
        {"temperature alarms reach 199 through their hundreds bit", 0x9F,
         groupWith(0x9F, {{12, 0x90}, {13, 0x19}, {14, 0x99}, {15, 0x01}, {27, 0x10}, {28, 0x00}, {29, 0x00},
                          {30, 0x01}}),
         [](const StationReadings& r) {
             EXPECT_EQ(r.IndoorTempAlarmHi, 199);
             EXPECT_EQ(r.IndoorTempAlarmLo, 199);
             EXPECT_EQ(r.OutdoorTempAlarmHi, 1);
             EXPECT_EQ(r.OutdoorTempAlarmLo, 100);
         }},
        {"30.0 m/s; the direction's units come from hi(2)", 0xCF, groupWith(0xCF, {{1, 0x00}, {2, 0x03}, {3, 0x12}}),
         [](const StationReadings& r) {
             EXPECT_EQ(r.WindSpeed, 300);
             EXPECT_EQ(r.WindDirection, 120);
         }},
        {"bcd of 0x1A is 110, of 0xAA is 1010 mod 256", 0x8F, groupWith(0x8F, {{8, 0x1A}, {20, 0xAA}, {9, 0xA1}}),
         [](const StationReadings& r) {
             // The decimal values of the two nibbles are written side by side, not added as tens
             // and units: 1 and 10 make 110, 10 and 1 make 101. The result is then cut to a byte,
             // 1010 - 768 = 242. In wider fields each byte is cut before it is scaled, as the next
             // case shows.
             EXPECT_EQ(r.IndoorHumidity, 110);
             EXPECT_EQ(r.OutdoorHumidity, 242);
             EXPECT_EQ(r.IndoorHumidityHi, 101);
         }},
        {"non-BCD bytes in a wider field", 0xBF, groupWith(0xBF, {{3, 0xFF}, {4, 0x99}}),
         [](const StationReadings& r) { EXPECT_EQ(r.RainYesterday, 1515 % 256 + 9900); }},
        {"alarm nibbles 0 give 1", 0xAF, groupWith(0xAF, {}),
         [](const StationReadings& r) {
             EXPECT_EQ(r.PressureAlarm, 1);
             EXPECT_EQ(r.IndoorDewPointAlarm, 1);
             EXPECT_EQ(r.OutdoorDewPointAlarm, 1);
         }},
        {"alarm nibbles 15 give 16; flags of byte 29 do not leak", 0xAF, groupWith(0xAF, {{17, 0xFF}, {29, 0xFF}}),
         [](const StationReadings& r) {
             // Byte 17 fills both dew point steps. In byte 29 only the low nibble is the pressure
             // step, the high one holds flags.
             EXPECT_EQ(r.PressureAlarm, 16);
             EXPECT_EQ(r.IndoorDewPointAlarm, 16);
             EXPECT_EQ(r.OutdoorDewPointAlarm, 16);
             EXPECT_TRUE(r.PressureAlarmOn);
         }},
        {"sea level pressure is computed in 16 bits", 0xAF, groupWith(0xAF, {{3, 0x99}, {4, 0x99}, {5, 0x09}}),
         [](const StationReadings& r) { EXPECT_EQ(r.PressureSeaLevel, 99999 - 65536); }},
        {"trend 8..15 loses its top bit", 0xAF, groupWith(0xAF, {{6, 0xF3}}),
         [](const StationReadings& r) {
             EXPECT_EQ(r.PressureTrend, 7);
             EXPECT_EQ(r.Forecast, 3);
         }},
        {"wind alarm wraps as a byte", 0xCF, groupWith(0xCF, {{13, 0xF0}, {14, 0x1F}}),
         [](const StationReadings& r) { EXPECT_EQ(r.WindAlarm, (15 + 150 + 100) % 256); }},
        {"wind chill signs", 0xCF, groupWith(0xCF, {{16, 0x05}, {17, 0x99}, {21, 0x10}, {22, 0x99}, {23, 0x10}}),
         [](const StationReadings& r) {
             // Bit 0x10 of byte 23 negates the low and leaves the current value alone; bit 0x10 of
             // byte 21 adds 100 to the alarm's 99.
             EXPECT_EQ(r.WindChill, 5);
             EXPECT_EQ(r.WindChillLo, -99);
             EXPECT_EQ(r.WindChillAlarm, 199);
         }},
        {"wind chill alarm sign alone", 0xCF, groupWith(0xCF, {{21, 0x20}, {22, 0x40}, {23, 0x08}}),
         [](const StationReadings& r) {
             EXPECT_EQ(r.WindChill, 0);
             EXPECT_EQ(r.WindChillLo, 0);
             EXPECT_EQ(r.WindChillAlarm, -40);
         }},
        {"nibbles above 9 in a shifted time stamp", 0x8F,
         groupWith(0x8F, {{14, 0xF0}, {15, 0x0F}, {17, 0xF0}}),
         [](const StationReadings& r) {
             // Shifted digits are plain arithmetic, unlike whole bytes: 15 + 15 * 10 = 165.
             EXPECT_EQ(r.IndoorHumidityLoTime, at(165, 0, 0, 15));
         }},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        StationReadings r;
        // A refused group ends the whole table here, while failures inside check let the later
        // cases run.
        ASSERT_TRUE(DecodeGroup(c.header, c.data, r));
        c.check(r);
    }
}

TEST(DecoderEdgeCases, RainGroupWithChecksumC0IsDropped)
{
    StationReadings r;
    r.RainTotal = 77;
    std::vector<uint8_t> data(12, 0);
    // One more than the right sum, 0xBF.
    data.push_back(0xC0);
    EXPECT_FALSE(DecodeGroupBF(data, r));
    EXPECT_EQ(r.RainTotal, 77);
    EXPECT_FALSE(r.GroupReceived[GroupBF]);
}

TEST(DecoderEdgeCases, WindMaxThisMinuteOnlyRises)
{
    StationReadings r;
    // The hundreds digit sits in the low nibble of byte 2, so (0x50, 1) is a speed of 150.
    auto wind = [](uint8_t bcd, uint8_t hundreds) { return groupWith(0xCF, {{1, bcd}, {2, hundreds}}); };
    ASSERT_TRUE(DecodeGroupCF(wind(0x50, 1), r));
    EXPECT_EQ(r.WindMaxThisMinute, 150);
    ASSERT_TRUE(DecodeGroupCF(wind(0x20, 0), r));
    EXPECT_EQ(r.WindSpeed, 20);
    EXPECT_EQ(r.WindMaxThisMinute, 150);
    ASSERT_TRUE(DecodeGroupCF(wind(0x50, 1), r));
    EXPECT_EQ(r.WindMaxThisMinute, 150);
    ASSERT_TRUE(DecodeGroupCF(wind(0x51, 1), r));
    EXPECT_EQ(r.WindMaxThisMinute, 151);

    // A bad group with a higher speed does not count.
    auto bad = wind(0x99, 9);
    // Flipping the lowest bit is enough to spoil the checksum of this 999.
    bad.back() ^= 0x01;
    EXPECT_FALSE(DecodeGroupCF(bad, r));
    EXPECT_EQ(r.WindMaxThisMinute, 151);
}

TEST(DecoderEdgeCases, GoodGroupOverwritesEveryFieldOfItsKind)
{
    StationReadings r;
    ASSERT_TRUE(DecodeGroup(0x9F, kTemperature, r));
    // The second group is all zeros, so each value checked below must have been replaced: the low
    // was 15 below zero, for example, and its alarm was on.
    ASSERT_TRUE(DecodeGroup(0x9F, groupWith(0x9F, {}), r));
    EXPECT_EQ(r.IndoorTempLo, 0);
    EXPECT_TRUE(r.IndoorTempLoPositive);
    EXPECT_EQ(r.OutdoorTempLoTime, StationTimestamp{});
    EXPECT_EQ(r.OutdoorTempAlarmLo, 0);
    EXPECT_FALSE(r.IndoorTempAlarmLoOn);
    EXPECT_TRUE(r.GroupReceived[Group9F]);
}

} // namespace
