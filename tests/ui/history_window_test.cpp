/*
 * Runs the history window against log files written into temporary folders and checks what charts,
 * tables, labels and saved files show. Most tests share a fixture with three days of hourly lines;
 * its temperatures rise by a tenth of a degree an hour, so each expected number can be worked out
 * from the hour. The window reads and writes files in the background, so a test opens it, lets the
 * event loop run until loading or saving is over, and only then looks. A cache folder of its own
 * comes first in each test, before a window exists.
 */
#include "ui/history/chart_view.h"
#include "ui/history/comparison_view.h"
#include "ui/history/wind_rose_view.h"
#include "history/wind_rose.h"
#include "history/year_comparison.h"
#include "ui/history/records_view.h"
#include "ui/history/statistics_view.h"
#include "ui/history_window.h"
#include "platform/qt_translations.h"
#include "tests/ui/dialog_test_support.h"
#include "ui/dialogs/log_settings_dialog.h"
#include "ui/main_window.h"

#include "config/settings.h"
#include "platform/windows1252.h"
#include "reports/report_writer.h"
#include "reports/weather_log.h"
#include "tests/support/cache_home.h"
#include "tests/support/fakes.h"
#include "tests/support/pseudo_translator.h"
#include "tests/support/three_weeks.h"
#include "tests/ui/ui_fixtures.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QDirIterator>
#include <QSemaphore>
#include <QThreadPool>
#include <QPlainTextEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr qint64 MinuteMs = 60 * 1000;
// A fixed length of 24 hours. It suits the rolling ranges; calendar days are worked out with
// QDateTime instead, since a local day can be an hour shorter or longer.
constexpr qint64 DayMs = 24 * 60 * MinuteMs;

// Makes a line with the program's own line builder, so the tests read the format that is really
// written. Values are in tenths: outdoorTenths -16 is stored as 16 with the sign flag off and
// appears as "-1,6".
QByteArray logLine(const QDateTime& when, int outdoorTenths, int windTenths = 34)
{
    StationReadings r = typicalDay();
    r.OutdoorTemp = uint16_t(std::abs(outdoorTenths));
    r.OutdoorTempPositive = outdoorTenths >= 0;
    r.WindSpeed = uint16_t(windTenths);
    return toWindows1252(buildLogLine(r, when, RegionalFormats::german())) + "\r\n";
}

// Creates the file if it is not there yet. Returns nothing because the ASSERT macros need a void
// function; a failure ends this helper, and the calling test goes on.
void append(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The tests rely on the order: 0 is temperature, 1 humidity, 3 rain and 4 wind.
std::vector<HistoryChartView*> chartsOf(HistoryWindow& window)
{
    return window.charts;
}

// Names carry the unit, so after a change of units the old name gives nullptr. The pointer leads
// into the chart's content: look the line up again after anything that redraws the chart.
const ChartLine* lineNamed(const HistoryChartView* chart, const QString& name)
{
    for (const ChartLine& l : chart->content().lines)
        if (l.name == name)
            return &l;
    return nullptr;
}

class HistoryWindowTest : public ::testing::Test {
protected:
    // The window member is already built when this body runs. That works because the folder and
    // the log only have to be in place when open() is called.
    HistoryWindowTest()
    {
        settings.LogFolder = folder.path() + QLatin1Char('/');
        // Three days of monthly log, one line an hour, and a hand-edited line.
        const QDate first(2001, 3, 3);
        QByteArray bytes = toWindows1252(logHeaderLine()) + "\r\n";
        // Hour 0 is 3 March 00:00 with -5.0 °C, hour 71 is 5 March 23:00 with 2.1 °C. Many
        // expected values below follow from -50 + hour, in tenths.
        for (int hour = 0; hour < 72; ++hour)
            bytes += logLine(QDateTime(first, QTime(0, 0)).addSecs(hour * 3600), -50 + hour);
        bytes += "Sturm um 12 Uhr\r\n";
        logFile = folder.filePath(logFileName(2, first, RegionalFormats::german()));
        append(logFile, bytes);
    }

    // Waits for lines as well as for the end of loading, so a window that has read nothing does
    // not pass. A failed wait only leaves this helper; the test goes on and fails at its own
    // checks.
    void openAndWait()
    {
        window.open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.loading() && !window.store().empty(); }, 10000));
    }

    // The order of the members matters. The cache folder is set up first and removed last, and the
    // window comes at the end because it is given the four objects before it and must be gone
    // before they are.
    CacheHome cache;
    QTemporaryDir folder;
    Settings settings;
    RegionalFormats regional = RegionalFormats::german();
    QString logFile;
    RecordingPrompter prompter;
    FixedClock clock;
    HistoryWindow window{settings, regional, prompter, clock};
};

// Writes a file as the window's buttons do, on a worker thread, and waits
// for it (the event loop runs meanwhile): true when it was written.
bool saved(HistoryWindow& window, HistoryWindow::File file, const QString& path)
{
    // The result is read only once the future has finished, because result() would block the event
    // loop. Waiting for saving() to end as well makes sure that the window is ready for the next
    // file.
    QFuture<ExportOutcome> done = window.save(file, path);
    if (!QTest::qWaitFor([&] { return done.isFinished() && !window.saving(); }, 30000))
        return false;
    return done.result() == ExportOutcome::Written;
}

QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2001, 3, day), QTime(hour, minute));
}

qint64 msecsAt(int day, int hour)
{
    return at(day, hour).toMSecsSinceEpoch();
}

}  // namespace

TEST_F(HistoryWindowTest, ReadsTheFolderAndSaysHowManyLinesItCouldNotRead)
{
    openAndWait();
    // The hand-written line is not among the lines counted; it is reported separately as
    // unreadable.
    EXPECT_EQ(window.store().lineCount(), 72);
    EXPECT_FALSE(window.progress->isVisible());
    // The hand-written line; the header the log writer wrote is no damage.
    EXPECT_TRUE(window.statusLabel->text().contains(QStringLiteral(", 1 Zeile nicht lesbar")))
        << window.statusLabel->text().toStdString();
    EXPECT_TRUE(window.statusLabel->text().contains(QStringLiteral("72 Zeilen")));
    EXPECT_TRUE(window.unreadableButton->isVisible());
    EXPECT_EQ(window.unreadableLineTexts().result(),
              QStringList{QString::fromUtf8("März.2001.txt, Zeile 74: Sturm um 12 Uhr")});
}

TEST_F(HistoryWindowTest, ALineAppendedWhileOpenShowsUpAndTheNewestRangeFollowsIt)
{
    openAndWait();
    const qint64 endBefore = window.rangeTo();
    // A calendar range ends one millisecond before the next one begins, so midnight belongs to the
    // new day only.
    EXPECT_EQ(endBefore, at(6, 0).toMSecsSinceEpoch() - 1);  // the calendar day of the newest line

    // The program's own snapshot, as the log timer takes it.
    TestContext t;
    {
        // The edit ends with this block, before the report writer runs. The folder is the window's
        // own, and period 2 is the kind the fixture's file name was made with, so the new line
        // lands in the same file.
        const SettingsStore::Edit s = t.records.settings.edit();
        s->LogFolder = settings.LogFolder;
        s->LogFilePeriod = 2;
    }
    t.clock.current = at(6, 0, 10);
    t.records.readings = typicalDay();
    t.records.readings.Clock = StationTimestamp{};  // the computer's time
    t.records.readings.OutdoorTemp = 123;
    // Together with the 123 above this is -12.3 °C, a value no other line has.
    t.records.readings.OutdoorTempPositive = false;
    t.makeReportWriter()->WriteWeatherLog();
    ASSERT_TRUE(t.prompter.messages.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.store().lineCount() == 73; }, 10000));
    // Asks for the line nearest to the end of the data, which must be the one just written and not
    // the 23:00 line.
    const LogData newest = window.store().nearest(window.dataSpan().second);
    ASSERT_EQ(newest.records.size(), 1u);
    EXPECT_FLOAT_EQ(newest.records[0].value(LogColumn::OutdoorTemp), -12.3f);
    // The range was the day of the newest line, so it moves on by itself from the 5th to the 6th.
    EXPECT_EQ(window.rangeFrom(), at(6, 0).toMSecsSinceEpoch());  // the day after midnight
    EXPECT_EQ(window.rangeTo(), at(7, 0).toMSecsSinceEpoch() - 1);
    EXPECT_TRUE(window.readOut(at(6, 0, 10).toMSecsSinceEpoch()).contains(QStringLiteral("Temp. aussen -12,3 °C")));

    // A new file (the next period) is found too.
    append(folder.filePath(logFileName(2, QDate(2001, 4, 1), regional)), logLine(at(6, 1), 7));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.store().lineCount() == 74; }, 10000));
}

