// The weather networks from the real service: the lean "wolkenbote-service"
// on the simulator, [Wunderground] over HTTPS to a server of the test's own
// (its certificate from a throw-away authority the service is told to trust
// through WOLKENBOTE_UPLOAD_CA_FILE) and [CWOP] to an APRS-IS server of the
// test's own, both on loopback, the keys in their 0600 files beside
// wolke.ini. The servers run on this thread: every wait below lets its
// event loop run.
#include "tests/e2e/program_folder.h"
#include "tests/support/aprs_is_server.h"
#include "tests/support/https_server.h"

#include <QDateTime>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <memory>

namespace {

// The first send comes within a minute of the first complete set of
// groups (CWOP's up to two, kept out of a 5-minute mark's minute); the
// wait is generous for a loaded machine.
constexpr int kFirstSendMs = 180000;

// A CWOP call whose slot (by its last digit: 1 to 4 minutes after a
// 5-minute mark, 0 and 5 at 2.5) comes soonest after the groups of a
// service started now: the first packet then goes at that slot, within a
// minute whatever the time of day (up to two when the groups come in the
// last minute before a mark, as the minute of the mark itself is kept
// free), rather than a minute after the groups.
QByteArray soonCall()
{
    const qint64 groupsIn = QDateTime::currentSecsSinceEpoch() + 3;
    int best = 1;
    qint64 bestWait = 300;
    for (int digit = 1; digit <= 5; ++digit) {
        const qint64 offset = digit == 5 ? 150 : digit * 60;
        const qint64 wait = ((offset - groupsIn) % 300 + 300) % 300;
        if (wait < bestWait) {
            bestWait = wait;
            best = digit;
        }
    }
    return "DL1ABC-1" + QByteArray::number(best);
}

const char* const kStation =
    "OutdoorTemp=40\nOutdoorTempPositive=0\nOutdoorHumidity=85\nIndoorHumidity=45\n"
    "PressureLocal=1013\nPressureSeaLevel=10205\nRainTotal=437\nWindSpeed=34\nWindDirection=270\n"
    "WindAverageSpeed=21\nWindAverageDirection=265\n";

const QByteArray kWundergroundKey = "wu-schluessel-4711";
const QByteArray kPasscode = "12345";  // the test server takes it for any call

QProcessEnvironment serviceEnvironment(const QString& caFile)
{
    auto env = headlessGerman();
    for (const char* key : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_LOGGING_RULES", "NOTIFY_SOCKET",
                            "WATCHDOG_USEC", "WATCHDOG_PID", "CREDENTIALS_DIRECTORY", "WOLKENBOTE_CWOP_PASSWORD",
                            "WOLKENBOTE_WUNDERGROUND_PASSWORD", "SSL_CERT_FILE", "SSL_CERT_DIR"})
        env.remove(QLatin1String(key));
    env.insert("TZ", "Europe/Berlin");
    if (!caFile.isEmpty())
        env.insert("WOLKENBOTE_UPLOAD_CA_FILE", caFile);
    else
        env.remove("WOLKENBOTE_UPLOAD_CA_FILE");
    return env;
}

