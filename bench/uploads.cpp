// Weather networks benchmark: what sending to Weather Underground,
// PWSweather, WOW and Windy costs, against an HTTPS server of its own on
// loopback (tests/support/https_server.h, a throw-away authority) run as a
// second process, so that this process's figures are the sender's alone.
// Prints
//   latency median, p99:  from the send's trigger (the output's step, as the
//                         poll calls it when a send is due) to the server's
//                         receipt of the whole request: building the query,
//                         Qt Network's connection, the TLS handshake (a new
//                         connection each time: the server closes it) and
//                         the request. Both ends read the same monotonic
//                         clock.
//   cpu per send:         this process's processor time per send, all
//                         threads (Qt's network thread included), answer
//                         read and said
//   poll's part:          the four outputs' step at a poll tick that sends
//                         nothing (the comparison with the time due)
//   cpu added at the station's pace: all four networks at their 5-minute
//                         default and the poll's 10 ticks a second, as a
//                         share of one core
//   rss added:            resident memory after the sends less before the
//                         sender and the outputs were made (Qt Network and
//                         OpenSSL loaded, their caches filled); sends in a
//                         hot loop leave freed memory in malloc's arenas,
//                         so also once malloc_trim gave it back
//   memory added (smaps): the same once trimmed, from /proc/self/smaps:
//                         Rss, Pss (shared pages divided among the
//                         processes mapping them), private pages,
//                         anonymous pages (the process's own: the heap,
//                         other threads' stacks and malloc arenas), and the
//                         pages of library files, with the libraries that
//                         added most
//   heap in use added:    what the heap holds after the sends less before
//                         (mallinfo2): a leak would grow it with the sends
//   build/bin/bench-uploads [--sends N]
#include "bench_support.h"

#include "config/secret_file.h"
#include "config/settings_store.h"
#include "core/network_outputs.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "platform/qt_http_sender.h"
#include "reports/current_values.h"
#include "tests/support/https_server.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTimer>
#include <QTextStream>

#include <malloc.h>
#include <sys/resource.h>

#include <map>
#include <memory>
#include <vector>

namespace {

QTextStream out(stdout);

qint64 monotonicNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

double cpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// What /proc/self/smaps says, in kB: the whole, and each file's resident pages.
struct Memory {
    qint64 rss = 0, pss = 0, privatePages = 0, anonymous = 0, heap = 0, file = 0, sharedFile = 0;
    std::map<QString, qint64> files;
};

Memory memoryNow()
{
    Memory m;
    QString name;
    for (const QByteArray& line : procFile(QCoreApplication::applicationPid(), QStringLiteral("smaps")).split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() >= 5 && f[0].contains('-') && !f[0].endsWith(':')) {
            name = f.size() > 5 ? QString::fromLocal8Bit(f[5]) : QString();
            continue;
        }
        if (f.size() < 2)
            continue;
        const qint64 kb = f[1].toLongLong();
        const bool isFile = name.startsWith(QLatin1Char('/'));
        if (f[0] == "Rss:") {
            m.rss += kb;
            if (isFile) {
                m.file += kb;
                m.files[name.section(QLatin1Char('/'), -1)] += kb;
            }
        } else if (f[0] == "Pss:") {
            m.pss += kb;
        } else if (f[0] == "Private_Clean:" || f[0] == "Private_Dirty:") {
            m.privatePages += kb;
        } else if (f[0] == "Shared_Clean:" && isFile) {
            m.sharedFile += kb;
        } else if (f[0] == "Anonymous:") {
            m.anonymous += kb;
            if (name == QLatin1String("[heap]"))
                m.heap += kb;
        }
    }
    return m;
}

QString signedKb(qint64 kb) { return (kb >= 0 ? QStringLiteral("+") : QString()) + QString::number(kb) + QStringLiteral(" kB"); }

