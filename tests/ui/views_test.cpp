#include "ui/alarm_list_window.h"
#include "ui/main_window.h"
#include "ui/wind_rose_window.h"

#include "tests/support/fakes.h"
#include "tests/ui/ui_fixtures.h"

#include <QMenu>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

TEST(WindRoseMarker, PlacedOnTheStarTips)
{
    const struct {
        int side, direction;
        QPoint topLeft;
    } cases[] = {
        {260, 0, {122, 32}},   {260, 45, {186, 58}},  {260, 90, {212, 122}}, {260, 180, {122, 212}},
        {260, 270, {32, 122}}, {260, 360, {122, 32}}, {390, 90, {322, 187}}, {390, 0, {187, 52}},
        {390, 180, {187, 322}}, {390, 270, {52, 187}}, {390, 45, {282, 92}},
        // Odd radius: at multiples of 30 degrees the dot sits on exact halves,
        // which go to the even neighbour on every side of the centre alike.
        {262, 60, {202, 78}},  {262, 300, {44, 78}},  {262, 120, {202, 168}}, {270, 120, {208, 174}},
        {270, 150, {174, 208}}, {270, 210, {80, 208}}, {270, 330, {80, 46}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(windRoseMarkerTopLeft(c.side, c.side, c.direction), c.topLeft)
            << c.side << " px, " << c.direction << " degrees";
}

// The rose as painted at `side` pixels, turned by `quarterTurns` quarters
// clockwise, so that the point name of that direction stands at the top.
QImage roseTurned(int side, int quarterTurns)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::magenta);  // shows wherever the rose leaves a gap
    {
        QPainter p(&image);
        WindRoseDrawing::paint(p, side);
    }
    return image.transformed(QTransform().rotate(-90.0 * quarterTurns));
}

// Ink: anything clearly darker than the white ground (antialiased edges
// included), or no ground at all.
bool inked(QRgb pixel) { return qGray(pixel) < 224 || pixel == QColor(Qt::magenta).rgb(); }

// How far from the centre the outer circle's ink starts, along a ray between
// north and north-north-east where nothing else stands outside it.
double outerCircleReach(const QImage& image)
{
    const double cx = image.width() / 2.0, cy = image.height() / 2.0;
    const double a = 11.25 * std::numbers::pi / 180.0;
    for (double r = image.width() / 2.0 - 1; r > 0; r -= 0.25) {
        const QPoint at(int(cx + r * std::sin(a)), int(cy - r * std::cos(a)));
        if (inked(image.pixel(at)))
            return r;
    }
    return 0;
}

// The smallest the window lets the rose be, odd sizes, the design size, large.
const int RoseSides[] = {MinimumRoseSide, MinimumRoseSide + 1, 197, 260, 333, 390, 601};

TEST(WindRoseDrawing, MainPointNamesStandClearOfTheCircleAndTheEdge)
{
    const char* const names[] = {"Nord", "Ost", "Süd", "West"};
    for (int side : RoseSides) {
        for (int turn = 0; turn < 4; ++turn) {
            const QImage image = roseTurned(side, turn);
            const int cx = side / 2;
            const int halfBand = side / 20;  // as wide as the name
            auto rowInked = [&](int y) {
                for (int x = cx - halfBand; x <= cx + halfBand; ++x)
                    if (inked(image.pixel(x, y)))
                        return true;
                return false;
            };
            // From the edge inward: a clear row, the name, a clear row, and
            // only then the circle.
            int y = 0;
            while (y < cx && !rowInked(y))
                ++y;
            const int nameTop = y;
            while (y < cx && rowInked(y))
                ++y;
            const int clearBelowName = y;
            const double circleRow = cx - outerCircleReach(image);
            EXPECT_GE(nameTop, 1) << names[turn] << " touches the edge at " << side << " px";
            EXPECT_LT(clearBelowName, circleRow) << names[turn] << " runs into the circle at " << side << " px";
            EXPECT_LT(nameTop, clearBelowName) << names[turn] << " missing at " << side << " px";
        }
    }
}

TEST(WindRoseDrawing, NoWordReachesTheEdgeOfThePicture)
{
    for (int side : RoseSides) {
        const QImage image = roseTurned(side, 0);
        for (int i = 0; i < side; ++i) {
            for (const QPoint at : {QPoint(i, 0), QPoint(i, side - 1), QPoint(0, i), QPoint(side - 1, i)}) {
                ASSERT_FALSE(inked(image.pixel(at)))
                    << side << " px: ink at " << at.x() << ", " << at.y();
            }
        }
    }
}

