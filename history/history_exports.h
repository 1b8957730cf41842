#pragma once

#include "config/display_units.h"
#include "history/log_store.h"
#include "platform/regional_formats.h"

#include <QString>
#include <QStringList>

// The files "Verlauf" writes of the range shown, from `from` to `to`: each
// replaces its file whole or leaves the old one, and gives false when it
// could not be written. `store` may be null (nothing read yet): the files
// are then written empty, as their heading alone where they have one.

// The lines of the range, the values in `units` (German names in the
// heading, as every file of the program has).
bool saveLogCsv(const QString& path, LogStore* store, qint64 from, qint64 to, const RegionalFormats& regional,
                const DisplaySettings& units);
// The statistics table of the range, the values in `units`.
bool saveStatisticsCsv(const QString& path, LogStore* store, qint64 from, qint64 to, const RegionalFormats& regional,
                       const DisplaySettings& units);
// The climate summaries of every month (year) the range touches.
bool saveMonthlySummary(const QString& path, LogStore* store, qint64 from, qint64 to, const RegionalFormats& regional);
bool saveYearlySummary(const QString& path, LogStore* store, qint64 from, qint64 to, const RegionalFormats& regional);
