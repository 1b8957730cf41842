// The service publishing to a real broker (mosquitto on a loopback port, see
// tests/support/mqtt_broker.h) while it reads the station simulator: what
// Home Assistant and scripts get, the last will, a broker that goes away and
// comes back, logins and TLS that fail, and discovery following the settings.
#include "tests/e2e/program_folder.h"
#include "tests/support/mqtt_broker.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include <atomic>
#include <csignal>
#include <memory>
#include <ostream>
#include <poll.h>
#include <string>
#include <thread>

namespace {

template <typename Row>
    requires requires(const Row& row) { std::string(row.what); }
void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.what;
}

constexpr int kWaitMs = 20000;

// A prefix with a slash: the node id in the discovery topics has none.
const QString kPrefix = QStringLiteral("wetter/garten");
const QString kNode = QStringLiteral("wetter_garten");
const QString kStatus = kPrefix + QStringLiteral("/status");
const QString kState = kPrefix + QStringLiteral("/state");

QString configTopic(const QString& key) { return "homeassistant/sensor/" + kNode + '/' + key + "/config"; }

// ---------------------------------------------------------------------------
// What the state and the discovery configs must say for the station below.

// The station's values behind the state, each one different from the others
// so that a swapped key shows; the rest is simulated.
const char* const kStationValues =
    "Clock.Second=15\nClock.Minute=30\nClock.Hour=14\nClock.Day=5\nClock.Month=3\n"
    "OutdoorTemp=40\nOutdoorTempPositive=0\nIndoorTemp=215\nIndoorTempPositive=1\n"
    "OutdoorDewPoint=3\nIndoorDewPoint=12\nWindChill=-5\n"
    "OutdoorHumidity=85\nIndoorHumidity=45\n"
    "PressureLocal=1013\nPressureSeaLevel=10205\nPressureTrend=1\nForecast=1\n"
    "RainRate=0\nRainYesterday=10\nRainTotal=437\n"
    "WindSpeed=34\nWindDirection=270\nWindAverageSpeed=21\nWindAverageDirection=265\n"
    "WindGustHi=112\nWindGustHiDirection=250\n";

const char* const kOutdoorLine = " Aussentemperatur          : -4.0 Grad  C\r\n";

struct Sensor {
    const char* key;
    const char* unit;  // nullptr: a text or a time, no unit
    const char* deviceClass;
    const char* stateClass;
    QJsonValue value;  // in the state, SI units; Undefined: checked on its own
};

// Every value of the state, in its order.
const std::vector<Sensor>& sensors()
{
    static const std::vector<Sensor> all = {
        {"temp_out", "°C", "temperature", "measurement", -4.0},
        {"temp_in", "°C", "temperature", "measurement", 21.5},
        {"dewpoint_out", "°C", "temperature", "measurement", 3},
        {"dewpoint_in", "°C", "temperature", "measurement", 12},
        {"wind_chill", "°C", "temperature", "measurement", -5},
        {"humidity_out", "%", "humidity", "measurement", 85},
        {"humidity_in", "%", "humidity", "measurement", 45},
        {"pressure_local", "hPa", "atmospheric_pressure", "measurement", 1013},
        {"pressure_sea", "hPa", "atmospheric_pressure", "measurement", 1020.5},
        {"pressure_trend", nullptr, nullptr, nullptr, QStringLiteral("steigend")},
        {"forecast", nullptr, nullptr, nullptr, QStringLiteral("sonnig")},
        {"rain_rate", "mm/h", "precipitation_intensity", "measurement", 0},
        {"rain_yesterday", "mm", "precipitation", "measurement", 10},
        {"rain_total", "mm", "precipitation", "total_increasing", 437},
        {"wind_speed", "m/s", "wind_speed", "measurement", 3.4},
        {"wind_avg_speed", "m/s", "wind_speed", "measurement", 2.1},
        {"wind_gust_max", "m/s", "wind_speed", "measurement", 11.2},
        {"wind_dir", "°", "wind_direction", "measurement_angle", 270},
        {"wind_avg_dir", "°", "wind_direction", "measurement_angle", 265},
        {"wind_gust_max_dir", "°", "wind_direction", "measurement_angle", 250},
        {"station_time", nullptr, nullptr, nullptr, QJsonValue::Undefined},
        {"time", nullptr, "timestamp", nullptr, QJsonValue::Undefined},
    };
    return all;
}

