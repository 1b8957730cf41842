// Loads a year of weather log, one line a minute (525 600 lines in daily
// files written by the program's own line and file-name code), into the
// window "Verlauf" (offscreen), then changes range and zoom and times each
// redraw together with the paint it causes. Prints:
//   load: N.NN s       from opening the window until the charts show the year
//   redraw: N.N ms     median over the range and zoom changes
//   peak RSS: N MB     of the whole process, generation included
//   build/bin/bench-history [log folder]
// With a folder, its files are read as they are and nothing is generated.
#include "config/settings.h"
#include "platform/regional_formats.h"
#include "platform/windows1252.h"
#include "reports/weather_log.h"
#include "reports/weather_log_reader.h"
#include "ui/history_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// A plausible year: daily and seasonal swings, a front now and then, one gust.
StationReadings readingsAt(int minute)
{
    const double day = minute / 1440.0;
    const double season = std::sin((day - 110) / 365.0 * 2 * std::numbers::pi);
    const double daily = std::sin((minute % 1440 - 540) / 1440.0 * 2 * std::numbers::pi);
    const double front = std::sin(day / 4.3 * 2 * std::numbers::pi);
    StationReadings r;
    const int outdoor = int(std::lround(80 + 110 * season + 50 * daily + 20 * front));
    r.OutdoorTemp = uint16_t(std::abs(outdoor));
    r.OutdoorTempPositive = outdoor >= 0;
    r.IndoorTemp = uint16_t(205 + std::lround(15 * daily));
    r.IndoorTempPositive = true;
    r.OutdoorHumidity = uint8_t(std::clamp(70 - 20 * daily + 15 * front, 10.0, 97.0));
    r.IndoorHumidity = uint8_t(45 + std::lround(5 * season));
    r.OutdoorDewPoint = uint16_t(std::max(0L, std::lround(5 + 8 * season)));
    r.IndoorDewPoint = 10;
    r.PressureSeaLevel = uint16_t(10130 + std::lround(150 * front));
    r.PressureLocal = uint16_t(r.PressureSeaLevel / 10 - 7);
    r.PressureTrend = front > 0.3 ? 1 : front < -0.3 ? 4 : 2;
    r.Forecast = front > 0.5 ? 1 : front > 0 ? 2 : front > -0.5 ? 4 : 8;
    r.RainRate = uint16_t(front < -0.8 ? (minute % 37) : 0);
    r.WindSpeed = uint16_t(30 + std::lround(25 * std::abs(front)) + minute % 11);
    if (minute == 200000)
        r.WindSpeed = 420;  // the one gust of the year
    r.WindDirection = uint16_t((minute / 17) % 360);
    r.WindChill = int(std::lround(outdoor / 10.0 - r.WindSpeed / 20.0));
    return r;
}

void writeYear(const QString& folder, const RegionalFormats& regional)
{
    const QDateTime start(QDate(2025, 1, 1), QTime(0, 0));
    QFile file;
    QString current;
    QByteArray buffer;
    for (int minute = 0; minute < 525600; ++minute) {
        const QDateTime when = start.addSecs(qint64(minute) * 60);
        const QString name = logFileName(0, when.date(), regional);
        if (name != current) {
            if (file.isOpen()) {
                file.write(buffer);
                file.close();
            }
            buffer.clear();
            current = name;
            file.setFileName(folder + QLatin1Char('/') + name);
            file.open(QIODevice::WriteOnly);
            buffer += toWindows1252(logHeaderLine()) + "\r\n";
        }
        buffer += toWindows1252(buildLogLine(readingsAt(minute), when, regional)) + "\r\n";
    }
    file.write(buffer);
}

long peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const RegionalFormats regional = RegionalFormats::german();

    QTemporaryDir generated;
    Settings settings;
    if (argc > 1) {
        settings.LogFolder = QString::fromLocal8Bit(argv[1]);
    } else {
        QElapsedTimer writing;
        writing.start();
        writeYear(generated.path(), regional);
        settings.LogFolder = generated.path() + QLatin1Char('/');
        out << "generated: 525600 lines in " << QString::number(writing.elapsed() / 1000.0, 'f', 1) << " s\n";
        out.flush();
    }

    HistoryWindow window(settings, regional);
    window.resize(1280, 900);
    QElapsedTimer loading;
    loading.start();
    window.open();
    if (!QTest::qWaitFor([&] { return !window.loading(); }, 120000)) {
        out << "load did not finish\n";
        return 1;
    }
    window.allButton->click();
    window.grab();  // the first paint of the whole year belongs to the load
    const double loadSeconds = loading.elapsed() / 1000.0;
    out << "lines: " << window.data().records.size() << ", unreadable: " << window.data().unreadableLines << "\n";

    // Range buttons, steps and wheel-like zooms, each followed by its paint.
    std::vector<double> times, updates;
    auto timed = [&](const std::function<void()>& change) {
        QElapsedTimer t;
        t.start();
        change();
        window.grab();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
        updates.push_back(window.lastRedrawMs());
    };
    for (int round = 0; round < 3; ++round) {
        for (QPushButton* b : {window.yearButton, window.monthButton, window.weekButton, window.dayButton,
                               window.backButton, window.backButton, window.forwardButton, window.allButton})
            timed([b] { b->click(); });
        for (double factor : {0.5, 0.5, 0.25, 0.1, 4.0, 10.0, 2.0}) {
            timed([&] {
                const qint64 from = window.rangeFrom(), to = window.rangeTo();
                const qint64 centre = from + (to - from) / 3;
                const qint64 span = qint64(double(to - from) * factor);
                window.setRange(centre - span / 3, centre - span / 3 + span);
            });
        }
    }
    std::sort(times.begin(), times.end());
    std::sort(updates.begin(), updates.end());
    const double median = times[times.size() / 2];

    out << "load: " << QString::number(loadSeconds, 'f', 2) << " s\n";
    out << "redraw: " << QString::number(median, 'f', 1) << " ms\n";
    out << "  of which decimation and series: " << QString::number(updates[updates.size() / 2], 'f', 1)
        << " ms, the rest painting\n";
    out << "peak RSS: " << peakRssMb() << " MB\n";
    return 0;
}
