#include "history/log_loader.h"

#include "config/settings.h"
#include "history/log_follower.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <QtConcurrent>
#include <algorithm>

LogLoader::LogLoader(const Settings& settings, std::vector<RegionalFormats> formats, QString cacheRoot,
                     QObject* parent)
    : QObject(parent), settings_(settings), cacheRoot_(std::move(cacheRoot)), formats_(std::move(formats))
{
    planWatcher_ = new QFutureWatcher<LogFolderPlan>(this);
    connect(planWatcher_, &QFutureWatcherBase::finished, this, &LogLoader::planReady);

    follower_ = new LogFollower(this);
    connect(follower_, &LogFollower::filesChanged, this, &LogLoader::filesChanged);
    connect(follower_, &LogFollower::folderChanged, this, &LogLoader::folderChanged);
    saveTimer_ = new QTimer(this);
    saveTimer_->setInterval(60 * 60 * 1000);
    connect(saveTimer_, &QTimer::timeout, this, &LogLoader::saveCache);
    saveTimer_->start();
}

LogLoader::~LogLoader()
{
    stopReading();
    // Whatever was read before closing need not be read again.
    if (store_ && loading_) {
        std::vector<LogFileState> states = std::move(read_);
        for (QFutureWatcher<LogFileResult>* reader : readers_) {
            const QFuture<LogFileResult> future = reader->future();
            for (int i = delivered_[reader]; i < future.resultCount(); ++i)
                if (future.isResultReadyAt(i))
                    states.push_back(future.resultAt(i).state);
        }
        store_->update(std::move(states));
    }
    loading_ = false;
    saveCache();
}

LogStore& LogLoader::store()
{
    if (!store_)
        store_ = std::make_unique<LogStore>(settings_.LogFolder, formats_,
                                            logCacheFolder(cacheRoot_.isEmpty() ? defaultLogCacheRoot() : cacheRoot_,
                                                           settings_.LogFolder));
    return *store_;
}

void LogLoader::saveCache()
{
    if (store_ && store_->hasUnsaved() && !loading_) {
        store_->save();
        removeStaleLogRecords(store_->cacheFolder(), store_->files());
    }
}

QFuture<QStringList> LogLoader::unreadableLineTexts() const
{
    if (!store_)
        return QtFuture::makeReadyFuture(QStringList());
    return QtConcurrent::run(store_->unreadableLineTexts());
}

void LogLoader::load(bool fromIndex)
{
    if (loading_ && !fromIndex) {
        refreshWanted_ = true;
        return;
    }
    stopReading();
    dropReaders();
    loading_ = false;
    const bool anew = fromIndex || !store_ || folder_ != settings_.LogFolder;
    saveCache();
    if (anew) {
        folder_ = settings_.LogFolder;
        store_.reset();
        store();
        fromIndex = true;
        follower_->stop();
    }
    loadedOnce_ = true;
    loading_ = true;
    refreshWanted_ = false;
    read_.clear();
    emit loadStarted(anew);
    const QString folder = folder_;
    const QString cache = store_->cacheFolder();
    const QString key = logReadingFormatsKey(formats_);
    std::optional<std::vector<LogFileState>> known;
    if (!fromIndex)
        known = store_->files();
    // Reading the index and looking at every file's size and time runs off
    // the UI thread too: a log folder on a network drive may be slow.
    planWatcher_->setFuture(QtConcurrent::run([folder, cache, key, known]() {
        return planLogFolder(folder, known ? *known : readLogCacheIndex(cache, folder, key).value_or(
                                                          std::vector<LogFileState>{}));
    }));
}

