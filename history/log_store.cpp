/*
 * Keeps the states of a folder's log files, sorted by first line, and answers requests for their
 * lines, day summaries and counts from them. A request picks files by their first and last time;
 * recordsOf() then fetches the lines from memory, the cache folder or, failing both, the log file
 * itself. That last route ends in update(), which rebuilds files_, so a pointer from find() has to
 * be fetched again after any call to recordsOf(). readTail() extends a held list and marks the
 * file in unsaved_ until save() writes it. A snapshot carries copies and reads without the store.
 */
#include "history/log_store.h"

#include "platform/windows1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

bool byFirstLine(const LogFileState& a, const LogFileState& b)
{
    // Files without lines first, so the others stand in time order.
    if ((a.records == 0) != (b.records == 0))
        return a.records == 0;
    // The name settles equal times, so the order doesn't depend on the order in which the files
    // came in.
    return a.first < b.first || (a.first == b.first && a.name < b.name);
}

// Needs `records` sorted by time, as both ends are found by binary search. The words of the file
// are merged into those of `out`, and each copied line gets the new indexes, so lines of several
// files can share one list.
void appendRecords(LogData& out, const LogFileState& file, const std::vector<LogRecord>& records, qint64 from,
                      qint64 to)
{
    // The file's words point into its own list.
    std::vector<uint8_t> map(size_t(file.words.size()), 0);
    // Entry 0 is left out and keeps the value 0, so index 0 stays 0 in each file. An index beyond
    // the file's words also becomes 0 further down.
    for (qsizetype i = 1; i < file.words.size(); ++i)
        map[size_t(i)] = logWordIndex(file.words[i], out.words);
    auto byTime = [](const LogRecord& r, qint64 t) { return r.msecs < t; };
    auto begin = std::lower_bound(records.begin(), records.end(), from, byTime);
    // Searching for `to + 1` finds the first line after `to`, which makes `to` inclusive. With
    // lines at 500, 1000, 2000, 3000 and 4000 and the range 1000 to 3000, `begin` is at 1000 and
    // `end` at 4000; the widening below then takes in 500 and 4000 as well.
    auto end = std::lower_bound(begin, records.end(), to + 1, byTime);
    // One line outside each end, so lines run to the edges.
    if (begin != records.begin())
        --begin;
    // `end` points past the last line taken, so one step forward adds exactly the line after the
    // range.
    if (end != records.end())
        ++end;
    const size_t start = out.records.size();
    for (auto it = begin; it != end; ++it) {
        LogRecord r = *it;
        r.trend = r.trend < map.size() ? map[r.trend] : 0;
        r.forecast = r.forecast < map.size() ? map[r.forecast] : 0;
        out.records.push_back(r);
    }
    // The first piece in `out` keeps its own flag, and nothing is touched when this file gave no
    // line.
    if (start > 0 && start < out.records.size())
        out.records[start].gapBefore = false;  // set by the caller, who knows the file before
}

// A file's lines of the range without the line beyond each end (a table
// has no use for them).
LogData linesWithin(const LogFileState& file, const std::vector<LogRecord>& records, qint64 from, qint64 to)
{
    // Starts from an empty list, so the piece carries the words of this one file and its indexes
    // fit those.
    LogData piece;
    appendRecords(piece, file, records, from, to);
    std::erase_if(piece.records, [&](const LogRecord& r) { return r.msecs < from || r.msecs > to; });
    return piece;
}

}  // namespace

LogStore::LogStore(QString logFolder, std::vector<RegionalFormats> formats, QString cacheFolder)
    : logFolder_(std::move(logFolder)), formats_(std::move(formats)), cacheFolder_(std::move(cacheFolder))
{
}

// Takes the given states as the whole list; files not among them are gone, and so are their held
// lines.
void LogStore::reset(std::vector<LogFileState> files)
{
    files_ = std::move(files);
    std::sort(files_.begin(), files_.end(), byFirstLine);
    for (auto it = loaded_.begin(); it != loaded_.end();) {
        const LogFileState* f = find(it->first);
        // A held list stays if its print still matches the file's state. One in unsaved_ stays
        // whatever its print, because its newest lines aren't in the cache yet.
        if (!f || (f->recordsPrint != it->second.print && !unsaved_.contains(it->first)))
            it = loaded_.erase(it);
        else
            ++it;
    }
    daysDirty_ = true;
}