// "Alles" pressed the moment a line is written holds it, whether the file
// watcher has told yet or not; a line in a new file (the next month) makes
// "Alles" grow once the file is read.
TEST_F(HistoryWindowTest, AllRightAfterANewLineHoldsItAndANewFileMakesItGrow)
{
    openAndWait();
    QTest::mouseClick(window.weekButton, Qt::LeftButton);
    QTest::mouseClick(window.backButton, Qt::LeftButton);  // the range no longer follows
    append(logFile, logLine(at(6, 0), 10));
    QTest::mouseClick(window.allButton, Qt::LeftButton);
    // Checked without waiting, so "Alles" itself must have picked up the line. The range ends
    // exactly on the newest line, with no millisecond taken off as for calendar ranges.
    EXPECT_EQ(window.rangeTo(), at(6, 0).toMSecsSinceEpoch());
    EXPECT_EQ(window.rangeFrom(), at(3, 0).toMSecsSinceEpoch());

    const QDateTime april(QDate(2001, 4, 1), QTime(0, 0));
    append(folder.filePath(logFileName(2, april.date(), RegionalFormats::german())),
           toWindows1252(logHeaderLine()) + "\r\n" + logLine(april, 20));
    // The new file needs the event loop, so this one is waited for. The range was not touched in
    // between: it grows because "Alles" is still the choice.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.rangeTo() == april.toMSecsSinceEpoch(); }, 10000))
        << QDateTime::fromMSecsSinceEpoch(window.rangeTo()).toString().toStdString();
    EXPECT_EQ(window.rangeFrom(), at(3, 0).toMSecsSinceEpoch());

    // Days before the log: no empty axes, and no read-out of a line outside.
    window.setRange(at(3, 0).toMSecsSinceEpoch() - 10 * DayMs, at(3, 0).toMSecsSinceEpoch() - 9 * DayMs);
    for (HistoryChartView* chart : chartsOf(window))
        EXPECT_EQ(chart->content().noData, QStringLiteral("keine Daten in diesem Zeitraum"));
    EXPECT_EQ(window.readOut(at(3, 0).toMSecsSinceEpoch() - 9 * DayMs), QStringLiteral("keine Daten in diesem Zeitraum"));
}

// At the size the window opens with, every chart has at least four round
// labels on its value axis, the humidity stays within 0 to 100 %, and a
// longer range name does not widen the window.
TEST_F(HistoryWindowTest, EveryAxisHasFourLabelsAndTheWindowKeepsItsWidth)
{
    openAndWait();
    QApplication::processEvents();
    // Measured after the events have run, when the layout has settled; a width taken earlier could
    // change without any range being chosen.
    const int width = window.width();
    for (QPushButton* b : {window.dayButton, window.allButton, window.weekButton}) {
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
        for (HistoryChartView* chart : chartsOf(window)) {
            SCOPED_TRACE(chart->title().toStdString());
            EXPECT_GE(chart->content().left.ticks.size(), 4u);
            // Four labels need at least four lines of text in height, or they would overlap.
            EXPECT_GE(chart->plotArea().height(), 4 * chart->fontMetrics().height());
        }
        const ValueScale& humidity = chartsOf(window)[1]->content().left;
        EXPECT_GE(humidity.min, 0.0);
        EXPECT_LE(humidity.max, 100.0);
    }
    // A range of its own, one hour long, whose name is longer than that of a day or a week.
    window.setRange(at(4, 1).toMSecsSinceEpoch(), at(4, 2).toMSecsSinceEpoch());  // "Ausschnitt: …"
    QApplication::processEvents();
    EXPECT_EQ(window.width(), width);

    // The picture is of the charts and their legends, not of the buttons.
    const QString picture = folder.filePath(QStringLiteral("Bild.png"));
    ASSERT_TRUE(window.savePicture(picture));
    // Screens with scaling have more than one pixel per unit, so the size of the page is
    // multiplied by the ratio.
    EXPECT_EQ(QImage(picture).size(), window.chartPage->size() * window.chartPage->devicePixelRatio());
}

// The save dialogs start in the folder used last, which "wolke.ini" keeps
// with the window's place.
TEST_F(HistoryWindowTest, SaveDialogsStartInTheFolderUsedLast)
{
    openAndWait();
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(QStringLiteral("Juni.csv"));
    whenModal<QFileDialog>([&](QFileDialog& d) {
        d.selectFile(chosen);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(&d, "accept");
    });
    QTest::mouseClick(window.csvButton, Qt::LeftButton);
    // The file may exist before the worker is done with it, so the end of saving is waited for
    // too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.saving() && QFile::exists(chosen); }, 10000));
    EXPECT_EQ(window.saveFolder(), QFileInfo(chosen).absolutePath());
    ASSERT_TRUE(window.place().has_value());
    EXPECT_EQ(window.place()->Folder, QFileInfo(chosen).absolutePath());

    // A second window stands in for the next start: it knows the folder only from the place handed
    // over.
    HistoryWindow again{settings, regional, prompter, clock};
    again.setPlace(*window.place());
    QString startedIn;
    whenModal<QFileDialog>([&](QFileDialog& d) {
        startedIn = d.directory().absolutePath();
        d.reject();
    });
    // The other save button is used on purpose: the folder kept from the table also serves the
    // picture.
    QTest::mouseClick(again.pictureButton, Qt::LeftButton);
    EXPECT_EQ(startedIn, QFileInfo(chosen).absolutePath());
}

TEST_F(HistoryWindowTest, RangeButtonsAndStepsMoveOneTimeAxisForAllCharts)
{
    openAndWait();
    const qint64 last = at(5, 23).toMSecsSinceEpoch();
    const qint64 first = at(3, 0).toMSecsSinceEpoch();
    auto start = [](int month, int day) { return QDateTime(QDate(2001, month, day), QTime(0, 0)).toMSecsSinceEpoch(); };
    // 5 March 2001, the newest line's day, is a Monday.
    const struct {
        QPushButton* button;
        qint64 from, to;
    } cases[] = {
        {window.weekButton, start(3, 5), start(3, 12) - 1},
        {window.dayButton, start(3, 5), start(3, 6) - 1},
        {window.backButton, start(3, 4), start(3, 5) - 1},
        {window.backButton, start(3, 3), start(3, 4) - 1},
        {window.forwardButton, start(3, 4), start(3, 5) - 1},
        {window.weekButton, start(2, 26), start(3, 5) - 1},  // the week of the day shown
        {window.forwardButton, start(3, 5), start(3, 12) - 1},
        {window.monthButton, start(3, 1), start(4, 1) - 1},
        {window.backButton, start(2, 1), start(3, 1) - 1},
        {window.allButton, first, last},
        {window.yearButton, QDateTime(QDate(2001, 1, 1), QTime(0, 0)).toMSecsSinceEpoch(),
         QDateTime(QDate(2002, 1, 1), QTime(0, 0)).toMSecsSinceEpoch() - 1},
    };
    // The rows build on each other, each click starting from the range the last one left. After
    // two steps back and one forward the day is Sunday the 4th, so "Woche" gives 26 February to 4
    // March and not the week of the newest line. Rows must not be reordered or taken out singly.
    for (const auto& c : cases) {
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(window.rangeFrom(), c.from) << c.button->text().toStdString();
        EXPECT_EQ(window.rangeTo(), c.to) << c.button->text().toStdString();
    }
    // The rolling ranges are their own choices: up to the newest line.
    window.choosePreset(RangePreset::Last7Days);
    // Exactly seven times 24 hours back from the newest line, 26 February 23:00 to 5 March 23:00,
    // not cut to whole days.
    EXPECT_EQ(window.rangeFrom(), last - 7 * DayMs);
    EXPECT_EQ(window.rangeTo(), last);
    EXPECT_TRUE(window.lastButton->isChecked());
    EXPECT_TRUE(window.rangeLabel->text().startsWith(QStringLiteral("Letzte 7 Tage: ")));
    // "Gehe zu..." opens the period of the kind shown holding a date.
    QTest::mouseClick(window.monthButton, Qt::LeftButton);
    // The date lies before the first line of the log: going to a date is not limited to the data
    // there is.
    window.goTo(QDate(2000, 12, 24));
    EXPECT_EQ(window.rangeLabel->text(), QStringLiteral("Monat: Dezember 2000"));
    EXPECT_EQ(window.rangeFrom(), QDateTime(QDate(2000, 12, 1), QTime(0, 0)).toMSecsSinceEpoch());
}

