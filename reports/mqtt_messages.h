#pragma once

#include "config/settings.h"
#include "platform/regional_formats.h"
#include "station/station_readings.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

// What goes to the MQTT broker, built from the readings and the settings.
//   <Praefix>/status   "online" / "offline" (retained; "offline" is the last will)
//   <Praefix>/state    one JSON object with the current values in SI units
//   <DiscoveryPraefix>/sensor/<node id>/<key>/config   Home Assistant discovery

struct MqttMessage {
    QString topic;
    QByteArray payload;
    bool operator==(const MqttMessage&) const = default;
};

inline const QByteArray MqttOnline = QByteArrayLiteral("online");
inline const QByteArray MqttOffline = QByteArrayLiteral("offline");

QString mqttStatusTopic(const MqttSettings& m);
QString mqttStateTopic(const MqttSettings& m);
// The prefix with every character a discovery topic does not allow as "_".
QString mqttNodeId(const MqttSettings& m);

// The values the station has sent since start (a value whose group has not
// come yet is left out, never sent as 0), rain as the gauge setting gives it,
// `station_time` as the files show the station's clock and `time` the
// computer's time of the last good group with its UTC offset. Keys stay as
// they are: users script against them.
QByteArray mqttStateJson(const StationReadings& r, bool normalRainGauge, const QDateTime& lastGoodGroup,
                         const RegionalFormats& regional);

// The keys of the state object, in its order.
std::vector<QString> mqttStateKeys();

// Where the program is found, named as the discovery configs' origin.
inline constexpr const char* MqttOriginUrl = "https://github.com/wolkenbote/wolkenbote";

// The value template of a sensor: the key of the state object, and unknown
// (not a template error) while a message lacks it.
QString mqttValueTemplate(const QString& key);

// Seconds after which Home Assistant shows a value as unavailable: three
// state intervals, at least two minutes.
int mqttExpireAfter(int intervalSeconds);

// One retained config message per value; `version` is the program's. Wind
// directions use `measurement_angle`, which Home Assistant 2025.4 and later know.
std::vector<MqttMessage> mqttDiscoveryConfigs(const MqttSettings& m, const QString& version);
// The same topics with empty payloads: Home Assistant forgets the sensors.
std::vector<MqttMessage> mqttDiscoveryRemovals(const MqttSettings& m);
