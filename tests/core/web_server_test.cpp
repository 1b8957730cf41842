// The station in a browser: the core on a fake station with its web server
// on a loopback port the kernel picks, asked over real sockets.
#include "core/web_server.h"

#include "core/station_core.h"
#include "platform/qt_translations.h"
#include "reports/metrics_text.h"
#include "reports/mqtt_messages.h"
#include "reports/shown_texts.h"
#include "reports/web_page.h"
#include "tests/support/cache_home.h"
#include "tests/support/fakes.h"
#include "tests/support/http_client.h"
#include "tests/history/history_fixture.h"
#include "tests/support/typical_day.h"
#include "tools/wx200_encoding.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Looks promtool up on the PATH at the moment of the call. One test skips itself when this is
// false, another just leaves that check out, so the suite passes on a machine without Prometheus.
bool havePromtool() { return !QStandardPaths::findExecutable(QStringLiteral("promtool")).isEmpty(); }

// What `promtool check metrics` says of a metrics text; empty: nothing.
QString promtoolComplaint(const QByteArray& text)
{
    QProcess check;
    // promtool's complaints may come on either channel; merged, the one readAll below catches
    // both, and a failing test can print the reason.
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(QStandardPaths::findExecutable(QStringLiteral("promtool")),
                {QStringLiteral("check"), QStringLiteral("metrics")});
    if (!check.waitForStarted())
        return QStringLiteral("promtool did not start");
    check.write(text);
    // promtool reads the metrics from its standard input up to the end of it. Without this close
    // it would go on waiting for more text and the 30 seconds below would run out.
    check.closeWriteChannel();
    if (!check.waitForFinished(30000))
        return QStringLiteral("promtool did not finish");
    const QString said = QString::fromUtf8(check.readAll());
    // Success is judged by the exit code alone, so whatever promtool prints with code 0 is
    // dropped. A failure without any output becomes "exit code N": an empty result would read as
    // no complaint to the callers, who compare with "".
    return check.exitCode() == 0 ? QString() : said.isEmpty() ? QStringLiteral("exit code %1").arg(check.exitCode()) : said;
}

// Each test gets a fresh fixture: its own folder, ini file, core and listening port. Nothing is
// read from the fake station until a test calls groups() or poll(), so a test decides itself which
// readings exist when it asks the server.
class WebServerTest : public ::testing::Test {
protected:
    // The order matters: the core is made and told its settings path, the ini file is written, and
    // LoadSettings then reads it and starts the server. Port=0 lets the kernel choose a free port,
    // so tests running side by side don't collide; port() tells which one it became. The log and
    // import folders all point into the temporary folder.
    WebServerTest()
    {
        t.records.ProgramFolder = dir.path() + "/";
        core = t.makeCore();
        core->setSettingsPath(dir.filePath("wolke.ini"));
        const QByteArray folder = dir.path().toUtf8() + "/";
        QFile f(dir.filePath("wolke.ini"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Alles]\r\nActiveAtStratup=1\r\nautoImport=0\r\nautoRead=0\r\nautoLog=0\r\nautoAPRS=0\r\nLogOrdner=" +
                folder + "\r\nAPRSFolder=" + folder + "\r\nWinGTRead=" + folder + "\r\nWinGTImport=" + folder +
                "\r\n[Web]\r\nAktiv=1\r\nAdresse=127.0.0.1\r\nPort=0\r\n");
        // QFile buffers what is written. LoadSettings opens the file by its path, so the text has
        // to be on disk before that.
        f.close();
        core->LoadSettings();
        web = core->webServer();
    }
    // 0 means that the server doesn't listen, as after a port in use or when switched off.
    quint16 port() const { return web->port(); }
    // The station sends its five groups with these readings; the poll reads
    // them all.
    void groups(const StationReadings& r)
    {
        // All groups are queued first and then read in one poll, which raises the decoded count by
        // five. Several tests count on that number.
        for (uint8_t header : kGroupHeaders)
            t.serial.push(encodeGroup(header, r));
        poll();
    }
    // Drives the core's timer by hand until the fake serial line is empty; with nothing queued it
    // returns at once. The bound of 1000 rounds keeps a core that stops reading from hanging the
    // test: it then fails on its values instead.
    void poll()
    {
        for (int i = 0; i < 1000 && !t.serial.bytes.empty(); ++i)
            core->Timer1Timer();
    }
    // The texts the main window shows for these readings in these units.
    std::vector<QString> windowTexts(const DisplaySettings& units = {})
    {
        // Built anew from the core's readings on each call, in the language in force at that
        // moment. Fields without a written text are left out, so a position in the result is a
        // field's number only as long as no earlier field is missing.
        ShownTexts texts(core->stationReadings());
        texts.refresh(t.regional, t.clock.now(), units);
        std::vector<QString> out;
        for (int i = 0; i < ShownFieldCount; ++i)
            if (const auto& w = texts.written(ShownField(i)))
                out.push_back(*w);
        return out;
    }

    QTemporaryDir dir;
    TestContext t;
    // Members go in reverse order: the core is destroyed before the context and the folder it was
    // made with. web belongs to the core and is only borrowed here.
    std::unique_ptr<StationCore> core;
    WebServer* web = nullptr;
};

