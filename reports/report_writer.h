#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>

struct AppContext;

// Writes the output files from the program-wide records and reports each
// failure itself; a failed file never stops the caller's next file. Owned by
// the main window as a child object.
class ReportWriter : public QObject {
    Q_OBJECT
public:
    explicit ReportWriter(AppContext& ctx, QObject* parent = nullptr);

    // The previous read file, removed before the next one is written. Empty
    // until the first read file of the run is about to be created.
    QString LastReadFileName;

    // 1: the read file "Wetter.txt"; 2 and up: that profile's import file.
    // True when the file was written whole; *content receives the lines.
    bool WriteWinGtFile(uint8_t profileNumber, QStringList* content = nullptr);
    void WriteWeatherLog();
    void WriteAprsFile();

    // The dated copy "WX-Aktuell am dd.MM. hh-nn.txt" of a snapshot in the
    // read folder, handed to the system's printing. Silent on any failure.
    void printSnapshot(const QStringList& content);
    QString printFileName() const;

private:
    AppContext& ctx_;
};
