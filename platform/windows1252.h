#pragma once

#include <QByteArray>
#include <QString>

// The program's files are Windows-1252, one byte per character. Characters
// that code page cannot hold become '?'.
QByteArray toWindows1252(const QString& text);
QString fromWindows1252(const QByteArray& bytes);