void LogStore::update(const LogFileState& state)
{
    update(std::vector<LogFileState>{state});
}

// Replaces the states of the same name and adds the rest. A name may occur once in `states`, since
// two entries of one name would both be added. Pointers into files_ are invalid afterwards.
void LogStore::update(std::vector<LogFileState> states)
{
    if (states.empty())
        return;
    // Many at once while a folder is read: one sort, not one shift each.
    QSet<QString> names;
    for (const LogFileState& s : states)
        names.insert(s.name);
    std::erase_if(files_, [&](const LogFileState& f) { return names.contains(f.name); });
    for (LogFileState& s : states) {
        // A read in the background replaces whatever was taken in meanwhile.
        unsaved_.remove(s.name);
        busy_.remove(s.name);
        auto loaded = loaded_.find(s.name);
        // A list read for another print no longer belongs to the new state. Erasing it here drops
        // the store's share; a caller that still holds the pointer keeps its lines.
        if (loaded != loaded_.end() && loaded->second.print != s.recordsPrint)
            loaded_.erase(loaded);
        // Moved last, as the steps above still need the name.
        files_.push_back(std::move(s));
    }
    std::sort(files_.begin(), files_.end(), byFirstLine);
    indexDirty_ = true;
    daysDirty_ = true;
}

// The pointer leads into files_ and holds until the next update() or reset(); null if no file has
// the name.
const LogFileState* LogStore::find(const QString& name) const
{
    for (const LogFileState& f : files_)
        if (f.name == name)
            return &f;
    return nullptr;
}

qint64 LogStore::lineCount() const
{
    qint64 n = 0;
    for (const LogFileState& f : files_)
        n += f.records;
    return n;
}

// Can be higher than the number of entries from unreadableLines(); unreadableLineTexts() reports
// the difference as a closing line.
qint64 LogStore::unreadableCount() const
{
    qint64 n = 0;
    for (const LogFileState& f : files_)
        n += f.unreadable;
    return n;
}

std::vector<LogStore::UnreadableLine> LogStore::unreadableLines() const
{
    std::vector<UnreadableLine> out;
    std::vector<const LogFileState*> byName;
    for (const LogFileState& f : files_)
        byName.push_back(&f);
    // Sorting by name keeps the lines of one file together, which lets unreadableLineTexts() read
    // each file once.
    std::sort(byName.begin(), byName.end(), [](auto* a, auto* b) { return a->name < b->name; });
    for (const LogFileState* f : byName)
        for (qint64 line : f->unreadableLines)
            out.push_back({f->name, line});
    return out;
}

// The returned function owns copies of the folder, the lines and the count and doesn't refer to
// the store, so it can run later, when the store has changed or is gone. The files are read when
// it runs, not here.
std::function<QStringList()> LogStore::unreadableLineTexts() const
{
    return [folder = logFolder_, lines = unreadableLines(), count = unreadableCount()] {
        QStringList out;
        QString current;
        QList<QByteArray> content;
        for (const UnreadableLine& u : lines) {
            if (u.file != current) {
                // The text of the lines, read again for the list; a file is short.
                current = u.file;
                QFile file(QDir(folder).filePath(u.file));
                content = file.open(QIODevice::ReadOnly) ? file.readAll().split('\n') : QList<QByteArray>{};
            }
            QString text = u.line - 1 < content.size() ? fromWindows1252(content[u.line - 1]).trimmed().left(80)
                                                       : QString();
            out << QCoreApplication::translate("HistoryWindow", "%1, Zeile %2: %3").arg(u.file).arg(u.line).arg(text);
        }
        const qint64 more = count - qint64(lines.size());
        if (more > 0)
            out << QCoreApplication::translate("HistoryWindow", "… und %1 weitere").arg(more);
        return out;
    };
}

// The times of the first and last line over all files, or {0, 0} if no file has lines. The files
// are sorted by their first line, which says nothing about the last: with files from 0 to 100 and
// from 50 to 80 the end is 100, not 80.
std::pair<qint64, qint64> LogStore::span() const
{
    qint64 first = 0, last = 0;
    bool any = false;
    for (const LogFileState& f : files_) {
        if (f.records == 0)
            continue;
        first = any ? std::min(first, f.first) : f.first;
        last = any ? std::max(last, f.last) : f.last;
        any = true;
    }
    return {first, last};
}

