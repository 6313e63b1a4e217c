#pragma once
// Asset lookup: code names an asset by its project path ("assets/icons/ic_x.svg"); the files are
// compiled in under ":/" plus that path.
#include <QColor>
#include <QPixmap>
#include <QString>

#include <optional>

class Assets {
public:
    // ":/assets/icons/ic_x.svg" for "assets/icons/ic_x.svg"; resource paths pass unchanged.
    static QString path(const QString& asset);
    static bool exists(const QString& asset);
    // The SVG drawn `width` logical pixels wide (height from its aspect), at `dpr`, tinted
    // source-in with `tint` when given. A missing file gives a null pixmap.
    static QPixmap svg(const QString& asset, qreal width, std::optional<QColor> tint = std::nullopt,
                       qreal dpr = 1.0);
    // Same, fitted into a `width` by `height` box keeping its aspect.
    static QPixmap svgFit(const QString& asset, qreal width, qreal height,
                          std::optional<QColor> tint = std::nullopt, qreal dpr = 1.0);
};
