#pragma once
// The process-wide HTTP client factory: every client the program uses comes from here, and
// every one validates server certificates the standard way.
#include <QByteArray>
#include <QList>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace qb {

class MyHttpOverrides {
public:
    static void install();
    static bool installed();
    // The shared client of the UI thread.
    static QNetworkAccessManager* client();

    // Downloads (files, the update script) follow redirects that are no less safe than the
    // address asked for (https never turns into http), at most this many hops. REST calls follow
    // none: their replies are judged by status as they stand.
    static constexpr int kMaxDownloadRedirects = 5;
    static void followRedirects(QNetworkRequest& request);

    // One piece of a request body: bytes, or an open device read as it goes out (a file streamed
    // from disk), owned by the request from the moment it is handed over.
    struct BodyPiece {
        QByteArray bytes;
        QIODevice* device = nullptr;
    };
    // Sends a request that goes out once. The installed Qt resends any request whose connection
    // ends before its reply, writes included, so a write the server already applied would be
    // applied twice; a body that cannot be rewound makes that end the call's failure instead
    // (QNetworkReply::ContentReSendError). A write without a body gets an empty one for the same
    // reason.
    static QNetworkReply* sendOnce(const QNetworkRequest& request, const QByteArray& verb, QList<BodyPiece> body);
};

}  // namespace qb