TEST_F(WebServerTest, AnswersEachPathWithItsStatusAndContentTypeAndNothingElse)
{
    ASSERT_NE(web, nullptr);
    ASSERT_NE(port(), 0);
    groups(typicalDay());
    // An empty contentType means that the type is not checked for that path; the status always is,
    // apart from the 400 let through below.
    struct Case {
        QByteArray method, target;
        int status;
        QByteArray contentType;
    };
    const Case cases[] = {
        {"GET", "/", 200, "text/html; charset=utf-8"},
        {"GET", "/?lang=en&temp=F", 200, "text/html; charset=utf-8"},
        {"GET", "/page.css", 200, "text/css; charset=utf-8"},
        {"GET", "/page.js", 200, "text/javascript; charset=utf-8"},
        {"GET", "/api/current", 200, "application/json"},
        {"GET", "/metrics", 200, "text/plain; version=0.0.4; charset=utf-8"},
        {"GET", "/nothing", 404, "text/plain; charset=utf-8"},
        {"GET", "/verlauf", 503, "text/html; charset=utf-8"},  // the history's log is read when first asked for
        {"GET", "/verlauf/sonne.svg", 404, "text/plain; charset=utf-8"},
        // Paths that name files elsewhere reach nothing but the embedded ones.
        {"GET", "/../../etc/passwd", 404, {}},
        {"GET", "/%2e%2e/%2e%2e/etc/passwd", 404, {}},
        {"GET", "/%252e%252e/etc/passwd", 404, {}},
        {"GET", "/page.css/../../../../etc/passwd", 404, {}},
        {"GET", "//etc/passwd", 404, {}},
        {"GET", "/..%2f..%2fetc%2fpasswd", 404, {}},
        {"GET", "/:/web/page.html", 404, {}},
        {"GET", "/wolke.ini", 404, {}},
        {"POST", "/", 405, "text/plain; charset=utf-8"},
        {"PUT", "/api/current", 405, {}},
        {"DELETE", "/metrics", 405, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.method + ' ' + c.target).constData());
        // Methods other than GET state an empty body, so the server has a whole request before it
        // and no reason to wait for more bytes.
        const HttpAnswer a = HttpTestClient::request(port(), c.method, c.target,
                                                     c.method == "GET" ? QByteArray() : "Content-Length: 0\r\n");
        // A path the URL parser refuses may get its 400 from Qt itself.
        if (c.status == 404 && a.status == 400)
            continue;
        EXPECT_EQ(a.status, c.status) << a.head.constData();
        if (!c.contentType.isEmpty()) {
            EXPECT_EQ(a.header("content-type"), c.contentType);
        }
        EXPECT_FALSE(a.body.contains("root:")) << "a file of the system was served";
        if (c.status == 405) {
            EXPECT_EQ(a.header("allow"), "GET, HEAD");
        }
    }
    // HEAD: GET's headers, no body.
    const HttpAnswer get = HttpTestClient::get(port(), "/metrics");
    // HEAD must announce the length that GET would send. No group is read between the two
    // requests, so both describe the same metrics text.
    const HttpAnswer head = HttpTestClient::request(port(), "HEAD", "/metrics");
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.header("content-length"), QByteArray::number(get.body.size()));
    EXPECT_TRUE(head.body.isEmpty());
    // No request changed anything.
    EXPECT_TRUE(t.prompter.messages.empty());
}