QJsonObject jsonObject(const QByteArray& payload)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(payload, &error);
    return error.error == QJsonParseError::NoError && doc.isObject() ? doc.object() : QJsonObject();
}

bool hasEveryKey(const QByteArray& state)
{
    const QJsonObject o = jsonObject(state);
    for (const Sensor& s : sensors())
        if (!o.contains(QLatin1String(s.key)))
            return false;
    return true;
}

// The newest message on each topic of `all` with a message from `from` on.
QMap<QString, MqttReceived> newest(const MqttSubscriber::Messages& all, size_t from = 0)
{
    QMap<QString, MqttReceived> last;
    for (size_t i = from; i < all.size(); ++i)
        last[all[i].topic] = all[i];
    return last;
}

// Until every sensor's config topic has had a message from `from` on for
// which `wanted` holds.
bool waitForConfigs(MqttSubscriber& sub, const std::function<bool(const MqttReceived&)>& wanted, size_t from = 0)
{
    return sub.waitUntil(
        [&](const MqttSubscriber::Messages& all) {
            const auto last = newest(all, from);
            for (const Sensor& s : sensors()) {
                const auto it = last.find(configTopic(QLatin1String(s.key)));
                if (it == last.end() || !wanted(*it))
                    return false;
            }
            return true;
        },
        kWaitMs);
}

// ---------------------------------------------------------------------------
// The service on the simulator, its settings pointing at a broker.

// No display, no service manager, none of the password's sources unless a
// test gives one, and a time zone west of UTC by hours and minutes.
QProcessEnvironment serviceEnvironment()
{
    auto env = headlessGerman();
    for (const char* key : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_LOGGING_RULES", "NOTIFY_SOCKET",
                            "WATCHDOG_USEC", "WATCHDOG_PID", "CREDENTIALS_DIRECTORY", "WOLKENBOTE_MQTT_PASSWORD"})
        env.remove(QLatin1String(key));
    env.insert("TZ", "NST+03:30");
    return env;
}

enum class Build { InProcess, Lean };

class MqttService {
public:
    explicit MqttService(Build build = Build::InProcess) : words_(process_)
    {
        if (build == Build::Lean)
            QFile::copy(QString(BIN_DIR) + "/wolkenbote-service", folder_.path("wolkenbote-service"));
        folder_.write("station.txt", kStationValues);
        station_ = std::make_unique<Simulator>(
            QStringList{"--speed", "10", "--scenario", folder_.path("station.txt")});
    }
    ~MqttService()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    bool stationReady() const { return station_->path().startsWith("/dev/"); }
    const ProgramFolder& folder() const { return folder_; }
    QProcess& process() { return process_; }

