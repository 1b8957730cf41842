#pragma once

#include "config/display_units.h"
#include "history/log_summary.h"
#include "platform/regional_formats.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The records of the weather log ("Rekorde"), from the day summaries of the
// cache alone (no line is read): for the whole log, one year, or one
// calendar month of every year (all Januaries). Outdoor values; the
// pressure at sea level; the wind is the highest speed logged (the log has
// no gust column).

enum class RecordKind {
    HighestTemperature,
    LowestTemperature,
    HighestDailyMean,
    LowestDailyMean,
    HighestPressure,
    LowestPressure,
    StrongestWind,
    WettestDay,
    WettestMonth,
    LongestDrySpell,
};
constexpr int RecordKindCount = 10;

struct LogRecordEntry {
    bool known = false;  // false: no day in the scope has the value
    double value = 0;    // in the station's units; days for a dry spell
    qint64 at = 0;       // the moment of an extreme, else the first day's midnight
    QDate first;         // the day (the month's first day, the spell's first day)
    QDate last;          // the month's or spell's last day; the day itself otherwise
    float direction = 0;  // of the strongest wind; NaN unknown
};

struct RecordScope {
    enum Kind { All, Year, Month } kind = All;
    int number = 0;  // the year, or the month 1-12
    bool holds(const QDate& d) const;
};

// `days` sorted, as LogStore::days() gives them. A dry spell is a run of
// consecutive days with lines and less than 0.1 mm of rain each (a day
// without lines ends it: nobody knows).
std::array<LogRecordEntry, RecordKindCount> logRecords(const std::vector<LogSummary>& days, const RecordScope& scope);
// The scopes the log offers: the whole log, each year it has, and each
// calendar month it has.
std::vector<RecordScope> recordScopes(const std::vector<LogSummary>& days);

// For the screen, in the language of the windows: "Alle Jahre", "2026", "jeder Januar".
QString recordScopeName(const RecordScope& scope, const RegionalFormats& regional);
// A row per record: what, the value in `units`, when.
std::vector<QStringList> recordRows(const std::array<LogRecordEntry, RecordKindCount>& records,
                                    const RegionalFormats& regional, const DisplaySettings& units);
