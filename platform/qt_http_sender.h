#pragma once

#include "platform/http_sender.h"

#include <QHash>
#include <QSslConfiguration>

#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// HttpSender over Qt Network: DNS, TCP and TLS in Qt's background, the
// peer's certificate checked against the system's authorities (and those of
// a CA file, for a local relay or the tests).
class QtHttpSender : public HttpSender {
    Q_OBJECT
public:
    explicit QtHttpSender(QObject* parent = nullptr);
    ~QtHttpSender() override;

    // Authorities trusted besides the system's, from a PEM file. False when
    // it holds none.
    bool addCaFile(const QString& path);

    quint64 get(const HttpRequest& request, Done done) override;
    void cancel(quint64 id) override;

private:
    QNetworkAccessManager* manager();

    QNetworkAccessManager* manager_ = nullptr;
    std::optional<QSslConfiguration> tls_;  // with the CA files' authorities
    QHash<quint64, QNetworkReply*> running_;
    quint64 nextId_ = 1;
};