TEST_F(HistoryWindowTest, TheRangeShownGoesToTheTable)
{
    openAndWait();
    // Both ends count: the lines at 10:00 and at 12:00 are in the table.
    window.setRange(at(4, 10).toMSecsSinceEpoch(), at(4, 12).toMSecsSinceEpoch());
    const QString path = folder.filePath(QStringLiteral("Verlauf.csv"));
    ASSERT_TRUE(saved(window, HistoryWindow::File::Csv, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = fromWindows1252(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);  // heading, 10:00, 11:00, 12:00
    // 4 March 10:00 is hour 34 of the log: -50 + 34 = -16 tenths, so -1,6. The fields are parted
    // by semicolons because the comma is the decimal sign.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("04.03.2001;10:00:00;72;45;21,5;-1,6;")))
        << lines[1].toStdString();
    const QString picture = folder.filePath(QStringLiteral("Verlauf.png"));
    ASSERT_TRUE(window.savePicture(picture));
    EXPECT_FALSE(QImage(picture).isNull());
    EXPECT_TRUE(prompter.messages.empty());

    // A folder that is not there: both say so and write nothing.
    const QString missing = folder.filePath(QStringLiteral("fehlt/Verlauf"));
    // The table is written on a worker and the picture directly, but both report a failure through
    // the same prompter. None had come before, so the two messages are these, in this order.
    EXPECT_FALSE(saved(window, HistoryWindow::File::Csv, missing + QStringLiteral(".csv")));
    EXPECT_FALSE(window.savePicture(missing + QStringLiteral(".png")));
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[0].text, missing + QStringLiteral(".csv kann nicht geschrieben werden"));
    EXPECT_EQ(prompter.messages[1].caption, QStringLiteral("Verlauf"));
}

TEST_F(HistoryWindowTest, WheelAndDraggedRectangleZoomEveryChartAndTheReadOutFollowsThePointer)
{
    window.resize(900, 760);
    openAndWait();
    QTest::mouseClick(window.allButton, Qt::LeftButton);
    // Lets the layout take on the new size. Positions in the plot are worked out from it below.
    QApplication::processEvents();
    // The charts of the time axis (the years side by side have their own).
    const QList<HistoryChartView*> views = window.chartPage->findChildren<HistoryChartView*>();
    ASSERT_EQ(views.size(), 5);
    // Each chart must have the window's range after each step, whichever chart the mouse was used
    // on.
    auto expectAllShowTheRange = [&](const char* step) {
        for (HistoryChartView* v : views) {
            EXPECT_EQ(v->rangeFrom(), window.rangeFrom()) << step;
            EXPECT_EQ(v->rangeTo(), window.rangeTo()) << step;
        }
    };

    // One wheel step forward narrows the range around the time under the pointer.
    HistoryChartView* view = views[1];
    const QRectF area = view->plotArea();
    // A quarter of the way in and not the middle, where zooming about the centre and about the
    // pointer would look the same.
    const QPointF pointer(area.left() + area.width() / 4, area.center().y());
    // Read before the wheel is turned, because the zoom changes which time lies under which pixel.
    const qint64 under = view->timeAt(pointer.x());
    const qint64 from = window.rangeFrom(), to = window.rangeTo();
    // 120 is the angle Qt reports for one notch of a usual mouse wheel.
    QWheelEvent wheel(pointer, view->mapToGlobal(pointer), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    // The time under the pointer as a share of the range, about 0.25. If it is the same after the
    // zoom, that time has stayed under the pointer while the range shrank to 0.8 of its length.
    const double before = double(under - from) / double(to - from);
    const double after = double(under - window.rangeFrom()) / double(window.rangeTo() - window.rangeFrom());
    EXPECT_NEAR(double(window.rangeTo() - window.rangeFrom()), 0.8 * double(to - from), 2.0);
    EXPECT_NEAR(after, before, 1e-6);
    expectAllShowTheRange("wheel");

    // A rectangle dragged over the right half of the wind chart.
    HistoryChartView* wind = views[4];
    const QRectF windArea = wind->plotArea();
    // Both edges are turned into times before the drag, for afterwards the same pixels stand for
    // other times.
    const qint64 left = wind->timeAt(windArea.center().x()), right = wind->timeAt(windArea.right() - 1);
    QTest::mousePress(wind, Qt::LeftButton, Qt::NoModifier, windArea.center().toPoint());
    QTest::mouseMove(wind, QPoint(int(windArea.right() - 1), int(windArea.center().y())));
    QTest::mouseRelease(wind, Qt::LeftButton, Qt::NoModifier, QPoint(int(windArea.right() - 1), int(windArea.center().y())));
    // Half of the range the wheel left, with a minute to spare. The edges are given two minutes
    // each, since mouse positions are whole pixels.
    EXPECT_LT(window.rangeTo() - window.rangeFrom(), qint64(0.8 * double(to - from) / 2 + 60000));
    EXPECT_NEAR(double(window.rangeFrom()), double(left), 2.0 * 60000);
    EXPECT_NEAR(double(window.rangeTo()), double(right), 2.0 * 60000);
    expectAllShowTheRange("rectangle");
    // A right click zooms back out.
    const qint64 zoomed = window.rangeTo() - window.rangeFrom();
    QTest::mouseClick(wind, Qt::RightButton, Qt::NoModifier, windArea.center().toPoint());
    // A right click doubles the length of the range; the two milliseconds allow for rounding.
    EXPECT_NEAR(double(window.rangeTo() - window.rangeFrom()), 2.0 * double(zoomed), 2.0);
    expectAllShowTheRange("right click");

    // The pointer over a chart: the nearest line's time and values.
    QTest::mouseClick(window.allButton, Qt::LeftButton);
    const QPointF at(view->xFor(msecsAt(4, 10)), view->plotArea().center().y());
    // The event is made by hand and sent straight to the chart, so the real pointer plays no part.
    QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    // A pixel is minutes wide here; the lines are an hour apart.
    EXPECT_TRUE(window.readOutLabel->text().startsWith(QStringLiteral("04.03.2001 10:00:00 · ")))
        << window.readOutLabel->text().toStdString();
    EXPECT_TRUE(window.readOutLabel->text().contains(QString::fromUtf8("Temp. aussen -1,6 °C")));
    EXPECT_TRUE(window.readOutLabel->text().contains(QStringLiteral("Trend gleichbleibend")));
}

TEST_F(HistoryWindowTest, TheButtonOfTheRangeShownIsPressedAndTheRangeIsNamed)
{
    openAndWait();
    // Collects every pressed button instead of asking for one, so a second button left pressed
    // would show up too.
    auto pressed = [&] {
        QStringList names;
        for (QPushButton* b : {window.dayButton, window.weekButton, window.monthButton, window.yearButton,
                               window.lastButton, window.allButton})
            if (b->isChecked())
                names << b->text();
        return names;
    };
    EXPECT_EQ(pressed(), QStringList{"Tag"});
    EXPECT_EQ(window.rangeLabel->text(), QStringLiteral("Tag: 05.03.2001"));
    QTest::mouseClick(window.weekButton, Qt::LeftButton);
    EXPECT_EQ(pressed(), QStringList{"Woche"});
    QTest::mouseClick(window.backButton, Qt::LeftButton);
    EXPECT_EQ(pressed(), QStringList{"Woche"});  // still a week, an earlier one
    EXPECT_EQ(window.rangeLabel->text(), QStringLiteral("Woche: 26.02.2001 bis 04.03.2001"));
    // A range set freely belongs to none of the buttons, so the button pressed before has to come
    // up again.
    window.setRange(msecsAt(4, 6), msecsAt(4, 9));
    EXPECT_EQ(pressed(), QStringList{});
    EXPECT_EQ(window.rangeLabel->text(), QStringLiteral("Ausschnitt: 04.03.2001 06:00 bis 04.03.2001 09:00"));
    QTest::mouseClick(window.allButton, Qt::LeftButton);
    EXPECT_EQ(pressed(), QStringList{"Alles"});
}

TEST_F(HistoryWindowTest, WindDirectionHasItsOwnAxisAndRainNeitherRateNorBarsGoBelowZero)
{
    openAndWait();
    const std::vector<HistoryChartView*> charts = chartsOf(window);
    ASSERT_EQ(charts.size(), 5u);
    const HistoryChartView* wind = charts[4];
    QStringList compass;
    std::vector<double> at;
    // The axis is in degrees and only its labels are letters. North stands at both ends, at 0 and
    // at 360.
    for (const auto& [value, label] : wind->content().right.ticks) {
        at.push_back(value);
        compass << label;
    }
    EXPECT_EQ(compass, (QStringList{"N", "O", "S", "W", "N"}));
    EXPECT_EQ(at, (std::vector<double>{0, 90, 180, 270, 360}));
    ASSERT_EQ(wind->content().dots.size(), 1u);
    const ChartDots& directions = wind->content().dots[0];
    EXPECT_EQ(directions.axis, ChartAxis::Right);
    ASSERT_FALSE(directions.points.empty());
    // The dots hold the direction in degrees and are drawn against the right axis, so the left one
    // can stay on the scale of the speeds.
    EXPECT_FLOAT_EQ(directions.points.back().value, 225.0f);
    ASSERT_NE(lineNamed(wind, QStringLiteral("Wind (m/s)")), nullptr);
    ASSERT_NE(lineNamed(wind, QString::fromUtf8("Spitze im Log (m/s)")), nullptr);
    EXPECT_EQ(lineNamed(wind, QStringLiteral("Wind (m/s)"))->axis, ChartAxis::Left);
    EXPECT_LT(wind->content().left.max, 30);  // speeds of a few m/s, not degrees

    // A steady 2 mm/h: the rate's axis starts at 0, and every hour has its bar.
    const HistoryChartView* rain = charts[3];
    EXPECT_EQ(rain->content().left.min, 0.0);
    EXPECT_GE(rain->content().left.max, 2.0);
    ASSERT_EQ(rain->content().bars.size(), 1u);
    EXPECT_EQ(rain->content().bars[0].name, QStringLiteral("Regen je Stunde (mm)"));
    EXPECT_EQ(rain->content().right.min, 0.0);
    // Refers to the bars as they are now. After the click on the year below, the content is asked
    // for anew.
    const std::vector<RainBar>& bars = rain->content().bars[0].bars;
    ASSERT_GE(bars.size(), 24u);
    // A bar from the middle has its whole hour covered by lines: 2 mm/h for one hour is 2 mm.
    EXPECT_NEAR(bars[bars.size() / 2].mm, 2.0, 1e-6);
    QTest::mouseClick(window.yearButton, Qt::LeftButton);
    ASSERT_EQ(rain->content().bars.size(), 1u);
    // Over a year the rain is summed by day instead of by hour, and the name says so.
    EXPECT_EQ(rain->content().bars[0].name, QStringLiteral("Regen je Tag (mm)"));
}

TEST_F(HistoryWindowTest, EveryChartHasTheSameTicksOnCalendarBoundaries)
{
    window.resize(900, 760);
    openAndWait();
    for (QPushButton* b : {window.dayButton, window.weekButton, window.monthButton, window.yearButton}) {
        QTest::mouseClick(b, Qt::LeftButton);
        // The first chart is the measure: the others must have the same number of ticks at the
        // same times.
        const std::vector<TimeTick>& ticks = chartsOf(window)[0]->timeTicks();
        ASSERT_GE(ticks.size(), 3u) << b->text().toStdString();
        for (HistoryChartView* c : chartsOf(window)) {
            ASSERT_EQ(c->timeTicks().size(), ticks.size());
            for (size_t i = 0; i < ticks.size(); ++i)
                EXPECT_EQ(c->timeTicks()[i].msecs, ticks[i].msecs);
        }
        // The rule gets stricter with the range: full hours for day and week, midnight for month
        // and year, and the first of a month for the year. The ticks are turned into local time
        // first, since the boundaries are those of the local calendar.
        for (const TimeTick& t : ticks) {
            const QDateTime local = QDateTime::fromMSecsSinceEpoch(t.msecs);
            EXPECT_EQ(local.time().minute(), 0) << b->text().toStdString();
            if (b != window.dayButton && b != window.weekButton) {
                EXPECT_EQ(local.time(), QTime(0, 0)) << b->text().toStdString();
            }
            if (b == window.yearButton) {
                EXPECT_EQ(local.date().day(), 1);
            }
        }
    }
}

TEST_F(HistoryWindowTest, LongRangesDrawBandsOfTheDaysAndShortOnesTheLines)
{
    openAndWait();
    const HistoryChartView* temperature = chartsOf(window)[0];
    // At the start one day is shown, and its hourly values are drawn as a plain line.
    EXPECT_TRUE(temperature->content().bands.empty());
    const ChartLine* outdoor = lineNamed(temperature, QString::fromUtf8("Temp. aussen (°C)"));
    ASSERT_NE(outdoor, nullptr);
    EXPECT_GE(outdoor->points.size(), 24u);
    QTest::mouseClick(window.yearButton, Qt::LeftButton);
    ASSERT_EQ(temperature->content().bands.size(), 1u);
    // Three days: the band of each from its coldest to its warmest hour.
    const std::vector<BandPoint>& band = temperature->content().bands[0].points;
    // The first day runs from -50 to -50 + 23 tenths, so -5.0 to -2.7 °C. The third ends with hour
    // 71 at 2.1 °C.
    ASSERT_EQ(band.size(), 3u);
    EXPECT_FLOAT_EQ(band[0].low, -5.0f);
    EXPECT_FLOAT_EQ(band[0].high, -2.7f);
    EXPECT_FLOAT_EQ(band[2].high, 2.1f);
}

TEST_F(HistoryWindowTest, StatisticsHaveARowADayAndSaveTheTableAndTheClimateSummaries)
{
    openAndWait();
    window.choosePreset(RangePreset::Last7Days);
    window.tabs->setCurrentWidget(window.statistics);
    QTableWidget* table = window.statistics->table;
    // The range covers more days than the log has; a day without lines gets no row.
    ASSERT_EQ(table->rowCount(), 4);  // three days and their total
    EXPECT_EQ(table->item(3, 0)->text(), QStringLiteral("Gesamt"));
    // In the total the time of the lowest value also names the day. In a row for one day the hour
    // is enough.
    EXPECT_EQ(table->item(3, 2)->text(), QStringLiteral("03.03. 00:00"));
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("03.03.2001"));
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("-5,0"));  // the coldest, at midnight
    EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("00:00"));
    EXPECT_EQ(table->item(2, 3)->text(), QStringLiteral("2,1"));  // the warmest of the 5th, at 23:00
    EXPECT_EQ(table->item(2, 4)->text(), QStringLiteral("23:00"));
    EXPECT_TRUE(window.statistics->titleLabel->text().startsWith(QStringLiteral("Tageswerte")));
    // The calendar year: one row, the month, whole.
    QTest::mouseClick(window.yearButton, Qt::LeftButton);
    ASSERT_EQ(table->rowCount(), 1);
    // The calendar year holds all of March, so the month has no addition to its name. The rolling
    // year ends with the newest line and cuts the month.
    EXPECT_EQ(table->item(0, 0)->text(), QString::fromUtf8("März 2001"));
    // A rolling year: one row, the month.
    window.choosePreset(RangePreset::Last366Days);
    ASSERT_EQ(table->rowCount(), 1);
    // The year back from 5 March 2001 cuts March 2001 at its end.
    EXPECT_EQ(table->item(0, 0)->text(), QString::fromUtf8("März 2001 (bis 05.03.)"));

    const QString csv = folder.filePath(QStringLiteral("Statistik.csv"));
    const QString monthly = folder.filePath(QString::fromUtf8("Monatsübersicht.txt"));
    const QString yearly = folder.filePath(QString::fromUtf8("Jahresübersicht.txt"));
    // The range is still the rolling year, and the files must follow it as the table does. One
    // file at a time is written, so each is waited for before the next.
    ASSERT_TRUE(saved(window, HistoryWindow::File::StatisticsCsv, csv));
    ASSERT_TRUE(saved(window, HistoryWindow::File::MonthlySummary, monthly));
    ASSERT_TRUE(saved(window, HistoryWindow::File::YearlySummary, yearly));
    // Uses EXPECT and not ASSERT, because ASSERT cannot be used where a value is returned.
    auto read = [](const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return fromWindows1252(f.readAll());
    };
    EXPECT_TRUE(read(csv).startsWith(QStringLiteral("Monat;Temp. min")));
    EXPECT_TRUE(read(csv).contains(QString::fromUtf8("\r\nMärz 2001 (bis 05.03.);-5,0;03.03. 00:00;")));
    // The year back from the 5 March 2001 touches March 2000 to March 2001.
    EXPECT_EQ(read(monthly).count(QString::fromUtf8("Klimaübersicht ")), 13);
    // Months without any line have their summary too, although the table has a single row.
    EXPECT_TRUE(read(monthly).contains(QString::fromUtf8("Klimaübersicht März 2001\r\n")));
    EXPECT_TRUE(read(yearly).contains(QString::fromUtf8("Klimaübersicht 2001\r\n")));
    EXPECT_TRUE(prompter.messages.empty());

    // Read in the window as well, as the file has them.
    QTest::mouseClick(window.statistics->showMonthlyButton, Qt::LeftButton);
    // The text is made in the background, so the viewer appears some time after the click.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.summaryViewer && window.summaryViewer->isVisible(); }, 10000));
    const QString shown = window.summaryViewer->findChild<QPlainTextEdit*>()->toPlainText();
    EXPECT_EQ(shown.count(QString::fromUtf8("Klimaübersicht ")), 13);
    // The text box gives single line feeds and no line end after the last line, so both sides are
    // brought to the same form before they are compared.
    EXPECT_EQ(shown + QStringLiteral("\n"), read(monthly).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_EQ(window.summaryViewer->windowTitle(), QString::fromUtf8("Monatsübersicht"));
}

