#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// Where and how to reach an MQTT broker.
struct MqttConnection {
    QString host;
    int port = 1883;
    QString clientId;
    QString user;  // empty: no login
    QString password;
    bool tls = false;
    QString caFile;  // empty with TLS: the system's certificate authorities
    QString certFile;
    QString keyFile;
    // Published by the broker (retained, QoS 1) when the connection ends
    // without a goodbye.
    QString willTopic;
    QByteArray willPayload;
    int keepAliveSeconds = 60;

    bool operator==(const MqttConnection&) const = default;
};

// The link to an MQTT broker. Real: libmosquitto on its own thread
// (platform/mosquitto_client.h). Tests: a recorder, and a real broker.
//
// Nothing here waits for the network: connecting, sending and reconnecting
// happen in the background, and what happened comes back as signals in the
// thread that owns the client.
class MqttClient : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Connects and keeps the connection: a try that fails or a connection
    // that is lost is tried again after 1, 2, 4 ... 60 s. An earlier
    // connection is ended first (with `close`'s goodbye if it was given).
    virtual void open(const MqttConnection& connection) = 0;
    // An orderly end: when connected, `lastTopic` gets `lastPayload`
    // (retained, QoS 1) and the connection is closed once the broker has it,
    // waiting at most `waitMs`.
    virtual void close(const QString& lastTopic, const QByteArray& lastPayload, int waitMs) = 0;
    // Hands a message to the background for sending; false when there is no
    // connection to send it on (nothing is kept for later).
    virtual bool publish(const QString& topic, const QByteArray& payload, int qos, bool retain) = 0;
    virtual bool isConnected() const = 0;

signals:
    // The broker accepted the connection.
    void connected();
    // A try failed or the connection was lost; `reason` is the broker's or
    // the system's word for it. The next try follows by itself.
    void failed(const QString& reason);
    // The broker closed the connection because another client logged in
    // with the same client id (`sure`: it said so), or it closes each new
    // connection again soon after taking it, as it does then. Tried again
    // too, but seldom: two programs on one id would otherwise throw each
    // other out every second.
    void idTaken(bool sure);
};
