#include "history/history_exports.h"

#include "history/log_export.h"
#include "history/log_statistics.h"
#include "platform/windows1252.h"

#include <QDateTime>
#include <QSaveFile>

namespace {

bool goOn(const ExportProgress& progress, qint64 done, qint64 total)
{
    return !progress || progress(done, total);
}

ExportOutcome writeLines(const QString& path, const QStringList& lines, const ExportProgress& progress)
{
    if (!goOn(progress, 0, 1))
        return ExportOutcome::Cancelled;
    QSaveFile file(path);
    const QByteArray bytes = textFileBytes(lines);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return ExportOutcome::Failed;
    if (!goOn(progress, 1, 1)) {
        file.cancelWriting();
        return ExportOutcome::Cancelled;
    }
    return file.commit() ? ExportOutcome::Written : ExportOutcome::Failed;
}

}  // namespace

ExportOutcome saveLogCsv(const QString& path, const LogSnapshot* log, qint64 from, qint64 to,
                         const RegionalFormats& regional, const DisplaySettings& units,
                         const ExportProgress& progress)
{
    // A file at a time: "Alles" of many years is more than memory should hold.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(textFileBytes({logCsvHeading(units)})) < 0)
        return ExportOutcome::Failed;
    const qint64 total = log ? std::max<qint64>(log->linesTouching(from, to), 1) : 1;
    qint64 done = 0;
    bool ok = true, cancelled = !goOn(progress, 0, total);
    LogCsvLineMaker maker(regional, units);
    if (log && !cancelled)
        log->forEachFile(from, to, [&](const LogData& piece) {
            QString text;
            text.reserve(qsizetype(piece.records.size()) * 110);
            for (const LogRecord& r : piece.records) {
                maker.append(text, r, piece.words);
                text += QStringLiteral("\r\n");
            }
            const QByteArray bytes = toWindows1252(text);
            ok = file.write(bytes) == bytes.size();
            done += qint64(piece.records.size());
            cancelled = ok && !goOn(progress, std::min(done, total), total);
            return ok && !cancelled;
        });
    if (cancelled) {
        file.cancelWriting();
        return ExportOutcome::Cancelled;
    }
    return ok && file.commit() ? ExportOutcome::Written : ExportOutcome::Failed;
}

ExportOutcome saveStatisticsCsv(const QString& path, const LogSnapshot* log, qint64 from, qint64 to,
                                const RegionalFormats& regional, const DisplaySettings& units,
                                const ExportProgress& progress)
{
    const std::vector<LogSummary> none;
    return writeLines(path,
                      statisticsCsvLines(statisticsTableOfRange(log ? log->days() : none, from, to, regional, units)),
                      progress);
}

QStringList monthlySummaries(const std::vector<LogSummary>& days, qint64 from, qint64 to,
                             const RegionalFormats& regional)
{
    QStringList lines;
    const QDate first = QDateTime::fromMSecsSinceEpoch(from).date();
    const QDate last = QDateTime::fromMSecsSinceEpoch(to).date();
    for (QDate m(first.year(), first.month(), 1); m <= last; m = m.addMonths(1)) {
        if (!lines.isEmpty())
            lines << QString() << QString();
        lines << monthlyClimateSummary(days, m.year(), m.month(), regional);
    }
    return lines;
}

QStringList yearlySummaries(const std::vector<LogSummary>& days, qint64 from, qint64 to,
                            const RegionalFormats& regional)
{
    QStringList lines;
    const int first = QDateTime::fromMSecsSinceEpoch(from).date().year();
    const int last = QDateTime::fromMSecsSinceEpoch(to).date().year();
    for (int year = first; year <= last; ++year) {
        if (!lines.isEmpty())
            lines << QString() << QString();
        lines << yearlyClimateSummary(days, year, regional);
    }
    return lines;
}

ExportOutcome saveMonthlySummary(const QString& path, const LogSnapshot* log, qint64 from, qint64 to,
                                 const RegionalFormats& regional, const ExportProgress& progress)
{
    QStringList lines;
    if (log) {
        const QDate first = QDateTime::fromMSecsSinceEpoch(from).date();
        const QDate last = QDateTime::fromMSecsSinceEpoch(to).date();
        const qint64 total = qint64(first.daysTo(last) / 28 + 2);
        qint64 done = 0;
        for (QDate m(first.year(), first.month(), 1); m <= last; m = m.addMonths(1)) {
            if (!goOn(progress, std::min(done++, total), total))
                return ExportOutcome::Cancelled;
            if (!lines.isEmpty())
                lines << QString() << QString();
            lines << monthlyClimateSummary(log->days(), m.year(), m.month(), regional);
        }
    }
    return writeLines(path, lines, progress);
}

ExportOutcome saveYearlySummary(const QString& path, const LogSnapshot* log, qint64 from, qint64 to,
                                const RegionalFormats& regional, const ExportProgress& progress)
{
    QStringList lines;
    if (log) {
        const int first = QDateTime::fromMSecsSinceEpoch(from).date().year();
        const int last = QDateTime::fromMSecsSinceEpoch(to).date().year();
        for (int year = first; year <= last; ++year) {
            if (!goOn(progress, year - first, last - first + 1))
                return ExportOutcome::Cancelled;
            if (!lines.isEmpty())
                lines << QString() << QString();
            lines << yearlyClimateSummary(log->days(), year, regional);
        }
    }
    return writeLines(path, lines, progress);
}
