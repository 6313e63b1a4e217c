#include "platform/http_client.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QIODevice>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <algorithm>
#include <cstring>

namespace qb {

namespace {
QPointer<QNetworkAccessManager>& shared() {
    static QPointer<QNetworkAccessManager> m;
    return m;
}
bool g_installed = false;

// Ended while the application is still whole: left to the application's own teardown, the
// manager waits five seconds for its network thread and, often, leaves it behind with every
// reply and task it held.
void endShared() {
    delete shared().data();
}

// A request body read front to back exactly once. It is random-access to Qt (its size is known,
// so nothing is buffered first), but it cannot be rewound: a resend asks for that and fails.
class OnceBody final : public QIODevice {
public:
    explicit OnceBody(QList<MyHttpOverrides::BodyPiece> pieces) : pieces_(std::move(pieces)) {
        for (auto& piece : pieces_) {
            if (piece.device) {
                piece.device->setParent(this);
                total_ += piece.device->size() - piece.device->pos();
            } else {
                total_ += piece.bytes.size();
            }
        }
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return total_; }
    bool reset() override { return false; }
    bool seek(qint64 position) override { return position == pos() && QIODevice::seek(position); }

protected:
    qint64 readData(char* out, qint64 max) override {
        qint64 done = 0;
        while (done < max && current_ < pieces_.size()) {
            auto& piece = pieces_[current_];
            qint64 n = 0;
            if (piece.device) {
                n = piece.device->read(out + done, max - done);
                if (n < 0) return done > 0 ? done : -1;
            } else {
                n = std::min<qint64>(max - done, piece.bytes.size() - offset_);
                std::memcpy(out + done, piece.bytes.constData() + offset_, size_t(n));
                offset_ += n;
            }
            done += n;
            if (piece.device ? piece.device->atEnd() : offset_ >= piece.bytes.size()) {
                ++current_;
                offset_ = 0;
            } else if (n == 0) {
                break;
            }
        }
        return done;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QList<MyHttpOverrides::BodyPiece> pieces_;
    qsizetype current_ = 0;
    qint64 offset_ = 0;
    qint64 total_ = 0;
};
}  // namespace

void MyHttpOverrides::install() {
    g_installed = true;
    client();
}

bool MyHttpOverrides::installed() {
    return g_installed;
}

QNetworkAccessManager* MyHttpOverrides::client() {
    auto& m = shared();
    if (!m) {
        m = new QNetworkAccessManager(QCoreApplication::instance());
        // By default no redirect is followed: a 3xx reply is answered as it stands.
        m->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        m->setAutoDeleteReplies(false);
        qAddPostRoutine(endShared);
    }
    return m;
}

void MyHttpOverrides::followRedirects(QNetworkRequest& request) {
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxDownloadRedirects);
}

QNetworkReply* MyHttpOverrides::sendOnce(const QNetworkRequest& request, const QByteArray& verb,
                                         QList<BodyPiece> body) {
    auto* device = new OnceBody(std::move(body));
    QNetworkReply* reply = client()->sendCustomRequest(request, verb, device);
    device->setParent(reply);
    return reply;
}

}  // namespace qb
