// MQTT benchmark: what publishing the readings costs, against a mosquitto of
// its own on loopback (tests/support/mqtt_broker.h). Prints
//   latency median, p99:  from the poll that decodes a good group to its
//                         state message arriving at a subscriber on this
//                         machine, "Intervall=0". The station core runs in
//                         this process with its real publisher and
//                         libmosquitto client; the groups come one at a time
//                         from an in-memory line and each is polled at once,
//                         so the figure holds the decode, the state's JSON,
//                         the hand-off to the client's thread, the broker and
//                         the subscriber's thread, and none of the poll's
//                         100 ms tick (the same with MQTT or without).
//   poll per group:       processor time of that poll in this thread, with
//                         MQTT on and off (a hot loop: caches warm)
//   client thread:        the libmosquitto thread's processor time for each
//                         group (its QoS 1 round) and while nothing is sent
//   cpu with mqtt, without: the service (wolkenbote --service, the lean
//                         program) on wx200-sim for N s at a pace that sends
//                         an hour of the station's groups meanwhile, a state
//                         after every group, and the same with [MQTT] off;
//                         both at once, each on its own simulator. utime +
//                         stime of all threads while it reads, as a share of
//                         one core over the run. The pace crowds an hour's
//                         groups into minutes and the poll's 10 Hz is the
//                         same at any pace, so at the station's own pace the
//                         share is smaller still. (The poll takes at most one
//                         group per 100 ms tick: 12x is about the fastest
//                         pace it keeps up with.)
//   cpu added at Nx pace: the difference of the two, and the part of the
//                         threads other than the main one (the client's)
//   cpu added at the station's pace: that difference less the client's idle
//                         share is what the groups cost; divided by the pace,
//                         with the idle share added again
//   rss with mqtt, without: resident memory at the end of those runs
//   build/bin/bench-mqtt [--groups N] [--seconds N] [--speed X]
// wolkenbote, wolkenbote-service and wx200-sim are taken from the folder of
// this program, mosquitto from /usr/sbin.
#include "bench_support.h"

#include "core/mqtt_publisher.h"
#include "core/station_core.h"
#include "platform/clock.h"
#include "platform/mosquitto_client.h"
#include "platform/periodic_timer.h"
#include "platform/prompter.h"
#include "platform/regional_formats.h"
#include "platform/serial_port.h"
#include "tests/support/mqtt_broker.h"
#include "tools/wx200_encoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <vector>

namespace {

QTextStream out(stdout);

const QString kStateTopic = QStringLiteral("wolkenbote/state");
const QString kStatusTopic = QStringLiteral("wolkenbote/status");

// ---------------------------------------------------------------------------
// Latency: the station core in this process.

// The station's line in memory: the bench hands it whole groups.
class MemoryLine : public SerialPort {
public:
    bool open() override { return open_ = true; }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    bool readByte(uint8_t& b) override
    {
        if (!open_ || bytes_.empty())
            return false;
        b = bytes_.front();
        bytes_.pop_front();
        return true;
    }
    qint64 bytesWaiting() const override { return open_ ? qint64(bytes_.size()) : 0; }
    QString portName() const override { return QStringLiteral("memory"); }
    bool setPortName(const QString&) override { return true; }
    Setup setup() const override { return {}; }
    bool applySetup(const Setup&) override { return false; }

