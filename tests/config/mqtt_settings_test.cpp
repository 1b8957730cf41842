// The section "MQTT" of "wolke.ini" and the password kept beside it.
#include "config/ini_file.h"
#include "config/mqtt_password.h"
#include "config/settings_file.h"
#include "tests/config/settings_text.h"
#include "tests/support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

MqttSettings read(const QByteArray& text) { return settingsFromText(text).Mqtt; }

QByteArray write(const QByteArray& old, const MqttSettings& m)
{
    return textWrittenOver(old, [&](Settings& s) { s.Mqtt = m; });
}

TEST(MqttSettingsFile, MissingKeysTakeTheirDefaults)
{
    const MqttSettings m = read("[Alles]\r\nComport=COM1\r\n");
    EXPECT_EQ(m, defaultMqttSettings());
    EXPECT_FALSE(m.Active);
    EXPECT_EQ(m.Port, 1883);
    EXPECT_TRUE(m.ClientId.isEmpty()) << "none chosen: one of the settings file's own";
    EXPECT_EQ(m.Prefix, "wolkenbote");
    EXPECT_TRUE(m.Discovery);
    EXPECT_EQ(m.DiscoveryPrefix, "homeassistant");
    EXPECT_EQ(m.Interval, 10);
}

// Two programs on one computer, each on a settings file of its own, must not
// share the broker's client id: the broker would throw one out for the other.
TEST(MqttClientId, IsOneOfTheSettingsFilesOwnUnlessChosen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = dir.filePath("wolke.ini");
    const QString second = dir.filePath("dach/wolke.ini");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("dach")));
    for (const QString& f : {first, second}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(first, dir.filePath("link.ini")));

    MqttSettings m = defaultMqttSettings();
    const QString id = mqttClientId(m, first);
    const QString host = QSysInfo::machineHostName().isEmpty() ? "station" : QSysInfo::machineHostName();
    EXPECT_TRUE(id.startsWith("wolkenbote-")) << id.toStdString();
    EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9_-]+-[0-9a-f]{8}$").match(id).hasMatch()) << id.toStdString();
    EXPECT_NE(id, mqttClientId(m, second));
    EXPECT_EQ(id, mqttClientId(m, first)) << "the same at every start";
    EXPECT_EQ(id, mqttClientId(m, dir.filePath("link.ini"))) << "a link to the file is the same file";
    EXPECT_EQ(id, mqttClientId(m, dir.filePath("dach/../wolke.ini")));

    // The one id earlier versions wrote into every file is no choice.
    m.ClientId = "wolkenbote-" + host;
    EXPECT_EQ(mqttClientId(m, first), id);
    m.ClientId = " wetter-dach ";
    EXPECT_EQ(mqttClientId(m, first), "wetter-dach");
    EXPECT_EQ(mqttClientId(m, second), "wetter-dach");

    // The prefix names it, in letters a broker takes.
    m.ClientId.clear();
    m.Prefix = "haus/wetter";
    EXPECT_TRUE(mqttClientId(m, first).startsWith("haus-wetter-")) << mqttClientId(m, first).toStdString();
}

TEST(MqttClientId, ANewFileStillToBeMadeHasTheSameIdOnceItIsThere)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("wolke.ini");
    ASSERT_TRUE(QFile::link(file, dir.filePath("link.ini")));  // dangling until the file is made
    const QString before = mqttClientId(defaultMqttSettings(), dir.filePath("link.ini"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(mqttClientId(defaultMqttSettings(), file), before);
    EXPECT_EQ(canonicalSettingsPath(dir.filePath("link.ini")), canonicalSettingsPath(file));
}

TEST(MqttSettingsFile, EveryKeyIsReadAndWrittenBack)
{
    const QByteArray text = "[MQTT]\r\nAktiv=1\r\nServer=broker.example\r\nPort=8883\r\nClientId=wetter-dach\r\n"
                            "Benutzer=dl0abc\r\nTLS=1\r\nCAFile=/etc/ca.pem\r\nCertFile=/etc/c.pem\r\nKeyFile=/etc/k.pem\r\n"
                            "Praefix=haus/wetter\r\nDiscovery=0\r\nDiscoveryPraefix=ha\r\nIntervall=0\r\n";
    const MqttSettings m = read(text);
    EXPECT_TRUE(m.Active);
    EXPECT_EQ(m.Server, "broker.example");
    EXPECT_EQ(m.Port, 8883);
    EXPECT_EQ(m.ClientId, "wetter-dach");
    EXPECT_EQ(m.User, "dl0abc");
    EXPECT_TRUE(m.Tls);
    EXPECT_EQ(m.CaFile, "/etc/ca.pem");
    EXPECT_EQ(m.CertFile, "/etc/c.pem");
    EXPECT_EQ(m.KeyFile, "/etc/k.pem");
    EXPECT_EQ(m.Prefix, "haus/wetter");
    EXPECT_FALSE(m.Discovery);
    EXPECT_EQ(m.DiscoveryPrefix, "ha");
    EXPECT_EQ(m.Interval, 0);

    EXPECT_EQ(read(write("[Alles]\r\n", m)), m);
    // Unchanged, the section keeps its bytes (the other sections follow).
    EXPECT_TRUE(write(text, m).startsWith(text));
}

struct BadValue {
    const char* what;
    QByteArray line;
    std::function<bool(const MqttSettings&)> isDefault;
};

TEST(MqttSettingsFile, ValuesNoConnectionCanUseAreTheDefaults)
{
    const BadValue rows[] = {
        {"port zero", "Port=0", [](const MqttSettings& m) { return m.Port == 1883; }},
        {"port too big", "Port=70000", [](const MqttSettings& m) { return m.Port == 1883; }},
        {"negative interval", "Intervall=-5", [](const MqttSettings& m) { return m.Interval == 10; }},
        {"wildcard prefix", "Praefix=wetter/#", [](const MqttSettings& m) { return m.Prefix == "wolkenbote"; }},
        {"empty prefix", "Praefix=", [](const MqttSettings& m) { return m.Prefix == "wolkenbote"; }},
        {"plus in discovery", "DiscoveryPraefix=ha/+", [](const MqttSettings& m) { return m.DiscoveryPrefix == "homeassistant"; }},
        {"empty client id", "ClientId=", [](const MqttSettings& m) { return m.ClientId == defaultMqttSettings().ClientId; }},
    };
    for (const BadValue& row : rows)
        EXPECT_TRUE(row.isDefault(read("[MQTT]\r\n" + row.line + "\r\n"))) << row.what;
    // Slashes at the ends would make empty topic levels.
    EXPECT_EQ(read("[MQTT]\r\nPraefix=/garten/wetter/\r\n").Prefix, "garten/wetter");
}

TEST(MqttSettingsFile, AFileThatNeverHadTheSectionGetsItOnlyOnceSomethingWasChosen)
{
    const QByteArray old = "[Alles]\r\nComport=COM1\r\n";
    EXPECT_FALSE(write(old, defaultMqttSettings()).contains("[MQTT]"));
    EXPECT_FALSE(write(old, MqttSettings{}).contains("[MQTT]"));  // never loaded: no client id yet

    MqttSettings chosen = defaultMqttSettings();
    chosen.Server = "192.168.1.5";
    const QByteArray saved = write(old, chosen);
    EXPECT_TRUE(saved.contains("[MQTT]\r\nAktiv=0\r\nServer=192.168.1.5\r\n"));
    // Once there, it stays and says that the user went back to the defaults.
    EXPECT_TRUE(write(saved, defaultMqttSettings()).contains("Server=\r\n"));
}

TEST(MqttSettingsFile, NoPasswordEverReachesTheFile)
{
    MqttSettings m = defaultMqttSettings();
    m.User = "dl0abc";
    const QByteArray saved = write("", m);
    EXPECT_TRUE(saved.contains("Benutzer=dl0abc"));
    EXPECT_FALSE(saved.toLower().contains("passw"));
}

class MqttPasswordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qunsetenv(MqttPasswordVariable);
        qunsetenv("CREDENTIALS_DIRECTORY");
    }
    void TearDown() override { SetUp(); }
    QString ini() const { return dir.filePath("wolke.ini"); }
    QString file() const { return dir.filePath("mqtt-passwort"); }
    QTemporaryDir dir;
};

