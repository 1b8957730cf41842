#pragma once

#include "config/display_units.h"
#include "platform/regional_formats.h"
#include "history/log_summary.h"

#include <QString>
#include <QStringList>
#include <vector>

// The history's statistics: a table per day or per month, and climate
// summaries as plain text in the usual layout (one line a day or a month,
// sums and extremes at the foot). Outdoor values; the pressure is at sea
// level; the log has no gust column: its highest wind speed is named "Spitze
// im Log", never a gust.

enum class SummaryPeriod { Day, Month };

// Days while the range is at most a month (31 days), months beyond.
SummaryPeriod statisticsPeriod(qint64 from, qint64 to);
// The days or months of `days` that overlap the range; a month holds only
// its days inside the range.
std::vector<LogSummary> summariesIn(const std::vector<LogSummary>& days, qint64 from, qint64 to,
                                    SummaryPeriod period);

struct StatisticsTable {
    QStringList heading;
    QStringList shortHeading;  // for the screen: two short lines a column
    std::vector<QStringList> rows;
};
// The table's words: German for a file, in the language of the windows on
// the screen.
enum class TableWords { File, Screen };
// Values in `units` (the station's by default), which the headings name.
StatisticsTable statisticsTable(const std::vector<LogSummary>& summaries, SummaryPeriod period,
                                const RegionalFormats& regional, const DisplaySettings& units = {},
                                TableWords words = TableWords::File);
// The table of the range `from`-`to` as the window shows it: days up to a
// month, else months, each holding only what lies inside the range; a month
// the range cuts says so in its first field ("Mai 2024 (ab 10.05.)"). A
// last row "Gesamt" sums up the range (extremes with their day, means of
// every line, the rain) when there is more than one row.
StatisticsTable statisticsTableOfRange(const std::vector<LogSummary>& days, qint64 from, qint64 to,
                                       const RegionalFormats& regional, const DisplaySettings& units = {},
                                       TableWords words = TableWords::File);
// The table for a spreadsheet, as the charts' table: ";" between fields.
QStringList statisticsCsvLines(const StatisticsTable& table);

// The German name of a direction on the 16-point rose ("N", "NNO", … "NNW").
QString compassPoint(float degrees);
// The same in the language of the windows.
QString shownCompassPoint(float degrees);

// One month, a line a day, and one year, a line a month.
QStringList monthlyClimateSummary(const std::vector<LogSummary>& days, int year, int month,
                                  const RegionalFormats& regional);
QStringList yearlyClimateSummary(const std::vector<LogSummary>& days, int year, const RegionalFormats& regional);
