#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class Clock;
class Prompter;
class QtSerialPort;

// Recordings of the raw station stream, exactly as it came off the line:
// made by "wolkenbote --record FILE", sent again by "wx200-sim --replay FILE".
//
// A recording is a text file, one line each, "\n" at the end of every line:
//
//   # wolkenbote-aufnahme 1 2026-12-16T14:30:00+01:00
//   0 cf12000034...
//   1234 8f0512...
//
// - The header: "# wolkenbote-aufnahme", the format version (1) and the
//   computer's local time when recording started, ISO 8601 with its offset
//   from UTC.
// - Then one line per chunk as it arrived: the milliseconds since the start
//   (never fewer than the line before), one blank, the bytes in hex, two
//   digits each (written in lower case; either case is read), at least one.
// - Recording appends: each start adds a header, so one file may hold several
//   sessions. They are read one after another, the times of each continuing
//   from the last chunk of the one before (the pause between runs left out).
// - Blank lines and other lines starting with '#' are skipped (remarks of
//   your own). Anything else is an error naming the line.
inline constexpr int RawRecordingVersion = 1;

struct RawChunk {
    qint64 ms = 0;  // since the start of the recording
    QByteArray bytes;
    bool operator==(const RawChunk&) const = default;
};

struct RawRecording {
    QList<QDateTime> starts;  // each session's start, in the file's order
    QList<RawChunk> chunks;   // of every session, one after another
};

// The lines as the recorder writes them, "\n" included.
QByteArray rawRecordingHeader(const QDateTime& start);
QByteArray rawRecordingLine(qint64 ms, const QByteArray& bytes);

// Reads a recording from `text`; false with `error` naming the source and the
// line, e.g. "wind.txt:3: bad hex in \"120 cf1\"". A text without any header
// (an empty file too) is no recording.
bool parseRawRecording(const QByteArray& text, const QString& sourceName, RawRecording& out, QString& error);
// The same from a file; one that cannot be read is an error too.
bool readRawRecording(const QString& path, RawRecording& out, QString& error);

// Appends what arrives to a recording, each chunk written through at once
// (the station sends less than 100 bytes a second). A file that cannot be
// opened or written is said once through the prompter; then recording stops
// and everything else goes on as before.
class RawRecorder : public QObject {
    Q_OBJECT
public:
    // `clock` gives the offsets (monotonic) and the header's time; the
    // prompter says the one message. Both must outlive the recorder.
    RawRecorder(const QString& path, const Clock& clock, Prompter& prompter, QObject* parent = nullptr);

    // Opens the file for appending and writes a new session's header; false
    // (and said) when that fails. Once is enough; later calls change nothing.
    bool start();
    // One chunk as it arrived; dropped when not recording.
    void add(const QByteArray& bytes);

    bool recording() const { return file_.isOpen(); }
    QString path() const { return file_.fileName(); }

private:
    bool write(const QByteArray& line);
    void fail();

    const Clock& clock_;
    Prompter& prompter_;
    QFile file_;
    qint64 startMs_ = 0;
    bool started_ = false;
};

// Records every chunk `port` takes from the line from now on into `path`,
// until the returned recorder is gone.
std::unique_ptr<RawRecorder> recordPort(QtSerialPort& port, const QString& path, const Clock& clock,
                                        Prompter& prompter);
