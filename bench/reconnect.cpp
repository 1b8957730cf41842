// Reconnect benchmark: the station's port pulled and plugged in again behind
// the same name (a symbolic link, as the stable names under
// /dev/serial/by-id/ are), on pseudo-terminals made here.
// Prints
//   back to first group:  from the retry that reopens the port (the service
//                         holds the new device) to the first group on it
//                         decoded, seen in the read file ("Wetter.txt",
//                         written every ReadInterval ms); median of the rounds
//   restore to reopen:    from the device being back to the service holding
//                         it: the back-off wait, median of the same rounds
//   cpu waiting:          the service with its port missing, time on a
//                         processor over N s as a share of one core, and its
//                         wake-ups (voluntary context switches)
//   fds, rss after 1000 reconnects: the station core in this process on
//                         real pseudo-terminals with QSerialPort, its
//                         monotonic clock moved on by hand so that no back-off
//                         is waited for; and the messages it gave meanwhile
//   build/bin/bench-reconnect [--seconds N] [--rounds N] [--cycles N]
//                             [--outage-ms N] [--read-interval MS]
// wolkenbote and wolkenbote-service are taken from the folder of this program.
#include "bench_support.h"

#include "core/station_core.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "platform/qt_serial_port.h"
#include "platform/regional_formats.h"
#include "station/station_link.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

QTextStream out(stdout);

// Polls `done` every millisecond until it holds or `ms` have passed; returns
// the time it first held, or a negative number.
void sleepMs(double ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
}

template <typename F>
double waitUntil(F done, double ms)
{
    const double until = monotonicMs() + ms;
    for (;;) {
        if (done())
            return monotonicMs();
        if (monotonicMs() > until)
            return -1;
        ::usleep(1000);
    }
}

// The far end of a pseudo-terminal: what the station would be. The slave is
// held open here too, raw, so the line keeps its settings between openings.
class Pty {
public:
    Pty()
    {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
            hangUp();
            return;
        }
        path_ = QString::fromLocal8Bit(::ptsname(master_));
        slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios tio{};
        if (slave_ < 0 || ::tcgetattr(slave_, &tio) != 0) {
            hangUp();
            return;
        }
        ::cfmakeraw(&tio);
        ::tcsetattr(slave_, TCSANOW, &tio);
    }
    ~Pty() { hangUp(); }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    bool ok() const { return master_ >= 0 && slave_ >= 0; }
    QString path() const { return path_; }
    bool send(const QByteArray& bytes) { return ::write(master_, bytes.constData(), bytes.size()) == bytes.size(); }
    // The adapter pulled: the program's reads fail from now on.
    void hangUp()
    {
        if (master_ >= 0)
            ::close(master_);
        if (slave_ >= 0)
            ::close(slave_);
        master_ = slave_ = -1;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    QString path_;
};

// A good wind group (0xCF) carrying only a wind speed of `tenths` / 10 m/s
// (0..99), its checksum the byte sum.
QByteArray windGroup(int tenths)
{
    QByteArray g(27, '\0');
    const auto bcd = uint8_t((tenths / 10) << 4 | tenths % 10);
    g[0] = char(0xCF);
    g[1] = char(bcd);
    g[26] = char(uint8_t(0xCF + bcd));
    return g;
}

