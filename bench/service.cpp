// Service benchmark: "wolkenbote --service" started the way a service manager
// starts it (no display, a notify socket of its own, the watchdog of the
// unit: WATCHDOG_USEC=30 s), in a temporary folder with its own wolke.ini.
// Prints
//   ready:           fork to READY=1, median of the starts, on the simulator
//   stop:            SIGTERM to exit, median of the same starts
//   rss:             resident memory after 20 s on the simulator (10x pace),
//                    the lean wolkenbote-service it exec()s into, and the
//                    service in the window program's own process
//   groups decoded:  over those 20 s, with the groups the simulator sent
//   idle cpu:        utime + stime over N s with the link on a silent
//                    pseudo-terminal, as a share of one core
//   build/bin/bench-service [--seconds N] [--starts N]
// wolkenbote, wolkenbote-service and wx200-sim are taken from the folder of
// this program.
#include "bench_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

QTextStream out(stdout);

// The unit's WatchdogSec=30.
constexpr const char* WatchdogUsec = "30000000";

// The datagram socket a service manager listens on, in the temporary folder.
class NotifySocket {
public:
    explicit NotifySocket(const QString& path) : path_(path)
    {
        fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray p = QFile::encodeName(path);
        if (fd_ < 0 || size_t(p.size()) >= sizeof addr.sun_path) {
            ok_ = false;
            return;
        }
        std::copy(p.begin(), p.end(), addr.sun_path);
        ok_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~NotifySocket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool ok() const { return ok_; }
    QString path() const { return path_; }

    // Waits until a message holds `line` (one of its lines) or `untilMs`
    // (monotonic) has passed; every message meanwhile goes to `seen`. Returns
    // the time it came, or a negative number.
    double waitFor(const QByteArray& line, double untilMs, QList<QByteArray>* seen = nullptr)
    {
        for (;;) {
            char buffer[4096];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n >= 0) {
                const double at = monotonicMs();
                const QByteArray message(buffer, n);
                if (seen)
                    *seen << message;
                if (!line.isEmpty() && message.split('\n').contains(line))
                    return at;
                continue;
            }
            const double left = untilMs - monotonicMs();
            if (left <= 0)
                return -1;
            pollfd p{fd_, POLLIN, 0};
            ::poll(&p, 1, int(std::min(left, 1000.0)) + 1);
        }
    }

private:
    QString path_;
    int fd_ = -1;
    bool ok_ = false;
};

// A service process of ours, started with fork and exec so that the time
// from fork on is ours to measure.
struct Service {
    pid_t pid = -1;
    double forkedMs = 0;
    QString errPath;
};

Service startService(const QString& program, const QString& config, const NotifySocket& notify, const QString& errPath)
{
    // All of it made before the fork: the child only execs.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string var(*e);
        const std::string name = var.substr(0, var.find('='));
        if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "QT_QPA_PLATFORM" || name == "NOTIFY_SOCKET" ||
            name == "WATCHDOG_USEC" || name == "WATCHDOG_PID" || name == "QT_LOGGING_RULES")
            continue;
        env.push_back(var);
    }
    env.push_back("NOTIFY_SOCKET=" + notify.path().toStdString());
    env.push_back(std::string("WATCHDOG_USEC=") + WatchdogUsec);
    env.push_back("QT_LOGGING_RULES=wolkenbote.station.info=true");
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string prog = QFile::encodeName(program).toStdString();
    std::string service = "--service", configOption = "--config", configFile = QFile::encodeName(config).toStdString();
    char* argv[] = {prog.data(), service.data(), configOption.data(), configFile.data(), nullptr};
    const int err = ::open(QFile::encodeName(errPath).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);

    Service s;
    s.errPath = errPath;
    s.forkedMs = monotonicMs();
    s.pid = ::fork();
    if (s.pid == 0) {
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(err, 2);
        ::execve(argv[0], argv, envp.data());
        ::_exit(127);
    }
    ::close(err);
    ::close(null);
    return s;
}

