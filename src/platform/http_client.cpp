#include "platform/http_client.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>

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

}  // namespace qb
