#include "ui/history_window.h"
#include "ui/main_window.h"

#include "config/settings.h"
#include "platform/windows1252.h"
#include "reports/report_writer.h"
#include "reports/weather_log.h"
#include "tests/support/fakes.h"
#include "tests/ui/ui_fixtures.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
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
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr qint64 MinuteMs = 60 * 1000;
constexpr qint64 DayMs = 24 * 60 * MinuteMs;

QByteArray logLine(const QDateTime& when, int outdoorTenths, int windTenths = 34)
{
    StationReadings r = typicalDay();
    r.OutdoorTemp = uint16_t(std::abs(outdoorTenths));
    r.OutdoorTempPositive = outdoorTenths >= 0;
    r.WindSpeed = uint16_t(windTenths);
    return toWindows1252(buildLogLine(r, when, RegionalFormats::german())) + "\r\n";
}

void append(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class HistoryWindowTest : public ::testing::Test {
protected:
    HistoryWindowTest()
    {
        settings.LogFolder = folder.path() + QLatin1Char('/');
        // Three days of monthly log, one line an hour, and a hand-edited line.
        const QDate first(2001, 3, 3);
        QByteArray bytes = toWindows1252(logHeaderLine()) + "\r\n";
        for (int hour = 0; hour < 72; ++hour)
            bytes += logLine(QDateTime(first, QTime(0, 0)).addSecs(hour * 3600), -50 + hour);
        bytes += "Sturm um 12 Uhr\r\n";
        logFile = folder.filePath(logFileName(2, first, RegionalFormats::german()));
        append(logFile, bytes);
    }

    void openAndWait()
    {
        window.open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.loading() && !window.data().records.empty(); }, 10000));
    }

    QTemporaryDir folder;
    Settings settings;
    RegionalFormats regional = RegionalFormats::german();
    QString logFile;
    RecordingPrompter prompter;
    HistoryWindow window{settings, regional, &prompter};
};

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
    EXPECT_EQ(window.data().records.size(), 72u);
    EXPECT_FALSE(window.progress->isVisible());
    // The header and the hand-written line.
    EXPECT_TRUE(window.statusLabel->text().contains(QStringLiteral("2 Zeilen nicht lesbar")))
        << window.statusLabel->text().toStdString();
    EXPECT_TRUE(window.statusLabel->text().contains(QStringLiteral("72 Zeilen")));
}

TEST_F(HistoryWindowTest, ALineAppendedWhileOpenShowsUpAndTheNewestRangeFollowsIt)
{
    openAndWait();
    const qint64 endBefore = window.rangeTo();
    EXPECT_EQ(endBefore, at(5, 23).toMSecsSinceEpoch());

    // The program's own snapshot, as the log timer takes it.
    TestContext t;
    t.ctx.settings.LogFolder = settings.LogFolder;
    t.ctx.settings.LogFilePeriod = 2;
    t.clock.current = at(6, 0, 10);
    t.ctx.readings = typicalDay();
    t.ctx.readings.Clock = StationTimestamp{};  // the computer's time
    t.ctx.readings.OutdoorTemp = 123;
    t.ctx.readings.OutdoorTempPositive = false;
    ReportWriter(t.ctx).WriteWeatherLog();
    ASSERT_TRUE(t.prompter.messages.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.data().records.size() == 73u; }, 10000));
    EXPECT_FLOAT_EQ(window.data().records.back().value(LogColumn::OutdoorTemp), -12.3f);
    EXPECT_EQ(window.rangeTo(), at(6, 0, 10).toMSecsSinceEpoch());
    EXPECT_TRUE(window.readOut(at(6, 0, 10).toMSecsSinceEpoch()).contains(QStringLiteral("Temp. aussen -12,3 °C")));

    // A new file (the next period) is found too.
    append(folder.filePath(logFileName(2, QDate(2001, 4, 1), regional)), logLine(at(6, 1), 7));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.data().records.size() == 74u; }, 10000));
}

