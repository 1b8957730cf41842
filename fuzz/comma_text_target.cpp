// Comma text: decoding what was encoded gives the lines back, but for a last
// empty line of several, which a trailing comma cannot carry.
#include "config/comma_text.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"

void fuzzCommaText(const uint8_t* data, size_t size)
{
    // Lines of Latin-1 text split at line feeds; NUL ends a comma text, so it
    // cannot be in a line.
    QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    text.remove(QChar(0));
    QStringList lines = text.split(u'\n');

    const QStringList back = commaTextToLines(linesToCommaText(lines));
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
    FUZZ_CHECK(back == lines, "comma text did not give its lines back");

    // And any text decodes without trouble, its lines encoding to something
    // that decodes to them again.
    const QStringList decoded = commaTextToLines(text);
    QStringList expected = decoded;
    if (expected.size() > 1 && expected.back().isEmpty())
        expected.removeLast();
    FUZZ_CHECK(commaTextToLines(linesToCommaText(decoded)) == expected, "decoded lines did not survive a round trip");
}