// How the read file shows that speed, either decimal separator.
bool showsSpeed(const QByteArray& text, int tenths)
{
    const QByteArray whole = QByteArray::number(tenths / 10), tenth = QByteArray::number(tenths % 10);
    return text.contains(' ' + whole + '.' + tenth + " m/s") || text.contains(' ' + whole + ',' + tenth + " m/s");
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Points `link` at `device` in one step: an opener finds the old target or
// the new one, never no link at all.
bool pointLink(const QString& link, const QString& device)
{
    const QByteArray next = QFile::encodeName(link + QStringLiteral(".next"));
    ::unlink(next.constData());
    return ::symlink(QFile::encodeName(device).constData(), next.constData()) == 0 &&
           ::rename(next.constData(), QFile::encodeName(link).constData()) == 0;
}

// Whether the process has the device open, from its descriptors in /proc.
bool holdsDevice(qint64 pid, const QString& device)
{
    const QByteArray fds = QStringLiteral("/proc/%1/fd").arg(pid).toLocal8Bit();
    const QByteArray wanted = QFile::encodeName(device);
    DIR* dir = ::opendir(fds.constData());
    if (!dir)
        return false;
    bool held = false;
    while (dirent* e = ::readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        char target[PATH_MAX];
        const ssize_t n = ::readlinkat(::dirfd(dir), e->d_name, target, sizeof target);
        if (n > 0 && QByteArray(target, n) == wanted) {
            held = true;
            break;
        }
    }
    ::closedir(dir);
    return held;
}

// Descriptors this process has open, not counting the one that lists them.
int openDescriptors()
{
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir)
        return -1;
    int n = 0;
    while (dirent* e = ::readdir(dir))
        if (e->d_name[0] != '.' && QByteArray(e->d_name).toInt() != ::dirfd(dir))
            ++n;
    ::closedir(dir);
    return n;
}

// ---------------------------------------------------------------- the service

bool writeIni(const QString& dir, const QString& port, int readInterval)
{
    for (const char* sub : {"read", "import", "log", "aprs"})
        QDir(dir).mkpath(QLatin1String(sub));
    const QStringList lines = {
        QStringLiteral("[Alles]"), QStringLiteral("Comport=") + port, QStringLiteral("ActiveAtStratup=1"),
        QStringLiteral("WinGTImport=") + dir + QStringLiteral("/import/"),
        QStringLiteral("WinGTRead=") + dir + QStringLiteral("/read/"),
        QStringLiteral("LogOrdner=") + dir + QStringLiteral("/log/"),
        QStringLiteral("APRSFolder=") + dir + QStringLiteral("/aprs/"),
        QStringLiteral("ReadInterval=%1").arg(readInterval), QStringLiteral("ImportInterval=14400000"),
        QStringLiteral("LogInterval=600000")};
    QFile f(dir + QStringLiteral("/wolke.ini"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    return true;
}

// "wolkenbote --service" as a service manager without a notify socket starts
// it: the poll then sleeps a second at a time between groups.
bool startService(QProcess& p, const QString& program, const QString& dir, const QString& errName)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "NOTIFY_SOCKET", "WATCHDOG_USEC",
                             "WATCHDOG_PID", "QT_LOGGING_RULES"})
        env.remove(QLatin1String(name));
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(dir + QLatin1Char('/') + errName);
    p.start(program, {QStringLiteral("--service"), QStringLiteral("--config"), dir + QStringLiteral("/wolke.ini")});
    return p.waitForStarted(5000);
}

