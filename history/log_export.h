#pragma once

#include "config/display_units.h"
#include "platform/regional_formats.h"
#include "history/log_summary.h"
#include "history/weather_log_reader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The log's lines as a table for a spreadsheet: a heading line, then one
// line per record, fields separated by ";", the computer's date, time and
// decimal separator; a missing value stays empty. The heading keeps its
// German names; the values are in `units`, which the heading names.
QString logCsvHeading(const DisplaySettings& units = {});
QString logCsvLine(const LogRecord& record, const QStringList& words, const RegionalFormats& regional,
                   const DisplaySettings& units = {});
// logCsvLine for many lines in time order, as a file of years is written:
// the same text, with the day's date made once a day and the station's
// numbers written without the general number formatting.
class LogCsvLineMaker {
public:
    LogCsvLineMaker(const RegionalFormats& regional, const DisplaySettings& units);
    void append(QString& out, const LogRecord& record, const QStringList& words);

private:
    const RegionalFormats& regional_;
    DisplaySettings units_;
    LocalCalendar calendar_;
    QDate day_;
    qint64 dayStart_ = 0;
    QString dateText_;
    bool plainTime_ = false;  // "HH:mm:ss": written by hand
    bool plainDay_ = false;   // the day has 24 hours
};

// The records of `data` from `from` to `to`, heading first.
QStringList logCsvLines(const LogData& data, qint64 from, qint64 to, const RegionalFormats& regional,
                        const DisplaySettings& units = {});

// Lines as the program's text files are written: Windows-1252, CR LF after each.
QByteArray textFileBytes(const QStringList& lines);