// The lines of the smaps breakdown: after less before.
void printMemory(const Memory& before, const Memory& after)
{
    out << "memory added (smaps):  rss " << signedKb(after.rss - before.rss) << ", pss "
        << signedKb(after.pss - before.pss) << ", private " << signedKb(after.privatePages - before.privatePages)
        << ", anonymous " << signedKb(after.anonymous - before.anonymous) << '\n';
    out << "  anonymous:           heap " << signedKb(after.heap - before.heap) << ", other maps "
        << signedKb((after.anonymous - after.heap) - (before.anonymous - before.heap))
        << " (threads' stacks and malloc arenas)\n";
    std::vector<std::pair<qint64, QString>> grown;
    for (const auto& [file, kb] : after.files) {
        const auto it = before.files.find(file);
        const qint64 d = kb - (it == before.files.end() ? 0 : it->second);
        if (d > 0)
            grown.emplace_back(d, file);
    }
    std::sort(grown.rbegin(), grown.rend());
    out << "  library files:       " << signedKb(after.file - before.file) << " (shared with other processes now: "
        << signedKb(after.sharedFile - before.sharedFile) << "); most:";
    for (size_t i = 0; i < grown.size() && i < 6; ++i)
        out << (i ? ", " : " ") << grown[i].second << ' ' << signedKb(grown[i].first);
    out << '\n';
}

// The server's side: answers "success" and tells the parent when each
// request was whole.
int serve()
{
    TestHttpServer server;
    if (!server.error().isEmpty()) {
        out << "ERROR " << server.error() << Qt::endl;
        return 1;
    }
    out << "PORT " << server.serverPort() << " CA " << server.caFile() << Qt::endl;
    QTimer poll;
    size_t told = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (; told < server.requests.size(); ++told) {
            const auto at = server.requests[told].at.time_since_epoch();
            out << "GOT " << std::chrono::duration_cast<std::chrono::nanoseconds>(at).count() << Qt::endl;
        }
    });
    poll.start(1);
    return QCoreApplication::exec();
}

class QuietPrompter : public Prompter {
public:
    void message(const QString& text, const QString&) override { said.append(text); }
    bool confirm(const QString&, const QString&) override { return true; }
    QStringList said;
};

CurrentValues someValues()
{
    CurrentValues v;
    v.takenAt = QDateTime::currentDateTime();
    v.temperature = CurrentValues::IndoorOutdoor{};
    v.temperature->outdoor.value = 21.5;
    v.humidity = CurrentValues::IndoorOutdoor{};
    v.humidity->outdoor.value = 65;
    v.barometer = CurrentValues::Barometer{};
    v.barometer->seaLevel = 1013.2;
    v.wind = CurrentValues::Wind{};
    v.wind->speed = 4.0;
    v.rain = CurrentValues::Rain{};
    v.rainLastHour = 0.0;
    return v;
}

}  // namespace

