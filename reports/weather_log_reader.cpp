#include "reports/weather_log_reader.h"

#include "platform/windows1252.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <numeric>
#include <thread>

namespace {

// The columns after date and time have fixed widths (each value fits its
// width, the two words are padded): 117 characters from the end of the line.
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

// A right-aligned number: blanks, then "-12" or "-1.5" (one decimal) and
// nothing after. Read by hand: this runs twelve times a line.
bool parseField(const QChar* text, int width, bool tenths, float& out)
{
    int i = 0;
    while (i < width && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < width && text[i] == QLatin1Char('-')) {
        negative = true;
        ++i;
    }
    int digits = 0;
    int value = 0;
    for (; i < width && text[i].unicode() >= u'0' && text[i].unicode() <= u'9'; ++i, ++digits)
        value = value * 10 + (text[i].unicode() - u'0');
    if (digits == 0 || digits > 7)
        return false;
    if (tenths) {
        if (i + 2 != width || text[i] != QLatin1Char('.') || text[i + 1].unicode() < u'0' ||
            text[i + 1].unicode() > u'9')
            return false;
        value = value * 10 + (text[i + 1].unicode() - u'0');
        out = float(negative ? -value : value) / 10.0f;
        return true;
    }
    if (i != width)
        return false;
    out = float(negative ? -value : value);
    return true;
}

// The few patterns a desktop uses for short dates and long times, read
// without QLocale's general parser, which costs microseconds a line.
struct FastPattern {
    enum Kind { Literal, Day, Month, Year, Hour24, Hour12, Minute, Second, AmPm };
    struct Token {
        Kind kind;
        int width;  // digits: 1 means one or two, 2 means exactly two, 4 exactly four
        QString text;
    };
    std::vector<Token> tokens;
    bool usable = true;

    explicit FastPattern(const QString& pattern)
    {
        for (int i = 0; i < pattern.size();) {
            const QChar c = pattern[i];
            int run = 1;
            while (i + run < pattern.size() && pattern[i + run] == c)
                ++run;
            auto add = [&](Kind k, int width) { tokens.push_back({k, width, QString()}); };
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
                    tokens.push_back({Literal, 0, QString(run, c)});
                break;
            case '\'': usable = false; break;  // quoted text: leave to QLocale
            default:
                if (c.isLetter())
                    usable = false;
                else
                    tokens.push_back({Literal, 0, QString(run, c)});
            }
            i += run;
        }
    }

