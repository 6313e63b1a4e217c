/*
 * Paints and measures a push button from a Look value and runs one action on click. The
 * constructor and setLook copy text and font from the look into the Qt base, and sizeHint and
 * paintEvent read them back from there. Both also use iconSize, so measuring and drawing start
 * from the same picture size. Painting goes from shadow through fill, overlay and outline to the
 * content, which is laid out as a column, a lone picture or a row.
 */
#include "infrastructure/component/atom/button/kit_button.h"

#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/kit_paint.h"

#include <QPainter>
#include <QSvgRenderer>

KitButton::KitButton(Look look, std::function<void()> onPressed, QWidget* parent)
    : QAbstractButton(parent), look_(std::move(look)), onPressed_(std::move(onPressed)) {
    setText(look_.text);
    // Has to follow setText, because Qt derives a shortcut from the text's mnemonic there.
    setShortcut(QKeySequence());  // the label is drawn as written: an "&" in it is no shortcut
    setFont(look_.textStyle.font());
    setCursor(Qt::PointingHandCursor);
    // An empty action gives a disabled button.
    setEnabled(bool(onPressed_));
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Called on a copy: an action may end up deleting this button (a list rebuilt while a
        // dialog it opened waits), and the running action must not go with it.
        if (const auto action = onPressed_) action();
    });
}

// Swaps the appearance only; the action and the enabled state stay as they were. The layout is
// told as well, since a new text or icon can change the size hint.
void KitButton::setLook(Look look) {
    look_ = std::move(look);
    setText(look_.text);
    setShortcut(QKeySequence());  // the label is drawn as written: an "&" in it is no shortcut
    setFont(look_.textStyle.font());
    updateGeometry();
    update();
}

// Fades the label of a disabled button relative to its own alpha: an opaque colour drops to 0.38,
// one at 0.5 to 0.19.
QColor KitButton::labelColor() const {
    QColor c = look_.textColor;
    if (!isEnabled()) c.setAlphaF(c.alphaF() * 0.38f);
    return c;
}

// The height follows the SVG's proportions: a 24 by 12 file at iconWidth 40 gives 40 by 20.
// Without iconWidth the file's own width is used, and a file that cannot be read counts as 24 by
// 24. iconHeight caps the height but leaves the width alone.
QSizeF KitButton::iconSize() const {
    if (look_.icon.isEmpty()) return {};
    QSvgRenderer r(Assets::path(look_.icon));
    const QSizeF def = r.isValid() ? QSizeF(r.defaultSize()) : QSizeF(24, 24);
    const qreal w = look_.iconWidth > 0 ? look_.iconWidth : def.width();
    qreal h = def.width() > 0 ? w * def.height() / def.width() : w;
    if (look_.iconHeight > 0 && h > look_.iconHeight) h = look_.iconHeight;
    return {w, h};
}

// The shadow gets more room below than above: an extent of 8 takes 8 from each side, 4 from the
// top and 12 from the bottom.
QRectF KitButton::boxRect() const {
    const int e = look_.elevation > 0 ? KitPaint::shadowExtent(look_.elevation) : 0;
    return QRectF(rect()).adjusted(e, e / 2.0, -e, -e * 1.5);
}

QRectF KitButton::pictureRect() const {
    const QRectF inner =
        boxRect().adjusted(look_.paddingH, look_.paddingV, -look_.paddingH, -look_.paddingV);
    QSizeF is = iconSize();
    // With no picture or no room left inside the padding, the result is an empty rectangle at the
    // centre.
    if (is.isEmpty() || inner.width() <= 0 || inner.height() <= 0) return {inner.center(), QSizeF(0, 0)};
    // Shrinks but never enlarges: a 24 by 24 picture in a 40 by 20 area becomes 20 by 20.
    if (is.width() > inner.width() || is.height() > inner.height()) is = is.scaled(inner.size(), Qt::KeepAspectRatio);
    qreal x = inner.center().x() - is.width() / 2;
    if (look_.contentAlign & Qt::AlignLeft) x = inner.left();
    else if (look_.contentAlign & Qt::AlignRight) x = inner.right() - is.width();
    return QRectF(x, inner.center().y() - is.height() / 2, is.width(), is.height());
}

// In a row, an icon of 20 by 20, a gap of 10, a text 50 wide and padding of 16 on either side ask
// for a width of 112. With a font 16 high the height is 20 + 12 = 32, which the lower bound raises
// to 36.
QSize KitButton::sizeHint() const {
    const QFontMetrics fm(font());
    const QSizeF is = iconSize();
    const int textW = showsLabel() ? fm.horizontalAdvance(text()) : 0;
    int w = 0, h = 0;
    if (look_.vertical) {
        w = qMax(int(is.width()), textW);
        h = int(is.height()) + look_.gap + fm.height();
    } else {
        w = int(is.width()) + textW + (hasIcon() && showsLabel() ? look_.gap : 0);
        h = qMax(int(is.height()), fm.height());
    }
    w += 2 * look_.paddingH;
    h += 2 * look_.paddingV;
    return QSize(qMax(w, 64), qMax(h + 12, 36));
}

