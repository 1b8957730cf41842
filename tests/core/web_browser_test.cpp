// The page in a real browser: Debian's headless Chromium, driven by
// puppeteer-core (tests/browser/web_page.mjs), against the core on a fake
// station with its server on a loopback port. The page loads with nothing
// from elsewhere, shows the values, changes when the next group comes, says
// when its connection is lost and comes back by itself. The history pages
// (tests/browser/history_page.mjs) draw their charts, follow their links and
// the reader's language and units, with and without JavaScript. The
// "Wetternetze" block (tests/browser/networks_block.mjs) follows a send to a
// network's server of the test's own.
#include "core/station_core.h"
#include "core/web_server.h"
#include "platform/qt_http_sender.h"
#include "platform/windows1252.h"
#include "reports/weather_log.h"
#include "tests/support/fakes.h"
#include "tests/support/https_server.h"
#include "tests/support/three_weeks.h"
#include "tests/support/typical_day.h"
#include "tools/wx200_encoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

// The three weeks the history window's pictures show.
void writeThreeWeeks(const QString& folder)
{
    const QMap<QString, QByteArray> files = threeWeeksOfLog();
    for (auto it = files.begin(); it != files.end(); ++it) {
        QFile file(folder + QLatin1Char('/') + it.key());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(it.value()), it.value().size());
    }
}

QString puppeteerFolder()
{
    const QByteArray chosen = qgetenv("WOLKE_PUPPETEER_DIR");
    return chosen.isEmpty() ? QStringLiteral(WOLKE_PUPPETEER_BUILD_DIR) : QString::fromLocal8Bit(chosen);
}

class WebBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        node = QStandardPaths::findExecutable(QStringLiteral("node"));
        chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        if (node.isEmpty() || chromium.isEmpty())
            GTEST_SKIP() << "node or chromium is not installed; scripts/setup installs chromium";
        if (!QFile::exists(puppeteerFolder() + "/node_modules/puppeteer-core/package.json"))
            GTEST_SKIP() << "puppeteer-core is not installed (tests/browser/setup.sh puts it in "
                         << puppeteerFolder().toStdString() << ")";

        // The history's cache goes to a folder of the test's, not the user's.
        cacheBefore = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
        writeThreeWeeks(dir.path());
        t.records.ProgramFolder = dir.path() + "/";
        t.http = &sender;  // a network switched on sends to `relay`
        core = t.makeCore();
        core->setSettingsPath(dir.filePath("wolke.ini"));
        QFile f(dir.filePath("wolke.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray folder = dir.path().toUtf8() + "/";
        f.write("[Alles]\r\nActiveAtStratup=1\r\nautoImport=0\r\nautoRead=0\r\nautoLog=0\r\nautoAPRS=0\r\nLogOrdner=" +
                folder + "\r\nAPRSFolder=" + folder + "\r\nWinGTRead=" + folder +
                "\r\nWinGTImport=" + folder + "\r\n[Web]\r\nAktiv=1\r\nAdresse=127.0.0.1\r\nPort=0\r\n");
        f.close();
        core->LoadSettings();
        // The page's connection comes back to the same port after a stop.
        WebSettings w = core->webSettings();
        w.Port = core->webServer()->port();
        core->applyWebSettings(w);
        ASSERT_EQ(core->webServer()->port(), w.Port);
        groups(typicalDay());
    }
    void TearDown() override
    {
        core.reset();
        if (cacheBefore.isEmpty())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", cacheBefore);
    }
    // Copies a file of tests/browser into the folder that holds puppeteer-core.
    // Test programs running at once copy the same files there: each writes a
    // copy of its own and renames it into place, so none ever reads half a file.
    static bool placeBesidePuppeteer(const QString& from, const QString& name)
    {
        const QString to = puppeteerFolder() + QLatin1Char('/') + name;
        const QString mine = to + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
        QFile::remove(mine);
        return QFile::copy(from, mine) && std::rename(QFile::encodeName(mine).constData(),
                                                      QFile::encodeName(to).constData()) == 0;
    }
    // Starts a script of tests/browser from a copy in the folder that holds
    // puppeteer-core: an ES module finds packages beside it, not through
    // NODE_PATH.
    void startScript(QProcess& script, const char* source, const QString& copyName,
                     const QList<std::pair<QString, QString>>& more = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("NODE_PATH", puppeteerFolder() + "/node_modules");
        env.insert("WOLKE_URL", QStringLiteral("http://127.0.0.1:%1/").arg(core->webServer()->port()));
        env.insert("WOLKE_CHROMIUM", chromium);
        // Chromium's own folders (crash reports) in the test's, not the user's.
        env.insert("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("browser-config")));
        const QByteArray pictures = qgetenv("WOLKE_WEB_PICTURES");
        if (!pictures.isEmpty())
            env.insert("WOLKE_PICTURES", QString::fromLocal8Bit(pictures));
        for (const auto& [k, v] : more)
            env.insert(k, v);
        script.setProcessEnvironment(env);
        script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // With the module the scripts share beside it.
        const QString from = QString::fromUtf8(source);
        ASSERT_TRUE(placeBesidePuppeteer(QFileInfo(from).dir().filePath(QStringLiteral("browser_session.mjs")),
                                         QStringLiteral("browser_session.mjs")));
        ASSERT_TRUE(placeBesidePuppeteer(from, copyName));
        script.start(node, {puppeteerFolder() + QLatin1Char('/') + copyName});
        ASSERT_TRUE(script.waitForStarted());
    }
    void groups(const StationReadings& r)
    {
        for (uint8_t header : kGroupHeaders)
            t.serial.push(encodeGroup(header, r));
        while (!t.serial.bytes.empty())
            core->Timer1Timer();
    }
    // The script's next line; the station's server answers meanwhile.
    QString line(QProcess& p, int waitMs = 30000)
    {
        if (!QTest::qWaitFor([&] { return p.canReadLine() || p.state() == QProcess::NotRunning; }, waitMs) ||
            !p.canReadLine())
            return {};
        return QString::fromUtf8(p.readLine()).trimmed();
    }
    static QString after(const QString& l, const char* word) { return l.mid(qstrlen(word) + 1); }

    QTemporaryDir dir, cache;
    QByteArray cacheBefore;
    TestHttpServer relay{false};  // plain HTTP, as a local relay takes it
    QtHttpSender sender;
    TestContext t;
    std::unique_ptr<StationCore> core;
    QString node, chromium;
};

TEST_F(WebBrowserTest, ThePageShowsTheValuesAndFollowsTheStationAndItsServer)
{
    QProcess script;
    startScript(script, WOLKE_BROWSER_SCRIPT, QStringLiteral("web_page.mjs"));

    const QString loaded = line(script, 60000);
    ASSERT_TRUE(loaded.startsWith("loaded ")) << loaded.toStdString();
    EXPECT_TRUE(loaded.contains(QString::fromUtf8("Aktuell +16,8°C"))) << loaded.toStdString();
    EXPECT_TRUE(loaded.contains(QString::fromUtf8("Aktuell: 4,6 m/s - 225°"))) << loaded.toStdString();

    StationReadings r = typicalDay();
    r.WindSpeed = 93;
    t.serial.push(encodeGroup(0xCF, r));
    while (!t.serial.bytes.empty())
        core->Timer1Timer();
    script.write("go\n");
    const QString updated = line(script);
    EXPECT_EQ(updated, QString::fromUtf8("updated \"Aktuell: 9,3 m/s - 225°\""));

    ASSERT_EQ(line(script), "wait-lost");
    WebSettings w = core->webSettings();
    w.Active = false;
    core->applyWebSettings(w);
    script.write("go\n");
    const QString lost = line(script);
    EXPECT_TRUE(lost.startsWith("lost ")) << lost.toStdString();
    EXPECT_TRUE(lost.contains("Verbindung verloren")) << lost.toStdString();
    w.Active = true;
    core->applyWebSettings(w);
    script.write("go\n");
    EXPECT_EQ(line(script), "back \"live\"");

    const QString units = line(script);
    EXPECT_TRUE(units.startsWith("units ") && units.contains(QString::fromUtf8("°F"))) << units.toStdString();
    const QString nojs = line(script);
    EXPECT_EQ(nojs, QString::fromUtf8("nojs \"Aktuell +16,8°C\""));
    const QString columns = line(script);
    ASSERT_TRUE(columns.startsWith("columns ")) << columns.toStdString();
    EXPECT_EQ(columns.split(' ').value(1), "1") << "one column on a phone";
    EXPECT_GT(columns.split(' ').value(2).toInt(), 1) << "several on a desktop";
    EXPECT_EQ(line(script, 60000), "foreign []") << "every request stays on the station's server";
    EXPECT_EQ(line(script), "done");
    // (Finished already, or soon.)
    EXPECT_TRUE(script.state() == QProcess::NotRunning || script.waitForFinished(20000));
    EXPECT_EQ(script.exitCode(), 0);
    EXPECT_TRUE(t.prompter.messages.empty());
}

TEST_F(WebBrowserTest, TheNetworksBlockShowsEachSendInPlaceAndGoesWithTheLastNetwork)
{
    ASSERT_TRUE(relay.error().isEmpty()) << qPrintable(relay.error());
    ASSERT_TRUE(core->setUploadKey(UploadNetwork::Wunderground, "geheim"));
    UploadsSettings u = core->uploadSettings();
    u[UploadNetwork::Wunderground].Active = true;
    u[UploadNetwork::Wunderground].Station = "IWOLKE1";
    u[UploadNetwork::Wunderground].Server = relay.url("/weatherstation/updateweatherstation.php");
    core->setUploadSettings(u);
    // The first send, within a minute of the station's clock: refused.
    relay.answer.body = "ERROR: bad password\n";
    auto status = [&] { return core->uploadStatus(UploadNetwork::Wunderground); };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (!status().lastSend.isValid()) {
                t.clock.advanceMs(2000);
                groups(typicalDay());
            }
            return status().lastSend.isValid() && !status().sending;
        },
        20000));
    ASSERT_EQ(relay.requests.size(), 1u);
    ASSERT_FALSE(status().lastSuccess.isValid());

    QProcess script;
    startScript(script, WOLKE_NETWORKS_SCRIPT, QStringLiteral("networks_block.mjs"));
    const QString loaded = line(script, 60000);
    ASSERT_TRUE(loaded.startsWith("loaded ")) << loaded.toStdString();
    const QStringList shown = QJsonDocument::fromJson(after(loaded, "loaded").toUtf8()).toVariant().toStringList();
    ASSERT_EQ(shown.size(), 4) << loaded.toStdString();
    EXPECT_EQ(shown[0], "Weather Underground");
    EXPECT_EQ(shown[1], "net-wunderground-success=Zuletzt angenommen: noch nie");
    EXPECT_EQ(shown[2], "net-wunderground-answer=Letzte Antwort: " + status().lastAnswer);
    EXPECT_TRUE(shown[2].contains("bad password")) << shown[2].toStdString();
    EXPECT_TRUE(shown[3].startsWith("net-wunderground-next=")) << shown[3].toStdString();

    // "Jetzt senden", taken this time.
    relay.answer.body = "success\n";
    t.clock.advanceMs(5000);
    core->sendUploadNow(UploadNetwork::Wunderground);
    ASSERT_TRUE(QTest::qWaitFor([&] { return status().lastSuccess.isValid() && !status().sending; }, 20000));
    ASSERT_EQ(relay.requests.size(), 2u);
    EXPECT_EQ(relay.requests[1].query.queryItemValue("ID"), "IWOLKE1");
    const UploadStatus taken = status();
    const RegionalFormats& regional = core->regionalFormats();
    const QString success = regional.shortDate(taken.lastSuccess.date()) + "  " +
                            regional.longTime(taken.lastSuccess.time());
    script.write("go\n");
    const QString sent = line(script);
    ASSERT_TRUE(sent.startsWith("sent ")) << sent.toStdString();
    EXPECT_TRUE(sent.endsWith(" reloaded false")) << "changed in place: " << sent.toStdString();
    const QStringList changed = QJsonDocument::fromJson(sent.section(' ', 1, -3).toUtf8()).toVariant().toStringList();
    ASSERT_EQ(changed.size(), 4) << sent.toStdString();
    EXPECT_EQ(changed[1], "net-wunderground-success=Zuletzt angenommen: " + success);
    EXPECT_EQ(changed[2], "net-wunderground-answer=Letzte Antwort: " + taken.lastAnswer);
    EXPECT_FALSE(sent.contains("geheim"));

    // Switched off, the network leaves the block with the next group, and
    // the block leaves the page.
    u[UploadNetwork::Wunderground].Active = false;
    core->setUploadSettings(u);
    groups(typicalDay());
    script.write("go\n");
    EXPECT_EQ(line(script), "off null reloaded false");
    EXPECT_EQ(line(script, 60000), "fresh null null") << "no block, with JavaScript or without";
    EXPECT_EQ(line(script), "foreign []") << "the page asks nothing of the network's server";
    EXPECT_EQ(line(script), "done");
    EXPECT_TRUE(script.state() == QProcess::NotRunning || script.waitForFinished(20000));
    EXPECT_EQ(script.exitCode(), 0);
    EXPECT_EQ(relay.requests.size(), 2u) << "the first and the one asked for";
}

