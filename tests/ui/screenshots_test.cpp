// Not part of the test run: writes pictures of the three windows with
// realistic values into the current folder, for looking at the layout.
//   ui_window_tests --gtest_also_run_disabled_tests --gtest_filter='*Screenshots*'
#include "ui/alarm_list_window.h"
#include "ui/main_window.h"
#include "ui/wind_rose_window.h"

#include "platform/picture_loader.h"
#include "tests/support/fakes.h"
#include "tests/ui/ui_fixtures.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(Screenshots, DISABLED_MainWindowAlarmListWindRose)
{
    QTemporaryDir folder;
    const QString bin = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    for (const char* name : {"image1.bmp", "image2.bmp", "image3.bmp"})
        QFile::copy(bin + name, folder.filePath(name));
    TestContext t;
    FilePictureLoader pictures;
    t.ctx.ProgramFolder = folder.path() + QLatin1Char('/');
    t.ctx.pictures = &pictures;
    TForm1 form(t.ctx);
    form.show();

    StationReadings r = typicalDay();
    r.TimeAlarmOn = true;
    r.PressureTrend = 1;
    r.Forecast = 8;
    r.IndoorHumidityAlarmHiOn = true;
    r.IndoorHumidityAlarmHi = 80;
    r.WindAlarmOn = true;
    r.WindAlarm = 15;
    r.WindChillAlarmOn = true;
    r.WindChillAlarm = -10;
    r.OutdoorTemp = 79;
    r.OutdoorTempPositive = false;
    r.OutdoorTempLo = 128;
    r.OutdoorTempLoPositive = false;
    r.WindAverageDirection = 337;
    r.WindGustHi = 263;
    r.WindChill = -14;
    r.WindChillLo = -19;
    t.ctx.readings = r;
    form.RefreshDisplay();
    EXPECT_TRUE(t.prompter.messages.empty());

    form.Alarme1->trigger();
    form.Windrose1->trigger();
    QApplication::processEvents();
    const QString out = QDir::currentPath() + QLatin1Char('/');
    EXPECT_TRUE(form.grab().save(out + "main-window.png"));
    EXPECT_TRUE(form.alarmfrm->grab().save(out + "alarm-list.png"));
    EXPECT_TRUE(form.windrose->grab().save(out + "wind-rose.png"));
    form.windrose->resize(390, 390);
    QApplication::processEvents();
    EXPECT_TRUE(form.windrose->grab().save(out + "wind-rose-390.png"));
}

}  // namespace
