#include "reports/mqtt_messages.h"

#include "reports/report_format.h"
#include "reports/weather_log.h"
#include "station/weather_words.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

enum class Kind { Temperature, Humidity, Pressure, Text, RainRate, Rain, RainTotal, WindSpeed, Direction, Timestamp };

struct Sensor {
    const char* key;
    const char* name;
    Kind kind;
};

// In the order of the state object.
const Sensor kSensors[] = {
    {"temp_out", "Außentemperatur", Kind::Temperature},
    {"temp_in", "Innentemperatur", Kind::Temperature},
    {"dewpoint_out", "Taupunkt außen", Kind::Temperature},
    {"dewpoint_in", "Taupunkt innen", Kind::Temperature},
    {"wind_chill", "Gefühlte Temperatur (Windchill)", Kind::Temperature},
    {"humidity_out", "Luftfeuchtigkeit außen", Kind::Humidity},
    {"humidity_in", "Luftfeuchtigkeit innen", Kind::Humidity},
    {"pressure_local", "Luftdruck (Stationshöhe)", Kind::Pressure},
    {"pressure_sea", "Luftdruck (Meereshöhe)", Kind::Pressure},
    {"pressure_trend", "Luftdrucktendenz", Kind::Text},
    {"forecast", "Vorhersage", Kind::Text},
    {"rain_rate", "Regenrate", Kind::RainRate},
    {"rain_yesterday", "Regen gestern", Kind::Rain},
    {"rain_total", "Regen gesamt", Kind::RainTotal},
    {"wind_speed", "Windgeschwindigkeit", Kind::WindSpeed},
    {"wind_avg_speed", "Windgeschwindigkeit (gemittelt)", Kind::WindSpeed},
    {"wind_gust_max", "Stärkste Böe", Kind::WindSpeed},
    {"wind_dir", "Windrichtung", Kind::Direction},
    {"wind_avg_dir", "Windrichtung (gemittelt)", Kind::Direction},
    {"wind_gust_max_dir", "Richtung der stärksten Böe", Kind::Direction},
    {"station_time", "Uhrzeit der Station", Kind::Text},
    {"time", "Letzte Messung", Kind::Timestamp},
};

