#include "core/web_server.h"

#include "config/settings_store.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "reports/mqtt_messages.h"
#include "reports/web_page.h"

#include <QAbstractHttpServer>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// Nothing the page uses comes from elsewhere, and nothing it is sent may
// run as a script or be framed by another site.
constexpr const char* SecurityPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; img-src 'self'; "
    "form-action 'self'; frame-ancestors 'none'; base-uri 'none'";

QByteArray embedded(const char* name)
{
    QFile file(QStringLiteral(":/web/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A whole answer of the guard itself, before Qt HttpServer has a request.
QByteArray plainAnswer(int status, const char* reason)
{
    const QByteArray body = QByteArray::number(status) + ' ' + reason + '\n';
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
           "\r\nContent-Type: text/plain; charset=utf-8\r\nConnection: close\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

void closeAfterWriting(QTcpSocket* socket)
{
    // Whatever else arrives is not read; the socket goes once the answer is out.
    QObject::disconnect(socket, &QIODevice::readyRead, nullptr, nullptr);
    socket->readAll();
    socket->disconnectFromHost();
    // A reader that never takes the answer does not keep the socket.
    QTimer::singleShot(2000, socket, [socket] { socket->abort(); });
}

// A whole answer written to the socket when a route's reply comes later,
// after Qt HttpServer's responder for the request is gone: the same
// headers as the server's own answers.
QByteArray laterAnswer(const WebReply& r, bool head, bool close)
{
    const char* reason = r.status == 200   ? "OK"
                         : r.status == 400 ? "Bad Request"
                         : r.status == 404 ? "Not Found"
                         : r.status == 503 ? "Service Unavailable"
                                           : "Error";
    QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + reason + "\r\nContent-Type: " + r.contentType +
                     "\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\nContent-Security-Policy: " +
                     SecurityPolicy + "\r\n";
    for (const auto& [name, value] : r.headers)
        out += name + ": " + value + "\r\n";
    if (close)
        out += "Connection: close\r\n";
    out += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n\r\n";
    if (!head)
        out += r.body;
    return out;
}

}  // namespace

// In front of Qt HttpServer: counts the connections and refuses those over
// the limit with 503, bounds the bytes of a request and closes connections
// that get no answer for a while. Qt HttpServer 6.4 has none of these
// itself; it takes the sockets this server hands on.
class WebServer::Guard : public QTcpServer {
public:
    Guard(const WebServer& server, QObject* parent) : QTcpServer(parent), server_(server) {}
    ~Guard() override
    {
        closing_ = true;
        qDeleteAll(findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly));
    }
    int open() const { return open_; }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        const Limits& limits = server_.limits();
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        if (open_ >= limits.connections) {
            socket->write(plainAnswer(503, "Service Unavailable"));
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            closeAfterWriting(socket);
            return;
        }
        ++open_;
        connect(socket, &QObject::destroyed, this, [this] {
            if (!closing_)
                --open_;
        });

        auto* idle = new QTimer(socket);
        idle->setSingleShot(true);
        idle->setInterval(limits.idleMs);
        connect(idle, &QTimer::timeout, socket, [socket] { socket->abort(); });
        idle->start();
        // Bytes of the request being read: Qt HttpServer reads everything
        // at each readyRead, after this slot, so what is available here is
        // what came since.
        auto received = std::make_shared<qint64>(0);
        connect(socket, &QIODevice::readyRead, socket, [socket, received, max = limits.requestBytes] {
            *received += socket->bytesAvailable();
            if (*received > max) {
                socket->write(plainAnswer(431, "Request Header Fields Too Large"));
                closeAfterWriting(socket);
            }
        });
        connect(socket, &QIODevice::bytesWritten, socket, [idle, received] {
            *received = 0;
            idle->start();
        });
        addPendingConnection(socket);
    }

private:
    const WebServer& server_;
    int open_ = 0;
    bool closing_ = false;
};

class WebServer::Http : public QAbstractHttpServer {
public:
    Http(WebServer& server) : server_(server) {}

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override
    {
        QString method;
        switch (request.method()) {
        case QHttpServerRequest::Method::Get: method = QStringLiteral("GET"); break;
        case QHttpServerRequest::Method::Head: method = QStringLiteral("HEAD"); break;
        default: method = QStringLiteral("OTHER"); break;
        }
        const QString path = request.url().path(QUrl::FullyDecoded);
        const QUrlQuery query = request.query();
        QHttpServerResponder responder = makeResponder(request, socket);
        if (method == QLatin1String("GET") && path == QLatin1String("/events")) {
            responder.writeStatusLine(QHttpServerResponder::StatusCode::Ok);
            responder.writeHeader("Content-Type", "text/event-stream; charset=utf-8");
            responder.writeHeader("Cache-Control", "no-store");
            responder.writeHeader("X-Content-Type-Options", "nosniff");
            responder.writeBody("retry: 3000\n\n");
            server_.openStream(socket, query);
            return true;
        }
        if (std::optional<QFuture<WebReply>> later = server_.laterReply(method, path, query)) {
            // Made on another thread: the answer goes out when it is there,
            // if the client still waits; this thread goes on meanwhile.
            const bool head = method == QLatin1String("HEAD");
            const bool closeWanted = request.value("connection").toLower() == "close";
            const QPointer<QTcpSocket> waiting(socket);
            later->then(&server_, [waiting, head, closeWanted](const WebReply& r) {
                if (!waiting)
                    return;
                const bool close = r.status >= 400 || closeWanted;
                waiting->write(laterAnswer(r, head, close));
                if (close)
                    waiting->disconnectFromHost();
            });
            return true;
        }
        const WebReply r = server_.reply(method, path, query);
        responder.writeStatusLine(QHttpServerResponder::StatusCode(r.status));
        for (const auto& [name, value] : r.headers)
            responder.writeHeader(name, value);
        responder.writeHeader("Content-Type", r.contentType);
        responder.writeHeader("Cache-Control", "no-store");
        responder.writeHeader("X-Content-Type-Options", "nosniff");
        responder.writeHeader("Content-Security-Policy", SecurityPolicy);
        if (r.status == 405)
            responder.writeHeader("Allow", "GET, HEAD");
        responder.writeHeader("Content-Length", QByteArray::number(r.body.size()));
        const bool close = r.status >= 400 || request.value("connection").toLower() == "close";
        if (close)
            responder.writeHeader("Connection", "close");
        responder.writeBody(method == QLatin1String("HEAD") ? QByteArray() : r.body);
        if (close)
            socket->disconnectFromHost();
        return true;
    }
    void missingHandler(const QHttpServerRequest&, QTcpSocket* socket) override { socket->disconnectFromHost(); }

private:
    WebServer& server_;
};

WebServer::WebServer(Context context, QObject* parent) : QObject(parent), context_(std::move(context))
{
    // The comment only fills a silence: while groups come, the updates keep
    // the streams busy, and with no page open nothing ticks.
    keepAlive_.setSingleShot(true);
    connect(&keepAlive_, &QTimer::timeout, this, [this] { sendToStreams(true); });
}

WebServer::~WebServer() { stop(); }

void WebServer::addRoute(const QString& prefix, Route route) { routes_.emplace_back(prefix, std::move(route)); }

void WebServer::addAsyncRoute(const QString& prefix, AsyncRoute route)
{
    asyncRoutes_.emplace_back(prefix, std::move(route));
}

std::optional<QFuture<WebReply>> WebServer::laterReply(const QString& method, const QString& path,
                                                       const QUrlQuery& query) const
{
    if (method != QLatin1String("GET") && method != QLatin1String("HEAD"))
        return std::nullopt;
    for (const auto& [prefix, route] : asyncRoutes_)
        if (path.startsWith(prefix))
            if (std::optional<QFuture<WebReply>> r = route(path, query))
                return r;
    return std::nullopt;
}

void WebServer::say(const QString& text, bool good)
{
    Prompter& prompter = context_.prompter;
    // Shown without waiting for an answer: the poll goes on.
    Prompter::TimerHandlerScope scope(&prompter);
    if (good)
        prompter.note(text, tr("Web"));
    else
        prompter.message(text, tr("Web"));
}

void WebServer::stop()
{
    keepAlive_.stop();
    streams_.clear();
    guard_ = nullptr;
    http_.reset();
}

void WebServer::apply()
{
    const WebSettings w = context_.settings.values().Web;
    if (applyDone_ && w == applied_)
        return;
    applyDone_ = true;
    applied_ = w;
    stop();
    failure_.clear();
    if (!w.Active)
        return;

    QHostAddress address(QHostAddress::Any);
    if (!w.Address.isEmpty() && !address.setAddress(w.Address)) {
        failure_ = tr("Die Webseite ist aus: „%1“ ist keine IP-Adresse dieses Rechners.").arg(w.Address);
        say(failure_, false);
        return;
    }
    http_ = std::make_unique<Http>(*this);
    guard_ = new Guard(*this, http_.get());
    if (!guard_->listen(address, quint16(w.Port))) {
        failure_ = tr("Die Webseite ist aus: Port %1 auf %2 ist nicht zu haben (%3).")
                       .arg(QString::number(w.Port), w.Address.isEmpty() ? tr("allen Adressen") : w.Address,
                            guard_->errorString());
        stop();
        say(failure_, false);
        return;
    }
    http_->bind(guard_);
    address_ = address;
    say(tr("Die Webseite ist unter %1 zu sehen.").arg(pageAddress()), true);
}

quint16 WebServer::port() const { return guard_ ? guard_->serverPort() : 0; }

int WebServer::openConnections() const { return guard_ ? guard_->open() : 0; }

QString WebServer::pageAddressFor(const QHostAddress& address, quint16 port)
{
    QHostAddress shown = address;
    if (address == QHostAddress::Any || address == QHostAddress::AnyIPv4 || address == QHostAddress::AnyIPv6) {
        // Every interface: the first address of this computer in a network.
        shown = QHostAddress(QHostAddress::LocalHost);
        for (const QHostAddress& a : QNetworkInterface::allAddresses())
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback() && !a.isLinkLocal()) {
                shown = a;
                break;
            }
    }
    QString host = shown.toString();
    if (shown.protocol() == QAbstractSocket::IPv6Protocol)
        host = QLatin1Char('[') + host + QLatin1Char(']');
    return QStringLiteral("http://%1:%2/").arg(host, QString::number(port));
}

