#pragma once

#include "config/settings.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class IniDocument;

// A panel colour is kept as the settings file stores it: 0x00BBGGRR for a
// mixed colour, or 0x80000000 plus the index of one of the window system's
// standard colours. The button face (index 15) is the panels' default.
constexpr int32_t ButtonFaceColour = int32_t(0x8000000F);
constexpr int DefaultPanelFontSize = 8;
// Qt's font chooser offers sizes up to 512 points; anything else in the file
// is no font size the program can show.
constexpr int MaxPanelFontSize = 512;

// One value panel's look as the file keeps it, under "Group2".."Group11".
struct PanelLook {
    int32_t Colour = ButtonFaceColour;
    int FontSize = DefaultPanelFontSize;
    bool operator==(const PanelLook&) const = default;
};
constexpr int PanelCount = 10;

// Where a secondary window was on the screen, in its own section
// (the history window: "[Verlauf]").
struct WindowPlace {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    QString Folder;  // where its files were last saved ("Ordner"); empty: none yet
    bool operator==(const WindowPlace&) const = default;
};

// What "wolke.ini" holds besides `Settings`: the port, whether the link was on at the last exit, and the panels' look.
struct StoredSettings {
    QString Comport = QStringLiteral("COM2");
    bool ActiveAtStartup = false;
    // Panel i is "Group<i + 2>". A panel left empty keeps its lines in the
    // file as they are when saved.
    std::array<std::optional<PanelLook>, PanelCount> Panels{};
    // The history window's place; empty when the file has none and the window was never shown.
    std::optional<WindowPlace> History;
    bool operator==(const StoredSettings&) const = default;
};

// Reads the settings from the file's text; every key that is missing or
// unreadable takes its default. `programFolder` is the default of the log
// and APRS folders.
void readSettings(const IniDocument& ini, const QString& programFolder, Settings& settings, StoredSettings& stored);
// Writes them over the file's text; lines that are not written keep their bytes.
void writeSettings(IniDocument& ini, const Settings& settings, const StoredSettings& stored);

// What the program last read from "wolke.ini" or wrote to it: the file's
// bytes then (none when there was no file) and the settings the program had
// then. The owner may edit the file while the program runs (on a board the
// only way): a save then keeps the edit and writes only what the program
// changed itself since, and a new read keeps those changes of the program.
struct SettingsFileState {
    bool known = false;  // false: nothing read or written yet
    QString programFolder;  // the default of the log and APRS folders
    std::optional<QByteArray> bytes;
    Settings settings;
    StoredSettings stored;
};

// "wolke.ini" in the program folder. A missing or unreadable file reads as one
// in which every key is missing. `state`, when given, remembers what was read.
void loadSettingsFile(const QString& path, const QString& programFolder, Settings& settings, StoredSettings& stored,
                      SettingsFileState* state = nullptr);
// Replaces the file in one step with the settings written over its old text,
// so a save that fails half-way leaves the old file whole. False when it could
// not be written (nor the old file be read: rewriting it without its old lines
// would lose them).
//
// With a known `state` only what differs from it is written, and keys the
// file lacks: a line the owner changed meanwhile stays unless the program
// changed the same setting. On success `state` holds what was written.
bool saveSettingsFile(const QString& path, const Settings& settings, const StoredSettings& stored,
                      SettingsFileState* state = nullptr);
// Reads the file again: `settings` and `stored` (the program's now) become
// what it holds, with what the program changed since `state` over it; `state`
// then holds the file as read. False, and nothing changed, when the file
// cannot be read.
bool reloadSettingsFile(const QString& path, const QString& programFolder, Settings& settings,
                        StoredSettings& stored, SettingsFileState& state);
// Whether the file's bytes are no longer those `state` last read or wrote
// (made, removed or edited); false for an unknown state.
bool settingsFileChanged(const QString& path, const SettingsFileState& state);