void stopService(QProcess& p)
{
    p.terminate();
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

// Journal lines of the service holding `text`.
int journalLines(const QString& errPath, const QByteArray& text)
{
    int n = 0;
    for (const QByteArray& line : readBytes(errPath).split('\n'))
        n += line.contains(text) ? 1 : 0;
    return n;
}

QString journalTail(const QString& errPath)
{
    const QList<QByteArray> lines = readBytes(errPath).trimmed().split('\n');
    QStringList tail;
    for (qsizetype i = std::max<qsizetype>(0, lines.size() - 4); i < lines.size(); ++i)
        tail << QString::fromUtf8(lines[i]);
    return tail.join(QStringLiteral(" | "));
}

// Yank-and-restore rounds against the real service.
void measureRounds(const QString& program, const QString& dir, int rounds, int outageMs, int readInterval)
{
    const QString link = dir + QStringLiteral("/station");
    const QString readFile = dir + QStringLiteral("/read/Wetter.txt");
    const QString errPath = dir + QStringLiteral("/rounds.err");
    auto pty = std::make_unique<Pty>();
    if (!pty->ok() || !pointLink(link, pty->path()) || !writeIni(dir, link, readInterval)) {
        out << "back to first group: failed (no pseudo-terminal, link or settings file)\n";
        return;
    }
    QProcess service;
    if (!startService(service, program, dir, QStringLiteral("rounds.err"))) {
        out << "back to first group: failed (" << program << " did not start)\n";
        return;
    }
    const qint64 pid = service.processId();
    const auto fail = [&](const QString& why) {
        out << "back to first group: failed (" << why << "; " << journalTail(errPath) << ")\n";
        stopService(service);
    };
    if (waitUntil([&] { return holdsDevice(pid, pty->path()); }, 10000) < 0)
        return fail(QStringLiteral("the first device was never opened"));
    // Reading before the first pull, so the line is known good.
    pty->send(windGroup(10));
    if (waitUntil([&] { return showsSpeed(readBytes(readFile), 10); }, 10000) < 0)
        return fail(QStringLiteral("the first group was never read"));

    std::vector<double> back, wait, lostToReopen;
    for (int round = 0; round < rounds; ++round) {
        // Made before the old one goes, so it never gets the old number and
        // the link really moves.
        auto next = std::make_unique<Pty>();
        if (!next->ok())
            return fail(QStringLiteral("no pseudo-terminal"));
        const QString old = pty->path();
        pty->hangUp();
        const double lost = waitUntil([&] { return !holdsDevice(pid, old); }, 10000);
        if (lost < 0)
            return fail(QStringLiteral("round %1: the lost device was never let go").arg(round + 1));
        sleepMs(lost + outageMs - monotonicMs());
        if (!pointLink(link, next->path()))
            return fail(QStringLiteral("the link could not be moved"));
        const double restored = monotonicMs();
        const double reopened = waitUntil([&] { return holdsDevice(pid, next->path()); },
                                          2.5 * StationLink::MaxRetryMs);
        if (reopened < 0)
            return fail(QStringLiteral("round %1: never reopened").arg(round + 1));
        const int tenths = 11 + round % 89;
        next->send(windGroup(tenths));
        const double decoded = waitUntil([&] { return showsSpeed(readBytes(readFile), tenths); }, 10000);
        if (decoded < 0)
            return fail(QStringLiteral("round %1: the group on the reopened line was never read").arg(round + 1));
        back.push_back(decoded - reopened);
        wait.push_back(reopened - restored);
        lostToReopen.push_back(reopened - lost);
        pty = std::move(next);
    }
    stopService(service);

    out << "back to first group: " << fixed(median(back), 0) << " ms (median of " << rounds << " rounds, "
        << spread(back) << "; reopen to the group in the read file, written every " << readInterval << " ms)\n";
    out << "restore to reopen: " << fixed(median(wait), 0) << " ms (median, " << spread(wait)
        << "; the device back " << outageMs << " ms after the line was lost, reopened "
        << fixed(median(lostToReopen), 0) << " ms after it)\n";
    out << "service messages: " << journalLines(errPath, "kann nich geöffnet werden") << " lost, "
        << journalLines(errPath, "ist wieder da") << " back, " << journalLines(errPath, "<3>") << " errors in all, over "
        << rounds << " rounds\n";
    out.flush();
}

// The service with its port missing: retrying now and then, otherwise asleep.
void measureWaiting(const QString& program, const QString& dir, int seconds)
{
    const QString errPath = dir + QStringLiteral("/waiting.err");
    writeIni(dir, dir + QStringLiteral("/absent"), 3000);
    QProcess service;
    if (!startService(service, program, dir, QStringLiteral("waiting.err"))) {
        out << "cpu waiting: failed (" << program << " did not start)\n";
        return;
    }
    const qint64 pid = service.processId();
    if (waitUntil([&] { return journalLines(errPath, "kann nich geöffnet werden") > 0; }, 10000) < 0) {
        out << "cpu waiting: failed (no word of the missing port; " << journalTail(errPath) << ")\n";
        stopService(service);
        return;
    }
    // Past the start-up's own work and the first quick retries.
    sleepMs(2000);
    const SchedFigures s0 = schedFigures(pid);
    const double t0 = monotonicMs();
    sleepMs(seconds * 1000.0);
    const SchedFigures s1 = schedFigures(pid);
    const double wall = (monotonicMs() - t0) / 1000.0;
    const double rssMb = statusValue(pid, "VmRSS") / 1024.0;
    const bool stillWaiting = service.state() == QProcess::Running;
    stopService(service);

    out << "cpu waiting: " << fixed(100.0 * double(s1.runNs - s0.runNs) / 1e9 / wall, 4) << " % (of one core, "
        << fixed(wall, 1) << " s with the port missing, all threads)\n";
    out << "wakeups waiting: " << fixed(double(s1.wakeups - s0.wakeups) / wall, 2) << " per second\n";
    out << "rss waiting: " << fixed(rssMb, 1) << " MB\n";
    out << "messages waiting: " << journalLines(errPath, "kann nich geöffnet werden") << " (journal lines saying the port "
        << "cannot be opened" << (stillWaiting ? "" : "; the service had ended") << ")\n";
    out.flush();
}

// ---------------------------------------------------------------- in process

// Real date and time; the monotonic count moves only when told, so a back-off
// is over at once.
class HandClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 monotonicMs() const override { return ms; }
    qint64 ms = 1000;
};