    void send(const std::vector<uint8_t>& group)
    {
        bytes_.insert(bytes_.end(), group.begin(), group.end());
        emit received();
    }

private:
    bool open_ = false;
    std::deque<uint8_t> bytes_;
};

// Keeps what would have been said, for a run that went wrong.
class KeepingPrompter : public Prompter {
public:
    void message(const QString& text, const QString& caption) override { said << caption + QStringLiteral(": ") + text; }
    bool confirm(const QString& text, const QString& caption) override
    {
        message(text, caption);
        return false;
    }
    QStringList said;
};

// Values in the station's ranges; the wind speed changes with every group.
StationReadings stationReadings()
{
    StationReadings r;
    r.Clock.Second = 15, r.Clock.Minute = 30, r.Clock.Hour = 14, r.Clock.Day = 5, r.Clock.Month = 3;
    r.OutdoorHumidity = 85, r.IndoorHumidity = 45;
    r.OutdoorTemp = 40, r.OutdoorTempPositive = false, r.IndoorTemp = 215, r.IndoorTempPositive = true;
    r.PressureLocal = 1013, r.PressureSeaLevel = 10205, r.PressureTrend = 1, r.Forecast = 1;
    r.OutdoorDewPoint = 3, r.IndoorDewPoint = 12;
    r.RainYesterday = 10, r.RainTotal = 437;
    r.WindDirection = 270, r.WindAverageSpeed = 21, r.WindAverageDirection = 265, r.WindGustHi = 112;
    r.WindGustHiDirection = 250;
    return r;
}

// Nearest rank.
double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t rank = size_t(std::ceil(p / 100.0 * double(v.size())));
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The threads of this process.
QStringList threadIds() { return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }

// Time on a processor of these threads of this process, in nanoseconds.
qint64 threadsNs(const QStringList& tids)
{
    qint64 ns = 0;
    for (const QString& tid : tids)
        ns += readBytes(QStringLiteral("/proc/self/task/%1/schedstat").arg(tid)).split(' ').value(0).toLongLong();
    return ns;
}

qint64 thisThreadNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

struct Latency {
    std::vector<double> ms;
    int lost = 0;
    QString problem;
    // What the work costs: the poll that decodes a group, with MQTT on and
    // off; the client's own thread for each group and while nothing is sent.
    double pollWithUs = 0, pollWithoutUs = 0;
    double clientPerGroupUs = 0;
    double clientIdleShare = 0;  // % of one core
};

Latency measureLatency(int groups)
{
    constexpr int warmUp = 20;
    Latency result;
    MqttBroker broker;
    if (!broker.start()) {
        result.problem = broker.error();
        return result;
    }
    MqttSubscriber sub(broker);
    QTemporaryDir tmp(QDir::tempPath() + QStringLiteral("/bench-mqtt-core-XXXXXX"));
    if (!sub.waitSubscribed(10000) || !tmp.isValid()) {
        result.problem = QStringLiteral("no subscriber or no temporary folder");
        return result;
    }
    const QString folder = tmp.path() + QLatin1Char('/');

    SystemClock clock;
    KeepingPrompter prompter;
    MemoryLine line;
    const RegionalFormats regional = RegionalFormats::german();
    MosquittoClient client;
    StationRecords records;
    records.ProgramFolder = folder;
    StationCore core(records, line, prompter, clock, regional, nullptr, &client);
    core.setSettingsPath(folder + QStringLiteral("wolke.ini"));
    {
        const SettingsStore::Edit s = records.settings.edit();
        s->ImportFolder = s->ReadFolder = s->LogFolder = s->AprsFolder = folder;
    }
    core.C1Click();
    // The bench polls, right after each group is on the line.
    core.stopPoll();
    const QStringList before = threadIds();
    {
        // The publisher connects as soon as the settings say so.
        const SettingsStore::Edit s = records.settings.edit();
        s->Mqtt.Active = true;
        s->Mqtt.Server = QStringLiteral("127.0.0.1");
        s->Mqtt.Port = broker.port();
        s->Mqtt.ClientId = QStringLiteral("bench-mqtt");
        s->Mqtt.Interval = 0;
    }
    if (!core.active() || !sub.waitFor(kStatusTopic, QByteArray("online"), 10000)) {
        result.problem = QStringLiteral("no link or no connection: ") + prompter.said.join(QStringLiteral(" | "));
        return result;
    }
    QStringList clientThreads = threadIds();
    for (const QString& tid : before)
        clientThreads.removeAll(tid);

    StationReadings r = stationReadings();
    int polled = 0;
    // One group on the line and its poll; the poll's own processor time.
    const auto pollOne = [&](qint64& pollNs) {
        r.WindSpeed = uint16_t(polled % 100);
        line.send(encodeGroup(kGroupHeaders[polled % 5], r));
        ++polled;
        const uint64_t decoded = core.groupsDecoded();
        const qint64 t0 = thisThreadNs();
        core.Timer1Timer();
        pollNs += thisThreadNs() - t0;
        return core.groupsDecoded() == decoded + 1;
    };
    qint64 pollNs = 0, clientNs = 0;
    for (int i = 0; i < warmUp + groups; ++i) {
        if (i == warmUp) {
            pollNs = 0;
            clientNs = threadsNs(clientThreads);
        }
        const size_t from = sub.count();
        const double polledAt = monotonicMs();
        if (!pollOne(pollNs)) {
            result.problem = QStringLiteral("group %1 was not decoded by its poll").arg(i);
            return result;
        }
        const auto state = sub.waitFor(kStateTopic, [](const QByteArray&) { return true; }, 5000, from);
        if (!state)
            ++result.lost;
        else if (i >= warmUp)
            result.ms.push_back(state->atMs - polledAt);
    }
    result.clientPerGroupUs = double(threadsNs(clientThreads) - clientNs) / groups / 1000.0;
    result.pollWithUs = double(pollNs) / groups / 1000.0;

    // Connected with nothing to send: keep-alive and the client's loop.
    constexpr int idleMs = 15000;
    const qint64 idleFrom = threadsNs(clientThreads);
    const double idleAt = monotonicMs();
    sub.waitUntil([](const MqttSubscriber::Messages&) { return false; }, idleMs);
    result.clientIdleShare = double(threadsNs(clientThreads) - idleFrom) / ((monotonicMs() - idleAt) * 1e6) * 100.0;

    // The same polls with MQTT off.
    records.settings.edit()->Mqtt.Active = false;
    pollNs = 0;
    for (int i = 0; i < warmUp + groups; ++i) {
        if (i == warmUp)
            pollNs = 0;
        if (!pollOne(pollNs)) {
            result.problem = QStringLiteral("group %1 without MQTT was not decoded by its poll").arg(i);
            return result;
        }
    }
    result.pollWithoutUs = double(pollNs) / groups / 1000.0;
    return result;
}

// ---------------------------------------------------------------------------
// CPU and memory: the service on the simulator.

// Time on a processor in nanoseconds, all threads there are now, and the
// part of the threads other than the main one (the MQTT client's).
struct CpuNs {
    qint64 all = 0;
    qint64 others = 0;
};
CpuNs cpuNs(qint64 pid)
{
    CpuNs c;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const qint64 ns = readBytes(tasks + QLatin1Char('/') + tid + QStringLiteral("/schedstat")).split(' ').value(0).toLongLong();
        c.all += ns;
        if (tid != QString::number(pid))
            c.others += ns;
    }
    return c;
}

