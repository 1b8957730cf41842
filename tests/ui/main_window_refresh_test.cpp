#include "ui/main_window.h"

#include "tests/support/fakes.h"
#include "tests/ui/ui_fixtures.h"
#include "ui/alarm_list_window.h"
#include "ui/wind_rose_window.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

using Texts = std::map<int, QString>;

// What a German desktop shows for typicalDay(), every field.
Texts typicalDayTexts()
{
    return {
        {1, "09:05:07"},
        {2, "14.07.2001"},
        {6, "Alarm: n/a"},
        {8, "Aktuell 45%"},
        {9, "Hi 58%"},
        {7, "22:10:00  13.07.2001"},
        {10, "Lo 38%"},
        {13, "06:00:00  14.07.2001"},
        {11, "Alarm: n/a"},
        {12, "Alarm: n/a"},
        {5, "Aktuell 72%"},
        {14, "Hi 96%"},
        {18, "05:40:00  14.07.2001"},
        {15, "Lo 51%"},
        {19, "15:20:00  13.07.2001"},
        {16, "Alarm: n/a"},
        {17, "Alarm: n/a"},
        {22, "Aktuell +21,5 °C"},
        {23, "Hi +23,6°C"},
        {27, "18:30:00  13.07.2001"},
        {24, "Lo +19°C"},
        {28, "04:50:00  14.07.2001"},
        {25, "Alarm: n/a"},
        {26, "Alarm: n/a"},
        {29, "Aktuell +16,8°C"},
        {30, "Hi +27,4 °C"},
        {34, "15:05:00  13.07.2001"},
        {31, "Lo +9,2 °C"},
        {35, "05:15:00  14.07.2001"},
        {32, "Alarm: n/a"},
        {33, "Alarm: n/a"},
        {37, "Local: 1008 mb"},
        {38, "Sealevel: 1013,2 mb"},
        {39, "Trend: gleichbleibend"},
        {40, "Vorhersage: bewölkt"},
        {41, "Alarm: n/a"},
        {42, "Aktuell 12°C"},
        {43, "Hi 15 °C"},
        {47, "19:00:00  13.07.2001"},
        {44, "Lo 9 °C"},
        {48, "03:00:00  14.07.2001"},
        {45, "Alarm: n/a"},
        {46, "Aktuell 10°C"},
        {49, "Hi 14 °C"},
        {52, "16:00:00  13.07.2001"},
        {50, "Lo 7 °C"},
        {53, "04:30:00  14.07.2001"},
        {51, "Alarm: n/a"},
        {55, "Rate: 2 mm/h"},
        {56, "Gestern: 7 mm"},
        {57, "Total: 345 mm"},
        {58, "00:00:00  01.03.2001"},
        {64, "Alarm: n/a"},
        {66, "Aktuell: 4,6 m/s - 225°"},
        {67, "Durchschnitt: 3,1 m/s - 240°"},
        {68, "Böe: 12,8 m/s - 250°"},
        {78, "Max seit 5min: 6,1 m/s"},
        {71, "16:45:00  13.07.2001"},
        {69, "Alarm: n/a"},
        {72, "Aktuell: 16°C"},
        {73, "Lo: 5°C"},
        {74, "05:00:00  14.07.2001"},
        {75, "Alarm: n/a"},
    };
}

const int HiddenFields[] = {11, 12, 16, 17, 25, 26, 32, 33, 41, 45, 51, 64, 69, 75};

struct Bars {
    int humidityIn, humidityOut, tempOut, tempIn, wind;
};

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest()
    {
        // Keep the settings file of the shown window out of the build folder.
        t.records.ProgramFolder = folder.path() + QLatin1Char('/');
        form = std::make_unique<TestForm>(t, &pictures);
    }

    QString text(int label) const { return form->labelByNumber[label]->text(); }

    void expectTexts(const Texts& expected, const char* set) const
    {
        for (const auto& [label, want] : expected)
            EXPECT_EQ(text(label), want) << set << ": Label" << label;
    }

    void expectBars(Bars b, const char* set) const
    {
        EXPECT_EQ(form->ProgressBar1->value(), b.humidityIn) << set;
        EXPECT_EQ(form->ProgressBar2->value(), b.humidityOut) << set;
        EXPECT_EQ(form->ProgressBar3->value(), b.tempOut) << set;
        EXPECT_EQ(form->ProgressBar4->value(), b.tempIn) << set;
        EXPECT_EQ(form->ProgressBar5->value(), b.wind) << set;
    }

    QTemporaryDir folder;
    TestContext t;
    CountingPictureLoader pictures;
    std::unique_ptr<TForm1> form;
};