    // wolke.ini with the station, a read file every second and [MQTT] on
    // for `broker` (discovery on unless `more` says otherwise), a state at
    // most every `interval` seconds.
    // `clientId` empty: none chosen.
    void configure(const MqttBroker& broker, const QByteArray& more = {}, int interval = 0,
                   const QByteArray& clientId = "wolkenbote-e2e")
    {
        folder_.writeStationSettings(station_->path(),
                                     "ReadInterval=1000\r\n"
                                     "[MQTT]\r\nAktiv=1\r\nServer=127.0.0.1\r\nPort=" +
                                         QByteArray::number(broker.port()) + "\r\nClientId=" + clientId +
                                         "\r\nPraefix=" + kPrefix.toUtf8() +
                                         "\r\nIntervall=" + QByteArray::number(interval) + "\r\n" + more);
    }
    // The password file beside wolke.ini, as the settings dialog writes it.
    void writePassword(const QByteArray& password)
    {
        folder_.write("mqtt-passwort", password + '\n');
        QFile::setPermissions(folder_.path("mqtt-passwort"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    bool start(const QProcessEnvironment& env = serviceEnvironment())
    {
        process_.setProcessEnvironment(env);
        process_.start(folder_.program(), {"--service"});
        return process_.waitForStarted(5000);
    }
    // Sends `signal` and waits for the end.
    bool end(int signal = SIGTERM)
    {
        ::kill(pid_t(process_.processId()), signal);
        return process_.waitForFinished(15000);
    }
    // The orderly end: exit code 0 and the closing line with groups read.
    void endInOrder()
    {
        ASSERT_TRUE(end(SIGTERM));
        EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process_.exitCode(), 0) << said();
        static const QRegularExpression closing(QStringLiteral("^<6>Beendet; ([1-9]\\d*) Gruppen gelesen, "));
        EXPECT_TRUE(closing.match(journal().value(journal().size() - 1)).hasMatch()) << said();
    }

    QStringList journal() { return words_.all().split('\n', Qt::SkipEmptyParts); }
    std::string said() { return words_.all().toStdString(); }
    QStringList errorLines()
    {
        QStringList errors;
        for (const QString& line : journal())
            if (line.startsWith("<3>"))
                errors << line;
        return errors;
    }
    bool waitForLine(const QString& start, int ms = kWaitMs)
    {
        return QTest::qWaitFor(
            [&] {
                for (const QString& line : journal())
                    if (line.startsWith(start))
                        return true;
                return false;
            },
            ms);
    }

    // The station is still being read: the read file is written anew.
    bool stillReads()
    {
        const QString read = folder_.path("read/Wetter.txt");
        QFile::remove(read);
        return QTest::qWaitFor([&] { return readBytes(read).contains(kOutdoorLine); }, kWaitMs);
    }

private:
    ProgramFolder folder_;
    std::unique_ptr<Simulator> station_;
    QProcess process_;
    ProgramWords words_;
};

const QString kFailureLine = QStringLiteral("<3>MQTT: Keine Verbindung zum MQTT-Server 127.0.0.1:");

// ---------------------------------------------------------------------------
// What Home Assistant and scripts get.

TEST(MqttService, PublishesStatusDiscoveryAndTheStateRetainedInSiUnits)
{
    MqttBroker broker;
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    MqttSubscriber sub(broker);
    ASSERT_TRUE(sub.waitSubscribed(kWaitMs));
    // Installed, "--service" goes on as the lean program beside it.
    MqttService service(Build::Lean);
    ASSERT_TRUE(service.stationReady());
    service.configure(broker);
    ASSERT_TRUE(service.start());

    const auto online = sub.waitFor(kStatus, QByteArray("online"), kWaitMs);
    ASSERT_TRUE(online) << service.said();
    EXPECT_TRUE(online->retained);
    EXPECT_EQ(online->qos, 1);
    const auto state = sub.waitFor(kState, hasEveryKey, kWaitMs);
    ASSERT_TRUE(state) << service.said();
    EXPECT_TRUE(state->retained);
    EXPECT_EQ(state->qos, 1);
    ASSERT_TRUE(waitForConfigs(sub, [](const MqttReceived& m) { return !m.payload.isEmpty(); }));

    // The state: every value in SI units, the times as files and scripts read them.
    const QJsonObject values = jsonObject(state->payload);
    EXPECT_EQ(values.size(), qsizetype(sensors().size())) << state->payload.toStdString();
    for (const Sensor& s : sensors()) {
        SCOPED_TRACE(s.key);
        const QJsonValue v = values.value(QLatin1String(s.key));
        if (s.value.isDouble()) {
            EXPECT_TRUE(v.isDouble()) << state->payload.toStdString();
            EXPECT_DOUBLE_EQ(v.toDouble(), s.value.toDouble());
        } else if (s.value.isString()) {
            EXPECT_EQ(v.toString(), s.value.toString());
        }
    }
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^05\\.03\\.\\d{4} 14:30:15$"))
                    .match(values.value("station_time").toString())
                    .hasMatch())
        << state->payload.toStdString();
    // ISO 8601 with the zone's offset written out, the computer's time of the last group.
    const QString time = values.value("time").toString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d-03:30$"))
                    .match(time)
                    .hasMatch())
        << time.toStdString();
    const QDateTime when = QDateTime::fromString(time, Qt::ISODate);
    EXPECT_TRUE(when.isValid());
    EXPECT_LE(std::abs(when.secsTo(QDateTime::currentDateTimeUtc())), 600) << time.toStdString();

