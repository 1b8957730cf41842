// Times RefreshDisplay on a full, shown main window (offscreen) with the wind
// rose open, over many calls with changing readings: the texts alone, and the
// texts together with the paint they cause, done at once rather than at the
// next turn of the event loop. Prints the median and 90th percentile of both.
//   build/bin/bench-refresh [calls]
#include "config/app_context.h"
#include "platform/clock.h"
#include "platform/picture_loader.h"
#include "platform/prompter.h"
#include "platform/qt_serial_port.h"
#include "platform/regional_formats.h"
#include "ui/main_window.h"

#include "platform/periodic_timer.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

class SilentPrompter : public Prompter {
public:
    void message(const QString&, const QString&) override { ++messages; }
    bool confirm(const QString&, const QString&) override { return false; }
    int messages = 0;
};

// Counts paint events, to show that the paint span painted something.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    qint64 paints = 0;
};

QString micros(double us) { return QString::number(us, 'f', 1) + QStringLiteral(" us"); }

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
    const int calls = app.arguments().size() > 1 ? std::max(100, app.arguments().at(1).toInt()) : 20000;
    QTextStream out(stdout);

    // The settings file of the shown window goes to a scratch folder, with the
    // trend pictures from beside this program, so a changed trend loads one as
    // in the real program.
    QTemporaryDir folder;
    for (const char* picture : {"image1.bmp", "image2.bmp", "image3.bmp"})
        QFile::copy(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(picture),
                    folder.filePath(QLatin1String(picture)));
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
    // The window's own timers would otherwise now and then run inside a
    // timed span.
    for (PeriodicTimer* t : {form.Timer1, form.minutencount, form.importtimer, form.readtimer, form.logtimer})
        t->setEnabled(false);
    app.processEvents();

    PaintCounter counter;
    app.installEventFilter(&counter);
    std::vector<double> texts, withPaint;
    texts.reserve(calls);
    withPaint.reserve(calls);
    QElapsedTimer timer;
    for (int i = 0; i < calls; ++i) {
        step(ctx.readings, i);
        timer.start();
        form.RefreshDisplay();
        const qint64 textNs = timer.nsecsElapsed();
        app.processEvents();  // the repaint the refresh asked for
        const qint64 allNs = timer.nsecsElapsed();
        texts.push_back(textNs / 1000.0);
        withPaint.push_back(allNs / 1000.0);
    }
    app.removeEventFilter(&counter);

    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    auto p90 = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() * 9 / 10];
    };
    out << "RefreshDisplay, " << calls << " calls, wind rose open:\n";
    out << "  texts only:          median " << micros(median(texts)) << ", 90th percentile " << micros(p90(texts))
        << "\n";
    out << "  texts and repaint:   median " << micros(median(withPaint)) << ", 90th percentile "
        << micros(p90(withPaint)) << " (target < 1 ms)\n";
    out << "  widgets painted per refresh: " << QString::number(double(counter.paints) / calls, 'f', 1) << "\n";
    if (prompter.messages > 0)
        out << "  messages raised: " << prompter.messages << "\n";
    return 0;
}