qint64 rssKb(qint64 pid)
{
    for (const QByteArray& line : readBytes(QStringLiteral("/proc/%1/status").arg(pid)).split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).simplified().split(' ').value(0).toLongLong();
    return -1;
}

// One service on a simulator of its own, in a folder of its own.
class ServiceRun {
public:
    ServiceRun(const QString& bin, double speed, const MqttBroker* broker) : broker_(broker)
    {
        sim_.setProgram(bin + QStringLiteral("/wx200-sim"));
        sim_.setArguments({QStringLiteral("--speed"), QString::number(speed), QStringLiteral("--seed"),
                           QStringLiteral("1")});
        sim_.setStandardErrorFile(QProcess::nullDevice());
        sim_.start();
        if (!tmp_.isValid() || !sim_.waitForStarted(5000) || !sim_.waitForReadyRead(5000)) {
            problem = QStringLiteral("wx200-sim did not start");
            return;
        }
        const QString port = QString::fromLocal8Bit(sim_.readLine()).trimmed();
        const QString dir = tmp_.path();
        for (const char* sub : {"read", "import", "log", "aprs"})
            QDir(dir).mkpath(QLatin1String(sub));
        QStringList ini = {QStringLiteral("[Alles]"), QStringLiteral("Comport=") + port,
                           QStringLiteral("ActiveAtStratup=1"), QStringLiteral("WinGTImport=") + dir + "/import/",
                           QStringLiteral("WinGTRead=") + dir + "/read/", QStringLiteral("LogOrdner=") + dir + "/log/",
                           QStringLiteral("APRSFolder=") + dir + "/aprs/"};
        if (broker_)
            ini << QStringLiteral("[MQTT]") << QStringLiteral("Aktiv=1") << QStringLiteral("Server=127.0.0.1")
                << QStringLiteral("Port=%1").arg(broker_->port()) << QStringLiteral("ClientId=bench-mqtt-service")
                << QStringLiteral("Intervall=0");
        QFile f(dir + QStringLiteral("/wolke.ini"));
        if (!f.open(QIODevice::WriteOnly) || f.write(ini.join(QStringLiteral("\r\n")).toUtf8() + "\r\n") < 0) {
            problem = QStringLiteral("cannot write wolke.ini");
            return;
        }
        f.close();

        auto env = QProcessEnvironment::systemEnvironment();
        for (const char* key : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "NOTIFY_SOCKET", "WATCHDOG_USEC",
                                "WATCHDOG_PID", "CREDENTIALS_DIRECTORY", "WOLKENBOTE_MQTT_PASSWORD"})
            env.remove(QLatin1String(key));
        service_.setProcessEnvironment(env);
        service_.setStandardOutputFile(QProcess::nullDevice());
        service_.setStandardErrorFile(dir + QStringLiteral("/journal.txt"));
        service_.start(bin + QStringLiteral("/wolkenbote"),
                       {QStringLiteral("--service"), QStringLiteral("--config"), dir + QStringLiteral("/wolke.ini")});
        if (!service_.waitForStarted(5000))
            problem = QStringLiteral("the service did not start");
    }
    ~ServiceRun() { stop(); }

    // Every group has come once and the outputs were written.
    bool reading() const { return QFile::exists(tmp_.path() + QStringLiteral("/read/Wetter.txt")); }
    void begin()
    {
        startNs_ = cpuNs(service_.processId());
        startMs_ = monotonicMs();
    }
    void finish()
    {
        const CpuNs end = cpuNs(service_.processId());
        const double wallNs = (monotonicMs() - startMs_) * 1e6;
        cpuShare = double(end.all - startNs_.all) / wallNs * 100.0;
        otherThreadsShare = double(end.others - startNs_.others) / wallNs * 100.0;
        rssMb = double(rssKb(service_.processId())) / 1024.0;
    }
    void stop()
    {
        if (service_.state() != QProcess::NotRunning) {
            service_.terminate();
            if (!service_.waitForFinished(10000))
                service_.kill();
            service_.waitForFinished(5000);
        }
        if (sim_.state() != QProcess::NotRunning) {
            sim_.terminate();
            if (!sim_.waitForFinished(5000))
                sim_.kill();
        }
    }
    // From "<6>Beendet; N Gruppen gelesen, ..." once stopped.
    qint64 groupsDecoded() const
    {
        qint64 n = -1;
        for (const QByteArray& line : journal().split('\n')) {
            const qsizetype at = line.indexOf("Beendet; ");
            if (at >= 0)
                n = line.mid(at + 9).split(' ').value(0).toLongLong();
        }
        return n;
    }
    QByteArray problems() const
    {
        QList<QByteArray> lines;
        for (const QByteArray& line : journal().split('\n'))
            if (line.startsWith("<3>") || line.startsWith("<4>"))
                lines << line;
        return lines.join(" | ");
    }

    QString problem;
    double cpuShare = -1;
    double otherThreadsShare = -1;
    double rssMb = -1;

