#pragma once

#include "platform/regional_formats.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

// Reads the weather log back: the lines buildLogLine writes, in every file
// of the log folder that carries a log file name (daily, weekly or monthly,
// also files left from an earlier rhythm). A line that is no data line (a
// header, a hand edit, another locale's dates) is skipped and counted.

// The value columns of a log line, in the order they are written.
enum class LogColumn : int {
    OutdoorHumidity,
    IndoorHumidity,
    IndoorTemp,
    OutdoorTemp,
    IndoorDewPoint,
    OutdoorDewPoint,
    PressureLocal,
    PressureSeaLevel,
    RainRate,
    WindSpeed,
    WindDirection,
    WindChill,
};
constexpr int LogColumnCount = 12;

// One snapshot. Times are the wall-clock times of the line, kept as
// milliseconds since the epoch in the computer's time zone; a value the
// station had not sent (humidity or pressure 0, or a line of zeros only)
// is NaN.
struct LogRecord {
    qint64 msecs = 0;
    std::array<float, LogColumnCount> values{};
    uint8_t trend = 0;     // index into LogData::words, 0: no word
    uint8_t forecast = 0;  // index into LogData::words, 0: no word

    float value(LogColumn c) const { return values[size_t(c)]; }
};

inline bool isMissing(float v)
{
    return std::isnan(v);
}

// Everything read so far, sorted by time.
struct LogData {
    std::vector<LogRecord> records;
    QStringList words{QString()};  // trend and forecast words met so far; 0 is empty
    qint64 unreadableLines = 0;

    // Adds another read's records (sorted or not) and keeps the whole sorted.
    void merge(LogData&& more);
};

// The date and time formats a log may have been written with: the computer's
// own first, then German and English (US), the desktops the program runs on.
std::vector<RegionalFormats> logReadingFormats(const RegionalFormats& computer);

// Parses one data line (without its line end, already decoded). The words
// are looked up in (and added to) `words`. False for anything that is no
// data line; `formatHint` is the index of the formats that worked last and
// is updated, so a file's lines are tried with its own formats first.
bool parseLogLine(const QString& line, const std::vector<RegionalFormats>& formats, LogRecord& record,
                  QStringList& words, int& formatHint);

// True for a name the log writer gives its files: "t<date>.txt" (a date
// that starts with a digit, as short dates do),
// "w<N>.<year>.txt", "<month>.<year>.txt".
bool isLogFileName(const QString& fileName);

// What one pass over one file found: whole lines from `fromOffset` up to
// `endOffset` (a last line without its line end is left for the next pass).
struct LogFileChunk {
    LogData data;
    qint64 endOffset = 0;
};
LogFileChunk readLogFile(const QString& path, qint64 fromOffset, const std::vector<RegionalFormats>& formats);
// The same over bytes already in memory; offsets count from the start of `bytes`.
LogFileChunk parseLogBytes(const QByteArray& bytes, const std::vector<RegionalFormats>& formats);

// The log files of a folder, sorted by name.
QStringList logFilesIn(const QString& folder);

// A whole folder read: every record sorted by time, and how far each file
// was read, so later reads take only what was appended.
struct LogFolderRead {
    LogData data;
    std::vector<std::pair<QString, qint64>> offsets;  // path, bytes read
};
// Reads the files on `threads` threads (the caller's included). `progress`
// (files done, files in all) is called from those threads; `cancelled` is
// asked between files.
LogFolderRead readLogFolder(const QString& folder, const std::vector<RegionalFormats>& formats, int threads,
                            const std::function<void(int, int)>& progress = {},
                            const std::function<bool()>& cancelled = {});

// The records from `from` to `to` as lines of a table for a spreadsheet:
// a heading line, then one line per record, fields separated by ";", the
// computer's date, time and decimal separator; a missing value stays empty.
QStringList logCsvLines(const LogData& data, qint64 from, qint64 to, const RegionalFormats& regional);

// German name and unit of each column, for charts, read-out and table.
QString logColumnName(LogColumn column);
QString logColumnUnit(LogColumn column);
// A value as the read-out and the table show it: one decimal where the log
// has one, the computer's decimal separator.
QString logValueText(LogColumn column, float value, const RegionalFormats& regional);

// Min/max decimation for drawing: the points of one column between `from`
// and `to` reduced to the smallest and the largest point of each of
// `pixelColumns` equal time slices, in time order, plus the nearest point
// outside each end so the line runs to the edge.
// Every extreme of the range survives, however short.
struct ChartPoint {
    qint64 msecs;
    float value;
};
std::vector<ChartPoint> decimateMinMax(const std::vector<LogRecord>& records, LogColumn column, qint64 from,
                                       qint64 to, int pixelColumns);
// The same for every column at once, in one pass over the records.
std::array<std::vector<ChartPoint>, LogColumnCount> decimateMinMaxAll(const std::vector<LogRecord>& records,
                                                                      qint64 from, qint64 to, int pixelColumns);