TEST_F(MainWindowTest, InitialTextsAndHiddenAlarmFields)
{
    const Texts initial = {
        {1, "12:30:00"}, {2, "06.06.01"},  {6, "Alarm"},    {8, "Aktuell"}, {7, "ZeitHi"},  {13, "ZeitLo"},
        {11, "Alarm Hi"}, {12, "Alarm Lo"}, {39, "Trend"},  {40, "Vorhersage"}, {41, "Alarm"},
        {45, "Alarm Hi"}, {58, "seit"},     {78, "Maximum seitt 5min"}, {71, "ZeitBöe"}, {75, "Alarm"},
    };
    expectTexts(initial, "initial");
    expectBars({0, 0, 0, 0, 0}, "initial");
    form->show();
    for (int label : HiddenFields)
        EXPECT_FALSE(form->labelByNumber[label]->isVisible()) << "Label" << label;
    EXPECT_TRUE(form->Label39->isVisible());
    EXPECT_EQ(form->Label39->parentWidget(), form->GroupBox6);
    EXPECT_EQ(form->GroupBox6->title(), "Barometer");
    EXPECT_EQ(form->GroupBox6->geometry(), QRect(8, 320, 177, 129));
    EXPECT_EQ(form->Label78->pos(), QPoint(16, 104));
    EXPECT_EQ(form->ProgressBar3->minimum(), -40);
    EXPECT_EQ(form->ProgressBar3->maximum(), 60);
    EXPECT_EQ(form->Panel1->width(), form->centralWidget()->width());
}

TEST_F(MainWindowTest, AllZerosAfterOnlyATimeGroup)
{
    t.records.readings.Clock = stampAt(6, 6, 12, 30);
    form->RefreshDisplay();
    const Texts expected = {
        {1, "12:30:00"},          {2, "06.06.2001"},         {6, "Alarm: n/a"},
        {8, "Aktuell 0%"},        {9, "Hi 0%"},              {7, "ZeitHi"},
        {10, "Lo 0%"},            {13, "ZeitLo"},            {11, "Alarm: n/a"},
        {12, "Alarm: n/a"},       {5, "Aktuell 0%"},         {14, "Hi 0%"},
        {18, "ZeitHi"},           {15, "Lo 0%"},             {19, "ZeitLo"},
        {16, "Alarm: n/a"},       {17, "Alarm: n/a"},        {22, "Aktuell -0 °C"},
        {23, "Hi -0°C"},          {27, "ZeitHi"},            {24, "Lo -0°C"},
        {28, "ZeitLo"},           {25, "Alarm: n/a"},        {26, "Alarm: n/a"},
        {29, "Aktuell -0°C"},     {30, "Hi -0 °C"},          {34, "ZeitHi"},
        {31, "Lo -0 °C"},         {35, "ZeitLo"},            {32, "Alarm: n/a"},
        {33, "Alarm: n/a"},       {37, "Local: 0 mb"},       {38, "Sealevel: 0 mb"},
        {39, "Trend"},            {40, "Vorhersage: "},      {41, "Alarm: n/a"},
        {42, "Aktuell 0°C"},      {43, "Hi 0 °C"},           {47, "ZeitHi"},
        {44, "Lo 0 °C"},          {48, "ZeitLo"},            {45, "Alarm: n/a"},
        {46, "Aktuell 0°C"},      {49, "Hi 0 °C"},           {52, "ZeitHi"},
        {50, "Lo 0 °C"},          {53, "ZeitLo"},            {51, "Alarm: n/a"},
        {55, "Rate: 0 mm/h"},     {56, "Gestern: 0 mm"},     {57, "Total: 0 mm"},
        {58, "seit"},             {64, "Alarm: n/a"},        {66, "Aktuell: 0 m/s - 0°"},
        {67, "Durchschnitt: 0 m/s - 0°"}, {68, "Böe: 0 m/s - 0°"}, {78, "Max seit 5min: 0 m/s"},
        {71, "ZeitBöe"},          {69, "Alarm: n/a"},        {72, "Aktuell: 0°C"},
        {73, "Lo: 0°C"},          {74, "ZeitLo"},            {75, "Alarm: n/a"},
    };
    ASSERT_EQ(expected.size(), typicalDayTexts().size());
    expectTexts(expected, "zeros");
    expectBars({0, 0, 0, 0, 0}, "zeros");
    EXPECT_TRUE(pictures.reads.isEmpty());
}

