#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

// At most this many characters of a value are read; the rest is cut off.
constexpr qsizetype IniMaxValueLength = 2047;

// An integer as the settings file holds it: a value longer than two
// characters that begins with "0x"/"0X" is hexadecimal (up to 32 bits, read
// as a signed number, so 0x8000000F is a system colour); anything else is
// decimal with an optional sign. Nothing for an empty value or one that is not
// a whole number in range.
std::optional<int32_t> parseIniInteger(QStringView value);

// The text of "wolke.ini", parsed and rewritten over its bytes with the rules
// of the Windows private-profile functions that the file has always followed:
// Windows-1252, CR LF, names compared without regard to case, blanks around
// names and values ignored, a value read up to 2047 characters.
//
// Writing replaces a key's line in place or adds it after the last non-blank
// line of its section; a new section goes to the end. Every line that is not
// written keeps its bytes, so comments and unknown keys survive a save.
// A section name or "[...]" line runs to the last "]" of the line, so a name
// holding "]" reads back whole. Lines beginning with ";" are comments.
class IniDocument {
public:
    IniDocument() = default;
    static IniDocument fromBytes(const QByteArray& bytes);
    QByteArray toBytes() const;

    // The value as read (trimmed, cut to 2047 characters); nothing when the
    // key or its section is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;
    bool sectionHasKeys(const QString& section) const;

    QString readString(const QString& section, const QString& key, const QString& def) const;
    int32_t readInteger(const QString& section, const QString& key, int32_t def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;

    // False, and nothing written, when the section name, key or value holds a
    // line break (it would inject lines) or the key cannot be a key name.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int32_t value);
    bool writeBool(const QString& section, const QString& key, bool value);

private:
    struct Line {
        QByteArray text;  // without its line end
        QByteArray eol;   // "\r\n", "\n" or empty for a last line without one
    };
    struct Section {
        bool hasHeader = false;  // false only for the lines before the first section
        Line header;
        std::vector<Line> lines;
        QHash<QString, qsizetype> keys;  // folded key name -> first line holding it
    };

    static QString foldName(QStringView name);
    const Section* findSection(const QString& name) const;
    void addLine(Section& s, qsizetype at, Line line);

    std::vector<Section> sections_;
    QHash<QString, qsizetype> sectionIndex_;  // folded name -> first section of that name
};
