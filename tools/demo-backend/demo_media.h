#pragma once
// Sample files the demo serves, drawn by the demo itself: a roof picture with a caption, a
// one-page PDF and a two-second Motion-JPEG AVI.
#include <QByteArray>
#include <QString>

class QColor;

namespace demomedia {
QByteArray picture(const QColor& sky, const QString& caption);
QByteArray pdf(const QString& title, const QString& line);
QByteArray video();
}  // namespace demomedia