TEST_F(MainWindowTest, TypicalDay)
{
    t.records.readings = typicalDay();
    form->RefreshDisplay();
    expectTexts(typicalDayTexts(), "typical day");
    expectBars({45, 72, 16, 21, 5}, "typical day");
}

TEST_F(MainWindowTest, NegativeTemperaturesAndBarsAtTheirEnds)
{
    StationReadings r = typicalDay();
    r.IndoorTemp = 30;  // -3.0: the indoor bar cannot go below 0
    r.IndoorTempPositive = false;
    r.IndoorTempLo = 5;
    r.IndoorTempLoPositive = false;
    r.OutdoorTemp = 452;  // -45.2: below the bar's -40
    r.OutdoorTempPositive = false;
    r.OutdoorTempHi = 0;
    r.OutdoorTempHiPositive = true;
    r.OutdoorTempLo = 501;
    r.OutdoorTempLoPositive = false;
    r.WindChill = -12;
    r.WindChillLo = -19;
    r.WindSpeed = 655;  // 65.5 rounds to 66, beyond the bar's 60
    r.WindMaxLastMinutes = {700, 0, 655, 0, 12};
    t.records.readings = r;
    form->RefreshDisplay();

    Texts expected = typicalDayTexts();
    expected[22] = "Aktuell -3 °C";
    expected[24] = "Lo -0,5°C";
    expected[29] = "Aktuell -45,2°C";
    expected[30] = "Hi +0 °C";
    expected[31] = "Lo -50,1 °C";
    expected[72] = "Aktuell: -12°C";
    expected[73] = "Lo: -19°C";
    expected[66] = "Aktuell: 65,5 m/s - 225°";
    expected[78] = "Max seit 5min: 70 m/s";
    expectTexts(expected, "negative");
    expectBars({45, 72, -40, 0, 60}, "negative");

    t.records.readings.OutdoorTemp = 79;  // -7.9 shows as -7
    t.records.readings.IndoorTemp = 256;
    t.records.readings.IndoorTempPositive = true;
    form->RefreshDisplay();
    EXPECT_EQ(form->ProgressBar3->value(), -7);
    EXPECT_EQ(form->ProgressBar4->value(), 25);
}

StationReadings alarmsArmed()
{
    StationReadings r = typicalDay();
    r.TimeAlarmOn = true;
    r.IndoorHumidityAlarmHiOn = true;
    r.IndoorHumidityAlarmHi = 80;
    r.IndoorHumidityAlarmLo = 30;  // not armed
    r.OutdoorHumidityAlarmHiOn = true;
    r.OutdoorHumidityAlarmHi = 95;
    r.OutdoorHumidityAlarmLoOn = true;
    r.OutdoorHumidityAlarmLo = 20;
    r.IndoorTempAlarmHiOn = true;
    r.IndoorTempAlarmHi = 86;
    r.IndoorTempAlarmLoOn = true;
    r.IndoorTempAlarmLo = 50;
    r.OutdoorTempAlarmHiOn = true;
    r.OutdoorTempAlarmHi = 95;
    r.OutdoorTempAlarmLoOn = true;
    r.OutdoorTempAlarmLo = 32;
    r.PressureAlarmOn = true;
    r.PressureAlarm = 3;
    r.IndoorDewPointAlarmOn = true;
    r.IndoorDewPointAlarm = 5;
    r.OutdoorDewPointAlarmOn = true;
    r.OutdoorDewPointAlarm = 8;
    r.RainAlarmOn = true;
    r.RainAlarm = 2;
    r.WindAlarmOn = true;
    r.WindAlarm = 15;
    r.WindChillAlarmOn = true;
    r.WindChillAlarm = -10;
    return r;
}

