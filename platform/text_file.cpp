#include "platform/text_file.h"

#include "platform/windows1252.h"

#include <QDir>
#include <filesystem>
#include <system_error>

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

bool TextFile::openWith(const QString& path, QIODevice::OpenMode mode)
{
    close();
    // A name the system cannot take whole must not be cut short into another one.
    if (path.isEmpty() || path.contains(QChar(0)))
        return false;
    file_.setFileName(path);
    return file_.open(mode);
}

bool TextFile::create(const QString& path)
{
    return openWith(path, QIODevice::WriteOnly | QIODevice::Truncate);
}

bool TextFile::append(const QString& path)
{
    return openWith(path, QIODevice::WriteOnly | QIODevice::Append);
}

bool TextFile::writeLine(const QString& line)
{
    if (!file_.isOpen())
        return false;
    QByteArray bytes = toWindows1252(line);
    bytes.append("\r\n", 2);
    return file_.write(bytes) == bytes.size();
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
    const bool flushed = file_.flush();
    file_.close();
    return flushed && file_.error() == QFileDevice::NoError;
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
