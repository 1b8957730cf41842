#include "history/weather_log_reader.h"

#include "history/log_header.h"
#include "platform/windows1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>

namespace {

// The columns after date and time have fixed widths (each value fits its
// width, the two words are padded): 117 characters from the end of the line.
// The files are Windows-1252, one byte a character, so bytes count the same.
constexpr int TailLength = 117;
struct Field {
    int offset;
    int width;
    bool tenths;
};
constexpr std::array<Field, LogColumnCount> Fields{{
    {0, 9, false},    // FeuchtO
    {9, 9, false},    // FeuchtI
    {18, 7, true},    // TempI
    {25, 7, true},    // TempO
    {34, 5, false},   // TaupI (after two blanks)
    {39, 7, false},   // TaupO
    {46, 7, false},   // BaroL
    {53, 8, true},    // BaroS
    {89, 7, false},   // Regen
    {96, 7, true},    // WindS
    {103, 7, false},  // WindR
    {110, 7, false},  // Chill
}};
constexpr int TrendOffset = 63, TrendWidth = 14, ForecastOffset = 79, ForecastWidth = 10;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A right-aligned number: blanks, then "-12" or "-1.5" (one decimal) and
// nothing after. Read by hand: this runs twelve times a line.
bool parseField(const char* text, int width, bool tenths, float& out)
{
    int i = 0;
    while (i < width && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < width && text[i] == '-') {
        negative = true;
        ++i;
    }
    int digits = 0;
    int value = 0;
    for (; i < width && isDigit(text[i]); ++i, ++digits)
        value = value * 10 + (text[i] - '0');
    if (digits == 0 || digits > 7)
        return false;
    if (tenths) {
        if (i + 2 != width || text[i] != '.' || !isDigit(text[i + 1]))
            return false;
        value = value * 10 + (text[i + 1] - '0');
        out = float(negative ? -value : value) / 10.0f;
        return true;
    }
    if (i != width)
        return false;
    out = float(negative ? -value : value);
    return true;
}

QByteArrayView trimmed(QByteArrayView s)
{
    while (!s.isEmpty() && s.front() == ' ')
        s = s.sliced(1);
    while (!s.isEmpty() && s.back() == ' ')
        s.chop(1);
    return s;
}

bool isAscii(QByteArrayView s)
{
    for (char c : s)
        if (uchar(c) >= 0x80)
            return false;
    return true;
}

QString decoded(QByteArrayView s)
{
    return isAscii(s) ? QString::fromLatin1(s) : fromWindows1252(s.toByteArray());
}

bool startsWithNoCase(QByteArrayView s, const QByteArray& prefix)
{
    if (prefix.isEmpty() || s.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        char a = s[i], b = prefix[i];
        if (a >= 'a' && a <= 'z')
            a = char(a - 'a' + 'A');
        if (b >= 'a' && b <= 'z')
            b = char(b - 'a' + 'A');
        if (a != b)
            return false;
    }
    return true;
}

// The few patterns a desktop uses for short dates and long times, read on
// the file's bytes without QLocale's general parser, which costs
// microseconds a line.
struct FastPattern {
    enum Kind { Literal, Day, Month, Year, Hour24, Hour12, Minute, Second, AmPm };
    struct Token {
        Kind kind;
        int width;  // digits: 1 means one or two, 2 means exactly two, 4 exactly four
        QByteArray text;
    };
    std::vector<Token> tokens;
    QByteArray am, pm;
    bool usable = true;