// Built on demand and kept until daysDirty_ is set again. The reference leads into the store, and
// a later rebuild changes what it shows.
const std::vector<LogSummary>& LogStore::days()
{
    if (!daysDirty_)
        return days_;
    daysDirty_ = false;
    std::vector<const LogSummary*> all;
    for (const LogFileState& f : files_)
        for (const LogSummary& d : f.days)
            all.push_back(&d);
    // Stable, so the parts of one day from several files are merged in the order of files_.
    std::stable_sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->date < b->date; });
    days_.clear();
    days_.reserve(all.size());
    for (const LogSummary* d : all) {
        if (!days_.empty() && days_.back().date == d->date)
            days_.back().merge(*d);
        else
            days_.push_back(*d);
    }
    // The rain between the last line of a file and the first of the next.
    const LogFileState* previous = nullptr;
    for (const LogFileState& f : files_) {
        if (f.records == 0)
            continue;
        // A file that begins before the previous one ended has no stretch between the two, so no
        // rain is added for it.
        if (previous && previous->last <= f.first) {
            LogRecord head = f.head;
            // The flag is judged anew on a copy of the first line, with the wider of the two
            // periods, because the file alone can't tell how far back the line before it lies.
            head.gapBefore = isLogGap(f.first - previous->last, std::max(previous->period, f.period));
            const double rain = rainBetween(previous->tail, head);
            if (rain > 0) {
                // The rain counts for the day of the later line: between a last line on 31 January
                // at 23:55 and a first one on 1 February at 00:05 it goes to 1 February.
                const QDate day = QDateTime::fromMSecsSinceEpoch(f.first).date();
                auto it = std::lower_bound(days_.begin(), days_.end(), day,
                                           [](const LogSummary& d, const QDate& date) { return d.date < date; });
                if (it != days_.end() && it->date == day)
                    it->rain += rain;
            }
        }
        // `previous` is the file that reaches furthest so far, not simply the one before. With
        // files 0 to 100, 20 to 50 and 120 to 200, the third is joined to the first, as the second
        // ended earlier.
        if (!previous || f.last >= previous->last)
            previous = &f;
    }
    return days_;
}

// Returns null for an unknown name, for a file whose cache can't be read while it is in busy_, and
// for a log file that no longer exists. The shared pointer keeps the lines alive even if trim()
// drops them from loaded_.
std::shared_ptr<std::vector<LogRecord>> LogStore::recordsOf(const QString& name)
{
    const LogFileState* state = find(name);
    if (!state)
        return nullptr;
    auto it = loaded_.find(name);
    if (it != loaded_.end()) {
        it->second.used = ++useCounter_;
        return it->second.records;
    }
    std::optional<std::vector<LogRecord>> read = readLogRecords(cacheFolder_, *state);
    if (!read) {
        if (busy_.contains(name))
            return nullptr;  // its read in the background brings them
        // Missing or damaged: read the log file itself and put it right.
        const QString path = QDir(logFolder_).filePath(name);
        const QFileInfo info(path);
        if (!info.exists())
            return nullptr;
        std::vector<LogRecord> records;
        LogFileResult result = runLogFileJob(
            {path, info.size(), info.lastModified().toMSecsSinceEpoch(), std::nullopt}, formats_, cacheFolder_,
            &records);
        // This replaces the state in files_, so `state` is stale until it is looked up again
        // below.
        update(result.state);
        read = std::move(records);
        state = find(name);
    }
    markGaps(*read, state->period);
    auto records = std::make_shared<std::vector<LogRecord>>(std::move(*read));
    // The fresh use number marks this list as the newest, and trim() stops at the newest. That is
    // why the entry is still there for the return.
    loaded_[name] = Loaded{state->recordsPrint, records, ++useCounter_};
    trim();
    return loaded_[name].records;
}

void LogStore::forget(const QString& name)
{
    loaded_.erase(name);
}