// SIGTERM and the wait for the end (a kill after ten seconds). Returns the
// milliseconds it took and sets `status` to the exit status, or -1.
double stopService(Service& s, int& status)
{
    status = -1;
    if (s.pid <= 0)
        return 0;
    const double t0 = monotonicMs();
    ::kill(s.pid, SIGTERM);
    for (;;) {
        int ws = 0;
        const pid_t r = ::waitpid(s.pid, &ws, WNOHANG);
        if (r == s.pid) {
            if (WIFEXITED(ws))
                status = WEXITSTATUS(ws);
            break;
        }
        if (r < 0 && errno != EINTR)
            break;
        if (monotonicMs() - t0 > 10000)
            ::kill(s.pid, SIGKILL);
        ::usleep(1000);
    }
    s.pid = -1;
    return monotonicMs() - t0;
}

// "<6>Beendet; N Gruppen gelesen, M verworfen." at the end of the journal.
qint64 groupsDecoded(const QString& errPath)
{
    QFile f(errPath);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    qint64 n = -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const qsizetype at = line.indexOf("Beendet; ");
        if (at >= 0)
            n = line.mid(at + 9).split(' ').value(0).toLongLong();
    }
    return n;
}

QString journalProblems(const QString& errPath)
{
    QFile f(errPath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList problems;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.isEmpty() && !line.startsWith("<6>") && !line.startsWith("wolkenbote.station:"))
            problems << QString::fromUtf8(line);
    return problems.join(QStringLiteral(" | "));
}

