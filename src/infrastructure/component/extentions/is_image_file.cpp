#include "is_image_file.h"

#include <QStringView>

bool isImageFile(const QString& pathOrUrl) {
    static const char* const extensions[] = {".jpg", ".jpeg", ".png", ".gif", ".bmp", ".tiff", ".webp"};
    const QStringView name = QStringView(pathOrUrl).mid(pathOrUrl.lastIndexOf(QLatin1Char('/')) + 1);
    for (const char* extension : extensions)
        if (name.endsWith(QLatin1String(extension), Qt::CaseInsensitive)) return true;
    return false;
}
