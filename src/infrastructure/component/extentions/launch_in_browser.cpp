#include "infrastructure/component/extentions/launch_in_browser.h"

#include <QDebug>
#include <QUrl>

LaunchResult _launchInBrowser(const QUrl& uri) {
    const QString address = uri.toString();
    const QString scheme = uri.scheme().toLower();
    // The web view mode refuses every other scheme (mailto:, file:, custom handlers) before
    // anything is opened.
    LaunchResult result;
    if (scheme == u"http" || scheme == u"https") result = LaunchUrl::instance().launchURL(address);
    if (!result.opened) {
        result.error = QStringLiteral("Could not launch ") + address;
        qDebug().noquote() << result.error;
    }
    return result;
}