    // One retained config per value, as Home Assistant's MQTT discovery reads it.
    const auto configs = newest(sub.received());
    QSet<QString> uniqueIds, names;
    QJsonObject firstDevice;
    for (const Sensor& s : sensors()) {
        SCOPED_TRACE(s.key);
        const MqttReceived& m = configs.value(configTopic(QLatin1String(s.key)));
        EXPECT_TRUE(m.retained);
        EXPECT_EQ(m.qos, 1);
        const QJsonObject c = jsonObject(m.payload);
        ASSERT_FALSE(c.isEmpty()) << "not a JSON object: " << m.payload.toStdString();
        uniqueIds << c.value("unique_id").toString();
        names << c.value("name").toString();
        EXPECT_FALSE(c.value("unique_id").toString().isEmpty());
        EXPECT_FALSE(c.value("name").toString().isEmpty());
        EXPECT_EQ(c.value("state_topic").toString(), kState);
        // A key a message lacks is unknown, not a template warning.
        EXPECT_EQ(c.value("value_template").toString(), QStringLiteral("{{ value_json.%1 | default(none) }}").arg(s.key));
        const auto textOrNothing = [&](const char* name) {
            return c.contains(QLatin1String(name)) ? c.value(QLatin1String(name)).toString()
                                                   : QStringLiteral("<none>");
        };
        const auto expected = [](const char* text) {
            return text ? QString::fromUtf8(text) : QStringLiteral("<none>");
        };
        EXPECT_EQ(textOrNothing("unit_of_measurement"), expected(s.unit));
        EXPECT_EQ(textOrNothing("device_class"), expected(s.deviceClass));
        EXPECT_EQ(textOrNothing("state_class"), expected(s.stateClass));
        EXPECT_EQ(c.value("availability_topic").toString(), kStatus);
        EXPECT_EQ(c.value("payload_available").toString(), "online");
        EXPECT_EQ(c.value("payload_not_available").toString(), "offline");
        // Three state intervals, at least two minutes ("Intervall=0" here);
        // the time of the last reading stays through an outage.
        EXPECT_EQ(c.value("expire_after").toInt(-1), QLatin1String(s.key) == QLatin1String("time") ? -1 : 120);
        const QJsonObject origin = c.value("origin").toObject();
        EXPECT_EQ(origin.value("name").toString(), "Wolkenbote");
        EXPECT_EQ(origin.value("sw").toString(), PROJECT_VERSION_TEXT);
        EXPECT_FALSE(origin.value("url").toString().isEmpty());
        const QJsonObject device = c.value("device").toObject();
        EXPECT_FALSE(device.value("identifiers").toArray().isEmpty());
        EXPECT_FALSE(device.value("name").toString().isEmpty());
        EXPECT_EQ(device.value("model").toString(), "WM918 / WX200");
        EXPECT_EQ(device.value("sw_version").toString(), PROJECT_VERSION_TEXT);
        // All of them one device.
        if (firstDevice.isEmpty())
            firstDevice = device;
        EXPECT_EQ(device, firstDevice);
    }
    EXPECT_EQ(uniqueIds.size(), qsizetype(sensors().size()));
    EXPECT_EQ(names.size(), qsizetype(sensors().size()));
    // Nothing else under the discovery prefix.
    for (const QString& topic : configs.keys()) {
        if (topic.startsWith("homeassistant/")) {
            EXPECT_TRUE(topic.startsWith("homeassistant/sensor/" + kNode + '/')) << topic.toStdString();
        }
    }

    EXPECT_TRUE(service.errorLines().isEmpty()) << service.said();
}

// ---------------------------------------------------------------------------
// However the program ends, the status says "offline", and goes on saying it
// to whoever subscribes later.