// The tab "Rekorde": the whole log, a year or a calendar month; a click on a
// record opens its day in the charts.
TEST_F(HistoryWindowTest, RecordsOfTheLogOpenTheirDayOnAClick)
{
    openAndWait();
    window.tabs->setCurrentWidget(window.records);
    QTableWidget* table = window.records->table;
    ASSERT_EQ(table->rowCount(), RecordKindCount);
    QStringList scopes;
    for (int i = 0; i < window.records->scopeBox->count(); ++i)
        scopes << window.records->scopeBox->itemText(i);
    // The choices come from the log itself: it has one year and one month, so there is one entry
    // for each.
    EXPECT_EQ(scopes, (QStringList{"Alle Jahre", "2001", QString::fromUtf8("jeder März")}));
    // The warmest: 2,1 °C at 23:00 on the 5th; the coldest -5,0 °C at midnight on the 3rd.
    EXPECT_EQ(table->item(0, 1)->text(), QString::fromUtf8("2,1 °C"));
    EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("05.03.2001 23:00"));
    EXPECT_EQ(table->item(1, 2)->text(), QStringLiteral("03.03.2001 00:00"));
    // Row 1 is the coldest hour, on 3 March, and not on the newest day shown before, so the jump
    // can be seen. The rectangle is in coordinates of the viewport, which is why the click goes
    // there and not to the table.
    const QRect cell = table->visualItemRect(table->item(1, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(window.tabs->currentIndex(), 0);
    EXPECT_EQ(window.range().preset, RangePreset::Day);
    EXPECT_EQ(window.rangeFrom(), at(3, 0).toMSecsSinceEpoch());
    EXPECT_EQ(window.rangeTo(), at(4, 0).toMSecsSinceEpoch() - 1);
}

// The tabs "Windrose" and "Jahre im Vergleich" show what their models make
// of the log, and follow the range and the choices.
TEST_F(HistoryWindowTest, TheWindRoseOfTheRangeAndTheYearsSideBySideShowTheModelsNumbers)
{
    openAndWait();
    window.choosePreset(RangePreset::All);
    window.tabs->setCurrentWidget(window.windRose);
    // Every line: 3.4 m/s from 225° (SW, 2–4 m/s).
    const WindRose& shown = window.windRose->plot->rose();
    EXPECT_EQ(shown.lines, 72u);
    // There are sixteen directions of 22.5° each, and 225 / 22.5 is 10. Speed class 1 is 2 to 4
    // m/s, which holds the 3.4 m/s of each line.
    EXPECT_EQ(shown.counts[10][1], 72u);
    QTableWidget* table = window.windRose->table;
    // Sixteen rows for the directions, then the calm at row 16 and one more row below it.
    ASSERT_EQ(table->rowCount(), 18);
    EXPECT_EQ(table->item(10, 0)->text(), QStringLiteral("SW"));
    EXPECT_EQ(table->item(10, 2)->text(), QStringLiteral("100,0"));
    EXPECT_EQ(table->item(0, table->columnCount() - 1)->text(), QStringLiteral("0,0"));
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), QString::fromUtf8("2–4 m/s"));
    EXPECT_TRUE(window.windRose->titleLabel->text().contains(QStringLiteral("ganze Tage vom 03.03.2001 bis 05.03.2001, 72 Zeilen")))
        << window.windRose->titleLabel->text().toStdString();
    // One day shown: its 24 lines.
    window.choosePreset(RangePreset::Day);
    EXPECT_EQ(window.windRose->plot->rose().lines, 24u);
    // "Als Bild speichern..." saves the rose and its table while the tab is shown.
    const QString picture = folder.filePath(QStringLiteral("Windrose.png"));
    // With another tab in front the picture is of that tab and not of the charts.
    ASSERT_TRUE(window.savePicture(picture));
    EXPECT_EQ(QImage(picture).size(), window.windRose->grab().size());
    {
        // Puts each translated text in brackets while it exists, so a text that was not fetched
        // again stands out by having none. Brackets within brackets, as in "[Windrose: [[Tag]: ",
        // come from a translated text set into another.
        PseudoTranslator pseudo;
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(window.tabs->tabText(3), QStringLiteral("[Windrose]"));
        EXPECT_EQ(window.tabs->tabText(4), QStringLiteral("[Jahre im Vergleich]"));
        EXPECT_EQ(window.windRose->table->horizontalHeaderItem(0)->text(), QStringLiteral("[Richtung]"));
        EXPECT_EQ(window.windRose->table->item(16, 0)->text(), QStringLiteral("[Windstille]"));
        EXPECT_TRUE(window.windRose->titleLabel->text().startsWith(QStringLiteral("[Windrose: [[Tag]: ")))
            << window.windRose->titleLabel->text().toStdString();
        EXPECT_EQ(window.comparison->periodBox->itemText(0), QStringLiteral("[ganzes Jahr]"));
        EXPECT_EQ(window.comparison->valueBox->itemText(0), QStringLiteral("[Temperatur, Tagesmittel]"));
    }
    // The translator went with the block above; the change back also reaches the widgets through
    // posted events.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(window.windRose->table->item(16, 0)->text(), QStringLiteral("Windstille"));

    window.tabs->setCurrentWidget(window.comparison);
    ComparisonView* view = window.comparison;
    ASSERT_EQ(view->yearBoxes.size(), 1u);
    EXPECT_EQ(view->yearBoxes[0]->text(), QStringLiteral("2001"));
    const std::vector<LogSummary>& days = window.store().days();
    // Worked out by the same model the view uses. The loops below check that the view shows its
    // cells unchanged, and the two checks after them look at the content itself.
    const ComparisonTable expected = comparisonTable(yearFigures(days, {2001}), {2001}, settings.Display, regional);
    ASSERT_EQ(view->table->rowCount(), 13);
    for (int r = 0; r < 13; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(view->table->item(r, c)->text(), expected.rows[size_t(r)][c]) << r << "," << c;
    EXPECT_EQ(view->table->item(0, 1)->text(), QString::fromUtf8("–"));  // no January in the log
    EXPECT_TRUE(view->table->item(2, 1)->text().endsWith(QStringLiteral(" *")));  // three days of March
    // The whole year: a point a day; then March alone, then no year at all.
    ASSERT_EQ(view->chart->content().lines.size(), 1u);
    EXPECT_EQ(view->chart->content().lines[0].points.size(), 3u);
    // Entry 0 is the whole year, so each month stands at its own number and 3 is March.
    view->periodBox->setCurrentIndex(3);
    EXPECT_EQ(view->chart->timeTicks().front().label, QStringLiteral("01.03."));
    EXPECT_EQ(view->chart->content().lines[0].points.size(), 3u);
    view->valueBox->setCurrentIndex(2);  // the daily highest: 2.1 °C on the 5th
    EXPECT_FLOAT_EQ(view->chart->content().lines[0].points.back().value, 2.1f);
    // The only year is taken away: the chart says that there is no data, and of the table the
    // first column is left.
    view->yearBoxes[0]->setChecked(false);
    EXPECT_EQ(view->chart->content().noData, noDataText());
    EXPECT_EQ(view->table->columnCount(), 1);
}