Texts alarmsArmedTexts()
{
    Texts expected = typicalDayTexts();
    expected[6] = "Alarm um 7:5";
    expected[11] = "Alarm bei 80%";
    expected[16] = "Alarm bei 95%";
    expected[17] = "Alarm bei 20%";
    expected[25] = "Alarm bei 86°F";
    expected[26] = "Alarm bei 50°F";
    expected[32] = "Alarm bei 95°F";
    expected[33] = "Alarm bei 32°F";
    expected[41] = "Alarm bei 3 mb";
    expected[45] = "Alarm bei 5°C";
    expected[51] = "Alarm bei 8°C";
    expected[64] = "Alarm bei 2inches/h";
    expected[69] = "Alarm bei 15 m/s";
    expected[75] = "Alarm bei -10 °C";
    return expected;
}

TEST_F(MainWindowTest, AlarmsArmed)
{
    t.records.readings = alarmsArmed();
    form->RefreshDisplay();
    expectTexts(alarmsArmedTexts(), "alarms");
}

TEST_F(MainWindowTest, InvalidStampsKeepWhatTheFieldsShow)
{
    // Before any valid stamp the fields keep their initial texts.
    StationReadings r = typicalDay();
    r.IndoorHumidityHiTime = stampAt(29, 2, 12, 0);
    r.WindGustHiTime = stampAt(0, 7, 12, 0);
    t.records.readings = r;
    form->RefreshDisplay();
    EXPECT_EQ(text(7), "ZeitHi");
    EXPECT_EQ(text(71), "ZeitBöe");

    // After valid ones they keep the last stamp shown.
    t.records.readings = typicalDay();
    form->RefreshDisplay();
    r = typicalDay();
    r.IndoorHumidity = 46;
    r.Clock = stampAt(31, 4, 10, 0);  // time shown, no such date
    r.IndoorHumidityHiTime = stampAt(29, 2, 12, 0);
    r.OutdoorTempLoTime = stampAt(14, 7, 24, 0);
    r.IndoorDewPointLoTime = stampAt(14, 7, 3, 60);
    r.RainTotalSince = stampAt(1, 13, 0, 0);
    r.WindGustHiTime = stampAt(14, 0, 12, 0);
    r.WindChillLoTime = stampAt(32, 7, 5, 0);
    t.records.readings = r;
    form->RefreshDisplay();
    Texts expected = typicalDayTexts();
    expected[8] = "Aktuell 46%";
    expected[1] = "10:00:00";
    expectTexts(expected, "invalid stamps");

    t.records.readings.Clock = stampAt(14, 7, 24, 0);  // invalid time: header stays whole
    form->RefreshDisplay();
    EXPECT_EQ(text(1), "10:00:00");
    EXPECT_EQ(text(2), "14.07.2001");
}

TEST_F(MainWindowTest, HeaderShowsTheComputerClockWhileTheStationClockIsAbsent)
{
    t.records.readings = typicalDay();
    t.records.readings.Clock = {};
    form->RefreshDisplay();
    EXPECT_EQ(text(1), "14:30:15");
    EXPECT_EQ(text(2), "05.03.2026");
    t.clock.advanceMs(5000);  // not a running clock: only a refresh moves it
    EXPECT_EQ(text(1), "14:30:15");
    form->RefreshDisplay();
    EXPECT_EQ(text(1), "14:30:20");
}

TEST_F(MainWindowTest, TrendPictureIsReadOnlyWhenTheWordChanges)
{
    const QString folder = t.records.ProgramFolder;
    const qint64 initialPicture = form->Image1->pixmap().cacheKey();
    auto refreshWithTrend = [&](uint8_t code) {
        t.records.readings.PressureTrend = code;
        form->RefreshDisplay();
    };

    refreshWithTrend(1);
    EXPECT_EQ(text(39), "Trend: steigend");
    EXPECT_EQ(pictures.reads, QStringList{folder + "image3.bmp"});
    EXPECT_NE(form->Image1->pixmap().cacheKey(), initialPicture);
    refreshWithTrend(1);
    refreshWithTrend(1);
    EXPECT_EQ(pictures.reads.size(), 1);

    const qint64 risingPicture = form->Image1->pixmap().cacheKey();
    refreshWithTrend(3);  // no word: the picture stays
    EXPECT_EQ(text(39), "Trend: ");
    EXPECT_EQ(pictures.reads.size(), 1);
    EXPECT_EQ(form->Image1->pixmap().cacheKey(), risingPicture);
    refreshWithTrend(0);  // same empty word: nothing changes
    EXPECT_EQ(pictures.reads.size(), 1);

    refreshWithTrend(4);
    refreshWithTrend(2);
    refreshWithTrend(2);
    EXPECT_EQ(pictures.reads, (QStringList{folder + "image3.bmp", folder + "image2.bmp", folder + "image1.bmp"}));
    EXPECT_EQ(text(39), "Trend: gleichbleibend");
    EXPECT_TRUE(t.prompter.messages.empty());
}

