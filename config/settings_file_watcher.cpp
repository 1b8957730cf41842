#include "config/settings_file_watcher.h"

#include <QFileInfo>

SettingsFileWatcher::SettingsFileWatcher(const QString& path, QObject* parent)
    : QObject(parent), path_(QFileInfo(path).absoluteFilePath()), watcher_(this), settle_(this)
{
    settle_.setSingleShot(true);
    settle_.setInterval(SettleMs);
    connect(&settle_, &QTimer::timeout, this, [this] {
        // A file renamed over the old one is a new file, not yet watched.
        watchFile();
        last_ = look();
        emit settled();
    });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &SettingsFileWatcher::fileChanged);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &SettingsFileWatcher::folderChanged);
    watchFile();
    last_ = look();
}

SettingsFileWatcher::Look SettingsFileWatcher::look() const
{
    const QFileInfo info(path_);
    if (!info.exists())
        return Look{};
    return Look{true, info.size(), info.lastModified(), info.metadataChangeTime()};
}

// The file, its folder, and while the folder is not there yet (a user's
// configuration folder the program has not made) the folder above it.
void SettingsFileWatcher::watchFile()
{
    const QString folder = QFileInfo(path_).absolutePath();
    const QString above = QFileInfo(folder).absolutePath();
    const QStringList watched = watcher_.directories();
    if (QFileInfo(folder).isDir()) {
        if (!watched.contains(folder))
            watcher_.addPath(folder);
        if (watched.contains(above))
            watcher_.removePath(above);
    } else if (QFileInfo(above).isDir() && !watched.contains(above)) {
        watcher_.addPath(above);
    }
    if (!watcher_.files().contains(path_) && QFileInfo::exists(path_))
        watcher_.addPath(path_);
}

void SettingsFileWatcher::fileChanged() { settle_.start(); }

void SettingsFileWatcher::folderChanged()
{
    watchFile();
    const Look now = look();
    if (now == last_)
        return;
    last_ = now;
    settle_.start();
}
