#include "reports/log_export.h"

#include "platform/windows1252.h"

#include <QDateTime>
#include <algorithm>

QString logCsvHeading()
{
    QStringList heading{QStringLiteral("Datum"), QStringLiteral("Uhrzeit")};
    for (int c = 0; c < LogColumnCount; ++c)
        heading << logColumnName(LogColumn(c)) + QStringLiteral(" (") + logColumnUnit(LogColumn(c)) +
                       QLatin1Char(')');
    heading << QStringLiteral("Trend") << QStringLiteral("Vorhersage");
    return heading.join(QLatin1Char(';'));
}

QString logCsvLine(const LogRecord& record, const QStringList& words, const RegionalFormats& regional)
{
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(record.msecs);
    QStringList fields{regional.shortDate(when.date()), regional.longTime(when.time())};
    for (int c = 0; c < LogColumnCount; ++c)
        fields << logValueText(LogColumn(c), record.values[size_t(c)], regional);
    fields << words.value(record.trend) << words.value(record.forecast);
    return fields.join(QLatin1Char(';'));
}

QStringList logCsvLines(const LogData& data, qint64 from, qint64 to, const RegionalFormats& regional)
{
    QStringList lines{logCsvHeading()};
    auto byTime = [](const LogRecord& r, qint64 t) { return r.msecs < t; };
    auto it = std::lower_bound(data.records.begin(), data.records.end(), from, byTime);
    for (; it != data.records.end() && it->msecs <= to; ++it)
        lines << logCsvLine(*it, data.words, regional);
    return lines;
}

QByteArray textFileBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += toWindows1252(line) + "\r\n";
    return bytes;
}
