#pragma once

#include <QString>
#include <QStringList>

// A list of lines kept in one text, the form of a profile's text before and
// after the weather data in memory and in "wolke.ini".
//
// Encoding: a single empty line is "" (two quotes); otherwise a line holding a
// character with a code from 0 to 32, a double quote or a comma is quoted with
// its quotes doubled, and the items are joined by single commas.
QString linesToCommaText(const QStringList& lines);

// Decoding: blanks and control characters (codes 1 to 32) between items are
// skipped; a quoted item runs to its closing quote ("" inside stands for one
// quote, a missing closing quote runs to the end); any other item runs to the
// first character with a code of 32 or less or the first comma. A comma at the
// very end adds no empty line. A character of code 0 ends the text.
QStringList commaTextToLines(const QString& text);