// The list of unreadable lines opens without a nested event loop, modal to
// the window, and goes when closed.
TEST_F(HistoryWindowTest, TheUnreadableLinesOpenInAListThatDoesNotHoldTheWindow)
{
    openAndWait();
    QTest::mouseClick(window.unreadableButton, Qt::LeftButton);
    // The lines are read in the background; the list is there only when that is done.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.unreadableList && window.unreadableList->isVisible(); }, 10000));
    EXPECT_EQ(QApplication::activeModalWidget(), window.unreadableList.data());
    const auto* list = window.unreadableList->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    // One entry, although 72 readings and a header stand in the same file.
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QString::fromUtf8("März.2001.txt, Zeile 74: Sturm um 12 Uhr"));
    // The window goes on meanwhile: another range is drawn.
    window.choosePreset(RangePreset::All);
    EXPECT_EQ(window.range().preset, RangePreset::All);
    window.unreadableList->reject();
    // The pointer turns null by itself when the list is deleted. That happens from the event loop
    // after the list is closed, so it has to be waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.unreadableList.isNull(); }, 5000));
}

TEST_F(HistoryWindowTest, EveryTextFollowsALanguageSwitchAtOnce)
{
    openAndWait();
    window.tabs->setCurrentWidget(window.statistics);
    // Asks the widgets anew on each call, so the same list can be taken in German, with the
    // brackets, and in German again. The order has to match the expected lists below, and
    // german[9] is used by its position.
    auto texts = [&] {
        const HistoryChartView* temperature = chartsOf(window)[0];
        const HistoryChartView* wind = chartsOf(window)[4];
        return QStringList{window.windowTitle(),
                           window.dayButton->text(),
                           window.allButton->text(),
                           window.csvButton->text(),
                           window.backButton->toolTip(),
                           window.tabs->tabText(0),
                           window.tabs->tabText(1),
                           window.unreadableButton->text(),
                           window.statistics->csvButton->text(),
                           window.statistics->yearlyButton->toolTip(),
                           window.statistics->table->horizontalHeaderItem(1)->text(),
                           temperature->content().lines[0].name,
                           wind->content().lines[1].name,
                           wind->content().right.ticks[1].second};
    };
    const QStringList german = texts();
    EXPECT_EQ(german, (QStringList{"Verlauf", "Tag", "Alles", "Als CSV speichern...", QString::fromUtf8("Zurück"),
                                   "Diagramme", "Statistik", "Anzeigen...", "Als CSV speichern...",
                                   QString::fromUtf8("Klimaübersicht jedes Jahres im gezeigten Bereich als Text: eine "
                                                     "Zeile je Monat, Summen und Extreme darunter"),
                                   QString::fromUtf8("Temp.\nmin °C"), QString::fromUtf8("Temp. aussen (°C)"),
                                   QString::fromUtf8("Spitze im Log (m/s)"), "O"}));
    {
        PseudoTranslator pseudo;
        QCoreApplication::sendPostedEvents();
        // Units and values are no words: they stay outside the brackets.
        EXPECT_EQ(texts(), (QStringList{"[Verlauf]", "[Tag]", "[Alles]", "[Als CSV speichern...]",
                                        QString::fromUtf8("[Zurück]"), "[Diagramme]", "[Statistik]", "[Anzeigen...]",
                                        "[Als CSV speichern...]", QLatin1Char('[') + german[9] + QLatin1Char(']'),
                                        QString::fromUtf8("[Temp.\nmin °C]"),
                                        QString::fromUtf8("[Temp. aussen] (°C)"),
                                        QString::fromUtf8("[Spitze im Log (m/s)]"), "[O]"}));
        EXPECT_TRUE(window.rangeLabel->text().startsWith(QStringLiteral("[[Tag]: 05.03.2001")))
            << window.rangeLabel->text().toStdString();
        EXPECT_TRUE(window.statusLabel->text().startsWith(QStringLiteral("[72 Zeilen von 03.03.2001 bis 05.03.2001]")))
            << window.statusLabel->text().toStdString();
        EXPECT_TRUE(window.statistics->titleLabel->text().startsWith(QStringLiteral("[Tageswerte] ([[Tag]: ")));
        // 5 March 10:00 is hour 58: -50 + 58 = 8 tenths, so 0,8. Only the words around the value
        // are in brackets.
        const QString readOut = window.readOut(msecsAt(5, 10));  // inside the day shown
        EXPECT_TRUE(readOut.contains(QStringLiteral("[Temp. aussen] 0,8"))) << readOut.toStdString();
        EXPECT_TRUE(readOut.contains(QStringLiteral("[Trend [gleichbleibend]]"))) << readOut.toStdString();
    }
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(texts(), german);
    EXPECT_TRUE(window.rangeLabel->text().startsWith(QStringLiteral("Tag: ")));
    EXPECT_TRUE(window.readOut(msecsAt(5, 10)).contains(QStringLiteral("Trend gleichbleibend")));
}