class ViewsTest : public ::testing::Test {
protected:
    ViewsTest()
    {
        t.records.ProgramFolder = folder.path() + QLatin1Char('/');
        form = std::make_unique<TestForm>(t, &pictures);
        form->show();
    }

    static void settle() { QApplication::processEvents(); }

    QTemporaryDir folder;
    TestContext t;
    CountingPictureLoader pictures;
    std::unique_ptr<TForm1> form;
};

TEST_F(ViewsTest, WindRoseFollowsTheRefreshWhileVisible)
{
    TWindrose& rose = *form->windrose;
    EXPECT_FALSE(rose.isVisible());
    EXPECT_EQ(rose.size(), QSize(260, 260));
    EXPECT_EQ(rose.windowTitle(), "Windrose");

    t.records.readings.WindDirection = 90;
    form->Windrose1->trigger();
    settle();
    EXPECT_TRUE(rose.isVisible());
    EXPECT_TRUE(form->Windrose1->isChecked());
    EXPECT_EQ(rose.Shape1->pos(), QPoint(212, 122));
    EXPECT_EQ(rose.Shape1->size(), QSize(17, 17));

    t.records.readings.WindDirection = 180;
    form->RefreshDisplay();
    EXPECT_EQ(rose.Shape1->pos(), QPoint(122, 212));

    // Resized: the client area stays square and the dot moves out with it.
    rose.resize(390, 300);
    settle();
    EXPECT_EQ(rose.size(), QSize(390, 390));
    EXPECT_EQ(rose.Image1->size(), QSize(390, 390));
    t.records.readings.WindDirection = 90;
    form->RefreshDisplay();
    EXPECT_EQ(rose.Shape1->pos(), QPoint(322, 187));
    EXPECT_EQ(rose.Shape1->size(), QSize(17, 17));

    // No smaller than the point names stay readable and clear of the circle.
    rose.resize(100, 100);
    settle();
    EXPECT_EQ(rose.size(), QSize(MinimumRoseSide, MinimumRoseSide));
    rose.resize(390, 390);
    settle();

    // Closed with its own button: hidden, mark cleared, no more placing.
    rose.close();
    settle();
    EXPECT_FALSE(rose.isVisible());
    EXPECT_FALSE(form->Windrose1->isChecked());
    t.records.readings.WindDirection = 270;
    form->RefreshDisplay();
    EXPECT_EQ(rose.Shape1->pos(), QPoint(322, 187));

    // Shown again: placed for the current direction.
    form->Windrose1->trigger();
    settle();
    EXPECT_TRUE(form->Windrose1->isChecked());
    EXPECT_EQ(rose.Shape1->pos(), QPoint(52, 187));
}

TEST_F(ViewsTest, MenuItemFlipsMarkAndVisibilityIndependently)
{
    // The mark may be out of step (set by hand); each item flips both.
    form->Alarme1->setChecked(true);
    form->Alarme1->trigger();
    settle();
    EXPECT_FALSE(form->Alarme1->isChecked());
    EXPECT_TRUE(form->alarmfrm->isVisible());
    form->Alarme1->trigger();
    settle();
    EXPECT_TRUE(form->Alarme1->isChecked());
    EXPECT_FALSE(form->alarmfrm->isVisible());
}

