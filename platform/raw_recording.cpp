#include "platform/raw_recording.h"

#include "platform/clock.h"
#include "platform/prompter.h"
#include "platform/qt_serial_port.h"

#include <algorithm>
#include <limits>

namespace {

const QByteArray kHeaderStart = QByteArrayLiteral("# wolkenbote-aufnahme");

// A line as an error message quotes it: a chunk line may run to kilobytes.
QString quoted(const QByteArray& line)
{
    constexpr qsizetype shown = 60;
    const QString text = QString::fromLatin1(line.left(shown));
    return QLatin1Char('"') + text + (line.size() > shown ? QStringLiteral("...\"") : QStringLiteral("\""));
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Strict, unlike QByteArray::fromHex, which skips what it does not know.
bool fromHex(const QByteArray& hex, QByteArray& bytes)
{
    if (hex.size() % 2 != 0)
        return false;
    bytes.resize(hex.size() / 2);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int hi = hexDigit(hex[2 * i]), lo = hexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        bytes[i] = char(hi * 16 + lo);
    }
    return true;
}

bool allDigits(const QByteArray& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

QByteArray rawRecordingHeader(const QDateTime& start)
{
    // With its offset, so a recording says when it was made wherever it is read.
    const QDateTime withOffset = start.toOffsetFromUtc(start.offsetFromUtc());
    return kHeaderStart + ' ' + QByteArray::number(RawRecordingVersion) + ' ' +
           withOffset.toString(Qt::ISODate).toLatin1() + '\n';
}

QByteArray rawRecordingLine(qint64 ms, const QByteArray& bytes)
{
    return QByteArray::number(ms) + ' ' + bytes.toHex() + '\n';
}

bool parseRawRecording(const QByteArray& text, const QString& sourceName, RawRecording& out, QString& error)
{
    RawRecording result;
    qint64 sessionBase = 0;  // where the times of the current session begin
    qint64 sessionLast = 0;  // the current session's last offset
    qint64 end = 0;          // the time of the last chunk so far
    int lineNumber = 0;
    for (qsizetype pos = 0; pos < text.size();) {
        qsizetype nl = text.indexOf('\n', pos);
        if (nl < 0)
            nl = text.size();
        QByteArray line = text.mid(pos, nl - pos);
        pos = nl + 1;
        ++lineNumber;
        if (line.endsWith('\r'))
            line.chop(1);  // edited on Windows

        const auto fail = [&](const QString& why) {
            error = QStringLiteral("%1:%2: %3 in %4").arg(sourceName, QString::number(lineNumber), why, quoted(line));
            return false;
        };

        if (line.startsWith(kHeaderStart)) {
            const QList<QByteArray> fields = line.mid(kHeaderStart.size()).split(' ');
            if (fields.size() != 3 || !fields[0].isEmpty())
                return fail(QStringLiteral("expected \"%1 %2 <start time>\"")
                                .arg(QString::fromLatin1(kHeaderStart))
                                .arg(RawRecordingVersion));
            if (fields[1] != QByteArray::number(RawRecordingVersion))
                return fail(QStringLiteral("unknown format version %1 (this program reads %2)")
                                .arg(QString::fromLatin1(fields[1]))
                                .arg(RawRecordingVersion));
            const QDateTime start = QDateTime::fromString(QString::fromLatin1(fields[2]), Qt::ISODate);
            if (!start.isValid())
                return fail(QStringLiteral("bad start time"));
            result.starts << start;
            sessionBase = end;
            sessionLast = 0;
            continue;
        }
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (result.starts.isEmpty())
            return fail(QStringLiteral("no header \"%1 %2 <start time>\" before the first chunk")
                            .arg(QString::fromLatin1(kHeaderStart))
                            .arg(RawRecordingVersion));

        const qsizetype blank = line.indexOf(' ');
        if (blank < 0)
            return fail(QStringLiteral("expected \"<milliseconds> <bytes in hex>\""));
        const QByteArray msText = line.left(blank);
        const QByteArray hex = line.mid(blank + 1);
        bool ok = false;
        const qint64 ms = msText.toLongLong(&ok);
        if (!allDigits(msText) || !ok)
            return fail(QStringLiteral("bad milliseconds"));
        if (ms < sessionLast)
            return fail(QStringLiteral("time goes back from %1 ms").arg(sessionLast));
        if (ms > std::numeric_limits<qint64>::max() - sessionBase)
            return fail(QStringLiteral("time too large"));
        if (hex.isEmpty())
            return fail(QStringLiteral("no bytes"));
        QByteArray bytes;
        if (!fromHex(hex, bytes))
            return fail(QStringLiteral("bad hex"));
        sessionLast = ms;
        end = sessionBase + ms;
        result.chunks.append({end, bytes});
    }
    if (result.starts.isEmpty()) {
        error = QStringLiteral("%1:%2: no header \"%3 %4 <start time>\", not a recording")
                    .arg(sourceName)
                    .arg(std::max(lineNumber, 1))
                    .arg(QString::fromLatin1(kHeaderStart))
                    .arg(RawRecordingVersion);
        return false;
    }
    out = std::move(result);
    return true;
}

bool readRawRecording(const QString& path, RawRecording& out, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: cannot be read: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("%1: cannot be read: %2").arg(path, file.errorString());
        return false;
    }
    return parseRawRecording(text, path, out, error);
}

RawRecorder::RawRecorder(const QString& path, const Clock& clock, Prompter& prompter, QObject* parent)
    : QObject(parent), clock_(clock), prompter_(prompter), file_(path)
{
}

bool RawRecorder::start()
{
    if (started_)
        return recording();
    started_ = true;
    // Unbuffered: every line goes to the file as it is written, so a
    // recording cut short by a crash or a power cut still holds what came.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        fail();
        return false;
    }
    startMs_ = clock_.monotonicMs();
    return write(rawRecordingHeader(clock_.now()));
}

void RawRecorder::add(const QByteArray& bytes)
{
    if (!recording() || bytes.isEmpty())
        return;
    write(rawRecordingLine(std::max<qint64>(0, clock_.monotonicMs() - startMs_), bytes));
}

bool RawRecorder::write(const QByteArray& line)
{
    if (file_.write(line) == line.size())
        return true;
    fail();
    return false;
}

void RawRecorder::fail()
{
    file_.close();
    // The bytes come in from the poll and the port's signal: the message must
    // not wait there for an answer, or the station would stand unread.
    Prompter::TimerHandlerScope unattended(&prompter_);
    prompter_.message(tr("Die Aufnahme nach %1 kann nicht geschrieben werden.").arg(path()), tr("Aufnahme"));
}

std::unique_ptr<RawRecorder> recordPort(QtSerialPort& port, const QString& path, const Clock& clock,
                                        Prompter& prompter)
{
    auto recorder = std::make_unique<RawRecorder>(path, clock, prompter);
    QObject::connect(&port, &QtSerialPort::arrived, recorder.get(), &RawRecorder::add);
    recorder->start();
    return recorder;
}
