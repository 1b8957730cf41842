// Capture benchmark: the station simulator feeds groups at random spacing over
// a pseudo-terminal into the real serial port, poll timer and decoders.
// Before that, idle with the link on a pseudo-terminal nobody writes to: the
// poll alone in this process (its cost per tick), and the window program
// build/bin/wolkenbote (offscreen) as a whole, over N seconds.
//   bench-capture [--groups N] [--seed S] [--idle-seconds N]
#include "bench_support.h"

#include "platform/clock.h"
#include "platform/periodic_timer.h"
#include "platform/prompter.h"
#include "platform/qt_serial_port.h"
#include "station/station_link.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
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
    PeriodicTimer poll{100, true};
    std::unique_ptr<StationLink> station;
    std::vector<Decode> decodes;
    uint64_t goodSoFar = 0;
    double pollMs = 0;  // in the poll's own code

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
        station = std::make_unique<StationLink>(readings, link, port, prompter, clock, hooks);
        QObject::connect(&port, &SerialPort::lineError, [this] { station->lineError(); });
        QObject::connect(&poll, &PeriodicTimer::timeout, [this] {
            const double t0 = monotonicMs();
            station->poll();
            pollMs += monotonicMs() - t0;
        });
    }
};

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A pseudo-terminal nobody writes to: the station's line, silent.
class SilentLine {
public:
    SilentLine() : master_(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC))
    {
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0)
            path_ = QString::fromLocal8Bit(::ptsname(master_));
    }
    ~SilentLine()
    {
        if (master_ >= 0)
            ::close(master_);
    }
    QString path() const { return path_; }

private:
    int master_;
    QString path_;
};

struct PollCost {
    double perTickUs = 0;
    double inPollUs = 0;  // of it, in the poll's own code
    double ticksPerSecond = 0;
    double share = 0;  // of one core, all of this process while idle
    double seconds = 0;
};

// The link on a silent line in this process: its poll ticks counted, and the
// time this process spends on a processor meanwhile.
PollCost measurePoll(int ms)
{
    PollCost cost;
    SilentLine line;
    Rig idle(line.path());
    qint64 ticks = 0;
    QObject::connect(&idle.poll, &PeriodicTimer::timeout, [&ticks] { ++ticks; });
    idle.station->toggleActive();
    waitMs(500);  // past the opening
    ticks = 0;
    idle.pollMs = 0;
    const SchedFigures s0 = schedFigures(::getpid());
    const double t0 = monotonicMs();
    waitMs(ms);
    const SchedFigures s1 = schedFigures(::getpid());
    cost.seconds = (monotonicMs() - t0) / 1000.0;
    const double runUs = double(s1.runNs - s0.runNs) / 1000.0;
    cost.perTickUs = ticks > 0 ? runUs / double(ticks) : 0;
    cost.inPollUs = ticks > 0 ? idle.pollMs * 1000.0 / double(ticks) : 0;
    cost.ticksPerSecond = double(ticks) / cost.seconds;
    cost.share = runUs / 1e6 / cost.seconds;
    return cost;
}

struct WindowIdle {
    double share = -1;  // of one core, time on a processor of all threads
    qint64 ticks = 0;   // utime + stime
    double wakeupsPerSecond = 0;
    double seconds = 0;
    QString problem;
};

// Whether the process holds the file open.
bool holdsOpen(qint64 pid, const QString& path)
{
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& fd : QDir(fds).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (QFile::symLinkTarget(fds + QLatin1Char('/') + fd) == path)
            return true;
    return false;
}