struct End {
    const char* what;
    int signal;
    // In mosquitto's log: whether the program said goodbye or the broker
    // sent its last will.
    const char* brokerSays;
};

class MqttServiceEnd : public ::testing::TestWithParam<End> {};

TEST_P(MqttServiceEnd, LeavesOfflineRetained)
{
    const End end = GetParam();
    MqttBroker broker;
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    MqttSubscriber sub(broker);
    ASSERT_TRUE(sub.waitSubscribed(kWaitMs));
    MqttService service;
    ASSERT_TRUE(service.stationReady());
    service.configure(broker);
    ASSERT_TRUE(service.start());
    ASSERT_TRUE(sub.waitFor(kStatus, QByteArray("online"), kWaitMs)) << service.said();
    ASSERT_TRUE(sub.waitFor(kState, hasEveryKey, kWaitMs)) << service.said();
    // Its SIGTERM handler is in place once it has read the station.
    ASSERT_TRUE(waitForSigtermHandler(service.process(), kWaitMs));
    const size_t before = sub.count();

    if (end.signal == SIGTERM)
        service.endInOrder();
    else
        ASSERT_TRUE(service.end(end.signal));

    const auto offline = sub.waitFor(kStatus, QByteArray("offline"), kWaitMs, before);
    ASSERT_TRUE(offline) << service.said();
    EXPECT_TRUE(offline->retained);
    EXPECT_EQ(offline->qos, 1);
    MqttSubscriber later(broker);
    ASSERT_TRUE(later.sync(kWaitMs));
    const auto kept = newest(later.received());
    EXPECT_EQ(kept.value(kStatus).payload, "offline");
    EXPECT_TRUE(kept.value(kStatus).retained);
    EXPECT_TRUE(hasEveryKey(kept.value(kState).payload)) << "the last state stays for scripts that start later";
    EXPECT_TRUE(QTest::qWaitFor([&] { return broker.log().contains(QLatin1String(end.brokerSays)); }, kWaitMs))
        << broker.log().toStdString();
    EXPECT_TRUE(service.errorLines().isEmpty()) << service.said();
}

INSTANTIATE_TEST_SUITE_P(Mqtt, MqttServiceEnd,
                         ::testing::Values(End{"Killed", SIGKILL, "Client wolkenbote-e2e closed its connection."},
                                           End{"Terminated", SIGTERM, "Client wolkenbote-e2e disconnected."}),
                         [](const auto& info) { return std::string(info.param.what); });

// ---------------------------------------------------------------------------
// A broker that goes away and comes back.

// Stands on the broker's port while it is away and answers every try with
// "server unavailable" (CONNACK 3): the program's tries can be counted, and
// their reason differs from the lost connection's.
class UnavailableServer {
public:
    explicit UnavailableServer(int port)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(uint16_t(port));
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd_, 8) == 0)
            thread_ = std::thread([this] { serve(); });
    }
    ~UnavailableServer()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool listening() const { return thread_.joinable(); }
    int refused() const { return refused_; }

private:
    void serve()
    {
        while (!stop_) {
            pollfd listener{fd_, POLLIN, 0};
            if (::poll(&listener, 1, 50) <= 0)
                continue;
            const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0)
                continue;
            // The answer to the client's CONNECT in its protocol version
            // (the byte after "MQTT"); then the client hangs up.
            char buffer[1024];
            pollfd client{c, POLLIN, 0};
            ssize_t n = 0;
            if (::poll(&client, 1, 5000) > 0 && (n = ::read(c, buffer, sizeof buffer)) > 8) {
                const unsigned char v311[] = {0x20, 0x02, 0x00, 0x03};
                const unsigned char v5[] = {0x20, 0x03, 0x00, 0x88, 0x00};
                const bool five = buffer[8] == 5;
                if (five ? ::write(c, v5, sizeof v5) == sizeof v5 : ::write(c, v311, sizeof v311) == sizeof v311)
                    ++refused_;
                ::poll(&client, 1, 5000);
            }
            ::close(c);
        }
    }

    int fd_ = -1;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> refused_{0};
};