QString WebServer::pageAddress() const { return guard_ ? pageAddressFor(address_, port()) : QString(); }

QString WebServer::statusText() const
{
    if (!failure_.isEmpty())
        return failure_;
    if (!guard_)
        return tr("aus");
    return tr("unter %1, %2 Verbindung(en)").arg(pageAddress(), QString::number(openConnections()));
}

QByteArray WebServer::liveUpdate(const QUrlQuery& query) const
{
    const Settings& s = context_.settings.values();
    const QString language = context_.programLanguage();
    const CurrentValues& values = context_.values();
    const WebPageState state{values, context_.regional, context_.clock.now(),
                             webView(query, s.Display, language), language, context_.linkText(), values.takenAt,
                             context_.uploads ? context_.uploads() : ActiveUploads()};
    return webLiveUpdate(state);
}

WebReply WebServer::reply(const QString& method, const QString& path, const QUrlQuery& query) const
{
    if (method != QLatin1String("GET") && method != QLatin1String("HEAD"))
        return {405, "text/plain; charset=utf-8", "405 Method Not Allowed\n"};

    const Settings& s = context_.settings.values();
    if (path == QLatin1String("/")) {
        const QString language = context_.programLanguage();
        const CurrentValues& values = context_.values();
        const WebPageState state{values, context_.regional, context_.clock.now(),
                                 webView(query, s.Display, language), language, context_.linkText(), values.takenAt,
                             context_.uploads ? context_.uploads() : ActiveUploads()};
        return {200, "text/html; charset=utf-8", webPage(state, embedded("page.html"))};
    }
    if (path == QLatin1String("/page.css"))
        return {200, "text/css; charset=utf-8", embedded("page.css")};
    if (path == QLatin1String("/page.js"))
        return {200, "text/javascript; charset=utf-8", embedded("page.js")};
    if (path == QLatin1String("/api/current")) {
        const CurrentValues& values = context_.values();
        return {200, "application/json",
                mqttStateJson(values.station, s.NormalRainGauge, values.takenAt, context_.regional)};
    }
    if (path == QLatin1String("/metrics"))
        return {200, "text/plain; version=0.0.4; charset=utf-8", metricsText(context_.values(), context_.counters())};
    for (const auto& [prefix, route] : routes_)
        if (path.startsWith(prefix))
            if (std::optional<WebReply> r = route(path, query))
                return *r;
    if (std::optional<QFuture<WebReply>> later = laterReply(method, path, query)) {
        later->waitForFinished();
        if (later->resultCount() > 0)
            return later->result();
    }
    return {404, "text/plain; charset=utf-8", "404 Not Found\n"};
}

