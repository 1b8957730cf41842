#include "reports/aprs_file.h"

#include "reports/report_format.h"
#include "platform/text_file.h"
#include "platform/windows1252.h"

#include <QFile>

#include <cmath>

namespace {

// Zeros in front up to n digits; a longer number is written whole.
QString zeroPadded(long long x, int n)
{
    return QString::number(x).rightJustified(n, QLatin1Char('0'));
}

float mph(uint16_t tenthsMs)
{
    return float(tenthsMs) / 10.0f * 2.23694f;
}

float fahrenheit(float celsius)
{
    return celsius * 9.0f / 5.0f + 32.0f;
}

float inch100(float mm)
{
    return mm * 0.04f * 100.0f;
}

}  // namespace

long long roundHalfEven(float x)
{
    const double v = x;  // every float is exact as a double
    const double down = std::floor(v);
    const double rest = v - down;
    long long n = static_cast<long long>(down);
    if (rest > 0.5 || (rest == 0.5 && n % 2 != 0))
        ++n;
    return n;
}

QString aprsTimeLine(const QDateTime& at, const RegionalFormats& regional)
{
    const QDate d = at.date();
    const QTime t = at.time();
    return regional.shortMonthNames.value(d.month() - 1) + QLatin1Char(' ') + zeroPadded(d.day(), 2) +
           QLatin1Char(' ') + zeroPadded(d.year(), 4) + QLatin1Char(' ') + zeroPadded(t.hour(), 2) +
           QLatin1Char(':') + zeroPadded(t.minute(), 2);
}

QString aprsWeatherLine(const StationReadings& r, bool normalRainGauge)
{
    const float celsius = float(signedTenths(r.OutdoorTemp, r.OutdoorTempPositive)) / 10.0f;
    const long long f = roundHalfEven(fahrenheit(celsius));
    const QString temperature = f >= 0 ? zeroPadded(f, 3) : QLatin1Char('-') + zeroPadded(-f, 2);

    return zeroPadded(r.WindAverageDirection, 3) + QLatin1Char('/') +
           zeroPadded(roundHalfEven(mph(r.WindAverageSpeed)), 3) + QLatin1Char('g') +
           zeroPadded(roundHalfEven(mph(r.windMaxLastFiveMinutes())), 3) + QLatin1Char('t') + temperature +
           QLatin1Char('h') + zeroPadded(r.OutdoorHumidity, 2) + QLatin1Char('b') + zeroPadded(r.PressureSeaLevel, 5) +
           QLatin1Char('r') + zeroPadded(roundHalfEven(inch100(gaugeMillimetresSingle(r.RainRate, normalRainGauge))), 3) +
           QLatin1Char('P') + zeroPadded(roundHalfEven(inch100(gaugeMillimetresSingle(r.RainYesterday, normalRainGauge))), 3) +
           QLatin1Char('/');
}

QStringList buildAprsLines(const StationReadings& r, bool usePcTime, bool normalRainGauge, const QDateTime& now,
                           const RegionalFormats& regional)
{
    QDateTime at = now;
    if (!usePcTime) {
        const DateAndTime dt = StationDateTime(r.Clock, now);
        at = QDateTime(dt.date, dt.time);
    }
    return {aprsTimeLine(at, regional), aprsWeatherLine(r, normalRainGauge)};
}

std::optional<QString> readAprsFileText(const QString& folder)
{
    QFile file(joinPath(folder, AprsFileName));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString text = fromWindows1252(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}