// ISO 8601 with the offset written out, "+00:00" too (Qt would write "Z").
QString isoWithOffset(const QDateTime& t)
{
    const int offset = t.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (offset < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

double tenthsValue(int tenths) { return tenths / 10.0; }

QString deviceName(const MqttSettings& m)
{
    const QString name = QStringLiteral("Wetterstation");
    return m.Prefix == MqttSettings{}.Prefix ? name : name + QStringLiteral(" (") + m.Prefix + QLatin1Char(')');
}

QString configTopic(const MqttSettings& m, const char* key)
{
    return m.DiscoveryPrefix + QStringLiteral("/sensor/") + mqttNodeId(m) + QLatin1Char('/') +
           QLatin1String(key) + QStringLiteral("/config");
}

void describe(QJsonObject& o, Kind kind, const char* key)
{
    const auto set = [&](const char* unit, const char* deviceClass, const char* stateClass) {
        if (unit)
            o[QStringLiteral("unit_of_measurement")] = QString::fromUtf8(unit);
        if (deviceClass)
            o[QStringLiteral("device_class")] = QLatin1String(deviceClass);
        if (stateClass)
            o[QStringLiteral("state_class")] = QLatin1String(stateClass);
    };
    switch (kind) {
    case Kind::Temperature: set("°C", "temperature", "measurement"); break;
    case Kind::Humidity: set("%", "humidity", "measurement"); break;
    case Kind::Pressure: set("hPa", "atmospheric_pressure", "measurement"); break;
    case Kind::RainRate: set("mm/h", "precipitation_intensity", "measurement"); break;
    case Kind::Rain: set("mm", "precipitation", "measurement"); break;
    case Kind::RainTotal: set("mm", "precipitation", "total_increasing"); break;
    case Kind::WindSpeed: set("m/s", "wind_speed", "measurement"); break;
    // Averaged on the circle (Home Assistant 2025.4 on): 350° and 10° give 0°, not 180°.
    case Kind::Direction: set("°", "wind_direction", "measurement_angle"); break;
    case Kind::Timestamp: set(nullptr, "timestamp", nullptr); break;
    case Kind::Text:
        if (QLatin1String(key) == QLatin1String("station_time"))
            o[QStringLiteral("icon")] = QStringLiteral("mdi:clock-outline");
        break;
    }
}

}  // namespace

QString mqttStatusTopic(const MqttSettings& m) { return m.Prefix + QStringLiteral("/status"); }
QString mqttStateTopic(const MqttSettings& m) { return m.Prefix + QStringLiteral("/state"); }

QString mqttNodeId(const MqttSettings& m)
{
    QString id = m.Prefix;
    for (QChar& c : id)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_' && c != u'-')
            c = u'_';
    return id.isEmpty() ? QStringLiteral("wolkenbote") : id;
}

std::vector<QString> mqttStateKeys()
{
    std::vector<QString> keys;
    for (const Sensor& s : kSensors)
        keys.push_back(QLatin1String(s.key));
    return keys;
}

QString mqttValueTemplate(const QString& key)
{
    // `default(none)` makes a key the message lacks "None", which Home
    // Assistant takes as "unknown" without a template warning.
    return QStringLiteral("{{ value_json.%1 | default(none) }}").arg(key);
}

int mqttExpireAfter(int intervalSeconds) { return std::max(120, 3 * std::max(0, intervalSeconds)); }

QByteArray mqttStateJson(const StationReadings& r, bool normalRainGauge, const QDateTime& lastGoodGroup,
                         const RegionalFormats& regional)
{
    QJsonObject o;
    if (r.GroupReceived[Group9F]) {
        o[QStringLiteral("temp_out")] = tenthsValue(signedTenths(r.OutdoorTemp, r.OutdoorTempPositive));
        o[QStringLiteral("temp_in")] = tenthsValue(signedTenths(r.IndoorTemp, r.IndoorTempPositive));
    }
    if (r.GroupReceived[GroupAF]) {
        o[QStringLiteral("dewpoint_out")] = int(r.OutdoorDewPoint);
        o[QStringLiteral("dewpoint_in")] = int(r.IndoorDewPoint);
    }
    if (r.GroupReceived[GroupCF])
        o[QStringLiteral("wind_chill")] = int(r.WindChill);
    if (r.GroupReceived[Group8F]) {
        o[QStringLiteral("humidity_out")] = int(r.OutdoorHumidity);
        o[QStringLiteral("humidity_in")] = int(r.IndoorHumidity);
    }
    if (r.GroupReceived[GroupAF]) {
        o[QStringLiteral("pressure_local")] = int(r.PressureLocal);
        o[QStringLiteral("pressure_sea")] = tenthsValue(r.PressureSeaLevel);
        o[QStringLiteral("pressure_trend")] = TrendWords(r.PressureTrend);
        o[QStringLiteral("forecast")] = ForecastWords(r.Forecast);
    }
    if (r.GroupReceived[GroupBF]) {
        o[QStringLiteral("rain_rate")] = gaugeMillimetresOneDecimal(r.RainRate, normalRainGauge);
        o[QStringLiteral("rain_yesterday")] = gaugeMillimetresOneDecimal(r.RainYesterday, normalRainGauge);
        o[QStringLiteral("rain_total")] = gaugeMillimetresOneDecimal(r.RainTotal, normalRainGauge);
    }
    if (r.GroupReceived[GroupCF]) {
        o[QStringLiteral("wind_speed")] = tenthsValue(r.WindSpeed);
        o[QStringLiteral("wind_avg_speed")] = tenthsValue(r.WindAverageSpeed);
        o[QStringLiteral("wind_gust_max")] = tenthsValue(r.WindGustHi);
        o[QStringLiteral("wind_dir")] = int(r.WindDirection);
        o[QStringLiteral("wind_avg_dir")] = int(r.WindAverageDirection);
        o[QStringLiteral("wind_gust_max_dir")] = int(r.WindGustHiDirection);
    }
    if (r.GroupReceived[Group8F] && r.Clock.isPresent()) {
        // As the weather log shows it: the computer's year.
        const QDateTime clock = logSnapshotTime(r.Clock, lastGoodGroup);
        o[QStringLiteral("station_time")] =
            regional.shortDate(clock.date()) + QLatin1Char(' ') + regional.longTime(clock.time());
    }
    if (lastGoodGroup.isValid())
        o[QStringLiteral("time")] = isoWithOffset(lastGoodGroup);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::vector<MqttMessage> mqttDiscoveryConfigs(const MqttSettings& m, const QString& version)
{
    const QString node = mqttNodeId(m);
    QJsonObject device;
    device[QStringLiteral("identifiers")] = QJsonArray{node};
    device[QStringLiteral("name")] = deviceName(m);
    device[QStringLiteral("model")] = QStringLiteral("WM918 / WX200");
    device[QStringLiteral("manufacturer")] = QStringLiteral("Huger");
    device[QStringLiteral("sw_version")] = version;
    // Who sent the configs, for Home Assistant's MQTT device page and its log.
    QJsonObject origin;
    origin[QStringLiteral("name")] = QStringLiteral("Wolkenbote");
    origin[QStringLiteral("sw")] = version;
    origin[QStringLiteral("url")] = QString::fromLatin1(MqttOriginUrl);

    std::vector<MqttMessage> out;
    for (const Sensor& s : kSensors) {
        QJsonObject o;
        o[QStringLiteral("unique_id")] = node + QLatin1Char('_') + QLatin1String(s.key);
        o[QStringLiteral("name")] = QString::fromUtf8(s.name);
        o[QStringLiteral("state_topic")] = mqttStateTopic(m);
        o[QStringLiteral("value_template")] = mqttValueTemplate(QLatin1String(s.key));
        describe(o, s.kind, s.key);
        o[QStringLiteral("availability_topic")] = mqttStatusTopic(m);
        o[QStringLiteral("payload_available")] = QString::fromLatin1(MqttOnline);
        o[QStringLiteral("payload_not_available")] = QString::fromLatin1(MqttOffline);
        // The time of the last reading is worth most during an outage: it stays.
        if (s.kind != Kind::Timestamp)
            o[QStringLiteral("expire_after")] = mqttExpireAfter(m.Interval);
        o[QStringLiteral("device")] = device;
        o[QStringLiteral("origin")] = origin;
        out.push_back({configTopic(m, s.key), QJsonDocument(o).toJson(QJsonDocument::Compact)});
    }
    return out;
}

std::vector<MqttMessage> mqttDiscoveryRemovals(const MqttSettings& m)
{
    std::vector<MqttMessage> out;
    for (const Sensor& s : kSensors)
        out.push_back({configTopic(m, s.key), QByteArray()});
    return out;
}