// Counts what would have been said, by caption.
class CountingPrompter : public Prompter {
public:
    void message(const QString&, const QString& caption) override { ++said[caption]; }
    void information(const QString&, const QString& caption) override { ++said[caption + QStringLiteral(" (info)")]; }
    bool confirm(const QString&, const QString& caption) override
    {
        ++said[caption + QStringLiteral(" (question)")];
        return false;
    }
    int total() const
    {
        int n = 0;
        for (int c : said)
            n += c;
        return n;
    }
    QMap<QString, int> said;
};

// One pull and plug-in, with a group before it. Returns an empty text or
// what went wrong.
QString reconnectOnce(StationCore& core, HandClock& clock, std::unique_ptr<Pty>& pty, const QString& link,
                      int& retryTicks)
{
    const auto spin = [](auto done) {
        const double until = monotonicMs() + 5000;
        while (!done()) {
            if (monotonicMs() > until)
                return false;
            QCoreApplication::processEvents();
        }
        return true;
    };
    const uint64_t decoded = core.groupsDecoded();
    if (!pty->send(windGroup(42)))
        return QStringLiteral("the group could not be sent");
    if (!spin([&] {
            core.Timer1Timer();
            return core.groupsDecoded() > decoded;
        }))
        return QStringLiteral("the group was never decoded");

    auto next = std::make_unique<Pty>();
    if (!next->ok())
        return QStringLiteral("no pseudo-terminal");
    pty->hangUp();
    if (!spin([&] { return core.waiting(); }))
        return QStringLiteral("the pulled line was never noticed");
    if (!pointLink(link, next->path()))
        return QStringLiteral("the link could not be moved");
    clock.ms += StationLink::MaxRetryMs + 1000;
    if (!spin([&] {
            ++retryTicks;
            core.Timer1Timer();
            return !core.waiting();
        }))
        return QStringLiteral("never reopened");
    if (!core.portOpen())
        return QStringLiteral("no longer waiting, but the port is not open");
    pty = std::move(next);
    return {};
}

