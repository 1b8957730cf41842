#include "core/mqtt_publisher.h"

#include "config/mqtt_password.h"
#include "config/settings_store.h"
#include "platform/clock.h"
#include "platform/program_version.h"
#include "platform/prompter.h"
#include "reports/mqtt_messages.h"

namespace {

// Time for the goodbye when the settings change under a running connection:
// the old connection finishes it in the background.
constexpr int NoWait = 0;

}  // namespace

MqttPublisher::MqttPublisher(Context context, MqttClient* client, QObject* parent)
    : QObject(parent), context_(std::move(context)), client_(client)
{
    pending_.setSingleShot(true);
    connect(&pending_, &QTimer::timeout, this, &MqttPublisher::sendState);
    if (client_) {
        connect(client_, &MqttClient::connected, this, &MqttPublisher::onConnected);
        connect(client_, &MqttClient::failed, this, &MqttPublisher::onFailed);
        connect(client_, &MqttClient::idTaken, this, &MqttPublisher::onIdTaken);
    }
}

// Does nothing when stop() has already run, because running_ is false by then; an earlier stop
// with a longer wait is therefore not repeated here.
MqttPublisher::~MqttPublisher() { stop(NoWait); }

Output::When MqttPublisher::when() const
{
    When w;
    w.goodGroup = true;
    w.poll = true;
    return w;
}

QString MqttPublisher::serverText() const
{
    return QStringLiteral("%1:%2").arg(connection_.host).arg(connection_.port);
}

void MqttPublisher::say(const QString& text, bool good)
{
    Prompter& prompter = context_.prompter;
    // Shown without waiting for an answer, like a message from the poll.
    Prompter::TimerHandlerScope scope(&prompter);
    if (good)
        prompter.information(text, tr("MQTT"));
    else
        prompter.message(text, tr("MQTT"));
}

void MqttPublisher::apply()
{
    if (!client_)
        return;
    MqttSettings m = context_.settings.values().Mqtt;
    const bool wanted = m.Active && !m.Server.isEmpty();

    MqttConnection c;
    if (wanted) {
        const MqttPassword password = readMqttPassword(context_.settingsPath());
        if (!password.problem.isEmpty() && password.problem != passwordProblem_)
            say(password.problem, false);
        passwordProblem_ = password.problem;
        c.host = m.Server;
        c.port = m.Port;
        c.clientId = mqttClientId(m, context_.settingsPath());
        c.user = m.User;
        c.password = m.User.isEmpty() ? QString() : password.password;
        c.tls = m.Tls;
        c.caFile = m.CaFile;
        c.certFile = m.CertFile;
        c.keyFile = m.KeyFile;
        c.willTopic = mqttStatusTopic(m);
        c.willPayload = MqttOffline;
    }

    if (running_ && wanted && c == connection_) {
        // Only what is published changed: no new connection.
        const bool discoveryMoved = applied_.Discovery &&
                                    (!m.Discovery || m.DiscoveryPrefix != applied_.DiscoveryPrefix);
        const MqttSettings old = applied_;
        applied_ = m;
        if (client_->isConnected()) {
            if (discoveryMoved)
                removeDiscovery(old);
            if (m.Discovery && (discoveryMoved || !old.Discovery || m.Interval != old.Interval))
                sendDiscovery(m);
            if (m.Interval != old.Interval)
                sendState();
        }
        return;
    }

    if (running_) {
        // Home Assistant is told to forget the sensors only when they will
        // not come back under the same topics.
        if (wanted && client_->isConnected() && applied_.Discovery &&
            (!m.Discovery || m.DiscoveryPrefix != applied_.DiscoveryPrefix || mqttNodeId(m) != mqttNodeId(applied_)))
            removeDiscovery(applied_);
        client_->close(mqttStatusTopic(applied_), MqttOffline, NoWait);
        running_ = false;
        pending_.stop();
    }
    applied_ = m;
    connection_ = c;
    everConnected_ = false;
    reportedReason_.clear();
    idTakenSaid_ = false;
    lastReason_.clear();
    if (wanted) {
        running_ = true;
        client_->open(c);
    }
    emit statusChanged();
}

void MqttPublisher::stop(int waitMs)
{
    if (!client_ || !running_)
        return;
    // Cleared before the close, so that a failure or connect signalled from here on is ignored by
    // onFailed() and onConnected().
    running_ = false;
    pending_.stop();
    client_->close(mqttStatusTopic(applied_), MqttOffline, waitMs);
    emit statusChanged();
}

bool MqttPublisher::connected() const { return running_ && client_ && client_->isConnected(); }

bool MqttPublisher::failing() const { return running_ && client_ && !client_->isConnected() && !lastReason_.isEmpty(); }

QString MqttPublisher::statusText() const
{
    if (!client_)
        return tr("MQTT ist in diesem Programm nicht verfügbar.");
    if (!running_)
        return applied_.Active ? tr("Aus: kein Server angegeben.") : tr("Aus.");
    if (client_->isConnected())
        return tr("Verbunden mit %1.").arg(serverText());
    if (!lastReason_.isEmpty())
        return tr("Keine Verbindung zu %1: %2").arg(serverText(), lastReason_);
    return tr("Verbindet mit %1 ...").arg(serverText());
}

