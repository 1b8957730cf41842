#include "config/ini_file.h"

#include "platform/windows1252.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>

namespace {

enum class LineKind { Other, Section, Key };

// Both names are views into the text that was parsed, so a ParsedLine must not outlive that text.
struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string_view name;   // section or key name, trimmed
    std::string_view value;  // key value, trimmed
};

// The blanks QByteArray::trimmed() takes off; for these bytes they are also
// exactly the ones QString::trimmed() takes off.
bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isAsciiSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isAsciiSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Blank lines, lines starting with a semicolon and lines that are neither a header nor a key come
// back as Other; they hold no data but are kept when the document is written out.
ParsedLine parseLine(std::string_view text)
{
    ParsedLine out;
    const std::string_view t = trimmed(text);
    if (t.empty() || t.front() == ';')
        return out;
    if (t.front() == '[') {
        // The last bracket closes the name and what follows it is ignored: "[a]b] x" names the
        // section "a]b". A line without a closing bracket is Other and does not end the section
        // before it.
        const size_t close = t.rfind(']');
        if (close != std::string_view::npos && close > 0) {
            out.kind = LineKind::Section;
            out.name = trimmed(t.substr(1, close - 1));
        }
        return out;
    }
    // The first equals sign splits the line, so "a=b=c" is key "a" with value "b=c".
    const size_t eq = t.find('=');
    if (eq == std::string_view::npos || eq == 0)
        return out;
    out.name = trimmed(t.substr(0, eq));
    if (out.name.empty())
        return out;
    out.kind = LineKind::Key;
    out.value = trimmed(t.substr(eq + 1));
    return out;
}

bool holdsLineBreak(const QString& s) { return s.contains(u'\r') || s.contains(u'\n'); }

bool isBlankLine(std::string_view text) { return trimmed(text).empty(); }

QByteArray bytesOf(std::string_view s) { return QByteArray(s.data(), qsizetype(s.size())); }

// Names lose the blanks the private-profile rules take off, the ASCII ones;
// a no-break space (0xA0) is part of the name, as it is to Windows.
QString foldName(QStringView name)
{
    while (!name.isEmpty() && name.front().unicode() < 0x80 && isAsciiSpace(char(name.front().unicode())))
        name = name.mid(1);
    while (!name.isEmpty() && name.back().unicode() < 0x80 && isAsciiSpace(char(name.back().unicode())))
        name.chop(1);
    return name.toString().toCaseFolded();
}

// Decoding comes before folding, so letters beyond ASCII also match without regard to case.
QString foldRaw(std::string_view raw) { return foldName(fromWindows1252(bytesOf(raw))); }

