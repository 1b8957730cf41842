#pragma once

#include "history/log_header.h"
#include "platform/regional_formats.h"
#include "platform/windows1252.h"
#include "reports/weather_log.h"
#include "tests/support/typical_day.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>

#include <algorithm>
#include <cmath>

// Three weeks of weather from 23 November 2026, a log line every ten
// minutes, fronts coming and going, a gust, and an afternoon the computer
// was off: the log's daily files (name, then bytes) as the program writes
// them with German formats. The history window's and the web page's
// pictures and tests read it.
inline QDateTime threeWeeksStart()
{
    return QDateTime(QDate(2026, 11, 23), QTime(0, 0));
}

inline QMap<QString, QByteArray> threeWeeksOfLog()
{
    const RegionalFormats regional = RegionalFormats::german();
    const QDateTime start = threeWeeksStart();
    QMap<QString, QByteArray> files;
    for (int step = 0; step < 21 * 144; ++step) {
        const QDateTime when = start.addSecs(qint64(step) * 600);
        if (step >= 17 * 144 + 40 && step < 17 * 144 + 110)
            continue;  // the computer was off
        const double day = step / 144.0;
        const double daily = std::sin((step % 144 - 54) / 144.0 * 2 * M_PI);
        const double front = std::sin(day / 4.5 * 2 * M_PI);
        StationReadings r = typicalDay();
        const int outdoor = int(std::lround(20 + 45 * daily + 30 * front));
        r.OutdoorTemp = uint16_t(std::abs(outdoor));
        r.OutdoorTempPositive = outdoor >= 0;
        r.IndoorTemp = uint16_t(205 + std::lround(10 * daily));
        r.OutdoorHumidity = uint8_t(std::min(97.0, 78 - 12 * daily + 8 * front));
        r.IndoorHumidity = uint8_t(48 + 3 * front);
        r.OutdoorDewPoint = uint16_t(std::max(0L, std::lround(1 + 2 * front)));
        r.IndoorDewPoint = 10;
        r.PressureSeaLevel = uint16_t(10130 + std::lround(180 * front));
        r.PressureLocal = uint16_t(r.PressureSeaLevel / 10 - 7);
        r.PressureTrend = front > 0.3 ? 1 : front < -0.3 ? 4 : 2;
        r.Forecast = front > 0.5 ? 1 : front > 0 ? 2 : front > -0.5 ? 4 : 8;
        r.RainRate = uint16_t(front < -0.6 ? std::lround(25 * (-front - 0.6)) + (step * 7) % 3 : 0);
        r.WindSpeed = uint16_t(25 + std::lround(40 * std::abs(front)) + (step * 13) % 17);
        if (step == 1000)
            r.WindSpeed = 190;  // a gust
        r.WindDirection = uint16_t(200 + std::lround(60 * front) + (step * 31) % 40);
        r.WindChill = int(std::lround(outdoor / 10.0 - r.WindSpeed / 25.0));
        const QString name = logFileName(0, when.date(), regional);
        if (!files.contains(name))
            files[name] = toWindows1252(logHeaderLine()) + "\r\n";
        files[name] += toWindows1252(buildLogLine(r, when, regional)) + "\r\n";
    }
    return files;
}
