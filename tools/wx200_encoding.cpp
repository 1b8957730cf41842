/*
 * Packs a StationReadings into the byte layout of one WX200 group. encodeGroup picks the encoder
 * for the header; that encoder fills a GroupWriter field by field, and finish() adds the checksum
 * and hands the bytes over. Most numbers are decimal digits, one to a nibble, and many fields
 * begin in the middle of a byte, so neighbouring fields often share one. The nibble writers leave
 * the other half of the byte alone, which is what lets the encoders write such neighbours in
 * either order.
 */
#include "tools/wx200_encoding.h"

#include "station/group_decoders.h"

#include <cstdlib>

namespace {

// A group under construction, numbered as on the wire (byte 0 the header).
class GroupWriter {
public:
    // The size is the header plus groupDataLength(header), and finish() uses the last of these
    // bytes for the checksum. The zero fill matters: bit() only sets bits, and positions no
    // encoder writes are sent as 0.
    explicit GroupWriter(uint8_t header) : bytes_(std::size_t(groupDataLength(header)) + 1, 0)
    {
        bytes_[0] = header;
    }

    // lo and hi replace one nibble and keep the other, cutting the value to four bits. A flag set
    // by bit() in the same nibble would be overwritten, so digits go in before flags there.
    void lo(int n, int v) { bytes_[n] = uint8_t((bytes_[n] & 0xF0) | (v & 0x0F)); }
    void hi(int n, int v) { bytes_[n] = uint8_t((bytes_[n] & 0x0F) | ((v & 0x0F) << 4)); }
    void bit(int n, int k, bool on)
    {
        if (on)
            bytes_[n] = uint8_t(bytes_[n] | (1 << k));
    }
    // Two decimal digits, 0-99.
    void bcd(int n, int v)
    {
        // Hundreds are dropped without notice: 104 is written as 04. Callers with larger values
        // send the hundreds separately.
        hi(n, (v / 10) % 10);
        lo(n, v % 10);
    }
    // bcd(n) for the last two digits, lo(n+1) for the hundreds.
    void bcdHundreds(int n, int v)
    {
        // 123 at byte 1 gives 0x23 in byte 1 and 1 in the low half of byte 2, whose high half
        // stays free for another field.
        bcd(n, v % 100);
        lo(n + 1, v / 100);
    }
    // Takes three and a half bytes and leaves the high half of byte n+3 to the next field. Seconds
    // are not sent.
    void stamp(int n, const StationTimestamp& t)
    {
        bcd(n, t.Minute);
        bcd(n + 1, t.Hour);
        bcd(n + 2, t.Day);
        lo(n + 3, t.Month);
    }
    // Each field's units in hi(k), its tens in lo(k+1); the month in hi(n+3).
    void shiftedStamp(int n, const StationTimestamp& t)
    {
        // Minute 47 at byte 14 puts 7 in the high half of byte 14 and 4 in the low half of byte
        // 15; the hour then starts in the high half of byte 15.
        unitsTens(n, t.Minute);
        unitsTens(n + 1, t.Hour);
        unitsTens(n + 2, t.Day);
        hi(n + 3, t.Month);
    }
    // A two-digit number with its units in hi(n) and its tens in lo(n+1).
    void unitsTens(int n, int v)
    {
        hi(n, v % 10);
        lo(n + 1, (v / 10) % 10);
    }

    // A temperature's three nibbles, each given as byte and half; the sign
    // rides in bit 3 of the tens nibble.
    struct Nibble {
        int byte;
        bool high;
    };
    void temperature(Nibble tenths, Nibble units, Nibble tens, uint16_t magnitude, bool positive)
    {
        put(tenths, magnitude % 10);
        put(units, (magnitude / 10) % 10);
        // The tens digit has three bits, hence the modulo, which keeps an oversized value out of
        // the sign bit. -3.5 degrees, magnitude 35, is sent as 5, 3 and 0 + 8 = 8.
        put(tens, (magnitude / 100) % 8 + (positive ? 0 : 8));
    }

