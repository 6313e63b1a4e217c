/*
 * Runs a local HTTP or HTTPS server with websocket support that records plain requests and answers
 * them from scripted handlers. The inner server decodes each request and passes it on with a
 * callback; the back end then picks a handler, applies any rewrite, and sends, delays or holds the
 * reply. Websocket upgrades take a separate path and are not recorded as requests. The list of
 * live back ends and the table of rewrites are shared by all instances in the process. The base
 * address is usable only after a successful start, which sets the port.
 */
#include "fake_backend.h"
#include "fake_backend_rewrite.h"

#include "self_signed.h"

#include <QAbstractHttpServer>
#include <QHash>
#include <QMetaEnum>
#include <QPointer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

// Header names are compared without regard to case, as HTTP defines them. The first match wins,
// and a missing header looks the same as an empty one.
QByteArray RecordedRequest::header(const QByteArray& name) const {
    for (const auto& [k, v] : headers)
        if (k.compare(name, Qt::CaseInsensitive) == 0) return v;
    return {};
}

// Keys are compared exactly and in decoded form; of a repeated key the first value is returned.
QString RecordedRequest::queryValue(const QString& key) const {
    for (const auto& [k, v] : queryItems)
        if (k == key) return v;
    return {};
}

QString RecordedRequest::formValue(const QString& key) const {
    for (const auto& [k, v] : form)
        if (k == key) return v;
    return {};
}

namespace {
// A static inside the function is made on first use, so it is ready whenever the first back end is
// constructed.
QList<const FakeBackend*>& liveBackends() {
    static QList<const FakeBackend*> live;
    return live;
}

QHash<const FakeBackend*, std::function<void(ScriptedReply&)>>& replyRewrites() {
    static QHash<const FakeBackend*, std::function<void(ScriptedReply&)>> rewrites;
    return rewrites;
}
}  // namespace

void setReplyRewrite(FakeBackend& backend, std::function<void(ScriptedReply&)> rewrite) {
    // A later back end may be made at the same address.
    if (!replyRewrites().contains(&backend))
        QObject::connect(&backend, &QObject::destroyed, [key = &backend] { replyRewrites().remove(key); });
    // Replaces an earlier rewrite for the same back end, so only the latest one applies.
    replyRewrites().insert(&backend, std::move(rewrite));
}

ScriptedReply ScriptedReply::json(const qb::Json& j, int status, int delayMs) {
    ScriptedReply r;
    r.status = status;
    r.body = QByteArray::fromStdString(j.dump());
    r.delayMs = delayMs;
    return r;
}

ScriptedReply ScriptedReply::dropped() {
    ScriptedReply r;
    r.drop = true;
    return r;
}

class FakeBackend::Server : public QAbstractHttpServer {
public:
    explicit Server(FakeBackend* owner) : owner_(owner) {}

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
        // An upgrade taken without an answer goes to the server's websocket server (takeWebSockets).
        if (request.value("Upgrade").compare("websocket", Qt::CaseInsensitive) == 0) return true;
        RecordedRequest r;
        // The enum key reads like "Get"; upper case makes it match the keys under which handlers
        // are stored.
        r.method = QString::fromLatin1(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(request.method()))).toUpper();
        // The path stays percent-encoded, so a handler for a name with a space has to be
        // registered with "%20".
        r.path = request.url().path(QUrl::FullyEncoded);
        r.query = request.url().query(QUrl::FullyEncoded);
        r.headers = request.headers();
        r.body = request.body();
        r.queryItems = decodePairs(r.query.toUtf8());
        const QByteArray type = r.header("Content-Type");
        if (type.startsWith("application/x-www-form-urlencoded")) r.form = decodePairs(r.body);
        else if (type.startsWith("application/json") && !r.body.isEmpty())
            r.json = qb::Json::parse(r.body.constBegin(), r.body.constEnd(), nullptr, false);
        else if (type.startsWith("multipart/form-data")) r.parts = decodeMultipart(type, r.body);
        // Parsing runs without exceptions and marks bad input as discarded; turning that into null
        // leaves readers one case for no usable JSON.
        if (r.json.is_discarded()) r.json = nullptr;
        // Multipart text fields also count as form fields, in order.
        for (const auto& p : r.parts)
            if (p.fileName.isEmpty()) r.form.append({p.name, QString::fromUtf8(p.body)});

        // The responder can only be moved while a std::function must be copyable, so it sits
        // behind a shared pointer. That also keeps it alive until a delayed or held reply goes
        // out.
        auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
        QPointer<QTcpSocket> alive(socket);
        owner_->handle(std::move(r), [responder, alive](const ScriptedReply& reply) {
            // The client may have gone before a late reply is sent; the QPointer is null once its
            // socket is deleted.
            if (!alive) return;
            if (reply.drop) {
                // Cuts the connection before any status line, so the client sees a network error
                // instead of an HTTP reply.
                alive->abort();
                return;
            }
            responder->writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
            responder->writeHeader("Content-Type", reply.contentType);
            responder->writeHeader("Content-Length", QByteArray::number(reply.body.size()));
            for (const auto& [k, v] : reply.headers) responder->writeHeader(k, v);
            responder->writeBody(reply.body);
        });
        return true;
    }
    // Required by the base class, which calls it for requests that were not taken; `handleRequest`
    // returns true on each path.
    void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}

