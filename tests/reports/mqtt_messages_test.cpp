// What goes to the MQTT broker: the state object and Home Assistant's
// discovery configs.
#include "reports/mqtt_messages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <set>

namespace {

QJsonObject parse(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json.constData();
    EXPECT_TRUE(doc.isObject());
    return doc.object();
}

// Every group received, with values whose conversions show.
StationReadings fullReadings()
{
    StationReadings r;
    r.GroupReceived.fill(true);
    r.Clock = StationTimestamp{15, 30, 14, 5, 3};
    r.OutdoorHumidity = 85;
    r.IndoorHumidity = 45;
    r.OutdoorTemp = 40;  // -4.0 °C
    r.OutdoorTempPositive = false;
    r.IndoorTemp = 215;
    r.IndoorTempPositive = true;
    r.PressureLocal = 1013;
    r.PressureSeaLevel = 10205;
    r.PressureTrend = 1;
    r.Forecast = 1;
    r.IndoorDewPoint = 12;
    r.OutdoorDewPoint = 3;
    r.RainRate = 11;
    r.RainYesterday = 10;
    r.RainTotal = 437;
    r.WindSpeed = 34;
    r.WindDirection = 270;
    r.WindAverageSpeed = 30;
    r.WindAverageDirection = 265;
    r.WindGustHi = 112;
    r.WindGustHiDirection = 250;
    r.WindChill = -5;
    return r;
}

const QDateTime kGroupAt(QDate(2026, 3, 5), QTime(14, 30, 20), QTimeZone(3600));

TEST(MqttState, CarriesEveryValueInSiUnits)
{
    const QJsonObject o = parse(mqttStateJson(fullReadings(), true, kGroupAt, RegionalFormats::german()));

    EXPECT_DOUBLE_EQ(o["temp_out"].toDouble(), -4.0);
    EXPECT_DOUBLE_EQ(o["temp_in"].toDouble(), 21.5);
    EXPECT_EQ(o["dewpoint_out"].toInt(), 3);
    EXPECT_EQ(o["dewpoint_in"].toInt(), 12);
    EXPECT_EQ(o["wind_chill"].toInt(), -5);
    EXPECT_EQ(o["humidity_out"].toInt(), 85);
    EXPECT_EQ(o["humidity_in"].toInt(), 45);
    EXPECT_EQ(o["pressure_local"].toInt(), 1013);
    EXPECT_DOUBLE_EQ(o["pressure_sea"].toDouble(), 1020.5);
    EXPECT_EQ(o["pressure_trend"].toString(), "steigend");
    EXPECT_EQ(o["forecast"].toString(), "sonnig");
    EXPECT_DOUBLE_EQ(o["rain_rate"].toDouble(), 11);
    EXPECT_DOUBLE_EQ(o["rain_yesterday"].toDouble(), 10);
    EXPECT_DOUBLE_EQ(o["rain_total"].toDouble(), 437);
    EXPECT_DOUBLE_EQ(o["wind_speed"].toDouble(), 3.4);
    EXPECT_DOUBLE_EQ(o["wind_avg_speed"].toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(o["wind_gust_max"].toDouble(), 11.2);
    EXPECT_EQ(o["wind_dir"].toInt(), 270);
    EXPECT_EQ(o["wind_avg_dir"].toInt(), 265);
    EXPECT_EQ(o["wind_gust_max_dir"].toInt(), 250);
    EXPECT_EQ(o["station_time"].toString(), "05.03.2026 14:30:15");
    EXPECT_EQ(o["time"].toString(), "2026-03-05T14:30:20+01:00");

    std::set<QString> keys;
    for (const QString& k : mqttStateKeys())
        keys.insert(k);
    for (const QString& k : o.keys())
        EXPECT_TRUE(keys.count(k)) << qPrintable(k);
    EXPECT_EQ(size_t(o.size()), keys.size());
}

TEST(MqttState, TimeKeepsItsOffsetWrittenOut)
{
    const QByteArray utc = mqttStateJson(fullReadings(), true, QDateTime(QDate(2026, 7, 1), QTime(0, 0), QTimeZone::utc()),
                                         RegionalFormats::german());
    EXPECT_EQ(parse(utc)["time"].toString(), "2026-07-01T00:00:00+00:00");
    const QByteArray west = mqttStateJson(fullReadings(), true,
                                          QDateTime(QDate(2026, 7, 1), QTime(8, 5, 9), QTimeZone(-(4 * 3600 + 1800))),
                                          RegionalFormats::german());
    EXPECT_EQ(parse(west)["time"].toString(), "2026-07-01T08:05:09-04:30");
}

TEST(MqttState, TheModifiedGaugeGivesRainAsItsFilesDo)
{
    const QJsonObject o = parse(mqttStateJson(fullReadings(), false, kGroupAt, RegionalFormats::german()));
    EXPECT_DOUBLE_EQ(o["rain_total"].toDouble(), 79.1);  // 437 / 5.5225
    EXPECT_DOUBLE_EQ(o["rain_yesterday"].toDouble(), 1.8);
    EXPECT_DOUBLE_EQ(o["rain_rate"].toDouble(), 2.0);
}

// A value whose group has not come yet is left out, never sent as 0.
struct Missing {
    const char* what;
    GroupIndex group;
    std::vector<const char*> absent;
};

class MqttStateWithoutGroup : public ::testing::TestWithParam<Missing> {};

TEST_P(MqttStateWithoutGroup, LeavesItsValuesOut)
{
    StationReadings r = fullReadings();
    r.GroupReceived[GetParam().group] = false;
    const QJsonObject o = parse(mqttStateJson(r, true, kGroupAt, RegionalFormats::german()));
    for (const char* key : GetParam().absent)
        EXPECT_FALSE(o.contains(QLatin1String(key))) << key;
    EXPECT_EQ(size_t(o.size()), mqttStateKeys().size() - GetParam().absent.size());
    EXPECT_TRUE(o.contains("time"));
}

INSTANTIATE_TEST_SUITE_P(
    Groups, MqttStateWithoutGroup,
    ::testing::Values(Missing{"Clock8F", Group8F, {"humidity_out", "humidity_in", "station_time"}},
                      Missing{"Temp9F", Group9F, {"temp_out", "temp_in"}},
                      Missing{"BaroAF", GroupAF,
                              {"dewpoint_out", "dewpoint_in", "pressure_local", "pressure_sea", "pressure_trend",
                               "forecast"}},
                      Missing{"RainBF", GroupBF, {"rain_rate", "rain_yesterday", "rain_total"}},
                      Missing{"WindCF", GroupCF,
                              {"wind_chill", "wind_speed", "wind_avg_speed", "wind_gust_max", "wind_dir",
                               "wind_avg_dir", "wind_gust_max_dir"}}),
    [](const auto& info) { return std::string(info.param.what); });

MqttSettings settings()
{
    MqttSettings m;
    m.Prefix = "garten/wetter";
    m.DiscoveryPrefix = "homeassistant";
    m.Interval = 10;
    return m;
}

struct Described {
    const char* key;
    const char* unit;  // nullptr: none
    const char* deviceClass;
    const char* stateClass;
};

TEST(MqttDiscovery, OneRetainableConfigPerValueWithEverythingHomeAssistantNeeds)
{
    const MqttSettings m = settings();
    const auto configs = mqttDiscoveryConfigs(m, "0.94");
    ASSERT_EQ(configs.size(), mqttStateKeys().size());

    const Described expected[] = {
        {"temp_out", "°C", "temperature", "measurement"},
        {"dewpoint_in", "°C", "temperature", "measurement"},
        {"humidity_out", "%", "humidity", "measurement"},
        {"pressure_sea", "hPa", "atmospheric_pressure", "measurement"},
        {"rain_rate", "mm/h", "precipitation_intensity", "measurement"},
        {"rain_yesterday", "mm", "precipitation", "measurement"},
        {"rain_total", "mm", "precipitation", "total_increasing"},
        {"wind_gust_max", "m/s", "wind_speed", "measurement"},
        {"wind_dir", "°", "wind_direction", "measurement_angle"},
        {"wind_avg_dir", "°", "wind_direction", "measurement_angle"},
        {"wind_gust_max_dir", "°", "wind_direction", "measurement_angle"},
        {"forecast", nullptr, nullptr, nullptr},
        {"time", nullptr, "timestamp", nullptr},
    };
    for (const Described& d : expected) {
        SCOPED_TRACE(d.key);
        const QString topic = QStringLiteral("homeassistant/sensor/garten_wetter/%1/config").arg(d.key);
        const auto it = std::find_if(configs.begin(), configs.end(), [&](const MqttMessage& c) { return c.topic == topic; });
        ASSERT_NE(it, configs.end());
        const QJsonObject o = parse(it->payload);
        EXPECT_EQ(o["unique_id"].toString(), QStringLiteral("garten_wetter_%1").arg(d.key));
        EXPECT_FALSE(o["name"].toString().isEmpty());
        EXPECT_EQ(o["state_topic"].toString(), "garten/wetter/state");
        // An absent key is unknown to Home Assistant, not a template warning.
        EXPECT_EQ(o["value_template"].toString(), QStringLiteral("{{ value_json.%1 | default(none) }}").arg(d.key));
        EXPECT_EQ(o["availability_topic"].toString(), "garten/wetter/status");
        EXPECT_EQ(o["payload_available"].toString(), "online");
        EXPECT_EQ(o["payload_not_available"].toString(), "offline");
        // The time of the last reading stays through an outage; the values expire.
        if (QLatin1String(d.key) == QLatin1String("time")) {
            EXPECT_FALSE(o.contains("expire_after"));
        } else {
            EXPECT_EQ(o["expire_after"].toInt(), 120);
        }
        EXPECT_EQ(o.contains("unit_of_measurement"), d.unit != nullptr);
        if (d.unit) {
            EXPECT_EQ(o["unit_of_measurement"].toString(), QString::fromUtf8(d.unit));
        }
        EXPECT_EQ(o.contains("device_class"), d.deviceClass != nullptr);
        if (d.deviceClass) {
            EXPECT_EQ(o["device_class"].toString(), QLatin1String(d.deviceClass));
        }
        EXPECT_EQ(o.contains("state_class"), d.stateClass != nullptr);
        if (d.stateClass) {
            EXPECT_EQ(o["state_class"].toString(), QLatin1String(d.stateClass));
        }
        const QJsonObject device = o["device"].toObject();
        EXPECT_EQ(device["identifiers"].toArray(), QJsonArray{"garten_wetter"});
        EXPECT_EQ(device["model"].toString(), "WM918 / WX200");
        EXPECT_EQ(device["sw_version"].toString(), "0.94");
        EXPECT_FALSE(device["name"].toString().isEmpty());
        const QJsonObject origin = o["origin"].toObject();
        EXPECT_EQ(origin["name"].toString(), "Wolkenbote");
        EXPECT_EQ(origin["sw"].toString(), "0.94");
        EXPECT_TRUE(origin["url"].toString().startsWith("https://")) << origin["url"].toString().toStdString();
    }
}

TEST(MqttDiscovery, ExpiresAfterThreeIntervalsButNeverBeforeTwoMinutes)
{
    EXPECT_EQ(mqttExpireAfter(0), 120);
    EXPECT_EQ(mqttExpireAfter(40), 120);
    EXPECT_EQ(mqttExpireAfter(41), 123);
    EXPECT_EQ(mqttExpireAfter(600), 1800);
    MqttSettings m = settings();
    m.Interval = 300;
    EXPECT_EQ(parse(mqttDiscoveryConfigs(m, "0.94").front().payload)["expire_after"].toInt(), 900);
}

TEST(MqttDiscovery, RemovalsEmptyTheSameTopics)
{
    const auto configs = mqttDiscoveryConfigs(settings(), "0.94");
    const auto removals = mqttDiscoveryRemovals(settings());
    ASSERT_EQ(removals.size(), configs.size());
    for (size_t i = 0; i < removals.size(); ++i) {
        EXPECT_EQ(removals[i].topic, configs[i].topic);
        EXPECT_TRUE(removals[i].payload.isEmpty());
    }
}

TEST(MqttDiscovery, NodeIdKeepsOnlyWhatDiscoveryTopicsAllow)
{
    MqttSettings m;
    for (const auto& [prefix, node] : {std::pair{"wolkenbote", "wolkenbote"}, std::pair{"haus/dach wetter", "haus_dach_wetter"},
                                       std::pair{"wx-1_a", "wx-1_a"}, std::pair{"Wätter", "W_tter"}}) {
        m.Prefix = QString::fromUtf8(prefix);
        EXPECT_EQ(mqttNodeId(m), QLatin1String(node)) << prefix;
    }
}

}  // namespace
