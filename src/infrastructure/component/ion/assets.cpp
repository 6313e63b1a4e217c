/*
 * Turns named SVG assets into pixmaps. Both public drawing calls resolve the name, work out a
 * logical size from the drawing's own proportions and hand over to one shared routine that
 * rasterises and tints.
 */
#include "infrastructure/component/ion/assets.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

QString Assets::path(const QString& asset) {
    if (asset.startsWith(QLatin1Char(':'))) return asset;
    return QStringLiteral(":/") + asset;
}

bool Assets::exists(const QString& asset) {
    return !asset.isEmpty() && QFile::exists(path(asset));
}

static QPixmap render(QSvgRenderer& r, QSizeF size, std::optional<QColor> tint, qreal dpr) {
    if (size.width() <= 0 || size.height() <= 0) return {};
    // The pixmap is sized in device pixels but painted in logical ones: 24 wide at a ratio of 1.5
    // holds 36 pixels.
    QPixmap pm((size * dpr).toSize());
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    r.render(&p, QRectF(QPointF(0, 0), size));
    if (tint) {
        // Keeps the drawing's alpha and replaces its colours, so a multicoloured icon becomes a
        // single-colour silhouette.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(QRectF(QPointF(0, 0), size), *tint);
    }
    return pm;
}

QPixmap Assets::svg(const QString& asset, qreal width, std::optional<QColor> tint, qreal dpr) {
    QSvgRenderer r(path(asset));
    if (!r.isValid()) return {};
    const QSizeF def = r.defaultSize();
    // A 48 by 24 drawing asked for at width 100 gets height 50; without a default width it becomes
    // square.
    const qreal h = def.width() > 0 ? width * def.height() / def.width() : width;
    return render(r, QSizeF(width, h), tint, dpr);
}

QPixmap Assets::svgFit(const QString& asset, qreal width, qreal height, std::optional<QColor> tint, qreal dpr) {
    QSvgRenderer r(path(asset));
    if (!r.isValid()) return {};
    QSizeF def = r.defaultSize();
    // An empty default size has no aspect to keep, so the whole box is used.
    if (def.isEmpty()) def = QSizeF(width, height);
    return render(r, def.scaled(QSizeF(width, height), Qt::KeepAspectRatio), tint, dpr);
}
