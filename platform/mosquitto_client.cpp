#include "platform/mosquitto_client.h"

#include <QMetaObject>

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// A CONNACK that said no; not one of libmosquitto's own codes.
constexpr int RefusedByBroker = -1000;
// How long a closing connection waits for the broker to take its goodbye.
constexpr int GoodbyeMs = 3000;

void initLibraryOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { mosquitto_lib_init(); });
}

// The broker's answer to CONNECT: MQTT 3.1.1 codes 1 to 5, or MQTT 5 reason
// codes from 128.
QString connackReason(int code)
{
    QString words;
    switch (code) {
    case 1:
    case MQTT_RC_UNSUPPORTED_PROTOCOL_VERSION: words = MosquittoClient::tr("Protokollversion nicht angenommen"); break;
    case 2:
    case MQTT_RC_CLIENTID_NOT_VALID: words = MosquittoClient::tr("Client-ID abgelehnt"); break;
    case 3:
    case MQTT_RC_SERVER_UNAVAILABLE:
    case MQTT_RC_SERVER_BUSY: words = MosquittoClient::tr("Server nicht verfügbar"); break;
    case 4:
    case MQTT_RC_BAD_USERNAME_OR_PASSWORD: words = MosquittoClient::tr("Benutzername oder Passwort falsch"); break;
    case 5:
    case MQTT_RC_NOT_AUTHORIZED:
        words = MosquittoClient::tr("nicht berechtigt (Benutzer oder Passwort abgelehnt)");
        break;
    default: words = MosquittoClient::tr("Verbindung abgelehnt"); break;
    }
    const char* broker = code >= 128 ? mosquitto_reason_string(code) : mosquitto_connack_string(code);
    return QStringLiteral("%1 [%2]").arg(words, QString::fromUtf8(broker));
}

}  // namespace

struct MosquittoClient::Session {
    MqttConnection connection;
    int firstDelayMs = 1000;
    int maxDelayMs = 60000;
    mosquitto* mosq = nullptr;  // ends with the thread

    std::mutex m;
    std::condition_variable cv;
    MosquittoClient* owner = nullptr;  // under m; none once the client let go
    bool finished = false;             // under m

    std::atomic<bool> stop{false};
    std::atomic<bool> connected{false};
    std::atomic<int> goodbyeMid{-1};
    std::atomic<int> lastAckedMid{-1};

    // A session of this client still saying its goodbye: this one starts
    // after it, so its "online" never comes before the other's "offline".
    std::shared_ptr<Session> previous;

    // The thread's own.
    bool connackSeen = false;
    int connackCode = 0;
    // The reason code of a DISCONNECT the broker sent (MQTT 5), else 0.
    int brokerDisconnect = 0;
    // Also written when a publish from the client's thread logs an error.
    mutable std::mutex logMutex;
    QString lastLogError;
    std::thread thread;

    // Runs `f` on the client in its own thread, unless the client has let go
    // of this session meanwhile.
    void post(std::function<void(MosquittoClient&)> f)
    {
        std::lock_guard lock(m);
        if (!owner)
            return;
        MosquittoClient* o = owner;
        QMetaObject::invokeMethod(
            o,
            [o, f = std::move(f), self = this] {
                if (o->session_.get() == self)
                    f(*o);
            },
            Qt::QueuedConnection);
    }

    void fail(const QString& reason)
    {
        post([reason](MosquittoClient& c) { emit c.failed(reason); });
    }

    // Sleeps `ms` unless told to stop.
    void pause(int ms)
    {
        std::unique_lock lock(m);
        cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop.load(); });
    }

    QString configure();
    QString reason(int rc, int err) const;
    void run();
    void sayGoodbye();
};