TEST(MqttService, ReconnectsByItselfAndSaysTheOutageOnceAndEachNewReason)
{
    MqttBroker broker;
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    auto sub = std::make_unique<MqttSubscriber>(broker);
    ASSERT_TRUE(sub->waitSubscribed(kWaitMs));
    MqttService service;
    ASSERT_TRUE(service.stationReady());
    service.configure(broker);
    ASSERT_TRUE(service.start());
    ASSERT_TRUE(sub->waitFor(kStatus, QByteArray("online"), kWaitMs)) << service.said();
    ASSERT_TRUE(sub->waitFor(kState, hasEveryKey, kWaitMs)) << service.said();
    sub.reset();

    // Gone; then a server that refuses two tries; then the broker again on
    // the same port, with nothing retained from before.
    broker.stop();
    ASSERT_TRUE(service.waitForLine(kFailureLine)) << service.said();
    {
        UnavailableServer unavailable(broker.port());
        ASSERT_TRUE(unavailable.listening());
        ASSERT_TRUE(QTest::qWaitFor([&] { return unavailable.refused() >= 2; }, 30000)) << service.said();
    }
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    MqttSubscriber after(broker);
    const auto online = after.waitFor(kStatus, QByteArray("online"), 30000);
    ASSERT_TRUE(online) << service.said();
    EXPECT_TRUE(online->retained);
    const auto state = after.waitFor(kState, hasEveryKey, kWaitMs);
    ASSERT_TRUE(state) << service.said();
    EXPECT_TRUE(state->retained);
    ASSERT_TRUE(waitForConfigs(after, [](const MqttReceived& m) { return !m.payload.isEmpty(); }));
    EXPECT_TRUE(service.waitForLine("<6>MQTT: Wieder mit dem MQTT-Server 127.0.0.1:" +
                                    QString::number(broker.port()) + " verbunden."))
        << service.said();

    // A line when the outage starts and one whenever its reason changes:
    // the connection lost, the server unavailable; never the same twice in
    // a row however often it was tried.
    const QStringList errors = service.errorLines();
    ASSERT_GE(errors.size(), 2) << service.said();
    for (int i = 0; i < errors.size(); ++i) {
        EXPECT_TRUE(errors[i].startsWith(kFailureLine + QString::number(broker.port()) + ": "))
            << errors[i].toStdString();
        if (i > 0) {
            EXPECT_NE(errors[i], errors[i - 1]) << service.said();
        }
    }
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const QString& e) { return e.contains("Server nicht verf\u00FCgbar"); }),
              1)
        << service.said();
    service.endInOrder();
}

// Two programs on one computer, each on its own settings file, on the same
// broker.
TEST(MqttService, TwoProgramsOnOneComputerKeepTheirConnections)
{
    MqttBroker broker;
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    MqttService first, second;
    ASSERT_TRUE(first.stationReady() && second.stationReady());
    first.configure(broker, {}, 0, "");
    second.configure(broker, {}, 0, "");
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(first.waitForLine("<6>MQTT: Mit dem MQTT-Server 127.0.0.1:")) << first.said();
    ASSERT_TRUE(second.start());
    ASSERT_TRUE(second.waitForLine("<6>MQTT: Mit dem MQTT-Server 127.0.0.1:")) << second.said();
    QTest::qWait(4000);
    EXPECT_FALSE(broker.log().contains("already connected")) << broker.log().toStdString();
    EXPECT_TRUE(first.errorLines().isEmpty()) << first.said();
    EXPECT_TRUE(second.errorLines().isEmpty()) << second.said();
    EXPECT_TRUE(first.stillReads());
    first.endInOrder();
    second.endInOrder();
}