private:
    QByteArray journal() const { return readBytes(tmp_.path() + QStringLiteral("/journal.txt")); }

    const MqttBroker* broker_;
    QTemporaryDir tmp_{QDir::tempPath() + QStringLiteral("/bench-mqtt-service-XXXXXX")};
    QProcess sim_;
    QProcess service_;
    CpuNs startNs_;
    double startMs_ = 0;
};

QString percent(double v) { return fixed(v, 3) + QStringLiteral(" %"); }
QString mb(double v) { return fixed(v, 2) + QStringLiteral(" MB"); }

}  // namespace

int main(int argc, char** argv)
{
    if (printedBenchHelp(argc, argv,
        "Usage: bench-mqtt [--groups N] [--seconds N] [--speed X]\n"
        "Against a mosquitto of its own on loopback: the latency from a decoded group to its\n"
        "state at a subscriber (N groups, default 500), and the service's processor time\n"
        "with MQTT and without over N s (default 300) at X times the pace (default 12).\n"))
        return 0;
    QCoreApplication app(argc, argv);
    int groups = 500;
    int seconds = 300;
    double speed = 12;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--groups"))
            groups = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--seconds"))
            seconds = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--speed"))
            speed = std::max(1.0, args[i + 1].toDouble());
    }
    const QString bin = QCoreApplication::applicationDirPath();
    for (const char* f : {"wolkenbote", "wolkenbote-service", "wx200-sim"}) {
        if (!QFile::exists(bin + QLatin1Char('/') + QLatin1String(f))) {
            out << bin << "/" << f << " missing: build it first\n";
            return 1;
        }
    }

    const Latency latency = measureLatency(groups);
    if (!latency.problem.isEmpty()) {
        out << "latency: failed (" << latency.problem << ")\n";
    } else {
        out << "latency median: " << fixed(median(latency.ms), 2) << " ms (" << latency.ms.size()
            << " groups, poll that decodes the group to the state at a subscriber; " << spread(latency.ms) << ")\n";
        out << "latency p99: " << fixed(percentile(latency.ms, 99), 2) << " ms (target < 20 ms)\n";
        out << "states lost: " << latency.lost << "\n";
        out << "poll per group: " << fixed(latency.pollWithUs, 1) << " us with mqtt, "
            << fixed(latency.pollWithoutUs, 1) << " us without\n";
        out << "client thread: " << fixed(latency.clientPerGroupUs, 1) << " us per group, "
            << percent(latency.clientIdleShare) << " of a core with nothing to send\n";
    }
    out.flush();

    // With and without at once: the same minutes for both.
    MqttBroker broker;
    if (!broker.start()) {
        out << "cpu: failed (" << broker.error() << ")\n";
        return 1;
    }
    MqttSubscriber sub(broker);
    ServiceRun with(bin, speed, &broker), without(bin, speed, nullptr);
    for (const ServiceRun* run : {&with, &without}) {
        if (!run->problem.isEmpty()) {
            out << "cpu: failed (" << run->problem << ")\n";
            return 1;
        }
    }
    const double until = monotonicMs() + 30000;
    while (!(with.reading() && without.reading() && sub.waitFor(kStatusTopic, QByteArray("online"), 0))) {
        if (monotonicMs() > until) {
            out << "cpu: failed (no read file or no connection: " << with.problems() << without.problems() << ")\n";
            return 1;
        }
        sub.waitUntil([](const MqttSubscriber::Messages&) { return false; }, 50);
    }
    const size_t statesBefore = sub.count();
    with.begin();
    without.begin();
    sub.waitUntil([](const MqttSubscriber::Messages&) { return false; }, seconds * 1000);
    with.finish();
    without.finish();
    size_t states = 0;
    const MqttSubscriber::Messages all = sub.received();
    for (size_t i = statesBefore; i < all.size(); ++i)
        states += all[i].topic == kStateTopic ? 1 : 0;
    with.stop();
    without.stop();

    const QString over = QStringLiteral("of one core over %1 s at %2x pace, %3 simulated s")
                             .arg(seconds)
                             .arg(speed)
                             .arg(qint64(seconds * speed));
    out << "cpu with mqtt: " << percent(with.cpuShare) << " (" << over << "; " << with.groupsDecoded()
        << " groups decoded in all, " << states << " states received while measured)\n";
    out << "cpu without: " << percent(without.cpuShare) << " (" << without.groupsDecoded() << " groups decoded)\n";
    out << "cpu added at " << speed << "x pace: " << percent(with.cpuShare - without.cpuShare)
        << " (the client's thread " << percent(with.otherThreadsShare) << ", other threads without "
        << percent(without.otherThreadsShare) << ")\n";
    const double added = with.cpuShare - without.cpuShare;
    const double idle = latency.problem.isEmpty() ? latency.clientIdleShare : 0;
    out << "cpu added at the station's pace: " << percent(idle + (added - idle) / speed) << " (target < 0.05 %)\n";
    out << "rss with mqtt: " << mb(with.rssMb) << "\n";
    out << "rss without: " << mb(without.rssMb) << "\n";
    out << "rss added: " << mb(with.rssMb - without.rssMb) << " (target < 2 MB)\n";
    for (const auto& [name, run] : {std::pair{"with mqtt", &with}, std::pair{"without", &without}})
        if (!run->problems().isEmpty())
            out << "journal " << name << ": " << run->problems() << "\n";
    out.flush();
    return 0;
}
