#pragma once

#include "history/log_cache.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// What a file written of the log needs of the store, for a worker thread:
// the files' states, their days and the lines not yet in the cache, all
// copied, so the store goes on changing meanwhile. Lines are read from the
// cache files (or, where one is missing, the log file) without touching the
// store or writing anything.
class LogSnapshot {
public:
    LogSnapshot() = default;
    const std::vector<LogSummary>& days() const { return days_; }
    // How many lines the files touching the range hold (for a progress bar).
    qint64 linesTouching(qint64 from, qint64 to) const;
    // As LogStore::forEachFile; `take` returns false to stop.
    void forEachFile(qint64 from, qint64 to, const std::function<bool(const LogData&)>& take) const;

private:
    friend class LogStore;
    QString logFolder_;
    QString cacheFolder_;
    std::vector<RegionalFormats> formats_;
    std::vector<LogFileState> files_;
    std::vector<LogSummary> days_;
    std::map<QString, std::shared_ptr<const std::vector<LogRecord>>> held_;  // not yet in the cache
};

// The weather log as the history sees it: every file's state (kept in the
// cache), the days of the whole log, and the lines of just the range shown,
// taken from the cache file by file and kept while there is room. Lines the
// program appends are read from where the last read stopped and kept in
// memory until save() writes them into the cache.
class LogStore {
public:
    LogStore(QString logFolder, std::vector<RegionalFormats> formats, QString cacheFolder);

    const QString& logFolder() const { return logFolder_; }
    const QString& cacheFolder() const { return cacheFolder_; }
    const std::vector<RegionalFormats>& formats() const { return formats_; }

    // The states of the files, from the cache's index or a read.
    void reset(std::vector<LogFileState> files);
    // A file read (again): its new state replaces the old one.
    void update(const LogFileState& state);
    void update(std::vector<LogFileState> states);
    const std::vector<LogFileState>& files() const { return files_; }
    // While files are read in the background their cache files change: a
    // line file of theirs that does not match is then waited for, not read again.
    void setBusy(QSet<QString> names) { busy_ = std::move(names); }

    bool empty() const { return lineCount() == 0; }
    qint64 lineCount() const;
    qint64 unreadableCount() const;
    struct UnreadableLine {
        QString file;
        qint64 line;
    };
    std::vector<UnreadableLine> unreadableLines() const;
    // The unreadable lines as the list shows them ("file, Zeile n: text").
    // Their text is read again from the files, which may be slow: this
    // gives the work, holding what it needs of the store, for a worker thread.
    std::function<QStringList()> unreadableLineTexts() const;
    // Times of the first and the last line; [0, 0] when there is none.
    std::pair<qint64, qint64> span() const;
    // Every day of the log, the files' days merged, with the rain between
    // the last line of one file and the first of the next.
    const std::vector<LogSummary>& days();

    // The lines from `from` to `to`, the nearest one outside each end and
    // the gaps marked, with their words.
    LogData records(qint64 from, qint64 to);
    // The line nearest to `msecs` from `from` to `to` (none when no line lies there).
    LogData nearest(qint64 msecs, qint64 from = std::numeric_limits<qint64>::min(),
                    qint64 to = std::numeric_limits<qint64>::max());
    // The lines from `from` to `to` a file at a time, in time order, for
    // writing them out without holding them all. `take` returns false to stop.
    void forEachFile(qint64 from, qint64 to, const std::function<bool(const LogData&)>& take);
    // A copy for writing files on a worker thread while the store goes on.
    LogSnapshot snapshot();

    // What became of a file since it was read.
    enum class Tail {
        Unchanged,
        Appended,   // lines added: read and taken in
        NeedsRead,  // new, rewritten, cut short or without cache: read it in the background
    };
    Tail readTail(const QString& path);
    // Writes the lines taken in by readTail into the cache, and the index.
    bool hasUnsaved() const { return !unsaved_.isEmpty() || indexDirty_; }
    bool save();
    // The index alone (after a read in the background).
    bool saveIndex();

    // Room for this many lines of files not shown any more.
    static constexpr qint64 KeptRecords = 600000;

private:
    struct Loaded {
        quint64 print = 0;
        std::shared_ptr<std::vector<LogRecord>> records;
        qint64 used = 0;
    };
    const LogFileState* find(const QString& name) const;
    std::shared_ptr<std::vector<LogRecord>> recordsOf(const QString& name);
    void forget(const QString& name);
    void trim();

    QString logFolder_;
    std::vector<RegionalFormats> formats_;
    QString cacheFolder_;
    std::vector<LogFileState> files_;  // by their first line; files without lines first
    std::map<QString, Loaded> loaded_;
    QSet<QString> unsaved_;  // lines taken in by readTail, not yet in the cache
    QSet<QString> busy_;
    bool indexDirty_ = false;
    bool daysDirty_ = true;
    std::vector<LogSummary> days_;
    qint64 useCounter_ = 0;
};
