#include "platform/call_frame.h"

#include "platform/alerts.h"
#include "platform/http_client.h"
#include "platform/reply_parsing.h"
#include "platform/secret_store.h"

#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QCoreApplication>
#include <QCoroSignal>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QtConcurrent/QtConcurrentRun>

#include <coroutine>
#include <deque>
#include <memory>
#include <utility>

namespace qb {

QString accessTokenText() {
    const auto token = SecretStore::instance().read(QStringLiteral("CacheManagerKey.ACCESSTOKEN"));
    return token ? *token : QStringLiteral("null");
}

Request Request::get(QString path, Pairs query, bool jsonHeader) {
    Request r;
    r.path = std::move(path);
    r.query = std::move(query);
    r.jsonHeader = jsonHeader;
    return r;
}
Request Request::changingGet(QString path, bool jsonHeader) {
    Request r = get(std::move(path), {}, jsonHeader);
    r.changes = true;
    return r;
}
Request Request::del(QString path, Json body) {
    Request r;
    r.method = Method::Delete;
    r.path = std::move(path);
    r.jsonHeader = true;
    if (!body.is_null()) {
        r.body = Body::Json;
        r.json = std::move(body);
    }
    return r;
}
Request Request::postForm(QString path, Pairs form) {
    Request r;
    r.method = Method::Post;
    r.path = std::move(path);
    r.body = Body::Form;
    r.form = std::move(form);
    return r;
}
Request Request::putForm(QString path, Pairs form) {
    Request r = postForm(std::move(path), std::move(form));
    r.method = Method::Put;
    return r;
}
Request Request::postEmpty(QString path) {
    Request r;
    r.method = Method::Post;
    r.path = std::move(path);
    r.body = Body::EmptyForm;
    return r;
}
Request Request::postJson(QString path, Json body) {
    Request r;
    r.method = Method::Post;
    r.path = std::move(path);
    r.body = Body::Json;
    r.json = std::move(body);
    r.jsonHeader = true;
    return r;
}
Request Request::putJson(QString path, Json body) {
    Request r = postJson(std::move(path), std::move(body));
    r.method = Method::Put;
    return r;
}
Request Request::multipart(QString path, Pairs fields, QList<UploadFile> files) {
    Request r;
    r.method = Method::Post;
    r.path = std::move(path);
    r.body = Body::Multipart;
    r.form = std::move(fields);
    r.files = std::move(files);
    return r;
}

QByteArray RawReply::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
}

CallPolicy CallPolicy::jsonClient(int timeoutMs) {
    CallPolicy p;
    p.timeoutMs = timeoutMs;
    p.jsonContentTypeOnly = true;
    p.jsonContentType = "application/json; charset=utf-8";
    return p;
}

