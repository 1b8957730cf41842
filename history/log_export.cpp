#include "history/log_export.h"

#include "platform/windows1252.h"
#include "history/log_display.h"

#include <QDateTime>
#include <algorithm>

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
