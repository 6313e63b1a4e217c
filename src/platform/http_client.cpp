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
    }
    return m;
}

void MyHttpOverrides::followRedirects(QNetworkRequest& request) {
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxDownloadRedirects);
}

}  // namespace qb
