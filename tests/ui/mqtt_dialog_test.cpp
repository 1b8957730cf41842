// "MQTT...": the dialog edits the values it is given, refuses what no
// connection could use, and through the main window the settings take
// effect at once while the password goes to its own file.
#include "tests/ui/ui_fixtures.h"
#include "config/mqtt_password.h"
#include "core/mqtt_publisher.h"
#include "tests/support/fakes.h"
#include "tests/ui/dialog_test_support.h"
#include "ui/main_window.h"
#include "ui/dialogs/mqtt_settings_dialog.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QSysInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

class MqttDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qunsetenv(MqttPasswordVariable);
        qunsetenv("CREDENTIALS_DIRECTORY");
    }
    void TearDown() override { SetUp(); }
    RecordingPrompter prompter;
};

TEST_F(MqttDialogTest, ShowsTheValuesAndHandsBackWhatWasEdited)
{
    MqttSettingsDialog dialog(prompter);
    MqttSettings given = defaultMqttSettings();
    given.Server = "broker.lan";
    given.User = "dl0abc";
    MqttPassword stored;
    stored.source = MqttPassword::Source::File;
    stored.password = "alt";

    whenModal<MqttSettingsDialog>([](MqttSettingsDialog& d) {
        EXPECT_EQ(d.serverEdit->text(), "broker.lan");
        EXPECT_EQ(d.portBox->value(), 1883);
        EXPECT_EQ(d.passwordEdit->echoMode(), QLineEdit::Password);
        EXPECT_EQ(d.passwordEdit->text(), "alt");
        EXPECT_FALSE(d.caFileEdit->parentWidget()->isEnabled());  // TLS off
        click(d.activeBox);
        click(d.tlsBox);
        EXPECT_TRUE(d.caFileEdit->parentWidget()->isEnabled());
        retype(d.prefixEdit, "garten/wetter/");
        d.portBox->setValue(8883);
        d.intervalBox->setValue(0);
        click(d.okButton);
    });
    const auto edited = dialog.edit(given, stored);
    ASSERT_TRUE(edited);
    EXPECT_TRUE(edited->settings.Active);
    EXPECT_TRUE(edited->settings.Tls);
    EXPECT_EQ(edited->settings.Port, 8883);
    EXPECT_EQ(edited->settings.Interval, 0);
    EXPECT_EQ(edited->settings.Prefix, "garten/wetter");
    EXPECT_EQ(edited->settings.User, "dl0abc");
    EXPECT_FALSE(edited->newPassword) << "an untouched password is not written again";

    whenModal<MqttSettingsDialog>([](MqttSettingsDialog& d) { click(d.cancelButton); });
    EXPECT_FALSE(dialog.edit(given, stored));
}