TEST_F(HistoryWindowTest, RangeButtonsAndStepsMoveOneTimeAxisForAllCharts)
{
    openAndWait();
    const qint64 last = at(5, 23).toMSecsSinceEpoch();
    const qint64 first = at(3, 0).toMSecsSinceEpoch();
    const struct {
        QPushButton* button;
        qint64 from, to;
    } cases[] = {
        {window.weekButton, last - 7 * DayMs, last},
        {window.dayButton, last - DayMs, last},
        {window.backButton, last - 2 * DayMs, last - DayMs},
        {window.backButton, last - 3 * DayMs, last - 2 * DayMs},
        {window.forwardButton, last - 2 * DayMs, last - DayMs},
        {window.monthButton, last - DayMs - 31 * DayMs, last - DayMs},  // keeps the end it shows
        {window.allButton, first, last},
        {window.yearButton, last - 366 * DayMs, last},
    };
    for (const auto& c : cases) {
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(window.rangeFrom(), c.from) << c.button->text().toStdString();
        EXPECT_EQ(window.rangeTo(), c.to) << c.button->text().toStdString();
    }
}

TEST_F(HistoryWindowTest, TheRangeShownGoesToTheTable)
{
    openAndWait();
    window.setRange(at(4, 10).toMSecsSinceEpoch(), at(4, 12).toMSecsSinceEpoch());
    const QString path = folder.filePath(QStringLiteral("Verlauf.csv"));
    ASSERT_TRUE(window.saveCsv(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = fromWindows1252(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);  // heading, 10:00, 11:00, 12:00
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("04.03.2001;10:00:00;72;45;21,5;-1,6;")))
        << lines[1].toStdString();
    const QString picture = folder.filePath(QStringLiteral("Verlauf.png"));
    ASSERT_TRUE(window.savePicture(picture));
    EXPECT_FALSE(QImage(picture).isNull());
    EXPECT_TRUE(prompter.messages.empty());

    // A folder that is not there: both say so and write nothing.
    const QString missing = folder.filePath(QStringLiteral("fehlt/Verlauf"));
    EXPECT_FALSE(window.saveCsv(missing + QStringLiteral(".csv")));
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
    QApplication::processEvents();
    const QList<QChartView*> views = window.findChildren<QChartView*>();
    ASSERT_EQ(views.size(), 5);
    auto timeAxis = [](QChartView* v) { return qobject_cast<QDateTimeAxis*>(v->chart()->axes(Qt::Horizontal).first()); };
    auto expectAllShowTheRange = [&](const char* step) {
        for (QChartView* v : views) {
            EXPECT_EQ(timeAxis(v)->min().toMSecsSinceEpoch(), window.rangeFrom()) << step;
            EXPECT_EQ(timeAxis(v)->max().toMSecsSinceEpoch(), window.rangeTo()) << step;
        }
    };

    // One wheel step forward narrows the range around the time under the pointer.
    QChartView* view = views[1];
    const QRectF area = view->chart()->plotArea();
    const QPointF pointer(area.left() + area.width() / 4, area.center().y());
    const qint64 under = qint64(view->chart()->mapToValue(pointer).x());
    const qint64 from = window.rangeFrom(), to = window.rangeTo();
    QWheelEvent wheel(pointer, view->viewport()->mapToGlobal(pointer), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    const double before = double(under - from) / double(to - from);
    const double after = double(under - window.rangeFrom()) / double(window.rangeTo() - window.rangeFrom());
    EXPECT_NEAR(double(window.rangeTo() - window.rangeFrom()), 0.8 * double(to - from), 2.0);
    EXPECT_NEAR(after, before, 1e-6);
    expectAllShowTheRange("wheel");

    // A rectangle dragged over the right half of the wind chart.
    QChartView* wind = views[4];
    const QRectF windArea = wind->chart()->plotArea();
    wind->chart()->zoomIn(QRectF(windArea.center().x(), windArea.top(), windArea.width() / 2, windArea.height()));
    EXPECT_LT(window.rangeTo() - window.rangeFrom(), qint64(0.8 * double(to - from) / 2 + 60000));
    expectAllShowTheRange("rectangle");

    // The pointer over a chart: the nearest line's time and values.
    QTest::mouseClick(window.allButton, Qt::LeftButton);
    const QPointF at = view->chart()->mapToPosition(QPointF(double(msecsAt(4, 10)), 50.0));
    QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    // A pixel is minutes wide here; the lines are an hour apart.
    EXPECT_TRUE(window.readOutLabel->text().startsWith(QStringLiteral("04.03.2001 10:00:00 · ")))
        << window.readOutLabel->text().toStdString();
    EXPECT_TRUE(window.readOutLabel->text().contains(QString::fromUtf8("Temp. aussen -1,6 °C")));
    EXPECT_TRUE(window.readOutLabel->text().contains(QStringLiteral("Trend gleichbleibend")));
}

TEST(HistoryMenu, VerlaufSitsBelowWindroseAndOpensTheWindow)
{
    QTemporaryDir folder;
    TestContext t;
    t.ctx.ProgramFolder = folder.path() + QLatin1Char('/');
    t.ctx.settings.LogFolder = folder.path() + QLatin1Char('/');
    CountingPictureLoader pictures;
    t.ctx.pictures = &pictures;
    TForm1 form(t.ctx);
    form.show();
    const QList<QAction*> items = form.Ansicht1->actions();
    const qsizetype rose = items.indexOf(form.Windrose1);
    ASSERT_GE(rose, 0);
    ASSERT_LT(rose + 1, items.size());
    EXPECT_EQ(items[rose + 1]->text(), QStringLiteral("Verlauf..."));
    ASSERT_NE(form.verlauf, nullptr);
    EXPECT_FALSE(form.verlauf->isVisible());
    items[rose + 1]->trigger();
    EXPECT_TRUE(form.verlauf->isVisible());
    EXPECT_EQ(form.verlauf->windowTitle(), QStringLiteral("Verlauf"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.verlauf->loading(); }, 10000));
    EXPECT_TRUE(form.verlauf->statusLabel->text().startsWith(QStringLiteral("Keine Zeilen")));
}