QString MosquittoClient::Session::configure()
{
    const MqttConnection& c = connection;
    mosquitto_int_option(mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    if (!c.user.isEmpty()) {
        const QByteArray user = c.user.toUtf8();
        const QByteArray password = c.password.toUtf8();
        mosquitto_username_pw_set(mosq, user.constData(), c.password.isEmpty() ? nullptr : password.constData());
    }
    if (!c.willTopic.isEmpty()) {
        const QByteArray topic = c.willTopic.toUtf8();
        if (mosquitto_will_set(mosq, topic.constData(), int(c.willPayload.size()), c.willPayload.constData(), 1,
                               true) != MOSQ_ERR_SUCCESS)
            return MosquittoClient::tr("Ungültiges Thema \"%1\"").arg(c.willTopic);
    }
    if (c.tls) {
        const QByteArray ca = c.caFile.toLocal8Bit();
        const QByteArray cert = c.certFile.toLocal8Bit();
        const QByteArray key = c.keyFile.toLocal8Bit();
        // Without a CA file the system's authorities vouch for the server.
        const int rc = mosquitto_tls_set(mosq, c.caFile.isEmpty() ? nullptr : ca.constData(),
                                         c.caFile.isEmpty() ? "/etc/ssl/certs" : nullptr,
                                         c.certFile.isEmpty() ? nullptr : cert.constData(),
                                         c.keyFile.isEmpty() ? nullptr : key.constData(), nullptr);
        if (rc != MOSQ_ERR_SUCCESS) {
            if (c.certFile.isEmpty() != c.keyFile.isEmpty())
                return MosquittoClient::tr("Zertifikat und Schlüssel gehören zusammen: beide oder keins angeben");
            return MosquittoClient::tr("CA-Datei, Zertifikat oder Schlüssel nicht lesbar");
        }
    }
    return QString();
}

QString MosquittoClient::Session::reason(int rc, int err) const
{
    if (rc == RefusedByBroker)
        return connackReason(connackCode);
    if (rc == MOSQ_ERR_ERRNO) {
        char buf[256] = {};
#ifdef _WIN32
        strerror_s(buf, sizeof buf, err);
        return QString::fromLocal8Bit(buf);
#else
        return QString::fromLocal8Bit(strerror_r(err, buf, sizeof buf));
#endif
    }
    if (rc == MOSQ_ERR_EAI)
        return MosquittoClient::tr("Servername nicht gefunden");
    if (brokerDisconnect != 0)
        return QStringLiteral("%1 [%2]").arg(MosquittoClient::tr("Verbindung vom Server getrennt"),
                                             QString::fromUtf8(mosquitto_reason_string(brokerDisconnect)));
    {
        std::lock_guard lock(logMutex);
        if (!lastLogError.isEmpty())
            return lastLogError;
    }
    if (rc == MOSQ_ERR_CONN_LOST || rc == MOSQ_ERR_NO_CONN)
        return MosquittoClient::tr("Verbindung vom Server getrennt");
    return QString::fromUtf8(mosquitto_strerror(rc));
}

void MosquittoClient::Session::run()
{
    mosquitto_connect_callback_set(mosq, [](mosquitto*, void* obj, int rc) {
        auto* s = static_cast<Session*>(obj);
        s->connackSeen = true;
        s->connackCode = rc;
        if (rc == 0) {
            s->connected = true;
            s->post([](MosquittoClient& c) { emit c.connected(); });
        }
    });
    mosquitto_disconnect_v5_callback_set(mosq, [](mosquitto*, void* obj, int rc, const mosquitto_property*) {
        auto* s = static_cast<Session*>(obj);
        s->connected = false;
        // MQTT 5 reason codes start at 128; below are libmosquitto's own.
        if (rc >= 128)
            s->brokerDisconnect = rc;
    });
    mosquitto_publish_callback_set(mosq, [](mosquitto*, void* obj, int mid) {
        static_cast<Session*>(obj)->lastAckedMid = mid;
    });
    mosquitto_log_callback_set(mosq, [](mosquitto*, void* obj, int level, const char* text) {
        if (level & MOSQ_LOG_ERR) {
            auto* s = static_cast<Session*>(obj);
            std::lock_guard lock(s->logMutex);
            s->lastLogError = QString::fromUtf8(text);
        }
    });

    if (previous) {
        std::unique_lock lock(previous->m);
        previous->cv.wait_for(lock, std::chrono::seconds(5), [this] { return previous->finished; });
    }
    previous.reset();

    const QByteArray host = connection.host.toUtf8();
    using Clock = std::chrono::steady_clock;
    int delay = firstDelayMs;
    const int takenMaxMs = maxDelayMs * TakenIdFactor;
    int takenDelay = maxDelayMs;
    // MQTT 5 says why the broker ends a connection (another client took the
    // id); a broker that knows only 3.1.1 gets that.
    bool v5 = true;
    bool configured = false;
    int drops = 0;  // connections in a row the broker closed soon after taking them
    while (!stop) {
        {
            std::lock_guard lock(logMutex);
            lastLogError.clear();
        }
        connackSeen = false;
        brokerDisconnect = 0;
        int rc = MOSQ_ERR_SUCCESS;
        int err = 0;
        if (!configured) {
            const QString wrong = configure();
            if (!wrong.isEmpty()) {
                fail(wrong);
                pause(delay);
                delay = std::min(delay * 2, maxDelayMs);
                continue;
            }
            configured = true;
        }
        mosquitto_int_option(mosq, MOSQ_OPT_PROTOCOL_VERSION, v5 ? MQTT_PROTOCOL_V5 : MQTT_PROTOCOL_V311);
        rc = mosquitto_connect(mosq, host.constData(), connection.port, connection.keepAliveSeconds);
        err = errno;
        std::optional<Clock::time_point> acceptedAt;
        while (rc == MOSQ_ERR_SUCCESS && !stop) {
            rc = mosquitto_loop(mosq, 1000, 1);
            err = errno;
            if (connackSeen && connackCode != 0) {
                rc = RefusedByBroker;
                break;
            }
            if (connackSeen && !acceptedAt)
                acceptedAt = Clock::now();
        }
        if (stop)
            break;
        connected = false;
        if (rc == RefusedByBroker)
            mosquitto_disconnect(mosq);
        if (rc == RefusedByBroker && v5 && connackCode == MQTT_RC_UNSUPPORTED_PROTOCOL_VERSION) {
            v5 = false;
            continue;
        }
        // Only a connection that held counts as a success: one the broker
        // drops at once would otherwise be tried again every second.
        const auto held = acceptedAt ? Clock::now() - *acceptedAt : Clock::duration::zero();
        const bool heldLong = acceptedAt && held >= std::chrono::milliseconds(maxDelayMs);
        if (heldLong)
            delay = firstDelayMs;
        if (acceptedAt && held >= std::chrono::milliseconds(takenMaxMs))
            takenDelay = maxDelayMs;
        // A broker of MQTT 5 may say that another client took the id; many
        // (mosquitto 2.0.11 among them) just close the connection. So a
        // connection the broker closed is tried again once without a word:
        // if that one is closed again soon, another program keeps taking
        // the id, and the two would take turns every second.
        const bool dropped = acceptedAt && rc == MOSQ_ERR_CONN_LOST && brokerDisconnect == 0;
        drops = dropped ? (heldLong ? 1 : drops + 1) : 0;
        if (brokerDisconnect == MQTT_RC_SESSION_TAKEN_OVER || drops >= 2) {
            const bool sure = brokerDisconnect == MQTT_RC_SESSION_TAKEN_OVER;
            post([sure](MosquittoClient& c) { emit c.idTaken(sure); });
            pause(takenDelay);
            takenDelay = std::min(takenDelay * 2, takenMaxMs);
            continue;
        }
        if (drops == 1) {
            pause(delay);
            continue;
        }
        fail(reason(rc, err));
        pause(delay);
        delay = std::min(delay * 2, maxDelayMs);
    }
    sayGoodbye();
    mosquitto_destroy(mosq);
    mosq = nullptr;
    {
        std::lock_guard lock(m);
        finished = true;
    }
    cv.notify_all();
}

void MosquittoClient::Session::sayGoodbye()
{
    const int mid = goodbyeMid;
    // Without a goodbye the connection just ends, and the broker sends the
    // last will.
    if (!connected || mid < 0)
        return;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(GoodbyeMs);
    while (lastAckedMid != mid && Clock::now() < deadline)
        if (mosquitto_loop(mosq, 50, 1) != MOSQ_ERR_SUCCESS)
            return;
    mosquitto_disconnect(mosq);
    // Until the DISCONNECT is out and the broker has closed its end.
    while (Clock::now() < deadline)
        if (mosquitto_loop(mosq, 50, 1) != MOSQ_ERR_SUCCESS)
            break;
}

MosquittoClient::MosquittoClient(QObject* parent) : MqttClient(parent) { initLibraryOnce(); }

MosquittoClient::~MosquittoClient() { end(QString(), QByteArray(), 0); }

void MosquittoClient::setRetryDelays(int firstMs, int maxMs)
{
    firstDelayMs_ = std::max(1, firstMs);
    maxDelayMs_ = std::max(firstDelayMs_, maxMs);
}

void MosquittoClient::open(const MqttConnection& connection)
{
    end(QString(), QByteArray(), 0);
    auto s = std::make_shared<Session>();
    s->connection = connection;
    s->firstDelayMs = firstDelayMs_;
    s->previous = std::move(closing_);
    s->maxDelayMs = maxDelayMs_;
    const QByteArray id = connection.clientId.toUtf8();
    s->mosq = mosquitto_new(id.isEmpty() ? nullptr : id.constData(), true, s.get());
    if (!s->mosq) {
        emit failed(tr("Der MQTT-Client kann nicht angelegt werden (Client-ID \"%1\")")
                        .arg(connection.clientId));
        return;
    }
    // Messages are published from this thread while the session's thread
    // runs the network loop.
    mosquitto_threaded_set(s->mosq, true);
    s->owner = this;
    session_ = s;
    // The thread keeps the session alive for as long as it runs.
    s->thread = std::thread([s] { s->run(); });
}

void MosquittoClient::close(const QString& lastTopic, const QByteArray& lastPayload, int waitMs)
{
    end(lastTopic, lastPayload, waitMs);
}

void MosquittoClient::end(const QString& lastTopic, const QByteArray& lastPayload, int waitMs)
{
    if (!session_)
        return;
    const std::shared_ptr<Session> s = std::move(session_);
    session_.reset();
    if (s->connected && !lastTopic.isEmpty()) {
        const QByteArray topic = lastTopic.toUtf8();
        int mid = -1;
        if (mosquitto_publish(s->mosq, &mid, topic.constData(), int(lastPayload.size()), lastPayload.constData(), 1,
                              true) == MOSQ_ERR_SUCCESS)
            s->goodbyeMid = mid;
    }
    {
        std::unique_lock lock(s->m);
        s->owner = nullptr;
        s->stop = true;
        s->cv.notify_all();
        // A connect that hangs on an unreachable server is not waited for.
        if (waitMs > 0)
            s->cv.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return s->finished; });
    }
    bool done = false;
    {
        std::lock_guard lock(s->m);
        done = s->finished;
    }
    if (done) {
        s->thread.join();
    } else {
        // It ends by itself; the next session waits for it.
        s->thread.detach();
        closing_ = s;
    }
}

bool MosquittoClient::publish(const QString& topic, const QByteArray& payload, int qos, bool retain)
{
    // Nothing is queued while there is no connection: the library would keep
    // QoS 1 messages for as long as the broker is away.
    if (!isConnected())
        return false;
    const QByteArray t = topic.toUtf8();
    return mosquitto_publish(session_->mosq, nullptr, t.constData(), int(payload.size()), payload.constData(), qos,
                             retain) == MOSQ_ERR_SUCCESS;
}

bool MosquittoClient::isConnected() const { return session_ && session_->connected; }
