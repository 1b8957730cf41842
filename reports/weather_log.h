#pragma once

#include "history/log_header.h"
#include "platform/regional_formats.h"
#include "station/station_readings.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>

// The weather log: one header line per file, one data line per snapshot.

// The file of the period that holds `today`: 0 daily, 1 weekly, 2 monthly;
// empty for any other period. A regional date with path separators (such as
// "3/5/2001") has them turned into "-" so the file stays in the log folder.
QString logFileName(uint8_t logFilePeriod, const QDate& today, const RegionalFormats& regional);

// Four week numbers a month: days 1-6, 7-13, 14-20, 21-27, 28-31.
int logWeekNumber(const QDate& date);

// The snapshot's time: the station clock in the computer's year (the year
// before or after when that puts it within a day of the computer's date
// across New Year), or the computer's date and time when the station has
// sent no valid clock.
QDateTime logSnapshotTime(const StationTimestamp& clock, const QDateTime& now);

QString buildLogLine(const StationReadings& r, const QDateTime& snapshot, const RegionalFormats& regional);
