/*
 * Turns the raw bytes of a station group into fields of StationReadings. DecodeGroup picks a
 * decoder by header; the decoder wraps the bytes in a Group, leaves the readings untouched if the
 * checksum fails, and otherwise marks the group as received and collects its digits nibble by
 * nibble. Byte numbers count the header as 0, so g.bcd(1) reads data[0]. Many values start in the
 * middle of a byte, which is why neighbouring fields often share one.
 */
#include "station/group_decoders.h"

#include <algorithm>
#include <array>

int groupDataLength(uint8_t header)
{
    // The length is also the index of the checksum within a Group, because byte 0 is the header.
    // The 0 for other bytes is what isGroupHeader tests.
    switch (header) {
    case 0x8F: return 34;
    case 0x9F: return 33;
    case 0xAF: return 30;
    case 0xBF: return 13;
    case 0xCF: return 26;
    default: return 0;
    }
}

namespace {

// One received group, numbered as on the wire: byte 0 is the header, byte 1
// the first data byte, the checksum last. Missing bytes read as 0.
class Group {
public:
    Group(uint8_t header, std::span<const uint8_t> data) : header_(header), length_(groupDataLength(header))
    {
        // Surplus bytes are ignored, and missing ones keep the zeros that bytes_ starts with.
        const auto n = std::min<std::size_t>(data.size(), std::size_t(length_));
        std::copy_n(data.begin(), n, bytes_.begin() + 1);
        bytes_[0] = header;
    }

    // The station's rule: the last byte is the sum of the header and every
    // data byte before it, modulo 256.
    bool checksumOk() const
    {
        // The cast drops the carry after each addition: header 0xBF with data adding up to 0x50
        // gives 0x10F, so the checksum must be 0x0F.
        uint8_t sum = header_;
        for (int n = 1; n < length_; ++n)
            sum = uint8_t(sum + bytes_[n]);
        return sum == bytes_[length_];
    }

    int lo(int n) const { return bytes_[n] & 0x0F; }
    int hi(int n) const { return bytes_[n] >> 4; }
    bool bit(int n, int k) const { return (bytes_[n] >> k) & 1; }

    // The two nibbles written one after the other as decimal text and read
    // back as a number: a nibble above 9 adds a digit (0x1A -> 110).
    int bcd(int n) const
    {
        // The remainder keeps the result within one byte, so casts to uint8_t lose nothing: 0x59
        // gives 59, while 0xAA gives 1010 and then 242.
        const int h = hi(n), l = lo(n);
        return (l > 9 ? h * 100 + l : h * 10 + l) % 256;
    }

    // Minute, hour, day as BCD bytes n..n+2, month in lo(n+3).
    StationTimestamp stamp(int n) const
    {
        // hi(n+3) is left alone because the next value may start there, as hi(13) does after
        // stamp(10). Nothing checks that the fields form a real date.
        StationTimestamp t;
        t.Minute = uint8_t(bcd(n));
        t.Hour = uint8_t(bcd(n + 1));
        t.Day = uint8_t(bcd(n + 2));
        t.Month = uint8_t(lo(n + 3));
        return t;
    }

    // The same fields shifted by one nibble: each starts in hi(n) and carries
    // its tens in lo(n+1); the month is hi(n+3).
    StationTimestamp shiftedStamp(int n) const
    {
        // The bytes 50 24 31 70 (hex) read as minute 5 + 40 = 45, hour 2 + 10 = 12, day 3 and
        // month 7. lo(n) is not used, as it holds the last digit of the value before.
        StationTimestamp t;
        t.Minute = uint8_t(hi(n) + 10 * lo(n + 1));
        t.Hour = uint8_t(hi(n + 1) + 10 * lo(n + 2));
        t.Day = uint8_t(hi(n + 2) + 10 * lo(n + 3));
        t.Month = uint8_t(hi(n + 3));
        return t;
    }

private:
    // Room for the header and the longest group of 34 bytes; a longer length in groupDataLength
    // needs a larger array.
    std::array<uint8_t, 35> bytes_{};
    uint8_t header_;
    int length_;
};

// Three digit nibbles of a temperature; bit 3 of the tens nibble is the sign.
void temperature(int tenths, int units, int tens, uint16_t& magnitude, bool& positive)
{
    // The digits 3, 2 and 9 give a negative 123, that is -12.3: the 9 is the sign bit 8 plus a
    // tens digit of 1.
    positive = (tens & 0x8) == 0;
    if (!positive)
        tens -= 8;
    magnitude = uint16_t(tenths + 10 * units + 100 * tens);
}

} // namespace

