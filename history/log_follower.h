#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>

class QFileSystemWatcher;
class QTimer;

// Watches the log folder and the files the program writes to now, and says
// once (a moment after the last event) what changed: a snapshot touches
// the file and maybe the folder in one go.
class LogFollower : public QObject {
    Q_OBJECT
public:
    explicit LogFollower(QObject* parent = nullptr);

    void watch(const QString& folder, const QStringList& files);
    void stop();
    // The files watched now.
    QStringList files() const;

signals:
    void filesChanged(const QStringList& paths);
    void folderChanged();

private:
    void report();

    QFileSystemWatcher* watcher_ = nullptr;
    QTimer* delay_ = nullptr;
    QSet<QString> files_;
    bool folder_ = false;
};