// The same id chosen for both: the broker throws the first out when the
// second logs in. Said once, and the two do not take turns every second.
TEST(MqttService, AClientIdTakenByAnotherProgramIsSaidOnceWithoutAReconnectLoop)
{
    MqttBroker broker;
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    MqttService first, second;
    ASSERT_TRUE(first.stationReady() && second.stationReady());
    first.configure(broker, {}, 0, "wetter-doppelt");
    second.configure(broker, {}, 0, "wetter-doppelt");
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(first.waitForLine("<6>MQTT: Mit dem MQTT-Server 127.0.0.1:")) << first.said();
    ASSERT_TRUE(second.start());
    ASSERT_TRUE(first.waitForLine("<3>MQTT: Der MQTT-Server 127.0.0.1:", 15000)) << first.said();
    QTest::qWait(6000);

    // The second's login, the first's one quiet try, the second's: then
    // quiet for a minute.
    EXPECT_LE(broker.log().count("already connected"), 4) << broker.log().toStdString();
    const QStringList errors = first.errorLines();
    ASSERT_EQ(errors.size(), 1) << first.said();
    EXPECT_TRUE(errors.first().contains("Client-ID \"wetter-doppelt\"")) << first.said();
    EXPECT_TRUE(second.errorLines().isEmpty()) << second.said();
    EXPECT_EQ(first.journal().filter("Wieder mit dem MQTT-Server").size(), 0) << first.said();
    EXPECT_TRUE(first.stillReads());
    first.endInOrder();
    second.endInOrder();
}

// ---------------------------------------------------------------------------
// Logins and TLS: refused ones said once while the station is read on.

enum class Ca { None, Own, Other };

struct Login {
    const char* what;
    MqttBroker::Access access;
    const char* passwordFile;  // nullptr: none
    const char* passwordVariable;
    Ca ca;
    const char* refusal;  // nullptr: it connects; else in its error line
};

class MqttLogin : public ::testing::TestWithParam<Login> {};

TEST_P(MqttLogin, ConnectsOrSaysWhyOnceAndReadsOn)
{
    const Login login = GetParam();
    MqttBroker broker(login.access);
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    MqttSubscriber sub(broker);
    ASSERT_TRUE(sub.waitSubscribed(kWaitMs));
    MqttService service;
    ASSERT_TRUE(service.stationReady());
    QByteArray more;
    if (login.access == MqttBroker::Access::Password)
        more += QByteArray("Benutzer=") + MqttBroker::User + "\r\n";
    if (login.ca != Ca::None)
        more += "TLS=1\r\nCAFile=" +
                QFile::encodeName(login.ca == Ca::Own ? broker.caFile() : broker.otherCaFile()) + "\r\n";
    service.configure(broker, more);
    if (login.passwordFile)
        service.writePassword(login.passwordFile);
    auto env = serviceEnvironment();
    if (login.passwordVariable)
        env.insert("WOLKENBOTE_MQTT_PASSWORD", QString::fromUtf8(login.passwordVariable));
    ASSERT_TRUE(service.start(env));

    if (!login.refusal) {
        ASSERT_TRUE(sub.waitFor(kStatus, QByteArray("online"), kWaitMs)) << service.said();
        EXPECT_TRUE(sub.waitFor(kState, hasEveryKey, kWaitMs)) << service.said();
        EXPECT_TRUE(service.errorLines().isEmpty()) << service.said();
        service.endInOrder();
        return;
    }

    ASSERT_TRUE(service.waitForLine(kFailureLine)) << service.said();
    // Tried again at least twice meanwhile (after 1 s and 2 s), said no more.
    const int tries = broker.connectionsAccepted();
    EXPECT_TRUE(QTest::qWaitFor([&] { return broker.connectionsAccepted() >= tries + 2; }, 30000))
        << broker.log().toStdString();
    EXPECT_TRUE(service.stillReads()) << service.said();
    service.endInOrder();
    const QStringList errors = service.errorLines();
    ASSERT_EQ(errors.size(), 1) << service.said();
    EXPECT_TRUE(errors.first().contains(QString::fromUtf8(login.refusal))) << errors.first().toStdString();
    EXPECT_FALSE(sub.waitFor(kStatus, [](const QByteArray&) { return true; }, 0)) << "published without a login";
}

const char* const kRight = MqttBroker::Password;