bool DecodeGroup8F(std::span<const uint8_t> data, StationReadings& r)
{
    const Group g(0x8F, data);
    if (!g.checksumOk())
        return false;
    // Set only after the checksum has passed. No decoder clears it again, so StationLink can wait
    // until each group has come in at least once.
    r.GroupReceived[Group8F] = true;

    r.Clock.Second = uint8_t(g.bcd(1));
    r.Clock.Minute = uint8_t(g.bcd(2));
    r.Clock.Hour = uint8_t(g.bcd(3));
    r.Clock.Day = uint8_t(g.bcd(4));
    r.Clock.Month = uint8_t(g.lo(5));
    r.TimeAlarmMinute = uint8_t(g.bcd(6));
    r.TimeAlarmHour = uint8_t(g.bcd(7));

    r.IndoorHumidity = uint8_t(g.bcd(8));
    r.IndoorHumidityHi = uint16_t(g.bcd(9));
    r.IndoorHumidityHiTime = g.stamp(10);
    // The lowest value starts in the nibble after the month of stamp(10), units first, so its own
    // time is shifted by a nibble as well. Outdoor humidity repeats the pattern from byte 20 on.
    r.IndoorHumidityLo = uint16_t(g.hi(13) + 10 * g.lo(14));
    r.IndoorHumidityLoTime = g.shiftedStamp(14);
    r.IndoorHumidityAlarmHi = uint8_t(g.bcd(18));
    r.IndoorHumidityAlarmLo = uint8_t(g.bcd(19));

    r.OutdoorHumidity = uint8_t(g.bcd(20));
    r.OutdoorHumidityHi = uint16_t(g.bcd(21));
    r.OutdoorHumidityHiTime = g.stamp(22);
    r.OutdoorHumidityLo = uint16_t(g.hi(25) + 10 * g.lo(26));
    r.OutdoorHumidityLoTime = g.shiftedStamp(26);
    r.OutdoorHumidityAlarmHi = uint8_t(g.bcd(30));
    r.OutdoorHumidityAlarmLo = uint8_t(g.bcd(31));

    r.TimeAlarmOn = g.bit(33, 3);
    r.OutdoorHumidityAlarmLoOn = g.bit(33, 4);
    r.OutdoorHumidityAlarmHiOn = g.bit(33, 5);
    r.IndoorHumidityAlarmHiOn = g.bit(33, 6);
    r.IndoorHumidityAlarmLoOn = g.bit(33, 7);
    return true;
}

bool DecodeGroup9F(std::span<const uint8_t> data, StationReadings& r)
{
    const Group g(0x9F, data);
    if (!g.checksumOk())
        return false;
    r.GroupReceived[Group9F] = true;

    // A temperature takes three nibbles, lowest digit first. The current one ends in lo(2), so the
    // highest begins in hi(2) and ends on a byte boundary, where an ordinary stamp follows.
    temperature(g.lo(1), g.hi(1), g.lo(2), r.IndoorTemp, r.IndoorTempPositive);
    temperature(g.hi(2), g.lo(3), g.hi(3), r.IndoorTempHi, r.IndoorTempHiPositive);
    r.IndoorTempHiTime = g.stamp(4);
    temperature(g.hi(7), g.lo(8), g.hi(8), r.IndoorTempLo, r.IndoorTempLoPositive);
    r.IndoorTempLoTime = g.stamp(9);
    // Thresholds have two digits and a single bit for the hundred, so decimal digits reach 199 at
    // most.
    r.IndoorTempAlarmHi = uint16_t(g.hi(12) + 10 * g.lo(13) + 100 * g.bit(13, 4));
    r.IndoorTempAlarmLo = uint16_t(g.lo(14) + 10 * g.hi(14) + 100 * g.bit(15, 0));

    temperature(g.lo(16), g.hi(16), g.lo(17), r.OutdoorTemp, r.OutdoorTempPositive);
    temperature(g.hi(17), g.lo(18), g.hi(18), r.OutdoorTempHi, r.OutdoorTempHiPositive);
    r.OutdoorTempHiTime = g.stamp(19);
    temperature(g.hi(22), g.lo(23), g.hi(23), r.OutdoorTempLo, r.OutdoorTempLoPositive);
    r.OutdoorTempLoTime = g.stamp(24);
    r.OutdoorTempAlarmHi = uint16_t(g.hi(27) + 10 * g.lo(28) + 100 * g.bit(28, 4));
    r.OutdoorTempAlarmLo = uint16_t(g.lo(29) + 10 * g.hi(29) + 100 * g.bit(30, 0));

    r.OutdoorTempAlarmHiOn = g.bit(32, 4);
    r.OutdoorTempAlarmLoOn = g.bit(32, 5);
    r.IndoorTempAlarmHiOn = g.bit(32, 6);
    r.IndoorTempAlarmLoOn = g.bit(32, 7);
    return true;
}

