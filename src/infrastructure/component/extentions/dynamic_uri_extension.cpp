#include "infrastructure/component/extentions/dynamic_uri_extension.h"

namespace DynamicUriExtension {

namespace {
bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Encodes what a path cannot hold. A "%" that already starts an escape stays as written
// (QByteArray::toPercentEncoding always encodes "%", whatever it is told to leave alone).
QByteArray pathText(const QString& text) {
    static const QByteArray kept = "-._~!$&'()*+,;=:@/";
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        const bool escape = c == '%' && i + 2 < utf8.size() && isHex(utf8[i + 1]) && isHex(utf8[i + 2]);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || kept.contains(c)
            || escape) {
            out += c;
        } else {
            out += '%';
            out += QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0').toUpper();
        }
    }
    return out;
}
}  // namespace

QUrl withPaths(const QUrl& uri, const QStringList& paths) {
    QByteArray path = uri.path(QUrl::FullyEncoded).toUtf8();
    // Each text goes in unchanged: only what a path cannot hold is encoded.
    for (const auto& p : paths) path += pathText(p);
    QUrl out = uri;
    out.setPath(QString::fromLatin1(path), QUrl::TolerantMode);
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
