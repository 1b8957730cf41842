// Capture benchmark: the station simulator feeds groups at random spacing over
// a pseudo-terminal into the real serial port, poll timer and decoders.
//   bench-capture [--groups N] [--seed S]
#include "platform/clock.h"
#include "platform/periodic_timer.h"
#include "platform/prompter.h"
#include "platform/qt_serial_port.h"
#include "station/station_link.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

class SilentPrompter : public Prompter {
public:
    void message(const QString& text, const QString&) override { messages << text; }
    bool confirm(const QString&, const QString&) override { return true; }
    QStringList messages;
};

double monotonicMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long peakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * (v.size() - 1) + 0.5));
    return v[i];
}

struct Rig {
    StationReadings readings;
    LinkState link;
    SystemClock clock;
    SilentPrompter prompter;
    QtSerialPort port;
    PeriodicTimer importtimer{14400000, false};
    PeriodicTimer readtimer{3000, false};
    PeriodicTimer poll{100, true};
    std::unique_ptr<StationLink> station;
    std::vector<double> decodeTimes;

    explicit Rig(const QString& portName)
    {
        port.setPortName(portName);
        StationLink::Hooks hooks;
        hooks.refreshDisplay = [this] { decodeTimes.push_back(monotonicMs()); };
        station = std::make_unique<StationLink>(readings, link, port, prompter, clock, importtimer, readtimer,
                                                hooks);
        QObject::connect(&port, &SerialPort::lineError, [this] { station->lineError(); });
        QObject::connect(&poll, &PeriodicTimer::timeout, [this] { station->poll(); });
    }
};

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int groups = 500;
    int seed = 1;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--groups")
            groups = args[i + 1].toInt();
        if (args[i] == "--seed")
            seed = args[i + 1].toInt();
    }
    QTextStream out(stdout);

    // Idle: link active on a silent line.
    double idleShare = 0;  // of one core
    {
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(master);
        unlockpt(master);
        Rig idle(QString::fromLocal8Bit(ptsname(master)));
        idle.station->toggleActive();
        const double cpu0 = cpuSeconds(), t0 = monotonicMs();
        waitMs(10000);
        idleShare = (cpuSeconds() - cpu0) / ((monotonicMs() - t0) / 1000.0);
        out << "idle CPU with the link active and no data: " << QString::number(idleShare * 100.0, 'f', 3)
            << " % of a core (target < 0.2 %)\n";
        out.flush();
        ::close(master);
    }

    QProcess sim;
    sim.setProgram(QCoreApplication::applicationDirPath() + "/wx200-sim");
    sim.setArguments({"--interval-ms", "150:450", "--count", QString::number(groups), "--seed",
                      QString::number(seed), "--log"});
    sim.start();
    if (!sim.waitForStarted(5000) || !sim.waitForReadyRead(5000)) {
        out << "wx200-sim did not start\n";
        return 1;
    }
    const QString path = QString::fromLocal8Bit(sim.readLine()).trimmed();
    Rig rig(path);
    rig.station->toggleActive();
    if (!rig.station->active()) {
        out << "could not open " << path << "\n";
        return 1;
    }
    const double cpu0 = cpuSeconds(), t0 = monotonicMs();
    while (sim.state() == QProcess::Running)
        waitMs(200);
    waitMs(700);  // the last group still being polled
    const double cpu = cpuSeconds() - cpu0, wall = (monotonicMs() - t0) / 1000.0;

    // Sent groups: "<ms> <header> <ok|bad> <monotonic us of the last byte>" per line.
    std::vector<double> sentTimes;
    int sentGood = 0;
    for (const QByteArray& line : sim.readAllStandardError().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 4)
            continue;
        sentTimes.push_back(f[3].toDouble() / 1000.0);
        if (f[2] == "ok")
            ++sentGood;
    }

    std::vector<double> latencies;
    for (size_t i = 0; i < std::min(sentTimes.size(), rig.decodeTimes.size()); ++i)
        latencies.push_back(rig.decodeTimes[i] - sentTimes[i]);

    const double stationGroupsPerHour = 3600.0 * 6 / 10;  // 4 groups per 10 s plus 0xCF every 5 s
    out << "groups sent: " << sentTimes.size() << " (" << sentGood << " with a good checksum)\n";
    out << "groups decoded good: " << rig.station->groupsDecoded() << "\n";
    out << "capture: "
        << QString::number(sentGood ? 100.0 * rig.station->groupsDecoded() / sentGood : 0, 'f', 1) << " %\n";
    out << "groups that waited for their last bytes: " << rig.station->groupsWaited() << "\n";
    out << "latency last byte -> decode: median " << QString::number(percentile(latencies, 0.5), 'f', 1)
        << " ms, p99 " << QString::number(percentile(latencies, 0.99), 'f', 1) << " ms (target p99 <= 110 ms)\n";
    out << "CPU: " << QString::number(cpu, 'f', 2) << " s over " << QString::number(wall, 'f', 1) << " s; "
        << QString::number(idleShare * 3600 + std::max(0.0, cpu - idleShare * wall) / std::max<size_t>(1, sentTimes.size()) * stationGroupsPerHour, 'f', 2)
        << " CPU s per hour of station traffic (idle poll plus 2160 groups)\n";
    out << "peak RSS: " << QString::number(peakRssKb() / 1024.0, 'f', 1) << " MB (target < 60 MB)\n";
    if (!rig.prompter.messages.isEmpty())
        out << "messages: " << rig.prompter.messages.join(" | ") << "\n";
    return 0;
}
