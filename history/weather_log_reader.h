#pragma once

#include "platform/regional_formats.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

// Reads the weather log back: the lines buildLogLine writes, in every file
// of the log folder that carries a log file name (daily, weekly or monthly,
// also files left from an earlier rhythm). The header line the writer puts
// at the top of each file is known and skipped; any other line that is no
// data line (a hand edit, another locale's dates, a line cut short by a
// full disk) is counted with its line number.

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
// is NaN; a line of zeros only is no record of a file (parseLogBytes).
struct LogRecord {
    qint64 msecs = 0;
    std::array<float, LogColumnCount> values{};
    uint8_t trend = 0;     // index into the word list of its read, 0: no word
    uint8_t forecast = 0;  // index into the word list of its read, 0: no word
    // More than three log periods after the line before it (markGaps): no
    // line is drawn across, no rain is counted over it.
    bool gapBefore = false;

    float value(LogColumn c) const { return values[size_t(c)]; }
};

inline bool isMissing(float v)
{
    return std::isnan(v);
}

// Records sorted by time with the trend and forecast words they point to.
struct LogData {
    std::vector<LogRecord> records;
    QStringList words{QString()};  // trend and forecast words met so far; 0 is empty

    // Adds another read's records (sorted or not) and keeps the whole sorted.
    void merge(LogData&& more);
};

// The index of `word` in `words`, added when new; 0 for the empty word.
uint8_t logWordIndex(QStringView word, QStringList& words);

// The date and time formats a log may have been written with: the computer's
// own first, then German and English (US), the desktops the program runs on,
// and the C locale's ("3 Jan 2027"), which a computer without regional settings writes.
std::vector<RegionalFormats> logReadingFormats(const RegionalFormats& computer);
// One text that changes whenever the formats read differently; a cache of
// parsed lines is only good for the same key.
QString logReadingFormatsKey(const std::vector<RegionalFormats>& formats);

// Parses data lines. It keeps what makes a file's lines quick to read: the
// compiled date and time patterns, which formats worked last (a file's lines
// are tried with its own formats first), the last date read and the start of
// its day. One parser per thread; it is cheap to make.
class LogLineParser {
public:
    explicit LogLineParser(std::vector<RegionalFormats> formats);
    ~LogLineParser();
    LogLineParser(const LogLineParser&) = delete;
    LogLineParser& operator=(const LogLineParser&) = delete;

    // One line as the file holds it (Windows-1252, without its line end).
    // False for anything that is no data line.
    bool parse(QByteArrayView line, LogRecord& record);
    bool parse(const QString& line, LogRecord& record);
    // The index of the formats that read the last line.
    int formatIndex() const { return hint_; }
    // The trend and forecast words met so far, which the records' word
    // indexes point into; 0 is the empty word. A file read on from where an
    // earlier read stopped starts with that read's words.
    const QStringList& words() const { return words_; }
    void setWords(const QStringList& words);

private:
    struct Compiled;
    bool parseDateTime(QByteArrayView prefix, int formatIndex, QDate& date, QTime& time);
    qint64 localMsecs(const QDate& date, const QTime& time);

    std::vector<RegionalFormats> formats_;
    std::vector<Compiled*> compiled_;
    int hint_ = 0;
    // A file holds many lines of one day: its date text and its midnight are kept.
    QByteArray lastDateText_;
    int lastDateFormat_ = -1;
    QDate lastDate_;
    QDate msecsDate_;
    qint64 midnight_ = 0;
    bool offsetChanges_ = false;
    QStringList words_{QString()};
    // The words as the file has them, with their index in words_.
    std::vector<std::pair<QByteArray, uint8_t>> wordBytes_;
};

// True for a record without a single value: a line of zeros only, which the
// parser reads as missing values throughout. parseLogBytes drops them.
bool holdsNoValue(const LogRecord& record);

// True for the column header the log writer puts at the top of a file.
bool isLogHeaderLine(QByteArrayView line);

// True for a name the log writer gives its files: "t<date>.txt" (a date
// that starts with a digit, as short dates do),
// "w<N>.<year>.txt", "<month>.<year>.txt".
bool isLogFileName(const QString& fileName);

// What one pass over one file found: whole lines from where it started up
// to `endOffset` (a last line without its line end is left for the next
// pass). Lines are numbered from 1 at the start of the file.
struct LogFileChunk {
    LogData data;
    qint64 endOffset = 0;   // bytes from the start of what was parsed
    qint64 lines = 0;       // whole lines passed, data or not
    qint64 unreadable = 0;  // lines that are neither data, header nor blank
    std::vector<qint64> unreadableLines;  // their numbers, the first MaxListedLines only
    static constexpr size_t MaxListedLines = 1000;
};
// Parses bytes already in memory; `firstLine` is the number of their first line.
LogFileChunk parseLogBytes(QByteArrayView bytes, LogLineParser& parser, qint64 firstLine = 1);
// Reads a file from `fromOffset` on (the start of line `firstLine`).
LogFileChunk readLogFile(const QString& path, qint64 fromOffset, LogLineParser& parser, qint64 firstLine = 1);

// German name and unit of each column, for the table for a spreadsheet.
QString logColumnName(LogColumn column);
// The name in the language of the windows, for charts and read-out.
QString logColumnTitle(LogColumn column);
QString logColumnUnit(LogColumn column);
// True for the columns the log writes with one decimal.
bool logColumnHasTenths(LogColumn column);
// A value as the read-out and the table show it: one decimal where the log
// has one, the computer's decimal separator.
QString logValueText(LogColumn column, float value, const RegionalFormats& regional);
