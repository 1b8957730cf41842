#pragma once

// The weather networks played on a loopback port by the tests: an HTTPS
// server (certificate from a throw-away authority, tests/support/
// test_certificates.h) or plain HTTP, that records each request (path,
// query, headers) and answers as told: a status with a body and headers, or
// nothing at all (it takes the connection and stays silent). It runs in the
// test's own event loop. Header only: link Qt6::Network.
#include "tests/support/test_certificates.h"

#include <QFile>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

// Whether an authority added through QSslConfiguration (as QtHttpSender's
// addCaFile does) is trusted by this program's TLS. Not under Wine 8: Qt's
// Schannel backend hands the added authorities to Windows as a PKCS#12 blob
// without a private key, which Wine's PFXImportCertStore refuses (GnuTLS:
// "The requested data were not available"), so the chain never reaches them
// and every such server is "The issuer certificate could not be found".
// There the tests send their forms over plain HTTP (as to a local relay)
// and keep HTTPS for a server no added authority signed.
inline bool addedAuthoritiesAreTrusted()
{
#ifdef Q_OS_WIN
    return !GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version");
#else
    return true;
#endif
}

class TestHttpServer : public QTcpServer {
public:
    struct Request {
        QByteArray method;
        QString path;
        QUrlQuery query;
        QList<std::pair<QByteArray, QByteArray>> headers;
        std::chrono::steady_clock::time_point at;  // when its last byte came
        QByteArray header(const QByteArray& name) const
        {
            for (const auto& [n, v] : headers)
                if (n.compare(name, Qt::CaseInsensitive) == 0)
                    return v;
            return {};
        }
    };
    struct Answer {
        int status = 200;
        QByteArray body = "success\n";
        QList<std::pair<QByteArray, QByteArray>> headers;
        bool silent = false;  // take the request and never answer
        bool hangUp = false;  // take the request and close the connection
    };

    // `tls`: HTTPS with a certificate for 127.0.0.1 (caFile() signed it).
    explicit TestHttpServer(bool tls = true) : tls_(tls)
    {
        if (tls_) {
            error_ = makeTestCertificates(dir_.path());
            if (!error_.isEmpty())
                return;
            QFile certFile(dir_.filePath("server.crt")), keyFile(dir_.filePath("server.key"));
            if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
                error_ = QStringLiteral("cannot read the server's certificate");
                return;
            }
            cert_ = QSslCertificate(certFile.readAll(), QSsl::Pem);
            // An elliptic curve key, or RSA where the authority was made for
            // Wine (its PFXImportCertStore takes no other key).
            const QByteArray pem = keyFile.readAll();
            key_ = QSslKey(pem, QSsl::Ec, QSsl::Pem);
            if (key_.isNull())
                key_ = QSslKey(pem, QSsl::Rsa, QSsl::Pem);
        }
        if (!listen(QHostAddress::LocalHost, 0))
            error_ = errorString();
    }

    QString error() const { return error_; }
    QString caFile() const { return dir_.filePath("ca.crt"); }
    QString otherCaFile() const { return dir_.filePath("other-ca.crt"); }
    // "https://127.0.0.1:PORT" + path.
    QString url(const QString& path) const
    {
        return QStringLiteral("%1://127.0.0.1:%2%3").arg(tls_ ? "https" : "http").arg(serverPort()).arg(path);
    }

    Answer answer;
    std::vector<Request> requests;
    int connections = 0;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        ++connections;
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        auto* buffer = new QByteArray;
        connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
        connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            handle(*socket, buffer->left(end));
            buffer->clear();
        });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        if (tls_) {
            socket->setLocalCertificate(cert_);
            socket->setPrivateKey(key_);
            socket->setPeerVerifyMode(QSslSocket::VerifyNone);
            socket->startServerEncryption();
        }
    }

private:
    void handle(QSslSocket& socket, const QByteArray& head)
    {
        Request r;
        r.at = std::chrono::steady_clock::now();
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        r.method = first.value(0);
        const QUrl target(QString::fromLatin1(first.value(1)));
        r.path = target.path();
        r.query = QUrlQuery(target);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                r.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        requests.push_back(r);
        if (answer.silent)
            return;
        if (answer.hangUp) {
            socket.abort();
            return;
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + " Answer\r\n";
        out += "Content-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
               QByteArray::number(answer.body.size()) + "\r\n";
        for (const auto& [n, v] : answer.headers)
            out += n + ": " + v + "\r\n";
        out += "\r\n" + answer.body;
        socket.write(out);
        socket.disconnectFromHost();
    }

    bool tls_;
    QTemporaryDir dir_;
    QString error_;
    QSslCertificate cert_;
    QSslKey key_;
};
