/*
 * Follows a weather log from the writer's lines back to records, and on to charts and CSV exports.
 * buildLogLine and logFileName produce the input, so writer and reader are held to the same
 * layout. LogLineParser reads one line and tries the formats of logReadingFormats in turn;
 * parseLogBytes and readLogFile apply it to whole files, and planLogFolder, runLogFileJob and
 * LogStore to a folder. Trend and forecast are stored as indexes into a word list, so a record can
 * be understood only together with the words it was read with.
 */
#include "platform/windows1252.h"
#include "reports/weather_log.h"
#include "history/chart_slices.h"
#include "history/log_export.h"
#include "history/log_store.h"
#include "history/weather_log_reader.h"
#include "tests/reports/report_fixtures.h"
#include "tests/support/pseudo_translator.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>

namespace {

RegionalFormats englishUs()
{
    return RegionalFormats::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Builds a snapshot in the station's own units: temperatures, sea level pressure and wind in
// tenths, the rest in whole numbers.
StationReadings readingsOf(int outHum, int inHum, int inTenths, int outTenths, int inDew, int outDew, int baroL,
                           int baroSTenths, int trend, int forecast, int rain, int windTenths, int dir, int chill)
{
    StationReadings r;
    r.OutdoorHumidity = uint8_t(outHum);
    r.IndoorHumidity = uint8_t(inHum);
    // The station keeps magnitude and sign apart, so -40 becomes 40 with the flag false and reads
    // as -4.0 °C. Casting a negative number straight to uint16_t would wrap round to 65496.
    r.IndoorTemp = uint16_t(std::abs(inTenths));
    r.IndoorTempPositive = inTenths >= 0;
    r.OutdoorTemp = uint16_t(std::abs(outTenths));
    r.OutdoorTempPositive = outTenths >= 0;
    r.IndoorDewPoint = uint16_t(inDew);
    r.OutdoorDewPoint = uint16_t(outDew);
    r.PressureLocal = uint16_t(baroL);
    r.PressureSeaLevel = uint16_t(baroSTenths);
    r.PressureTrend = uint8_t(trend);
    r.Forecast = uint8_t(forecast);
    r.RainRate = uint16_t(rain);
    r.WindSpeed = uint16_t(windTenths);
    r.WindDirection = uint16_t(dir);
    r.WindChill = chill;
    return r;
}

// One line as the station reports it, and what the reader must make of it. The words are empty
// where the station gave none.
struct LineCase {
    const char* name;
    bool english;
    QDateTime when;
    StationReadings readings;
    // Expected, NaN where the station had sent nothing.
    std::array<float, LogColumnCount> values;
    QString trend;
    QString forecast;
};

const float NaN = std::numeric_limits<float>::quiet_NaN();

// The cases cover both languages, signs on small and large values, and groups the station had not
// sent yet. A zero means different things by column: humidity and pressure of 0 are read as
// missing, while a dew point or rain rate of 0 beside real values stays 0. The date 12 November
// would still parse with day and month swapped, so only its moment shows that the right format was
// used.
std::vector<LineCase> lineCases()
{
    return {
        {"GermanExample", false, QDateTime(QDate(2001, 3, 5), QTime(14, 30, 15)),
         readingsOf(85, 45, 215, -40, 12, 3, 1013, 10205, 1, 1, 0, 34, 270, -5),
         {85, 45, 21.5f, -4.0f, 12, 3, 1013, 1020.5f, 0, 3.4f, 270, -5}, QStringLiteral("steigend"),
         QStringLiteral("sonnig")},
        {"GermanDeepFrostUmlautWords", false, QDateTime(QDate(2026, 12, 31), QTime(0, 0, 0)),
         readingsOf(97, 30, 5, -253, 2, 0, 985, 9987, 2, 2, 12, 152, 45, -31),
         {97, 30, 0.5f, -25.3f, 2, 0, 985, 998.7f, 12, 15.2f, 45, -31}, QStringLiteral("gleichbleibend"),
         QString::fromUtf8("bewölkt")},
        {"EnglishAfternoon", true, QDateTime(QDate(2001, 3, 5), QTime(14, 30, 15)),
         readingsOf(85, 45, 215, -40, 12, 3, 1013, 10205, 4, 8, 3, 0, 0, -5),
         {85, 45, 21.5f, -4.0f, 12, 3, 1013, 1020.5f, 3, 0, 0, -5}, QStringLiteral("fallend"),
         QStringLiteral("regnerisch")},
        {"EnglishJustAfterMidnight", true, QDateTime(QDate(2001, 11, 12), QTime(0, 5, 9)),
         readingsOf(60, 40, -12, -9, 1, 1, 1001, 10100, 0, 4, 0, 5, 359, -1),
         {60, 40, -1.2f, -0.9f, 1, 1, 1001, 1010.0f, 0, 0.5f, 359, -1}, QString(), QStringLiteral("bedeckt")},
        // Barometer and humidity groups not received yet: zeros in the file.
        {"GermanBarometerMissing", false, QDateTime(QDate(2001, 7, 1), QTime(9, 0, 0)),
         readingsOf(0, 0, 231, 187, 0, 0, 0, 0, 0, 0, 0, 21, 180, 19),
         {NaN, NaN, 23.1f, 18.7f, 0, 0, NaN, NaN, 0, 2.1f, 180, 19}, QString(), QString()},
        // A snapshot before any group: nothing of it is a value.
        {"EnglishNoStationData", true, QDateTime(QDate(2001, 7, 1), QTime(21, 0, 0)), StationReadings{},
         {NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN}, QString(), QString()},
    };
}

void expectSameValues(const LogRecord& r, const std::array<float, LogColumnCount>& expected, const char* name)
{
    for (int i = 0; i < LogColumnCount; ++i) {
        // NaN is unequal to itself, so a missing value needs its own check; EXPECT_FLOAT_EQ would
        // fail on two NaN.
        if (std::isnan(expected[size_t(i)]))
            EXPECT_TRUE(std::isnan(r.values[size_t(i)])) << name << " column " << i;
        else
            EXPECT_FLOAT_EQ(r.values[size_t(i)], expected[size_t(i)]) << name << " column " << i;
    }
}

}  // namespace

TEST(WeatherLogReader, EveryLineTheWriterWritesReadsBackWithTheFormatsItWasWrittenWith)
{
    // The computer's own formats are German; English lines are found by the fallback.
    const auto formats = logReadingFormats(RegionalFormats::german());
    for (const LineCase& c : lineCases()) {
        const RegionalFormats written = c.english ? englishUs() : RegionalFormats::german();
        const QString line = buildLogLine(c.readings, c.when, written);
        LogRecord r;
        // A new parser for each line, so formatIndex below tells which format this line needed,
        // not one remembered from the line before.
        LogLineParser parser(formats);
        ASSERT_TRUE(parser.parse(line, r)) << c.name << ": " << line.toStdString();
        EXPECT_EQ(r.msecs, c.when.toMSecsSinceEpoch()) << c.name;
        expectSameValues(r, c.values, c.name);
        // trend and forecast are positions in the parser's word list; value() gives an empty
        // string for a position the list does not have.
        EXPECT_EQ(parser.words().value(r.trend), c.trend) << c.name;
        EXPECT_EQ(parser.words().value(r.forecast), c.forecast) << c.name;
        // The computer's own format is tried first and has index 0; US English follows with index
        // 1.
        EXPECT_EQ(parser.formatIndex(), c.english ? 1 : 0) << c.name;
    }
}

TEST(WeatherLogReader, WhatIsNoDataLineIsRefused)
{
    const auto formats = logReadingFormats(RegionalFormats::german());
    // The bad lines below are made from this one by a single change, so that each shows one reason
    // for refusal.
    const QString good = buildLogLine(readingsOf(85, 45, 215, -40, 12, 3, 1013, 10205, 1, 1, 0, 34, 270, -5),
                                      QDateTime(QDate(2001, 3, 5), QTime(14, 30, 15)), RegionalFormats::german());
    // Every column after the 40th character moves left by one, though the text still looks like a
    // log line.
    QString shifted = good;
    shifted.remove(40, 1);  // a hand edit that moves the columns
    QString letters = good;
    letters[good.size() - 2] = QLatin1Char('x');
    QString badDate = good;
    badDate.replace(0, 2, QStringLiteral("32"));
    // The hour is found by its text, so this does not depend on the width of the date before it.
    QString badTime = good;
    badTime.replace(good.indexOf(QLatin1String("14:30")), 2, QStringLiteral("25"));
    // Both strings are six characters wide, so the columns stay where they are and only the
    // missing decimal is wrong.
    const QString noDecimal = QString(good).replace(QLatin1String("  21.5"), QLatin1String("    21"));
    // The parser refuses the header as well; telling a header from a damaged line is left to
    // parseLogBytes.
    for (const QString& line :
         {logHeaderLine(), QString(), QStringLiteral("earlier line one"), good.left(good.size() - 1), shifted,
          letters, badDate, badTime, noDecimal, good.mid(10)}) {
        LogRecord r;
        LogLineParser parser(formats);
        EXPECT_FALSE(parser.parse(line, r)) << line.toStdString();
    }
}

TEST(WeatherLogReader, EveryRhythmsFileNameIsALogFileAndOtherFilesAreNot)
{
    const QDate day(2001, 3, 5);
    // Names come from logFileName for the rhythms 0 (daily), 1 (weekly) and 2 (monthly), so a
    // change to the writer's names that the reader does not follow fails here.
    for (const RegionalFormats& f : {RegionalFormats::german(), englishUs()})
        for (uint8_t period : {0, 1, 2})
            EXPECT_TRUE(isLogFileName(logFileName(period, day, f))) << logFileName(period, day, f).toStdString();
    for (const char* other : {"wxaprs.txt", "Wetter.txt", "wolke.ini", "t05.03.2001.txt.bak", "notes.md", "todo.txt",
                              "w.2001.txt"})
        EXPECT_FALSE(isLogFileName(QString::fromUtf8(other))) << other;
}

TEST(WeatherLogReader, AFolderOfEveryRhythmReadsSortedAndCountsWhatItCannotRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const RegionalFormats de = RegionalFormats::german();
    const RegionalFormats en = englishUs();
    struct Written {
        uint8_t period;
        const RegionalFormats* formats;
        QDateTime when;
        int outTenths;
    };
    // Monthly (German), daily (English, a date with slashes) and weekly files
    // side by side, as after changes of rhythm and desktop.
    const std::vector<Written> lines = {
        {2, &de, QDateTime(QDate(2001, 3, 5), QTime(14, 30, 0)), -40},
        {2, &de, QDateTime(QDate(2001, 3, 5), QTime(14, 40, 0)), -35},
        {0, &en, QDateTime(QDate(2001, 3, 6), QTime(8, 0, 0)), 12},
        {1, &de, QDateTime(QDate(2001, 3, 4), QTime(23, 50, 0)), -52},
    };
    QMap<QString, QByteArray> files;
    for (const Written& w : lines) {
        // Both monthly lines give the same name and share a file; the header is written when the
        // name first turns up. Four lines make three files.
        const QString name = logFileName(w.period, w.when.date(), *w.formats);
        if (!files.contains(name))
            files[name] = toWindows1252(logHeaderLine()) + "\r\n";
        StationReadings r = readingsOf(85, 45, 215, w.outTenths, 12, 3, 1013, 10205, 2, 2, 0, 34, 270, -5);
        files[name] += toWindows1252(buildLogLine(r, w.when, *w.formats)) + "\r\n";
    }
    // The key must equal the name logFileName gave above. With any other spelling operator[] would
    // start a new file holding just this line, and the place checked below would not be 4: header,
    // two lines, then this one.
    files[QStringLiteral("M\u00e4rz.2001.txt")] += "von Hand: Sturm!\r\n";
    files[QStringLiteral("wxaprs.txt")] = "not a log\r\n";
    for (auto it = files.begin(); it != files.end(); ++it)
        writeBytes(dir.filePath(it.key()), it.value());

    const auto formats = logReadingFormats(de);
    // No earlier states are passed, so no file can count as unchanged and each log file becomes a
    // job.
    const LogFolderPlan plan = planLogFolder(dir.path(), {});
    ASSERT_EQ(plan.jobs.size(), 3u);  // wxaprs.txt is not looked at
    EXPECT_TRUE(plan.unchanged.empty());
    std::vector<LogFileState> states;
    for (const LogFileJob& job : plan.jobs) {
        states.push_back(runLogFileJob(job, formats, QString()).state);
        // Each file ends with a line end, so nothing is held back and the read reaches the last
        // byte.
        EXPECT_EQ(states.back().parsedEnd, QFileInfo(job.path).size()) << job.path.toStdString();
    }
    LogStore store(dir.path(), formats, QString());  // no cache: the files themselves
    store.reset(states);

    // The hand-written line, with its place; the three headers are no damage.
    EXPECT_EQ(store.unreadableCount(), 1);
    const auto unreadable = store.unreadableLines();
    ASSERT_EQ(unreadable.size(), 1u);
    EXPECT_EQ(unreadable[0].file, QStringLiteral("M\u00e4rz.2001.txt"));
    EXPECT_EQ(unreadable[0].line, 4);
    // Measured lines only: neither the three headers nor the handwritten line are among the four.
    ASSERT_EQ(store.lineCount(), 4);
    const auto [first, last] = store.span();
    const LogData all = store.records(first, last);
    ASSERT_EQ(all.records.size(), 4u);
    std::vector<float> outdoor;
    for (const LogRecord& r : all.records)
        outdoor.push_back(r.value(LogColumn::OutdoorTemp));
    EXPECT_EQ(outdoor, (std::vector<float>{-5.2f, -4.0f, -3.5f, 1.2f}));
    // The files were read separately, each with its own word list. The index in the record must
    // fit the list returned with it, not the one its file was read with.
    EXPECT_EQ(all.words.value(all.records[0].forecast), QString::fromUtf8("bewölkt"));
}

TEST(WeatherLogReader, HeadersAndBlankLinesAreNoDamageButEveryOtherLineIsCountedWithItsNumber)
{
    const RegionalFormats de = RegionalFormats::german();
    const auto formats = logReadingFormats(de);
    const QByteArray good =
        toWindows1252(buildLogLine(readingsOf(85, 45, 215, -40, 12, 3, 1013, 10205, 1, 1, 0, 34, 270, -5),
                                   QDateTime(QDate(2001, 3, 5), QTime(14, 30, 15)), de));
    const QByteArray header = toWindows1252(logHeaderLine());
    // A header again after a line the writer took back, a line cut short
    // by a full disk, a blank line, a hand edit.
    const QByteArray bytes = header + "\r\n" + good + "\r\n" + header + "  \r\n" + good.left(60) + "\r\n" +
                             "\r\n" + "Sturm!\r\n" + good + "\r\n";
    LogLineParser parser(formats);
    const LogFileChunk chunk = parseLogBytes(bytes, parser, 1);
    EXPECT_EQ(chunk.data.records.size(), 2u);
    // Headers, blank and damaged lines count too. Otherwise the line numbers reported to the user
    // would not match the file.
    EXPECT_EQ(chunk.lines, 7);
    EXPECT_EQ(chunk.unreadable, 2);
    EXPECT_EQ(chunk.unreadableLines, (std::vector<qint64>{4, 6}));
    // Read on from line 11 of a file: the numbers go on.
    LogLineParser more(formats);
    EXPECT_EQ(parseLogBytes(bytes, more, 11).unreadableLines, (std::vector<qint64>{14, 16}));
}

// Earlier versions logged zeros before the station had spoken (all values 0,
// no trend and no forecast word): those lines are no data at all, not a day
// with lines, not a point at the start of the chart, not damaged lines.
TEST(WeatherLogReader, LinesOfZerosWrittenBeforeAnyDataAreNoRecords)
{
    const RegionalFormats de = RegionalFormats::german();
    const std::vector<RegionalFormats> formats = logReadingFormats(de);
    // Writes one German line of July 2001 for the given day and hour, with its line end.
    auto line = [&](const StationReadings& r, int day, int hour) {
        return toWindows1252(buildLogLine(r, QDateTime(QDate(2001, 7, day), QTime(hour, 0)), de)) + "\r\n";
    };
    const StationReadings good = readingsOf(85, 45, 215, -40, 12, 3, 1013, 10205, 1, 1, 0, 34, 270, -5);
    // Zeros throughout, but with a trend and a forecast word: the station spoke.
    const StationReadings calm = readingsOf(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0);
    const QByteArray bytes = toWindows1252(logHeaderLine()) + "\r\n" + line(StationReadings{}, 1, 22) +
                             line(StationReadings{}, 1, 23) + line(good, 2, 8) + line(calm, 2, 9);

    LogLineParser parser(formats);
    const LogFileChunk chunk = parseLogBytes(bytes, parser);
    // parse() accepts a line of zeros and returns missing values, as EnglishNoStationData shows;
    // it is parseLogBytes that leaves such a record out.
    ASSERT_EQ(chunk.data.records.size(), 2u);
    EXPECT_EQ(chunk.data.records.front().msecs, QDateTime(QDate(2001, 7, 2), QTime(8, 0)).toMSecsSinceEpoch());
    EXPECT_FALSE(holdsNoValue(chunk.data.records.back()));
    // Because the line has a trend and a forecast, its 0.0 °C is a measurement and must not turn
    // into NaN.
    EXPECT_EQ(chunk.data.records.back().value(LogColumn::OutdoorTemp), 0.0f);
    EXPECT_EQ(chunk.unreadable, 0);
    // The two dropped lines still count as lines, which keeps the numbers of those after them
    // right.
    EXPECT_EQ(chunk.lines, 5);
}

TEST(WeatherLogReader, AnUnfinishedLastLineWaitsForItsLineEnd)
{
    const QByteArray line =
        toWindows1252(buildLogLine(readingsOf(85, 45, 215, -40, 12, 3, 1013, 10205, 1, 1, 0, 34, 270, -5),
                                   QDateTime(QDate(2001, 3, 5), QTime(14, 30, 15)), RegionalFormats::german()));
    LogLineParser parser(logReadingFormats(RegionalFormats::german()));
    // The second line has no line end, so it may still be in the middle of being written. A cut
    // line that does have its line end is damage, as in the test of headers and blank lines.
    const QByteArray bytes = line + "\r\n" + line.left(50);
    const LogFileChunk chunk = parseLogBytes(bytes, parser);
    EXPECT_EQ(chunk.data.records.size(), 1u);
    EXPECT_EQ(chunk.unreadable, 0);
    // The two bytes are the CR and LF. The offset stops at the start of the unfinished line, so
    // the next read takes it from its beginning.
    EXPECT_EQ(chunk.endOffset, line.size() + 2);
}

namespace {

// One record a minute from time 0, with the same value in every column: base plus 0.0 to 0.6 in a
// pattern of seven. The ripple gives a stretch of the chart a lowest and a highest point that
// differ; a planted spike stands far outside it.
std::vector<LogRecord> minuteSeries(int minutes, float base)
{
    std::vector<LogRecord> records(static_cast<size_t>(minutes));
    for (int i = 0; i < minutes; ++i) {
        records[size_t(i)].msecs = qint64(i) * 60000;
        records[size_t(i)].values.fill(base + float(i % 7) * 0.1f);
    }
    return records;
}

}  // namespace

TEST(WeatherLogDecimation, AOneMinuteSpikeInAYearSurvivesAtEveryWidth)
{
    // 365 days of 1440 minutes. At a width of 800 one pixel column stands for 657 records, so a
    // mean or every nth record would lose a spike of one minute.
    const int year = 525600;
    std::vector<LogRecord> records = minuteSeries(year, 3.0f);
    records[123457].values[size_t(LogColumn::WindSpeed)] = 41.7f;  // one gust
    records[400001].values[size_t(LogColumn::WindSpeed)] = -9.0f;  // one dip
    records[200000].values[size_t(LogColumn::WindSpeed)] = NaN;    // a gap is no extreme
    const qint64 end = qint64(year - 1) * 60000;
    for (int width : {1, 3, 800, 1920}) {
        const auto points = decimateMinMax(records, LogColumn::WindSpeed, 0, end, width);
        // Room for the lowest and highest point of each pixel column and one neighbour beyond each
        // edge. At width 1 a whole year shrinks to at most 4 points.
        EXPECT_LE(points.size(), size_t(2 * width + 2)) << width;
        float lo = 1e9f, hi = -1e9f;
        bool gust = false;
        for (const ChartPoint& p : points) {
            lo = std::min(lo, p.value);
            hi = std::max(hi, p.value);
            // Exact comparison of floats is right here: the points must be records taken over with
            // their own time, not values worked out from several.
            gust = gust || (p.msecs == 123457LL * 60000 && p.value == 41.7f);
            EXPECT_FALSE(std::isnan(p.value));
        }
        EXPECT_TRUE(gust) << width;
        EXPECT_EQ(hi, 41.7f) << width;
        EXPECT_EQ(lo, -9.0f) << width;
        // Within a pixel column the highest point can come before the lowest. They must be put out
        // in the order of time, or the line would run backwards.
        EXPECT_TRUE(std::is_sorted(points.begin(), points.end(),
                                   [](const ChartPoint& a, const ChartPoint& b) { return a.msecs < b.msecs; }));
    }
}

TEST(WeatherLogDecimation, AZoomedRangeKeepsItsExtremesAndReachesBothEdges)
{
    std::vector<LogRecord> records = minuteSeries(10000, 0.0f);
    records[5000].values[size_t(LogColumn::OutdoorTemp)] = -30.0f;
    records[9000].values[size_t(LogColumn::OutdoorTemp)] = 50.0f;  // outside the range: not drawn
    const qint64 from = 4000LL * 60000, to = 6000LL * 60000;
    // The range holds minutes 4000 to 6000, and the points start at 3999 and end at 6001: one
    // record beyond each edge, so that the drawn line reaches the border instead of stopping short
    // of it. In the same way the last check gets 12 points from the ten minutes inside its range.
    const auto points = decimateMinMax(records, LogColumn::OutdoorTemp, from, to, 100);
    ASSERT_GE(points.size(), 3u);
    EXPECT_EQ(points.front().msecs, 3999LL * 60000);
    EXPECT_EQ(points.back().msecs, 6001LL * 60000);
    bool dip = false;
    for (const ChartPoint& p : points) {
        dip = dip || p.value == -30.0f;
        EXPECT_NE(p.value, 50.0f);
    }
    EXPECT_TRUE(dip);
    // Few points in a wide window: each one is drawn.
    EXPECT_EQ(decimateMinMax(records, LogColumn::OutdoorTemp, from, from + 9 * 60000, 1000).size(), 12u);
}

TEST(WeatherLogReader, LinesAppendedLaterAreReadFromWhereTheLastReadStopped)
{
    QTemporaryDir dir;
    const RegionalFormats de = RegionalFormats::german();
    const auto formats = logReadingFormats(de);
    const QString path = dir.filePath(logFileName(0, QDate(2001, 3, 5), de));
    auto lineAt = [&](int minute, int outTenths) {
        StationReadings r = readingsOf(85, 45, 215, outTenths, 12, 3, 1013, 10205, 1, 1, 0, 34, 270, -5);
        return toWindows1252(buildLogLine(r, QDateTime(QDate(2001, 3, 5), QTime(14, minute)), de)) + "\r\n";
    };
    writeBytes(path, toWindows1252(logHeaderLine()) + "\r\n" + lineAt(0, -10));
    LogLineParser parser(formats);
    // Reads from byte 0. The chunk's endOffset and lines are what the second read needs to carry
    // on.
    LogFileChunk first = readLogFile(path, 0, parser);
    ASSERT_EQ(first.data.records.size(), 1u);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(lineAt(10, -20));
    file.write("von Hand\r\n");
    // QFile buffers its writes; closing it brings the new lines to disk before readLogFile opens
    // the path.
    file.close();
    LogFileChunk more = readLogFile(path, first.endOffset, parser, first.lines + 1);
    EXPECT_EQ(more.data.records.size(), 1u);  // the first line is not read again
    EXPECT_EQ(more.unreadableLines, std::vector<qint64>{4});
    // The offset counts from the start of the file, not from where this read began, so it can be
    // passed on to the next read as it is.
    EXPECT_EQ(more.endOffset, QFileInfo(path).size());
    first.data.merge(std::move(more.data));
    ASSERT_EQ(first.data.records.size(), 2u);
    EXPECT_FLOAT_EQ(first.data.records[1].value(LogColumn::OutdoorTemp), -2.0f);
    EXPECT_EQ(first.data.words.size(), 3);  // none, "steigend", "sonnig": the second read adds no copies
}

TEST(WeatherLogReader, TheTableOfARangeHasTheComputersFormatsAndEmptyMissingValues)
{
    const RegionalFormats de = RegionalFormats::german();
    const auto formats = logReadingFormats(de);
    LogData data;
    // Each reading gets its own parser and so its own word list. The second has no trend and no
    // forecast, so its list differs from the others, and merge must fit the indexes to the joint
    // list.
    for (const auto& [minute, readings] : std::vector<std::pair<int, StationReadings>>{
             {0, readingsOf(85, 45, 215, -40, 12, 3, 1013, 10205, 1, 2, 0, 34, 270, -5)},
             {10, readingsOf(0, 0, 215, -45, 12, 3, 0, 0, 0, 0, 0, 34, 270, -5)},
             {20, readingsOf(85, 45, 215, -50, 12, 3, 1013, 10205, 1, 2, 0, 34, 270, -5)}}) {
        LogRecord r;
        LogLineParser parser(formats);
        ASSERT_TRUE(parser.parse(buildLogLine(readings, QDateTime(QDate(2001, 3, 5), QTime(14, minute)), de), r));
        LogData one;
        one.records.push_back(r);
        one.words = parser.words();
        data.merge(std::move(one));
    }
    // 14:05 lies between two lines and leaves out the one of 14:00. The end falls exactly on the
    // line of 14:20, which belongs to the range.
    const qint64 from = QDateTime(QDate(2001, 3, 5), QTime(14, 5)).toMSecsSinceEpoch();
    const qint64 to = QDateTime(QDate(2001, 3, 5), QTime(14, 20)).toMSecsSinceEpoch();
    const QStringList lines = logCsvLines(data, from, to, de);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Datum;Uhrzeit;Feuchte aussen (%);")));
    // Missing values leave their field empty but keep the separators, so later columns stay under
    // their headings. The rain rate of 0 is a value and is written.
    EXPECT_EQ(lines[1], QStringLiteral("05.03.2001;14:10:00;;;21,5;-4,5;12;3;;;0;3,4;270;-5;;"));
    EXPECT_EQ(lines[2], QString::fromUtf8("05.03.2001;14:20:00;85;45;21,5;-5,0;12;3;1013;1020,5;0;3,4;270;-5;"
                                          "steigend;bewölkt"));
}

TEST(WeatherLogReader, ColumnNamesOnScreenFollowTheLanguageWhileTheFilesKeepTheGermanOnes)
{
    QStringList german;
    for (int c = 0; c < LogColumnCount; ++c)
        german << logColumnName(LogColumn(c));
    EXPECT_EQ(german.first(), "Feuchte aussen");
    EXPECT_EQ(german.last(), "Windchill");
    // Without a translator the title on screen is the German name itself.
    for (int c = 0; c < LogColumnCount; ++c)
        EXPECT_EQ(logColumnTitle(LogColumn(c)), german[c]);

    // From here on translated texts come back in brackets, which is why the plain comparison above
    // has to run first.
    const PseudoTranslator pseudo;
    for (int c = 0; c < LogColumnCount; ++c) {
        EXPECT_EQ(logColumnTitle(LogColumn(c)), '[' + german[c] + ']');
        EXPECT_EQ(logColumnName(LogColumn(c)), german[c]) << "an export's heading is never translated";
    }
}

// A log written on a computer left in the C locale (a service without a
// LANG): "3 Jan 2027" dates in a file "t3 Jan 2027.txt", read on a German
// desktop; and the C locale's own lines read where it is the computer's.
TEST(WeatherLogReader, ALogWrittenUnderTheCLocaleIsReadUnderGermanFormats)
{
    const RegionalFormats c = RegionalFormats::fromLocale(QLocale::c());
    const QDateTime when(QDate(2027, 1, 3), QTime(14, 5, 9));
    // Only the outdoor temperature is set; that is enough for the line to count as a reading, and
    // 55 tenths must come back as 5.5.
    StationReadings readings;
    readings.OutdoorTemp = 55;
    readings.OutdoorTempPositive = true;
    const QString line = buildLogLine(readings, when, c);
    ASSERT_TRUE(line.startsWith(QStringLiteral("3 Jan 2027"))) << line.toStdString();
    EXPECT_TRUE(isLogFileName(logFileName(0, when.date(), c))) << logFileName(0, when.date(), c).toStdString();
    // Whatever the computer's own formats are, the list from logReadingFormats has to include both
    // those of the C locale and the German ones.
    for (const RegionalFormats& computer : {RegionalFormats::german(), englishUs(), c}) {
        // One parser reads both lines below. Having matched the C locale must not tie it to that
        // format, since the German line comes next.
        LogLineParser parser(logReadingFormats(computer));
        LogRecord r;
        ASSERT_TRUE(parser.parse(line, r)) << computer.locale.name().toStdString();
        EXPECT_EQ(r.msecs, when.toMSecsSinceEpoch());
        EXPECT_FLOAT_EQ(r.value(LogColumn::OutdoorTemp), 5.5f);
        // German lines still read first with their own formats.
        LogRecord g;
        ASSERT_TRUE(parser.parse(buildLogLine(readings, when, RegionalFormats::german()), g));
        EXPECT_EQ(g.msecs, when.toMSecsSinceEpoch());
    }
}

// The line maker that writes "Alles" of many years gives the very text of
// logCsvLine: every sign, zero, missing value, unit and time format, across
// midnight and in any order of days.
TEST(WeatherLogReader, TheFastCsvLinesAreTheSameTextAsTheTableLines)
{
    DisplaySettings imperial;
    imperial.temperature = TemperatureUnit::Fahrenheit;
    imperial.wind = WindUnit::MilesPerHour;
    imperial.pressure = PressureUnit::InchesOfMercury;
    imperial.rain = RainUnit::Inches;
    const QStringList words{QString(), QStringLiteral("steigend"), QString::fromUtf8("bewölkt")};
    std::vector<LogRecord> records;
    // Both zeros are here because a minus sign can survive on -0.0, and the two ways of writing
    // must treat it alike. The rest covers small and large values of either sign.
    const float values[] = {0.0f, -0.0f, 0.1f, -0.1f, 21.5f, -17.6f, 1013.0f, 1020.5f, 99.9f, -40.0f, 3.4f, 1234.5f};
    // The first time crosses midnight after one second. 29 March and 25 October 2026 are the days
    // on which clocks change in the European Union, so there 02:30 in October occurs twice. The
    // last entry jumps back to 2001, which catches a date kept from the line before.
    const QDateTime times[] = {QDateTime(QDate(2026, 3, 28), QTime(23, 59, 59)), QDateTime(QDate(2026, 3, 29), QTime(0, 0)),
                               QDateTime(QDate(2026, 3, 29), QTime(3, 30, 7)), QDateTime(QDate(2026, 10, 25), QTime(2, 30)),
                               QDateTime(QDate(2026, 10, 25), QTime(13, 5, 1)), QDateTime(QDate(2001, 1, 1), QTime(12, 0))};
    for (size_t t = 0; t < std::size(times); ++t)
        for (size_t v = 0; v < std::size(values); ++v) {
            LogRecord r;
            r.msecs = times[t].toMSecsSinceEpoch() + qint64(v) * 1000;
            // Every fifth place is missing, shifted by one column from line to line, so gaps fall
            // on different columns. For v = 0 these are columns 4 and 9; the others take the
            // values in turn.
            for (int c = 0; c < LogColumnCount; ++c)
                r.values[size_t(c)] = (c + int(v)) % 5 == 4 ? std::numeric_limits<float>::quiet_NaN()
                                                               : values[(v + size_t(c)) % std::size(values)];
            // Trend and forecast use neighbouring indexes, so they differ on each line and swapped
            // columns would show. Index 0 is the empty word.
            r.trend = uint8_t(v % 3);
            r.forecast = uint8_t((v + 1) % 3);
            records.push_back(r);
        }
    for (const RegionalFormats& regional : {RegionalFormats::german(), englishUs(), RegionalFormats::fromLocale(QLocale::c())})
        for (const DisplaySettings& units : {DisplaySettings{}, imperial}) {
            // One maker serves all 72 records of a combination. Anything it keeps from one line to
            // the next must still be right when the day changes or goes back; a new maker for each
            // record would hide such a mistake.
            LogCsvLineMaker maker(regional, units);
            for (const LogRecord& r : records) {
                // append adds to the string it is given, so each line starts with an empty one.
                QString fast;
                maker.append(fast, r, words);
                ASSERT_EQ(fast, logCsvLine(r, words, regional, units)) << regional.locale.name().toStdString();
            }
        }
}
