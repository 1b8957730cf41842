// Weather Underground, PWSweather, WOW and Windy against an HTTPS server of
// the test's own on loopback (a throw-away authority): every parameter as
// each network names it, the answers each network gives, a server that
// takes the request and never answers. (Under Wine the forms go over plain
// HTTP: addedAuthoritiesAreTrusted in tests/support/https_server.h.)
#include "core/network_outputs.h"

#include "config/secret_file.h"
#include "config/settings_store.h"
#include "platform/qt_http_sender.h"
#include "reports/current_values.h"
#include "tests/support/fakes.h"
#include "platform/program_version.h"
#include "tests/support/https_server.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>

namespace {

using Fields = std::map<QString, QString>;

// A station's values as the snapshot has them, in plain units.
CurrentValues someValues()
{
    CurrentValues v;
    v.takenAt = QDateTime(QDate(2026, 3, 5), QTime(13, 30, 15), Qt::UTC);
    v.temperature = CurrentValues::IndoorOutdoor{};
    v.temperature->outdoor.value = 21.5;
    v.temperature->indoor.value = 19.0;
    v.humidity = CurrentValues::IndoorOutdoor{};
    v.humidity->outdoor.value = 65;
    v.barometer = CurrentValues::Barometer{};
    v.barometer->local = 950.0;
    v.barometer->seaLevel = 1013.2;
    v.barometer->dewPoint.outdoor.value = 14.6;
    v.wind = CurrentValues::Wind{};
    v.wind->speed = 4.0;
    v.wind->direction = 225;
    v.wind->maxLastFiveMinutes = 7.5;
    v.rain = CurrentValues::Rain{};
    v.rainLastHour = 2.54;
    v.rainLast24Hours = 20.0;
    v.rainSinceMidnight = 12.7;
    return v;
}

Fields fieldsOf(const QUrlQuery& q)
{
    Fields out;
    for (const auto& [name, value] : q.queryItems(QUrl::FullyDecoded))
        out[name] = value;
    return out;
}

class NetworkOutputsTest : public ::testing::Test {
protected:
    NetworkOutputsTest()
    {
        qunsetenv("CREDENTIALS_DIRECTORY");
        for (UploadNetwork n : AllUploadNetworks) {
            qunsetenv(uploadNetworkInfo(n).secret.variable);
            QString error;
            writeSecret(ini(), uploadNetworkInfo(n).secret, QStringLiteral("k&y+%1").arg(int(n)), &error);
        }
        sender.addCaFile(server.caFile());
        values = someValues();
    }
    QString ini() const { return dir.filePath("wolke.ini"); }
    UploadOutput::Context context()
    {
        return UploadOutput::Context{values, store, prompter, clock, [this] { return ini(); }, [] { return true; }};
    }
    std::unique_ptr<HttpUploadOutput> make(UploadNetwork n, const QString& path)
    {
        {
            auto e = store.edit();
            UploadSettings& s = e->Uploads[n];
            s.Active = true;
            s.Station = QStringLiteral("STATION%1").arg(int(n));
            s.Server = server.url(path);
        }
        std::unique_ptr<HttpUploadOutput> out;
        if (n == UploadNetwork::Windy)
            out = std::make_unique<WindyOutput>(context(), &sender);
        else
            out = std::make_unique<WundergroundOutput>(n, context(), &sender);
        out->apply();
        return out;
    }
    // One send now, and its end.
    UploadStatus sendOnce(UploadOutput& out)
    {
        out.sendNow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !out.status().sending; }, 20000)) << "no end of the send";
        return out.status();
    }

    QTemporaryDir dir;
    TestHttpServer server{addedAuthoritiesAreTrusted()};
    QtHttpSender sender;
    SettingsStore store;
    RecordingPrompter prompter;
    FixedClock clock;
    CurrentValues values;
};

