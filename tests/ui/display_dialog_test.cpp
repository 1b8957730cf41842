// "Darstellung...": the language and the units, chosen in the program and
// applied at once.
#include "tests/support/fakes.h"
#include "tests/ui/dialog_test_support.h"
#include "tests/ui/ui_fixtures.h"
#include "ui/alarm_list_window.h"
#include "ui/dialogs/display_settings_dialog.h"
#include "ui/main_window.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Shown {
    QString fileMenu;
    QString indoorTemperature;  // Label22
    QString pressure;           // Label38
    QString wind;               // Label66
    QString topMarkOfOutdoorBar;
    QString qtCancel;  // Qt's own texts follow the language too
};

Shown shownBy(const TForm1& form)
{
    return {form.Datei1->title(),
            form.Label22->text(),
            form.Label38->text(),
            form.Label66->text(),
            form.barScales[3][0]->text(),
            QCoreApplication::translate("QPlatformTheme", "Cancel")};
}

void choose(DisplaySettingsDialog& d, int language, int temperature, int pressure, int wind, int rain)
{
    d.languageBox->setCurrentIndex(language);
    d.temperatureBox->setCurrentIndex(temperature);
    d.pressureBox->setCurrentIndex(pressure);
    d.windBox->setCurrentIndex(wind);
    d.rainBox->setCurrentIndex(rain);
}

TEST(DisplayDialog, OkSwitchesLanguageAndUnitsAtOnceAndTheFileKeepsThem)
{
    TestContext t;
    QTemporaryDir dir;
    t.records.ProgramFolder = dir.path() + "/";
    CountingPictureLoader pictures;
    TestForm form(t, &pictures);
    form.core->setSettingsPath(dir.filePath("wolke.ini"));
    t.records.readings = typicalDay();
    form.RefreshDisplay();
    const Shown german = shownBy(form);
    EXPECT_EQ(german.indoorTemperature, "Aktuell +21,5 °C");
    EXPECT_EQ(german.qtCancel, "Abbrechen");

    whenModal<DisplaySettingsDialog>([](DisplaySettingsDialog& d) {
        choose(d, 1, 1, 1, 2, 1);  // English, °F, inHg, mph, in
        click(d.buttons->button(QDialogButtonBox::Ok));
    });
    form.Darstellung1->trigger();
    // Widgets hear of the new language from the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    const DisplaySettings us{Language::English, TemperatureUnit::Fahrenheit, PressureUnit::InchesOfMercury,
                             WindUnit::MilesPerHour, RainUnit::Inches};
    EXPECT_EQ(t.records.settings.values().Display, us);
    const Shown english = shownBy(form);
    EXPECT_EQ(english.fileMenu, "&File");
    EXPECT_EQ(english.indoorTemperature, "Current +71 °F");
    EXPECT_EQ(english.pressure, "Sea level: 29,92 inHg");
    EXPECT_EQ(english.wind, "Current: 10 mph - 225°");
    EXPECT_EQ(english.topMarkOfOutdoorBar, "140-");
    EXPECT_EQ(english.qtCancel, "Cancel");
    // The alarm list shows what the panels show.
    form.Alarme1->trigger();
    EXPECT_EQ(form.alarmfrm->windowTitle(), "Alarms");

    ASSERT_TRUE(form.core->SaveSettings(form.core->storedNow()));
    QFile ini(dir.filePath("wolke.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    for (const char* line : {"Sprache=en\r\n", "TempEinheit=F\r\n", "DruckEinheit=inHg\r\n", "WindEinheit=mph\r\n",
                             "RegenEinheit=in\r\n"})
        EXPECT_TRUE(text.contains(line)) << line;

    // And back: everything as before, without a restart.
    whenModal<DisplaySettingsDialog>([](DisplaySettingsDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Display");
        EXPECT_EQ(d.windBox->currentText(), "mph");
        choose(d, 0, 0, 0, 0, 0);
        click(d.buttons->button(QDialogButtonBox::Ok));
    });
    form.Darstellung1->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    const Shown again = shownBy(form);
    EXPECT_EQ(again.fileMenu, german.fileMenu);
    EXPECT_EQ(again.indoorTemperature, german.indoorTemperature);
    EXPECT_EQ(again.pressure, german.pressure);
    EXPECT_EQ(again.wind, german.wind);
    EXPECT_EQ(again.topMarkOfOutdoorBar, german.topMarkOfOutdoorBar);
    EXPECT_EQ(again.qtCancel, german.qtCancel);
    for (const auto& m : t.prompter.messages)
        ADD_FAILURE() << m.text.toStdString();
}

TEST(DisplayDialog, CancelChangesNothing)
{
    TestContext t;
    TestForm form(t);
    whenModal<DisplaySettingsDialog>([](DisplaySettingsDialog& d) {
        choose(d, 1, 1, 2, 4, 1);
        click(d.buttons->button(QDialogButtonBox::Cancel));
    });
    form.Darstellung1->trigger();
    EXPECT_EQ(t.records.settings.values().Display, DisplaySettings{});
    EXPECT_EQ(form.Datei1->title(), "&Datei");
    EXPECT_EQ(form.barScales[5][0]->text(), "60-");
}

TEST(DisplayDialog, UnitsReadFromTheFileShowBeforeTheFirstGroup)
{
    // A start with the file's units: the bars' marks are right at once, and
    // the fields keep their first captions until a group arrives.
    TestContext t;
    QTemporaryDir dir;
    t.records.ProgramFolder = dir.path() + "/";
    {
        QFile ini(dir.filePath("wolke.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Alles]\r\nComport=COM9\r\nTempEinheit=F\r\nWindEinheit=kn\r\n");
    }
    TestForm form(t);
    form.core->setSettingsPath(dir.filePath("wolke.ini"));
    const QString caption = form.Label22->text();
    form.core->LoadSettings(StationCore::Activation::Later);
    EXPECT_EQ(form.barScales[4][0]->text(), "122-");
    EXPECT_EQ(form.barScales[5][0]->text(), "117-");
    EXPECT_EQ(form.Label22->text(), caption);
}

}  // namespace
