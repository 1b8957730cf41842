#pragma once

#include "config/display_units.h"
#include "platform/regional_formats.h"
#include "history/weather_log_reader.h"

#include <QString>

// How the history shows the log's values in the units chosen for the
// screen. The log holds the station's units (°C, mb, m/s, mm); values are
// converted when they are shown, never when they are read. In the station's
// own units everything reads as it always has: the log's unit names ("mb",
// "mm/h") and the decimals of its columns.

enum class LogQuantity {
    Humidity,     // %, never converted
    Temperature,  // °C
    Pressure,     // mb = hPa
    RainRate,     // mm/h
    Rain,         // mm
    WindSpeed,    // m/s
    Direction,    // °, never converted
};

LogQuantity logQuantity(LogColumn column);

// True while `units` show the quantity as the log holds it.
bool inStationUnit(LogQuantity quantity, const DisplaySettings& units);
// The unit written beside a value: "°F", "inHg", "in/h", "in", "Bft"; the
// log's own names in the station's units ("°C", "mb", "mm/h", "mm", "m/s").
QString shownUnit(LogQuantity quantity, const DisplaySettings& units);
QString shownUnit(LogColumn column, const DisplaySettings& units);
// A value of the log in the chosen unit (a whole Beaufort force for Bft).
double shownValue(LogQuantity quantity, double value, const DisplaySettings& units);
// A difference of `stationSpan` in the station's unit as a difference in
// the chosen unit, for the minimum sizes of a chart's scale.
double shownSpan(LogQuantity quantity, double stationSpan, const DisplaySettings& units);
// Decimals: `stationDecimals` (what the program has always shown there) in
// the station's unit, what a reader of the chosen unit expects otherwise.
int shownDecimals(LogQuantity quantity, int stationDecimals, const DisplaySettings& units);
int shownDecimals(LogColumn column, const DisplaySettings& units);
// A log value converted and written with its decimals and the regional
// decimal separator; no unit. NaN gives an empty text.
QString shownNumber(LogQuantity quantity, double value, int stationDecimals, const DisplaySettings& units,
                    const RegionalFormats& regional);
// A column's value as the read-out and the table for a spreadsheet write it;
// empty for a missing value. In the station's units the same as logValueText.
QString shownValueText(LogColumn column, float value, const DisplaySettings& units, const RegionalFormats& regional);