// Lets a layout squeeze the button below its size hint; painting then elides the label.
QSize KitButton::minimumSizeHint() const {
    return QSize(0, 0);
}

void KitButton::enterEvent(QEnterEvent* e) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(e);
}

void KitButton::leaveEvent(QEvent* e) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(e);
}

void KitButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = boxRect().adjusted(0.5, 0.5, -0.5, -0.5);
    if (look_.elevation > 0) KitPaint::elevation(p, box, look_.radius, look_.elevation);
    const QPainterPath path = KitPaint::roundedPath(box, look_.radius);
    p.fillPath(path, look_.background);
    // Pressed wins over hovered, and a disabled button shows neither overlay.
    if (isEnabled() && isDown()) p.fillPath(path, look_.pressedOverlay);
    else if (isEnabled() && hovered_) p.fillPath(path, look_.hoverOverlay);
    if (look_.border.alpha() > 0) {
        p.setPen(QPen(look_.border, 1));
        p.drawPath(path);
    }

    // The content box is the unshrunk one: the half-pixel inset only keeps the outline sharp, and
    // taking it from the label's room would cut a label that the size hint made just wide enough.
    const QRectF inner = boxRect().adjusted(look_.paddingH, 0, -look_.paddingH, 0);
    const QSizeF is = iconSize();
    const QFontMetrics fm(font());
    const bool label = showsLabel();
    QPixmap pm;
    if (hasIcon()) {
        std::optional<QColor> tint = look_.iconTint;
        // Dims the tint by the same factor as the label; a picture without a tint is drawn in its
        // own colours.
        if (tint && !isEnabled()) tint->setAlphaF(tint->alphaF() * 0.38f);
        pm = Assets::svgFit(look_.icon, is.width(), is.height(), tint, devicePixelRatioF());
    }
    p.setFont(font());
    p.setPen(labelColor());
    if (look_.vertical) {
        // Centres icon and label as one block: 60 for the icon, a gap of 10 and a font 20 high
        // make 90, so drawing starts 45 above the middle.
        const qreal total = is.height() + (label ? look_.gap + fm.height() : 0);
        qreal y = box.center().y() - total / 2;
        if (!pm.isNull()) {
            const QSizeF ps = pm.deviceIndependentSize();
            p.drawPixmap(QPointF(box.center().x() - ps.width() / 2, y + (is.height() - ps.height()) / 2), pm);
        }
        y += is.height() + look_.gap;
        if (label) {
            // A label that does not fit shrinks to the width rather than losing its end.
            QFont f = font();
            const qreal natural = fm.horizontalAdvance(text());
            if (natural > inner.width() && natural > 0) {
                // At 16 pixels, a label 200 wide in a room of 124 gets int(9.92) = 9 pixels. The
                // size stops at 8, and the elision below catches what is still too long.
                f.setPixelSize(qMax(8, int(f.pixelSize() * inner.width() / natural)));
                p.setFont(f);
            }
            const QRectF tr(inner.left(), y, inner.width(), fm.height());
            p.drawText(tr, Qt::AlignCenter, QFontMetrics(f).elidedText(text(), Qt::ElideRight, int(tr.width())));
        }
        return;
    }
    if (!label) {
        if (!hasIcon()) return;
        // A lone picture keeps the padding on all four sides, so it is rendered for this area
        // rather than at the full icon size.
        const QRectF area = pictureRect();
        std::optional<QColor> tint = look_.iconTint;
        if (tint && !isEnabled()) tint->setAlphaF(tint->alphaF() * 0.38f);
        const QPixmap fitted = Assets::svgFit(look_.icon, area.width(), area.height(), tint, devicePixelRatioF());
        const QSizeF ps = fitted.deviceIndependentSize();
        p.drawPixmap(QPointF(area.center().x() - ps.width() / 2, area.center().y() - ps.height() / 2), fitted);
        return;
    }
    const qreal gap = hasIcon() && label ? look_.gap : 0;
    // The icon and gap come first and the label gets the rest: of 100, an icon of 20 and a gap of
    // 10 leave at most 70. The inner qMax keeps a very narrow button from giving a negative width.
    const qreal textW = label ? qMin<qreal>(fm.horizontalAdvance(text()), qMax<qreal>(0, inner.width() - is.width() - gap)) : 0;
    const qreal contentW = is.width() + gap + textW;
    // Left is the fallback when neither alignment flag below is set.
    qreal x = inner.left();
    if (look_.contentAlign & Qt::AlignHCenter) x = inner.center().x() - contentW / 2;
    else if (look_.contentAlign & Qt::AlignRight) x = inner.right() - contentW;
    if (!pm.isNull()) {
        const QSizeF ps = pm.deviceIndependentSize();
        p.drawPixmap(QPointF(x, box.center().y() - ps.height() / 2), pm);
        x += is.width() + gap;
    }
    if (label) {
        // One unit wider than the label's share, so that cutting the width to an int does not
        // elide a label that just fits.
        const QRectF tr(x, box.top(), textW + 1, box.height());
        p.drawText(tr, Qt::AlignVCenter | Qt::AlignLeft, fm.elidedText(text(), Qt::ElideRight, int(tr.width())));
    }
}
