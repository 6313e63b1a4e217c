/*
 * Paints a cart icon and, if asked for, a count badge over its upper right corner. setCount turns
 * the number into text and requests a repaint; paintEvent then sizes the badge to that text.
 */
#include "presentation/productclient/widgets/cart_icon_badge.h"

#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"

#include <QPainter>

#include <cmath>

CartIconBadge::CartIconBadge(bool withBadge, QWidget* parent) : QToolButton(parent), withBadge_(withBadge) {
    setObjectName(QStringLiteral("cartIcon"));
    setCursor(Qt::PointingHandCursor);
    setAutoRaise(true);
    setFixedSize(36, 32);
}

QString CartIconBadge::countText(double count) {
    // NaN and infinity have no integer value to convert to, so they show as "0"; 2.9 is cut to
    // "2", not rounded up.
    if (!std::isfinite(count)) return QStringLiteral("0");
    return QString::number(qint64(std::trunc(count)));
}

void CartIconBadge::setCount(double count) {
    badge_ = countText(count);
    update();
}

void CartIconBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPixmap icon = Assets::svg(QStringLiteral("assets/icons/ic_shopping_cart.svg"), 22, std::nullopt,
                                     devicePixelRatioF());
    p.drawPixmap(QPointF(2, height() - 24), icon);
    if (!withBadge_) return;
    QFont f = headingB7.font();
    f.setPixelSize(9);
    p.setFont(f);
    // The badge is the text width plus 8 but at least 16, so a single digit sits in a circle and
    // longer counts widen to the left.
    const int w = qMax(16, p.fontMetrics().horizontalAdvance(badge_) + 8);
    const QRectF badge(width() - w, 0, w, 16);
    // A white ring keeps the badge apart from a red bar.
    p.setPen(QPen(KitColor::argb(KitColor::white), 1.5));
    p.setBrush(KitColor::argb(KitColor::brandRed));
    // The inset of 0.75 is half the pen width and keeps the ring from being clipped at the
    // widget's edge.
    p.drawRoundedRect(badge.adjusted(0.75, 0.75, -0.75, -0.75), 8, 8);
    p.setPen(KitColor::argb(KitColor::white));
    p.drawText(badge, Qt::AlignCenter, badge_);
}
