#pragma once

#include "reports/station_units.h"
#include "station/station_readings.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <cstdint>

// Number and date pieces shared by the output files. Files always use a
// decimal point, whatever the desktop's separator.

// tenths / 10 with exactly one decimal, right-aligned in at least width.
QString tenthsText(int tenths, int width);
// x rounded to one decimal, right-aligned in at least width.
QString fixed1(double x, int width);
// An integer right-aligned in at least width (no cut when longer).
QString intText(long long x, int width = 0);

// A station stamp as a date of 2001 and a time hh:mm:00; when that is no valid
// date and time, the computer's date and time instead (both of them).
struct DateAndTime {
    QDate date;
    QTime time;
};
DateAndTime StationDateTime(int day, int month, int hour, int minute, const QDateTime& now);
inline DateAndTime StationDateTime(const StationTimestamp& t, const QDateTime& now)
{
    return StationDateTime(t.Day, t.Month, t.Hour, t.Minute, now);
}