int main(int argc, char** argv)
{
    if (printedBenchHelp(argc, argv,
                         "Usage: bench-uploads [--sends N]\n"
                         "Sends N times (default 200) to Weather Underground, PWSweather, WOW and Windy\n"
                         "in turn, against an HTTPS server of its own on loopback, and prints the latency\n"
                         "from trigger to the server's receipt, the processor time per send and the\n"
                         "share of a core and resident memory the four networks add.\n"))
        return 0;
    QCoreApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("--serve")))
        return serve();
    int sends = 200;
    const int at = int(app.arguments().indexOf(QStringLiteral("--sends")));
    if (at > 0)
        sends = app.arguments().value(at + 1).toInt();

    QProcess server;
    server.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--serve")});
    if (!server.waitForReadyRead(60000)) {
        out << "the server did not start" << Qt::endl;
        return 1;
    }
    const QList<QByteArray> hello = server.readLine().trimmed().split(' ');
    if (hello.value(0) != "PORT") {
        out << "the server: " << hello.join(' ') << Qt::endl;
        return 1;
    }
    const QString port = QString::fromLatin1(hello.value(1));
    const QString ca = QString::fromLocal8Bit(hello.value(3));

    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("wolke.ini"));
    const qint64 rssBefore = statusValue(QCoreApplication::applicationPid(), "VmRSS");
    const size_t heapBefore = mallinfo2().uordblks;
    const Memory memoryBefore = memoryNow();

    // The test authority goes into the default configuration, as the
    // system's are there for a real network: a CA file for the sender
    // would also take in every authority of the system, which the sends
    // to a real network do not hold in memory (OpenSSL looks up the one
    // it needs).
    {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(QSslCertificate::fromPath(ca, QSsl::Pem));
        QSslConfiguration::setDefaultConfiguration(tls);
    }
    auto sender = std::make_unique<QtHttpSender>();
    SettingsStore store;
    QuietPrompter prompter;
    SystemClock clock;
    CurrentValues values = someValues();
    const UploadNetwork networks[] = {UploadNetwork::Wunderground, UploadNetwork::PwsWeather, UploadNetwork::Wow,
                                      UploadNetwork::Windy};
    {
        auto e = store.edit();
        for (UploadNetwork n : networks) {
            UploadSettings& s = e->Uploads[n];
            s.Active = true;
            s.Station = QStringLiteral("bench");
            s.Server = QStringLiteral("https://127.0.0.1:%1/upload").arg(port);
            QString error;
            writeSecret(ini, uploadNetworkInfo(n).secret, QStringLiteral("key"), &error);
        }
    }
    std::vector<std::unique_ptr<HttpUploadOutput>> outputs;
    for (UploadNetwork n : networks) {
        UploadOutput::Context c{values, store, prompter, clock, [&] { return ini; }, [] { return true; }};
        if (n == UploadNetwork::Windy)
            outputs.push_back(std::make_unique<WindyOutput>(c, sender.get()));
        else
            outputs.push_back(std::make_unique<WundergroundOutput>(n, c, sender.get()));
        outputs.back()->apply();
    }

    std::vector<double> latencies;
    qint64 rssFirstRound = 0;  // after one send to each network
    const double cpuStart = cpuMs();
    for (int i = 0; i < sends; ++i) {
        HttpUploadOutput& o = *outputs[size_t(i) % outputs.size()];
        const qint64 t0 = monotonicNs();
        o.sendNow();
        qint64 got = -1;
        const double deadline = monotonicMs() + 20000;
        while (monotonicMs() < deadline && (got < 0 || o.status().sending)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            while (got < 0 && server.canReadLine()) {
                const QList<QByteArray> line = server.readLine().trimmed().split(' ');
                if (line.value(0) == "GOT")
                    got = line.value(1).toLongLong();
            }
            if (got < 0)
                server.waitForReadyRead(1);
        }
        if (got < 0 || !o.status().lastOk) {
            out << "send " << i << " failed: " << o.status().lastAnswer << ' ' << prompter.said.join('|') << Qt::endl;
            return 1;
        }
        latencies.push_back(double(got - t0) / 1e6);
        // What the program's event loop does between two ticks: the replies
        // given up with deleteLater go (processEvents alone keeps them).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (i == 3)
            rssFirstRound = statusValue(QCoreApplication::applicationPid(), "VmRSS");
    }
    const double cpuPerSend = (cpuMs() - cpuStart) / sends;
    const qint64 rssAfter = statusValue(QCoreApplication::applicationPid(), "VmRSS");
    const size_t heapAfter = mallinfo2().uordblks;
    // What malloc keeps of the freed memory is no one's: given back, what
    // stays is what the sends hold.
    malloc_trim(0);
    const qint64 rssTrimmed = statusValue(QCoreApplication::applicationPid(), "VmRSS");
    const Memory memoryAfter = memoryNow();

    // The poll's part: each output compares the time due with now.
    constexpr int Ticks = 1000000;
    const double pollStart = cpuMs();
    for (int i = 0; i < Ticks; ++i)
        for (auto& o : outputs)
            o->polled();
    const double pollNsPerTick = (cpuMs() - pollStart) * 1e6 / Ticks;

    std::sort(latencies.begin(), latencies.end());
    const double p99 = latencies[std::min(latencies.size() - 1, size_t(latencies.size() * 0.99))];
    // Four sends in 300 s, ten poll ticks a second.
    const double share = (4.0 * cpuPerSend / 300000.0) + (10.0 * pollNsPerTick / 1e9);
    out << "sends:                 " << sends << " (four networks in turn, HTTPS on loopback)\n";
    out << "latency median, p99:   " << fixed(median(latencies), 2) << " ms, " << fixed(p99, 2) << " ms\n";
    out << "cpu per send:          " << fixed(cpuPerSend, 2) << " ms\n";
    out << "poll's part:           " << fixed(pollNsPerTick, 0) << " ns per tick (four outputs)\n";
    out << "cpu added at the station's pace: " << fixed(share * 100, 5) << " % of a core\n";
    out << "rss added:             " << (rssAfter - rssBefore) << " kB (" << (rssFirstRound - rssBefore)
        << " kB after the first send to each, " << (rssAfter - rssFirstRound) << " kB over the " << (sends - 4)
        << " sends after; " << (rssTrimmed - rssBefore) << " kB once malloc gave back what is free)\n";
    printMemory(memoryBefore, memoryAfter);
    out << "heap in use added:     " << qint64(heapAfter - heapBefore) / 1024 << " kB\n";
    out.flush();
    outputs.clear();
    sender.reset();
    server.kill();
    server.waitForFinished(5000);
    return 0;
}