void WebServer::openStream(QTcpSocket* socket, const QUrlQuery& query)
{
    streams_.push_back({socket, query});
    // The page is current at once, also after its connection came back.
    socket->write("data: " + liveUpdate(query) + "\n\n");
    if (!keepAlive_.isActive())
        keepAlive_.start(limits_.keepAliveMs);
}

void WebServer::goodGroup()
{
    if (!streams_.empty())
        sendToStreams(false);
}

void WebServer::sendToStreams(bool keepAlive)
{
    // One update per reader's choice, however many pages show it.
    QHash<QString, QByteArray> updates;
    std::erase_if(streams_, [](const Stream& s) { return !s.socket || s.socket->state() != QAbstractSocket::ConnectedState; });
    for (Stream& stream : streams_) {
        if (stream.socket->bytesToWrite() > limits_.streamBacklog) {
            // A reader that does not read: its page comes back by itself.
            stream.socket->abort();
            continue;
        }
        if (keepAlive) {
            stream.socket->write(": \n\n");
            continue;
        }
        const QString key = stream.query.toString();
        auto it = updates.find(key);
        if (it == updates.end())
            it = updates.insert(key, "data: " + liveUpdate(stream.query) + "\n\n");
        stream.socket->write(*it);
    }
    if (streams_.empty())
        keepAlive_.stop();
    else
        keepAlive_.start(limits_.keepAliveMs);
}
