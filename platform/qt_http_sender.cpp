#include "platform/qt_http_sender.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslConfiguration>

namespace {

// Qt's words for a failed transfer may name the whole address, and with it
// the key in its query: the message and the journal get it without.
QString withoutQueries(QString text)
{
    static const QRegularExpression query(QStringLiteral("\\?[^\\s]*"));
    return text.replace(query, QStringLiteral("?..."));
}

}  // namespace

QtHttpSender::QtHttpSender(QObject* parent) : HttpSender(parent) {}

QNetworkAccessManager* QtHttpSender::manager()
{
    // Made at the first send: a program with no network switched on never
    // starts Qt Network's machinery for it.
    if (!manager_) {
        manager_ = new QNetworkAccessManager(this);
        // An upload is one short GET every few minutes: no cache, no cookies.
        manager_->setCookieJar(nullptr);
    }
    return manager_;
}

QtHttpSender::~QtHttpSender()
{
    // Replies still running end without calling anyone back.
    for (QNetworkReply* reply : std::as_const(running_)) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

bool QtHttpSender::addCaFile(const QString& path)
{
    const QList<QSslCertificate> found = QSslCertificate::fromPath(path, QSsl::Pem);
    if (found.isEmpty())
        return false;
    // One configuration for every request: Qt keeps a connection (and its
    // TLS context) per configuration, and a new one each time would pile up.
    // A configuration with authorities of its own no longer looks the
    // system's up as they are needed, so they are taken in too: a relay's
    // authority must not cost the trust in every other server.
    if (!tls_) {
        tls_ = QSslConfiguration::defaultConfiguration();
        tls_->setCaCertificates(QSslConfiguration::systemCaCertificates());
    }
    tls_->addCaCertificates(found);
    return true;
}

quint64 QtHttpSender::get(const HttpRequest& request, Done done)
{
    QNetworkRequest r(request.url);
    for (const auto& [name, value] : request.headers)
        r.setRawHeader(name, value);
    r.setTransferTimeout(request.timeoutMs);
    r.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // The query holds the station's key: it never follows a redirect to
    // another server or from https down to http.
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    if (tls_)
        r.setSslConfiguration(*tls_);
    const quint64 id = nextId_++;
    QNetworkReply* reply = manager()->get(r);
    running_.insert(id, reply);
    connect(reply, &QNetworkReply::finished, this, [this, id, reply, done = std::move(done)] {
        running_.remove(id);
        reply->deleteLater();
        // A send every few minutes never finds its connection still open:
        // none is kept for later (Qt would keep each, with its TLS state,
        // for two minutes).
        if (running_.isEmpty())
            manager_->clearConnectionCache();
        HttpAnswer a;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        a.answered = status.isValid();
        a.status = status.toInt();
        a.body = reply->readAll();
        a.retryAfter = reply->rawHeader("Retry-After");
        // An HTTP status is an answer of its own; Qt's word for it (e.g.
        // "server replied: Unauthorized") adds nothing then.
        if (!a.answered)
            a.error = reply->error() == QNetworkReply::OperationCanceledError
                          ? tr("keine Antwort in der Zeit")
                          : withoutQueries(reply->errorString());
        done(a);
    });
    return id;
}

void QtHttpSender::cancel(quint64 id)
{
    QNetworkReply* reply = running_.take(id);
    if (!reply)
        return;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}
