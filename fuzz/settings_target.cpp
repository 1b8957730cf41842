// The settings file: load, save, load again gives the same settings; a second
// save gives the same bytes; lines the save does not write keep their bytes.
#include "config/ini_file.h"
#include "config/settings_file.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"
#include "platform/windows1252.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

namespace {

QString sectionName(const QByteArray& line)
{
    // As the program reads it: a header an editor saved in UTF-8 is the
    // Windows-1252 it stands for.
    const QByteArray t = IniDocument::fromBytes(line).toBytes().trimmed();
    if (!t.startsWith('['))
        return QString();
    const qsizetype close = t.lastIndexOf(']');
    if (close <= 0)
        return QString();
    return fromWindows1252(t.mid(1, close - 1).trimmed()).toLower();
}

// A profile's section as the file names it: one line, compared without case,
// without the ASCII blanks around it (a no-break space is part of a name).
QString oneLineName(QString name)
{
    name.replace(u'\r', u' ').replace(u'\n', u' ');
    return fromWindows1252(toWindows1252(name).trimmed()).toLower();
}

// A line as the file keeps it: an editor's UTF-8 may come back as Windows-1252.
bool keptIn(const QByteArray& saved, const QByteArray& line)
{
    if (saved.contains(line))
        return true;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8(line);
    return !utf8.hasError() && saved.contains(toWindows1252(text));
}

}  // namespace

void fuzzSettingsFile(const uint8_t* data, size_t size)
{
    ensureFuzzApplication();
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString programFolder = QStringLiteral("/opt/wolke/");

    Settings first;
    StoredSettings firstStored;
    const IniDocument original = IniDocument::fromBytes(input);
    readSettings(original, programFolder, first, firstStored);

    IniDocument saved = original;
    writeSettings(saved, first, firstStored);
    const QByteArray once = saved.toBytes();

    Settings again;
    StoredSettings againStored;
    readSettings(IniDocument::fromBytes(once), programFolder, again, againStored);
    // Profiles are kept in sections named after them, so two profiles of one
    // name (allowed: names are not checked) share a section and read back
    // alike. Every profile of a name of its own must come back as it was.
    auto uniqueProfilesOnly = [](Settings s) {
        QHash<QString, int> names;
        const int count = std::min<int>(s.ProfileCount, MaxProfiles);
        for (int i = 0; i < count; ++i)
            ++names[oneLineName(s.Profiles[size_t(i)].Name)];
        for (int i = 0; i < count; ++i)
            if (names[oneLineName(s.Profiles[size_t(i)].Name)] > 1)
                s.Profiles[size_t(i)] = MailProfile{};
        return s;
    };
    FUZZ_CHECK(uniqueProfilesOnly(again) == uniqueProfilesOnly(first), "settings read back differ");
    FUZZ_CHECK(againStored == firstStored, "port, periods or panels read back differ");

    IniDocument savedAgain = IniDocument::fromBytes(once);
    writeSettings(savedAgain, again, againStored);
    FUZZ_CHECK(savedAgain.toBytes() == once, "a second save changed bytes");

    // Lines of sections the save never writes keep their bytes.
    QSet<QString> written = {QStringLiteral("alles"), QStringLiteral("farben"), QStringLiteral("schriften"),
                             QStringLiteral("profile")};
    for (int i = 0; i < std::min<int>(first.ProfileCount, MaxProfiles); ++i) {
        written.insert(oneLineName(first.Profiles[size_t(i)].Name));
    }
    QString section;
    bool inWritten = false;
    // A UTF-8 byte-order mark at the start is no part of the first line.
    const QByteArray lines = input.startsWith("\xef\xbb\xbf") ? input.mid(3) : input;
    for (const QByteArray& line : lines.split('\n')) {
        const QString name = sectionName(line);
        if (line.trimmed().startsWith('[') && line.lastIndexOf(']') > 0) {
            section = name;
            inWritten = written.contains(section);
            continue;
        }
        if (inWritten || line.isEmpty() || line.contains('\0'))
            continue;
        FUZZ_CHECK(keptIn(once, line), "a line the save does not write was lost");
    }
}