// The units chosen in the settings reach the window through settingsChanged:
// what is read is drawn again in them, the log is not read anew.
TEST(HistoryUnits, OtherUnitsRedrawChartsReadOutAndTableAtOnce)
{
    CacheHome cache;
    QTemporaryDir folder;
    QByteArray bytes = toWindows1252(logHeaderLine()) + "\r\n";
    // The same 20.0 °C in each line, so the lowest value of the day, the read-out and the points
    // of the chart all convert to the same 68 °F.
    for (int hour = 0; hour < 24; ++hour)
        bytes += logLine(QDateTime(QDate(2001, 3, 3), QTime(hour, 0)), 200);  // 20.0 °C, wind 3.4 m/s
    append(folder.filePath(logFileName(2, QDate(2001, 3, 3), RegionalFormats::german())), bytes);
    Settings settings;
    settings.LogFolder = folder.path() + QLatin1Char('/');
    const RegionalFormats regional = RegionalFormats::german();
    FixedClock clock;
    RecordingPrompter prompter;
    // Declared after the settings, formats, prompter and clock it is given, so it is destroyed
    // before them.
    HistoryWindow window(settings, regional, prompter, clock);
    window.resize(900, 760);
    window.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.loading() && !window.store().empty(); }, 10000));
    window.tabs->setCurrentWidget(window.statistics);
    const HistoryChartView* temperature = chartsOf(window)[0];
    const HistoryChartView* wind = chartsOf(window)[4];
    // The pointer over 10:00.
    const QPointF at(temperature->xFor(msecsAt(3, 10)), temperature->plotArea().center().y());
    QMouseEvent move(QEvent::MouseMove, at, temperature->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent needs an object that is not const, while the test otherwise only reads the chart.
    QApplication::sendEvent(const_cast<HistoryChartView*>(temperature), &move);
    EXPECT_TRUE(window.readOutLabel->text().contains(QString::fromUtf8("Temp. aussen 20,0 °C")));
    EXPECT_TRUE(window.readOutLabel->text().contains(QStringLiteral("Wind 3,4 m/s")));
    EXPECT_EQ(window.statistics->table->item(0, 1)->text(), QStringLiteral("20,0"));
    // The address is kept to show further down that the window goes on with the same store.
    const LogStore* store = &window.store();

    settings.Display.temperature = TemperatureUnit::Fahrenheit;
    settings.Display.wind = WindUnit::MilesPerHour;
    // Changing the settings does nothing by itself; this call makes the window look at them again.
    window.settingsChanged();
    EXPECT_FALSE(window.loading());
    EXPECT_EQ(&window.store(), store);
    // 20 × 1.8 + 32 = 68. The pointer was not moved: the read-out is written again for the time it
    // stood on.
    EXPECT_TRUE(window.readOutLabel->text().contains(QString::fromUtf8("Temp. aussen 68 °F")))
        << window.readOutLabel->text().toStdString();
    // 3.4 m/s is 7.6056 mph: the read-out shows 8, while the chart's point keeps the unrounded
    // value, as checked further down.
    EXPECT_TRUE(window.readOutLabel->text().contains(QStringLiteral("Wind 8 mph")));
    EXPECT_EQ(window.statistics->table->item(0, 1)->text(), QStringLiteral("68"));
    EXPECT_EQ(window.statistics->table->horizontalHeaderItem(1)->text(), QString::fromUtf8("Temp.\nmin °F"));
    const ChartLine* outdoor = lineNamed(temperature, QString::fromUtf8("Temp. aussen (°F)"));
    ASSERT_NE(outdoor, nullptr);
    ASSERT_FALSE(outdoor->points.empty());
    EXPECT_NEAR(outdoor->points.front().value, 68.0, 1e-4);
    // The scale is in °F around 68, its labels whole degrees.
    EXPECT_LT(temperature->content().left.min, 68.0);
    EXPECT_GT(temperature->content().left.max, 68.0);
    // Each label must be its tick's value without decimals, which also shows that the ticks fall
    // on whole degrees.
    for (const auto& [value, label] : temperature->content().left.ticks)
        EXPECT_EQ(label, QString::number(value, 'f', 0));
    ASSERT_NE(lineNamed(wind, QStringLiteral("Wind (mph)")), nullptr);
    ASSERT_NE(lineNamed(wind, QString::fromUtf8("Spitze im Log (mph)")), nullptr);
    EXPECT_NEAR(lineNamed(wind, QStringLiteral("Wind (mph)"))->points.front().value, 7.6056, 1e-3);

    // The window's table for a spreadsheet names the unit its values are in.
    const QString path = folder.filePath(QStringLiteral("Verlauf.csv"));
    // From and to are the same moment. Since both ends belong to the range, the 10:00 line is in
    // it.
    window.setRange(msecsAt(3, 10), msecsAt(3, 10));
    ASSERT_TRUE(saved(window, HistoryWindow::File::Csv, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = fromWindows1252(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains(QString::fromUtf8(";Temp. aussen (°F);"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral(";Wind (mph);")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("03.03.2001;10:00:00;"))) << lines[1].toStdString();
    // Counted from 0, field 5 is the outdoor temperature, after date, time, two humidities and the
    // indoor temperature.
    EXPECT_EQ(lines[1].section(QLatin1Char(';'), 5, 5), QStringLiteral("68"));

    // And back: the station's units as always.
    settings.Display = DisplaySettings{};
    window.settingsChanged();
    EXPECT_TRUE(window.readOutLabel->text().contains(QString::fromUtf8("Temp. aussen 20,0 °C")));
    EXPECT_NE(lineNamed(temperature, QString::fromUtf8("Temp. aussen (°C)")), nullptr);
}

TEST_F(HistoryWindowTest, ASecondWindowOpensFromTheCacheAndTheLogFolderGetsNoFile)
{
    // The first window reads the log and fills the cache that the second one is to use.
    openAndWait();
    window.close();
    HistoryWindow again(settings, regional, prompter, clock);
    again.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !again.loading() && !again.store().empty(); }, 10000));
    EXPECT_EQ(again.store().lineCount(), 72);
    EXPECT_EQ(again.store().unreadableCount(), 1);
    EXPECT_EQ(again.rangeTo(), window.rangeTo());
    // Goes through the folders below the cache as well, so a file left anywhere in it would be
    // counted.
    QStringList cacheFiles;
    for (QDirIterator it(cache.dir.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        cacheFiles << it.next();
    EXPECT_EQ(cacheFiles.size(), 2) << cacheFiles.join(QLatin1Char(' ')).toStdString();  // the index, the lines
    EXPECT_TRUE(cacheFiles.first().startsWith(cache.dir.path() + QStringLiteral("/wolkenbote/")));
    // Hidden files are listed too: the log folder must hold the log and nothing else.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(logFile).fileName()});
}

TEST(HistoryGaps, NoLineIsDrawnAcrossTheHoursTheProgramWasOff)
{
    CacheHome cache;
    QTemporaryDir folder;
    // Ten-minute lines; the program off from 06:00 to 18:00.
    QByteArray bytes = toWindows1252(logHeaderLine()) + "\r\n";
    // The minutes of one day in steps of ten. The last line before the break is at 06:00 and the
    // first one after it at 18:00.
    for (int m = 0; m < 24 * 60; m += 10)
        if (m <= 6 * 60 || m >= 18 * 60)
            bytes += logLine(QDateTime(QDate(2001, 3, 3), QTime(m / 60, m % 60)), 10 + m / 60);
    append(folder.filePath(logFileName(0, QDate(2001, 3, 3), RegionalFormats::german())), bytes);
    Settings settings;
    settings.LogFolder = folder.path() + QLatin1Char('/');
    const RegionalFormats regional = RegionalFormats::german();
    FixedClock clock;
    RecordingPrompter prompter;
    HistoryWindow window(settings, regional, prompter, clock);
    window.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.loading() && !window.store().empty(); }, 10000));
    // From the first line to the last, at 23:50, so that the break lies inside the range.
    window.setRange(msecsAt(3, 0), msecsAt(3, 23) + 50 * MinuteMs);
    for (const HistoryChartView* chart : chartsOf(window)) {
        for (const ChartLine& line : chart->content().lines) {
            if (line.name.startsWith(QStringLiteral("Regen seit Beginn")))
                continue;  // a sum goes on over the hours off (with nothing added)
            // The point after a break carries the mark, so the one time expected is 18:00, when
            // the lines begin again. A second mark would mean that ordinary ten-minute steps were
            // taken for breaks.
            std::vector<qint64> breaks;
            for (const ChartPoint& p : line.points)
                if (p.breakBefore)
                    breaks.push_back(p.msecs);
            EXPECT_EQ(breaks, std::vector<qint64>{msecsAt(3, 18)}) << line.name.toStdString();
        }
    }
    // No rain is made up for the hours it was off either.
    for (const RainBar& bar : chartsOf(window)[3]->content().bars[0].bars)
        if (bar.from >= msecsAt(3, 7) && bar.to <= msecsAt(3, 18)) {
            // The bars checked start at 07:00 or later: the hour that begins with the last line at
            // 06:00 is left out of the check.
            EXPECT_EQ(bar.mm, 0.0);
        }
}

