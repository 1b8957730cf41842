/*
 * Gathers file system events and reports them together: each event restarts a 100 ms single-shot
 * timer, and when it runs out report() emits one signal for the distinct paths and one for the
 * folder. watch() changes the watched set by difference, and stop() also drops events not yet
 * reported.
 */
#include "history/log_follower.h"

#include <QDir>
#include <QFileSystemWatcher>
#include <QTimer>

LogFollower::LogFollower(QObject* parent) : QObject(parent)
{
    watcher_ = new QFileSystemWatcher(this);
    delay_ = new QTimer(this);
    delay_->setSingleShot(true);
    delay_->setInterval(100);
    connect(delay_, &QTimer::timeout, this, &LogFollower::report);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this](const QString& path) {
        files_.insert(path);
        delay_->start();
    });
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
        folder_ = true;
        delay_->start();
    });
}

void LogFollower::watch(const QString& folder, const QStringList& files)
{
    // Only the folder and the files being written: a log of many years has
    // thousands of files, and the others do not change.
    QStringList wanted = files;
    if (QDir(folder).exists())
        wanted << folder;
    // A path in both lists stays watched without a gap. A file Qt stopped watching because it was
    // deleted is missing here, so it is added again.
    QStringList watched = watcher_->files() + watcher_->directories();
    QStringList gone;
    for (const QString& path : watched)
        if (!wanted.contains(path))
            gone << path;
    if (!gone.isEmpty())
        watcher_->removePaths(gone);
    QStringList added;
    for (const QString& path : wanted)
        if (!watched.contains(path))
            added << path;
    if (!added.isEmpty())
        watcher_->addPaths(added);
}

void LogFollower::stop()
{
    const QStringList all = watcher_->files() + watcher_->directories();
    if (!all.isEmpty())
        watcher_->removePaths(all);
    delay_->stop();
    files_.clear();
    folder_ = false;
}

QStringList LogFollower::files() const
{
    return watcher_->files();
}

void LogFollower::report()
{
    // Copied and cleared before emitting, so a slot that calls stop() or watch() finds no old
    // events.
    const QStringList files(files_.begin(), files_.end());
    const bool folder = folder_;
    files_.clear();
    folder_ = false;
    if (!files.isEmpty())
        emit filesChanged(files);
    if (folder)
        emit folderChanged();
}
