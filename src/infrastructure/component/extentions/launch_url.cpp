#include "launch_url.h"

#include "platform/desktop.h"
#include "platform/web_address.h"

#include <QDebug>
#include <QFileInfo>
#include <QUrl>

LaunchUrl& LaunchUrl::instance() {
    static LaunchUrl launcher;
    return launcher;
}

LaunchResult LaunchUrl::launchURL(const QString& url) {
    // Other schemes (file:, javascript:, custom handlers) could start programs from a link. A
    // blank in a file name is encoded, as the download routine reads addresses.
    const QUrl address = qb::webAddress(url);
    if (address.isEmpty()) return {false, QStringLiteral("Url Tidak Valid")};
    return {qb::Desktop::instance().openUrl(address), {}};
}

LaunchResult LaunchUrl::openFile(const QString& path) {
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile()) {
        qDebug() << "File does not exist.";
        return {};
    }
    const QString absolute = file.absoluteFilePath();
    if (!qb::Desktop::instance().openFile(absolute))
        return {false, QStringLiteral("Could not launch file://") + absolute};
    return {true, {}};
}