// Measures the held lists in lines, not bytes, and drops lists until the total is within
// KeptRecords. The total may stay above that if what remains is unsaved or was just used.
void LogStore::trim()
{
    qint64 total = 0;
    for (const auto& [name, l] : loaded_)
        total += qint64(l.records->size());
    while (total > KeptRecords) {
        // The file used longest ago, unless its lines exist nowhere else.
        auto oldest = loaded_.end();
        for (auto it = loaded_.begin(); it != loaded_.end(); ++it)
            if (!unsaved_.contains(it->first) && (oldest == loaded_.end() || it->second.used < oldest->second.used))
                oldest = it;
        // With use numbers 3, 5 and 9 and the counter at 9, list 3 goes first, then 5, while 9
        // stays even if it alone is over the limit.
        if (oldest == loaded_.end() || oldest->second.used == useCounter_)
            break;
        total -= qint64(oldest->second.records->size());
        loaded_.erase(oldest);
    }
}

// The lines of the range, plus neighbours outside it so that a curve reaches the edges; callers
// have to expect times before `from` and after `to`. Files inside the range are loaded, while the
// nearest file on either side gives its stored head or tail without being read.
LogData LogStore::records(qint64 from, qint64 to)
{
    LogData out;
    const LogFileState* before = nullptr;
    const LogFileState* after = nullptr;
    std::vector<const LogFileState*> inRange;
    for (const LogFileState& f : files_) {
        if (f.records == 0)
            continue;
        if (f.last < from) {
            if (!before || f.last > before->last)
                before = &f;
        } else if (f.first > to) {
            if (!after || f.first < after->first)
                after = &f;
        } else {
            inRange.push_back(&f);
        }
    }
    // Reading a damaged cache file again changes files_: names, not pointers, outlive that.
    struct Piece {
        qint64 period;
        size_t start;  // index of its first line in out
    };
    std::vector<Piece> pieces;
    // For an edge file `a` and `b` are both the time of its one line, so appendRecords() takes
    // just that line.
    auto addPiece = [&](const QString& name, bool edge, qint64 a, qint64 b) {
        std::shared_ptr<std::vector<LogRecord>> held;
        std::vector<LogRecord> single;
        const std::vector<LogRecord>* records = &single;
        if (edge) {
            const LogFileState* f = find(name);
            single.push_back(f->last < from ? f->tail : f->head);  // the one line next to the range
        } else {
            held = recordsOf(name);
            if (!held)
                return;
            records = held.get();
        }
        // Looked up after recordsOf(), which may have replaced the state together with its words
        // and period.
        const LogFileState* f = find(name);
        if (!f)
            return;
        const size_t start = out.records.size();
        appendRecords(out, *f, *records, a, b);
        // Only pieces that gave a line are noted, so each later piece has a line before it to
        // measure the gap from.
        if (out.records.size() > start)
            pieces.push_back({f->period, start});
    };
    QStringList names;
    for (const LogFileState* f : inRange)
        names << f->name;
    const QString beforeName = before ? before->name : QString();
    const QString afterName = after ? after->name : QString();
    // Copied now, because the files read in between may leave `after` dangling. `before` is used
    // ahead of those reads and can still be followed.
    const qint64 afterFirst = after ? after->first : 0;
    if (!beforeName.isEmpty())
        addPiece(beforeName, true, before->last, before->last);
    for (const QString& name : names)
        addPiece(name, false, from, to);
    if (!afterName.isEmpty())
        addPiece(afterName, true, afterFirst, afterFirst);

    auto byTime = [](const LogRecord& a, const LogRecord& b) { return a.msecs < b.msecs; };
    if (std::is_sorted(out.records.begin(), out.records.end(), byTime)) {
        for (size_t p = 1; p < pieces.size(); ++p) {
            const size_t i = pieces[p].start;
            // Where files with periods of 5 and 30 minutes meet, the distance is judged by 30, so
            // the change of rhythm itself doesn't count as a gap.
            const qint64 period = std::max(pieces[p - 1].period, pieces[p].period);
            out.records[i].gapBefore = isLogGap(out.records[i].msecs - out.records[i - 1].msecs, period);
        }
    } else {
        // Files that overlap in time (a rhythm changed by hand): one order, the widest period.
        qint64 period = 0;
        for (const Piece& piece : pieces)
            period = std::max(period, piece.period);
        std::stable_sort(out.records.begin(), out.records.end(), byTime);
        // Sorting gives lines new neighbours, so the flags set per file no longer hold and are all
        // worked out again.
        markGaps(out.records, period);
    }
    return out;
}