void LogLoader::planReady()
{
    if (!loading_ || planWatcher_->isCanceled() || planWatcher_->future().resultCount() == 0)
        return;
    LogFolderPlan plan = planWatcher_->result();
    // While the changed files are read, what the cache knew of them stays in view.
    std::vector<LogFileState> states = std::move(plan.unchanged);
    QSet<QString> busy;
    for (const LogFileJob& job : plan.jobs) {
        if (job.previous)
            states.push_back(*job.previous);
        busy.insert(QFileInfo(job.path).fileName());
    }
    store_->reset(std::move(states));
    store_->setBusy(busy);
    auto queue = std::make_shared<ReadQueue>();
    queue->jobs = std::move(plan.jobs);
    emit planned(int(queue->jobs.size()));
    if (queue->jobs.empty()) {
        loadFinished();
        return;
    }
    // A few workers take the files one by one, the newest first, and hand
    // each back as it is read (QtConcurrent::mapped would hand back whole
    // blocks of hundreds of files at once).
    const std::vector<RegionalFormats> formats = formats_;
    const QString cache = store_->cacheFolder();
    const int workers = std::clamp(QThread::idealThreadCount(), 1, int(queue->jobs.size()));
    for (int w = 0; w < workers; ++w) {
        auto* reader = new QFutureWatcher<LogFileResult>(this);
        readers_.push_back(reader);
        delivered_[reader] = 0;
        connect(reader, &QFutureWatcherBase::resultReadyAt, this, [this, reader](int index) {
            // Results come in order; a late signal may find them taken already,
            // or its read replaced by a newer one.
            auto delivered = delivered_.find(reader);
            if (delivered == delivered_.end())
                return;
            for (int& i = delivered->second; i <= index; ++i)
                fileDone(reader->resultAt(i).state);
        });
        connect(reader, &QFutureWatcherBase::finished, this, &LogLoader::loadFinished);
        reader->setFuture(QtConcurrent::run([queue, formats, cache](QPromise<LogFileResult>& promise) {
            for (size_t i = queue->next++; i < queue->jobs.size() && !promise.isCanceled(); i = queue->next++)
                promise.addResult(runLogFileJob(queue->jobs[i], formats, cache));
        }));
    }
}

void LogLoader::stopReading()
{
    if (planWatcher_->isRunning()) {
        planWatcher_->cancel();
        planWatcher_->waitForFinished();
    }
    for (QFutureWatcher<LogFileResult>* reader : readers_)
        if (reader->isRunning()) {
            reader->cancel();
            reader->waitForFinished();
        }
}

void LogLoader::dropReaders()
{
    for (QFutureWatcher<LogFileResult>* reader : readers_)
        reader->deleteLater();
    readers_.clear();
    delivered_.clear();
}

void LogLoader::fileDone(const LogFileState& state)
{
    if (!loading_)
        return;
    read_.push_back(state);
    emit fileRead();
    // The results come faster than a timer would ever fire between them:
    // the store catches up a few times a second, the newest days first.
    if (!catchUp_.isValid() || catchUp_.elapsed() >= 250) {
        store_->update(std::move(read_));
        read_.clear();
        emit caughtUp();
        catchUp_.start();
    }
}

void LogLoader::loadFinished()
{
    if (!loading_ || planWatcher_->isRunning())
        return;
    for (QFutureWatcher<LogFileResult>* reader : readers_)
        if (reader->isRunning())
            return;
    // Results whose signals have not come yet.
    for (QFutureWatcher<LogFileResult>* reader : readers_)
        for (int& i = delivered_[reader]; i < reader->future().resultCount(); ++i)
            read_.push_back(reader->resultAt(i).state);
    dropReaders();
    loading_ = false;
    store_->update(std::move(read_));
    read_.clear();
    catchUp_.invalidate();
    saveCache();
    watchNewest();
    emit finished();
    if (refreshWanted_)
        load(false);
}

void LogLoader::watchNewest()
{
    // The files written to now: the newest one, and the one before it for
    // the last lines of a period that has just ended.
    std::vector<const LogFileState*> files;
    for (const LogFileState& f : store_->files())
        files.push_back(&f);
    std::sort(files.begin(), files.end(), [](auto* a, auto* b) { return a->modified > b->modified; });
    QStringList paths;
    for (size_t i = 0; i < files.size() && i < 2; ++i)
        paths << QDir(folder_).filePath(files[i]->name);
    follower_->watch(folder_, paths);
}

void LogLoader::filesChanged(const QStringList& paths)
{
    if (folder_ != settings_.LogFolder) {
        load(true);
        return;
    }
    if (loading_) {
        refreshWanted_ = true;  // the read in progress may have missed it
        return;
    }
    const qint64 lastBefore = store_->span().second;
    bool taken = false, unknown = false;
    for (const QString& path : paths) {
        const LogStore::Tail tail = store_->readTail(path);
        taken = taken || tail == LogStore::Tail::Appended;
        unknown = unknown || tail == LogStore::Tail::NeedsRead;
    }
    if (taken)
        emit appended(lastBefore);
    if (unknown)
        load(false);
}

void LogLoader::readFollowedNow()
{
    if (store_ && !loading_ && loadedOnce_)
        filesChanged(follower_->files());
}

void LogLoader::folderChanged()
{
    // New files, or files gone: the plan finds them; another folder is read anew.
    load(folder_ != settings_.LogFolder);
}