TEST_F(MqttDialogTest, RefusesWhatNoConnectionCouldUseAndStaysOpen)
{
    MqttSettingsDialog dialog(prompter);
    const struct {
        const char* what;
        std::function<void(MqttSettingsDialog&)> spoil;
        const char* says;
    } rows[] = {
        {"on without server", [](MqttSettingsDialog& d) { click(d.activeBox); }, "Server"},
        {"wildcard prefix", [](MqttSettingsDialog& d) { retype(d.prefixEdit, "wetter/#"); }, "Präfix"},
        {"empty discovery prefix", [](MqttSettingsDialog& d) { retype(d.discoveryPrefixEdit, ""); }, "Discovery-Präfix"},
        {"certificate without key",
         [](MqttSettingsDialog& d) {
             click(d.tlsBox);
             retype(d.certFileEdit, "/etc/c.pem");
         },
         "Schlüssel"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        prompter.messages.clear();
        bool stayedOpen = false;
        whenModal<MqttSettingsDialog>([&](MqttSettingsDialog& d) {
            row.spoil(d);
            click(d.okButton);
            stayedOpen = d.isVisible();
            click(d.cancelButton);
        });
        EXPECT_FALSE(dialog.edit(defaultMqttSettings(), MqttPassword{}));
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_TRUE(prompter.messages[0].text.contains(QString::fromUtf8(row.says))) << qPrintable(prompter.messages[0].text);
    }
}

TEST_F(MqttDialogTest, APasswordFromTheServiceManagerIsNotTheDialogsToChange)
{
    MqttSettingsDialog dialog(prompter);
    MqttPassword fromEnvironment;
    fromEnvironment.source = MqttPassword::Source::Environment;
    fromEnvironment.password = "geheim";
    whenModal<MqttSettingsDialog>([](MqttSettingsDialog& d) {
        EXPECT_FALSE(d.passwordEdit->isEnabled());
        EXPECT_TRUE(d.passwordEdit->text().isEmpty()) << "never shown";
        EXPECT_TRUE(d.passwordEdit->placeholderText().contains(MqttPasswordVariable));
        click(d.okButton);
    });
    const auto edited = dialog.edit(defaultMqttSettings(), fromEnvironment);
    ASSERT_TRUE(edited);
    EXPECT_FALSE(edited->newPassword);
}

TEST_F(MqttDialogTest, OkInTheMainWindowConnectsAtOnceAndKeepsThePasswordOutOfTheSettings)
{
    TestContext t;
    QTemporaryDir dir;
    t.records.ProgramFolder = dir.path() + "/";
    RecordingMqttClient client;
    t.mqtt = &client;
    TestForm form(t);
    form.core->setSettingsPath(dir.filePath("wolke.ini"));
    ::umask(0022);

    whenModal<MqttSettingsDialog>([](MqttSettingsDialog& d) {
        EXPECT_TRUE(d.statusLabel->text().contains("Aus")) << qPrintable(d.statusLabel->text());
        click(d.activeBox);
        retype(d.serverEdit, "broker.lan");
        retype(d.userEdit, "dl0abc");
        retype(d.passwordEdit, "geheim");
        click(d.okButton);
    });
    form.Mqtt1->trigger();

    EXPECT_TRUE(t.records.settings.values().Mqtt.Active);
    EXPECT_EQ(t.records.settings.values().Mqtt.Server, "broker.lan");
    ASSERT_EQ(client.opened.size(), 1u);
    EXPECT_EQ(client.opened[0].user, "dl0abc");
    EXPECT_EQ(client.opened[0].password, "geheim");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.filePath("mqtt-passwort")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    ASSERT_TRUE(form.core->SaveSettings(form.core->storedNow()));
    QFile ini(dir.filePath("wolke.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    EXPECT_TRUE(text.contains("Server=broker.lan"));
    EXPECT_FALSE(text.contains("geheim"));
    EXPECT_TRUE(t.prompter.messages.empty());
}

// An empty "Client-ID" is no id the broker sees: the dialog shows the one the
// connection makes for this settings file, and follows the prefix typed.
TEST_F(MqttDialogTest, AnAutomaticClientIdIsShownAsThePlaceholder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("wolke.ini");
    MqttSettingsDialog dialog(prompter);
    dialog.setSettingsPath(path);
    MqttSettings given = defaultMqttSettings();
    MqttSettings garden = given;
    garden.Prefix = "garten";

    whenModal<MqttSettingsDialog>([&](MqttSettingsDialog& d) {
        EXPECT_EQ(d.clientIdEdit->text(), "");
        EXPECT_EQ(d.clientIdEdit->placeholderText(), "automatisch: " + mqttClientId(given, path));
        retype(d.prefixEdit, "garten/");
        EXPECT_EQ(d.clientIdEdit->placeholderText(), "automatisch: " + mqttClientId(garden, path));
        click(d.okButton);
    });
    const auto edited = dialog.edit(given, MqttPassword{});
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->settings.ClientId, "") << "still made for the file";

    // A chosen id is the text; the one id earlier versions wrote for
    // everybody is not one chosen.
    given.ClientId = "wetter-garten";
    whenModal<MqttSettingsDialog>([](MqttSettingsDialog& d) {
        EXPECT_EQ(d.clientIdEdit->text(), "wetter-garten");
        click(d.cancelButton);
    });
    EXPECT_FALSE(dialog.edit(given, MqttPassword{}));
    given.ClientId = "wolkenbote-" + QSysInfo::machineHostName();
    whenModal<MqttSettingsDialog>([&](MqttSettingsDialog& d) {
        EXPECT_EQ(d.clientIdEdit->text(), "");
        EXPECT_EQ(d.clientIdEdit->placeholderText(), "automatisch: " + mqttClientId(given, path));
        click(d.cancelButton);
    });
    EXPECT_FALSE(dialog.edit(given, MqttPassword{}));
}

}  // namespace
