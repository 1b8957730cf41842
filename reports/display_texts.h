#pragma once

#include "config/display_units.h"
#include "platform/regional_formats.h"
#include "station/station_readings.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// The quantities a person reads, one field each, in the order of the main
// window's panels (ui/main_window_panels.cpp maps them to its `Label…`
// controls). Alarm fields hold the station's alarm settings.
enum class ShownField : uint8_t {
    Time, Date, AlarmClock,
    IndoorHumidity, IndoorHumidityHi, IndoorHumidityHiTime, IndoorHumidityLo, IndoorHumidityLoTime,
    IndoorHumidityAlarmHi, IndoorHumidityAlarmLo,
    OutdoorHumidity, OutdoorHumidityHi, OutdoorHumidityHiTime, OutdoorHumidityLo, OutdoorHumidityLoTime,
    OutdoorHumidityAlarmHi, OutdoorHumidityAlarmLo,
    IndoorTemp, IndoorTempHi, IndoorTempHiTime, IndoorTempLo, IndoorTempLoTime, IndoorTempAlarmHi, IndoorTempAlarmLo,
    OutdoorTemp, OutdoorTempHi, OutdoorTempHiTime, OutdoorTempLo, OutdoorTempLoTime, OutdoorTempAlarmHi,
    OutdoorTempAlarmLo,
    PressureLocal, PressureSeaLevel, PressureTrend, Forecast, PressureAlarm,
    IndoorDewPoint, IndoorDewPointHi, IndoorDewPointHiTime, IndoorDewPointLo, IndoorDewPointLoTime,
    IndoorDewPointAlarm,
    OutdoorDewPoint, OutdoorDewPointHi, OutdoorDewPointHiTime, OutdoorDewPointLo, OutdoorDewPointLoTime,
    OutdoorDewPointAlarm,
    RainRate, RainYesterday, RainTotal, RainTotalSince, RainAlarm,
    Wind, WindAverage, WindGust, WindMaxLastFiveMinutes, WindGustTime, WindAlarm,
    WindChill, WindChillLo, WindChillLoTime, WindChillAlarm,
    Count
};
inline constexpr int ShownFieldCount = int(ShownField::Count);

// The bars beside the current values, in the station's units.
enum class ShownBar : uint8_t { IndoorHumidity, OutdoorHumidity, OutdoorTemp, IndoorTemp, Wind, Count };
inline constexpr int ShownBarCount = int(ShownBar::Count);

// The texts and bar positions a person reads, built from the readings
// without any widget (ShownTexts keeps them; a view only copies them into
// its controls).
namespace DisplayTexts {

// Unit words of the two alarms whose units the station does not state: the
// wind alarm is a whole-number speed, the wind chill alarm whole degrees.
inline const QString WindAlarmUnit = QStringLiteral(" m/s");
inline const QString WindChillAlarmUnit = QStringLiteral(" °C");

QString wholeNumber(qint64 value);
// 215 -> "21,5" (German), 210 -> "21", 5 -> "0,5".
QString tenths(unsigned value, const RegionalFormats& formats);
// "+" or "-" by the sign flag, then the tenths of the magnitude ("-0" included).
QString signedTenths(unsigned magnitude, bool positive, const RegionalFormats& formats);

// The time and the date (year 2001) of a station stamp; empty when the stamp
// holds no valid time or no valid date of 2001.
std::optional<QTime> stampTime(const StationTimestamp& stamp);
std::optional<QDate> stampDate(const StationTimestamp& stamp);
// Time, two blanks, date; empty when the stamp is absent or invalid, so the
// field keeps what it shows.
std::optional<QString> stampText(const StationTimestamp& stamp, const RegionalFormats& formats);
// The stamp text of a time text and a date text.
QString joinedStamp(const QString& time, const QString& date);

// Everything the formats can make of a stamp's time and of its date: each
// hour with each minute (the seconds take the same digits as the minutes, so
// the widest pair shows in both places) and each day of 2001. A field holds
// every stamp when it holds the widest time joined to the widest date.
struct StampSamples {
    QStringList times;
    QStringList dates;
};
StampSamples stampSamples(const RegionalFormats& formats);

// "Alarm bei " + threshold + unit when armed, else "Alarm: n/a".
QString alarmText(bool on, qint64 threshold, const QString& unit);
QString alarmClockText(const StationReadings& r);

// Bar positions before clamping to the bar's range.
int temperatureBar(unsigned magnitude, bool positive);  // tenths dropped
int windBar(unsigned speedTenths);                      // half to even
int clampToRange(int value, int minimum, int maximum);

// One step of the refresh, in the order a view applies them.
struct Step {
    enum Kind {
        Text,      // `field` gets `text`, or keeps its text when empty
        Bar,       // `bar` gets `value` (already clamped)
        Trend,     // trend word `text` for the trend field and the picture, code `value`
        WindRose,  // wind rose marker for the direction `value`
    };
    Kind kind;
    ShownField field = ShownField::Time;
    ShownBar bar = ShownBar::IndoorHumidity;
    std::optional<QString> text;
    int value = 0;
};

struct BarRange {
    int minimum;
    int maximum;
};
BarRange barRange(ShownBar bar);

// The whole refresh for these readings, in the language of the installed
// catalogue and the chosen units. `now` stands in for the station clock while
// it is absent. With the station's own units (the default) every text is the
// one the window has always shown.
std::vector<Step> refreshSteps(const StationReadings& r, const RegionalFormats& formats, const QDateTime& now,
                               const DisplaySettings& units = {});

// The three scale marks beside a bar (top, middle, bottom, each ending in
// "-"), in the chosen unit. The bars themselves keep the station's units, so
// the marks stay where they are and name the value there.
std::array<QString, 3> barScale(ShownBar bar, const DisplaySettings& units);


// The trend picture file for a trend code, or empty for codes without one.
QString trendPictureFile(uint8_t code);

}  // namespace DisplayTexts