    // Parses `s` whole; -1 in a field that the pattern does not have.
    bool parse(QStringView s, const QLocale& locale, int& day, int& month, int& year, int& hour, int& minute,
               int& second) const
    {
        day = month = year = -1;
        hour = minute = second = 0;
        int pos = 0;
        int pm = -1;
        bool twelve = false;
        for (const Token& t : tokens) {
            if (t.kind == Literal) {
                if (!s.mid(pos).startsWith(t.text))
                    return false;
                pos += int(t.text.size());
                continue;
            }
            if (t.kind == AmPm) {
                const QStringView rest = s.mid(pos);
                if (rest.startsWith(locale.amText(), Qt::CaseInsensitive)) {
                    pm = 0;
                    pos += int(locale.amText().size());
                } else if (rest.startsWith(locale.pmText(), Qt::CaseInsensitive)) {
                    pm = 1;
                    pos += int(locale.pmText().size());
                } else {
                    return false;
                }
                continue;
            }
            const int maxDigits = t.width == 1 ? 2 : t.width;
            const int minDigits = t.width == 1 ? 1 : t.width;
            int n = 0, v = 0;
            while (n < maxDigits && pos + n < s.size() && s[pos + n].isDigit()) {
                v = v * 10 + s[pos + n].digitValue();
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

struct CompiledFormats {
    FastPattern date;
    FastPattern time;
};

QDate parseDate(QStringView text, const RegionalFormats& f, const FastPattern& fast)
{
    if (!fast.usable)
        return f.locale.toDate(text.toString(), f.shortDatePattern);
    int d, m, y, h, mi, s;
    if (!fast.parse(text, f.locale, d, m, y, h, mi, s) || d < 0 || m < 0 || y < 0)
        return QDate();
    return QDate(y, m, d);
}

QTime parseTime(QStringView text, const RegionalFormats& f, const FastPattern& fast)
{
    if (!fast.usable)
        return f.locale.toTime(text.toString(), f.longTimePattern);
    int d, m, y, h, mi, s;
    if (!fast.parse(text, f.locale, d, m, y, h, mi, s))
        return QTime();
    return QTime(h, mi, s);
}

// Compiled once per set of formats; the reader is handed the same vector
// for a whole load, so the cache is keyed by its address and contents.
const CompiledFormats& compiled(const RegionalFormats& f)
{
    thread_local std::vector<std::pair<QString, CompiledFormats>> cache;
    const QString key = f.shortDatePattern + QChar(0) + f.longTimePattern + QChar(0) + f.locale.name();
    for (const auto& [k, c] : cache)
        if (k == key)
            return c;
    cache.push_back({key, CompiledFormats{FastPattern(f.shortDatePattern), FastPattern(f.longTimePattern)}});
    return cache.back().second;
}

// Local wall-clock time to milliseconds; the zone offset is looked up once a
// day and again only on a day when it changes.
qint64 localMsecs(const QDate& date, const QTime& time)
{
    thread_local QDate lastDate;
    thread_local qint64 midnight = 0;
    thread_local bool offsetChanges = false;
    if (date != lastDate) {
        lastDate = date;
        const QDateTime start(date, QTime(0, 0));
        const QDateTime end(date, QTime(23, 59, 59));
        midnight = start.toMSecsSinceEpoch();
        offsetChanges = start.offsetFromUtc() != end.offsetFromUtc();
    }
    if (offsetChanges)
        return QDateTime(date, time).toMSecsSinceEpoch();
    return midnight + time.msecsSinceStartOfDay();
}

bool splitAndParse(QStringView prefix, const RegionalFormats& f, QDate& date, QTime& time)
{
    const CompiledFormats& c = compiled(f);
    // The time is right-aligned in 11 characters after the date; try that
    // cut first, then every blank (a time longer than 11 characters).
    // A file holds many lines of one day: the last date read is kept.
    thread_local QString lastDateText;
    thread_local const RegionalFormats* lastDateFormats = nullptr;
    thread_local QString lastDatePattern;
    thread_local QDate lastDate;
    auto attempt = [&](qsizetype cut) {
        const QStringView d = prefix.left(cut).trimmed();
        const QStringView t = prefix.mid(cut).trimmed();
        if (d.isEmpty() || t.isEmpty())
            return false;
        if (lastDateFormats == &f && lastDatePattern == f.shortDatePattern && d == lastDateText) {
            date = lastDate;
        } else {
            date = parseDate(d, f, c.date);
            lastDateFormats = &f;
            lastDatePattern = f.shortDatePattern;
            lastDateText = d.toString();
            lastDate = date;
        }
        if (!date.isValid())
            return false;
        time = parseTime(t, f, c.time);
        return time.isValid();
    };
    if (prefix.size() > 11 && attempt(prefix.size() - 11))
        return true;
    for (qsizetype i = 1; i < prefix.size(); ++i)
        if (prefix[i] == QLatin1Char(' ') && prefix[i - 1] != QLatin1Char(' ') && attempt(i))
            return true;
    return false;
}

uint8_t wordIndex(QStringView word, QStringList& words)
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

}  // namespace

void LogData::merge(LogData&& more)
{
    unreadableLines += more.unreadableLines;
    // Word indexes of the other read point into its own list.
    std::vector<uint8_t> map(size_t(more.words.size()), 0);
    for (qsizetype i = 1; i < more.words.size(); ++i)
        map[size_t(i)] = wordIndex(more.words[i], words);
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
    for (const RegionalFormats& f :
         {RegionalFormats::german(), RegionalFormats::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates))}) {
        const bool known = std::any_of(formats.begin(), formats.end(), [&](const RegionalFormats& g) {
            return g.shortDatePattern == f.shortDatePattern && g.longTimePattern == f.longTimePattern &&
                   g.locale.amText() == f.locale.amText();
        });
        if (!known)
            formats.push_back(f);
    }
    return formats;
}

bool parseLogLine(const QString& line, const std::vector<RegionalFormats>& formats, LogRecord& record,
                  QStringList& words, int& formatHint)
{
    if (line.size() <= TailLength + 1)
        return false;
    const QChar* tail = line.constData() + (line.size() - TailLength);
    for (int g : {32, 33, 61, 62, 77, 78})
        if (tail[g] != QLatin1Char(' '))
            return false;
    for (int i = 0; i < LogColumnCount; ++i)
        if (!parseField(tail + Fields[size_t(i)].offset, Fields[size_t(i)].width, Fields[size_t(i)].tenths,
                        record.values[size_t(i)]))
            return false;

    const QStringView prefix = QStringView(line).left(line.size() - TailLength);
    QDate date;
    QTime time;
    bool parsed = false;
    const int count = int(formats.size());
    for (int k = 0; k < count && !parsed; ++k) {
        const int index = (formatHint + k) % count;
        if (splitAndParse(prefix, formats[size_t(index)], date, time)) {
            parsed = true;
            formatHint = index;
        }
    }
    if (!parsed)
        return false;
    record.msecs = localMsecs(date, time);
    record.trend = wordIndex(QStringView(tail + TrendOffset, TrendWidth).trimmed(), words);
    record.forecast = wordIndex(QStringView(tail + ForecastOffset, ForecastWidth).trimmed(), words);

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

bool isLogFileName(const QString& fileName)
{
    // Month names have at least three letters ("Mai").
    static const QRegularExpression pattern(
        QStringLiteral("^(t\\d[^/\\\\]*|w\\d+\\.\\d{4}|[^.\\d\\s]{3,}\\.\\d{4})\\.txt$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(fileName).hasMatch();
}

LogFileChunk parseLogBytes(const QByteArray& bytes, const std::vector<RegionalFormats>& formats)
{
    LogFileChunk chunk;
    chunk.data.records.reserve(size_t(bytes.size() / 120 + 1));  // a line is about 140 bytes
    int hint = 0;
    qsizetype start = 0;
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    LogRecord record;
    QString line;
    while (start < size) {
        const char* nl = static_cast<const char*>(memchr(data + start, '\n', size_t(size - start)));
        if (!nl)
            break;  // the writer has not finished this line yet
        const qsizetype end = nl - data;
        qsizetype stop = end;
        if (stop > start && data[stop - 1] == '\r')
            --stop;
        const QByteArrayView raw(data + start, stop - start);
        bool ascii = true;
        for (char ch : raw)
            if (uchar(ch) >= 0x80) {
                ascii = false;
                break;
            }
        line = ascii ? QString::fromLatin1(raw) : fromWindows1252(raw.toByteArray());
        if (!line.trimmed().isEmpty()) {
            if (parseLogLine(line, formats, record, chunk.data.words, hint))
                chunk.data.records.push_back(record);
            else
                ++chunk.data.unreadableLines;
        }
        start = end + 1;
    }
    chunk.endOffset = start;
    return chunk;
}

LogFileChunk readLogFile(const QString& path, qint64 fromOffset, const std::vector<RegionalFormats>& formats)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(fromOffset))
        return {LogData{}, fromOffset};
    LogFileChunk chunk = parseLogBytes(file.readAll(), formats);
    chunk.endOffset += fromOffset;
    return chunk;
}

QStringList logFilesIn(const QString& folder)
{
    QStringList result;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        if (isLogFileName(name))
            result << dir.filePath(name);
    return result;
}

std::vector<ChartPoint> decimateMinMax(const std::vector<LogRecord>& records, LogColumn column, qint64 from,
                                       qint64 to, int pixelColumns)
{
    return std::move(decimateMinMaxAll(records, from, to, pixelColumns)[size_t(column)]);
}

std::array<std::vector<ChartPoint>, LogColumnCount> decimateMinMaxAll(const std::vector<LogRecord>& records,
                                                                      qint64 from, qint64 to, int pixelColumns)
{
    std::array<std::vector<ChartPoint>, LogColumnCount> out;
    if (records.empty() || to <= from || pixelColumns <= 0)
        return out;
    auto byTime = [](const LogRecord& r, qint64 t) { return r.msecs < t; };
    const auto begin = records.begin();
    const auto first = std::lower_bound(begin, records.end(), from, byTime);
    const auto last = std::lower_bound(first, records.end(), to + 1, byTime);

    // The nearest value outside the start, so the line reaches the edge.
    for (size_t c = 0; c < size_t(LogColumnCount); ++c) {
        for (auto it = first; it != begin;) {
            --it;
            if (!isMissing(it->values[c])) {
                out[c].push_back({it->msecs, it->values[c]});
                break;
            }
        }
    }
    // One pass over the records for all columns: a record is read once,
    // whatever the number of charts. Each time slice is found by its bounds.
    const double span = double(to - from) + 1;
    auto it = first;
    for (int slice = 0; slice < pixelColumns && it != last; ++slice) {
        const qint64 sliceEnd = from + qint64(std::ceil(span * (slice + 1) / pixelColumns));
        const auto stop = slice + 1 == pixelColumns ? last : std::lower_bound(it, last, sliceEnd, byTime);
        if (stop == it)
            continue;
        std::array<float, LogColumnCount> lo, hi;
        lo.fill(std::numeric_limits<float>::infinity());
        hi.fill(-std::numeric_limits<float>::infinity());
        std::array<const LogRecord*, LogColumnCount> loAt{}, hiAt{};
        for (; it != stop; ++it) {
            const LogRecord& r = *it;
            for (size_t c = 0; c < size_t(LogColumnCount); ++c) {
                const float v = r.values[c];  // NaN passes neither test
                if (v < lo[c]) {
                    lo[c] = v;
                    loAt[c] = &r;
                }
                if (v > hi[c]) {
                    hi[c] = v;
                    hiAt[c] = &r;
                }
            }
        }
        for (size_t c = 0; c < size_t(LogColumnCount); ++c) {
            if (!loAt[c])
                continue;
            const LogRecord* a = loAt[c]->msecs <= hiAt[c]->msecs ? loAt[c] : hiAt[c];
            const LogRecord* b = a == loAt[c] ? hiAt[c] : loAt[c];
            out[c].push_back({a->msecs, a->values[c]});
            if (b != a)
                out[c].push_back({b->msecs, b->values[c]});
        }
    }
    for (size_t c = 0; c < size_t(LogColumnCount); ++c) {
        for (auto after = last; after != records.end(); ++after)
            if (!isMissing(after->values[c])) {
                out[c].push_back({after->msecs, after->values[c]});
                break;
            }
    }
    return out;
}

LogFolderRead readLogFolder(const QString& folder, const std::vector<RegionalFormats>& formats, int threads,
                            const std::function<void(int, int)>& progress, const std::function<bool()>& cancelled)
{
    const QStringList paths = logFilesIn(folder);
    const int total = int(paths.size());
    std::vector<LogFileChunk> chunks(static_cast<size_t>(total));
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::mutex reporting;
    auto work = [&] {
        for (int i = next++; i < total; i = next++) {
            if (cancelled && cancelled())
                return;
            chunks[size_t(i)] = readLogFile(paths[i], 0, formats);
            const int finished = ++done;
            if (progress) {
                const std::lock_guard lock(reporting);
                progress(finished, total);
            }
        }
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < std::max(1, threads); ++t)
        helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers)
        t.join();

    LogFolderRead result;
    size_t count = 0;
    for (int i = 0; i < total; ++i) {
        count += chunks[size_t(i)].data.records.size();
        result.offsets.emplace_back(paths[i], chunks[size_t(i)].endOffset);
    }
    result.data.records.reserve(count);
    // Files named by date are not in time order by name; taken in the order
    // of their first lines, a year of files needs no sort at all.
    std::vector<int> order(static_cast<size_t>(total));
    std::iota(order.begin(), order.end(), 0);
    auto firstTime = [&](int i) {
        const auto& r = chunks[size_t(i)].data.records;
        return r.empty() ? std::numeric_limits<qint64>::min() : r.front().msecs;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return firstTime(a) < firstTime(b); });
    for (int i : order) {
        LogFileChunk& c = chunks[size_t(i)];
        // Appending keeps the work linear; one sort at the end puts the
        // files (named by date, not sorted by it) in order.
        LogData& d = c.data;
        std::vector<uint8_t> map(size_t(d.words.size()), 0);
        for (qsizetype w = 1; w < d.words.size(); ++w)
            map[size_t(w)] = wordIndex(d.words[w], result.data.words);
        for (LogRecord& r : d.records) {
            r.trend = map[r.trend];
            r.forecast = map[r.forecast];
            result.data.records.push_back(r);
        }
        result.data.unreadableLines += d.unreadableLines;
        d = LogData{};
    }
    auto byTime = [](const LogRecord& a, const LogRecord& b) { return a.msecs < b.msecs; };
    if (!std::is_sorted(result.data.records.begin(), result.data.records.end(), byTime))
        std::stable_sort(result.data.records.begin(), result.data.records.end(), byTime);
    return result;
}

