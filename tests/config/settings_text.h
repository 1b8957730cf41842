#pragma once

// The text of "wolke.ini" read into the settings, and written back over an
// old text with one part of them changed.
#include "config/ini_file.h"
#include "config/settings_file.h"

#include <QByteArray>

inline Settings settingsFromText(const QByteArray& text)
{
    Settings s;
    StoredSettings stored;
    readSettings(IniDocument::fromBytes(text), "/prog/", s, stored);
    return s;
}

template <typename Change>
QByteArray textWrittenOver(const QByteArray& old, Change change)
{
    Settings s;
    StoredSettings stored;
    IniDocument ini = IniDocument::fromBytes(old);
    readSettings(ini, "/prog/", s, stored);
    change(s);
    writeSettings(ini, s, stored);
    return ini.toBytes();
}