TEST_F(NetworkOutputsTest, EachNetworkGetsEveryReadingUnderItsOwnNamesAndUnits)
{
    ASSERT_TRUE(server.error().isEmpty()) << qPrintable(server.error());
    const Fields imperial{{"tempf", "70.7"},        {"humidity", "65"},    {"dewptf", "58.3"},
                          {"windspeedmph", "8.9"},  {"windgustmph", "16.8"}, {"winddir", "225"},
                          {"baromin", "29.920"},    {"rainin", "0.10"},     {"dailyrainin", "0.50"},
                          {"action", "updateraw"},  {"softwaretype", "Wolkenbote " WOLKENBOTE_VERSION}};
    struct Case {
        UploadNetwork network;
        const char* path;
        const char* stationField;
        const char* keyField;
        const char* date;
    };
    for (const Case& c : {Case{UploadNetwork::Wunderground, "/weatherstation/updateweatherstation.php", "ID",
                               "PASSWORD", "now"},
                          Case{UploadNetwork::PwsWeather, "/api/v1/submitwx", "ID", "PASSWORD",
                               "2026-03-05 13:30:15"},
                          Case{UploadNetwork::Wow, "/automaticreading", "siteid", "siteAuthenticationKey",
                               "2026-03-05 13:30:15"}}) {
        SCOPED_TRACE(c.path);
        server.requests.clear();
        auto out = make(c.network, c.path);
        const UploadStatus s = sendOnce(*out);
        ASSERT_EQ(server.requests.size(), 1u) << qPrintable(s.lastAnswer);
        const TestHttpServer::Request& r = server.requests[0];
        EXPECT_EQ(r.method, "GET");
        EXPECT_EQ(r.path, c.path);
        Fields want = imperial;
        want[c.stationField] = QStringLiteral("STATION%1").arg(int(c.network));
        want[c.keyField] = QStringLiteral("k&y+%1").arg(int(c.network));
        want["dateutc"] = c.date;
        EXPECT_EQ(fieldsOf(r.query), want);
        EXPECT_TRUE(r.header("Authorization").isEmpty());
        EXPECT_TRUE(s.lastOk) << qPrintable(s.lastAnswer);
        EXPECT_EQ(s.lastSuccess, clock.now());
    }

    server.requests.clear();
    auto windy = make(UploadNetwork::Windy, "/api/v2/observation/update/");
    sendOnce(*windy);
    ASSERT_EQ(server.requests.size(), 1u);
    const TestHttpServer::Request& r = server.requests[0];
    EXPECT_EQ(r.path, "/api/v2/observation/update/");
    EXPECT_EQ(fieldsOf(r.query), (Fields{{"id", "STATION4"},
                                         {"time", "2026-03-05T13:30:15Z"},
                                         {"temp", "21.5"},
                                         {"wind", "4.0"},
                                         {"gust", "7.5"},
                                         {"winddir", "225"},
                                         {"rh", "65"},
                                         {"dewpoint", "14.6"},
                                         {"pressure", "101320"},
                                         {"precip", "2.5"}}));
    EXPECT_EQ(r.header("Authorization"), "Bearer k&y+4");
    EXPECT_TRUE(prompter.messages.empty()) << qPrintable(prompter.messages[0].text);
}

