#include "config/ini_file.h"

#include "platform/windows1252.h"

namespace {

const QByteArray kCrLf("\r\n");

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    QByteArray name;   // section or key name, trimmed
    QByteArray value;  // key value, trimmed
};

ParsedLine parseLine(const QByteArray& text)
{
    ParsedLine out;
    const QByteArray t = text.trimmed();
    if (t.isEmpty() || t.startsWith(';'))
        return out;
    if (t.startsWith('[')) {
        const qsizetype close = t.lastIndexOf(']');
        if (close > 0) {
            out.kind = LineKind::Section;
            out.name = t.mid(1, close - 1).trimmed();
        }
        return out;
    }
    const qsizetype eq = t.indexOf('=');
    if (eq <= 0)
        return out;
    out.name = t.left(eq).trimmed();
    if (out.name.isEmpty())
        return out;
    out.kind = LineKind::Key;
    out.value = t.mid(eq + 1).trimmed();
    return out;
}

bool holdsLineBreak(const QString& s) { return s.contains(u'\r') || s.contains(u'\n'); }

bool isBlankLine(const QByteArray& text) { return text.trimmed().isEmpty(); }

}  // namespace

std::optional<int32_t> parseIniInteger(QStringView v)
{
    if (v.isEmpty())
        return std::nullopt;
    if (v.size() > 2 && v[0] == u'0' && (v[1] == u'x' || v[1] == u'X')) {
        uint64_t n = 0;
        for (QChar c : v.mid(2)) {
            const int d = c >= u'0' && c <= u'9'   ? c.unicode() - u'0'
                          : c >= u'a' && c <= u'f' ? c.unicode() - u'a' + 10
                          : c >= u'A' && c <= u'F' ? c.unicode() - u'A' + 10
                                                   : -1;
            if (d < 0)
                return std::nullopt;
            n = n * 16 + uint64_t(d);
            if (n > 0xFFFFFFFFu)
                return std::nullopt;
        }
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
        if (n > int64_t(INT32_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        n = -n;
    if (n > INT32_MAX || n < INT32_MIN)
        return std::nullopt;
    return static_cast<int32_t>(n);
}

QString IniDocument::foldName(QStringView name) { return name.trimmed().toString().toCaseFolded(); }

IniDocument IniDocument::fromBytes(const QByteArray& bytes)
{
    IniDocument doc;
    doc.sections_.emplace_back();  // the lines before the first section
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype nl = bytes.indexOf('\n', pos);
        Line line;
        if (nl < 0) {
            line.text = bytes.mid(pos);
            pos = bytes.size();
        } else {
            const bool cr = nl > pos && bytes[nl - 1] == '\r';
            line.text = bytes.mid(pos, nl - pos - (cr ? 1 : 0));
            line.eol = cr ? kCrLf : QByteArray("\n");
            pos = nl + 1;
        }
        const ParsedLine parsed = parseLine(line.text);
        if (parsed.kind == LineKind::Section) {
            Section s;
            s.hasHeader = true;
            s.header = std::move(line);
            const QString folded = foldName(fromWindows1252(parsed.name));
            if (!doc.sectionIndex_.contains(folded))
                doc.sectionIndex_.insert(folded, qsizetype(doc.sections_.size()));
            doc.sections_.push_back(std::move(s));
            continue;
        }
        Section& s = doc.sections_.back();
        if (parsed.kind == LineKind::Key && s.hasHeader) {
            const QString folded = foldName(fromWindows1252(parsed.name));
            if (!s.keys.contains(folded))
                s.keys.insert(folded, qsizetype(s.lines.size()));
        }
        s.lines.push_back(std::move(line));
    }
    return doc;
}

QByteArray IniDocument::toBytes() const
{
    QByteArray out;
    for (const Section& s : sections_) {
        if (s.hasHeader)
            out += s.header.text + s.header.eol;
        for (const Line& l : s.lines)
            out += l.text + l.eol;
    }
    return out;
}

const IniDocument::Section* IniDocument::findSection(const QString& name) const
{
    const auto it = sectionIndex_.constFind(foldName(name));
    return it == sectionIndex_.constEnd() ? nullptr : &sections_[size_t(*it)];
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const
{
    const Section* s = findSection(section);
    if (!s)
        return std::nullopt;
    const auto it = s->keys.constFind(foldName(key));
    if (it == s->keys.constEnd())
        return std::nullopt;
    const ParsedLine parsed = parseLine(s->lines[size_t(*it)].text);
    return fromWindows1252(parsed.value.left(IniMaxValueLength));
}

bool IniDocument::sectionHasKeys(const QString& section) const
{
    const Section* s = findSection(section);
    return s && !s->keys.isEmpty();
}

QString IniDocument::readString(const QString& section, const QString& key, const QString& def) const
{
    return value(section, key).value_or(def);
}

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

void IniDocument::addLine(Section& s, qsizetype at, Line line)
{
    Line& before = at == 0 ? s.header : s.lines[size_t(at - 1)];
    if (before.eol.isEmpty())
        before.eol = kCrLf;
    s.lines.insert(s.lines.begin() + at, std::move(line));
}

bool IniDocument::writeString(const QString& section, const QString& key, const QString& value)
{
    const QString trimmedKey = key.trimmed();
    if (holdsLineBreak(section) || holdsLineBreak(key) || holdsLineBreak(value) || trimmedKey.isEmpty() ||
        trimmedKey.contains(u'=') || trimmedKey.startsWith(u'[') || trimmedKey.startsWith(u';'))
        return false;
    Line line{toWindows1252(key + u'=' + value), kCrLf};

    const QString folded = foldName(section);
    auto it = sectionIndex_.constFind(folded);
    if (it == sectionIndex_.constEnd()) {
        if (sections_.empty())
            sections_.emplace_back();
        // The file's last line may lack its line end.
        Section& last = sections_.back();
        Line& lastLine = last.lines.empty() ? last.header : last.lines.back();
        if (!lastLine.text.isEmpty() && lastLine.eol.isEmpty())
            lastLine.eol = kCrLf;
        Section s;
        s.hasHeader = true;
        s.header = Line{toWindows1252(u'[' + section + u']'), kCrLf};
        sectionIndex_.insert(folded, qsizetype(sections_.size()));
        sections_.push_back(std::move(s));
        it = sectionIndex_.constFind(folded);
    }
    Section& s = sections_[size_t(*it)];
    const QString foldedKey = foldName(key);
    const auto k = s.keys.constFind(foldedKey);
    if (k != s.keys.constEnd()) {
        s.lines[size_t(*k)] = std::move(line);
        return true;
    }
    // After the last non-blank line, so blank lines before the next section stay.
    qsizetype at = qsizetype(s.lines.size());
    while (at > 0 && isBlankLine(s.lines[size_t(at - 1)].text))
        --at;
    addLine(s, at, std::move(line));
    s.keys.insert(foldedKey, at);
    return true;
}

bool IniDocument::writeInteger(const QString& section, const QString& key, int32_t value)
{
    return writeString(section, key, QString::number(value));
}

bool IniDocument::writeBool(const QString& section, const QString& key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}