// A name of plain ASCII folds to its lower case, byte for byte, so the
// common names are compared and hashed without building a QString.
bool isAscii(std::string_view s)
{
    for (char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// Meant for bytes below 0x80 only; the callers check isAscii first and send other names through
// the full folding.
char16_t asciiLower(char c) { return char16_t(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); }

// FNV-1a over the UTF-16 units of the folded name, started from the table's
// seed so no file can be made to put its names into one chain, then mixed so
// the low bits (the slot) and the high bits (kept in the slot) both spread.
// Qt's own string hash makes loading a large file more than twice as slow.
class NameHash {
public:
    explicit NameHash(quint64 seed) : h_(0xcbf29ce484222325ULL ^ seed) {}
    void add(char16_t c)
    {
        h_ ^= c;
        h_ *= 0x100000001b3ULL;
    }
    quint64 value() const
    {
        quint64 x = h_;
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        x *= 0xc4ceb9fe1a85ec53ULL;
        x ^= x >> 33;
        return x;
    }

private:
    quint64 h_;
};

quint64 hashFolded(QStringView folded, quint64 seed)
{
    NameHash h(seed);
    for (QChar c : folded)
        h.add(c.unicode());
    return h.value();
}

// Must give the same hash as hashFolded does for the folded form of the same name. The table is
// filled through this function and mostly searched through the other, so a difference would make
// existing sections impossible to find.
quint64 hashRaw(std::string_view raw, quint64 seed)
{
    if (!isAscii(raw))
        return hashFolded(foldRaw(raw), seed);
    NameHash h(seed);
    for (char c : raw)
        h.add(asciiLower(c));
    return h.value();
}

// Whether a name as the file holds it (trimmed) folds to `folded`.
bool rawNameIs(std::string_view raw, QStringView folded)
{
    if (!isAscii(raw))
        return foldRaw(raw) == folded;
    if (qsizetype(raw.size()) != folded.size())
        return false;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (asciiLower(raw[i]) != folded[qsizetype(i)].unicode())
            return false;
    }
    return true;
}

bool sameRawNames(std::string_view a, std::string_view b)
{
    if (!isAscii(a) || !isAscii(b))
        return foldRaw(a) == foldRaw(b);
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

// Whether a line holds the key; a written line by the key it was written under.
bool holdsKey(const ParsedLine& parsed, const QString* writtenKey, const QString& foldedKey)
{
    // Comparing the stored key makes the match independent of how the key's characters came out in
    // Windows-1252.
    if (writtenKey)
        return *writtenKey == foldedKey;
    return parsed.kind == LineKind::Key && rawNameIs(parsed.name, foldedKey);
}

// Calls f(start, length, eol) for each line of text[from, to) until f
// returns false: the length without the line end, eol the line end's bytes.
template <typename F> void forEachLine(const QByteArray& text, qsizetype from, qsizetype to, F&& f)
{
    const char* d = text.constData();
    while (from < to) {
        const auto* nl = static_cast<const char*>(std::memchr(d + from, '\n', size_t(to - from)));
        if (!nl) {
            // Only a last line without a line end gets here, with eol 0. A text that ends in a
            // line feed yields no extra empty line after it.
            f(from, to - from, 0);
            return;
        }
        const qsizetype at = nl - d;
        // The test against from keeps an empty line from looking at the byte before it. For
        // "a\r\nb" the calls are f(0, 1, 2) and f(3, 1, 0).
        const bool cr = at > from && d[at - 1] == '\r';
        if (!f(from, at - from - (cr ? 1 : 0), cr ? 2 : 1))
            return;
        from = at + 1;
    }
}

bool holdsHighBytes(const char* d, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(d[i]) >= 0x80)
            return true;
    return false;
}

// Whether the bytes are UTF-8 holding more than ASCII: what an editor on a
// UTF-8 system writes.
bool isUtf8BeyondAscii(QByteArrayView bytes, QString* text = nullptr)
{
    if (!holdsHighBytes(bytes.data(), bytes.size()))
        return false;
    // Stateless: a sequence cut off at the end of the line is an error, not
    // something to be continued.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString decoded = utf8(bytes);
    if (utf8.hasError())
        return false;
    if (text)
        *text = std::move(decoded);
    return true;
}

// The line as the program keeps it: a line an editor saved in UTF-8 ("Grüße"
// from nano over SSH) becomes the Windows-1252 it stands for. It stays as it is
// when that code page cannot hold it, or when its Windows-1252 bytes would
// themselves read as UTF-8 (text that is already Windows-1252, such as "Ã¼"),
// so a line is never taken for UTF-8 twice.
bool windows1252Line(QByteArrayView line, QByteArray& out)
{
    // An editor's line holds no control characters but blanks (which a save
    // may take off); one that does is not text, and its bytes stay whatever
    // they are. Nor is a line longer than a value can be: its value is cut
    // on reading, and the rest must not decide how the cut part reads.
    if (line.size() > IniMaxValueLength ||
        std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 && !isAsciiSpace(c); }))
        return false;
    QString text;
    if (!isUtf8BeyondAscii(line, &text))
        return false;
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x80 && c.isLetter(); }))
        return false;
    QByteArray bytes = toWindows1252(text);
    if (fromWindows1252(bytes) != text || isUtf8BeyondAscii(bytes))
        return false;
    out.append(bytes);
    return true;
}