// Returns at most one line, with its words, or nothing if no line lies within the bounds. Needs
// `from` <= `to`, as std::clamp does.
LogData LogStore::nearest(qint64 msecs, qint64 from, qint64 to)
{
    LogData out;
    msecs = std::clamp(msecs, from, to);
    // Each file touching the bounds, nearest first: a file's nearest line
    // inside the bounds is never nearer than the file's own distance.
    std::vector<std::pair<qint64, QString>> candidates;
    for (const LogFileState& f : files_) {
        if (f.records == 0 || f.last < from || f.first > to)
            continue;
        // Zero if the time lies within the file. For a file from 100 to 200 and the time 250 it is
        // 50.
        const qint64 d = msecs < f.first ? f.first - msecs : msecs > f.last ? msecs - f.last : 0;
        candidates.emplace_back(d, f.name);
    }
    std::sort(candidates.begin(), candidates.end());
    std::optional<LogRecord> best;
    QString bestName;
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (const auto& [distance, name] : candidates) {
        // The candidates are sorted by distance, so none of the rest can beat the best line. This
        // saves loading their lines.
        if (distance > bestDistance)
            break;
        auto records = recordsOf(name);
        if (!records || records->empty())
            continue;
        auto byTime = [](const LogRecord& r, qint64 t) { return r.msecs < t; };
        const auto begin = std::lower_bound(records->begin(), records->end(), from, byTime);
        const auto end = std::upper_bound(begin, records->end(), to,
                                          [](qint64 t, const LogRecord& r) { return t < r.msecs; });
        // A file can span the bounds and still have no line between them.
        if (begin == end)
            continue;
        auto it = std::lower_bound(begin, end, msecs, byTime);
        // `it` is the first line at or after the time, and the one before it wins only if strictly
        // nearer. For the time 100, lines at 95 and 110 give 95, while lines at 90 and 110 give
        // 110.
        if (it == end || (it != begin && msecs - std::prev(it)->msecs < it->msecs - msecs))
            it = it == begin ? it : std::prev(it);
        const qint64 d = std::abs(it->msecs - msecs);
        if (d < bestDistance) {
            bestDistance = d;
            best = *it;
            bestName = name;
        }
    }
    const LogFileState* file = best ? find(bestName) : nullptr;
    if (!file)
        return out;
    std::vector<LogRecord> one{*best};
    appendRecords(out, *file, one, best->msecs, best->msecs);
    return out;
}

// Hands over one piece per file, in the order of files_, until `take` returns false. Unlike
// records(), it passes no neighbours outside the range and doesn't interleave files that overlap;
// files whose lines can't be had are passed over.
void LogStore::forEachFile(qint64 from, qint64 to, const std::function<bool(const LogData&)>& take)
{
    // Names are collected first, since recordsOf() may rebuild files_ during the loop.
    QStringList names;
    for (const LogFileState& f : files_)
        if (f.records > 0 && f.last >= from && f.first <= to)
            names << f.name;
    for (const QString& name : names) {
        auto records = recordsOf(name);
        const LogFileState* file = find(name);
        if (!records || !file)
            continue;
        const LogData piece = linesWithin(*file, *records, from, to);
        if (!piece.records.empty() && !take(piece))
            return;
    }
}

LogSnapshot LogStore::snapshot()
{
    LogSnapshot s;
    s.logFolder_ = logFolder_;
    s.cacheFolder_ = cacheFolder_;
    s.formats_ = formats_;
    s.files_ = files_;
    s.days_ = days();
    // Lines followed live only here until save(); the store appends to
    // them in place, so the snapshot takes a copy.
    for (const QString& name : std::as_const(unsaved_)) {
        auto it = loaded_.find(name);
        if (it != loaded_.end())
            s.held_[name] = std::make_shared<const std::vector<LogRecord>>(*it->second.records);
    }
    return s;
}

// Counts whole files, so it is an upper limit: a file of 1000 lines with 10 in the range counts as
// 1000.
qint64 LogSnapshot::linesTouching(qint64 from, qint64 to) const
{
    qint64 n = 0;
    for (const LogFileState& f : files_)
        if (f.records > 0 && f.last >= from && f.first <= to)
            n += f.records;
    return n;
}

