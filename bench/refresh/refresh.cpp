// Times RefreshDisplay on a full, shown main window (offscreen) over many
// calls with changing readings, and prints the median time per call.
//   build/bin/bench-refresh [calls]
#include "config/app_context.h"
#include "platform/clock.h"
#include "platform/picture_loader.h"
#include "platform/prompter.h"
#include "platform/qt_serial_port.h"
#include "platform/regional_formats.h"
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

class SilentPrompter : public Prompter {
public:
    void message(const QString&, const QString&) override { ++messages; }
    bool confirm(const QString&, const QString&) override { return false; }
    int messages = 0;
};

StationTimestamp stamp(int i, int hour)
{
    return StationTimestamp{uint8_t(i % 60), uint8_t((i / 7) % 60), uint8_t(hour % 24), uint8_t(1 + i % 28),
                            uint8_t(1 + (i / 28) % 12)};
}

// Readings that move on every call, as a live station's do.
void step(StationReadings& r, int i)
{
    r.Clock = stamp(i, i / 3600);
    r.IndoorHumidity = uint8_t(30 + i % 40);
    r.OutdoorHumidity = uint8_t(40 + (i * 3) % 59);
    r.IndoorHumidityHiTime = stamp(i / 5, 13);
    r.OutdoorHumidityLoTime = stamp(i / 3, 5);
    r.IndoorTemp = uint16_t(180 + i % 70);
    r.IndoorTempPositive = true;
    r.OutdoorTemp = uint16_t(i % 300);
    r.OutdoorTempPositive = (i / 300) % 2 == 0;
    r.OutdoorTempHiTime = stamp(i / 11, 15);
    r.PressureLocal = uint16_t(990 + i % 40);
    r.PressureSeaLevel = uint16_t(10000 + i % 400);
    r.Forecast = uint8_t(1u << (i / 50 % 4));
    r.IndoorDewPoint = uint16_t(i % 20);
    r.OutdoorDewPoint = uint16_t(i % 17);
    r.RainRate = uint16_t(i % 13);
    r.RainTotal = uint16_t(i / 10);
    r.WindSpeed = uint16_t((i * 7) % 400);
    r.WindDirection = uint16_t((i * 13) % 360);
    r.WindAverageSpeed = uint16_t((i * 5) % 300);
    r.WindAverageDirection = uint16_t((i * 11) % 360);
    r.WindGustHi = uint16_t(200 + i % 100);
    r.WindGustHiTime = stamp(i / 13, 16);
    r.WindMaxLastMinutes[i % 5] = uint16_t((i * 17) % 500);
    r.WindChill = i % 30 - 10;
    r.TimeAlarmOn = i % 2 == 0;
    r.WindAlarmOn = i % 3 == 0;
    r.WindAlarm = uint8_t(i % 200);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    const int calls = argc > 1 ? std::max(100, atoi(argv[1])) : 20000;

    // The settings file of the shown window goes to a scratch folder.
    QTemporaryDir folder;
    SystemClock clock;
    QtSerialPort serial;
    SilentPrompter prompter;
    FilePictureLoader pictures;
    AppContext ctx;
    ctx.serial = &serial;
    ctx.prompter = &prompter;
    ctx.clock = &clock;
    ctx.regional = &RegionalFormats::system();
    ctx.pictures = &pictures;
    ctx.ProgramFolder = folder.path() + QLatin1Char('/');

    TForm1 form(ctx);
    form.show();
    form.Windrose1->trigger();  // the marker moves in every refresh too
    app.processEvents();

    std::vector<double> micros;
    micros.reserve(calls);
    QElapsedTimer timer;
    for (int i = 0; i < calls; ++i) {
        step(ctx.readings, i);
        timer.start();
        form.RefreshDisplay();
        micros.push_back(timer.nsecsElapsed() / 1000.0);
        if (i % 64 == 0)
            app.processEvents();  // let the window paint now and then
    }
    std::sort(micros.begin(), micros.end());
    const double median = micros[micros.size() / 2];
    const double p90 = micros[micros.size() * 9 / 10];
    std::printf("RefreshDisplay: %d calls, median %.1f us, 90th percentile %.1f us (target < 300 us)\n", calls,
                median, p90);
    return 0;
}