QString logColumnName(LogColumn column)
{
    switch (column) {
    case LogColumn::OutdoorHumidity: return QStringLiteral("Feuchte aussen");
    case LogColumn::IndoorHumidity: return QStringLiteral("Feuchte innen");
    case LogColumn::IndoorTemp: return QStringLiteral("Temp. innen");
    case LogColumn::OutdoorTemp: return QStringLiteral("Temp. aussen");
    case LogColumn::IndoorDewPoint: return QStringLiteral("Taupunkt innen");
    case LogColumn::OutdoorDewPoint: return QStringLiteral("Taupunkt aussen");
    case LogColumn::PressureLocal: return QStringLiteral("Luftdruck lokal");
    case LogColumn::PressureSeaLevel: return QStringLiteral("Luftdruck NN");
    case LogColumn::RainRate: return QStringLiteral("Regen");
    case LogColumn::WindSpeed: return QStringLiteral("Wind");
    case LogColumn::WindDirection: return QStringLiteral("Windrichtung");
    case LogColumn::WindChill: return QStringLiteral("Windchill");
    }
    return QString();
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

QString logValueText(LogColumn column, float value, const RegionalFormats& regional)
{
    if (isMissing(value))
        return QString();
    const bool tenths = Fields[size_t(column)].tenths;
    return regional.withDecimalSeparator(QString::number(double(value), 'f', tenths ? 1 : 0));
}

QStringList logCsvLines(const LogData& data, qint64 from, qint64 to, const RegionalFormats& regional)
{
    QStringList heading{QStringLiteral("Datum"), QStringLiteral("Uhrzeit")};
    for (int c = 0; c < LogColumnCount; ++c)
        heading << logColumnName(LogColumn(c)) + QStringLiteral(" (") + logColumnUnit(LogColumn(c)) +
                       QLatin1Char(')');
    heading << QStringLiteral("Trend") << QStringLiteral("Vorhersage");
    QStringList lines{heading.join(QLatin1Char(';'))};
    auto byTime = [](const LogRecord& r, qint64 t) { return r.msecs < t; };
    auto it = std::lower_bound(data.records.begin(), data.records.end(), from, byTime);
    for (; it != data.records.end() && it->msecs <= to; ++it) {
        const QDateTime when = QDateTime::fromMSecsSinceEpoch(it->msecs);
        QStringList fields{regional.shortDate(when.date()), regional.longTime(when.time())};
        for (int c = 0; c < LogColumnCount; ++c)
            fields << logValueText(LogColumn(c), it->values[size_t(c)], regional);
        fields << data.words.value(it->trend) << data.words.value(it->forecast);
        lines << fields.join(QLatin1Char(';'));
    }
    return lines;
}