private:
    FakeBackend* owner_;
};

FakeBackend::FakeBackend(QObject* parent) : QObject(parent), server_(std::make_unique<Server>(this)) {
    fallback_ = [](const RecordedRequest&) {
        return ScriptedReply::json({{"status", false}, {"message", "Not Found"}}, 404);
    };
    // The HTTP server hands upgrade requests to its websocket server only while this is connected.
    connect(server_.get(), &QAbstractHttpServer::newWebSocketConnection, this, &FakeBackend::takeWebSockets);
    liveBackends().append(this);
}

FakeBackend::~FakeBackend() {
    liveBackends().removeOne(this);
    // The sockets are children and are deleted by the QObject destructor, after `webSockets_` is
    // gone. Disconnecting them first keeps their `disconnected` handler from touching that list.
    for (QWebSocket* socket : std::as_const(webSockets_)) socket->disconnect(this);
}

void FakeBackend::takeWebSockets() {
    // Loops because several connections may be waiting by the time the signal is handled.
    while (server_->hasPendingWebSocketConnections()) {
        QWebSocket* socket = server_->nextPendingWebSocketConnection().release();
        if (!socket) return;
        // The socket was just released from its unique pointer, so the parent now owns it.
        socket->setParent(this);
        const QString path = socket->requestUrl().path(QUrl::FullyEncoded);
        webSockets_.append(socket);
        webSocketPaths_.append(path);
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this](const QString& text) { webSocketReceived_.append(text); });
        // Binary messages join the text ones in a single list, in order of arrival.
        connect(socket, &QWebSocket::binaryMessageReceived, this,
                [this](const QByteArray& bytes) { webSocketReceived_.append(QString::fromUtf8(bytes)); });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            webSockets_.removeOne(socket);
            // Deletion is deferred because this runs inside a signal of the same socket.
            socket->deleteLater();
        });
        emit webSocketConnected(socket, path);
    }
}

qsizetype FakeBackend::openWebSocketCount() const {
    return webSockets_.size();
}

void FakeBackend::pushText(const QString& text) {
    for (QWebSocket* socket : std::as_const(webSockets_)) socket->sendTextMessage(text);
}

void FakeBackend::closeWebSockets() {
    // Works on a copy, since closing can run the `disconnected` handler, which removes the socket
    // from the original list.
    for (QWebSocket* socket : QList<QWebSocket*>(webSockets_)) socket->close();
}

