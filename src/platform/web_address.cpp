/*
 * Trims and leniently parses text into a URL, then returns an empty one unless it has a host and
 * an http or https scheme.
 */
#include "platform/web_address.h"

#include <QString>
#include <QUrl>

namespace qb {

QUrl webAddress(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) return QUrl();
    return url;
}

}  // namespace qb
