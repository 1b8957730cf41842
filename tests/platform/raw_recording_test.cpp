// Recordings of the raw station stream: the file format, the recorder, and
// the real port feeding it.
#include "platform/qt_serial_port.h"
#include "platform/raw_recording.h"
#include "tests/support/fakes.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/pty_station.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// A failed row is named by its name, not by its bytes.
template <typename Row>
    requires requires(const Row& row) { std::string(row.what); }
void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.what;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

RawRecording parsed(const QByteArray& text)
{
    RawRecording r;
    QString error;
    EXPECT_TRUE(parseRawRecording(text, "test.txt", r, error)) << error.toStdString();
    return r;
}

const QDateTime kStart(QDate(2026, 12, 16), QTime(14, 30, 0), Qt::OffsetFromUTC, 3600);

// ---------------------------------------------------------------------------
// The format.

TEST(RawRecordingFormat, LinesReadBackToTheSameChunksAndStart)
{
    QByteArray every;
    for (int b = 0; b < 256; ++b)
        every += char(b);
    const QList<RawChunk> chunks{{0, QByteArray::fromHex("cf12")}, {7, every}, {7, QByteArray(1, '\0')},
                                 {86400000, QByteArray::fromHex("8f")}};

    QByteArray text = rawRecordingHeader(kStart);
    EXPECT_EQ(text, "# wolkenbote-aufnahme 1 2026-12-16T14:30:00+01:00\n");
    for (const RawChunk& c : chunks)
        text += rawRecordingLine(c.ms, c.bytes);
    EXPECT_TRUE(text.endsWith("\n86400000 8f\n")) << text.toStdString();

    const RawRecording r = parsed(text);
    EXPECT_EQ(r.chunks, chunks);
    ASSERT_EQ(r.starts.size(), 1);
    EXPECT_EQ(r.starts[0], kStart);
    EXPECT_EQ(r.starts[0].offsetFromUtc(), 3600);
}

TEST(RawRecordingFormat, SessionsFollowOneAnotherWithoutThePauseBetweenThem)
{
    const RawRecording r = parsed("# wolkenbote-aufnahme 1 2026-12-16T14:30:00+01:00\n"
                                  "100 cf\n"
                                  "2500 8f\n"
                                  "# wolkenbote-aufnahme 1 2026-12-17T09:00:00+01:00\n"
                                  "40 9f\n"
                                  "# wolkenbote-aufnahme 1 2026-12-18T09:00:00Z\n"
                                  "# wolkenbote-aufnahme 1 2026-12-19T09:00:00+01:00\n"
                                  "0 af\n"
                                  "10 bf\n");
    EXPECT_EQ(r.chunks, (QList<RawChunk>{{100, QByteArray::fromHex("cf")},
                                         {2500, QByteArray::fromHex("8f")},
                                         {2540, QByteArray::fromHex("9f")},
                                         {2540, QByteArray::fromHex("af")},
                                         {2550, QByteArray::fromHex("bf")}}));
    ASSERT_EQ(r.starts.size(), 4);
    EXPECT_EQ(r.starts[2], QDateTime(QDate(2026, 12, 18), QTime(9, 0), Qt::UTC));
}

TEST(RawRecordingFormat, HeaderAloneIsARecordingWithoutChunks)
{
    const RawRecording r = parsed("# wolkenbote-aufnahme 1 2026-12-16T14:30:00+01:00\n");
    EXPECT_TRUE(r.chunks.isEmpty());
    EXPECT_EQ(r.starts.size(), 1);
}

TEST(RawRecordingFormat, RemarksBlankLinesWindowsLineEndsAndCapitalHexAreRead)
{
    const RawRecording r = parsed("# made on the balcony\r\n"
                                  "# wolkenbote-aufnahme 1 2026-12-16T14:30:00+01:00\r\n"
                                  "\r\n"
                                  "12 CF0a\r\n"
                                  "# the battery was low here\n"
                                  "20 Ff");  // the last line without its line end
    EXPECT_EQ(r.chunks, (QList<RawChunk>{{12, QByteArray::fromHex("cf0a")}, {20, QByteArray::fromHex("ff")}}));
}

struct BadFile {
    const char* what;
    QByteArray text;
    int line;
    const char* says;
};

class RawRecordingBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(RawRecordingBadFile, IsRefusedNamingTheLine)
{
    const BadFile bad = GetParam();
    RawRecording r;
    r.chunks = {{1, "kept"}};
    QString error;
    ASSERT_FALSE(parseRawRecording(bad.text, "aufnahme.txt", r, error));
    const QString where = QStringLiteral("aufnahme.txt:%1: ").arg(bad.line);
    EXPECT_TRUE(error.startsWith(where)) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(bad.says))) << error.toStdString();
    EXPECT_EQ(r.chunks, (QList<RawChunk>{{1, "kept"}})) << "a refused file changes nothing";
}

