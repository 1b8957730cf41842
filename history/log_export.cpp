#include "history/log_export.h"

#include "platform/windows1252.h"
#include "history/log_display.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

QString logCsvHeading(const DisplaySettings& units)
{
    QStringList heading{QStringLiteral("Datum"), QStringLiteral("Uhrzeit")};
    for (int c = 0; c < LogColumnCount; ++c)
        heading << logColumnName(LogColumn(c)) + QStringLiteral(" (") + shownUnit(LogColumn(c), units) +
                       QLatin1Char(')');
    heading << QStringLiteral("Trend") << QStringLiteral("Vorhersage");
    return heading.join(QLatin1Char(';'));
}

QString logCsvLine(const LogRecord& record, const QStringList& words, const RegionalFormats& regional,
                   const DisplaySettings& units)
{
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(record.msecs);
    QStringList fields{regional.shortDate(when.date()), regional.longTime(when.time())};
    for (int c = 0; c < LogColumnCount; ++c)
        fields << shownValueText(LogColumn(c), record.values[size_t(c)], units, regional);
    fields << words.value(record.trend) << words.value(record.forecast);
    return fields.join(QLatin1Char(';'));
}

QStringList logCsvLines(const LogData& data, qint64 from, qint64 to, const RegionalFormats& regional,
                        const DisplaySettings& units)
{
    QStringList lines{logCsvHeading(units)};
    auto byTime = [](const LogRecord& r, qint64 t) { return r.msecs < t; };
    auto it = std::lower_bound(data.records.begin(), data.records.end(), from, byTime);
    for (; it != data.records.end() && it->msecs <= to; ++it)
        lines << logCsvLine(*it, data.words, regional, units);
    return lines;
}

QByteArray textFileBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += toWindows1252(line) + "\r\n";
    return bytes;
}

LogCsvLineMaker::LogCsvLineMaker(const RegionalFormats& regional, const DisplaySettings& units)
    : regional_(regional), units_(units), plainTime_(regional.longTimePattern == QLatin1String("HH:mm:ss"))
{
}

namespace {

void twoDigits(QString& out, int v)
{
    out += QChar(u'0' + v / 10);
    out += QChar(u'0' + v % 10);
}

// A value with tenths (or none) as QString::number(v, 'f', decimals) writes
// it; false where that is not certain (a value off the tenths, a zero).
bool appendStationNumber(QString& out, float value, bool tenths, QChar separator)
{
    const double scaled = double(value) * (tenths ? 10.0 : 1.0);
    const long long n = std::llround(scaled);
    if (n == 0 || std::abs(scaled - double(n)) > 1e-3 || std::abs(n) > 1000000000LL)
        return false;
    if (n < 0)
        out += QLatin1Char('-');
    const long long a = n < 0 ? -n : n;
    out += QString::number(tenths ? a / 10 : a);
    if (tenths) {
        out += separator;
        out += QChar(u'0' + int(a % 10));
    }
    return true;
}

}  // namespace

void LogCsvLineMaker::append(QString& out, const LogRecord& record, const QStringList& words)
{
    const QDate day = calendar_.dayOf(record.msecs);
    if (day != day_) {
        day_ = day;
        dayStart_ = calendar_.startOfDay(record.msecs);
        dateText_ = regional_.shortDate(day);
        // A day the clocks change is not 24 hours of wall-clock time.
        plainDay_ = day.addDays(1).startOfDay().toMSecsSinceEpoch() - dayStart_ == 24 * 3600 * 1000LL;
    }
    out += dateText_;
    out += QLatin1Char(';');
    const qint64 inDay = record.msecs - dayStart_;
    if (plainTime_ && plainDay_ && inDay >= 0 && inDay < 24 * 3600 * 1000LL) {
        const int s = int(inDay / 1000);
        twoDigits(out, s / 3600);
        out += QLatin1Char(':');
        twoDigits(out, s / 60 % 60);
        out += QLatin1Char(':');
        twoDigits(out, s % 60);
    } else {
        out += regional_.longTime(QDateTime::fromMSecsSinceEpoch(record.msecs).time());
    }
    for (int c = 0; c < LogColumnCount; ++c) {
        out += QLatin1Char(';');
        const LogColumn column = LogColumn(c);
        const float v = record.values[size_t(c)];
        if (isMissing(v))
            continue;
        if (!inStationUnit(logQuantity(column), units_) ||
            !appendStationNumber(out, v, logColumnHasTenths(column), regional_.decimalSeparator))
            out += shownValueText(column, v, units_, regional_);
    }
    out += QLatin1Char(';');
    out += words.value(record.trend);
    out += QLatin1Char(';');
    out += words.value(record.forecast);
}
