#include "infrastructure/component/extentions/dynamic_uri_extension.h"

namespace DynamicUriExtension {

QUrl withPaths(const QUrl& uri, const QStringList& paths) {
    QByteArray path = uri.path(QUrl::FullyEncoded).toUtf8();
    // Each text goes in unchanged: only what a path cannot hold is encoded, and a "%" the caller
    // already wrote as an escape is not encoded a second time.
    for (const auto& p : paths) path += QUrl::toPercentEncoding(p, "/!$&'()*+,;=:@%");
    QUrl out = uri;
    out.setPath(QString::fromUtf8(path), QUrl::TolerantMode);
    return out;
}

QUrl withQuery(const QUrl& uri, const qb::Pairs& query) {
    QByteArray q;
    for (const auto& [k, v] : query) {
        if (!q.isEmpty()) q += '&';
        q += qb::formEncode(k);
        if (!v.isEmpty()) q += '=' + qb::formEncode(v);
    }
    QUrl out = uri;
    out.setQuery(QString::fromLatin1(q), QUrl::StrictMode);
    if (query.isEmpty()) out.setQuery(QString());
    return out;
}

}  // namespace DynamicUriExtension