TEST(HistoryMenu, VerlaufSitsBelowWindroseAndOpensTheWindow)
{
    CacheHome cache;
    QTemporaryDir folder;
    TestContext t;
    t.records.ProgramFolder = folder.path() + QLatin1Char('/');
    t.records.settings.edit()->LogFolder = folder.path() + QLatin1Char('/');
    CountingPictureLoader pictures;
    TestForm form(t, &pictures);
    form.show();
    const QList<QAction*> items = form.Ansicht1->actions();
    // The entry is found by its neighbour and not by a fixed position, so other entries above do
    // not matter.
    const qsizetype rose = items.indexOf(form.Windrose1);
    ASSERT_GE(rose, 0);
    ASSERT_LT(rose + 1, items.size());
    EXPECT_EQ(items[rose + 1]->text(), QStringLiteral("Verlauf..."));
    ASSERT_NE(form.verlauf, nullptr);
    // The window exists from the start and is only hidden; the menu entry shows it.
    EXPECT_FALSE(form.verlauf->isVisible());
    items[rose + 1]->trigger();
    EXPECT_TRUE(form.verlauf->isVisible());
    EXPECT_EQ(form.verlauf->windowTitle(), QStringLiteral("Verlauf"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.verlauf->loading(); }, 10000));
    EXPECT_TRUE(form.verlauf->statusLabel->text().startsWith(QStringLiteral("Keine Zeilen")));
    // With no line to show, today by the program's clock.
    EXPECT_EQ(form.verlauf->rangeFrom(), t.clock.current.date().startOfDay().toMSecsSinceEpoch());
    // The end is the start of the next day less one millisecond, which also holds on days when the
    // clocks change.
    EXPECT_EQ(form.verlauf->rangeTo(), t.clock.current.date().addDays(1).startOfDay().toMSecsSinceEpoch() - 1);
}

// "Wetterlog..." with another folder while the window is open: the window
// hears of it and reads the new folder; hidden, it reads it at the next show.
TEST(HistoryMenu, AnotherLogFolderChosenInWetterlogIsReadAtOnceOrAtTheNextShow)
{
    CacheHome cache;
    QTemporaryDir first, second;
    const QDate day(2001, 3, 3);
    // The two folders hold different numbers of lines, 5 and 9, so the count alone tells which one
    // the window has read.
    for (auto [dir, lines] : {std::pair{&first, 5}, std::pair{&second, 9}}) {
        QByteArray bytes = toWindows1252(logHeaderLine()) + "\r\n";
        for (int hour = 0; hour < lines; ++hour)
            bytes += logLine(QDateTime(day, QTime(hour, 0)), hour);
        append(dir->filePath(logFileName(2, day, RegionalFormats::german())), bytes);
    }
    TestContext t;
    t.records.ProgramFolder = first.path() + QLatin1Char('/');
    t.records.settings.edit()->LogFolder = first.path() + QLatin1Char('/');
    CountingPictureLoader pictures;
    TestForm form(t, &pictures);
    form.show();
    form.Verlauf1->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.verlauf->loading() && form.verlauf->store().lineCount() == 5; }, 10000));

    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        // Takes the folder that is not shown now: first from 5 lines to 9 with the window visible,
        // then from 9 back to 5 with it hidden.
        const QTemporaryDir& next = form.verlauf->store().lineCount() == 5 ? second : first;
        const qsizetype expected = &next == &second ? 9 : 5;
        form.verlauf->setVisible(shown);
        whenModal<Tlogprop>([&](Tlogprop& d) {
            d.logFolder->setText(next.path() + QLatin1Char('/'));
            click(d.okButton);
        });
        form.Log1->trigger();
        // The dialog has stored the folder in either case. What differs is when the window reads
        // it.
        EXPECT_EQ(t.records.settings.values().LogFolder, next.path() + QLatin1Char('/'));
        // A hidden window is opened from the menu again, and that must bring in the new folder.
        if (!shown)
            form.Verlauf1->trigger();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !form.verlauf->loading() && form.verlauf->store().lineCount() == expected; }, 10000))
            << form.verlauf->store().lineCount();
    }
}

#ifdef WOLKE_SCREENSHOTS
// Only in the picture tool (scripts/screenshots), not in the test run: the
// pictures of the window in docs/, from three weeks of log lines every ten
// minutes with half a day the program was off.
TEST(HistoryScreenshots, HistoryWindowAndStatistics)
{
    CacheHome cache;
    QTemporaryDir folder;
    const RegionalFormats regional = RegionalFormats::german();
    const QDateTime start = threeWeeksStart();
    // File names with their contents, written out one by one below.
    const QMap<QString, QByteArray> files = threeWeeksOfLog();
    for (auto it = files.begin(); it != files.end(); ++it)
        append(folder.filePath(it.key()), it.value());

    Settings settings;
    settings.LogFolder = folder.path() + QLatin1Char('/');
    FixedClock clock;
    RecordingPrompter prompter;
    HistoryWindow window(settings, regional, prompter, clock);
    window.resize(1000, 900);
    window.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.loading(); }, 10000));
    window.weekButton->click();
    // There is no pointer over the charts, so the read-out is set by hand, for 15:00 on the
    // seventeenth day.
    window.readOutLabel->setText(window.readOut(start.addDays(16).addSecs(15 * 3600).toMSecsSinceEpoch()));
    // Lets the window lay itself out and draw before it is grabbed.
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(QDir::currentPath() + QStringLiteral("/history-window.png")));

    window.monthButton->click();
    window.tabs->setCurrentWidget(window.statistics);
    window.readOutLabel->clear();
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(QDir::currentPath() + QStringLiteral("/history-statistics.png")));

    window.tabs->setCurrentWidget(window.records);
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(QDir::currentPath() + QStringLiteral("/history-records.png")));

    // In English with US units.
    ProgramLanguage language;
    // The words come from the translation and the units from the settings, so both have to be
    // changed for an English picture.
    ASSERT_TRUE(language.use(QStringLiteral("en")));
    settings.Display = {Language::English, TemperatureUnit::Fahrenheit, PressureUnit::InchesOfMercury,
                        WindUnit::MilesPerHour, RainUnit::Inches};
    window.settingsChanged();
    // Delivers the change of language now, so that no German text is left when the picture is
    // taken.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    window.tabs->setCurrentIndex(0);
    window.weekButton->click();
    window.readOutLabel->setText(window.readOut(start.addDays(16).addSecs(15 * 3600).toMSecsSinceEpoch()));
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(QDir::currentPath() + QStringLiteral("/history-window-english.png")));
}

