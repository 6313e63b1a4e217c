/*
 * Sorts a path or URL into picture, video or document by its ending alone. The three tests share
 * one suffix matcher, and mediaKindOf asks the picture and video tests before falling back to
 * document.
 */
#include "is_image_file.h"

#include <QStringView>

#include <initializer_list>

namespace {

bool lastSegmentEndsWith(const QString& pathOrUrl, std::initializer_list<const char*> extensions) {
    // With no "/" lastIndexOf gives -1, so the name starts at 0 and the whole text is examined.
    const QStringView name = QStringView(pathOrUrl).mid(pathOrUrl.lastIndexOf(QLatin1Char('/')) + 1);
    for (const char* extension : extensions)
        if (name.endsWith(QLatin1String(extension), Qt::CaseInsensitive)) return true;
    return false;
}

}  // namespace

bool isImageFile(const QString& pathOrUrl) {
    return lastSegmentEndsWith(pathOrUrl, {".jpg", ".jpeg", ".png", ".gif", ".bmp", ".tiff", ".webp"});
}

bool isDocumentFile(const QString& pathOrUrl) {
    return lastSegmentEndsWith(pathOrUrl, {".pdf", ".doc", ".docx", ".txt", ".rtf", ".odt", ".csv", ".xls"});
}

bool isVideoFile(const QString& pathOrUrl) {
    return lastSegmentEndsWith(pathOrUrl, {".mp4", ".avi", ".mkv", ".mov", ".wmv", ".flv", ".webm", ".3gp"});
}

MediaKind mediaKindOf(const QString& pathOrUrl) {
    if (isImageFile(pathOrUrl)) return MediaKind::Picture;
    if (isVideoFile(pathOrUrl)) return MediaKind::Video;
    return MediaKind::Document;
}
