#pragma once

#include "platform/windows1252.h"
#include "history/log_cache.h"
#include "reports/weather_log.h"
#include "tests/reports/report_fixtures.h"

#include <QTemporaryDir>
#include <cmath>

// A small log with known extremes, for the history's summaries and statistics.
namespace history_fixture {

// One snapshot of the fixture: what matters here, the rest typical.
struct Snapshot {
    int day, hour, minute;
    int outTenths;
    int rain;  // mm/h
    int windTenths = 30;
    int direction = 200;
};

inline QByteArray logLine(const Snapshot& s)
{
    StationReadings r;
    r.OutdoorHumidity = 80;
    r.IndoorHumidity = 45;
    r.IndoorTemp = 210;
    r.IndoorTempPositive = true;
    r.OutdoorTemp = uint16_t(std::abs(s.outTenths));
    r.OutdoorTempPositive = s.outTenths >= 0;
    r.PressureLocal = 1000;
    r.PressureSeaLevel = 10130;
    r.RainRate = uint16_t(s.rain);
    r.WindSpeed = uint16_t(s.windTenths);
    r.WindDirection = uint16_t(s.direction);
    return toWindows1252(buildLogLine(r, QDateTime(QDate(2026, 2, s.day), QTime(s.hour, s.minute)),
                                      RegionalFormats::german())) +
           "\r\n";
}

inline qint64 at(int day, int hour, int minute)
{
    return QDateTime(QDate(2026, 2, day), QTime(hour, minute)).toMSecsSinceEpoch();
}

// Two days of ten-minute lines. 3 February: coldest -7.3 °C at 05:40, warmest
// 4.1 °C at 14:20, strongest wind 12.5 m/s from 250° at 15:00, 6 mm/h of rain
// from 10:00 to 11:00. 4 February: the program is off from 03:00 to 09:00
// while it rains 12 mm/h; nothing may be counted for the hours it did not see.
inline std::vector<Snapshot> fixture()
{
    std::vector<Snapshot> out;
    for (int m = 0; m < 24 * 60; m += 10) {
        const int hour = m / 60, minute = m % 60;
        Snapshot s{3, hour, minute, -20, 0};
        if (m == 5 * 60 + 40)
            s.outTenths = -73;
        if (m == 14 * 60 + 20)
            s.outTenths = 41;
        if (m >= 10 * 60 && m <= 11 * 60)
            s.rain = 6;
        if (m == 15 * 60) {
            s.windTenths = 125;
            s.direction = 250;
        }
        out.push_back(s);
    }
    for (int m = 0; m < 24 * 60; m += 10) {
        if (m >= 3 * 60 && m < 9 * 60)
            continue;
        Snapshot s{4, m / 60, m % 60, 5, 0};
        if (m >= 2 * 60 + 40 && m <= 9 * 60)
            s.rain = 12;
        out.push_back(s);
    }
    return out;
}

// The fixture as a weekly log file, read as the history reads it.
inline LogFileResult readFixture(QTemporaryDir& dir, std::vector<LogRecord>* records = nullptr)
{
    QByteArray bytes = toWindows1252(logHeaderLine()) + "\r\n";
    for (const Snapshot& s : fixture())
        bytes += logLine(s);
    const QString path = dir.filePath(QStringLiteral("w5.2026.txt"));
    writeBytes(path, bytes);
    return runLogFileJob({path, bytes.size(), 0, std::nullopt}, logReadingFormats(RegionalFormats::german()),
                         QString(), records);
}

}  // namespace history_fixture
