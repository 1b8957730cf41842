#pragma once

#include <QString>

// The MQTT password is never written into "wolke.ini" (that file is copied
// into bug reports and backups). It comes, first found first, from
//   - the environment variable WOLKENBOTE_MQTT_PASSWORD,
//   - a systemd credential of that name ($CREDENTIALS_DIRECTORY),
//   - the file "mqtt-passwort" beside "wolke.ini", readable by its owner only.
inline constexpr char MqttPasswordVariable[] = "WOLKENBOTE_MQTT_PASSWORD";

struct MqttPassword {
    enum class Source { None, Environment, Credential, File };
    Source source = Source::None;
    QString password;
    // Something the user should hear of: a file that cannot be read, or
    // one that others may read.
    QString problem;
};

// "mqtt-passwort" in the folder of `settingsPath`.
QString mqttPasswordPath(const QString& settingsPath);
MqttPassword readMqttPassword(const QString& settingsPath);
// Writes the file, readable and writable by its owner only from its first
// byte on, and replaces an old one in one step; an empty password removes
// it. False, with the reason in `error`, when that failed (the old file is
// then untouched).
bool writeMqttPassword(const QString& settingsPath, const QString& password, QString* error);