TEST_F(ViewsTest, AlarmListCaptionsAndInitialTexts)
{
    Talarmfrm& list = *form->alarmfrm;
    EXPECT_EQ(list.windowTitle(), "Alarme");
    form->Alarme1->trigger();
    settle();
    ASSERT_TRUE(list.isVisible());
    EXPECT_TRUE(form->Alarme1->isChecked());

    // Every "Alarm Hi" field is a " Max", every "Alarm Lo" field a " Min".
    const char* const expected[AlarmListRowCount][2] = {
        {"Alarm", "Wert"},
        {"Wecker", "Alarm"},
        {"Luftfeuchte aussen", ""},
        {" Max", "Alarm Hi"},
        {" Min", "Alarm Lo"},
        {"Luftfeuchte innen", ""},
        {" Max", "Alarm Hi"},
        {" Min", "Alarm Lo"},
        {"Temperatur aussen", ""},
        {" Max", "Alarm Hi"},
        {" Min", "Alarm Lo"},
        {"Temperatur innen", ""},
        {" Max", "Alarm Hi"},
        {" Min", "Alarm Lo"},
        {"Taupunkt aussen", "Alarm Hi"},
        {"Taupnkt innen", "Alarm Hi"},
        {"Windchill", "Alarm"},
        {"Luftdruck", "Alarm"},
        {"Windgeschwindigkeit", "Alarm"},
        {"Regenrate", "Alarm"},
    };
    for (int row = 0; row < AlarmListRowCount; ++row) {
        EXPECT_EQ(list.Cells(0, row), QString::fromUtf8(expected[row][0])) << "row " << row;
        EXPECT_EQ(list.Cells(1, row), QString::fromUtf8(expected[row][1])) << "row " << row;
    }
    EXPECT_EQ(list.StringGrid1->rowHeight(0), 15);
    EXPECT_EQ(list.StringGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(ViewsTest, AlarmListIsASnapshotTakenOnShow)
{
    Talarmfrm& list = *form->alarmfrm;
    StationReadings r = typicalDay();
    r.TimeAlarmOn = true;
    r.IndoorHumidityAlarmHiOn = true;
    r.IndoorHumidityAlarmHi = 80;
    r.IndoorHumidityAlarmLo = 30;
    r.WindAlarmOn = true;
    r.WindAlarm = 15;
    r.RainAlarmOn = true;
    r.RainAlarm = 2;
    t.records.readings = r;
    form->RefreshDisplay();

    form->Alarme1->trigger();
    settle();
    EXPECT_EQ(list.Cells(1, 1), "Alarm um 7:5");
    EXPECT_EQ(list.Cells(1, 6), "Alarm bei 80%");  // indoor "Alarm Hi"
    EXPECT_EQ(list.Cells(1, 7), "Alarm: n/a");
    EXPECT_EQ(list.Cells(1, 18), "Alarm bei 15 m/s");
    EXPECT_EQ(list.Cells(1, 19), "Alarm bei 2inches/h");

    // Later refreshes do not reach the open list.
    t.records.readings.IndoorHumidityAlarmHi = 85;
    form->RefreshDisplay();
    EXPECT_EQ(form->Label11->text(), "Alarm bei 85%");
    EXPECT_EQ(list.Cells(1, 6), "Alarm bei 80%");

    // Closed and shown again: a new snapshot.
    list.close();
    settle();
    EXPECT_FALSE(list.isVisible());
    EXPECT_FALSE(form->Alarme1->isChecked());
    form->Alarme1->trigger();
    settle();
    EXPECT_TRUE(form->Alarme1->isChecked());
    EXPECT_EQ(list.Cells(1, 6), "Alarm bei 85%");
}

TEST_F(ViewsTest, TheWholeClientAreaStandsBelowTheMenuBar)
{
    // 583 x 455 for the panels, however tall the menu bar with its texts is.
    settle();
    ASSERT_NE(form->centralWidget(), nullptr);
    EXPECT_EQ(form->centralWidget()->size(), QSize(583, 455));
    EXPECT_FALSE(form->Datei1->title().isEmpty());
}

TEST_F(ViewsTest, AlarmListColumnsAreHalfTheClientWidth)
{
    Talarmfrm& list = *form->alarmfrm;
    QTableWidget& grid = *list.StringGrid1;
    EXPECT_EQ(grid.columnWidth(0), 88);  // before the first show
    EXPECT_EQ(grid.columnWidth(1), 90);
    form->Alarme1->trigger();
    settle();
    const int shownHalf = grid.viewport()->width() / 2;
    EXPECT_EQ(grid.columnWidth(0), shownHalf);
    EXPECT_EQ(grid.columnWidth(1), shownHalf);

    // Make the table's client width (inside border and scroll bar) 301.
    const int outside = list.width() - grid.viewport()->width();
    list.resize(301 + outside, list.height());
    settle();
    ASSERT_EQ(grid.viewport()->width(), 301);
    EXPECT_EQ(grid.columnWidth(0), 150);
    EXPECT_EQ(grid.columnWidth(1), 150);

    // Tall enough that the scroll bar goes: the client width grows with it.
    list.resize(list.width(), 500);
    settle();
    EXPECT_FALSE(grid.verticalScrollBar()->isVisible());
    EXPECT_EQ(grid.columnWidth(0), grid.viewport()->width() / 2);
}

}  // namespace