// The file with each UTF-8 line turned into Windows-1252 (see windows1252Line);
// a file of plain ASCII or of Windows-1252 comes back unchanged.
QByteArray asWindows1252(const QByteArray& bytes)
{
    if (!holdsHighBytes(bytes.constData(), bytes.size()))
        return bytes;
    QByteArray out;
    QByteArray converted;
    qsizetype copied = 0;  // bytes before this are in out, as they are or converted
    forEachLine(bytes, 0, bytes.size(), [&](qsizetype start, qsizetype length, int) {
        converted.clear();
        if (!windows1252Line(QByteArrayView(bytes.constData() + start, length), converted))
            return true;
        out.append(bytes.constData() + copied, start - copied);
        out.append(converted);
        copied = start + length;
        return true;
    });
    if (copied == 0)
        return bytes;
    out.append(bytes.constData() + copied, bytes.size() - copied);
    return out;
}

// A slot of the section table keeps 16 bits of the name's hash below the
// header's offset; 48 bits of offset (256 TiB) are more than any file read
// into memory.
constexpr int kHashBits = 16;
constexpr quint64 kHashMask = (quint64(1) << kHashBits) - 1;

quint64 slotHash(quint64 h) { return h >> (64 - kHashBits); }
// Offsets are stored plus one, so a slot of 0 means empty even though a header may stand at offset
// 0.
qsizetype slotOffset(quint64 slot) { return qsizetype(slot >> kHashBits) - 1; }

}  // namespace