INSTANTIATE_TEST_SUITE_P(
    Mqtt, MqttLogin,
    ::testing::Values(
        Login{"PasswordFromTheFile", MqttBroker::Access::Password, kRight, nullptr, Ca::None, nullptr},
        Login{"PasswordFromTheEnvironment", MqttBroker::Access::Password, nullptr, kRight, Ca::None, nullptr},
        Login{"WrongPasswordInTheFile", MqttBroker::Access::Password, "Sonne satt", nullptr, Ca::None, "Passwort"},
        // The variable comes first, whatever the file says.
        Login{"WrongPasswordInTheEnvironment", MqttBroker::Access::Password, kRight, "Sonne satt", Ca::None,
              "Passwort"},
        Login{"TlsWithTheServersAuthority", MqttBroker::Access::Tls, nullptr, nullptr, Ca::Own, nullptr},
        Login{"TlsWithAnotherAuthority", MqttBroker::Access::Tls, nullptr, nullptr, Ca::Other,
              "certificate verify failed"}),
    [](const auto& info) { return std::string(info.param.what); });

// ---------------------------------------------------------------------------
// Discovery follows wolke.ini, read again on SIGHUP or at the next start.

enum class Apply { Sighup, NextStart };

struct Discovery {
    const char* what;
    Apply apply;
    const char* more;  // in [MQTT] afterwards
    int interval;      // "Intervall" afterwards
    int expireAfter;   // -1: the configs are gone
};

class MqttDiscovery : public ::testing::TestWithParam<Discovery> {};

TEST_P(MqttDiscovery, FollowsTheSettings)
{
    const Discovery change = GetParam();
    MqttBroker broker;
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    MqttSubscriber sub(broker);
    ASSERT_TRUE(sub.waitSubscribed(kWaitMs));
    MqttService service;
    ASSERT_TRUE(service.stationReady());
    service.configure(broker);
    ASSERT_TRUE(service.start());
    ASSERT_TRUE(waitForConfigs(sub, [](const MqttReceived& m) { return !m.payload.isEmpty(); })) << service.said();
    ASSERT_TRUE(sub.waitFor(kState, hasEveryKey, kWaitMs)) << service.said();
    ASSERT_TRUE(waitForSigtermHandler(service.process(), kWaitMs));
    const size_t before = sub.count();

    if (change.apply == Apply::Sighup) {
        service.configure(broker, change.more, change.interval);
        ::kill(pid_t(service.process().processId()), SIGHUP);
        ASSERT_TRUE(service.waitForLine("<6>Einstellungen aus " + service.folder().path("wolke.ini") +
                                        " neu gelesen."))
            << service.said();
    } else {
        service.endInOrder();
        service.configure(broker, change.more, change.interval);
        ASSERT_TRUE(service.start());
    }

    const bool gone = change.expireAfter < 0;
    EXPECT_TRUE(waitForConfigs(
        sub,
        [&](const MqttReceived& m) {
            const bool stays = m.topic.endsWith("/time/config");  // never expires
            return m.retained && (gone ? m.payload.isEmpty()
                                       : jsonObject(m.payload).value("expire_after").toInt(-1) ==
                                             (stays ? -1 : change.expireAfter));
        },
        before))
        << service.said();
    // The state goes on.
    EXPECT_TRUE(sub.waitFor(kState, hasEveryKey, kWaitMs, before)) << service.said();
    // What a Home Assistant that starts now finds.
    MqttSubscriber later(broker);
    ASSERT_TRUE(later.sync(kWaitMs));
    const auto kept = newest(later.received());
    EXPECT_EQ(kept.value(kStatus).payload, "online");
    for (const Sensor& s : sensors())
        EXPECT_EQ(kept.contains(configTopic(QLatin1String(s.key))), !gone) << s.key;
    EXPECT_TRUE(service.errorLines().isEmpty()) << service.said();
    service.endInOrder();
}

INSTANTIATE_TEST_SUITE_P(
    Mqtt, MqttDiscovery,
    ::testing::Values(Discovery{"OffOnSighup", Apply::Sighup, "Discovery=0\r\n", 0, -1},
                      Discovery{"OffAtTheNextStart", Apply::NextStart, "Discovery=0\r\n", 0, -1},
                      // Three intervals of 50 s: longer than the two minutes' least.
                      Discovery{"LongerIntervalOnSighup", Apply::Sighup, "", 50, 150}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
