#pragma once

#include "core/station_core.h"
#include "platform/panel_dialogs.h"
#include "platform/picture_loader.h"
#include "station/station_readings.h"
#include "tests/support/fakes.h"
#include "ui/main_window.h"

#include <QStringList>
#include <memory>

// A summer morning with every group received, no alarm armed.
inline StationReadings typicalDay()
{
    StationReadings r;
    r.Clock = stampAt(14, 7, 9, 5, 7);
    r.TimeAlarmHour = 7;
    r.TimeAlarmMinute = 5;
    r.IndoorHumidity = 45;
    r.IndoorHumidityHi = 58;
    r.IndoorHumidityHiTime = stampAt(13, 7, 22, 10);
    r.IndoorHumidityLo = 38;
    r.IndoorHumidityLoTime = stampAt(14, 7, 6, 0);
    r.OutdoorHumidity = 72;
    r.OutdoorHumidityHi = 96;
    r.OutdoorHumidityHiTime = stampAt(14, 7, 5, 40);
    r.OutdoorHumidityLo = 51;
    r.OutdoorHumidityLoTime = stampAt(13, 7, 15, 20);

    r.IndoorTemp = 215;
    r.IndoorTempPositive = true;
    r.IndoorTempHi = 236;
    r.IndoorTempHiPositive = true;
    r.IndoorTempHiTime = stampAt(13, 7, 18, 30);
    r.IndoorTempLo = 190;
    r.IndoorTempLoPositive = true;
    r.IndoorTempLoTime = stampAt(14, 7, 4, 50);
    r.OutdoorTemp = 168;
    r.OutdoorTempPositive = true;
    r.OutdoorTempHi = 274;
    r.OutdoorTempHiPositive = true;
    r.OutdoorTempHiTime = stampAt(13, 7, 15, 5);
    r.OutdoorTempLo = 92;
    r.OutdoorTempLoPositive = true;
    r.OutdoorTempLoTime = stampAt(14, 7, 5, 15);

    r.PressureLocal = 1008;
    r.PressureSeaLevel = 10132;
    r.PressureTrend = 2;
    r.Forecast = 2;
    r.IndoorDewPoint = 12;
    r.IndoorDewPointHi = 15;
    r.IndoorDewPointHiTime = stampAt(13, 7, 19, 0);
    r.IndoorDewPointLo = 9;
    r.IndoorDewPointLoTime = stampAt(14, 7, 3, 0);
    r.OutdoorDewPoint = 10;
    r.OutdoorDewPointHi = 14;
    r.OutdoorDewPointHiTime = stampAt(13, 7, 16, 0);
    r.OutdoorDewPointLo = 7;
    r.OutdoorDewPointLoTime = stampAt(14, 7, 4, 30);

    r.RainRate = 2;
    r.RainYesterday = 7;
    r.RainTotal = 345;
    r.RainTotalSince = stampAt(1, 3, 0, 0);

    r.WindSpeed = 46;
    r.WindDirection = 225;
    r.WindAverageSpeed = 31;
    r.WindAverageDirection = 240;
    r.WindGustHi = 128;
    r.WindGustHiDirection = 250;
    r.WindGustHiTime = stampAt(13, 7, 16, 45);
    r.WindMaxLastMinutes = {40, 52, 61, 47, 0};
    r.WindChill = 16;
    r.WindChillLo = 5;
    r.WindChillLoTime = stampAt(14, 7, 5, 0);
    r.GroupReceived.fill(true);
    return r;
}

// Counts the reads of picture files; fails them when told.
class CountingPictureLoader : public PictureLoader {
public:
    QImage load(const QString& path, QString& error) override
    {
        reads << path;
        if (fail) {
            error = QStringLiteral("Datei nicht gefunden: ") + path;
            return {};
        }
        QImage image(33, 33, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setPixel(16, 16, qRgb(0, 0, 0));
        return image;
    }
    QStringList reads;
    bool fail = false;
};

// Colour and font choosers that are cancelled at once.
class DecliningPanelDialogs : public PanelDialogs {
protected:
    bool pickColour(QColor&, QWidget*) override { return false; }
    bool pickFont(PanelFont&, QWidget*) override { return false; }
};

// What a TestForm makes before its window: the core, and the pictures and
// choosers a test does not bring along.
struct TestFormParts {
    std::unique_ptr<StationCore> core;
    FilePictureLoader filePictures;
    DecliningPanelDialogs decliningDialogs;
};

// The main window as the program runs it, with a station core of its own on
// the test's records and fakes; the core outlives the window, as in main().
class TestForm : private TestFormParts, public TForm1 {
public:
    explicit TestForm(TestContext& t, PictureLoader* pictures = nullptr, PanelDialogs* dialogs = nullptr)
        : TestFormParts{t.makeCore(), {}, {}},
          TForm1(*TestFormParts::core, pictures ? *pictures : filePictures, dialogs ? *dialogs : decliningDialogs)
    {
    }
    // The window's name for its core, not the parts' own.
    using TForm1::core;
};