std::optional<int32_t> parseIniInteger(QStringView v)
{
    if (v.isEmpty())
        return std::nullopt;
    // "0x" alone is too short for this branch and fails below at the x, as does a sign before a
    // hexadecimal number.
    if (v.size() > 2 && v[0] == u'0' && (v[1] == u'x' || v[1] == u'X')) {
        uint64_t n = 0;
        for (QChar c : v.mid(2)) {
            const int d = c >= u'0' && c <= u'9'   ? c.unicode() - u'0'
                          : c >= u'a' && c <= u'f' ? c.unicode() - u'a' + 10
                          : c >= u'A' && c <= u'F' ? c.unicode() - u'A' + 10
                                                   : -1;
            if (d < 0)
                return std::nullopt;
            // Checking the range after each digit keeps n far from overflowing, however long the
            // input is.
            n = n * 16 + uint64_t(d);
            if (n > 0xFFFFFFFFu)
                return std::nullopt;
        }
        // Hexadecimal values cover all 32 bits, so the upper half turns negative: 0xFFFFFFFF gives
        // -1.
        return static_cast<int32_t>(static_cast<uint32_t>(n));
    }
    qsizetype i = 0;
    bool negative = false;
    if (v[0] == u'+' || v[0] == u'-') {
        negative = v[0] == u'-';
        i = 1;
    }
    if (i == v.size())
        return std::nullopt;
    int64_t n = 0;
    for (; i < v.size(); ++i) {
        const QChar c = v[i];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
        // Lets 2147483648 through, since with a minus sign it is the smallest int32_t; without the
        // sign the check after the loop rejects it.
        if (n > int64_t(INT32_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        n = -n;
    if (n > INT32_MAX || n < INT32_MIN)
        return std::nullopt;
    return static_cast<int32_t>(n);
}

IniDocument IniDocument::fromBytes(const QByteArray& raw)
{
    IniDocument doc;
    // Notepad starts a UTF-8 file with a byte-order mark. Left in, it would
    // be part of the first section's name, and "[Alles]" with every setting
    // of the owner's would go unread; the file is Windows-1252 once saved.
    static constexpr char bom[] = "\xef\xbb\xbf";
    doc.text_ = asWindows1252(raw.startsWith(bom) ? raw.mid(3) : raw);
    const QByteArray& bytes = doc.text_;
    const auto headerAt = [&](qsizetype start, qsizetype length) {
        return parseLine(std::string_view(bytes.constData() + start, size_t(length)));
    };
    // Counted first, so the table is made once at its final size.
    qsizetype headers = 0;
    forEachLine(bytes, 0, bytes.size(), [&](qsizetype start, qsizetype length, int) {
        headers += headerAt(start, length).kind == LineKind::Section ? 1 : 0;
        return true;
    });
    if (headers == 0)
        return doc;
    size_t capacity = 16;
    while (capacity < size_t(headers) + size_t(headers) / 2)
        capacity *= 2;
    doc.nameSlots_.assign(capacity, 0);
    doc.seed_ = QHashSeed::globalSeed();
    const size_t mask = capacity - 1;
    forEachLine(bytes, 0, bytes.size(), [&](qsizetype start, qsizetype length, int) {
        const ParsedLine parsed = headerAt(start, length);
        if (parsed.kind != LineKind::Section)
            return true;
        const quint64 h = hashRaw(parsed.name, doc.seed_);
        size_t i = size_t(h) & mask;
        for (; doc.nameSlots_[i] != 0; i = (i + 1) & mask) {
            const quint64 slot = doc.nameSlots_[i];
            if ((slot & kHashMask) == slotHash(h) && sameRawNames(doc.headerName(slotOffset(slot)), parsed.name))
                return true;  // a later section of a name already known
        }
        doc.nameSlots_[i] = (quint64(start + 1) << kHashBits) | slotHash(h);
        return true;
    });
    return doc;
}

// The name is not stored but parsed again from the header's line; a carriage return left at the
// end goes with the trimming.
std::string_view IniDocument::headerName(qsizetype offset) const
{
    const char* d = text_.constData() + offset;
    const size_t rest = size_t(text_.size() - offset);
    const void* nl = std::memchr(d, '\n', rest);
    return parseLine(std::string_view(d, nl ? size_t(static_cast<const char*>(nl) - d) : rest)).name;
}

// Expects a name already folded by foldName. The result is the header's offset in text_, a number
// from text_.size() upwards for an added section, or -1 for none.
qsizetype IniDocument::findSection(const QString& folded) const
{
    if (!nameSlots_.empty()) {
        const quint64 h = hashFolded(folded, seed_);
        const size_t mask = nameSlots_.size() - 1;
        for (size_t i = size_t(h) & mask; nameSlots_[i] != 0; i = (i + 1) & mask) {
            const quint64 slot = nameSlots_[i];
            if ((slot & kHashMask) == slotHash(h) && rawNameIs(headerName(slotOffset(slot)), folded))
                return slotOffset(slot);
        }
    }
    return addedSections_.value(folded, -1);
}

// For a written line, start is an index into written_ and not an offset in text_.
std::string_view IniDocument::lineText(const Line& line) const
{
    if (line.written) {
        const QByteArray& t = written_[size_t(line.start)].text;
        return std::string_view(t.constData(), size_t(t.size()));
    }
    return std::string_view(text_.constData() + line.start, size_t(line.length));
}

// Calls f(parsed, writtenKey) for each line after the section's header, in
// order, until f returns false; writtenKey is the folded key of a line that
// was written and null for any other line.
template <typename F> void IniDocument::forEachLineOf(qsizetype section, F&& f) const
{
    const auto e = edited_.find(section);
    if (e != edited_.end()) {
        const std::vector<Line>& lines = e->second.lines;
        for (size_t i = 1; i < lines.size(); ++i) {
            const Line& l = lines[i];
            if (!f(parseLine(lineText(l)), l.written ? &written_[size_t(l.start)].key : nullptr))
                return;
        }
        return;
    }
    // The scan starts on the section's header, which has to be passed over or the test for the
    // next section would stop it at once.
    bool header = true;
    forEachLine(text_, section, text_.size(), [&](qsizetype start, qsizetype length, int) {
        const ParsedLine parsed = parseLine(std::string_view(text_.constData() + start, size_t(length)));
        if (header) {
            header = false;
            return true;
        }
        return parsed.kind != LineKind::Section && f(parsed, static_cast<const QString*>(nullptr));
    });
}

QByteArray IniDocument::toBytes() const
{
    if (edited_.empty())
        return text_;
    qsizetype size = text_.size() + (endText_ ? 2 : 0);
    // An edited section from the text replaces its original bytes from s to e.end; an added one
    // has no original bytes to subtract.
    for (const auto& [s, e] : edited_) {
        if (s < text_.size())
            size -= e.end - s;
        for (const Line& l : e.lines)
            size += qsizetype(lineText(l).size()) + l.eol;
    }
    QByteArray out;
    out.reserve(size);
    // Sections nobody wrote to go over as they were read, as one run of bytes.
    qsizetype from = 0;
    const auto copyUpTo = [&](qsizetype to) {
        out.append(text_.constData() + from, to - from);
        from = to;
    };
    bool restCopied = false;
    const auto copyRest = [&] {
        if (restCopied)
            return;
        copyUpTo(text_.size());
        if (endText_)
            out.append("\r\n");
        restCopied = true;
    };
    // This relies on edited_ being ordered by section number: offsets in the text come first, in
    // file order, then added sections in the order they were added. The rest of the text must
    // therefore go out before the first added section.
    for (const auto& [s, e] : edited_) {
        if (s < text_.size()) {
            copyUpTo(s);
            from = e.end;
        } else {
            copyRest();
        }
        for (const Line& l : e.lines) {
            const std::string_view t = lineText(l);
            out.append(t.data(), qsizetype(t.size()));
            // Skips into the two-byte literal so that eol 2 writes both bytes, 1 only the line
            // feed and 0 nothing, which preserves each line's own ending.
            out.append("\r\n" + (2 - l.eol), l.eol);
        }
    }
    // Needed when no section was added; otherwise the rest is already out and the call does
    // nothing.
    copyRest();
    return out;
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const
{
    const qsizetype s = findSection(foldName(section));
    if (s < 0)
        return std::nullopt;
    const QString foldedKey = foldName(key);
    std::optional<QString> found;
    forEachLineOf(s, [&](const ParsedLine& parsed, const QString* writtenKey) {
        if (!holdsKey(parsed, writtenKey, foldedKey))
            return true;
        // The cut is made on bytes before decoding, which cannot split a character because
        // Windows-1252 uses one byte for each. The first line with the key wins.
        found = fromWindows1252(bytesOf(parsed.value.substr(0, size_t(IniMaxValueLength))));
        return false;
    });
    return found;
}

bool IniDocument::sectionHasKeys(const QString& section) const
{
    const qsizetype s = findSection(foldName(section));
    if (s < 0)
        return false;
    bool any = false;
    forEachLineOf(s, [&](const ParsedLine& parsed, const QString* writtenKey) {
        // Written lines seen here are keys, since the walk leaves out the header. A section with
        // only comments or blank lines counts as having none.
        any = writtenKey || parsed.kind == LineKind::Key;
        return !any;
    });
    return any;
}

QString IniDocument::readString(const QString& section, const QString& key, const QString& def) const
{
    return value(section, key).value_or(def);
}

// The default stands in both for a missing key and for a value that is no integer, such as "12a".
int32_t IniDocument::readInteger(const QString& section, const QString& key, int32_t def) const
{
    const auto v = value(section, key);
    if (!v)
        return def;
    return parseIniInteger(*v).value_or(def);
}

bool IniDocument::readBool(const QString& section, const QString& key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

// Splits a section into lines on its first write and returns the same list afterwards. An added
// section is in edited_ from the start, so a scan of text_ is made only for real offsets.
IniDocument::EditedSection& IniDocument::edit(qsizetype section)
{
    const auto it = edited_.find(section);
    if (it != edited_.end())
        return it->second;
    EditedSection e;
    e.end = text_.size();
    forEachLine(text_, section, text_.size(), [&](qsizetype start, qsizetype length, int eol) {
        // While the list is empty the line is the section's own header; the next header ends the
        // section.
        if (!e.lines.empty() &&
            parseLine(std::string_view(text_.constData() + start, size_t(length))).kind == LineKind::Section) {
            e.end = start;
            return false;
        }
        e.lines.push_back(Line{start, length, quint8(eol), false});
        return true;
    });
    // A line end still owed to the text's last line moves to that line, now part of this list;
    // left in endText_, toBytes would add it again after the section.
    if (e.end == text_.size() && endText_) {
        e.lines.back().eol = 2;
        endText_ = false;
    }
    return edited_.emplace(section, std::move(e)).first->second;
}

// The file's last line may lack its line end; a section added after it
// needs one.
void IniDocument::endLastLine()
{
    if (!addedSections_.isEmpty())
        return;  // the last line is one written, with its line end
    // The text's last line already belongs to an edited section, so its list is where the line end
    // has to go.
    if (!edited_.empty() && edited_.rbegin()->second.end == text_.size()) {
        Line& last = edited_.rbegin()->second.lines.back();
        if (!lineText(last).empty() && last.eol == 0)
            last.eol = 2;
        return;
    }
    // No edited section covers the tail, so the line end is only noted here and toBytes adds it.
    if (!text_.isEmpty() && !text_.endsWith('\n'))
        endText_ = true;
}

bool IniDocument::writeString(const QString& section, const QString& key, const QString& value)
{
    const QString trimmedKey = key.trimmed();
    if (holdsLineBreak(section) || holdsLineBreak(key) || holdsLineBreak(value) || trimmedKey.isEmpty() ||
        trimmedKey.contains(u'=') || trimmedKey.startsWith(u'[') || trimmedKey.startsWith(u';'))
        return false;
    const QString foldedKey = foldName(key);
    WrittenLine line{toWindows1252(key + u'=' + value), foldedKey, Write{section, key, value}};

    const QString folded = foldName(section);
    qsizetype s = findSection(folded);
    if (s < 0) {
        endLastLine();
        s = text_.size() + addedSections_.size();
        written_.push_back(WrittenLine{toWindows1252(u'[' + section + u']'), QString(), Write{}});
        EditedSection added;
        added.lines.push_back(Line{qsizetype(written_.size()) - 1, 0, 2, true});
        edited_.emplace(s, std::move(added));
        addedSections_.insert(folded, s);
    }
    std::vector<Line>& lines = edit(s).lines;
    for (size_t i = 1; i < lines.size(); ++i) {
        Line& l = lines[i];
        if (!holdsKey(parseLine(lineText(l)), l.written ? &written_[size_t(l.start)].key : nullptr, foldedKey))
            continue;
        if (l.written) {
            written_[size_t(l.start)] = std::move(line);
        } else {
            written_.push_back(std::move(line));
            l = Line{qsizetype(written_.size()) - 1, 0, 2, true};
        }
        l.eol = 2;
        return true;
    }
    // After the last non-blank line, so blank lines before the next section stay.
    size_t at = lines.size();
    while (at > 1 && isBlankLine(lineText(lines[at - 1])))
        --at;
    if (lines[at - 1].eol == 0)
        lines[at - 1].eol = 2;
    written_.push_back(std::move(line));
    lines.insert(lines.begin() + qsizetype(at), Line{qsizetype(written_.size()) - 1, 0, 2, true});
    return true;
}

std::vector<IniDocument::Write> IniDocument::writes() const
{
    std::vector<Write> out;
    for (const auto& [s, e] : edited_) {
        // By the name its header has, which a write in another case found.
        const QString section = fromWindows1252(bytesOf(parseLine(lineText(e.lines.front())).name));
        for (const Line& l : e.lines) {
            if (!l.written || written_[size_t(l.start)].key.isEmpty())
                continue;
            out.push_back(written_[size_t(l.start)].as);
            out.back().section = section;
        }
    }
    return out;
}

bool IniDocument::writeInteger(const QString& section, const QString& key, int32_t value)
{
    return writeString(section, key, QString::number(value));
}

// Stored as 1 or 0 because readBool goes through readInteger, where a word would only give the
// default.
bool IniDocument::writeBool(const QString& section, const QString& key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}
