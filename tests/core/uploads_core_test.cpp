// The weather networks as the core runs them: the first send after the
// first complete set of groups, the station read on while a server is
// silent, and the service's status line naming each network's last success.
#include "config/secret_file.h"
#include "core/service_watch.h"
#include "core/station_core.h"
#ifdef WOLKE_WEB_SERVER
#include "core/web_server.h"
#endif
#include "platform/qt_http_sender.h"
#include "platform/service_notifier.h"
#include "tests/support/fakes.h"
#include "tests/support/https_server.h"
#include "tools/wx200_encoding.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class NoNotifier : public ServiceNotifier {
public:
    void notify(const QByteArray&) override {}
    qint64 watchdogMs() const override { return 0; }
};

class UploadsCoreTest : public ::testing::Test {
protected:
    UploadsCoreTest()
    {
        qunsetenv("CREDENTIALS_DIRECTORY");
        qunsetenv("WOLKENBOTE_WINDY_PASSWORD");
        sender.addCaFile(server.caFile());
        t.records.ProgramFolder = dir.path() + "/";
        t.http = &sender;
        core = t.makeCore();
        core->setSettingsPath(dir.filePath("wolke.ini"));
        core->setUploadKey(UploadNetwork::Windy, "geheim");
        UploadsSettings u = core->uploadSettings();
        u[UploadNetwork::Windy].Active = true;
        u[UploadNetwork::Windy].Station = "st1";
        u[UploadNetwork::Windy].Server = server.url("/api/v2/observation/update/");
        core->setUploadSettings(u);
#ifdef WOLKE_WEB_SERVER
#endif
        core->C1Click();
        sent.OutdoorTemp = 123;
        sent.OutdoorTempPositive = true;
        sent.WindSpeed = 42;
    }
    void groups(std::initializer_list<uint8_t> headers)
    {
        for (uint8_t header : headers) {
            t.serial.push(encodeGroup(header, sent));
            core->Timer1Timer();
            t.clock.advanceMs(1000);
            core->Timer1Timer();
        }
    }

    QTemporaryDir dir;
    TestHttpServer server{addedAuthoritiesAreTrusted()};
    QtHttpSender sender;
    TestContext t;
    std::unique_ptr<StationCore> core;
    StationReadings sent;
};

TEST_F(UploadsCoreTest, TheFirstSendFollowsTheCompleteSetAndTheStatusLineNamesItsSuccess)
{
    ASSERT_TRUE(server.error().isEmpty()) << qPrintable(server.error());
    NoNotifier notifier;
    ServiceWatch watch(*core, notifier, t.clock, [] { return SaidError{}; });
    groups({0xCF, 0x9F, 0x8F, 0xBF});
    QTest::qWait(100);
    EXPECT_TRUE(server.requests.empty()) << "four of five groups";
    EXPECT_TRUE(watch.statusLine().contains("Windy noch nichts angenommen")) << qPrintable(watch.statusLine());
    groups({0xAF});
    ASSERT_TRUE(QTest::qWaitFor([&] { return core->uploadStatus(UploadNetwork::Windy).lastSuccess.isValid(); },
                                20000));
    ASSERT_EQ(server.requests.size(), 1u);
    EXPECT_EQ(server.requests[0].query.queryItemValue("temp"), "12.3");
    EXPECT_EQ(server.requests[0].header("Authorization"), "Bearer geheim");
    const QString line = watch.statusLine();
    EXPECT_TRUE(line.contains(", Windy zuletzt angenommen " +
                              core->uploadStatus(UploadNetwork::Windy)
                                  .lastSuccess.toString("dd.MM.yyyy HH:mm:ss")))
        << qPrintable(line);
    EXPECT_FALSE(line.contains("Weather Underground")) << "only the networks sent to";
#ifdef WOLKE_WEB_SERVER
    // The page and the metrics name it too, and only it.
    const QByteArray metrics = core->webServer()->reply("GET", "/metrics", {}).body;
    const QByteArray stamp = QByteArray::number(
        double(core->uploadStatus(UploadNetwork::Windy).lastSuccess.toMSecsSinceEpoch()) / 1000.0, 'g', 15);
    EXPECT_TRUE(metrics.contains("wolkenbote_upload_last_success_timestamp_seconds{network=\"windy\"} " + stamp + "\n"))
        << metrics.constData();
    EXPECT_TRUE(metrics.contains("wolkenbote_upload_failures_total{network=\"windy\"} 0\n"));
    EXPECT_FALSE(metrics.contains("network=\"wunderground\""));
    const QByteArray page = core->webServer()->reply("GET", "/", {}).body;
    EXPECT_TRUE(page.contains("<dt>Windy</dt><dd id=\"net-windy-success\">Zuletzt angenommen: ")) << page.constData();
    EXPECT_TRUE(page.contains(">Letzte Antwort: " +
                              core->uploadStatus(UploadNetwork::Windy).lastAnswer.toHtmlEscaped().toUtf8() + "</dd>"))
        << page.constData();
    EXPECT_FALSE(page.contains("geheim"));
#endif

    // Nothing more before the interval is over.
    groups({0xCF, 0xCF, 0xCF});
    QTest::qWait(100);
    EXPECT_EQ(server.requests.size(), 1u);
}

TEST_F(UploadsCoreTest, WhileTheServerIsSilentTheStationIsReadOn)
{
    server.answer.silent = true;
    groups({0xCF, 0x9F, 0x8F, 0xBF, 0xAF});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests.empty(); }, 20000));
    EXPECT_TRUE(core->uploadStatus(UploadNetwork::Windy).sending);
    const uint64_t before = core->groupsDecoded();
    for (int i = 0; i < 20; ++i) {
        sent.WindSpeed = uint16_t(40 + i);
        groups({0xCF});
    }
    EXPECT_EQ(core->groupsDecoded(), before + 20);
    EXPECT_TRUE(t.prompter.messages.empty());
    t.clock.advanceMs(UploadOutput::SendLimitMs);
    core->Timer1Timer();
    EXPECT_FALSE(core->uploadStatus(UploadNetwork::Windy).sending);
    ASSERT_EQ(t.prompter.messages.size(), 1u);
    EXPECT_TRUE(t.prompter.messages[0].text.contains("keine Antwort")) << qPrintable(t.prompter.messages[0].text);
}

}  // namespace