#ifdef WOLKE_SCREENSHOTS
// Only in the picture tool (scripts/screenshots), not in the test run: the
// picture of the window in docs/, from two weeks of log lines every ten minutes.
TEST(HistoryScreenshots, HistoryWindow)
{
    QTemporaryDir folder;
    const RegionalFormats regional = RegionalFormats::german();
    const QDateTime start(QDate(2026, 11, 30), QTime(0, 0));
    QMap<QString, QByteArray> files;
    for (int step = 0; step < 14 * 144; ++step) {
        const QDateTime when = start.addSecs(qint64(step) * 600);
        const double day = step / 144.0;
        const double daily = std::sin((step % 144 - 54) / 144.0 * 2 * M_PI);
        const double front = std::sin(day / 4.5 * 2 * M_PI);
        StationReadings r = typicalDay();
        const int outdoor = int(std::lround(20 + 45 * daily + 30 * front));
        r.OutdoorTemp = uint16_t(std::abs(outdoor));
        r.OutdoorTempPositive = outdoor >= 0;
        r.IndoorTemp = uint16_t(205 + std::lround(10 * daily));
        r.OutdoorHumidity = uint8_t(80 - 12 * daily + 10 * front);
        r.IndoorHumidity = uint8_t(48 + 3 * front);
        r.OutdoorDewPoint = uint16_t(std::max(0L, std::lround(1 + 2 * front)));
        r.IndoorDewPoint = 10;
        r.PressureSeaLevel = uint16_t(10130 + std::lround(180 * front));
        r.PressureLocal = uint16_t(r.PressureSeaLevel / 10 - 7);
        r.PressureTrend = front > 0.3 ? 1 : front < -0.3 ? 4 : 2;
        r.Forecast = front > 0.5 ? 1 : front > 0 ? 2 : front > -0.5 ? 4 : 8;
        r.RainRate = uint16_t(front < -0.7 ? (step * 7) % 9 : 0);
        r.WindSpeed = uint16_t(25 + std::lround(40 * std::abs(front)) + (step * 13) % 17);
        if (step == 1000)
            r.WindSpeed = 190;  // a gust
        r.WindDirection = uint16_t(200 + std::lround(60 * front) + (step * 31) % 40);
        r.WindChill = int(std::lround(outdoor / 10.0 - r.WindSpeed / 25.0));
        const QString name = logFileName(0, when.date(), regional);
        if (!files.contains(name))
            files[name] = toWindows1252(logHeaderLine()) + "\r\n";
        files[name] += toWindows1252(buildLogLine(r, when, regional)) + "\r\n";
    }
    for (auto it = files.begin(); it != files.end(); ++it)
        append(folder.filePath(it.key()), it.value());

    Settings settings;
    settings.LogFolder = folder.path() + QLatin1Char('/');
    HistoryWindow window(settings, regional);
    window.resize(1000, 860);
    window.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.loading(); }, 10000));
    window.weekButton->click();
    window.readOutLabel->setText(window.readOut(start.addDays(10).addSecs(15 * 3600).toMSecsSinceEpoch()));
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(QDir::currentPath() + QStringLiteral("/history-window.png")));
}
#endif