// The TLS setup has to come before listening. Port 0 lets the system choose a free one, and a
// result of 0 from `listen` means failure, which is returned as false.
bool FakeBackend::start(bool https, quint16 port) {
    https_ = https;
    if (https) {
        const auto pair = makeSelfSignedCertificate();
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        certificate_ = pair.first;
        conf.setLocalCertificate(pair.first);
        conf.setPrivateKey(pair.second);
        conf.setPeerVerifyMode(QSslSocket::VerifyNone);
        server_->sslSetup(conf);
    }
    port_ = server_->listen(QHostAddress::LocalHost, port);
    return port_ != 0;
}

QString FakeBackend::baseUrl() const {
    return QString("%1://127.0.0.1:%2/").arg(https_ ? "https" : "http").arg(port_);
}

// The key is method and path, as in "GET /leads", and registering it again replaces the earlier
// handler. The reply is captured by value, so each matching request gets the same one.
void FakeBackend::on(const QString& method, const QString& path, ScriptedReply reply) {
    handlers_[method.toUpper() + ' ' + path] = [reply](const RecordedRequest&) { return reply; };
}

void FakeBackend::onJson(const QString& method, const QString& path, const qb::Json& body, int status) {
    on(method, path, ScriptedReply::json(body, status));
}

void FakeBackend::onHandler(const QString& method, const QString& path, Handler handler) {
    handlers_[method.toUpper() + ' ' + path] = std::move(handler);
}

void FakeBackend::onShape(const QString& method, const QString& shape, Handler handler) {
    shapes_.append({method.toUpper(), shape.split('/'), std::move(handler)});
}

void FakeBackend::onPrefix(const QString& method, const QString& prefix, Handler handler) {
    prefixHandlers_[method.toUpper() + ' ' + prefix] = std::move(handler);
}

void FakeBackend::setFallback(Handler handler) {
    fallback_ = std::move(handler);
}

QList<RecordedRequest> FakeBackend::requestsTo(const QString& path) const {
    QList<RecordedRequest> out;
    for (const auto& r : requests_)
        if (r.path == path) out << r;
    return out;
}

// Tries an exact path first, then shapes, then the longest prefix, and last the fallback. The
// request is recorded and announced before that lookup, so a directly connected slot can still
// register the handler that answers it.
void FakeBackend::handle(RecordedRequest request, std::function<void(const ScriptedReply&)> respond) {
    requests_.append(request);
    emit requestReceived(request);
    // A copy, so a handler that changes the registrations while it runs does not destroy itself.
    Handler handler = fallback_;
    const QString key = request.method + ' ' + request.path;
    if (auto it = handlers_.constFind(key); it != handlers_.constEnd()) {
        handler = *it;
    } else {
        bool found = false;
        const QStringList segments = request.path.split('/');
        for (const auto& shape : shapes_) {
            if (shape.method != request.method || shape.segments.size() != segments.size()) continue;
            bool fits = true;
            for (qsizetype i = 0; fits && i < segments.size(); ++i)
                fits = shape.segments[i] == u"*" ? !segments[i].isEmpty() : shape.segments[i] == segments[i];
            if (fits) {
                handler = shape.handler;
                found = true;
                break;
            }
        }
        // Starts below any length so that even the shortest prefix counts. For "GET /api/leads/7"
        // the prefix "GET /api/leads" (14 characters) beats "GET /api" (8).
        qsizetype longest = -1;
        if (!found)
            for (auto p = prefixHandlers_.constBegin(); p != prefixHandlers_.constEnd(); ++p)
                if (key.startsWith(p.key()) && p.key().size() > longest) {
                    longest = p.key().size();
                    handler = p.value();
                }
    }
    // The handler runs at once even if the reply is then held or delayed, so its content is fixed
    // at this moment.
    ScriptedReply reply = handler(request);
    if (const auto rewrite = replyRewrites().constFind(this); rewrite != replyRewrites().constEnd()) (*rewrite)(reply);
    // A held reply skips the delay below: `release` sends it immediately.
    for (const auto& which : holds_)
        if (which(request)) {
            held_.append({std::move(request), reply, std::move(respond)});
            return;
        }
    // With the back end as context, the timer's reply is dropped if the back end is destroyed
    // first.
    if (reply.delayMs > 0) QTimer::singleShot(reply.delayMs, this, [respond, reply] { respond(reply); });
    else respond(reply);
}