TEST_F(MqttPasswordTest, TheDialogsFileIsTheOwnersAloneFromItsFirstByte)
{
    ::umask(0022);
    QString error;
    ASSERT_TRUE(writeMqttPassword(ini(), "geheim ä", &error)) << qPrintable(error);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    const MqttPassword p = readMqttPassword(ini());
    EXPECT_EQ(p.source, MqttPassword::Source::File);
    EXPECT_EQ(p.password, "geheim ä");
    EXPECT_TRUE(p.problem.isEmpty());

    // Replaced whole; an empty password removes the file.
    ASSERT_TRUE(writeMqttPassword(ini(), "neu", &error));
    EXPECT_EQ(readMqttPassword(ini()).password, "neu");
    ASSERT_TRUE(writeMqttPassword(ini(), QString(), &error));
    EXPECT_FALSE(QFileInfo::exists(file()));
    EXPECT_EQ(readMqttPassword(ini()).source, MqttPassword::Source::None);
    EXPECT_EQ(dir.path(), QFileInfo(file()).path());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);
}

TEST_F(MqttPasswordTest, AHandWrittenFileLosesItsLineEndAndIsWarnedAboutWhenOthersMayReadIt)
{
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("s3cr3t\r\n");
    f.close();
    ::chmod(QFile::encodeName(file()).constData(), 0644);
    const MqttPassword p = readMqttPassword(ini());
    EXPECT_EQ(p.password, "s3cr3t");
    EXPECT_TRUE(p.problem.contains("chmod 600")) << qPrintable(p.problem);
}

TEST_F(MqttPasswordTest, TheEnvironmentComesFirstThenTheCredentialThenTheFile)
{
    QString error;
    ASSERT_TRUE(writeMqttPassword(ini(), "aus-datei", &error));
    QTemporaryDir credentials;
    QFile c(credentials.filePath(MqttPasswordVariable));
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    c.write("aus-credential\n");
    c.close();

    qputenv("CREDENTIALS_DIRECTORY", QFile::encodeName(credentials.path()));
    EXPECT_EQ(readMqttPassword(ini()).password, "aus-credential");
    EXPECT_EQ(readMqttPassword(ini()).source, MqttPassword::Source::Credential);
    qputenv(MqttPasswordVariable, "aus-umgebung");
    EXPECT_EQ(readMqttPassword(ini()).password, "aus-umgebung");
    EXPECT_EQ(readMqttPassword(ini()).source, MqttPassword::Source::Environment);
}

TEST_F(MqttPasswordTest, AFailedWriteSaysWhyAndKeepsTheOldFile)
{
    QString error;
    ASSERT_TRUE(writeMqttPassword(ini(), "alt", &error));
    bool written = true;
    {
        FileSizeLimit full(4);  // a disk that takes four bytes more
        written = writeMqttPassword(ini(), "ein-langes-neues-passwort", &error);
    }
    EXPECT_FALSE(written);
    EXPECT_TRUE(error.contains("mqtt-passwort")) << qPrintable(error);
    EXPECT_EQ(readMqttPassword(ini()).password, "alt");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"mqtt-passwort"});
}

}  // namespace
