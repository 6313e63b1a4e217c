/*
 * Percent-encodes text for URL segments and form bodies by its UTF-8 bytes, and joins encoded keys
 * and values into one body.
 */
#include "platform/url_encoding.h"

#include <QUrl>

namespace qb {

QString seg(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QByteArray formEncode(const QString& value) {
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = value.toUtf8();
    QByteArray out;
    // A byte becomes at most three characters, so the buffer need not grow.
    out.reserve(utf8.size() * 3);
    for (unsigned char c : utf8) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += char(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // The high and low four bits pick the two digits: 0xC3 gives 12 and 3, written "%C3".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

QByteArray encodePairs(const Pairs& pairs) {
    QByteArray out;
    for (const auto& [k, v] : pairs) {
        if (!out.isEmpty()) out += '&';
        out += formEncode(k);
        out += '=';
        out += formEncode(v);
    }
    return out;
}

}  // namespace qb