void FakeBackend::hold(Matcher which) {
    holds_.append(std::move(which));
}

// The method is compared as given, so it must be in upper case like the recorded one.
void FakeBackend::hold(const QString& method, const QString& path) {
    hold([method, path](const RecordedRequest& r) { return r.method == method && r.path == path; });
}

// An index out of range is ignored. The entry leaves the list before the reply is sent, and the
// later ones move down by one.
void FakeBackend::release(qsizetype index) {
    if (index < 0 || index >= held_.size()) return;
    const Held h = held_.takeAt(index);
    h.respond(h.reply);
}

void FakeBackend::releaseAll() {
    while (!held_.isEmpty()) release(0);
}

// Counts over all live back ends, so a caller needs no reference to any of them.
qsizetype FakeBackend::heldEverywhere() {
    qsizetype n = 0;
    for (const FakeBackend* b : std::as_const(liveBackends())) n += b->heldCount();
    return n;
}

// Order and repeated keys are kept. A plus sign becomes a space before percent-decoding, so
// "a+b%2Bc" yields "a b+c"; the other way round, the encoded plus would be lost too.
qb::Pairs FakeBackend::decodePairs(const QByteArray& encoded) {
    qb::Pairs out;
    if (encoded.isEmpty()) return out;
    for (const QByteArray& pair : encoded.split('&')) {
        // Only the first equals sign separates, so "k=a=b" has the value "a=b"; without one the
        // value is empty.
        const int eq = pair.indexOf('=');
        QByteArray k = eq < 0 ? pair : pair.left(eq);
        QByteArray v = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        k.replace('+', ' ');
        v.replace('+', ' ');
        out.append({QString::fromUtf8(QByteArray::fromPercentEncoding(k)), QString::fromUtf8(QByteArray::fromPercentEncoding(v))});
    }
    return out;
}

// Walks from delimiter to delimiter and cuts out headers and body between them. A missing boundary
// gives no parts, and a malformed body ends the walk with the parts read so far.
QList<RecordedPart> FakeBackend::decodeMultipart(const QByteArray& contentType, const QByteArray& body) {
    QList<RecordedPart> parts;
    const int b = contentType.indexOf("boundary=");
    if (b < 0) return parts;
    QByteArray boundary = contentType.mid(b + 9).trimmed();
    if (boundary.startsWith('"')) boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        // Two dashes after the delimiter mark the end of the whole body.
        if (body.mid(pos, 2) == "--") break;
        pos += 2;  // CRLF
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", pos);
        if (headerEnd < 0) break;
        // The line break before the next delimiter belongs to the delimiter, so it is searched for
        // as one piece and stays out of the part's body.
        const qsizetype next = body.indexOf("\r\n" + delimiter, headerEnd + 4);
        if (next < 0) break;
        RecordedPart part;
        for (const QByteArray& line : body.mid(pos, headerEnd - pos).split('\n')) {
            const QByteArray l = line.trimmed();
            if (l.toLower().startsWith("content-disposition:")) {
                auto attr = [&](const QByteArray& name) -> QString {
                    const QByteArray key = name + "=\"";
                    // The leading "; " matters: without it, a search for `name` would also hit the
                    // end of `filename`.
                    qsizetype at = l.indexOf("; " + key);
                    if (at < 0) return {};
                    at += key.size() + 2;
                    return QString::fromUtf8(l.mid(at, l.indexOf('"', at) - at));
                };
                part.name = attr("name");
                part.fileName = attr("filename");
            } else if (l.toLower().startsWith("content-type:")) {
                part.contentType = QString::fromLatin1(l.mid(13).trimmed());
            }
        }
        part.body = body.mid(headerEnd + 4, next - headerEnd - 4);
        part.size = part.body.size();
        parts.append(part);
        // Steps over the line break so that the search lands on the delimiter just found.
        pos = next + 2;
        pos = body.indexOf(delimiter, pos);
    }
    return parts;
}