TEST_F(WebServerTest, ThePageShowsEveryTextTheWindowShowsInTheReadersUnits)
{
    groups(typicalDay());
    const HttpAnswer page = HttpTestClient::get(port(), "/");
    ASSERT_EQ(page.status, 200);
    const QString html = QString::fromUtf8(page.body);
    const std::vector<QString> texts = windowTexts();
    // Guards the loop below, which would pass without checking much if the readings had not
    // arrived and few texts were written.
    ASSERT_GT(texts.size(), 55u);
    // The page carries the texts escaped for HTML, so each is escaped here in the same way before
    // it is looked for.
    for (const QString& text : texts)
        EXPECT_TRUE(html.contains(text.toHtmlEscaped())) << text.toStdString();
    // A few of them as written, so a change in both places is seen.
    for (const char* text : {"Aktuell +16,8°C", "Hi +27,4 °C", "Aktuell: 4,6 m/s - 225°", "Total: 345 mm",
                             "Vorhersage: bewölkt", "Luftfeuchtigkeit aussen", "href=\"/verlauf?"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(html.contains("http://") || html.contains("https://")) << "nothing from elsewhere";

    // Another reader's units and language: the window's conversions.
    const DisplaySettings fahrenheit{Language::English, TemperatureUnit::Fahrenheit, PressureUnit::InchesOfMercury,
                                     WindUnit::KilometresPerHour, RainUnit::Inches};
    // The query's parameters ask for the same choices as the DisplaySettings above. The two have
    // to be changed together, or the texts compared below are of different units.
    const HttpAnswer english = HttpTestClient::get(port(), "/?lang=en&temp=F&press=inHg&wind=kmh&rain=in");
    const QString englishHtml = QString::fromUtf8(english.body);
    {
        // The window's texts in English come from its catalogue.
        ShownLanguageScope language(QStringLiteral("en"));
        // The page was fetched before the language scope was opened, so its English can come only
        // from lang=en in the query. The scope is for the expected texts alone, and its block ends
        // before the window's German is checked again.
        for (const QString& text : windowTexts(fahrenheit))
            EXPECT_TRUE(englishHtml.contains(text.toHtmlEscaped())) << text.toStdString();
    }
    EXPECT_TRUE(englishHtml.contains("°F"));
    EXPECT_TRUE(englishHtml.contains("km/h"));
    EXPECT_TRUE(englishHtml.contains("inHg"));
    EXPECT_TRUE(englishHtml.contains("<html lang=\"en\">"));
    // 16.8 °C is 16.8 * 1.8 + 32 = 62.2 °F. A "16,8" left in the page would mean that a value kept
    // its Celsius or its decimal comma.
    EXPECT_FALSE(englishHtml.contains("16,8"));
    // The window itself keeps its language.
    EXPECT_EQ(windowTexts()[3], QString::fromUtf8("Aktuell 45%"));
}

TEST_F(WebServerTest, BeforeTheFirstGroupThePageShowsNoValueAndTheMetricsLeaveThemOut)
{
    const HttpAnswer page = HttpTestClient::get(port(), "/");
    ASSERT_EQ(page.status, 200);
    EXPECT_FALSE(page.body.contains("Aktuell 0"));
    EXPECT_TRUE(page.body.contains("noch keine"));
    const HttpAnswer metrics = HttpTestClient::get(port(), "/metrics");
    EXPECT_FALSE(metrics.body.contains("temperature"));
    EXPECT_FALSE(metrics.body.contains("timestamp_seconds"));
    // Counters exist from the start with 0, unlike the gauges, which are left out until there is a
    // reading. A missing gauge says "not known", where a 0 would be taken for a measured value.
    EXPECT_TRUE(metrics.body.contains("wolkenbote_groups_decoded_total 0\n"));
    EXPECT_EQ(HttpTestClient::get(port(), "/api/current").body, "{}");

    // Only the wind: the wind, and nothing of the others.
    t.serial.push(windGroup(0x12));
    // The digits of 0x12 are read as decimal tenths, so the group means 1.2 m/s, the value
    // expected in the metrics.
    poll();
    const QByteArray after = HttpTestClient::get(port(), "/metrics").body;
    EXPECT_TRUE(after.contains("wolkenbote_wind_speed_meters_per_second 1.2\n")) << after.constData();
    EXPECT_FALSE(after.contains("temperature"));
    EXPECT_FALSE(after.contains("humidity"));
}

TEST_F(WebServerTest, ApiCurrentIsTheMqttState)
{
    groups(typicalDay());
    const HttpAnswer a = HttpTestClient::get(port(), "/api/current");
    ASSERT_EQ(a.status, 200);
    // Compared byte for byte with what the MQTT side makes of the same readings. No group may be
    // polled between the request and this line, or the time of the last good group could differ.
    EXPECT_EQ(a.body, mqttStateJson(core->stationReadings(), t.records.settings.values().NormalRainGauge,
                                    core->lastGoodGroup(), t.regional));
    // The numbers are checked on their own as well, since the comparison above would also hold if
    // both sides shared the same wrong value.
    const QJsonObject o = QJsonDocument::fromJson(a.body).object();
    EXPECT_EQ(o.value("temp_out").toDouble(), 16.8);
    EXPECT_EQ(o.value("humidity_out").toInt(), 72);
    EXPECT_EQ(o.value("wind_speed").toDouble(), 4.6);
    EXPECT_EQ(o.value("pressure_sea").toDouble(), 1013.2);
}

TEST_F(WebServerTest, MetricsAreOneGaugePerQuantityInBaseUnits)
{
    groups(typicalDay());
    const QByteArray text = HttpTestClient::get(port(), "/metrics").body;
    // The page's units are converted to Prometheus' base units: 45 % becomes the ratio 0.45,
    // 1013.2 hPa become 101320 Pa and 345 mm become 0.345 m. The trailing newline in each expected
    // line keeps a longer number, such as 16.85 for 16.8, from matching.
    for (const char* line : {"wolkenbote_outdoor_temperature_celsius 16.8\n", "wolkenbote_indoor_humidity_ratio 0.45\n",
                             "wolkenbote_sea_level_pressure_pascals 101320\n", "wolkenbote_pressure_pascals 100800\n",
                             "wolkenbote_wind_speed_meters_per_second 4.6\n", "wolkenbote_rain_total_meters 0.345\n",
                             "wolkenbote_groups_decoded_total 5\n", "wolkenbote_groups_rejected_total 0\n",
                             "wolkenbote_link_up 1\n"})
        EXPECT_TRUE(text.contains(line)) << line << text.constData();
    // Seconds since 1970 take ten digits and the milliseconds three more, so 15 significant digits
    // hold the stamp whole. With the default of six it would be rounded to something like
    // 1.79899e+09.
    const QByteArray stamp = QByteArray::number(double(core->lastGoodGroup().toMSecsSinceEpoch()) / 1000.0, 'g', 15);
    EXPECT_TRUE(text.contains("wolkenbote_last_good_group_timestamp_seconds " + stamp + "\n"));

    // Stands after the checks above so that they run without promtool too; only the check of the
    // format is skipped.
    if (!havePromtool())
        GTEST_SKIP() << "promtool (Debian's prometheus) is not installed; scripts/setup installs it";
    EXPECT_EQ(promtoolComplaint(text), "");
}

TEST_F(WebServerTest, ARealPrometheusScrapesTheOutdoorTemperature)
{
    const QString prometheus = QStandardPaths::findExecutable(QStringLiteral("prometheus"));
    if (prometheus.isEmpty())
        GTEST_SKIP() << "prometheus (Debian's prometheus) is not installed; scripts/setup installs it";
    groups(typicalDay());
    QTemporaryDir data;
    QFile config(data.filePath("prometheus.yml"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    // A scrape each second keeps the wait short. The target is the port the kernel gave this
    // test's server, so the file can be written only once the server listens.
    config.write("global:\n  scrape_interval: 1s\n  scrape_timeout: 1s\nscrape_configs:\n  - job_name: wolkenbote\n"
                 "    static_configs:\n      - targets: ['127.0.0.1:" + QByteArray::number(port()) + "']\n");
    config.close();
    // Its own port: one the kernel just gave out and took back.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 promPort = probe.serverPort();
    // The port has to be free again before Prometheus starts, or its own listen on it would fail.
    probe.close();
    QProcess server;
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.start(prometheus, {"--config.file=" + config.fileName(), "--storage.tsdb.path=" + data.filePath("tsdb"),
                              QStringLiteral("--web.listen-address=127.0.0.1:%1").arg(promPort), "--log.level=warn"});
    ASSERT_TRUE(server.waitForStarted());
    QJsonObject answer;
    // The server answers the scrapes on this thread's loop while the test waits.
    const bool scraped = QTest::qWaitFor(
        [&] {
            // Asked again and again until there is a sample. While Prometheus is starting or
            // hasn't scraped yet, the body holds no result; that parses to an empty array and
            // counts as "not yet". The last answer is kept outside for the checks below.
            const HttpAnswer a =
                HttpTestClient::get(promPort, "/api/v1/query?query=wolkenbote_outdoor_temperature_celsius");
            answer = QJsonDocument::fromJson(a.body).object();
            return !answer.value("data").toObject().value("result").toArray().isEmpty();
        },
        60000);
    // Ended before the assertion, so that Prometheus is stopped when the scrape failed too, and
    // readAll then has its output up to the end.
    server.terminate();
    server.waitForFinished(10000);
    ASSERT_TRUE(scraped) << server.readAll().constData();
    const QJsonObject sample = answer.value("data").toObject().value("result").toArray().at(0).toObject();
    EXPECT_EQ(sample.value("metric").toObject().value("job").toString(), "wolkenbote");
    // A sample in Prometheus' answer is a pair of the time and the value, and the value is a
    // string.
    EXPECT_EQ(sample.value("value").toArray().at(1).toString(), "16.8");
}

TEST_F(WebServerTest, ALivePageGetsTheValuesAtOnceAndAgainAfterEachGoodGroup)
{
    groups(typicalDay());
    HttpTestClient events(port());
    ASSERT_TRUE(events.connected());
    events.send("GET /events?lang=de&wind=kmh HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: text/event-stream\r\n\r\n");
    // The HTTP head ends in "\r\n\r\n", which does not contain "\n\n". Seeing "\n\n" therefore
    // means that something of the event stream itself has arrived, and "}\n\n" that a whole JSON
    // update has.
    ASSERT_TRUE(events.waitFor("\n\n", 5000));
    ASSERT_TRUE(events.waitFor("}\n\n"));  // the first update, whole
    EXPECT_TRUE(events.received().contains("text/event-stream"));
    // 4.6 m/s * 3.6 = 16.56 km/h, shown as 17. The stream takes its units from its own query, as
    // the page does.
    EXPECT_TRUE(events.received().contains("\"Aktuell: 17 km/h - 225°\"")) << events.received().constData();  // 4.6 m/s
    EXPECT_EQ(web->eventStreams(), 1);

    // Forgets the first update, so that what is waited for next can come only from the group sent
    // below.
    events.clear();
    StationReadings r = typicalDay();
    // WindSpeed counts tenths of a metre per second: 100 is 10.0 m/s, hence the 36 km/h expected
    // below. Only the group that carries the wind is sent, and the direction of 225° stays from
    // before.
    r.WindSpeed = 100;
    t.serial.push(encodeGroup(0xCF, r));
    poll();
    ASSERT_TRUE(events.waitFor("\"Aktuell: 36 km/h - 225°\"", 2000)) << events.received().constData();
    EXPECT_TRUE(events.received().startsWith("data: {") && events.received().contains("\"fields\":{"))
        << events.received().left(80).constData();
}

TEST_F(WebServerTest, ALivePageStaysOpenThroughASilenceLongerThanTheIdleLimit)
{
    WebServer::Limits limits;
    // Set before the stream is opened. The keep-alive has to be well below the idle limit: at 250
    // ms about three comments fall within each 800 ms, so one that comes late does not end the
    // stream.
    limits.idleMs = 800;
    limits.keepAliveMs = 250;
    web->setLimits(limits);
    groups(typicalDay());
    HttpTestClient events(port());
    ASSERT_TRUE(events.connected());
    events.send("GET /events?lang=de&wind=kmh HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    ASSERT_TRUE(events.waitFor("}\n\n", 5000));
    events.clear();
    // No group for three idle limits: only comments keep the stream.
    QTest::qWait(2500);
    // A line that begins with a colon is a comment in an event stream. The browser ignores it, so
    // it keeps the connection busy without changing the page.
    EXPECT_TRUE(events.received().contains(": \n\n")) << events.received().constData();
    EXPECT_EQ(web->eventStreams(), 1);
    StationReadings r = typicalDay();
    r.WindSpeed = 100;
    t.serial.push(encodeGroup(0xCF, r));
    poll();
    EXPECT_TRUE(events.waitFor("\"Aktuell: 36 km/h - 225°\"", 2000)) << events.received().constData();
}

TEST_F(WebServerTest, APortInUseIsOneMessageWithTheReasonAndTheStationIsReadOn)
{
    // Holds the port for the whole test, so the server's attempt to listen on it must fail.
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost));
    WebSettings w = core->webSettings();
    w.Port = taken.serverPort();
    core->applyWebSettings(w);
    // The server had a port from the constructor; after the failed change it has none and does not
    // fall back to the old one.
    EXPECT_EQ(web->port(), 0);
    ASSERT_EQ(t.prompter.messages.size(), 1u);
    EXPECT_TRUE(t.prompter.messages[0].text.contains(QString::number(taken.serverPort())));
    EXPECT_FALSE(t.prompter.messages[0].waits);
    EXPECT_EQ(web->statusText(), t.prompter.messages[0].text);
    // The failure concerns the browser side only: all five groups are still read and decoded.
    groups(typicalDay());
    EXPECT_EQ(core->groupsDecoded(), 5u);
    // The same settings again say nothing more.
    core->applyWebSettings(w);
    EXPECT_EQ(t.prompter.messages.size(), 1u);
    // Switched off: nothing listens, nothing is said.
    w.Active = false;
    core->applyWebSettings(w);
    EXPECT_EQ(web->port(), 0);
    EXPECT_EQ(t.prompter.messages.size(), 1u);
}

TEST_F(WebServerTest, WhereItListensIsSaidOnce)
{
    // This note comes from LoadSettings in the fixture's constructor. It goes to the prompter's
    // notes and not to its messages, which other tests expect to be empty.
    ASSERT_EQ(t.prompter.notes.size(), 1u);
    EXPECT_TRUE(t.prompter.notes[0].text.contains(QStringLiteral("http://127.0.0.1:%1/").arg(port())))
        << t.prompter.notes[0].text.toStdString();
    EXPECT_EQ(WebServer::pageAddressFor(QHostAddress("192.168.1.20"), 8918), "http://192.168.1.20:8918/");
    // An IPv6 address contains colons itself, so it needs brackets to be told from the port. The
    // port is written out even where it is the usual 80.
    EXPECT_EQ(WebServer::pageAddressFor(QHostAddress("::1"), 80), "http://[::1]:80/");
}

TEST_F(WebServerTest, AnotherPartsRouteAnswersItsPathsAndTheRestStayNotFound)
{
    // A path of no part of the program: the history has /verlauf.
    web->addRoute(QStringLiteral("/andere"), [](const QString& path, const QUrlQuery& query) -> std::optional<WebReply> {
        // A route answers nullopt for a path that isn't its own, and the server then gives the
        // 404. Here "/andere?range=woche" becomes "<svg>woche</svg>", while "/andere/x" stays not
        // found.
        if (path != QLatin1String("/andere"))
            return std::nullopt;
        return WebReply{200, "image/svg+xml", "<svg>" + query.queryItemValue("range").toUtf8() + "</svg>"};
    });
    const HttpAnswer a = HttpTestClient::get(port(), "/andere?range=woche");
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.header("content-type"), "image/svg+xml");
    EXPECT_EQ(a.body, "<svg>woche</svg>");
    EXPECT_EQ(HttpTestClient::get(port(), "/andere/x").status, 404);
    EXPECT_EQ(HttpTestClient::request(port(), "POST", "/andere", "Content-Length: 0\r\n").status, 405);
}

// ---- hostile input: each gets its 4xx or is closed, and the station is
// read throughout.

class WebServerHostileTest : public WebServerTest {
protected:
    // Runs after the base constructor, so the server already listens. The shorter idle limit keeps
    // the slow client's test short. The count is taken after the five groups, so that from here on
    // it grows just by what stationSends() sends.
    WebServerHostileTest()
    {
        WebServer::Limits limits;
        limits.idleMs = 1500;
        web->setLimits(limits);
        groups(typicalDay());
        decodedBefore = core->groupsDecoded();
    }
    // The station goes on sending while the test waits: a wind group per
    // call, read by the poll.
    void stationSends()
    {
        // Goes round 0x10 to 0x18, that is 1.0 to 1.8 m/s. With % 9 the low digit stays a decimal
        // one, as the station's coding needs. sent also counts the groups for expectNoGroupLost().
        t.serial.push(windGroup(uint8_t(0x10 + sent++ % 9)));
        poll();
    }
    void expectNoGroupLost()
    {
        // Holds only if each group after the constructor went through stationSends(); a group
        // pushed in another way would not be counted in sent.
        EXPECT_EQ(core->groupsDecoded(), decodedBefore + sent);
        EXPECT_EQ(core->groupsRejected(), 0u);
        // And the server still answers.
        EXPECT_EQ(HttpTestClient::get(port(), "/api/current").status, 200);
    }
    // The bytes the program's heap holds: glibc's count over every arena,
    // blocks of their own (a 1 MB buffer) too. Not the resident size, which
    // keeps pages the allocator holds back. None under AddressSanitizer,
    // whose allocator glibc does not see, or without glibc.
    static std::optional<size_t> heapInUse()
    {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
        const struct mallinfo2 m = mallinfo2();
        // The first sum is the bytes in use within the arenas, the second the blocks mapped on
        // their own. mallinfo2 counts in size_t, so large heaps don't overflow it.
        return m.uordblks + m.hblkhd;
#else
        return std::nullopt;
#endif
    }
    // Every connection closed and its objects gone.
    void settle()
    {
        (void)QTest::qWaitFor([&] { return web->openConnections() == 0; }, 5000);
        // Objects given to deleteLater() go only when their DeferredDelete event is delivered,
        // which processEvents() alone may leave pending here. Deleting one can post more events,
        // hence several passes.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    // After two rounds (Qt's caches and tables grow to what the load needs:
    // some 100 KB for 200 connections), `rounds` more of the same leave the
    // heap where it was, within far less than their requests would hold if
    // any were kept (measured: 7 KB after 9 MB of huge requests, 20 to 40 KB
    // after 600 connections).
    void expectHeapReturns(const std::function<void()>& round, int rounds, size_t bound)
    {
        round();
        // The reference is taken after this round and a settle(), so neither first-time
        // allocations nor connections still open count as growth.
        round();
        settle();
        const std::optional<size_t> before = heapInUse();
        for (int i = 0; i < rounds; ++i)
            round();
        settle();
        const std::optional<size_t> after = heapInUse();
        // Without a count the rounds have still run, with all their checks of the answers; just
        // the comparison is left out.
        if (!before || !after)
            return;
        // Signed, because the heap may also have shrunk. Subtracted as size_t, that would wrap
        // round to a huge number and fail the test.
        const qint64 grown = qint64(*after) - qint64(*before);
        EXPECT_LT(grown, qint64(bound)) << "the heap grew from " << *before << " to " << *after << " bytes";
    }
    uint64_t decodedBefore = 0;
    int sent = 0;
};

TEST_F(WebServerHostileTest, AHugeRequestLineOrTenThousandHeadersGetTheir4xxAndAreClosed)
{
    struct Case {
        const char* name;
        QByteArray request;
    };
    QByteArray headers = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    // The lines are 9 to 12 bytes long, about 119 KB together: this case is about the number of
    // headers, where the other two are about the size of one part.
    for (int i = 0; i < 10000; ++i)
        headers += "X-H" + QByteArray::number(i) + ": v\r\n";
    headers += "\r\n";
    const Case cases[] = {
        {"request line of 1 MB", "GET /" + QByteArray(1 << 20, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n"},
        {"10 000 headers", headers},
        {"a body of 1 MB", "GET / HTTP/1.1\r\nHost: x\r\nContent-Length: 1048576\r\n\r\n" + QByteArray(1 << 20, 'b')},
    };
    auto round = [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            HttpTestClient client(port());
            ASSERT_TRUE(client.connected());
            client.send(c.request);
            stationSends();
            EXPECT_TRUE(client.waitClosed(5000));
            // The connection is closed by now, so there is nothing to wait for. Status 0 means
            // that no answer arrived, which is allowed here: the server may close on a client that
            // is still sending. A 200 is not.
            const HttpAnswer a = client.answer(0);
            EXPECT_TRUE(a.status == 0 || (a.status >= 400 && a.status < 500)) << a.head.constData();
            EXPECT_NE(a.status, 200);
            stationSends();
        }
    };
    // Four rounds send 9 MB; one request kept would be 1 MB.
    expectHeapReturns(round, 4, 512 * 1024);
    expectNoGroupLost();
}

TEST_F(WebServerHostileTest, ASlowClientIsClosedAfterTheIdleTime)
{
    HttpTestClient slow(port());
    ASSERT_TRUE(slow.connected());
    // The request is 35 bytes long, so at 300 ms a byte it would take over 10 seconds, against an
    // idle limit of 1.5. No gap between two bytes reaches that limit, so the test passes only if a
    // single byte doesn't start the time anew.
    const QByteArray request = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    int i = 0;
    // One byte every 300 ms: more than the idle time passes before the
    // request is whole.
    while (!slow.waitClosed(300) && i < request.size()) {
        // waitClosed() in the loop's condition sets the pace as well: it waits up to 300 ms for
        // the close and then lets the next byte go.
        slow.send(request.mid(i++, 1));
        stationSends();
    }
    EXPECT_TRUE(slow.waitClosed(3000));
    EXPECT_LT(i, request.size()) << "the whole request went in";
    EXPECT_EQ(slow.answer(0).status, 0);
    expectNoGroupLost();
}

TEST_F(WebServerHostileTest, TwoHundredConnectionsAtOnceGetAnAnswerOrA503)
{
    auto round = [&] {
        std::vector<std::unique_ptr<HttpTestClient>> clients;
        for (int i = 0; i < 200; ++i)
            clients.push_back(std::make_unique<HttpTestClient>(port()));
        // Every connection is taken (and the first 64 kept) before any sends.
        (void)QTest::qWaitFor([&] { return web->openConnections() >= web->limits().connections; }, 5000);
        stationSends();
        // Two hundred clients have connected, yet the server holds just its limit; those over it
        // don't count as open connections.
        EXPECT_EQ(web->openConnections(), web->limits().connections);
        for (auto& c : clients)
            c->send("GET /api/current HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        int ok = 0, refused = 0;
        for (auto& c : clients) {
            // A refused client must get its 503 and also be closed. One that is answered but left
            // open counts as neither and fails.
            const HttpAnswer a = c->answer(5000);
            if (a.status == 200)
                ++ok;
            else if (a.status == 503 && c->waitClosed(3000))
                ++refused;
            else
                ADD_FAILURE() << "status " << a.status << (a.closed ? " closed" : " open");
            stationSends();
        }
        EXPECT_EQ(ok, web->limits().connections);
        EXPECT_EQ(refused, 200 - web->limits().connections);
        // Destroys the clients' sockets, so that the server sees its connections end. The next
        // round has to start from none, or the old ones would take places from the new.
        clients.clear();
        (void)QTest::qWaitFor([&] { return web->openConnections() == 0; }, 5000);
        EXPECT_EQ(web->openConnections(), 0);
    };
    // Three rounds more are 600 connections, 192 of them answered: 1 KB kept
    // of each answered one would be 192 KB (measured: 30 to 42 KB grown).
    expectHeapReturns(round, 3, 128 * 1024);
    expectNoGroupLost();
}

// The history's pages come through the server from the history's own
// thread: at first that the log is being read (the browser comes back by
// itself), then the page, its style, a chart, and the JSON, with the
// server's headers; the poll goes on meanwhile.
TEST_F(WebServerTest, TheHistoryComesFromItsOwnThreadWithTheServersHeaders)
{
    ASSERT_NE(web, nullptr);
    CacheHome cache;
    QTemporaryDir logs;
    history_fixture::readFixture(logs);
    // A copy of the current settings in which just the log folder changes, so the server and its
    // port stay as they are while the history gets the fixture's logs.
    Settings changed = core->settingsStore().values();
    changed.LogFolder = logs.path() + "/";
    core->applySettings(changed);
    const HttpAnswer first = HttpTestClient::get(port(), "/verlauf?zeitraum=tag&bei=2026-02-03");
    // The request does not wait for the log to be read: it gets a 503 at once, and Retry-After
    // tells the browser to ask again in 5 seconds.
    EXPECT_EQ(first.status, 503);
    EXPECT_EQ(first.header("retry-after"), "5");
    HttpAnswer page;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            groups(typicalDay());  // the station is read throughout
            // page keeps the last answer, the one with status 200, and the checks below and the
            // length expected of HEAD use it.
            page = HttpTestClient::get(port(), "/verlauf?zeitraum=tag&bei=2026-02-03");
            return page.status == 200;
        },
        20000));
    EXPECT_EQ(page.header("content-type"), "text/html; charset=utf-8");
    EXPECT_FALSE(page.header("content-security-policy").isEmpty());
    EXPECT_EQ(page.body.count("<svg class=\"wb-chart\""), 5);
    EXPECT_TRUE(page.body.contains("<td>03.02.2026</td><td>-7,3</td><td>05:40</td>"));

    const HttpAnswer head = HttpTestClient::request(port(), "HEAD", "/verlauf?zeitraum=tag&bei=2026-02-03");
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.header("content-length"), QByteArray::number(page.body.size()));
    EXPECT_TRUE(head.body.isEmpty());

    const HttpAnswer style = HttpTestClient::get(port(), "/verlauf/stil.css");
    EXPECT_EQ(style.status, 200);
    EXPECT_EQ(style.header("content-type"), "text/css; charset=utf-8");
    const HttpAnswer chart = HttpTestClient::get(port(), "/verlauf/regen.svg?zeitraum=tag&bei=2026-02-03");
    EXPECT_EQ(chart.header("content-type"), "image/svg+xml");
    // A chart fetched by itself is a document of its own and begins with an XML declaration, while
    // those within the page are plain svg elements.
    EXPECT_TRUE(chart.body.startsWith("<?xml"));
    const HttpAnswer api = HttpTestClient::get(port(), "/api/history?from=2026-02-03&to=2026-02-03");
    EXPECT_EQ(api.status, 200);
    EXPECT_EQ(QJsonDocument::fromJson(api.body).object()[QStringLiteral("resolution")].toString(), "lines");
    // "morgen" is no date. The answer must be a 400 that names the parameter, not an empty or
    // guessed range.
    const HttpAnswer bad = HttpTestClient::get(port(), "/api/history?from=morgen&to=2026-02-03");
    EXPECT_EQ(bad.status, 400);
    EXPECT_TRUE(bad.body.contains("from is no date"));
    EXPECT_EQ(HttpTestClient::request(port(), "POST", "/verlauf").status, 405);
}

}  // namespace