bool writeIni(const QString& dir, const QString& port)
{
    for (const char* sub : {"read", "import", "log", "aprs"})
        QDir(dir).mkpath(QLatin1String(sub));
    // The outputs every six seconds, as the soak has them at ten times the pace.
    const QStringList lines = {
        QStringLiteral("[Alles]"), QStringLiteral("Comport=") + port, QStringLiteral("ActiveAtStratup=1"),
        QStringLiteral("WinGTImport=") + dir + QStringLiteral("/import/"),
        QStringLiteral("WinGTRead=") + dir + QStringLiteral("/read/"),
        QStringLiteral("LogOrdner=") + dir + QStringLiteral("/log/"),
        QStringLiteral("APRSFolder=") + dir + QStringLiteral("/aprs/"), QStringLiteral("ReadInterval=6000"),
        QStringLiteral("ImportInterval=6000"), QStringLiteral("LogInterval=6000"), QStringLiteral("LogUpdate=0"),
        QStringLiteral("MaxProfil=2"), QStringLiteral("[Profile]"), QStringLiteral("Profil1=Lokal"),
        QStringLiteral("Profil2=DB0XYZ")};
    QFile f(dir + QStringLiteral("/wolke.ini"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    return true;
}

// The simulator at ten times the station's pace, logging every group sent.
bool startSimulator(QProcess& sim, QString& port)
{
    sim.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/wx200-sim"));
    sim.setArguments({QStringLiteral("--speed"), QStringLiteral("10"), QStringLiteral("--log")});
    sim.start();
    if (!sim.waitForStarted(5000) || !sim.waitForReadyRead(5000))
        return false;
    port = QString::fromLocal8Bit(sim.readLine()).trimmed();
    return port.startsWith(QLatin1String("/dev/"));
}

// Groups the simulator logged as sent between two monotonic times: "<ms>
// <header> <ok|bad> <monotonic us>" lines.
int groupsSent(const QByteArray& log, double fromMs, double toMs)
{
    int n = 0;
    for (const QByteArray& line : log.split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        bool ok = false;
        const double at = f.size() >= 4 ? f[3].toLongLong(&ok) / 1000.0 : 0;
        n += ok && at >= fromMs && at <= toMs ? 1 : 0;
    }
    return n;
}

void stopSimulator(QProcess& sim)
{
    sim.terminate();
    if (!sim.waitForFinished(5000))
        sim.kill();
}

struct Starts {
    double readyMs = -1;
    double minMs = 0, maxMs = 0;
    double stopMs = 0;
    QString problem;
};

// `count` starts to READY=1 and stops, one after the other.
Starts measureStarts(const QString& program, const QString& dir, NotifySocket& notify, int count)
{
    std::vector<double> ready, stop;
    Starts result;
    for (int i = 0; i < count; ++i) {
        Service s = startService(program, dir + QStringLiteral("/wolke.ini"), notify, dir + QStringLiteral("/start.err"));
        const double at = notify.waitFor("READY=1", s.forkedMs + 10000);
        int status = 0;
        stop.push_back(stopService(s, status));
        if (at < 0 || status != 0) {
            result.problem = QStringLiteral("start %1: %2, exit %3: %4")
                                 .arg(i + 1)
                                 .arg(at < 0 ? QStringLiteral("no READY=1") : QStringLiteral("ready"))
                                 .arg(status)
                                 .arg(journalProblems(s.errPath));
            return result;
        }
        ready.push_back(at - s.forkedMs);
        // STOPPING=1 and whatever else came on the way out.
        notify.waitFor({}, monotonicMs());
    }
    result.readyMs = median(ready);
    result.minMs = *std::min_element(ready.begin(), ready.end());
    result.maxMs = *std::max_element(ready.begin(), ready.end());
    result.stopMs = median(stop);
    return result;
}

struct Feed {
    double rssMb = -1;
    qint64 decoded = -1;
    int sent = 0;
    QString problem;
};

// `seconds` on a fresh simulator; the resident size at the end of them.
Feed measureFeed(const QString& program, const QString& dir, NotifySocket& notify, int seconds)
{
    Feed result;
    QProcess sim;
    QString port;
    if (!startSimulator(sim, port)) {
        result.problem = QStringLiteral("wx200-sim did not start");
        return result;
    }
    writeIni(dir, port);
    Service s = startService(program, dir + QStringLiteral("/wolke.ini"), notify, dir + QStringLiteral("/feed.err"));
    const double readyAt = notify.waitFor("READY=1", s.forkedMs + 10000);
    if (readyAt >= 0) {
        notify.waitFor({}, readyAt + seconds * 1000.0);
        result.rssMb = statusValue(s.pid, "VmRSS") / 1024.0;
    }
    const double stoppedAt = monotonicMs();
    int status = 0;
    stopService(s, status);
    stopSimulator(sim);
    result.decoded = groupsDecoded(s.errPath);
    result.sent = groupsSent(sim.readAllStandardError(), readyAt, stoppedAt);
    if (readyAt < 0 || status != 0)
        result.problem = QStringLiteral("%1, exit %2: %3")
                             .arg(readyAt < 0 ? QStringLiteral("no READY=1") : QStringLiteral("ran"))
                             .arg(status)
                             .arg(journalProblems(s.errPath));
    return result;
}

QString mb(double v) { return fixed(v, 1) + QStringLiteral(" MB"); }

}  // namespace

int main(int argc, char** argv)
{
    if (printedBenchHelp(argc, argv,
        "Usage: bench-service [--seconds N] [--starts N]\n"
        "Starts \"wolkenbote --service\" as a service manager does: time to READY=1 and to\n"
        "exit after SIGTERM (median of N starts, default 5), resident memory and groups\n"
        "decoded on the simulator, and processor time on a silent line over N s (default 30).\n"))
        return 0;
    QCoreApplication app(argc, argv);
    int idleSeconds = 30;
    int starts = 5;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--seconds"))
            idleSeconds = std::max(1, args[i + 1].toInt());
        if (args[i] == QLatin1String("--starts"))
            starts = std::max(1, args[i + 1].toInt());
    }
    const int feedSeconds = 20;

    const QString bin = QCoreApplication::applicationDirPath();
    for (const char* f : {"wolkenbote", "wolkenbote-service", "wx200-sim"}) {
        if (!QFile::exists(bin + QLatin1Char('/') + QLatin1String(f))) {
            out << bin << "/" << f << " missing: build it first\n";
            return 1;
        }
    }
    QTemporaryDir tmp(QDir::tempPath() + QStringLiteral("/bench-service-XXXXXX"));
    NotifySocket notify(tmp.path() + QStringLiteral("/notify"));
    if (!tmp.isValid() || !notify.ok()) {
        out << "no temporary folder or notify socket\n";
        return 1;
    }
    // The window program alone: "--service" finds no lean program beside it
    // and runs the service in its own process.
    const QString lean = bin + QStringLiteral("/wolkenbote");
    const QString alone = tmp.path() + QStringLiteral("/alone/wolkenbote");
    QDir(tmp.path()).mkpath(QStringLiteral("alone"));
    QFile::copy(lean, alone);
    const QString dir = tmp.path();
    out << "bench-service: " << lean << " --service, folder " << dir << "\n";
    out.flush();

    // Start to READY=1, on the simulator.
    {
        QProcess sim;
        QString port;
        if (!startSimulator(sim, port)) {
            out << "wx200-sim did not start\n";
            return 1;
        }
        writeIni(dir, port);
        for (const auto& [name, program] : {std::pair{"", lean}, std::pair{" in-process", alone}}) {
            const Starts s = measureStarts(program, dir, notify, starts);
            if (!s.problem.isEmpty()) {
                out << "ready" << name << ": failed (" << s.problem << ")\n";
                continue;
            }
            out << "ready" << name << ": " << fixed(s.readyMs, 0) << " ms (median of " << starts << " starts, "
                << fixed(s.minMs, 0) << ".." << fixed(s.maxMs, 0) << " ms; target < 200 ms)\n";
            out << "stop" << name << ": " << fixed(s.stopMs, 0) << " ms (SIGTERM to exit, median)\n";
            out.flush();
        }
        stopSimulator(sim);
    }

    // Resident memory after a while of reading the simulator.
    const Feed leanFeed = measureFeed(lean, dir, notify, feedSeconds);
    const Feed aloneFeed = measureFeed(alone, dir, notify, feedSeconds);
    if (!leanFeed.problem.isEmpty())
        out << "lean service: " << leanFeed.problem << "\n";
    if (!aloneFeed.problem.isEmpty())
        out << "in-process service: " << aloneFeed.problem << "\n";
    out << "rss: " << mb(leanFeed.rssMb) << " (after " << feedSeconds
        << " s on the simulator at 10x pace; target < 20 MB)\n";
    out << "rss lean: " << mb(leanFeed.rssMb) << " (exec'd into wolkenbote-service)\n";
    out << "rss in-process: " << mb(aloneFeed.rssMb) << " (wolkenbote alone, the window libraries loaded)\n";
    out << "groups decoded: " << leanFeed.decoded << " lean, " << aloneFeed.decoded << " in-process (the simulator sent "
        << leanFeed.sent << " and " << aloneFeed.sent << " while they ran)\n";
    out.flush();

    // Idle: the link open on a pseudo-terminal nobody writes to.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        out << "idle cpu: no pseudo-terminal\n";
        return 1;
    }
    writeIni(dir, QString::fromLocal8Bit(::ptsname(master)));
    Service s = startService(lean, dir + QStringLiteral("/wolke.ini"), notify, dir + QStringLiteral("/idle.err"));
    const double readyAt = notify.waitFor("READY=1", s.forkedMs + 10000);
    if (readyAt < 0) {
        int status = 0;
        stopService(s, status);
        out << "idle cpu: no READY=1 (" << journalProblems(s.errPath) << ")\n";
        return 1;
    }
    // Past the start-up's own work.
    notify.waitFor({}, readyAt + 1000);
    const long tick = ::sysconf(_SC_CLK_TCK);
    const qint64 ticks0 = cpuTicks(s.pid);
    const SchedFigures sched0 = schedFigures(s.pid);
    const double t0 = monotonicMs();
    QList<QByteArray> messages;
    notify.waitFor({}, t0 + idleSeconds * 1000.0, &messages);
    const qint64 ticks = cpuTicks(s.pid) - ticks0;
    const SchedFigures sched1 = schedFigures(s.pid);
    const double wall = (monotonicMs() - t0) / 1000.0;
    const double idleRss = statusValue(s.pid, "VmRSS") / 1024.0;
    int status = 0;
    stopService(s, status);
    ::close(master);
    const auto pings = std::count_if(messages.begin(), messages.end(),
                                     [](const QByteArray& m) { return m.split('\n').contains("WATCHDOG=1"); });

    out << "idle cpu: " << fixed(100.0 * double(ticks) / double(tick) / wall, 3) << " % of a core (" << ticks
        << " ticks of " << 1000 / tick << " ms in " << fixed(wall, 1) << " s; target < 0.05 %)\n";
    out << "idle cpu exact: " << fixed(100.0 * double(sched1.runNs - sched0.runNs) / 1e9 / wall, 4)
        << " % of a core (time on a processor, all threads)\n";
    out << "idle wakeups: " << fixed(double(sched1.wakeups - sched0.wakeups) / wall, 1) << " per second\n";
    out << "idle watchdog pings: " << pings << " in " << fixed(wall, 1) << " s (WATCHDOG_USEC=" << WatchdogUsec
        << ")\n";
    out << "rss idle: " << mb(idleRss) << "\n";
    if (status != 0)
        out << "idle service: exit " << status << ": " << journalProblems(s.errPath) << "\n";
    return 0;
}
