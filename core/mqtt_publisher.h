#pragma once

#include "config/settings.h"
#include "platform/mqtt_client.h"
#include "reports/output.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class Clock;
class Prompter;
class SettingsStore;
struct RegionalFormats;
struct StationReadings;

// Hands the readings to an MQTT broker as the settings' "MQTT" section says:
// status, the state after good groups (at most once per "Intervall", and at
// once on every connect) and Home Assistant's discovery configs. The station
// is read whatever the broker does: connecting and sending happen in the
// client's background, and a broker that cannot be reached is said once,
// without holding anything up, until it is back.
//
// An output of every good group; the held first state is checked at the
// poll's tick.
class MqttPublisher : public QObject, public Output {
    Q_OBJECT
public:
    // What it reads: the readings and settings, the settings file's path (the
    // password lies beside it) and the time of the last good group.
    struct Context {
        const StationReadings& readings;
        const SettingsStore& settings;
        Prompter& prompter;
        const Clock& clock;
        const RegionalFormats& regional;
        std::function<QString()> settingsPath;
        std::function<QDateTime()> lastGoodGroup;
    };
    // `client` may be none: then nothing is published.
    MqttPublisher(Context context, MqttClient* client, QObject* parent = nullptr);
    ~MqttPublisher() override;

    // Takes the settings and the password as they are now: connects, starts
    // again with what changed, or ends.
    void apply();
    // The orderly end: "offline" on the status topic and a clean goodbye,
    // waiting at most `waitMs` for the broker to have it.
    void stop(int waitMs);

    // What the link to the broker is doing, in a few words for the dialog.
    QString statusText() const;
    bool connected() const;
    // Running, and the last try or connection failed: the fault is on.
    bool failing() const;

    // The first state after a start waits for all five groups, so Home
    // Assistant does not begin with half the sensors unknown; a station that
    // never sends one of them is published without it this long after its
    // first group.
    static constexpr qint64 FirstStateWaitMs = 30000;

    When when() const override;
    void run() override { goodGroup(); }
    void polled() override;

signals:
    void statusChanged();

private:
    void goodGroup();
    bool firstStateWaits() const;
    void sendState();
    void sendDiscovery(const MqttSettings& m);
    void removeDiscovery(const MqttSettings& m);
    void onConnected();
    void onFailed(const QString& reason);
    void onIdTaken(bool sure);
    void say(const QString& text, bool good);
    QString serverText() const;

    Context context_;
    MqttClient* client_;
    bool running_ = false;
    MqttSettings applied_;
    MqttConnection connection_;
    bool everConnected_ = false;  // since the settings were applied
    QString reportedReason_;      // the failure said last; empty after a connect
    bool idTakenSaid_ = false;    // said once, until the settings change or another fault comes
    QString lastReason_;
    QString passwordProblem_;
    QTimer pending_;  // the state held back by the interval
    qint64 lastSentMs_ = -1;
    uint64_t statesSent_ = 0;
    qint64 firstGroupMs_ = -1;    // the first good group since start
    bool firstStateHeld_ = false;  // a state is due once the groups are there
};