namespace {

// The "Wetternetze" block of the page and its live update, and the
// networks' metrics, for the statuses the core hands over.
TEST(WebUploadsTest, ThePageAndTheMetricsNameEachActiveNetworksLastSuccess)
{
    const QDateTime at(QDate(2027, 1, 3), QTime(14, 30, 30), Qt::UTC);
    // lastSuccess is left unset: the page then says "noch nie" and the metrics leave the time out.
    // nextDue is 600 seconds after 14:30:30, hence the 14:40:30 expected on the page.
    UploadStatus never;  // on, refused twice, due again
    never.lastSend = at;
    never.lastAnswer = QStringLiteral("Keine Verbindung: Connection refused");
    never.failures = 2;
    never.nextDue = at.addSecs(600);
    UploadStatus took;  // took the last one, sends now
    took.lastSend = took.lastSuccess = at;
    took.lastAnswer = QStringLiteral("success");
    took.lastOk = true;
    // The count of failures is a running total, so it stays at 1 although the last send was
    // accepted.
    took.failures = 1;
    took.sending = true;
    UploadStatus fresh;  // on, nothing sent yet, waiting for the station

    struct Case {
        const char* what;
        ActiveUploads uploads;
        const char* lang;
        // Each of these texts is looked for twice, on the page and in the live update, so that a
        // page kept open shows the same as one just loaded.
        std::vector<const char*> onPage;     // texts of the block
        std::vector<const char*> inMetrics;  // whole lines
        std::vector<const char*> notInMetrics;
    };
    // With no network on, not even the TYPE lines of the upload metrics may appear. With one that
    // never had a success, the whole last-success metric is missing rather than 0, which would
    // read as a success in 1970.
    const Case cases[] = {
        {"none on", {}, "de", {}, {}, {"upload_"}},
        {"CWOP never took one",
         {{UploadNetwork::Cwop, never}},
         "de",
         {"<dt>CWOP</dt>", "Zuletzt angenommen: noch nie", "Letzte Antwort: Keine Verbindung: Connection refused",
          "Nächste Sendung: 03.01.2027  14:40:30"},
         {"wolkenbote_upload_failures_total{network=\"cwop\"} 2\n"},
         {"upload_last_success"}},
        {"Weather Underground took it, in English",
         {{UploadNetwork::Wunderground, took}, {UploadNetwork::Windy, fresh}},
         "en",
         {"<dt>Weather Underground</dt>", "Last accepted: 03.01.2027  14:30:30", "Last answer: success",
          "Next send: sending", "<dt>Windy</dt>", "Last accepted: never", "Last answer: –", "Next send: none planned"},
         {"# TYPE wolkenbote_upload_last_success_timestamp_seconds gauge\n",
          "wolkenbote_upload_last_success_timestamp_seconds{network=\"wunderground\"} 1798986630\n",
          "# TYPE wolkenbote_upload_failures_total counter\n",
          "wolkenbote_upload_failures_total{network=\"wunderground\"} 1\n",
          "wolkenbote_upload_failures_total{network=\"windy\"} 0\n"},
         {"upload_last_success_timestamp_seconds{network=\"windy\"}", "network=\"cwop\"", "network=\"pwsweather\""}},
    };
    const QByteArray htmlTemplate = [] {
        QFile f(QStringLiteral(":/web/page.html"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(htmlTemplate.isEmpty());
    const RegionalFormats formats = RegionalFormats::german();
    CurrentValues values;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DisplaySettings view;
        view.language = languageFromIni(QString::fromLatin1(c.lang));
        const WebPageState state{values, formats, at, view, QStringLiteral("de"), QStringLiteral("aus"), {}, c.uploads};
        const QString page = QString::fromUtf8(webPage(state, htmlTemplate));
        // The block is in the page in either case and merely hidden when no network is on, so a
        // live update has a place to fill.
        EXPECT_EQ(page.contains(QLatin1String("id=\"p-networks\" hidden")), c.uploads.empty());
        const QJsonArray live =
            QJsonDocument::fromJson(webLiveUpdate(state)).object().value(QLatin1String("networks")).toArray();
        ASSERT_EQ(live.size(), qsizetype(c.uploads.size()));
        QString liveText;
        for (const QJsonValue& n : live) {
            // Puts the JSON's names, labels and texts together in the form of the expected texts,
            // "<dt>name</dt>" and "label: text", so that one list serves both outputs.
            liveText += QStringLiteral("<dt>%1</dt>").arg(n[QLatin1String("name")].toString());
            for (const QJsonValue& l : n[QLatin1String("lines")].toArray())
                liveText += l[QLatin1String("label")].toString() + QStringLiteral(": ") + l[QLatin1String("text")].toString();
        }
        for (const char* text : c.onPage) {
            // Expected texts with markup, such as "<dt>CWOP</dt>", stand in the page as they are,
            // while values are escaped there; either form is accepted.
            EXPECT_TRUE(page.contains(QString::fromUtf8(text).toHtmlEscaped()) || page.contains(QString::fromUtf8(text)))
                << text;
            EXPECT_TRUE(liveText.contains(QString::fromUtf8(text))) << text << " live: " << qPrintable(liveText);
        }

        MetricsCounters counters;
        counters.uploads = c.uploads;
        const QByteArray metrics = metricsText(values, counters);
        for (const char* line : c.inMetrics)
            EXPECT_TRUE(metrics.contains(line)) << line << metrics.constData();
        for (const char* text : c.notInMetrics)
            EXPECT_FALSE(metrics.contains(text)) << text << metrics.constData();
        // No skip here: it would end the test at the first case, and the remaining ones don't need
        // promtool.
        if (havePromtool()) {
            EXPECT_EQ(promtoolComplaint(metrics), "") << metrics.constData();
        }
    }
}

}  // namespace
