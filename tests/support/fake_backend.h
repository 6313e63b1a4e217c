#pragma once
// A scriptable back end on 127.0.0.1 with an ephemeral port. A test scripts replies by method
// and path (status, body, optional delay) and reads back every request as it arrived.
#include "platform/record.h"
#include "platform/url_encoding.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWebSocket;

struct RecordedPart {
    QString name;
    QString fileName;
    QString contentType;
    qsizetype size = 0;
    QByteArray body;
};

struct RecordedRequest {
    QString method;          // "GET", "POST", ...
    QString path;            // raw, as sent (percent-encoding kept)
    QString query;           // raw, as sent, without "?"
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    qb::Pairs queryItems;    // decoded, in order
    qb::Pairs form;          // decoded url-encoded form fields, in order
    qb::Json json;           // the parsed JSON body, or null
    QList<RecordedPart> parts;

    QByteArray header(const QByteArray& name) const;
    QString queryValue(const QString& key) const;
    QString formValue(const QString& key) const;
};

struct ScriptedReply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    int delayMs = 0;
    QList<QPair<QByteArray, QByteArray>> headers;

    static ScriptedReply json(const qb::Json& j, int status = 200, int delayMs = 0);
    // No answer at all: the connection is dropped once the request is in.
    static ScriptedReply dropped();
    bool drop = false;
};

class FakeBackend : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<ScriptedReply(const RecordedRequest&)>;

    explicit FakeBackend(QObject* parent = nullptr);
    ~FakeBackend() override;

    // Listens on 127.0.0.1; with `https` a self-signed certificate is made for the run. A port
    // of 0 takes a free one.
    bool start(bool https = false, quint16 port = 0);
    quint16 port() const { return port_; }
    // The certificate made for an https run (a test that must trust it adds it as a CA).
    QSslCertificate certificate() const { return certificate_; }
    // "http://127.0.0.1:PORT/" (or https), ending with "/".
    QString baseUrl() const;

    // Scripts the reply to METHOD PATH (raw path, without query). The latest script wins.
    void on(const QString& method, const QString& path, ScriptedReply reply);
    void onJson(const QString& method, const QString& path, const qb::Json& body, int status = 200);
    void onHandler(const QString& method, const QString& path, Handler handler);
    // Scripts every path of a shape: each "*" of `shape` stands for one path segment
    // ("/api/v1/lead/*/show"). Exact scripts win; among shapes the first added wins.
    void onShape(const QString& method, const QString& shape, Handler handler);
    // Every METHOD request whose path starts with `prefix` ("/api/v1/lead/detail/"), for paths
    // that carry ids; an exact script wins, then the longest prefix.
    void onPrefix(const QString& method, const QString& prefix, Handler handler);
    // For requests no script matches; by default a 404 JSON reply.
    void setFallback(Handler handler);

    // Held replies: each request `which` matches gets its scripted reply as it arrives, but the
    // reply waits until the test releases it, so a test can answer overlapping loads in any order.
    using Matcher = std::function<bool(const RecordedRequest&)>;
    void hold(Matcher which);
    // Holds METHOD PATH (raw path, without query).
    void hold(const QString& method, const QString& path);
    // Later requests are answered at once again; replies held so far stay held.
    void stopHolding() { holds_.clear(); }
    qsizetype heldCount() const { return held_.size(); }
    // The request of held reply `index`, in arrival order.
    const RecordedRequest& heldRequest(qsizetype index) const { return held_.at(index).request; }
    // Sends held reply `index` (in arrival order) and forgets it.
    void release(qsizetype index = 0);
    void releaseAll();
    // Held replies of every back end alive in the process (for tests/support/settle.h).
    static qsizetype heldEverywhere();

    const QList<RecordedRequest>& requests() const { return requests_; }
    QList<RecordedRequest> requestsTo(const QString& path) const;
    RecordedRequest last() const { return requests_.isEmpty() ? RecordedRequest{} : requests_.last(); }
    void clearRequests() { requests_.clear(); }

    // Websockets on the same port (plain, not secure): every upgrade request is taken. Each
    // connection's path is recorded; a test pushes text frames to the open ones.
    QStringList webSocketPaths() const { return webSocketPaths_; }
    qsizetype openWebSocketCount() const;
    // Sends `text` as one text frame to every open connection.
    void pushText(const QString& text);
    // The server ends every open connection.
    void closeWebSockets();
    // Text frames the clients sent, in order.
    QStringList webSocketReceived() const { return webSocketReceived_; }

    // Decoding helpers, shared with the demo back end.
    static qb::Pairs decodePairs(const QByteArray& encoded);
    static QList<RecordedPart> decodeMultipart(const QByteArray& contentType, const QByteArray& body);

signals:
    void requestReceived(const RecordedRequest& request);
    // A websocket opened; the back end owns `socket` (the demo pushes on it).
    void webSocketConnected(QWebSocket* socket, const QString& path);

private:
    class Server;
    friend class Server;
    void handle(RecordedRequest request, std::function<void(const ScriptedReply&)> respond);

    std::unique_ptr<Server> server_;
    quint16 port_ = 0;
    bool https_ = false;
    QSslCertificate certificate_;
    QMap<QString, Handler> handlers_;
    struct Shape {
        QString method;
        QStringList segments;
        Handler handler;
    };
    QList<Shape> shapes_;
    QMap<QString, Handler> prefixHandlers_;  // "METHOD /prefix"
    Handler fallback_;
    QList<RecordedRequest> requests_;
    struct Held {
        RecordedRequest request;
        ScriptedReply reply;
        std::function<void(const ScriptedReply&)> respond;
    };
    QList<Matcher> holds_;
    QList<Held> held_;
    void takeWebSockets();
    QList<QWebSocket*> webSockets_;  // children of this object
    QStringList webSocketPaths_;
    QStringList webSocketReceived_;
};