    std::vector<uint8_t> finish()
    {
        // Must come after all fields are written, as the sum covers them. The buffer is then moved
        // out, so a writer can finish only once.
        bytes_.back() = groupChecksum(bytes_);
        return std::move(bytes_);
    }

private:
    void put(Nibble n, int v) { n.high ? hi(n.byte, v) : lo(n.byte, v); }
    std::vector<uint8_t> bytes_;
};

using N = GroupWriter::Nibble;

std::vector<uint8_t> encode8F(const StationReadings& r)
{
    GroupWriter g(0x8F);
    g.bcd(1, r.Clock.Second);
    g.bcd(2, r.Clock.Minute);
    g.bcd(3, r.Clock.Hour);
    g.bcd(4, r.Clock.Day);
    g.lo(5, r.Clock.Month);
    g.bcd(6, r.TimeAlarmMinute);
    g.bcd(7, r.TimeAlarmHour);

    g.bcd(8, r.IndoorHumidity);
    g.bcd(9, r.IndoorHumidityHi);
    g.stamp(10, r.IndoorHumidityHiTime);
    // The time of the high ends in the low half of byte 13, so the low value starts in its high
    // half and the time after it is shifted by a nibble. The month in the high half of byte 17
    // brings the layout back to whole bytes at 18.
    g.unitsTens(13, r.IndoorHumidityLo);
    g.shiftedStamp(14, r.IndoorHumidityLoTime);
    g.bcd(18, r.IndoorHumidityAlarmHi);
    g.bcd(19, r.IndoorHumidityAlarmLo);

    // The outdoor block repeats the indoor layout 12 bytes further on.
    g.bcd(20, r.OutdoorHumidity);
    g.bcd(21, r.OutdoorHumidityHi);
    g.stamp(22, r.OutdoorHumidityHiTime);
    g.unitsTens(25, r.OutdoorHumidityLo);
    g.shiftedStamp(26, r.OutdoorHumidityLoTime);
    g.bcd(30, r.OutdoorHumidityAlarmHi);
    g.bcd(31, r.OutdoorHumidityAlarmLo);

    g.bit(33, 3, r.TimeAlarmOn);
    g.bit(33, 4, r.OutdoorHumidityAlarmLoOn);
    g.bit(33, 5, r.OutdoorHumidityAlarmHiOn);
    g.bit(33, 6, r.IndoorHumidityAlarmHiOn);
    g.bit(33, 7, r.IndoorHumidityAlarmLoOn);
    return g.finish();
}

std::vector<uint8_t> encode9F(const StationReadings& r)
{
    GroupWriter g(0x9F);
    g.temperature(N{1, false}, N{1, true}, N{2, false}, r.IndoorTemp, r.IndoorTempPositive);
    g.temperature(N{2, true}, N{3, false}, N{3, true}, r.IndoorTempHi, r.IndoorTempHiPositive);
    g.stamp(4, r.IndoorTempHiTime);
    g.temperature(N{7, true}, N{8, false}, N{8, true}, r.IndoorTempLo, r.IndoorTempLoPositive);
    g.stamp(9, r.IndoorTempLoTime);
    // Alarm limits are whole degrees with a single bit for the hundreds, so 199 is the most that
    // fits. A high limit of 104 is sent as 4, 0 and a set bit.
    g.unitsTens(12, r.IndoorTempAlarmHi);
    g.bit(13, 4, r.IndoorTempAlarmHi >= 100);
    g.bcd(14, r.IndoorTempAlarmLo % 100);
    g.bit(15, 0, r.IndoorTempAlarmLo >= 100);

    // The same layout as indoors, 15 bytes further on.
    g.temperature(N{16, false}, N{16, true}, N{17, false}, r.OutdoorTemp, r.OutdoorTempPositive);
    g.temperature(N{17, true}, N{18, false}, N{18, true}, r.OutdoorTempHi, r.OutdoorTempHiPositive);
    g.stamp(19, r.OutdoorTempHiTime);
    g.temperature(N{22, true}, N{23, false}, N{23, true}, r.OutdoorTempLo, r.OutdoorTempLoPositive);
    g.stamp(24, r.OutdoorTempLoTime);
    g.unitsTens(27, r.OutdoorTempAlarmHi);
    g.bit(28, 4, r.OutdoorTempAlarmHi >= 100);
    g.bcd(29, r.OutdoorTempAlarmLo % 100);
    g.bit(30, 0, r.OutdoorTempAlarmLo >= 100);

    g.bit(32, 4, r.OutdoorTempAlarmHiOn);
    g.bit(32, 5, r.OutdoorTempAlarmLoOn);
    g.bit(32, 6, r.IndoorTempAlarmHiOn);
    g.bit(32, 7, r.IndoorTempAlarmLoOn);
    return g.finish();
}

std::vector<uint8_t> encodeAF(const StationReadings& r)
{
    GroupWriter g(0xAF);
    const int local = r.PressureLocal;
    g.bcd(1, local % 100);
    g.bcd(2, (local / 100) % 100);
    const int sea = r.PressureSeaLevel;
    // Five digits, lowest pair first: 10123 becomes 0x23, 0x01 and a final 1 in the low half of
    // byte 5.
    g.bcd(3, sea % 100);
    g.bcd(4, (sea / 100) % 100);
    g.lo(5, sea / 10000);
    g.hi(6, r.PressureTrend & 0x7);
    g.lo(6, r.Forecast);

    g.bcd(7, r.IndoorDewPoint);
    g.bcd(8, r.IndoorDewPointHi);
    g.stamp(9, r.IndoorDewPointHiTime);
    g.unitsTens(12, r.IndoorDewPointLo);
    g.shiftedStamp(13, r.IndoorDewPointLoTime);
    // Stored less one, so that 1 to 16 fits a nibble: an alarm of 5 is sent as 4. The two dew
    // point alarms share this byte.
    g.lo(17, r.IndoorDewPointAlarm - 1);
    g.hi(17, r.OutdoorDewPointAlarm - 1);

    g.bcd(18, r.OutdoorDewPoint);
    g.bcd(19, r.OutdoorDewPointHi);
    g.stamp(20, r.OutdoorDewPointHiTime);
    g.unitsTens(23, r.OutdoorDewPointLo);
    g.shiftedStamp(24, r.OutdoorDewPointLoTime);

    g.lo(29, r.PressureAlarm - 1);
    g.bit(29, 5, r.IndoorDewPointAlarmOn);
    g.bit(29, 6, r.OutdoorDewPointAlarmOn);
    g.bit(29, 7, r.PressureAlarmOn);
    return g.finish();
}

std::vector<uint8_t> encodeBF(const StationReadings& r)
{
    GroupWriter g(0xBF);
    g.bcdHundreds(1, r.RainRate);
    g.bcd(3, r.RainYesterday % 100);
    g.bcd(4, (r.RainYesterday / 100) % 100);
    g.bcd(5, r.RainTotal % 100);
    g.bcd(6, (r.RainTotal / 100) % 100);
    g.stamp(7, r.RainTotalSince);
    g.bcdHundreds(11, r.RainAlarm);
    // The flag sits just above the hundreds digit of the rain alarm in byte 12.
    g.bit(12, 4, r.RainAlarmOn);
    return g.finish();
}

std::vector<uint8_t> encodeCF(const StationReadings& r)
{
    GroupWriter g(0xCF);
    g.bcdHundreds(1, r.WindSpeed);
    // The direction's units fill the half byte left by the speed's hundreds: 275 puts 5 here and
    // 27 in the next byte.
    g.hi(2, r.WindDirection % 10);
    g.bcd(3, r.WindDirection / 10);
    g.bcdHundreds(4, r.WindAverageSpeed);
    g.hi(5, r.WindAverageDirection % 10);
    g.bcd(6, r.WindAverageDirection / 10);
    g.bcdHundreds(7, r.WindGustHi);
    g.hi(8, r.WindGustHiDirection % 10);
    g.bcd(9, r.WindGustHiDirection / 10);
    g.stamp(10, r.WindGustHiTime);
    g.unitsTens(13, r.WindAlarm);
    g.bit(14, 4, r.WindAlarm >= 100);

    // Digits are taken from the absolute value, because a negative remainder would give a wrong
    // nibble; the signs travel as bits in byte 21.
    g.bcd(16, std::abs(r.WindChill));
    g.bcd(17, std::abs(r.WindChillLo));
    g.bit(21, 5, r.WindChill < 0);
    g.bit(21, 4, r.WindChillLo < 0);
    // Its month goes into the low half of byte 21 and so leaves the two sign bits set above
    // intact.
    g.stamp(18, r.WindChillLoTime);
    g.bcd(22, std::abs(r.WindChillAlarm) % 100);
    g.bit(23, 4, std::abs(r.WindChillAlarm) >= 100);
    g.bit(23, 3, r.WindChillAlarm < 0);
    g.bit(25, 1, r.WindChillAlarmOn);
    g.bit(25, 2, r.WindAlarmOn);
    return g.finish();
}

} // namespace

// Adds all bytes but the last, modulo 256, so the result is the same whether or not the checksum
// is already in place: 0x8F and 0x80 give 0x0F. Comparing i + 1 with the size keeps an empty group
// from underflowing; it yields 0.
uint8_t groupChecksum(const std::vector<uint8_t>& group)
{
    uint8_t sum = 0;
    for (std::size_t i = 0; i + 1 < group.size(); ++i)
        sum = uint8_t(sum + group[i]);
    return sum;
}

std::vector<uint8_t> encodeGroup(uint8_t header, const StationReadings& r)
{
    // An unknown header is turned away here, before a GroupWriter would size its buffer from it.
    switch (header) {
    case 0x8F: return encode8F(r);
    case 0x9F: return encode9F(r);
    case 0xAF: return encodeAF(r);
    case 0xBF: return encodeBF(r);
    case 0xCF: return encodeCF(r);
    default: return {};
    }
}