QString UploadFile::partFileName() const {
    if (!fileName.isEmpty()) return fileName;
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

namespace {
// The query with each empty value's key alone ("k"), as the billing client writes it.
QByteArray bareEmptyKeyQuery(const Pairs& pairs) {
    QByteArray out;
    for (const auto& [k, v] : pairs) {
        if (!out.isEmpty()) out += '&';
        out += formEncode(k);
        if (!v.isEmpty()) out += '=' + formEncode(v);
    }
    return out;
}
}  // namespace

QUrl CallFrame::urlFor(const Request& request) const {
    QByteArray url = (base + policy.prefix + request.path).toUtf8();
    if (!request.query.isEmpty())
        url += '?' + (request.bareEmptyQueryKeys ? bareEmptyKeyQuery(request.query) : encodePairs(request.query));
    return QUrl::fromEncoded(url, QUrl::StrictMode);
}

void CallFrame::failed(bool timedOut) const {
    if (policy.alertOnException && !timedOut) Alerts::instance().failed(kUnknownNetworkError);
}

namespace {

struct ReplyDeleter {
    void operator()(QNetworkReply* r) const {
        if (r) r->deleteLater();
    }
};

QByteArray verb(Method m) {
    switch (m) {
    case Method::Get: return "GET";
    case Method::Post: return "POST";
    case Method::Put: return "PUT";
    case Method::Patch: return "PATCH";
    case Method::Delete: return "DELETE";
    }
    return "GET";
}

QByteArray partHeader(const QByteArray& name, const QString& value) {
    return name + ": " + value.toUtf8() + "\r\n";
}

// A multipart/form-data body in pieces, files streamed from disk unless `inMemory`; laid out as
// Qt's own encoder does (the boundary quoted, each part's headers, CRLF after every body).
// Nothing when a file cannot be read.
std::optional<QList<MyHttpOverrides::BodyPiece>> multipartBody(const Request& request, const QByteArray& boundary) {
    QList<MyHttpOverrides::BodyPiece> pieces;
    QByteArray text;
    const QByteArray delimiter = "--" + boundary + "\r\n";
    for (const auto& [k, v] : request.form) {
        text += delimiter;
        text += partHeader("Content-Disposition", QString("form-data; name=\"%1\"").arg(QString(k).remove('"')));
        text += "\r\n" + v.toUtf8() + "\r\n";
    }
    for (const auto& f : request.files) {
        auto file = std::make_unique<QFile>(f.path);
        if (!file->open(QIODevice::ReadOnly)) {
            for (auto& piece : pieces) delete piece.device;
            return std::nullopt;
        }
        const QString name = f.partFileName().remove('"');
        text += delimiter;
        text += partHeader("Content-Disposition", QString("form-data; name=\"%1\"; filename=\"%2\"")
                                                      .arg(QString(f.field).remove('"'), name));
        text += partHeader("Content-Type", f.contentType.isEmpty() ? QMimeDatabase().mimeTypeForFile(f.path).name()
                                                                   : QString::fromUtf8(f.contentType));
        text += "\r\n";
        if (f.inMemory) {
            const QByteArray bytes = file->readAll();
            if (bytes.size() != file->size()) {
                for (auto& piece : pieces) delete piece.device;
                return std::nullopt;
            }
            text += bytes;
        } else {
            pieces.append(MyHttpOverrides::BodyPiece{std::exchange(text, {}), nullptr});
            pieces.append(MyHttpOverrides::BodyPiece{{}, file.release()});
        }
        text += "\r\n";
    }
    text += "--" + boundary + "--\r\n";
    pieces.append(MyHttpOverrides::BodyPiece{text, nullptr});
    return pieces;
}

QByteArray multipartBoundary() {
    QByteArray random(24, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(random.data()), random.size() / 4);
    return "boundary_.oOo._" + random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// Builds and sends; nothing when a body cannot be made (a file that cannot be read). Only a GET
// that reads goes through Qt's own path, which may send it again on a dropped connection; every
// write goes out once (MyHttpOverrides::sendOnce).
QNetworkReply* start(const CallFrame& frame, const Request& request) {
    QNetworkRequest req(frame.urlFor(request));
    if (!req.url().isValid()) return nullptr;
    if (frame.policy.authorization)
        req.setRawHeader("Authorization", "Bearer " + request.bearer.value_or(accessTokenText()).toUtf8());
    if (request.body == Request::Body::Json)
        req.setHeader(QNetworkRequest::ContentTypeHeader, frame.policy.jsonContentType);
    else if (request.jsonHeader)
        req.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    for (const auto& [name, value] : request.headers) req.setRawHeader(name, value);
    if (frame.policy.timeoutMs > 0) req.setTransferTimeout(frame.policy.timeoutMs);
    if (frame.policy.followRedirects) MyHttpOverrides::followRedirects(req);
    const QByteArray method = verb(request.method);

    switch (request.body) {
    case Request::Body::None:
        if (request.method == Method::Get && !request.changes) return MyHttpOverrides::client()->get(req);
        return MyHttpOverrides::sendOnce(req, method, {});
    case Request::Body::Form:
    case Request::Body::EmptyForm:
        req.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        return MyHttpOverrides::sendOnce(req, method, {{encodePairs(request.form), nullptr}});
    case Request::Body::Json:
        return MyHttpOverrides::sendOnce(req, method, {{QByteArray::fromStdString(request.json.dump()), nullptr}});
    case Request::Body::Multipart: {
        const QByteArray boundary = multipartBoundary();
        auto pieces = multipartBody(request, boundary);
        if (!pieces) return nullptr;
        req.setHeader(QNetworkRequest::ContentTypeHeader, "multipart/form-data; boundary=\"" + boundary + '"');
        req.setRawHeader("MIME-Version", "1.0");
        return MyHttpOverrides::sendOnce(req, request.method == Method::Put ? "PUT" : "POST", std::move(*pieces));
    }
    }
    return nullptr;
}

// The errors Qt makes of an HTTP error status: the reply came whole and its status tells the rest.
// Any other error after a status (closed early, a body short of its length, a chunked body
// without its last chunk, a time-out, an abort) means the body is not what the server sent.
bool isHttpStatusError(QNetworkReply::NetworkError error) {
    // A write whose connection ended before its reply: the client refused to send it again.
    if (error == QNetworkReply::ContentReSendError) return false;
    const int code = int(error);
    return (code >= QNetworkReply::ContentAccessDenied && code <= QNetworkReply::UnknownContentError) ||
           error == QNetworkReply::ProtocolInvalidOperationError ||
           (code >= QNetworkReply::InternalServerError && code <= QNetworkReply::UnknownServerError) ||
           error == QNetworkReply::ProxyAuthenticationRequiredError;
}

}  // namespace

qsizetype RawReply::bodySize() const {
    qsizetype size = body.size();
    for (const auto& piece : pieces) size += piece.size();
    return size;
}

QByteArray RawReply::wholeBody() const {
    if (pieces.isEmpty()) return body;
    if (body.isEmpty() && pieces.size() == 1) return pieces.front();
    QByteArray whole;
    whole.reserve(bodySize());
    whole += body;
    for (const auto& piece : pieces) whole += piece;
    return whole;
}

QCoro::Task<std::optional<RawReply>> CallFrame::transfer(CallFrame frame, Request request, BodyForm form) {
    // The stored token may still be on its way from the credential store; it goes out only once known.
    if (frame.policy.authorization && !request.bearer && !SecretStore::instance().isReady())
        co_await qCoro(SecretStore::instance().notifier(), &SecretStoreSignals::ready);  // unguarded: only the token
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(start(frame, request));
    if (!reply) co_return std::nullopt;
    // The body is read piece by piece as it arrives: one read of the finished reply would copy all
    // of it into one new block on the window's thread, which for the process's first reply of many
    // megabytes costs a page fault per page. Shared, as the reply may outlive this frame.
    auto pieces = std::make_shared<QList<QByteArray>>();
    QNetworkReply* const r = reply.get();
    QObject::connect(r, &QIODevice::readyRead, r, [r, pieces] { pieces->append(r->readAll()); });
    co_await reply.get();  // unguarded: reads its own reply and returns it to its caller
    RawReply out;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const auto err = reply->error();
    out.timedOut = err == QNetworkReply::TimeoutError || err == QNetworkReply::OperationCanceledError;
    if (out.status == 0 || (err != QNetworkReply::NoError && !isHttpStatusError(err))) {
        frame.failed(out.timedOut);
        co_return std::nullopt;
    }
    if (reply->bytesAvailable() > 0) pieces->append(reply->readAll());
    out.pieces = std::move(*pieces);
    if (form == BodyForm::Whole || out.bodySize() <= replyOffThreadBytes()) {
        out.body = out.wholeBody();
        out.pieces.clear();
    }
    out.contentType = reply->rawHeader("Content-Type");
    out.headers = reply->rawHeaderPairs();
    co_return out;
}

namespace {

qsizetype g_offThreadBytes = kReplyOffThreadBytes;

std::function<void()>& parseHook() {
    static std::function<void()> hook;
    return hook;
}

// The order in which replies are handed back: one turn per body parsed off the thread, and per
// reply that ended while such a parse was still running.
struct ParseTurn {
    bool done = false;
    std::coroutine_handle<> waiter;
};

std::deque<std::shared_ptr<ParseTurn>>& parseTurns() {
    static std::deque<std::shared_ptr<ParseTurn>> turns;
    return turns;
}

// Ready when every reply that ended earlier has been handed back.
struct AwaitParseTurn {
    std::shared_ptr<ParseTurn> turn;
    bool await_ready() const noexcept { return parseTurns().front() == turn; }
    void await_suspend(std::coroutine_handle<> h) noexcept { turn->waiter = h; }
    void await_resume() const noexcept {}
};

// The head's reply has been handed back: the next one goes on from the event loop, not inside
// its predecessor's caller.
void passParseTurn() {
    auto& turns = parseTurns();
    turns.pop_front();
    if (turns.empty()) return;
    const auto next = turns.front();
    if (!next->done || !next->waiter) return;
    const auto waiter = std::exchange(next->waiter, {});
    QMetaObject::invokeMethod(QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
}

Json parseReplyBody(const QByteArray& body) {
    if (const auto& hook = parseHook()) hook();
    return parseJson(body);
}

}  // namespace

qsizetype replyOffThreadBytes() {
    return g_offThreadBytes;
}

void setReplyOffThreadBytes(qsizetype bytes) {
    g_offThreadBytes = bytes < 0 ? kReplyOffThreadBytes : bytes;
}

void setReplyParseHookForTests(std::function<void()> hook) {
    parseHook() = std::move(hook);
}

QCoro::Task<std::optional<Json>> CallFrame::send(CallFrame frame, Request request) {
    auto raw = co_await transfer(frame, std::move(request), BodyForm::Pieces);  // unguarded: returns the reply to its caller
    if (!raw) co_return std::nullopt;
    auto decoding = decode(std::move(frame), std::move(*raw));
    co_return co_await decoding;  // unguarded: returns the reply to its caller
}

QCoro::Task<bool> CallFrame::sendRead(CallFrame frame, Request request, BodyReader read) {
    auto raw = co_await transfer(frame, std::move(request), BodyForm::Pieces);  // unguarded: returns the reply to its caller
    if (!raw) co_return false;
    auto reading = decodeRead(std::move(frame), std::move(*raw), std::move(read));
    co_return co_await reading;  // unguarded: returns the reply to its caller
}

bool CallFrame::inRange(int status) const {
    return (status >= policy.minStatus && status <= policy.maxStatus) || status == policy.alsoAccepted;
}

QCoro::Task<std::optional<Json>> CallFrame::decode(CallFrame frame, RawReply raw) {
    auto json = std::make_shared<Json>();
    // Named, not a temporary of the co_await: GCC 12 mishandles those across the suspension.
    auto reading = decodeRead(std::move(frame), std::move(raw), [json](Json& parsed) {
        *json = std::move(parsed);
        return true;
    });
    if (!co_await reading) co_return std::nullopt;  // unguarded: returns the reply to its caller
    co_return std::move(*json);
}

namespace {

// Parses a body and, when it is a JSON object (or any value, `anyKind`), reads it. Runs on a
// worker for a large body.
enum class BodyRead { Read, NotObject, NotRecord };
BodyRead parseAndRead(const QByteArray& body, const CallFrame::BodyReader& read, bool anyKind) {
    Json json = parseReplyBody(body);
    if (json.is_discarded() || (!anyKind && !json.is_object())) return BodyRead::NotObject;
    return read(json) ? BodyRead::Read : BodyRead::NotRecord;
}

}  // namespace

QCoro::Task<bool> CallFrame::decodeRead(CallFrame frame, RawReply raw, BodyReader read) {
    if (!frame.inRange(raw.status)) co_return false;
    const bool labelled = !frame.policy.jsonContentTypeOnly || raw.contentType.contains("application/json");
    const bool anyKind = frame.policy.anyJsonKind;
    BodyRead outcome = BodyRead::NotObject;
    if (labelled) {
        const bool large = raw.bodySize() > g_offThreadBytes;
        if (!large && raw.pieces.isEmpty() && parseTurns().empty()) {
            outcome = parseAndRead(raw.body, read, anyKind);
        } else {
            auto turn = std::make_shared<ParseTurn>();
            parseTurns().push_back(turn);
            if (large) {
                auto result = std::make_shared<BodyRead>(BodyRead::NotObject);
                // Named, not a temporary of the co_await: GCC 12 mishandles those across the
                // suspension. The reader fills the caller's record; it is only touched again
                // once the worker is done. The pieces are joined, and the whole freed, there.
                QFuture<void> parsing = QtConcurrent::run(
                    [raw = std::move(raw), read, result, anyKind]() mutable {
                        *result = parseAndRead(raw.wholeBody(), read, anyKind);
                        raw = RawReply{};
                    });
                co_await parsing;  // unguarded: the worker's parse of its own reply
                outcome = *result;
            } else {
                outcome = parseAndRead(raw.wholeBody(), read, anyKind);
            }
            turn->done = true;
            AwaitParseTurn myTurn{turn};
            co_await myTurn;  // unguarded: its turn in the parse queue, passed on whatever follows
            passParseTurn();
        }
    }
    if (outcome != BodyRead::Read) {
        frame.failed(false);
        co_return false;
    }
    co_return true;
}

}  // namespace qb
