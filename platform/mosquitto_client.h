#pragma once

#include "platform/mqtt_client.h"

#include <memory>

// The MQTT client on libmosquitto. Each connection runs on a thread of its
// own: looking up the server, connecting, the TLS handshake and the backoff
// between tries never hold up the thread that owns the client (the poll and
// the window). Messages are handed to that thread as they are published.
class MosquittoClient : public MqttClient {
    Q_OBJECT
public:
    explicit MosquittoClient(QObject* parent = nullptr);
    // Ends the connection without a goodbye (the broker then sends the last
    // will) and without waiting.
    ~MosquittoClient() override;

    void open(const MqttConnection& connection) override;
    void close(const QString& lastTopic, const QByteArray& lastPayload, int waitMs) override;
    bool publish(const QString& topic, const QByteArray& payload, int qos, bool retain) override;
    bool isConnected() const override;

    // The wait before the next try: `firstMs`, doubled after every failed
    // try up to `maxMs`, and `firstMs` again once a connection has held for
    // `maxMs` (one the broker drops at once is no success). After the id
    // was taken the wait starts at `maxMs` and doubles up to
    // TakenIdFactor times `maxMs`.
    void setRetryDelays(int firstMs, int maxMs);
    static constexpr int TakenIdFactor = 10;

    struct Session;

private:
    void end(const QString& lastTopic, const QByteArray& lastPayload, int waitMs);

    std::shared_ptr<Session> session_;
    std::shared_ptr<Session> closing_;  // ended but still saying goodbye
    int firstDelayMs_ = 1000;
    int maxDelayMs_ = 60000;
};