    FastPattern(const QString& pattern, const QLocale& locale)
    {
        auto latin1 = [&](const QString& s) {
            for (QChar ch : s)
                if (ch.unicode() >= 0x80)
                    usable = false;
            return s.toLatin1();
        };
        am = latin1(locale.amText());
        pm = latin1(locale.pmText());
        for (int i = 0; i < pattern.size();) {
            const QChar c = pattern[i];
            int run = 1;
            while (i + run < pattern.size() && pattern[i + run] == c)
                ++run;
            auto add = [&](Kind k, int width) { tokens.push_back({k, width, QByteArray()}); };
            switch (c.unicode()) {
            case 'd': run <= 2 ? add(Day, run) : void(usable = false); break;
            case 'M': run <= 2 ? add(Month, run) : void(usable = false); break;
            case 'y': run == 4 ? add(Year, 4) : void(usable = false); break;
            case 'H': run <= 2 ? add(Hour24, run) : void(usable = false); break;
            case 'h': run <= 2 ? add(Hour12, run) : void(usable = false); break;
            case 'm': run <= 2 ? add(Minute, run) : void(usable = false); break;
            case 's': run <= 2 ? add(Second, run) : void(usable = false); break;
            case 'A':
            case 'a':
                if (run == 1)
                    add(AmPm, 0);
                else
                    usable = false;
                break;
            case 'P':
            case 'p':
                // "AP" was taken whole above; a lone P is text.
                if (!(i > 0 && pattern[i - 1].toUpper() == QLatin1Char('A')))
                    tokens.push_back({Literal, 0, latin1(QString(run, c))});
                break;
            case '\'': usable = false; break;  // quoted text: leave to QLocale
            default:
                if (c.isLetter())
                    usable = false;
                else
                    tokens.push_back({Literal, 0, latin1(QString(run, c))});
            }
            i += run;
        }
    }

    // Parses `s` whole; -1 in a field that the pattern does not have.
    bool parse(QByteArrayView s, int& day, int& month, int& year, int& hour, int& minute, int& second) const
    {
        day = month = year = -1;
        hour = minute = second = 0;
        qsizetype pos = 0;
        int pm = -1;
        bool twelve = false;
        for (const Token& t : tokens) {
            if (t.kind == Literal) {
                if (!s.sliced(pos).startsWith(t.text))
                    return false;
                pos += t.text.size();
                continue;
            }
            if (t.kind == AmPm) {
                const QByteArrayView rest = s.sliced(pos);
                if (startsWithNoCase(rest, this->am)) {
                    pm = 0;
                    pos += this->am.size();
                } else if (startsWithNoCase(rest, this->pm)) {
                    pm = 1;
                    pos += this->pm.size();
                } else {
                    return false;
                }
                continue;
            }
            const int maxDigits = t.width == 1 ? 2 : t.width;
            const int minDigits = t.width == 1 ? 1 : t.width;
            int n = 0, v = 0;
            while (n < maxDigits && pos + n < s.size() && isDigit(s[pos + n])) {
                v = v * 10 + (s[pos + n] - '0');
                ++n;
            }
            if (n < minDigits)
                return false;
            pos += n;
            switch (t.kind) {
            case Day: day = v; break;
            case Month: month = v; break;
            case Year: year = v; break;
            case Hour24: hour = v; break;
            case Hour12: hour = v; twelve = true; break;
            case Minute: minute = v; break;
            case Second: second = v; break;
            default: break;
            }
        }
        if (pos != s.size())
            return false;
        if (twelve) {
            if (pm < 0 || hour < 1 || hour > 12)
                return false;
            hour = hour % 12 + (pm == 1 ? 12 : 0);
        }
        return true;
    }
};

}  // namespace

struct LogLineParser::Compiled {
    FastPattern date;
    FastPattern time;
};

uint8_t logWordIndex(QStringView word, QStringList& words)
{
    if (word.isEmpty())
        return 0;
    for (qsizetype i = 1; i < words.size(); ++i)
        if (words[i] == word)
            return uint8_t(i);
    if (words.size() >= 255)
        return 0;
    words.append(word.toString());
    return uint8_t(words.size() - 1);
}

void LogData::merge(LogData&& more)
{
    // Word indexes of the other read point into its own list.
    std::vector<uint8_t> map(size_t(more.words.size()), 0);
    for (qsizetype i = 1; i < more.words.size(); ++i)
        map[size_t(i)] = logWordIndex(more.words[i], words);
    const auto middle = records.size();
    records.reserve(records.size() + more.records.size());
    bool sorted = true;
    for (LogRecord& r : more.records) {
        r.trend = map[r.trend];
        r.forecast = map[r.forecast];
        if (!records.empty() && r.msecs < records.back().msecs)
            sorted = false;
        records.push_back(r);
    }
    if (!sorted) {
        auto byTime = [](const LogRecord& a, const LogRecord& b) { return a.msecs < b.msecs; };
        std::stable_sort(records.begin() + qsizetype(middle), records.end(), byTime);
        std::inplace_merge(records.begin(), records.begin() + qsizetype(middle), records.end(), byTime);
    }
}

