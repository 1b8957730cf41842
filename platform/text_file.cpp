#include "platform/text_file.h"

#include "platform/windows1252.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <filesystem>
#include <system_error>
#ifdef Q_OS_WIN
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace {

std::filesystem::path nativePath(const QString& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

bool endsWithSeparator(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) || folder.endsWith(QDir::separator());
}

}  // namespace

bool TextFile::usablePath(const QString& path) const
{
    // A name the system cannot take whole must not be cut short into another one.
    return !path.isEmpty() && !path.contains(QChar(0));
}

QString TextFile::temporaryPrefix(const QString& path)
{
    const QFileInfo info(path);
    return info.dir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".part-"));
}

bool TextFile::create(const QString& path)
{
    close();
    // A folder of that name could never be replaced by the file.
    if (!usablePath(path) || QFileInfo(path).fileName().isEmpty() || QFileInfo(path).isDir())
        return false;
    // A new name each time: a temporary file left by a crash is never reused
    // nor truncated under another writer.
    const QString prefix = temporaryPrefix(path);
    for (int attempt = 0; attempt < 8; ++attempt) {
        file_.setFileName(prefix + QString::number(QRandomGenerator::global()->generate(), 36));
        if (file_.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            target_ = path;
            return true;
        }
        if (file_.error() != QFileDevice::OpenError || !QFileInfo::exists(file_.fileName()))
            return false;
    }
    return false;
}

bool TextFile::append(const QString& path)
{
    close();
    if (!usablePath(path))
        return false;
    file_.setFileName(path);
    // Unbuffered: a failed write is known at once and nothing of it is
    // retried behind our back after the file was cut back.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    appendFrom_ = file_.size();
    return true;
}

bool TextFile::writeLine(const QString& line)
{
    if (!file_.isOpen() || failed_)
        return false;
    QByteArray bytes = toWindows1252(line);
    bytes.append("\r\n", 2);
    if (file_.write(bytes) != bytes.size())
        failed_ = true;
    return !failed_;
}

bool TextFile::writeLines(const QStringList& lines)
{
    for (const QString& line : lines)
        if (!writeLine(line))
            return false;
    return file_.isOpen();
}

bool TextFile::close()
{
    if (!file_.isOpen())
        return true;
    // A full disk or a size limit often shows only here, when the buffered
    // bytes are handed to the system.
    bool ok = !failed_ && file_.flush() && file_.error() == QFileDevice::NoError;
    if (ok && !target_.isEmpty())
        ok = file_.size() == file_.pos();
    if (!ok && appendFrom_ >= 0)
        file_.resize(appendFrom_);  // no half line for the next one to run into
    file_.close();
    ok = ok && file_.error() == QFileDevice::NoError;

    if (!target_.isEmpty()) {
        std::error_code ec;
#ifdef Q_OS_WIN
        // mingw's std::filesystem::rename refuses a target that is there;
        // the system's own call replaces it in one step.
        if (ok && !MoveFileExW(nativePath(file_.fileName()).c_str(), nativePath(target_).c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            ec = std::error_code(int(GetLastError()), std::system_category());
#else
        if (ok)
            std::filesystem::rename(nativePath(file_.fileName()), nativePath(target_), ec);
#endif
        if (!ok || ec) {
            QFile::remove(file_.fileName());
            ok = false;
        }
    }
    target_.clear();
    appendFrom_ = -1;
    failed_ = false;
    return ok;
}
bool TextFile::replaceWith(const QString& path, const QStringList& lines)
{
    TextFile f;
    if (!f.create(path))
        return false;
    const bool written = f.writeLines(lines);
    return f.close() && written;
}

TextFile::Presence TextFile::presence(const QString& path)
{
    if (path.contains(QChar(0)))
        return Presence::Unknown;
    std::error_code ec;
    const auto st = std::filesystem::symlink_status(nativePath(path), ec);
    // "Not found" (also below a plain file) is an answer, not an error.
    if (st.type() == std::filesystem::file_type::not_found)
        return Presence::Absent;
    if (ec)
        return Presence::Unknown;
    return Presence::Present;
}

bool TextFile::remove(const QString& path)
{
    if (path.contains(QChar(0)))
        return false;
    return QFile::remove(path);
}

QString joinPath(const QString& folder, const QString& name)
{
    // No folder names no place: the empty path cannot be opened, rather
    // than landing in the root or the working folder.
    if (folder.isEmpty())
        return QString();
    if (endsWithSeparator(folder))
        return folder + name;
    return folder + QDir::separator() + name;
}
