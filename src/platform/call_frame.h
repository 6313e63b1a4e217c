#pragma once
// The one HTTP call frame of every REST service: URL from base plus prefix plus path, values
// encoded for their place, the bearer header, the body kind, the accepted status range, the JSON
// parse and the record read, and the service's one failure rule. An operation of a service is
// then a Request and a reply type.
#include "platform/record.h"
#include "platform/url_encoding.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace qb {

enum class Method { Get, Post, Put, Patch, Delete };

struct UploadFile {
    QString field;  // "images[]", "files[]", "file", ...
    QString path;   // a local file, streamed from disk when sent
    // The part's file name; empty: the text after the path's last "/" or "\".
    QString fileName = {};
    // The part's content type; empty: guessed from the file.
    QByteArray contentType = {};
    // Read whole before anything is sent instead of streamed from disk (single-file uploads).
    bool inMemory = false;

    QString partFileName() const;
};

struct Request {
    enum class Body { None, Form, EmptyForm, Json, Multipart };

    Method method = Method::Get;
    QString path;  // below the prefix, with inserted values passed through seg()
    Pairs query;
    // A query key whose value is empty is written alone ("k"), not "k=" (the billing client's form).
    bool bareEmptyQueryKeys = false;
    Body body = Body::None;
    Pairs form;  // form fields, and the text fields of a multipart body, in order
    Json json;
    QList<UploadFile> files;
    bool jsonHeader = false;  // "Content-Type: application/json" on a request without JSON body
    // A token to send instead of the stored one (a call made with a token just received).
    std::optional<QString> bearer;
    QList<QPair<QByteArray, QByteArray>> headers;  // further headers of one call ("Accept", ...)
    // A GET that changes something on the server (a cancel, a confirm, a mark as read): sent once,
    // never again by the client itself, as every other method is.
    bool changes = false;

    static Request get(QString path, Pairs query = {}, bool jsonHeader = true);
    // A GET that changes something (see `changes`).
    static Request changingGet(QString path, bool jsonHeader = false);
    static Request del(QString path, Json body = Json());
    static Request postForm(QString path, Pairs form);
    static Request putForm(QString path, Pairs form);
    static Request postEmpty(QString path);
    static Request postJson(QString path, Json body);
    static Request putJson(QString path, Json body);
    static Request multipart(QString path, Pairs fields, QList<UploadFile> files);
};

struct CallPolicy {
    int minStatus = 200;
    int maxStatus = 404;
    // One further status read as in range (0: none), e.g. a validation refusal (422) whose body
    // carries `status` false and the message.
    int alsoAccepted = 0;
    // Shows "An unknown network error has occurred" when the call fails with an exception
    // (transfer failure or an undecodable body), never for a status outside the range.
    bool alertOnException = false;
    // 0 sets none; a time-out ends the call with nothing and no message.
    int timeoutMs = 0;
    QString prefix = QStringLiteral("api/v1/");
    bool authorization = true;
    // Downloads only: follow safe redirects (MyHttpOverrides::followRedirects); the final status counts.
    bool followRedirects = false;
    // Read a reply only when its Content-Type contains "application/json"; any other reply stays
    // text and ends the call with nothing.
    bool jsonContentTypeOnly = false;
    // The Content-Type of a JSON body.
    QByteArray jsonContentType = "application/json";
    // Hand the reader any JSON value (a bare array), not only an object; the reader judges it.
    bool anyJsonKind = false;

    // The client with an inactivity time-out: JSON bodies labelled with their charset, replies
    // read only when labelled JSON. Tests pass a shorter time-out.
    static CallPolicy jsonClient(int timeoutMs);
};

// The inactivity time-out of the clients that have one: this long without a byte ends a call.
inline constexpr int kInactivityTimeoutMs = 5000;

// What came back before it was read as a record.
struct RawReply {
    int status = 0;
    QByteArray body;
    // A large body still in the pieces it arrived in (then `body` is empty): it is joined where it
    // is parsed, on a worker, so the window's thread never touches the whole block.
    QList<QByteArray> pieces;
    QByteArray contentType;
    bool timedOut = false;
    // Every header of the reply, as received (an export's "content-disposition").
    QList<QPair<QByteArray, QByteArray>> headers;

    // The value of header `name` (compared without letter case), or empty.
    QByteArray header(const QByteArray& name) const;
    qsizetype bodySize() const;
    // The whole body, joined from its pieces if need be.
    QByteArray wholeBody() const;
};

class CallFrame {
public:
    CallFrame() = default;
    CallFrame(QString base, CallPolicy policy = {}) : base(std::move(base)), policy(std::move(policy)) {}

    QString base;
    CallPolicy policy;

    QUrl urlFor(const Request& request) const;

    // The JSON object of an in-range reply, or nothing (the failure rule already applied).
    static QCoro::Task<std::optional<Json>> send(CallFrame frame, Request request);
    // Transfer only: status and body, for downloads and replies that are not JSON. `Pieces` leaves a
    // body of more than the off-thread size in its pieces, for a reply that goes on to decode.
    enum class BodyForm { Whole, Pieces };
    static QCoro::Task<std::optional<RawReply>> transfer(CallFrame frame, Request request,
                                                         BodyForm form = BodyForm::Whole);
    // The JSON object of a transferred reply whose status is in range, or nothing (the failure
    // rule applied to what is no JSON object).
    static QCoro::Task<std::optional<Json>> decode(CallFrame frame, RawReply raw);
    bool inRange(int status) const;

    // Reads the parsed object where it was parsed (on a worker for a large body, so a big list
    // never stalls the window); true when it read. A false read is a failed call.
    using BodyReader = std::function<bool(Json&)>;
    static QCoro::Task<bool> sendRead(CallFrame frame, Request request, BodyReader read);
    static QCoro::Task<bool> decodeRead(CallFrame frame, RawReply raw, BodyReader read);

    template <Record R>
    QCoro::Task<std::optional<R>> call(Request request) const {
        auto record = std::make_shared<std::optional<R>>();
        // Named, not a temporary of the co_await: GCC 12 mishandles those across the suspension.
        auto reading = sendRead(*this, std::move(request), [record](Json& json) {
            *record = fromJson<R>(json);
            return record->has_value();
        });
        if (!co_await reading) co_return std::nullopt;  // unguarded: returns the reply to its caller
        co_return std::move(*record);
    }

    void failed(bool timedOut) const;
};

// The text after "Bearer ": the stored access token, or "null" when none is stored.
QString accessTokenText();

}  // namespace qb
