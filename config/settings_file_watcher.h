#pragma once

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

// Follows "wolke.ini" on disk, for a program that runs for months while its
// owner edits the file. Editors save in place, or write a new file and rename
// it over the old one (or remove and make it again), so the folder is watched
// as well as the file, and a file that does not exist yet is noticed when it
// is made. One save is several changes: settled() comes once the file has
// been quiet for SettleMs.
class SettingsFileWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int SettleMs = 500;

    explicit SettingsFileWatcher(const QString& path, QObject* parent = nullptr);

signals:
    // The file was made, changed or removed, and has been quiet since.
    void settled();

private:
    // What the folder's changes are told apart by: other files of the folder
    // (the lock, outputs written beside it) change it all the time.
    struct Look {
        bool exists = false;
        qint64 size = -1;
        QDateTime modified;
        QDateTime changed;
        bool operator==(const Look&) const = default;
    };
    Look look() const;
    void fileChanged();
    void folderChanged();
    void watchFile();

    QString path_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    Look last_;
};