const QByteArray kHeader = "# wolkenbote-aufnahme 1 2026-12-16T14:30:00+01:00\n";

INSTANTIATE_TEST_SUITE_P(
    Format, RawRecordingBadFile,
    ::testing::Values(
        BadFile{"Empty", "", 1, "no header"},
        BadFile{"OnlyRemarks", "# nothing yet\n# still nothing\n", 2, "no header"},
        BadFile{"ChunkBeforeTheHeader", "0 cf12\n" + kHeader, 1, "no header"},
        BadFile{"SomethingElse", "OutdoorTemp=40\n", 1, "no header"},
        BadFile{"NewerVersion", "# wolkenbote-aufnahme 2 2026-12-16T14:30:00+01:00\n0 cf\n", 1, "version 2"},
        BadFile{"HeaderWithoutTime", "# wolkenbote-aufnahme 1\n", 1, "<start time>"},
        BadFile{"HeaderWithTwoBlanks", "# wolkenbote-aufnahme  1 2026-12-16T14:30:00+01:00\n", 1,
                "<start time>"},
        BadFile{"BadStartTime", "# wolkenbote-aufnahme 1 16.12.2026\n", 1, "bad start time"},
        BadFile{"BadHeaderLater", kHeader + "5 cf\n# wolkenbote-aufnahme x 2026-12-16T14:30:00+01:00\n", 3,
                "version x"},
        BadFile{"NoBlank", kHeader + "0 cf\n120cf12\n", 3, "expected \"<milliseconds> <bytes in hex>\""},
        BadFile{"OddHex", kHeader + "0 cf\n\n120 cf1\n", 4, "bad hex"},
        BadFile{"NotHex", kHeader + "120 cfzz\n", 2, "bad hex"},
        BadFile{"HexWithBlank", kHeader + "120 cf 12\n", 2, "bad hex"},
        BadFile{"NoBytes", kHeader + "120 \n", 2, "no bytes"},
        BadFile{"NegativeTime", kHeader + "-5 cf\n", 2, "bad milliseconds"},
        BadFile{"SignedTime", kHeader + "+5 cf\n", 2, "bad milliseconds"},
        BadFile{"TimeTooLarge", kHeader + "99999999999999999999 cf\n", 2, "bad milliseconds"},
        BadFile{"TimeGoesBack", kHeader + "100 cf\n100 8f\n99 9f\n", 4, "time goes back"},
        BadFile{"TimeOverflowsAcrossSessions", kHeader + "9223372036854775807 cf\n" + kHeader + "1 cf\n", 4,
                "time too large"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(RawRecordingFormat, ALongBadLineIsQuotedShortened)
{
    RawRecording r;
    QString error;
    ASSERT_FALSE(parseRawRecording(kHeader + "5 " + QByteArray(5000, 'x') + '\n', "a.txt", r, error));
    EXPECT_LT(error.size(), 200) << error.toStdString();
    EXPECT_TRUE(error.contains("\"5 xxx")) << error.toStdString();
}

TEST(RawRecordingFormat, AFileThatCannotBeReadIsNamed)
{
    RawRecording r;
    QString error;
    EXPECT_FALSE(readRawRecording("/nonexistent/aufnahme.txt", r, error));
    EXPECT_TRUE(error.startsWith("/nonexistent/aufnahme.txt: ")) << error.toStdString();
}

// ---------------------------------------------------------------------------
// The recorder.

class RawRecorderTest : public ::testing::Test {
protected:
    RawRecorderTest() { clock.current = kStart; }
    QString path(const QString& name = QStringLiteral("aufnahme.txt")) const { return dir.filePath(name); }

    QTemporaryDir dir;
    FixedClock clock;
    RecordingPrompter prompter;
};

TEST_F(RawRecorderTest, WritesEachChunkWithItsTimeSinceTheStartAtOnce)
{
    RawRecorder recorder(path(), clock, prompter);
    clock.advanceMs(5000);  // the clock's count has nothing to do with the recording's
    ASSERT_TRUE(recorder.start());
    EXPECT_EQ(readAll(path()), "# wolkenbote-aufnahme 1 2026-12-16T14:30:05+01:00\n");
    recorder.add(QByteArray::fromHex("cf1200"));
    clock.advanceMs(1234);
    recorder.add(QByteArray::fromHex("8f"));
    recorder.add({});  // nothing came: no line
    EXPECT_EQ(readAll(path()), "# wolkenbote-aufnahme 1 2026-12-16T14:30:05+01:00\n"
                               "0 cf1200\n"
                               "1234 8f\n")
        << "on disk while recording, not only at the end";
    EXPECT_TRUE(recorder.recording());
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(RawRecorderTest, AStartAgainAppendsASessionAndKeepsTheOldOne)
{
    {
        RawRecorder first(path(), clock, prompter);
        ASSERT_TRUE(first.start());
        clock.advanceMs(300);
        first.add("\x8f\x01");
    }
    clock.advanceMs(3600 * 1000);
    RawRecorder second(path(), clock, prompter);
    ASSERT_TRUE(second.start());
    EXPECT_TRUE(second.start()) << "a second call changes nothing";
    clock.advanceMs(20);
    second.add("\xcf");

    RawRecording r;
    QString error;
    ASSERT_TRUE(readRawRecording(path(), r, error)) << error.toStdString();
    EXPECT_EQ(r.chunks, (QList<RawChunk>{{300, "\x8f\x01"}, {320, "\xcf"}}));
    ASSERT_EQ(r.starts.size(), 2);
    EXPECT_EQ(r.starts[1], kStart.addSecs(3600)) << "to the second";
    EXPECT_EQ(readAll(path()).count("# wolkenbote-aufnahme 1 "), 2);
}

// Every way a recording cannot be written: said once, and the bytes keep coming.
enum class Fault { NoFolder, DiskFullAtOnce, DiskFullLater };

struct Unwritable {
    const char* what;
    Fault fault;
};

class RawRecorderUnwritable : public RawRecorderTest, public ::testing::WithParamInterface<Unwritable> {};

TEST_P(RawRecorderUnwritable, SaysSoOnceWithoutHoldingUpAndStops)
{
    const Fault fault = GetParam().fault;
    const QString target = fault == Fault::NoFolder ? path("gibt-es-nicht/aufnahme.txt")
                           : fault == Fault::DiskFullAtOnce ? QStringLiteral("/dev/full")
                                                            : path();
    std::unique_ptr<FileSizeLimit> limit;
    if (fault == Fault::DiskFullLater)
        limit = std::make_unique<FileSizeLimit>(kHeader.size() + 30);

    RawRecorder recorder(target, clock, prompter);
    EXPECT_EQ(recorder.start(), fault == Fault::DiskFullLater);
    for (int i = 0; i < 10; ++i) {
        clock.advanceMs(100);
        recorder.add(QByteArray::fromHex("cf0102030405060708090a"));
    }
    limit.reset();

    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].caption, "Aufnahme");
    EXPECT_EQ(prompter.messages[0].text, "Die Aufnahme nach " + target + " kann nicht geschrieben werden.");
    EXPECT_FALSE(prompter.messages[0].waits);
    EXPECT_FALSE(recorder.recording());
    if (fault == Fault::DiskFullLater) {
        // What fit is there; nothing after the failure, though the disk has room again.
        EXPECT_TRUE(readAll(target).startsWith(kHeader + "100 cf0102030405060708090a\n"));
        EXPECT_LE(readAll(target).size(), kHeader.size() + 30);
        recorder.add("\x8f");
        EXPECT_EQ(prompter.messages.size(), 1u);
        EXPECT_FALSE(readAll(target).contains("8f"));
    }
}

INSTANTIATE_TEST_SUITE_P(Recorder, RawRecorderUnwritable,
                         ::testing::Values(Unwritable{"NoFolder", Fault::NoFolder},
                                           Unwritable{"DiskFullAtOnce", Fault::DiskFullAtOnce},
                                           Unwritable{"DiskFullLater", Fault::DiskFullLater}),
                         [](const auto& info) { return std::string(info.param.what); });

// ---------------------------------------------------------------------------
// On the real port: every byte that came, also those the port's limit drops
// while nobody reads.

TEST_F(RawRecorderTest, RecordsEveryByteThePortTookThoughItsLimitDropsTheOldest)
{
    PtyStation station;
    QtSerialPort port;
    port.setPortName(station.path());
    ASSERT_TRUE(port.open());
    SystemClock wallClock;
    const auto recorder = recordPort(port, path(), wallClock, prompter);
    ASSERT_TRUE(recorder->recording());

    std::vector<uint8_t> sent;
    for (int i = 0; i < 12; ++i) {
        std::vector<uint8_t> block(1000);
        for (size_t k = 0; k < block.size(); ++k)
            block[k] = uint8_t((i * 1000 + k) % 251);
        station.send(block);
        sent.insert(sent.end(), block.begin(), block.end());
        QTest::qWait(5);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return station.unread() == 0; }, 10000));
    QTest::qWait(50);
    EXPECT_EQ(port.bytesWaiting(), QtSerialPort::MaxUnreadBytes);

    RawRecording r;
    QString error;
    ASSERT_TRUE(readRawRecording(path(), r, error)) << error.toStdString();
    QByteArray recorded;
    qint64 lastMs = 0;
    for (const RawChunk& c : r.chunks) {
        EXPECT_GE(c.ms, lastMs);
        lastMs = c.ms;
        recorded += c.bytes;
    }
    EXPECT_EQ(recorded, QByteArray(reinterpret_cast<const char*>(sent.data()), qsizetype(sent.size())));
    EXPECT_TRUE(prompter.messages.empty());
}

}  // namespace