// The wind rose of a year and three years side by side, from three years of
// hourly lines: seasons, showers, a prevailing south-west wind.
TEST(HistoryScreenshots, WindRoseAndYearsSideBySide)
{
    CacheHome cache;
    QTemporaryDir folder;
    const RegionalFormats regional = RegionalFormats::german();
    QMap<QString, QByteArray> files;
    const QDate first(2024, 1, 1);
    // Counts hours and not dates: 1095 days from 1 January 2024, with a leap year among them, end
    // on 30 December 2026.
    for (int hour = 0; hour < 3 * 365 * 24; ++hour) {
        const QDateTime when = QDateTime(first, QTime(0, 0)).addSecs(qint64(hour) * 3600);
        if (when.date() >= QDate(2025, 8, 3) && when.date() < QDate(2025, 8, 20))
            continue;  // on holiday, the computer off
        const double day = hour / 24.0;
        // Runs from -1 to 1 over a year. It crosses zero on day 110 and is highest a quarter of a
        // year later, around day 201 in July.
        const double season = std::sin((day - 110) / 365.0 * 2 * M_PI);
        // The same over a day: zero at 9:00 and highest six hours later, at 15:00.
        const double daily = std::sin((hour % 24 - 9) / 24.0 * 2 * M_PI);
        // Two waves of about 5.3 and 13 days added up, which lie between -1.4 and 1.4 and do not
        // repeat with the seasons. Temperature, rain and wind below all hang on this value, so
        // they change together.
        const double front = std::sin(day / 5.3 * 2 * M_PI) + 0.4 * std::sin(day / 2.1);
        const int year = when.date().year() - 2024;
        StationReadings r = typicalDay();
        // In tenths: 9.5 °C on average, up to 10 degrees either way over the year and 4.5 over the
        // day. The last term sets the years 0.8 degrees apart, so their lines can be told from
        // each other.
        const int outdoor = int(std::lround(95 + 100 * season + 45 * daily + 25 * front + 8 * (year - 1)));
        r.OutdoorTemp = uint16_t(std::abs(outdoor));
        r.OutdoorTempPositive = outdoor >= 0;
        // Rain falls only in the lowest stretch of the wave, as showers at a rate of 1 to 3.
        r.RainRate = uint16_t(front < -1.2 ? 1 + (hour + year) % 3 : 0);
        // Scatters the hours without a random generator, so each run gives the same pictures. The
        // product is meant to wrap around; unsigned arithmetic allows that.
        const unsigned mix = unsigned(hour) * 2654435761u;
        // About one hour in seven is nearly calm, with 0 to 2 tenths. The others have from 1.0 m/s
        // up to about 10 m/s, more the further the wave is from zero.
        r.WindSpeed = uint16_t(mix % 7 == 0 ? mix % 3 : 10 + std::lround(45 * std::abs(front)) + (mix >> 8) % 30);
        // With the wave above zero the wind comes from 190° to 259°, otherwise from 90° to 209°.
        r.WindDirection = uint16_t((front > 0 ? 225 + int((mix >> 12) % 70) - 35 : 90 + int((mix >> 16) % 120)) % 360);
        const QString name = logFileName(1, when.date(), regional);
        // The header goes in once, when the first line of a file comes up.
        if (!files.contains(name))
            files[name] = toWindows1252(logHeaderLine()) + "\r\n";
        files[name] += toWindows1252(buildLogLine(r, when, regional)) + "\r\n";
    }
    for (auto it = files.begin(); it != files.end(); ++it)
        append(folder.filePath(it.key()), it.value());

    Settings settings;
    settings.LogFolder = folder.path() + QLatin1Char('/');
    FixedClock clock;
    RecordingPrompter prompter;
    HistoryWindow window(settings, regional, prompter, clock);
    window.resize(1000, 860);
    window.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.loading(); }, 60000));
    // The year preset takes the year of the date shown, so going to June 2025 first picks the
    // middle one of the three.
    window.goTo(QDate(2025, 6, 1));
    window.choosePreset(RangePreset::Year);
    window.tabs->setCurrentWidget(window.windRose);
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(QDir::currentPath() + QStringLiteral("/history-wind-rose.png")));

    window.tabs->setCurrentWidget(window.comparison);
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(QDir::currentPath() + QStringLiteral("/history-years.png")));
    // The chart must leave the days from the 3rd to the 19th open for 2025, for which no lines
    // were written.
    window.comparison->periodBox->setCurrentIndex(8);  // August, with the holiday
    window.comparison->valueBox->setCurrentIndex(3);   // the rain summed
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(QDir::currentPath() + QStringLiteral("/history-years-rain.png")));
}
#endif

// A large file written while the station is read: the window writes it on a
// worker thread, so the core's poll goes on ticking meanwhile; "Abbrechen"
// stops a file and leaves the old one as it was.
TEST(HistoryExport, ALargeCsvIsWrittenWhileThePollGoesOnAndCanBeCancelled)
{
    CacheHome cache;
    QTemporaryDir folder;
    // Three months of minute lines, a monthly file each.
    qint64 lines = 0;
    // The lines are counted as they are made. Ninety days would give 129600 minutes, but where the
    // clocks go forward in March an hour is missing.
    for (int month = 1; month <= 3; ++month) {
        const QDate first(2001, month, 1);
        QByteArray bytes = toWindows1252(logHeaderLine()) + "\r\n";
        for (QDateTime when(first, QTime(0, 0)); when.date().month() == month; when = when.addSecs(60), ++lines)
            bytes += logLine(when, int(when.time().hour()) - 5);
        append(folder.filePath(logFileName(2, first, RegionalFormats::german())), bytes);
    }
    TestContext t;
    t.records.ProgramFolder = folder.path() + QLatin1Char('/');
    t.records.settings.edit()->LogFolder = folder.path() + QLatin1Char('/');
    CountingPictureLoader pictures;
    TestForm form(t, &pictures);
    form.show();
    form.Verlauf1->trigger();
    HistoryWindow& window = *form.verlauf;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.loading() && window.store().lineCount() == lines; }, 60000));
    QTest::mouseClick(window.allButton, Qt::LeftButton);

    // Counts the polls from here on; those during loading are not in it.
    QSignalSpy polled(form.core, &StationCore::polled);
    const QString path = folder.filePath(QStringLiteral("Verlauf.csv"));
    // Its worker busy for a while: the file waits for it, however fast this
    // machine writes, and the window must not wait with it.
    QSemaphore busy, release;
    // Holds the export thread until it is released. The first semaphore tells that the thread is
    // taken, the second lets it go.
    window.exportThreads()->start([&] {
        busy.release();
        release.acquire();
    });
    // Waits until the thread is really held. Without this the export could get in before the
    // blocker.
    ASSERT_TRUE(busy.tryAcquire(1, 10000));
    QFuture<ExportOutcome> done = window.save(HistoryWindow::File::Csv, path);
    // The call only starts it: the window shows how far it is and can stop it.
    EXPECT_FALSE(done.isFinished());
    EXPECT_TRUE(window.saveProgress->isVisible());
    EXPECT_TRUE(window.cancelButton->isVisible());
    EXPECT_FALSE(window.csvButton->isEnabled());
    // One at a time.
    EXPECT_EQ(window.save(HistoryWindow::File::Csv, path + QStringLiteral("2")).result(), ExportOutcome::Failed);
    // The station's poll goes on while the file is under way.
    EXPECT_TRUE(QTest::qWaitFor([&] { return polled.count() >= 3; }, 10000)) << polled.count();
    // Three polls have come and the export is still waiting, so the polls did not depend on its
    // end.
    EXPECT_FALSE(done.isFinished());
    release.release();
    // The future being finished is not enough: the buttons checked next change when the window
    // itself has ended the saving.
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.isFinished() && !window.saving(); }, 60000));
    EXPECT_EQ(done.result(), ExportOutcome::Written);
    EXPECT_FALSE(window.saveProgress->isVisible());
    EXPECT_TRUE(window.csvButton->isEnabled());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    file.close();
    EXPECT_EQ(written.count("\r\n"), lines + 1);  // the heading and every line
    EXPECT_TRUE(written.contains("\r\n31.03.2001;23:59:00;"));

    // Stopped at once: the file written before stays whole.
    window.exportThreads()->start([&] {
        // The same hold as before, so that the second export cannot finish before it is cancelled.
        busy.release();
        release.acquire();
    });
    ASSERT_TRUE(busy.tryAcquire(1, 10000));
    // Goes to the path of the finished file, so there is something a stopped export could spoil.
    QFuture<ExportOutcome> stopped = window.save(HistoryWindow::File::Csv, path);
    // Clicked while the export still waits for the thread, and only then is the thread released.
    // The order makes the outcome independent of the speed of the machine.
    QTest::mouseClick(window.cancelButton, Qt::LeftButton);
    release.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stopped.isFinished() && !window.saving(); }, 60000));
    EXPECT_EQ(stopped.result(), ExportOutcome::Cancelled);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Byte for byte the table of the first export.
    EXPECT_EQ(file.readAll(), written);
    // Neither the refused second export nor the cancelled one put up a message.
    EXPECT_TRUE(t.prompter.messages.empty());
}
