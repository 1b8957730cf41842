// A tool, not part of the test run: writes pictures of the windows and dialogs with
// realistic values into the current folder, for looking at the layout (the
// pictures in docs/ come from here).
//   scripts/screenshots
#include "ui/alarm_list_window.h"
#include "platform/message_box_prompter.h"
#include "ui/main_window.h"
#include "ui/wind_rose_window.h"

#include "ui/panel_style.h"
#include "platform/panel_dialogs.h"
#include "platform/picture_loader.h"
#include "platform/qt_translations.h"
#include "tests/support/fakes.h"
#include "tests/ui/dialog_test_support.h"
#include "tests/ui/ui_fixtures.h"
#include "ui/dialogs/display_settings_dialog.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

QString outFolder() { return QDir::currentPath() + QLatin1Char('/'); }

void save(QWidget& widget, const QString& name)
{
    QApplication::processEvents();
    EXPECT_TRUE(widget.grab().save(outFolder() + name)) << name.toStdString();
}

// Qt's German texts for the dialogs, as the program loads them at start.
class Screenshots : public ::testing::Test {
protected:
    Screenshots() : translator(installGermanQtTexts(*qApp)) {}
    ~Screenshots() override
    {
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    QTranslator* translator;
};

// The main window as a station shows it, with the trend pictures beside it.
struct ShownWindow {
    explicit ShownWindow(const RegionalFormats& formats)
    {
        const QString bin = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        for (const char* name : {"image1.bmp", "image2.bmp", "image3.bmp"})
            QFile::copy(bin + name, folder.filePath(name));
        t.regional = formats;
        t.records.ProgramFolder = folder.path() + QLatin1Char('/');
        form = std::make_unique<TestForm>(t, &pictures);
        form->show();
    }
    void show(const StationReadings& r)
    {
        t.records.readings = r;
        form->RefreshDisplay();
        EXPECT_TRUE(t.prompter.messages.empty());
        QApplication::processEvents();
    }
    QTemporaryDir folder;
    TestContext t;
    FilePictureLoader pictures;
    std::unique_ptr<TForm1> form;
};

StationReadings withAlarmsAndFrost()
{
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
    return r;
}

TEST_F(Screenshots, MainWindowAlarmListWindRose)
{
    ShownWindow w(RegionalFormats::german());
    w.show(withAlarmsAndFrost());
    TForm1& form = *w.form;
    form.Alarme1->trigger();
    form.Windrose1->trigger();
    save(form, "main-window.png");
    save(*form.alarmfrm, "alarm-list.png");
    save(*form.windrose, "wind-rose.png");
    form.windrose->resize(390, 390);
    save(*form.windrose, "wind-rose-390.png");
}

TEST_F(Screenshots, MainWindowInEnglishFormatsWithAColouredPanel)
{
    ShownWindow w(RegionalFormats::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates)));
    StationReadings r = withAlarmsAndFrost();
    // The widest stamps of a twelve-hour clock: two-digit hours, months and days.
    r.Clock = stampAt(15, 12, 21, 50, 0);
    r.OutdoorDewPointHiTime = stampAt(15, 12, 21, 50);
    r.OutdoorDewPointLoTime = stampAt(12, 11, 10, 20);
    r.IndoorDewPointHiTime = stampAt(28, 10, 12, 0);
    r.IndoorDewPointLoTime = stampAt(22, 12, 23, 59, 59);
    r.IndoorHumidityHiTime = stampAt(30, 11, 22, 10);
    r.OutdoorTempLoTime = stampAt(28, 12, 11, 55);
    r.RainTotalSince = stampAt(10, 10, 0, 0);
    r.WindGustHiTime = stampAt(12, 12, 22, 45);
    w.show(r);
    setPanelColour(w.form->GroupBox10, numberFromColour(QColor(255, 0, 0)));
    setPanelColour(w.form->GroupBox6, numberFromColour(QColor(255, 255, 160)));
    setPanelFont(w.form->GroupBox11, PanelFont{panelFont(w.form->GroupBox11).font, QColor(0, 0, 128)});
    save(*w.form, "main-window-en-us.png");
}

TEST_F(Screenshots, MainWindowInEnglishWithUsUnitsAndItsDisplayDialog)
{
    ShownWindow w(RegionalFormats::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates)));
    TForm1& form = *w.form;
    // The program leaves Qt's texts in English with its own.
    if (translator)
        QCoreApplication::removeTranslator(translator);
    w.t.records.settings.edit()->Display = {Language::English, TemperatureUnit::Fahrenheit,
                                            PressureUnit::InchesOfMercury, WindUnit::MilesPerHour, RainUnit::Inches};
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    StationReadings r = withAlarmsAndFrost();
    r.Clock = stampAt(15, 12, 21, 50, 0);
    r.OutdoorTempLoTime = stampAt(28, 12, 11, 55);
    w.show(r);
    form.Alarme1->trigger();
    save(form, "main-window-english.png");
    save(*form.alarmfrm, "alarm-list-english.png");

    whenModal<DisplaySettingsDialog>([](DisplaySettingsDialog& d) {
        save(d, "dialog-display-english.png");
        d.reject();
    });
    form.Darstellung1->trigger();

    w.t.records.settings.edit()->Display = {};
    if (translator)
        QCoreApplication::installTranslator(translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    whenModal<DisplaySettingsDialog>([](DisplaySettingsDialog& d) {
        save(d, "dialog-display.png");
        d.reject();
    });
    form.Darstellung1->trigger();
}

TEST_F(Screenshots, MessageBoxAndChoosers)
{
    QWidget parent;
    MessageBoxPrompter prompter(&parent);
    bool grabbed = false;
    auto grabBox = [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible() && !grabbed) {
                grabbed = true;
                save(*box, "message-box.png");
                box->reject();
            }
        }
    };
    // Grabbed while it waits for an answer, or after, if it does not wait.
    QTimer::singleShot(0, grabBox);
    prompter.message(QStringLiteral("Kann Datei /home/wetter/aprs/wxaprs.txt nicht erstellen"),
                     QStringLiteral("APRS"));
    QApplication::processEvents();
    grabBox();
    EXPECT_TRUE(grabbed);

    const std::unique_ptr<QColorDialog> colours(makeColourChooser(QColor(255, 0, 0), nullptr));
    colours->show();
    save(*colours, "colour-chooser.png");
    colours->reject();

    FontColourDialog fonts;
    QFont font(QStringLiteral("Liberation Sans"), 9);
    font.setBold(true);
    fonts.setChoice(PanelFont{font, QColor(0, 0, 128)});
    fonts.show();
    save(fonts, "font-chooser.png");
    fonts.reject();
}

}  // namespace
