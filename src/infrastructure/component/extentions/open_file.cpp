/*
 * Opens a local file through LaunchUrl and logs the error text, if any.
 */
#include "infrastructure/component/extentions/open_file.h"

#include <QDebug>

LaunchResult _openFile(const QString& path) {
    LaunchResult result = LaunchUrl::instance().openFile(path);
    if (!result.error.isEmpty()) qDebug().noquote() << result.error;
    return result;
}