std::vector<RegionalFormats> logReadingFormats(const RegionalFormats& computer)
{
    std::vector<RegionalFormats> formats{computer};
    // The C locale's ("3 Jan 2027") is what a computer without regional
    // settings writes (a service started without LANG).
    for (const RegionalFormats& f :
         {RegionalFormats::german(), RegionalFormats::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates)),
          RegionalFormats::fromLocale(QLocale::c())}) {
        const bool known = std::any_of(formats.begin(), formats.end(), [&](const RegionalFormats& g) {
            return g.shortDatePattern == f.shortDatePattern && g.longTimePattern == f.longTimePattern &&
                   g.locale.amText() == f.locale.amText();
        });
        if (!known)
            formats.push_back(f);
    }
    return formats;
}

QString logReadingFormatsKey(const std::vector<RegionalFormats>& formats)
{
    // What the reader takes from a line changes with it too: lines read by an
    // earlier reader are read again. 2: lines of zeros are no records.
    QStringList parts{QStringLiteral("reader 2")};
    for (const RegionalFormats& f : formats)
        parts << f.shortDatePattern << f.longTimePattern << f.locale.name() << f.locale.amText()
              << f.locale.pmText();
    return parts.join(QChar(0x1f));
}

LogLineParser::LogLineParser(std::vector<RegionalFormats> formats) : formats_(std::move(formats))
{
    for (const RegionalFormats& f : formats_)
        compiled_.push_back(
            new Compiled{FastPattern(f.shortDatePattern, f.locale), FastPattern(f.longTimePattern, f.locale)});
}

LogLineParser::~LogLineParser()
{
    for (Compiled* c : compiled_)
        delete c;
}

void LogLineParser::setWords(const QStringList& words)
{
    words_ = words.isEmpty() ? QStringList{QString()} : words;
    wordBytes_.clear();
}

// Local wall-clock time to milliseconds; the zone offset is looked up once a
// day and again only on a day when it changes.
qint64 LogLineParser::localMsecs(const QDate& date, const QTime& time)
{
    if (date != msecsDate_) {
        msecsDate_ = date;
        const QDateTime start(date, QTime(0, 0));
        const QDateTime end(date, QTime(23, 59, 59));
        midnight_ = start.toMSecsSinceEpoch();
        offsetChanges_ = start.offsetFromUtc() != end.offsetFromUtc();
    }
    if (offsetChanges_)
        return QDateTime(date, time).toMSecsSinceEpoch();
    return midnight_ + time.msecsSinceStartOfDay();
}

bool LogLineParser::parseDateTime(QByteArrayView prefix, int which, QDate& date, QTime& time)
{
    const RegionalFormats& f = formats_[size_t(which)];
    const Compiled& c = *compiled_[size_t(which)];
    auto attempt = [&](qsizetype cut) {
        const QByteArrayView d = trimmed(prefix.first(cut));
        const QByteArrayView t = trimmed(prefix.sliced(cut));
        if (d.isEmpty() || t.isEmpty())
            return false;
        if (which == lastDateFormat_ && d == QByteArrayView(lastDateText_)) {
            date = lastDate_;
        } else {
            int dd, mm, yy, h, mi, s;
            if (!c.date.usable)
                date = f.locale.toDate(decoded(d), f.shortDatePattern);
            else if (c.date.parse(d, dd, mm, yy, h, mi, s) && dd >= 0 && mm >= 0 && yy >= 0)
                date = QDate(yy, mm, dd);
            else
                date = QDate();
            lastDateFormat_ = which;
            lastDateText_ = d.toByteArray();
            lastDate_ = date;
        }
        if (!date.isValid())
            return false;
        if (!c.time.usable) {
            time = f.locale.toTime(decoded(t), f.longTimePattern);
        } else {
            int dd, mm, yy, h, mi, s;
            time = c.time.parse(t, dd, mm, yy, h, mi, s) ? QTime(h, mi, s) : QTime();
        }
        return time.isValid();
    };
    // The time is right-aligned in 11 characters after the date; try that
    // cut first, then every blank (a time longer than 11 characters).
    if (prefix.size() > 11 && attempt(prefix.size() - 11))
        return true;
    for (qsizetype i = 1; i < prefix.size(); ++i)
        if (prefix[i] == ' ' && prefix[i - 1] != ' ' && attempt(i))
            return true;
    return false;
}

