#pragma once

#include "reports/output.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>

class Clock;
class PrintAction;
class Prompter;
struct ProgramPlaces;
struct RegionalFormats;
struct Settings;
struct StationReadings;

// Writes the WinGT files and the weather log from the program-wide records and reports each
// failure itself; a failed file never stops the caller's next file. Owned by
// the station core as a child object.
class ReportWriter : public QObject {
    Q_OBJECT
public:
    // Without a print action a snapshot is neither copied nor printed.
    ReportWriter(const StationReadings& readings, const Settings& settings, const ProgramPlaces& places,
                 Prompter& prompter, const Clock& clock, const RegionalFormats& regional, PrintAction* printer,
                 QObject* parent = nullptr);

    // The previous read file, removed before the next one is written. Empty
    // until the first read file of the run is about to be created.
    QString LastReadFileName;

    // 1: the read file "Wetter.txt"; 2 and up: that profile's import file.
    // True when the file was written whole; *content receives the lines.
    bool WriteWinGtFile(uint8_t profileNumber, QStringList* content = nullptr);
    void WriteWeatherLog();

    // The dated copy "WX-Aktuell am dd.MM. hh-nn.txt" of a snapshot in the
    // read folder, handed to the system's printing. Silent on any failure.
    void printSnapshot(const QStringList& content);
    QString printFileName() const;

    const Settings& settings() const { return context_.settings; }

private:
    OutputContext context_;
    PrintAction* printer_;
};