void measureInProcess(int cycles)
{
    constexpr int warmUp = 20;
    QTemporaryDir tmp(QDir::tempPath() + QStringLiteral("/bench-reconnect-core-XXXXXX"));
    const QString folder = tmp.path() + QLatin1Char('/');
    const QString link = tmp.path() + QStringLiteral("/station");
    auto pty = std::make_unique<Pty>();
    if (!tmp.isValid() || !pty->ok() || !pointLink(link, pty->path())) {
        out << "fds after " << cycles << " reconnects: failed (no folder, pseudo-terminal or link)\n";
        return;
    }

    HandClock clock;
    CountingPrompter prompter;
    QtSerialPort serial;
    const RegionalFormats regional = RegionalFormats::german();
    StationRecords records;
    records.ProgramFolder = folder;
    StationCore core(records, serial, prompter, clock, regional);
    {
        const SettingsStore::Edit s = records.settings.edit();
        s->ImportFolder = s->ReadFolder = s->LogFolder = s->AprsFolder = folder;
    }
    serial.setPortName(link);
    core.C1Click();
    if (!core.active() || core.waiting()) {
        out << "fds after " << cycles << " reconnects: failed (the link did not come on)\n";
        return;
    }

    int retryTicks = 0;
    for (int i = 0; i < warmUp; ++i) {
        const QString problem = reconnectOnce(core, clock, pty, link, retryTicks);
        if (!problem.isEmpty()) {
            out << "fds after " << cycles << " reconnects: failed (warm-up " << i + 1 << ": " << problem << ")\n";
            return;
        }
    }
    const int fdsBefore = openDescriptors();
    const qint64 rssBefore = statusValue(::getpid(), "VmRSS");
    prompter.said.clear();
    retryTicks = 0;
    const uint64_t decodedBefore = core.groupsDecoded();
    const double t0 = monotonicMs();
    int done = 0;
    QString problem;
    for (; done < cycles && problem.isEmpty(); ++done)
        problem = reconnectOnce(core, clock, pty, link, retryTicks);
    const double seconds = (monotonicMs() - t0) / 1000.0;
    if (!problem.isEmpty())
        --done;
    const int fdsAfter = openDescriptors();
    const qint64 rssAfter = statusValue(::getpid(), "VmRSS");

    if (!problem.isEmpty())
        out << "reconnects: stopped after " << done << " of " << cycles << " (" << problem << ")\n";
    out << "fds after " << done << " reconnects: before " << fdsBefore << ", after " << fdsAfter << "\n";
    out << "rss after " << done << " reconnects: before " << rssBefore << " KB, after " << rssAfter << " KB\n";
    QStringList said;
    for (auto it = prompter.said.cbegin(); it != prompter.said.cend(); ++it)
        said << QStringLiteral("%1: %2").arg(it.key()).arg(it.value());
    out << "messages: " << prompter.total() << " (" << said.join(QStringLiteral(", ")) << "; " << done
        << " lost lines)\n";
    out << "reconnects per second: " << fixed(done / seconds, 0) << " (" << core.groupsDecoded() - decodedBefore
        << " groups decoded, " << retryTicks << " poll ticks to reopen)\n";
    out.flush();
}

}  // namespace

int main(int argc, char** argv)
{
    if (printedBenchHelp(argc, argv,
        "Usage: bench-reconnect [--seconds N] [--rounds N] [--cycles N] [--outage-ms N]\n"
        "                       [--read-interval MS]\n"
        "The port pulled and plugged in again on pseudo-terminals: time back to the first\n"
        "group and to the reopen (median of N rounds, default 10), processor time while the\n"
        "port is missing (N s, default 30), and descriptors and memory after N reconnects\n"
        "(default 1000).\n"))
        return 0;
    QCoreApplication app(argc, argv);
    int seconds = 30;
    int rounds = 10;
    int cycles = 1000;
    int outageMs = 2000;
    int readInterval = 100;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        const int value = args[i + 1].toInt();
        if (args[i] == QLatin1String("--seconds"))
            seconds = std::max(1, value);
        else if (args[i] == QLatin1String("--rounds"))
            rounds = std::max(1, value);
        else if (args[i] == QLatin1String("--cycles"))
            cycles = std::max(1, value);
        else if (args[i] == QLatin1String("--outage-ms"))
            outageMs = std::max(0, value);
        else if (args[i] == QLatin1String("--read-interval"))
            readInterval = std::max(1, value);
    }

    const QString bin = QCoreApplication::applicationDirPath();
    for (const char* f : {"wolkenbote", "wolkenbote-service"}) {
        if (!QFile::exists(bin + QLatin1Char('/') + QLatin1String(f))) {
            out << bin << "/" << f << " missing: build it first\n";
            return 1;
        }
    }
    const QString program = bin + QStringLiteral("/wolkenbote");
    QTemporaryDir tmp(QDir::tempPath() + QStringLiteral("/bench-reconnect-XXXXXX"));
    if (!tmp.isValid()) {
        out << "no temporary folder\n";
        return 1;
    }
    out << "bench-reconnect: " << program << " --service, folder " << tmp.path() << "\n";
    out.flush();

    measureRounds(program, tmp.path(), rounds, outageMs, readInterval);
    measureWaiting(program, tmp.path(), seconds);
    measureInProcess(cycles);
    return 0;
}