void LogSnapshot::forEachFile(qint64 from, qint64 to, const std::function<bool(const LogData&)>& take) const
{
    for (const LogFileState& f : files_) {
        if (f.records == 0 || f.last < from || f.first > to)
            continue;
        std::shared_ptr<const std::vector<LogRecord>> held;
        // The held copy comes first, because the cache file doesn't have the lines followed since
        // the last save.
        if (auto it = held_.find(f.name); it != held_.end()) {
            held = it->second;
        } else if (std::optional<std::vector<LogRecord>> read = readLogRecords(cacheFolder_, f)) {
            held = std::make_shared<const std::vector<LogRecord>>(std::move(*read));
        } else {
            // Cache file missing, damaged or being rewritten: the log file
            // itself, read without writing a cache (the store does that).
            const QString path = QDir(logFolder_).filePath(f.name);
            const QFileInfo info(path);
            if (!info.exists())
                continue;
            std::vector<LogRecord> records;
            const LogFileResult result = runLogFileJob(
                {path, info.size(), info.lastModified().toMSecsSinceEpoch(), std::nullopt}, formats_, QString(),
                &records);
            // Uses the state of this read, not `f`: the word indexes in `records` belong to the
            // words found just now.
            const LogData piece = linesWithin(result.state, records, from, to);
            if (!piece.records.empty() && !take(piece))
                return;
            continue;
        }
        const LogData piece = linesWithin(f, *held, from, to);
        if (!piece.records.empty() && !take(piece))
            return;
    }
}

// Takes in what was added to a log file since it was last parsed, without reading the whole file
// again. NeedsRead tells the caller that this can't be done, for instance because the file is
// unknown or its earlier part has changed.
LogStore::Tail LogStore::readTail(const QString& path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    const LogFileState* state = find(name);
    if (!state || !info.exists())
        return Tail::NeedsRead;
    const qint64 size = info.size();
    const qint64 modified = info.lastModified().toMSecsSinceEpoch();
    if (size == state->size && modified == state->modified)
        return Tail::Unchanged;
    // Appending leaves the part already parsed as it was. A file shorter than that part, or one
    // with another print at its end, was rewritten. The size is tested first, so the print is
    // taken within the file.
    if (size < state->parsedEnd || logEndPrint(path, state->parsedEnd) != state->endPrint)
        return Tail::NeedsRead;
    auto records = recordsOf(name);
    // recordsOf() may have read the file anew, and then parsedEnd, words and line count are
    // already further on.
    state = find(name);
    if (!records || !state)
        return Tail::NeedsRead;
    LogLineParser parser(formats_);
    parser.setWords(state->words);
    // Starts at the first byte not yet parsed and goes on counting: after 100 lines the next is
    // number 101.
    LogFileChunk chunk = readLogFile(path, state->parsedEnd, parser, state->lines + 1);
    const qint64 end = chunk.endOffset;
    LogFileState next = extendLogFileState(*state, name, std::move(chunk), *records);
    // The size from before the read is stored. If the file grew meanwhile, the next call sees
    // another size and goes on from parsedEnd.
    next.size = size;
    next.modified = modified;
    next.parsedEnd = end;
    next.endPrint = logEndPrint(path, end);
    // The new state names the cache file of the lines held, so update() keeps them.
    update(next);
    // Must come after update(), which takes the name out of unsaved_.
    unsaved_.insert(name);
    return Tail::Appended;
}

bool LogStore::save()
{
    bool ok = true;
    for (const QString& name : std::as_const(unsaved_)) {
        auto it = std::find_if(files_.begin(), files_.end(), [&](const LogFileState& f) { return f.name == name; });
        auto loaded = loaded_.find(name);
        if (it == files_.end() || loaded == loaded_.end())
            continue;
        // The write stands before `&& ok`, so a failure with one file doesn't keep the others from
        // being written.
        ok = writeLogRecords(cacheFolder_, *it, *loaded->second.records) && ok;
        loaded->second.print = it->recordsPrint;
    }
    unsaved_.clear();
    // saveIndex() stands first for the same reason: the index is written even if a file of lines
    // failed, and the result still reports the failure.
    return saveIndex() && ok;
}

bool LogStore::saveIndex()
{
    indexDirty_ = false;
    return writeLogCacheIndex(cacheFolder_, logFolder_, logReadingFormatsKey(formats_), files_);
}