bool LogLineParser::parse(const QString& line, LogRecord& record)
{
    const QByteArray bytes = toWindows1252(line);
    return parse(QByteArrayView(bytes), record);
}

bool LogLineParser::parse(QByteArrayView line, LogRecord& record)
{
    if (line.size() <= TailLength + 1)
        return false;
    const char* tail = line.data() + (line.size() - TailLength);
    for (int g : {32, 33, 61, 62, 77, 78})
        if (tail[g] != ' ')
            return false;
    for (int i = 0; i < LogColumnCount; ++i)
        if (!parseField(tail + Fields[size_t(i)].offset, Fields[size_t(i)].width, Fields[size_t(i)].tenths,
                        record.values[size_t(i)]))
            return false;

    const QByteArrayView prefix = line.first(line.size() - TailLength);
    QDate date;
    QTime time;
    bool parsed = false;
    const int count = int(formats_.size());
    for (int k = 0; k < count && !parsed; ++k) {
        const int index = (hint_ + k) % count;
        if (parseDateTime(prefix, index, date, time)) {
            parsed = true;
            hint_ = index;
        }
    }
    if (!parsed)
        return false;
    record.msecs = localMsecs(date, time);
    record.gapBefore = false;
    auto word = [&](QByteArrayView raw) -> uint8_t {
        raw = trimmed(raw);
        if (raw.isEmpty())
            return 0;
        for (const auto& [bytes, index] : wordBytes_)
            if (QByteArrayView(bytes) == raw)
                return index;
        const uint8_t index = logWordIndex(decoded(raw), words_);
        wordBytes_.emplace_back(raw.toByteArray(), index);
        return index;
    };
    record.trend = word(QByteArrayView(tail + TrendOffset, TrendWidth));
    record.forecast = word(QByteArrayView(tail + ForecastOffset, ForecastWidth));

    // The station had not sent these groups yet: the writer put zeros.
    auto& v = record.values;
    const bool allZero = std::all_of(v.begin(), v.end(), [](float x) { return x == 0; }) && record.trend == 0 &&
                         record.forecast == 0;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    if (allZero) {
        v.fill(nan);
    } else {
        for (LogColumn c : {LogColumn::OutdoorHumidity, LogColumn::IndoorHumidity, LogColumn::PressureLocal,
                            LogColumn::PressureSeaLevel})
            if (v[size_t(c)] == 0)
                v[size_t(c)] = nan;
    }
    return true;
}

bool holdsNoValue(const LogRecord& record)
{
    return std::all_of(record.values.begin(), record.values.end(), isMissing);
}

bool isLogHeaderLine(QByteArrayView line)
{
    static const QByteArray header = toWindows1252(logHeaderLine());
    return trimmed(line) == trimmed(QByteArrayView(header));
}

