#pragma once

#include "history/log_cache.h"
#include "history/log_store.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <atomic>
#include <map>
#include <memory>
#include <vector>

class LogFollower;
class QTimer;
struct Settings;

// Reads the log folder of the settings into a store, off the UI thread:
// the cache's index and the files' sizes and times first, then the files
// that changed, newest first, on a few workers, handed on as each is read.
// Afterwards it follows the files written to now, and the lines taken in
// reach the cache at least hourly and at the end.
class LogLoader : public QObject {
    Q_OBJECT
public:
    // The cache lives under `cacheRoot` (empty: the user's cache folder).
    LogLoader(const Settings& settings, std::vector<RegionalFormats> formats, QString cacheRoot,
              QObject* parent = nullptr);
    ~LogLoader() override;

    // Reads the folder of the settings: anew from the cache's index
    // (`fromIndex`, or another folder), else again what changed since the
    // last read; one asked for while reading follows that read.
    void load(bool fromIndex);

    // The store, made for the folder of the settings on first use.
    LogStore& store();
    // The store, or null before anything was read.
    LogStore* current() const { return store_.get(); }
    // The folder last read.
    const QString& folder() const { return folder_; }
    bool loadedOnce() const { return loadedOnce_; }
    // True from the start of a read until its result is in the store.
    bool loading() const { return loading_; }

    // Reads what was appended to the files followed now, without waiting
    // for the file watcher (a button that wants the newest line).
    void readFollowedNow();
    // Writes what the cache lacks, unless a read is under way.
    void saveCache();
    // The unreadable lines as the list shows them, made on a worker thread.
    QFuture<QStringList> unreadableLineTexts() const;

signals:
    // A read began; `anew`: the store is empty again (another folder or
    // a read from the index).
    void loadStarted(bool anew);
    // The files' states are known; `files` are to be read.
    void planned(int files);
    void fileRead();
    // The store took in what was read so far.
    void caughtUp();
    // The read is over and its results are in the store.
    void finished();
    // Lines followed were taken in; `lastBefore` the time of the last line before.
    void appended(qint64 lastBefore);

private:
    void planReady();
    void fileDone(const LogFileState& state);
    void stopReading();
    void dropReaders();
    void loadFinished();
    void filesChanged(const QStringList& paths);
    void folderChanged();
    void watchNewest();

    const Settings& settings_;
    QString cacheRoot_;
    std::vector<RegionalFormats> formats_;
    QString folder_;
    std::unique_ptr<LogStore> store_;
    QFutureWatcher<LogFolderPlan>* planWatcher_ = nullptr;
    struct ReadQueue {
        std::vector<LogFileJob> jobs;
        std::atomic<size_t> next{0};
    };
    std::vector<QFutureWatcher<LogFileResult>*> readers_;
    std::map<QFutureWatcher<LogFileResult>*, int> delivered_;  // results handed on, per reader
    std::vector<LogFileState> read_;  // read, not yet handed to the store
    LogFollower* follower_ = nullptr;
    QElapsedTimer catchUp_;  // while reading: since the store last caught up
    QTimer* saveTimer_ = nullptr;  // lines followed reach the cache at least hourly
    bool loadedOnce_ = false;
    bool loading_ = false;
    bool refreshWanted_ = false;  // something changed while reading
};
