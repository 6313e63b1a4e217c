#include "platform/file_fetch.h"

#include "platform/folder_file.h"
#include "platform/http_client.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <memory>

namespace qb {

namespace {

QNetworkReply* startFileFetch(const QUrl& url) {
    QNetworkRequest req(url);
    MyHttpOverrides::followRedirects(req);
    // No Authorization: only what the server hands out without sign-in is saved.
    return MyHttpOverrides::client()->get(req);
}

struct FileFetchReplyDeleter {
    void operator()(QNetworkReply* r) const {
        if (r) r->deleteLater();
    }
};

int fileFetchStatusOf(const QNetworkReply* reply) {
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

FileFetch fileFetchFailed(QString cause) {
    return {.end = FileFetch::End::Failed, .cause = std::move(cause), .status = 0};
}

}  // namespace

QCoro::Task<FileFetch> fetchIntoFile(QUrl url, FolderFileWriter& file, int stallMs) {
    std::unique_ptr<QNetworkReply, FileFetchReplyDeleter> owner(startFileFetch(url));
    QNetworkReply* reply = owner.get();
    QString writeError;
    qint64 received = 0;
    bool stalled = false;
    // The timer is also the context of every connection below: they end with this frame.
    QTimer stall;
    stall.setSingleShot(true);
    stall.setInterval(stallMs);
    QObject::connect(&stall, &QTimer::timeout, reply, [&stalled, reply] {  // unguarded: ends with this frame's timer
        stalled = true;
        reply->abort();
    });
    const auto heard = [&stall] { stall.start(); };  // unguarded: ends with this frame's timer
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &stall, heard);
    QObject::connect(reply, &QNetworkReply::redirected, &stall, heard);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &stall, heard);
    QObject::connect(reply, &QNetworkReply::readyRead, &stall, [&, reply] {  // unguarded: ends with this frame's timer
        stall.start();
        const QByteArray chunk = reply->readAll();
        if (!writeError.isEmpty() || fileFetchStatusOf(reply) != 200) return;
        received += chunk.size();
        writeError = file.write(chunk);
        if (!writeError.isEmpty()) reply->abort();
    });
    stall.start();
    co_await reply;  // unguarded: reads its own reply and returns the outcome to its caller
    stall.stop();

    if (stalled) co_return FileFetch{.end = FileFetch::End::Stalled, .cause = QString(), .status = 0};
    if (!writeError.isEmpty()) co_return fileFetchFailed(writeError);
    const int status = fileFetchStatusOf(reply);
    const auto error = reply->error();
    if (error != QNetworkReply::NoError && status < 400) {
        if (error == QNetworkReply::InsecureRedirectError)
            co_return FileFetch{.end = FileFetch::End::InsecureRedirect, .cause = QString(), .status = 0};
        co_return fileFetchFailed(reply->errorString());
    }
    if (status != 200) co_return FileFetch{.end = FileFetch::End::Status, .cause = QString(), .status = status};
    const QByteArray rest = reply->readAll();
    received += rest.size();
    if (const QString cause = file.write(rest); !cause.isEmpty()) co_return fileFetchFailed(cause);
    // A connection closed early can end without an error on the network layer's side: a body
    // short of its announced length (not re-encoded on the way) is no file.
    bool announced = false;
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&announced);
    const QByteArray encoding = reply->rawHeader("Content-Encoding");
    if (announced && (encoding.isEmpty() || encoding == "identity") && received != length)
        co_return FileFetch{.end = FileFetch::End::Incomplete, .cause = QString(), .status = 0};
    if (const QString cause = file.commit(); !cause.isEmpty()) co_return fileFetchFailed(cause);
    co_return FileFetch{};
}

}  // namespace qb
