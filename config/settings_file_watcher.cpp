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
    const QString folder = QFileInfo(path_).absolutePath();
    if (QFileInfo(folder).isDir())
        watcher_.addPath(folder);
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

void SettingsFileWatcher::watchFile()
{
    if (!watcher_.files().contains(path_) && QFileInfo::exists(path_))
        watcher_.addPath(path_);
}

void SettingsFileWatcher::fileChanged() { settle_.start(); }

void SettingsFileWatcher::folderChanged()
{
    const Look now = look();
    if (now == last_)
        return;
    last_ = now;
    settle_.start();
}