void writeKey(const ProgramFolder& folder, const QString& name, const QByteArray& key)
{
    folder.write(name, key + '\n');
    QFile::setPermissions(folder.path(name), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

class UploadsService {
public:
    UploadsService() : words_(process_)
    {
        QFile::copy(QString(BIN_DIR) + "/wolkenbote-service", folder_.path("wolkenbote-service"));
        folder_.write("station.txt", kStation);
        station_ = std::make_unique<Simulator>(QStringList{"--speed", "10", "--scenario", folder_.path("station.txt")});
    }
    ~UploadsService()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    bool stationReady() const { return station_->path().startsWith("/dev/"); }
    // wolke.ini with the station read every second and `sections` after it.
    void configure(const QByteArray& sections)
    {
        folder_.writeStationSettings(station_->path(), "ReadInterval=1000\r\n" + sections);
    }
    const ProgramFolder& folder() const { return folder_; }

    bool start(const QString& caFile)
    {
        process_.setProcessEnvironment(serviceEnvironment(caFile));
        process_.start(folder_.program(), {"--service"});
        return process_.waitForStarted(5000) && waitForSigtermHandler(process_, 10000);
    }
    bool end()
    {
        ::kill(pid_t(process_.processId()), SIGTERM);
        return process_.waitForFinished(15000) && process_.exitCode() == 0;
    }
    // The journal's lines.
    QStringList journal() { return words_.all().split('\n', Qt::SkipEmptyParts); }
    int count(const QStringList& lines, const QString& part)
    {
        return int(std::count_if(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(part); }));
    }
    std::string said() { return words_.all().toStdString(); }
    // The station is still read: the read file comes anew.
    bool stillReads()
    {
        const QString read = folder_.path("read/Wetter.txt");
        QFile::remove(read);
        return QTest::qWaitFor([&] { return readBytes(read).contains("Aussentemperatur"); }, 20000);
    }

private:
    ProgramFolder folder_;
    std::unique_ptr<Simulator> station_;
    QProcess process_;
    ProgramWords words_;
};

// Two services side by side, so that the one wait for CWOP's slot serves
// both: one sends to servers of the test's own, the other was set up for
// servers that have gone again (their ports closed).
TEST(UploadsService, SendsToWeatherUndergroundAndCwopAndSaysTheServersGoneOnce)
{
    auto https = std::make_unique<TestHttpServer>();
    ASSERT_TRUE(https->error().isEmpty()) << qPrintable(https->error());
    auto aprs = std::make_unique<AprsIsTestServer>(AprsIsTestServer::Behaviour::Answers, kPasscode);
    auto goneHttps = std::make_unique<TestHttpServer>();
    ASSERT_TRUE(goneHttps->error().isEmpty()) << qPrintable(goneHttps->error());
    auto goneAprs = std::make_unique<AprsIsTestServer>(AprsIsTestServer::Behaviour::Answers, kPasscode);
    // The authority's file outlives its server, as a relay's would.
    QTemporaryDir keep;
    const QString ca = keep.filePath("ca.crt");
    const QString goneCa = keep.filePath("gone-ca.crt");
    ASSERT_TRUE(QFile::copy(https->caFile(), ca));
    ASSERT_TRUE(QFile::copy(goneHttps->caFile(), goneCa));

    const auto sections = [](const TestHttpServer& h, const AprsIsTestServer& a, const QByteArray& call) {
        return "[Wunderground]\r\nAktiv=1\r\nStation=IBERLI4711\r\nServer=" +
               h.url("/weatherstation/updateweatherstation.php").toUtf8() + "\r\n[CWOP]\r\nAktiv=1\r\nStation=" +
               call + "\r\nServer=127.0.0.1:" + QByteArray::number(a.port()) +
               "\r\nBreite=52.5083\r\nLaenge=13.3695\r\nHoehe=40\r\n";
    };
    const QByteArray call = soonCall();
    UploadsService service;
    ASSERT_TRUE(service.stationReady());
    service.configure(sections(*https, *aprs, call));
    UploadsService gone;
    ASSERT_TRUE(gone.stationReady());
    gone.configure(sections(*goneHttps, *goneAprs, call));
    goneHttps.reset();
    goneAprs.reset();
    for (const UploadsService* s : {&service, &gone}) {
        writeKey(s->folder(), "wunderground-passwort", kWundergroundKey);
        writeKey(s->folder(), "cwop-passwort", kPasscode);
    }
    ASSERT_TRUE(service.start(ca));
    ASSERT_TRUE(gone.start(goneCa));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !https->requests.empty() && !aprs->packets.empty(); }, kFirstSendMs))
        << https->requests.size() << " HTTPS, " << aprs->packets.size() << " APRS-IS\n"
        << service.said();
    // Weather Underground: its form with the key from the file, over the
    // certificate the service checked against the added authority.
    const TestHttpServer::Request& r = https->requests.front();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, "/weatherstation/updateweatherstation.php");
    EXPECT_EQ(r.query.queryItemValue("ID"), "IBERLI4711");
    EXPECT_EQ(r.query.queryItemValue("PASSWORD"), kWundergroundKey);
    EXPECT_EQ(r.query.queryItemValue("action"), "updateraw");
    EXPECT_EQ(r.query.queryItemValue("tempf"), "24.8");  // -4.0 °C
    EXPECT_EQ(r.query.queryItemValue("humidity"), "85");
    // CWOP: the radio amateur's passcode from its file, and the packet.
    ASSERT_FALSE(aprs->logins.empty());
    EXPECT_TRUE(aprs->logins.front().startsWith("user " + call + " pass 12345 vers Wolkenbote "))
        << aprs->logins.front().constData();
    const QByteArray packet = aprs->packets.front().line;
    EXPECT_TRUE(packet.startsWith(call + ">APRS,TCPIP*:@")) << packet.constData();
    // Berlin, the average wind 265° at 2.1 m/s (5 mph), -4.0 °C, 85 %.
    EXPECT_TRUE(packet.contains("z5230.50N/01322.17E_265/005g")) << packet.constData();
    EXPECT_TRUE(packet.contains("t025")) << packet.constData();
    EXPECT_TRUE(packet.contains("h85b")) << packet.constData();
    EXPECT_TRUE(service.journal().filter("<3>").isEmpty()) << service.said();
    ASSERT_TRUE(service.end()) << service.said();

    // With the servers gone the first sends fail, each said once in the
    // journal with its reason, and the station is read on.
    const QString wu = QStringLiteral("Senden an Weather Underground fehlgeschlagen");
    const QString cwop = QStringLiteral("Senden an CWOP fehlgeschlagen");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QStringList lines = gone.journal();
            return gone.count(lines, wu) > 0 && gone.count(lines, cwop) > 0;
        },
        kFirstSendMs))
        << gone.said();
    ASSERT_TRUE(gone.stillReads()) << gone.said();
    const QStringList lines = gone.journal();
    EXPECT_EQ(gone.count(lines, wu), 1) << gone.said();
    EXPECT_EQ(gone.count(lines, cwop), 1) << gone.said();
    for (const QString& l : lines)
        if (l.contains(wu) || l.contains(cwop)) {
            EXPECT_TRUE(l.startsWith("<3>")) << qPrintable(l);
        }
    for (UploadsService* s : {&service, &gone})
        EXPECT_EQ(s->said().find(kWundergroundKey.toStdString()), std::string::npos) << "the key never said";
    ASSERT_TRUE(gone.end()) << gone.said();
}

// Without the added authority the throw-away certificate is not trusted:
// nothing goes out, and the journal says why.
TEST(UploadsService, AServerWhoseAuthorityIsNotTrustedGetsNothing)
{
    TestHttpServer https;
    ASSERT_TRUE(https.error().isEmpty()) << qPrintable(https.error());
    UploadsService service;
    ASSERT_TRUE(service.stationReady());
    service.configure("[Wunderground]\r\nAktiv=1\r\nStation=IBERLI4711\r\nServer=" +
                      https.url("/weatherstation/updateweatherstation.php").toUtf8() + "\r\n");
    writeKey(service.folder(), "wunderground-passwort", kWundergroundKey);
    ASSERT_TRUE(service.start(QString()));
    const QString failed = QStringLiteral("Senden an Weather Underground fehlgeschlagen");
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.count(service.journal(), failed) > 0; }, kFirstSendMs))
        << service.said();
    EXPECT_GT(https.connections, 0);
    EXPECT_TRUE(https.requests.empty()) << "no request over an unchecked connection";
    EXPECT_EQ(service.said().find(kWundergroundKey.toStdString()), std::string::npos);
    ASSERT_TRUE(service.end()) << service.said();
}

}  // namespace
