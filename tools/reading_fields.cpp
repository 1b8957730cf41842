/*
 * Builds one constant table that maps each reading's name to its group header, its allowed range
 * and a pair of functions that read and write it as int64_t. Macros generate the rows, so a
 * field's text name and the member it touches come from the same token. findReadingField searches
 * the table by name, and readingFields hands out the whole of it for iteration. The table is never
 * modified and lives as long as the program, so callers may keep pointers to its rows.
 */
#include "tools/reading_fields.h"

namespace {

// The two lambdas capture nothing, which is what lets them convert to the plain function pointers
// in ReadingField. The setter casts to the member's own type without checking the range, so a
// caller must compare the number with lo and hi first, as parseScenario does.
#define WX_FIELD(hdr, path, nameText, lo, hi)                                                    \
    ReadingField                                                                                 \
    {                                                                                            \
        nameText, hdr, lo, hi, [](const StationReadings& r) -> int64_t { return r.path; },       \
            [](StationReadings& r, int64_t v) { r.path = static_cast<decltype(r.path)>(v); }     \
    }
// `#f` turns the member name into the row's name, so renaming a member in StationReadings also
// renames the key that scenario files must use.
#define VALUE(hdr, f, lo, hi) WX_FIELD(hdr, f, #f, lo, hi)
// The range 0..1 does more than limit the value: parseScenario recognises a flag by exactly this
// range and then also accepts true and false.
#define FLAG(hdr, f) WX_FIELD(hdr, f, #f, 0, 1)
// A time stamp without seconds: only the clock has them.
#define STAMP(hdr, f)                                                                            \
    WX_FIELD(hdr, f.Minute, #f ".Minute", 0, 59), WX_FIELD(hdr, f.Hour, #f ".Hour", 0, 23),      \
        WX_FIELD(hdr, f.Day, #f ".Day", 0, 31), WX_FIELD(hdr, f.Month, #f ".Month", 0, 12)
// Temperatures: magnitude in tenths and its sign flag.
#define TEMP(hdr, f) VALUE(hdr, f, 0, 799), FLAG(hdr, f##Positive)

// Names must stay unique, because the search returns the first match. STAMP adds four rows and
// TEMP two: TEMP(0x9F, IndoorTemp) gives IndoorTemp with 0..799 and IndoorTempPositive with 0..1.
// A temperature of -4.0 is therefore stored as 40 with its flag at 0.
const ReadingField kFields[] = {
    WX_FIELD(0x8F, Clock.Second, "Clock.Second", 0, 59),
    STAMP(0x8F, Clock),
    VALUE(0x8F, TimeAlarmMinute, 0, 59),
    VALUE(0x8F, TimeAlarmHour, 0, 23),
    FLAG(0x8F, TimeAlarmOn),
    VALUE(0x8F, IndoorHumidity, 0, 99),
    VALUE(0x8F, IndoorHumidityAlarmLo, 0, 99),
    VALUE(0x8F, IndoorHumidityAlarmHi, 0, 99),
    STAMP(0x8F, IndoorHumidityLoTime),
    VALUE(0x8F, IndoorHumidityLo, 0, 99),
    STAMP(0x8F, IndoorHumidityHiTime),
    VALUE(0x8F, IndoorHumidityHi, 0, 99),
    FLAG(0x8F, IndoorHumidityAlarmHiOn),
    FLAG(0x8F, IndoorHumidityAlarmLoOn),
    VALUE(0x8F, OutdoorHumidity, 0, 99),
    VALUE(0x8F, OutdoorHumidityAlarmLo, 0, 99),
    VALUE(0x8F, OutdoorHumidityAlarmHi, 0, 99),
    STAMP(0x8F, OutdoorHumidityLoTime),
    VALUE(0x8F, OutdoorHumidityLo, 0, 99),
    STAMP(0x8F, OutdoorHumidityHiTime),
    VALUE(0x8F, OutdoorHumidityHi, 0, 99),
    FLAG(0x8F, OutdoorHumidityAlarmHiOn),
    FLAG(0x8F, OutdoorHumidityAlarmLoOn),

    TEMP(0x9F, IndoorTemp),
    VALUE(0x9F, IndoorTempAlarmLo, 0, 199),
    VALUE(0x9F, IndoorTempAlarmHi, 0, 199),
    STAMP(0x9F, IndoorTempLoTime),
    TEMP(0x9F, IndoorTempLo),
    STAMP(0x9F, IndoorTempHiTime),
    TEMP(0x9F, IndoorTempHi),
    FLAG(0x9F, IndoorTempAlarmHiOn),
    FLAG(0x9F, IndoorTempAlarmLoOn),
    TEMP(0x9F, OutdoorTemp),
    VALUE(0x9F, OutdoorTempAlarmLo, 0, 199),
    VALUE(0x9F, OutdoorTempAlarmHi, 0, 199),
    STAMP(0x9F, OutdoorTempLoTime),
    TEMP(0x9F, OutdoorTempLo),
    STAMP(0x9F, OutdoorTempHiTime),
    TEMP(0x9F, OutdoorTempHi),
    FLAG(0x9F, OutdoorTempAlarmHiOn),
    FLAG(0x9F, OutdoorTempAlarmLoOn),

    VALUE(0xAF, PressureLocal, 0, 9999),
    VALUE(0xAF, PressureSeaLevel, 0, 65535),
    VALUE(0xAF, PressureAlarm, 1, 16),
    FLAG(0xAF, PressureAlarmOn),
    VALUE(0xAF, PressureTrend, 0, 7),
    VALUE(0xAF, Forecast, 0, 15),
    VALUE(0xAF, IndoorDewPoint, 0, 99),
    VALUE(0xAF, IndoorDewPointAlarm, 1, 16),
    STAMP(0xAF, IndoorDewPointLoTime),
    VALUE(0xAF, IndoorDewPointLo, 0, 99),
    STAMP(0xAF, IndoorDewPointHiTime),
    VALUE(0xAF, IndoorDewPointHi, 0, 99),
    FLAG(0xAF, IndoorDewPointAlarmOn),
    VALUE(0xAF, OutdoorDewPoint, 0, 99),
    VALUE(0xAF, OutdoorDewPointAlarm, 1, 16),
    STAMP(0xAF, OutdoorDewPointLoTime),
    VALUE(0xAF, OutdoorDewPointLo, 0, 99),
    STAMP(0xAF, OutdoorDewPointHiTime),
    VALUE(0xAF, OutdoorDewPointHi, 0, 99),
    FLAG(0xAF, OutdoorDewPointAlarmOn),

    VALUE(0xBF, RainRate, 0, 999),
    VALUE(0xBF, RainYesterday, 0, 9999),
    VALUE(0xBF, RainTotal, 0, 9999),
    VALUE(0xBF, RainAlarm, 0, 999),
    STAMP(0xBF, RainTotalSince),
    FLAG(0xBF, RainAlarmOn),

    VALUE(0xCF, WindSpeed, 0, 999),
    VALUE(0xCF, WindDirection, 0, 359),
    VALUE(0xCF, WindAverageSpeed, 0, 999),
    VALUE(0xCF, WindAverageDirection, 0, 359),
    VALUE(0xCF, WindGustHi, 0, 999),
    VALUE(0xCF, WindGustHiDirection, 0, 359),
    STAMP(0xCF, WindGustHiTime),
    VALUE(0xCF, WindAlarm, 0, 199),
    FLAG(0xCF, WindAlarmOn),
    VALUE(0xCF, WindChill, -99, 99),
    VALUE(0xCF, WindChillLo, -99, 99),
    STAMP(0xCF, WindChillLoTime),
    VALUE(0xCF, WindChillAlarm, -199, 199),
    FLAG(0xCF, WindChillAlarmOn),
};

#undef TEMP
#undef STAMP
#undef FLAG
#undef VALUE
#undef WX_FIELD

} // namespace

std::span<const ReadingField> readingFields() { return kFields; }

// Compares the full name, case included, row by row; "clock.day" does not find "Clock.Day".
const ReadingField* findReadingField(std::string_view name)
{
    // The loop variable must be a reference: the address returned has to be that of the table row,
    // not of a local copy.
    for (const ReadingField& f : kFields)
        if (f.name == name)
            return &f;
    return nullptr;
}