TEST_F(WebBrowserTest, TheHistoryDrawsItsChartsAndFollowsTheReadersChoice)
{
    QProcess script;
    startScript(script, WOLKE_HISTORY_SCRIPT, QStringLiteral("history_page.mjs"),
                {{QStringLiteral("WOLKE_WEEK"), QStringLiteral("zeitraum=woche&bei=2026-12-09")}});
    auto next = [&](int waitMs = 30000) {
        // The station is read while the browser looks.
        groups(typicalDay());
        return line(script, waitMs);
    };
    EXPECT_EQ(next(90000), "loaded 200 \"Verlauf\"");
    const QString charts = next();
    ASSERT_TRUE(charts.startsWith("charts 5 ")) << charts.toStdString();
    for (const QString& chart : QJsonDocument::fromJson(after(charts, "charts 5").toUtf8()).toVariant().toStringList()) {
        EXPECT_GT(chart.section(':', 0, 0).toInt(), 0) << "drawn: " << chart.toStdString();
        EXPECT_GT(chart.section(':', 1).section('x', 0, 0).toInt(), 700) << chart.toStdString();
    }
    EXPECT_EQ(next(), QString::fromUtf8("prev \"Woche: 30.11.2026 bis 06.12.2026\""));
    EXPECT_TRUE(next().startsWith("day \"Tag: ")) ;
    EXPECT_EQ(next(), "english \"History\" en \"Temperature\"");
    const QString fahrenheit = next();
    EXPECT_TRUE(fahrenheit.endsWith(" true")) << "the chart in °F: " << fahrenheit.toStdString();
    EXPECT_FALSE(fahrenheit.contains(',')) << "whole °F: " << fahrenheit.toStdString();
    EXPECT_EQ(next(), "kept \"History\" \"F\"");
    EXPECT_EQ(next(), "live en");
    EXPECT_EQ(next(), "nojs true 5") << "charts without JavaScript, the phone's on a phone";
    const QStringList text = next().split(' ');
    ASSERT_EQ(text.value(0), "text");
    const QStringList phone = text.value(1).split(':'), desktop = text.value(2).split(':');
    EXPECT_EQ(phone.value(0), "5") << "five charts on a phone";
    EXPECT_GE(phone.value(1).toDouble(), 10.0) << "text on a phone";
    EXPECT_EQ(phone.value(2), "fits") << "a phone sees the whole chart without scrolling sideways";
    EXPECT_EQ(desktop.value(0), "5");
    EXPECT_GE(desktop.value(1).toDouble(), 12.0) << "text on a desktop";
    EXPECT_EQ(desktop.value(2), "fits");
    const QStringList schemes = next().split(' ');
    ASSERT_EQ(schemes.value(0), "schemes");
    EXPECT_NE(schemes.value(1), schemes.value(2));
    EXPECT_NE(schemes.value(1).section('/', 1), schemes.value(2).section('/', 1)) << "the plot follows too";
    EXPECT_EQ(next(60000), "foreign []") << "every request stays on the station's server";
    EXPECT_EQ(next(), "done");
    EXPECT_TRUE(script.state() == QProcess::NotRunning || script.waitForFinished(20000));
    EXPECT_EQ(script.exitCode(), 0);
}

}  // namespace
