#pragma once

#include "platform/regional_formats.h"
#include "station/station_readings.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// The APRS weather file "wxaprs.txt": a time stamp and the weather fields of
// an APRS complete weather report.

inline const QString AprsFileName = QStringLiteral("wxaprs.txt");

// Nearest integer, an exact half to the even neighbour.
long long roundHalfEven(float x);

// "Mär 05 2001 14:30": regional short month name, day, year, hh:mm.
QString aprsTimeLine(const QDateTime& at, const RegionalFormats& regional);

// "270/008g013t025h85b10205r000P040/". Conversions in 32-bit floating point.
QString aprsWeatherLine(const StationReadings& r, bool normalRainGauge);

// Both lines; the time from the computer, or from the station clock (year
// 2001) when usePcTime is false.
QStringList buildAprsLines(const StationReadings& r, bool usePcTime, bool normalRainGauge, const QDateTime& now,
                           const RegionalFormats& regional);

// The APRS file in `folder` as "APRS..." shows it (line ends as "\n", none
// after the last line); nothing when it cannot be read.
std::optional<QString> readAprsFileText(const QString& folder);
