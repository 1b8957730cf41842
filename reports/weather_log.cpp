#include "reports/weather_log.h"

#include "reports/report_format.h"
#include "station/weather_words.h"

QString logFileName(uint8_t logFilePeriod, const QDate& today, const RegionalFormats& regional)
{
    const QString year = QString::number(today.year());
    switch (logFilePeriod) {
    case 0: {
        QString date = regional.shortDate(today);
        date.replace(QLatin1Char('/'), QLatin1Char('-'));
        date.replace(QLatin1Char('\\'), QLatin1Char('-'));
        return QLatin1Char('t') + date + QStringLiteral(".txt");
    }
    case 1:
        return QLatin1Char('w') + QString::number(logWeekNumber(today)) + QLatin1Char('.') + year +
               QStringLiteral(".txt");
    case 2:
        return regional.monthNames.value(today.month() - 1) + QLatin1Char('.') + year + QStringLiteral(".txt");
    default:
        return QString();
    }
}

int logWeekNumber(const QDate& date)
{
    return (date.month() - 1) * 4 + date.day() / 7 + 1;
}

QDateTime logSnapshotTime(const StationTimestamp& clock, const QDateTime& now)
{
    if (!clock.isPresent())
        return now;
    // Unlike the other files, the log takes the year from the computer. A
    // station clock a little behind or ahead of it at New Year is still in
    // the old year or already in the new one: a day and month more than a
    // day after the computer's date are of the year before (31 December read
    // on 1 January), and 1 January read on 31 December is of the next year.
    const QDate today = now.date();
    QDate date(today.year(), clock.Month, clock.Day);
    const QDate nextYear(today.year() + 1, clock.Month, clock.Day);
    if (date.isValid() && date > today.addDays(1))
        date = QDate(today.year() - 1, clock.Month, clock.Day);
    else if (nextYear.isValid() && nextYear <= today.addDays(1))
        date = nextYear;
    const QTime time(clock.Hour, clock.Minute, clock.Second);
    if (!date.isValid() || !time.isValid())
        return now;
    return QDateTime(date, time);
}

QString buildLogLine(const StationReadings& r, const QDateTime& snapshot, const RegionalFormats& regional)
{
    const QString gap = QStringLiteral("  ");
    return regional.shortDate(snapshot.date()) + regional.longTime(snapshot.time()).rightJustified(11) +
           intText(r.OutdoorHumidity, 9) + intText(r.IndoorHumidity, 9) +
           tenthsText(signedTenths(r.IndoorTemp, r.IndoorTempPositive), 7) +
           tenthsText(signedTenths(r.OutdoorTemp, r.OutdoorTempPositive), 7) + gap +
           intText(r.IndoorDewPoint, 5) + intText(r.OutdoorDewPoint, 7) + intText(r.PressureLocal, 7) +
           tenthsText(r.PressureSeaLevel, 8) + gap + TrendWords(r.PressureTrend).leftJustified(14) + gap +
           ForecastWords(r.Forecast).leftJustified(10) +
           intText(r.RainRate, 7) +  // raw: the gauge setting does not apply to the log
           tenthsText(r.WindSpeed, 7) + intText(r.WindDirection, 7) + intText(r.WindChill, 7);
}