TEST_F(NetworkOutputsTest, EachRefusalIsSaidInTheNetworksWordsAndARateLimitMovesTheNextSend)
{
    ASSERT_TRUE(server.error().isEmpty()) << qPrintable(server.error());
    struct Case {
        UploadNetwork network;
        int status;
        QByteArray body;
        QByteArray retryHeader;
        const char* said;          // in the message
        std::optional<int> delay;  // the next send, seconds from now
    };
    const Case cases[] = {
        {UploadNetwork::Wunderground, 200, "INVALIDPASSWORDID|Password or key and/or id are incorrect\n", {},
         "INVALIDPASSWORDID", 300},
        {UploadNetwork::Wunderground, 401, "unauthorized", {}, "HTTP 401", 300},
        {UploadNetwork::PwsWeather, 200, "ERROR: Not a valid Station ID\n", {}, "ERROR: Not a valid Station ID",
         300},
        {UploadNetwork::Wow, 403, "{\"error\":\"bad site\"}", {}, "403", 300},
        {UploadNetwork::Windy, 400, "{\"message\":\"bad data\"}", {}, "(400)", 300},
        {UploadNetwork::Windy, 401, "{}", {}, "(401)", 300},
        {UploadNetwork::Windy, 409, "{}", {}, "(409)", 300},
        {UploadNetwork::Windy, 429, "{\"retry_after\": 1200}", {}, "1200 s", 1200},
        {UploadNetwork::Windy, 429, "", "900", "900 s", 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        SCOPED_TRACE(uploadNetworkInfo(c.network).name);
        prompter.messages.clear();
        server.answer.status = c.status;
        server.answer.body = c.body;
        server.answer.headers.clear();
        if (!c.retryHeader.isEmpty())
            server.answer.headers.append({"Retry-After", c.retryHeader});
        auto out = make(c.network, "/upload");
        const UploadStatus s = sendOnce(*out);
        EXPECT_FALSE(s.lastOk);
        EXPECT_FALSE(s.lastSuccess.isValid());
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_TRUE(prompter.messages[0].text.contains(QString::fromUtf8(c.said)))
            << qPrintable(prompter.messages[0].text);
        EXPECT_FALSE(prompter.messages[0].waits);
        EXPECT_FALSE(prompter.messages[0].text.contains("k&y")) << "no key in a message";
        EXPECT_FALSE(s.lastAnswer.contains("k&y"));
        EXPECT_EQ(s.nextDue, clock.now().addSecs(*c.delay));
    }
}

TEST_F(NetworkOutputsTest, AfterARefusalTheNextSuccessSaysItIsBack)
{
    server.answer.status = 200;
    server.answer.body = "ERROR: Not a valid Station ID";
    auto out = make(UploadNetwork::PwsWeather, "/api/v1/submitwx");
    sendOnce(*out);
    server.answer.body = "success";
    const UploadStatus s = sendOnce(*out);
    EXPECT_TRUE(s.lastOk);
    ASSERT_EQ(prompter.informations.size(), 1u);
    EXPECT_EQ(prompter.informations[0].text, "PWSweather wieder erreichbar.");
}

TEST_F(NetworkOutputsTest, AServerThatNeverAnswersHoldsNothingUpAndIsGivenUpAtTheLimit)
{
    server.answer.silent = true;
    auto out = make(UploadNetwork::Wunderground, "/weatherstation/updateweatherstation.php");
    int ticks = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] { ++ticks; });
    poll.start(50);
    out->sendNow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests.empty(); }, 20000));
    const int before = ticks;
    QTest::qWait(500);
    EXPECT_GE(ticks - before, 5) << "the event loop goes on while the server is silent";
    EXPECT_TRUE(out->status().sending);

    clock.advanceMs(UploadOutput::SendLimitMs);
    out->polled();
    EXPECT_FALSE(out->status().sending);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.messages[0].text.contains("keine Antwort innerhalb von 30 s"))
        << qPrintable(prompter.messages[0].text);
    QTest::qWait(200);
    EXPECT_FALSE(out->status().lastOk);
    EXPECT_EQ(server.requests.size(), 1u);
}

TEST_F(NetworkOutputsTest, AConnectionClosedWithoutAnAnswerIsSaidWithoutTheKey)
{
    server.answer.hangUp = true;
    auto out = make(UploadNetwork::Wunderground, "/weatherstation/updateweatherstation.php");
    const UploadStatus s = sendOnce(*out);
    EXPECT_FALSE(s.lastOk);
    EXPECT_EQ(s.lastAnswer, "keine Antwort");
    ASSERT_EQ(prompter.messages.size(), 1u);
    const QString said = prompter.messages[0].text;
    EXPECT_TRUE(said.contains("Connection closed")) << qPrintable(said);
    EXPECT_FALSE(said.contains("k&y") || said.contains("k%26y") || said.contains("PASSWORD")) << qPrintable(said);
}

TEST_F(NetworkOutputsTest, AServerWhoseCertificateNoTrustedAuthoritySignedGetsNothing)
{
    TestHttpServer https;
    ASSERT_TRUE(https.error().isEmpty()) << qPrintable(https.error());
    QtHttpSender stranger;
    stranger.addCaFile(https.otherCaFile());
    {
        auto e = store.edit();
        UploadSettings& s = e->Uploads[UploadNetwork::Wow];
        s.Active = true;
        s.Station = "123";
        s.Server = https.url("/automaticreading");
    }
    WundergroundOutput out(UploadNetwork::Wow, context(), &stranger);
    out.apply();
    out.sendNow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !out.status().sending; }, 20000));
    EXPECT_GT(https.connections, 0);
    EXPECT_TRUE(https.requests.empty()) << "no request goes over an unchecked connection";
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_FALSE(out.status().lastOk);
}

}  // namespace
