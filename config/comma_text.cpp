/*
 * Packs a list of lines into one comma-separated text and unpacks it again. The encoder quotes
 * only the items that the decoder's rule for unquoted items would cut short or misread; the
 * decoder walks the text once, taking an item and then the separator after it.
 */
#include "config/comma_text.h"

namespace {

bool isBlankOrControl(QChar c) { return c.unicode() <= 32; }

bool needsQuotes(const QString& line)
{
    for (QChar c : line) {
        if (isBlankOrControl(c) || c == u'"' || c == u',')
            return true;
    }
    return false;
}

}  // namespace

QString linesToCommaText(const QStringList& lines)
{
    // An empty list gives an empty text, so a lone empty line needs the quotes to stay distinct
    // from it.
    if (lines.size() == 1 && lines.front().isEmpty())
        return QStringLiteral("\"\"");
    QString out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += u',';
        const QString& line = lines[i];
        if (needsQuotes(line)) {
            QString quoted = line;
            quoted.replace(u'"', QStringLiteral("\"\""));
            out += u'"' + quoted + u'"';
        } else {
            out += line;
        }
    }
    return out;
}

QStringList commaTextToLines(const QString& text)
{
    // The text ends at the first NUL; past it the item rules could not advance.
    const qsizetype nul = text.indexOf(QChar(0));
    const qsizetype end = nul < 0 ? text.size() : nul;

    auto skipBlanks = [&](qsizetype p) {
        while (p < end && isBlankOrControl(text[p]))
            ++p;
        return p;
    };

    QStringList lines;
    qsizetype p = skipBlanks(0);
    // Blanks alone also separate items: a b gives two lines just as a,b does, while a,,b gives
    // three with an empty one in the middle. An empty unquoted item moves nothing, but the comma
    // that ended it does, so each pass advances.
    while (p < end) {
        QString item;
        if (text[p] == u'"') {
            ++p;
            while (p < end) {
                if (text[p] == u'"') {
                    if (p + 1 < end && text[p + 1] == u'"') {
                        item += u'"';
                        p += 2;
                        continue;
                    }
                    ++p;  // the closing quote
                    break;
                }
                item += text[p++];
            }
        } else {
            const qsizetype start = p;
            while (p < end && !isBlankOrControl(text[p]) && text[p] != u',')
                ++p;
            item = text.mid(start, p - start);
        }
        lines.append(item);
        p = skipBlanks(p);
        if (p < end && text[p] == u',')
            p = skipBlanks(p + 1);
    }
    return lines;
}
