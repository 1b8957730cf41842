#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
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
// names and values ignored (ASCII blanks and tabs; a no-break space is part of
// a name), a value read up to 2047 characters.
//
// A line an editor saved in UTF-8 (valid UTF-8 holding letters beyond ASCII
// and no control characters but tabs) is read as the UTF-8 it is and kept as
// Windows-1252, as the rest of the file; it stays as it was when Windows-1252
// cannot hold it. The choice is made line by line, so it stays the same when
// the program rewrites other lines of the file. A UTF-8 byte-order mark at the
// start (Notepad's) is dropped.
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

    // What the writes since the file was read put into it, a line each, in
    // the file's order; a key written twice once, with its last value.
    struct Write {
        QString section;
        QString key;
        QString value;
    };
    std::vector<Write> writes() const;

private:
    // A line of a section that has been written to: a span of the file as
    // read, or an entry of written_.
    struct Line {
        qsizetype start = 0;   // offset in text_, or index in written_
        qsizetype length = 0;  // without the line end
        quint8 eol = 0;        // bytes of its line end: 2 for "\r\n", 1 for "\n", 0 for none
        bool written = false;
    };
    struct WrittenLine {
        QByteArray text;
        // The folded key it was written under. Its bytes need not read back
        // the same ('?' for what Windows-1252 cannot hold); until the file is
        // read again the key is found under the name it was given.
        QString key;
        Write as;  // the section, key and value as they were given
    };
    // A section that has been written to, or added, line by line, its header
    // first.
    struct EditedSection {
        qsizetype end = 0;  // for a section of text_: where its bytes there end
        std::vector<Line> lines;
    };

    qsizetype findSection(const QString& folded) const;
    std::string_view headerName(qsizetype offset) const;
    std::string_view lineText(const Line& line) const;
    template <typename F> void forEachLineOf(qsizetype section, F&& f) const;
    EditedSection& edit(qsizetype section);
    void endLastLine();

    // A section is known by the offset of its header in text_; one added by
    // a write by text_'s size and its number among those added. Only sections
    // that are written to keep a list of their lines, all others are read
    // from text_ when asked, so memory stays close to the size of the file.
    QByteArray text_;  // the file as read
    // Open addressing over the headers of text_: slot = (offset + 1) << 16 |
    // 16 bits of the hash of the folded name, 0 when free. Of sections with
    // the same name only the first is entered, as only the first is read.
    std::vector<quint64> nameSlots_;
    quint64 seed_ = 0;  // of the hash in nameSlots_, fixed when it was made
    QHash<QString, qsizetype> addedSections_;    // folded name -> section added by a write
    std::map<qsizetype, EditedSection> edited_;  // by section, so in file order
    std::vector<WrittenLine> written_;
    // text_ ends in a line without a line end and a section has been added
    // after it, so "\r\n" follows text_ when it is written out.
    bool endText_ = false;
};