bool DecodeGroupAF(std::span<const uint8_t> data, StationReadings& r)
{
    const Group g(0xAF, data);
    if (!g.checksumOk())
        return false;
    r.GroupReceived[GroupAF] = true;

    // Lowest digits come first: the bytes 13 10 (hex) give 3 + 10 + 0 + 1000 = 1013.
    r.PressureLocal = uint16_t(g.lo(1) + 10 * g.hi(1) + 100 * g.lo(2) + 1000 * g.hi(2));
    // Five digits do not always fit; the field keeps the low 16 bits.
    r.PressureSeaLevel =
        uint16_t(g.lo(3) + 10 * g.hi(3) + 100 * g.lo(4) + 1000 * g.hi(4) + 10000 * g.lo(5));
    // Trend and forecast share byte 6; the mask drops the top bit, leaving a trend of 0 to 7.
    r.PressureTrend = uint8_t(g.hi(6) & 0x7);
    r.Forecast = uint8_t(g.lo(6));

    r.IndoorDewPoint = uint16_t(g.bcd(7));
    r.IndoorDewPointHi = uint16_t(g.bcd(8));
    r.IndoorDewPointHiTime = g.stamp(9);
    r.IndoorDewPointLo = uint16_t(g.hi(12) + 10 * g.lo(13));
    r.IndoorDewPointLoTime = g.shiftedStamp(13);
    // The station sends these thresholds less one.
    r.IndoorDewPointAlarm = uint16_t(g.lo(17) + 1);
    r.OutdoorDewPointAlarm = uint16_t(g.hi(17) + 1);

    r.OutdoorDewPoint = uint16_t(g.bcd(18));
    r.OutdoorDewPointHi = uint16_t(g.bcd(19));
    r.OutdoorDewPointHiTime = g.stamp(20);
    r.OutdoorDewPointLo = uint16_t(g.hi(23) + 10 * g.lo(24));
    r.OutdoorDewPointLoTime = g.shiftedStamp(24);

    // Sent less one like the dew point thresholds, so a nibble of 0 to 15 means 1 to 16.
    r.PressureAlarm = uint16_t(g.lo(29) + 1);
    r.IndoorDewPointAlarmOn = g.bit(29, 5);
    r.OutdoorDewPointAlarmOn = g.bit(29, 6);
    r.PressureAlarmOn = g.bit(29, 7);
    return true;
}

bool DecodeGroupBF(std::span<const uint8_t> data, StationReadings& r)
{
    const Group g(0xBF, data);
    if (!g.checksumOk())
        return false;
    r.GroupReceived[GroupBF] = true;

    // The second byte adds the hundreds: 45 01 (hex) gives 145. The two amounts below use a full
    // second byte and so have four digits.
    r.RainRate = uint16_t(g.bcd(1) + 100 * g.lo(2));
    r.RainYesterday = uint16_t(g.bcd(3) + 100 * g.bcd(4));
    r.RainTotal = uint16_t(g.bcd(5) + 100 * g.bcd(6));
    r.RainTotalSince = g.stamp(7);
    r.RainAlarm = uint16_t(g.bcd(11) + 100 * g.lo(12));
    // The switch sits in the high nibble of byte 12, so lo(12) above is free of it.
    r.RainAlarmOn = g.bit(12, 4);
    return true;
}

bool DecodeGroupCF(std::span<const uint8_t> data, StationReadings& r)
{
    const Group g(0xCF, data);
    if (!g.checksumOk())
        return false;
    r.GroupReceived[GroupCF] = true;

    // Speed and direction share byte 2. The bytes 23 51 27 (hex) give a speed of 23 + 100 = 123
    // tenths and a direction of 5 + 270 = 275 degrees. Average and gust are packed the same way.
    r.WindSpeed = uint16_t(g.bcd(1) + 100 * g.lo(2));
    r.WindDirection = uint16_t(g.hi(2) + 10 * g.bcd(3));
    r.WindAverageSpeed = uint16_t(g.bcd(4) + 100 * g.lo(5));
    r.WindAverageDirection = uint16_t(g.hi(5) + 10 * g.bcd(6));
    r.WindGustHi = uint16_t(g.bcd(7) + 100 * g.lo(8));
    r.WindGustHiDirection = uint16_t(g.hi(8) + 10 * g.bcd(9));
    r.WindGustHiTime = g.stamp(10);
    r.WindAlarm = uint8_t(g.hi(13) + 10 * g.lo(14) + 100 * g.bit(14, 4));

    // Wind chill is stored with its sign, unlike the temperatures; the sign bits lie apart from
    // the digits, in byte 21.
    r.WindChill = g.bit(21, 5) ? -g.bcd(16) : g.bcd(16);
    r.WindChillLo = g.bit(21, 4) ? -g.bcd(17) : g.bcd(17);
    r.WindChillLoTime = g.stamp(18);
    const int chillAlarm = g.bcd(22) + 100 * g.bit(23, 4);
    r.WindChillAlarm = g.bit(23, 3) ? -chillAlarm : chillAlarm;
    r.WindChillAlarmOn = g.bit(25, 1);
    r.WindAlarmOn = g.bit(25, 2);

    // Keeps the highest speed since StationLink::minuteTick last moved this field into its history
    // and set it to 0.
    if (r.WindSpeed > r.WindMaxThisMinute)
        r.WindMaxThisMinute = r.WindSpeed;
    return true;
}

bool DecodeGroup(uint8_t header, std::span<const uint8_t> data, StationReadings& r)
{
    // Must cover the same headers as groupDataLength: one with a length but no case here would be
    // read from the port and then counted as rejected.
    switch (header) {
    case 0x8F: return DecodeGroup8F(data, r);
    case 0x9F: return DecodeGroup9F(data, r);
    case 0xAF: return DecodeGroupAF(data, r);
    case 0xBF: return DecodeGroupBF(data, r);
    case 0xCF: return DecodeGroupCF(data, r);
    default: return false;
    }
}
