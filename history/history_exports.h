#pragma once

#include "config/display_units.h"
#include "history/log_store.h"
#include "platform/regional_formats.h"

#include <QString>
#include <QStringList>
#include <functional>

// The files "Verlauf" writes of the range shown, from `from` to `to`, from a
// snapshot of the store, so they can be written on a worker thread while the
// program goes on (the station read, the window live). Each replaces its
// file whole or leaves the old one. `log` may be null (nothing read yet):
// the files are then written empty, as their heading alone where they have one.

enum class ExportOutcome { Written, Failed, Cancelled };

// Told how far the file has got (`done` of `total` steps); returns false to
// stop, which leaves the old file as it was.
using ExportProgress = std::function<bool(qint64 done, qint64 total)>;

// The lines of the range, the values in `units` (German names in the
// heading, as every file of the program has).
ExportOutcome saveLogCsv(const QString& path, const LogSnapshot* log, qint64 from, qint64 to,
                         const RegionalFormats& regional, const DisplaySettings& units,
                         const ExportProgress& progress = {});
// The statistics table of the range, the values in `units`.
ExportOutcome saveStatisticsCsv(const QString& path, const LogSnapshot* log, qint64 from, qint64 to,
                                const RegionalFormats& regional, const DisplaySettings& units,
                                const ExportProgress& progress = {});
// The climate summaries of every month (year) the range touches, as their
// files hold them and the window shows them.
QStringList monthlySummaries(const std::vector<LogSummary>& days, qint64 from, qint64 to,
                             const RegionalFormats& regional);
QStringList yearlySummaries(const std::vector<LogSummary>& days, qint64 from, qint64 to,
                            const RegionalFormats& regional);
ExportOutcome saveMonthlySummary(const QString& path, const LogSnapshot* log, qint64 from, qint64 to,
                                 const RegionalFormats& regional, const ExportProgress& progress = {});
ExportOutcome saveYearlySummary(const QString& path, const LogSnapshot* log, qint64 from, qint64 to,
                                const RegionalFormats& regional, const ExportProgress& progress = {});