bool isLogFileName(const QString& fileName)
{
    // Month names have at least three letters ("Mai").
    static const QRegularExpression pattern(
        QStringLiteral("^(t\\d[^/\\\\]*|w\\d+\\.\\d{4}|[^.\\d\\s]{3,}\\.\\d{4})\\.txt$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(fileName).hasMatch();
}

LogFileChunk parseLogBytes(QByteArrayView bytes, LogLineParser& parser, qint64 firstLine)
{
    LogFileChunk chunk;
    chunk.data.records.reserve(size_t(bytes.size() / 120 + 1));  // a line is about 140 bytes
    qsizetype start = 0;
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    LogRecord record;
    qint64 number = firstLine;
    while (start < size) {
        const char* nl = static_cast<const char*>(memchr(data + start, '\n', size_t(size - start)));
        if (!nl)
            break;  // the writer has not finished this line yet
        const qsizetype end = nl - data;
        qsizetype stop = end;
        if (stop > start && data[stop - 1] == '\r')
            --stop;
        const QByteArrayView line(data + start, stop - start);
        if (parser.parse(line, record)) {
            // A line of zeros only was written before the station had said
            // anything (earlier versions did): no snapshot at all, neither a
            // point, nor a line of the day, nor a damaged line.
            if (!holdsNoValue(record))
                chunk.data.records.push_back(record);
        } else if (!trimmed(line).isEmpty() && !isLogHeaderLine(line)) {
            ++chunk.unreadable;
            if (chunk.unreadableLines.size() < LogFileChunk::MaxListedLines)
                chunk.unreadableLines.push_back(number);
        }
        ++number;
        start = end + 1;
    }
    chunk.endOffset = start;
    chunk.lines = number - firstLine;
    chunk.data.words = parser.words();
    return chunk;
}

LogFileChunk readLogFile(const QString& path, qint64 fromOffset, LogLineParser& parser, qint64 firstLine)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(fromOffset)) {
        LogFileChunk none;
        none.endOffset = fromOffset;
        none.data.words = parser.words();
        return none;
    }
    const QByteArray bytes = file.readAll();
    LogFileChunk chunk = parseLogBytes(bytes, parser, firstLine);
    chunk.endOffset += fromOffset;
    return chunk;
}

namespace {

// In the order of LogColumn.
constexpr std::array<const char*, LogColumnCount> ColumnNames{
    QT_TRANSLATE_NOOP("WeatherLogReader", "Feuchte aussen"),  QT_TRANSLATE_NOOP("WeatherLogReader", "Feuchte innen"),
    QT_TRANSLATE_NOOP("WeatherLogReader", "Temp. innen"),     QT_TRANSLATE_NOOP("WeatherLogReader", "Temp. aussen"),
    QT_TRANSLATE_NOOP("WeatherLogReader", "Taupunkt innen"),  QT_TRANSLATE_NOOP("WeatherLogReader", "Taupunkt aussen"),
    QT_TRANSLATE_NOOP("WeatherLogReader", "Luftdruck lokal"), QT_TRANSLATE_NOOP("WeatherLogReader", "Luftdruck NN"),
    QT_TRANSLATE_NOOP("WeatherLogReader", "Regen"),           QT_TRANSLATE_NOOP("WeatherLogReader", "Wind"),
    QT_TRANSLATE_NOOP("WeatherLogReader", "Windrichtung"),    QT_TRANSLATE_NOOP("WeatherLogReader", "Windchill"),
};

}  // namespace

QString logColumnName(LogColumn column)
{
    return QString::fromUtf8(ColumnNames[size_t(column)]);
}

QString logColumnTitle(LogColumn column)
{
    return QCoreApplication::translate("WeatherLogReader", ColumnNames[size_t(column)]);
}

QString logColumnUnit(LogColumn column)
{
    switch (column) {
    case LogColumn::OutdoorHumidity:
    case LogColumn::IndoorHumidity: return QStringLiteral("%");
    case LogColumn::PressureLocal:
    case LogColumn::PressureSeaLevel: return QStringLiteral("mb");
    case LogColumn::RainRate: return QStringLiteral("mm/h");
    case LogColumn::WindSpeed: return QStringLiteral("m/s");
    case LogColumn::WindDirection: return QString::fromUtf8("°");
    default: return QString::fromUtf8("°C");
    }
}

bool logColumnHasTenths(LogColumn column)
{
    return Fields[size_t(column)].tenths;
}

QString logValueText(LogColumn column, float value, const RegionalFormats& regional)
{
    if (isMissing(value))
        return QString();
    return regional.withDecimalSeparator(QString::number(double(value), 'f', logColumnHasTenths(column) ? 1 : 0));
}