TEST_F(MainWindowTest, FirstTrendBeforeAnyWordKeepsTheInitialArrow)
{
    t.records.readings.PressureTrend = 5;
    form->RefreshDisplay();
    EXPECT_EQ(text(39), "Trend");
    EXPECT_TRUE(pictures.reads.isEmpty());
}

TEST_F(MainWindowTest, MissingTrendPictureIsReportedAndTheRefreshGoesOn)
{
    t.records.readings = typicalDay();
    t.records.readings.PressureTrend = 1;
    pictures.fail = true;
    const qint64 before = form->Image1->pixmap().cacheKey();
    form->RefreshDisplay();

    ASSERT_EQ(t.prompter.messages.size(), 1u);
    EXPECT_TRUE(t.prompter.messages[0].text.contains(t.records.ProgramFolder + "image3.bmp"));
    EXPECT_EQ(t.prompter.messages[0].caption, "Wolkenbote");
    EXPECT_EQ(form->Image1->pixmap().cacheKey(), before);
    // Every field after the trend is still written.
    Texts expected = typicalDayTexts();
    expected[39] = "Trend: steigend";
    expectTexts(expected, "missing picture");
    EXPECT_EQ(form->ProgressBar5->value(), 5);

    // Not tried again until the word changes.
    form->RefreshDisplay();
    EXPECT_EQ(pictures.reads.size(), 1);
    EXPECT_EQ(t.prompter.messages.size(), 1u);
}

TEST_F(MainWindowTest, RealLoaderReportsAMissingFile)
{
    // The window as the program makes it: pictures read from files.
    form.reset();
    form = std::make_unique<TestForm>(t);
    t.records.readings.PressureTrend = 4;
    form->RefreshDisplay();
    ASSERT_EQ(t.prompter.messages.size(), 1u);
    EXPECT_EQ(t.prompter.messages[0].text, "Datei nicht gefunden: " + t.records.ProgramFolder + "image2.bmp");
}

// Right-clicks `widget` (in its middle unless told), as the window system
// delivers it.
void rightClick(QWidget* widget, QPoint local = {-1, -1})
{
    if (local.x() < 0)
        local = QPoint(widget->width() / 2, widget->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, local, widget->mapToGlobal(local));
    QApplication::sendEvent(widget, &event);
}

TEST_F(MainWindowTest, ContextMenuTargetsThePanelUnderTheClick)
{
    form->show();
    struct {
        QWidget* clicked;
        QGroupBox* target;
        const char* what;
        QPoint at = {-1, -1};
    } cases[] = {
        {form->Label39, form->GroupBox6, "trend field"},
        {form->Image1, form->GroupBox6, "trend picture"},
        {form->ProgressBar5, form->GroupBox10, "wind bar"},
        {form->barScales[3][1], form->GroupBox5, "scale text"},
        {form->Label72, form->GroupBox11, "wind chill field"},
        {form->GroupBox2, form->GroupBox2, "panel itself"},
        {form->Label1, nullptr, "header clock"},
        {form->Panel1, nullptr, "header strip"},
        {form->centralWidget(), nullptr, "background between the columns", QPoint(188, 200)},
    };
    for (const auto& c : cases) {
        form->popupTarget = form->GroupBox9;  // something else
        rightClick(c.clicked, c.at);
        EXPECT_EQ(form->popupTarget, c.target) << c.what;
        EXPECT_TRUE(form->PopupMenu1->isVisible()) << c.what;
        form->PopupMenu1->hide();
    }
    const QList<QAction*> actions = form->PopupMenu1->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), "Zeichen...");
    EXPECT_EQ(actions[1]->text(), "Farbe...");
}

}  // namespace