void MqttPublisher::goodGroup()
{
    if (firstGroupMs_ < 0)
        firstGroupMs_ = context_.clock.monotonicMs();
    if (!running_ || !client_->isConnected())
        return;  // sent as soon as the connection is there
    const qint64 now = context_.clock.monotonicMs();
    const qint64 interval = qint64(applied_.Interval) * 1000;
    if (interval == 0 || lastSentMs_ < 0 || now - lastSentMs_ >= interval) {
        sendState();
        return;
    }
    // The newest values go out when the interval is over.
    if (!pending_.isActive())
        pending_.start(int(std::min<qint64>(interval - (now - lastSentMs_), interval)));
}

bool MqttPublisher::firstStateWaits() const
{
    if (statesSent_ > 0 || firstGroupMs_ < 0)
        return false;
    bool all = true;
    for (bool received : context_.readings.GroupReceived)
        all = all && received;
    return !all && context_.clock.monotonicMs() - firstGroupMs_ < FirstStateWaitMs;
}

void MqttPublisher::polled()
{
    // Checked on the poll's clock rather than a timer of its own, so that
    // the wait follows the same time as the groups.
    if (firstStateHeld_ && !firstStateWaits())
        sendState();
}

void MqttPublisher::sendState()
{
    pending_.stop();
    firstStateHeld_ = false;
    if (!running_ || !client_->isConnected())
        return;
    const StationReadings& r = context_.readings;
    bool any = false;
    for (bool received : r.GroupReceived)
        any = any || received;
    if (!any)
        return;  // nothing the station has said yet
    if (firstStateWaits()) {
        firstStateHeld_ = true;
        return;
    }
    const QByteArray json = mqttStateJson(r, context_.settings.values().NormalRainGauge, context_.lastGoodGroup(),
                                          context_.regional);
    if (client_->publish(mqttStateTopic(applied_), json, 1, true)) {
        lastSentMs_ = context_.clock.monotonicMs();
        ++statesSent_;
    }
}

void MqttPublisher::sendDiscovery(const MqttSettings& m)
{
    for (const MqttMessage& msg : mqttDiscoveryConfigs(m, QStringLiteral(WOLKENBOTE_VERSION)))
        client_->publish(msg.topic, msg.payload, 1, true);
}

void MqttPublisher::removeDiscovery(const MqttSettings& m)
{
    for (const MqttMessage& msg : mqttDiscoveryRemovals(m))
        client_->publish(msg.topic, msg.payload, 1, true);
}

void MqttPublisher::onConnected()
{
    if (!running_)
        return;
    // The journal says when the broker is reached first and when it is
    // back after a failure it said; a box only for the latter. After the id
    // was taken the two programs take turns: that was said once, for good.
    if (!idTakenSaid_) {
        if (!reportedReason_.isEmpty())
            say(tr("Wieder mit dem MQTT-Server %1 verbunden.").arg(serverText()), true);
        else if (!everConnected_)
            context_.prompter.note(tr("Mit dem MQTT-Server %1 verbunden (Client-ID \"%2\").")
                                    .arg(serverText(), connection_.clientId),
                                tr("MQTT"));
    }
    everConnected_ = true;
    reportedReason_.clear();
    lastReason_.clear();
    client_->publish(mqttStatusTopic(applied_), MqttOnline, 1, true);
    if (applied_.Discovery)
        sendDiscovery(applied_);
    else
        removeDiscovery(applied_);
    sendState();
    emit statusChanged();
}

void MqttPublisher::onFailed(const QString& reason)
{
    if (!running_)
        return;
    const bool changed = reason != lastReason_;
    lastReason_ = reason;
    // Said once per outage, and again only when its reason changes
    // ("Connection refused", then "certificate verify failed").
    if (reason != reportedReason_) {
        // A fault of its own (the broker gone, a login refused), not the id
        // taken again: said, and so is the return; a later clash of ids is
        // a new one.
        idTakenSaid_ = false;
        reportedReason_ = reason;
        say(tr("Keine Verbindung zum MQTT-Server %1: %2\nEs wird im Hintergrund weiter versucht "
               "(nach 1 s, 2 s, 4 s ... höchstens jede Minute); die Station wird weiter gelesen.")
                .arg(serverText(), reason),
            false);
    }
    if (changed)
        emit statusChanged();
}

void MqttPublisher::onIdTaken(bool sure)
{
    if (!running_)
        return;
    const QString reason =
        sure ? tr("ein anderes Programm hat sich mit derselben Client-ID \"%1\" angemeldet").arg(connection_.clientId)
             : tr("er trennt sie immer wieder gleich nach dem Anmelden, wohl weil ein anderes Programm dieselbe "
                  "Client-ID \"%1\" benutzt")
                   .arg(connection_.clientId);
    const bool changed = reason != lastReason_;
    lastReason_ = reason;
    if (!idTakenSaid_) {
        idTakenSaid_ = true;
        say(tr("Der MQTT-Server %1 hat die Verbindung getrennt: %2. Zwei Programme mit einer Client-ID "
               "werfen sich gegenseitig hinaus; jedes braucht eine eigene (ClientId unter MQTT in der "
               "Einstellungsdatei, leer: eine eigene für jede Einstellungsdatei). Es wird nur noch selten "
               "wieder versucht (nach einer Minute, dann 2, 4 ... höchstens 10 Minuten), ohne weitere Meldung.")
                .arg(serverText(), reason),
            false);
    }
    if (changed)
        emit statusChanged();
}
