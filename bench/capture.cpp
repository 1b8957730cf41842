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

struct Decode {
    double ms;  // monotonic
    uint8_t header;
    bool good;
};

struct Sent {
    double ms;  // monotonic, when its last byte was out
    uint8_t header;
    bool good;  // sent with a good checksum
};

// Each decode paired with the group it came from, or -1 for a decode that no
// sent group explains. Groups of one kind are sent at least three groups
// apart, so a decode belongs to the last group of its kind sent before it,
// found from the previous pair on: a group lost or an extra decode on the way
// leaves the later pairs as they are (pairing by position would shift them).
std::vector<int> pairBySequence(const std::vector<Sent>& sent, const std::vector<Decode>& decodes)
{
    // The simulator reads its clock just after the write, so a decode may
    // come a hair before the time logged for its group.
    const double slackMs = 5;
    std::vector<int> pairs;
    size_t from = 0;
    for (const Decode& d : decodes) {
        int match = -1;
        for (size_t j = from; j < sent.size() && sent[j].ms <= d.ms + slackMs; ++j)
            if (sent[j].header == d.header)
                match = int(j);
        pairs.push_back(match);
        if (match >= 0)
            from = size_t(match) + 1;
    }
    return pairs;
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
    std::vector<Decode> decodes;
    uint64_t goodSoFar = 0;

    explicit Rig(const QString& portName)
    {
        port.setPortName(portName);
        StationLink::Hooks hooks;
        // Every group handed to the decoders refreshes the display, good or not.
        hooks.refreshDisplay = [this] {
            const uint64_t good = station->groupsDecoded();
            decodes.push_back({monotonicMs(), station->lastGroupHeader(), good > goodSoFar});
            goodSoFar = good;
        };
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
            << " % of a core (target < 0.1 %)\n";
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

    // Sent groups, in the order sent: "<ms> <header> <ok|bad> <monotonic us of
    // the last byte>" per line.
    std::vector<Sent> sent;
    int sentGood = 0;
    for (const QByteArray& line : sim.readAllStandardError().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 4)
            continue;
        bool headerOk = false, timeOk = false;
        const Sent g{f[3].toLongLong(&timeOk) / 1000.0, uint8_t(f[1].toUInt(&headerOk, 16)), f[2] == "ok"};
        if (!headerOk || !timeOk)
            continue;
        sent.push_back(g);
        sentGood += g.good ? 1 : 0;
    }

    const std::vector<Decode>& decodes = rig.decodes;
    const std::vector<int> pairs = pairBySequence(sent, decodes);
    std::vector<bool> sentDecoded(sent.size(), false);
    std::vector<double> latencies;
    int unexplained = 0, captured = 0;
    for (size_t i = 0; i < decodes.size(); ++i) {
        if (pairs[i] < 0) {
            ++unexplained;
            continue;
        }
        const Sent& g = sent[size_t(pairs[i])];
        sentDecoded[size_t(pairs[i])] = true;
        if (decodes[i].good && g.good) {
            ++captured;
            latencies.push_back(decodes[i].ms - g.ms);
        }
    }
    const auto lost = std::count(sentDecoded.begin(), sentDecoded.end(), false);

    out << "groups sent: " << sent.size() << " (" << sentGood << " with a good checksum)\n";
    out << "groups decoded: " << decodes.size() << " (" << rig.station->groupsDecoded() << " good)\n";
    if (decodes.size() != sent.size())
        out << "decodes and sent groups differ in number: " << decodes.size() << " decodes for " << sent.size()
            << " groups sent\n";
    if (lost > 0 || unexplained > 0)
        out << "paired by sequence: " << lost << " sent groups without a decode, " << unexplained
            << " decodes without a sent group\n";
    out << "capture: " << QString::number(sentGood ? 100.0 * captured / sentGood : 0, 'f', 1)
        << " % of the good groups sent were decoded good\n";
    out << "groups that waited for their last bytes: " << rig.station->groupsWaited() << "\n";
    out << "latency last byte -> decode, over " << latencies.size() << " pairs: median "
        << QString::number(percentile(latencies, 0.5), 'f', 1) << " ms, p99 "
        << QString::number(percentile(latencies, 0.99), 'f', 1) << " ms (target p99 <= 110 ms)\n";
    const double stationGroupsPerHour = 3600.0 * 6 / 10;  // 4 groups per 10 s plus 0xCF every 5 s
    out << "CPU: " << QString::number(cpu, 'f', 2) << " s over " << QString::number(wall, 'f', 1) << " s; "
        << QString::number(idleShare * 3600 + std::max(0.0, cpu - idleShare * wall) / std::max<size_t>(1, sent.size()) * stationGroupsPerHour, 'f', 2)
        << " CPU s per hour of station traffic (idle poll plus 2160 groups)\n";
    out << "peak RSS: " << QString::number(peakRssKb() / 1024.0, 'f', 1) << " MB (target < 60 MB)\n";
    if (!rig.prompter.messages.isEmpty())
        out << "messages: " << rig.prompter.messages.join(" | ") << "\n";
    return 0;
}
