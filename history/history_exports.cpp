#include "history/history_exports.h"

#include "history/log_export.h"
#include "history/log_statistics.h"

#include <QDateTime>
#include <QSaveFile>

namespace {

bool writeLines(const QString& path, const QStringList& lines)
{
    QSaveFile file(path);
    const QByteArray bytes = textFileBytes(lines);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace

bool saveLogCsv(const QString& path, LogStore* store, qint64 from, qint64 to, const RegionalFormats& regional,
                const DisplaySettings& units)
{
    // A file at a time: "Alles" of many years is more than memory should hold.
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly) && file.write(textFileBytes({logCsvHeading(units)})) >= 0;
    if (ok && store)
        store->forEachFile(from, to, [&](const LogData& piece) {
            QStringList lines;
            lines.reserve(qsizetype(piece.records.size()));
            for (const LogRecord& r : piece.records)
                lines << logCsvLine(r, piece.words, regional, units);
            const QByteArray bytes = textFileBytes(lines);
            ok = file.write(bytes) == bytes.size();
            return ok;
        });
    return ok && file.commit();
}

bool saveStatisticsCsv(const QString& path, LogStore* store, qint64 from, qint64 to, const RegionalFormats& regional,
                       const DisplaySettings& units)
{
    const SummaryPeriod period = statisticsPeriod(from, to);
    const std::vector<LogSummary> rows =
        store ? summariesIn(store->days(), from, to, period) : std::vector<LogSummary>{};
    return writeLines(path, statisticsCsvLines(statisticsTable(rows, period, regional, units)));
}

bool saveMonthlySummary(const QString& path, LogStore* store, qint64 from, qint64 to, const RegionalFormats& regional)
{
    QStringList lines;
    if (store) {
        const QDate first = QDateTime::fromMSecsSinceEpoch(from).date();
        const QDate last = QDateTime::fromMSecsSinceEpoch(to).date();
        for (QDate m(first.year(), first.month(), 1); m <= last; m = m.addMonths(1)) {
            if (!lines.isEmpty())
                lines << QString() << QString();
            lines << monthlyClimateSummary(store->days(), m.year(), m.month(), regional);
        }
    }
    return writeLines(path, lines);
}

bool saveYearlySummary(const QString& path, LogStore* store, qint64 from, qint64 to, const RegionalFormats& regional)
{
    QStringList lines;
    if (store) {
        const int first = QDateTime::fromMSecsSinceEpoch(from).date().year();
        const int last = QDateTime::fromMSecsSinceEpoch(to).date().year();
        for (int year = first; year <= last; ++year) {
            if (!lines.isEmpty())
                lines << QString() << QString();
            lines << yearlyClimateSummary(store->days(), year, regional);
        }
    }
    return writeLines(path, lines);
}
