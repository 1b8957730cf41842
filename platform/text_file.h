#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

// One output file, opened, written and closed inside one operation. Every
// line is written one byte per character in Windows-1252 and ended by CR LF.
// Writing to a file that could not be opened fails, so a caller may go on
// after a failed open and learn of it again at the first write.
//
// A failed write never leaves a broken file: a replaced file is written under
// a hidden temporary name in the same folder and renamed over the old one only
// when every byte is on disk, and a failed append is cut back to what the file
// held before.
class TextFile {
public:
    TextFile() = default;
    ~TextFile() { close(); }
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Starts a file that replaces one of the same name at close(). False when
    // nothing can be created in its folder.
    bool create(const QString& path);
    // Opens an existing file, or creates it, for appending.
    bool append(const QString& path);

    bool isOpen() const { return file_.isOpen(); }
    bool writeLine(const QString& line);
    bool writeLines(const QStringList& lines);
    // Closes the file; false when any byte could not be written. Only then
    // does a created file take the place of the old one.
    bool close();

    // The whole job in one call: create/replace and write every line.
    static bool replaceWith(const QString& path, const QStringList& lines);

    // Whether a file (or anything else) of that name is there.
    enum class Presence { Absent, Present, Unknown };
    // Unknown when the system cannot examine the name at all (too long,
    // looping links, ...), as opposed to the name simply not being there.
    static Presence presence(const QString& path);
    static bool exists(const QString& path) { return presence(path) == Presence::Present; }
    // Removes a file; the result says whether it is gone.
    static bool remove(const QString& path);

    // The temporary name a created file is written under until close().
    // Hidden, and not ending in the file's own extension, so a program that
    // watches the folder for "*.txt" never picks up half a file.
    static QString temporaryPrefix(const QString& path);

private:
    bool usablePath(const QString& path) const;
    QFile file_;
    QString target_;       // created file: the name it gets at close()
    qint64 appendFrom_ = -1;  // appended file: its size before, for a rollback
    bool failed_ = false;
};

// folder + one separator + name. A folder that already ends in a separator
// gets no second one; an empty folder gives the empty path.
QString joinPath(const QString& folder, const QString& name);