// The window program as it runs at home, offscreen: its wolke.ini names a
// silent line and switches the link on at start; the output files are off,
// and so is reopening a silent line (whose message would come after a
// minute of silence, once).
WindowIdle measureWindowIdle(int ms)
{
    WindowIdle result;
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/wolkenbote");
    QTemporaryDir dir;
    SilentLine line;
    if (!QFile::exists(program) || !dir.isValid() || line.path().isEmpty()) {
        result.problem = QStringLiteral("no program, folder or pseudo-terminal");
        return result;
    }
    const QString runtime = dir.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    {
        QFile ini(dir.filePath(QStringLiteral("wolke.ini")));
        const QString folder = dir.path() + QLatin1Char('/');
        const QStringList lines = {QStringLiteral("[Alles]"), QStringLiteral("Comport=") + line.path(),
                                   QStringLiteral("ActiveAtStratup=1"), QStringLiteral("AutoReconnect=0"),
                                   QStringLiteral("ReadInterval=0"),
                                   QStringLiteral("ImportInterval=0"), QStringLiteral("LogInterval=0"),
                                   QStringLiteral("WinGTImport=") + folder, QStringLiteral("WinGTRead=") + folder,
                                   QStringLiteral("LogOrdner=") + folder, QStringLiteral("APRSFolder=") + folder};
        if (!ini.open(QIODevice::WriteOnly) || ini.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n") < 0) {
            result.problem = QStringLiteral("cannot write wolke.ini");
            return result;
        }
    }
    QProcess window;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    window.setProcessEnvironment(env);
    window.setStandardOutputFile(QProcess::nullDevice());
    window.setStandardErrorFile(dir.filePath(QStringLiteral("stderr.txt")));
    window.start(program, {QStringLiteral("--config"), dir.filePath(QStringLiteral("wolke.ini"))});
    const qint64 pid = window.waitForStarted(5000) ? window.processId() : 0;
    // The link is on once the program holds the line open.
    const double until = monotonicMs() + 15000;
    while (pid > 0 && !holdsOpen(pid, line.path()) && monotonicMs() < until && window.state() == QProcess::Running)
        waitMs(100);
    if (pid <= 0 || !holdsOpen(pid, line.path())) {
        result.problem = QStringLiteral("the program did not open the line");
    } else {
        waitMs(2000);  // past the start's own work
        const SchedFigures s0 = schedFigures(pid);
        const qint64 ticks0 = cpuTicks(pid);
        const double t0 = monotonicMs();
        waitMs(ms);
        const SchedFigures s1 = schedFigures(pid);
        result.ticks = cpuTicks(pid) - ticks0;
        result.seconds = (monotonicMs() - t0) / 1000.0;
        result.share = double(s1.runNs - s0.runNs) / 1e9 / result.seconds;
        result.wakeupsPerSecond = double(s1.wakeups - s0.wakeups) / result.seconds;
        if (window.state() != QProcess::Running)
            result.problem = QStringLiteral("the program ended while measured");
    }
    window.terminate();  // SIGTERM: it saves and ends
    if (!window.waitForFinished(10000))
        window.kill();
    window.waitForFinished(1000);
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    if (printedBenchHelp(argc, argv,
        "Usage: bench-capture [--groups N] [--seed S] [--idle-seconds N]\n"
        "Measures the idle poll and the window program on a silent pseudo-terminal for N s\n"
        "(default 60), then N groups (default 500) from wx200-sim at random spacing through\n"
        "the real serial port and decoders. Prints the figures with their targets.\n"))
        return 0;
    QCoreApplication app(argc, argv);
    int groups = 500;
    int seed = 1;
    int idleSeconds = 60;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--groups")
            groups = args[i + 1].toInt();
        if (args[i] == "--seed")
            seed = args[i + 1].toInt();
        if (args[i] == "--idle-seconds")
            idleSeconds = std::max(1, args[i + 1].toInt());
    }
    QTextStream out(stdout);

    // Idle: the link on, no data. The poll alone in this process first, then
    // the whole window program.
    const PollCost poll = measurePoll(10000);
    const double idleShare = poll.share;  // of one core
    const WindowIdle window = measureWindowIdle(idleSeconds * 1000);
    if (!window.problem.isEmpty())
        out << "idle cpu: failed (" << window.problem << ")\n";
    if (window.share >= 0) {
        const long tick = ::sysconf(_SC_CLK_TCK);
        out << "idle cpu: " << fixed(window.share * 100.0, 4) << " % of a core (build/bin/wolkenbote offscreen, "
            << "link on a silent line, no outputs or reopening, " << fixed(window.seconds, 0) << " s, time on a processor of "
            << "all threads; " << window.ticks << " ticks of " << 1000 / tick << " ms; target < 0.05 %)\n";
        out << "idle wakeups: " << fixed(window.wakeupsPerSecond, 1) << " per second\n";
    }
    out << "poll alone: " << fixed(poll.perTickUs, 1) << " us per tick (" << fixed(poll.inPollUs, 1)
        << " us of it in the poll's code, the rest waking up for it) x " << fixed(poll.ticksPerSecond, 1)
        << " ticks/s = " << fixed(poll.perTickUs * poll.ticksPerSecond / 1e4, 4) << " % of a core (the link's 100 ms "
        << "poll on a silent line, in this process, " << fixed(poll.seconds, 0) << " s)";
    if (window.share > 0)
        out << ", " << fixed(100.0 * poll.perTickUs * poll.ticksPerSecond / 1e6 / window.share, 0)
            << " % of the window program's idle cpu";
    out << "\n";
    out.flush();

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
