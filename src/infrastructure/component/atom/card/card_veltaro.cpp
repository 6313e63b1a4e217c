/*
 * Draws a rounded box with optional shadow and border around one child. Layout and painting both
 * rely on shadowMargin(): the constructor keeps the child clear of the shadow and the border line,
 * and boxRect() insets the painted box by the same margin, so the two stay aligned.
 */
#include "infrastructure/component/atom/card/card_veltaro.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_paint.h"

#include <QPainter>
#include <QVBoxLayout>

CardVeltaro::CardVeltaro(Options o, QWidget* parent) : QWidget(parent), o_(o), child_(o.child) {
    setObjectName(QStringLiteral("cardVeltaro"));
    auto* layout = new QVBoxLayout(this);
    const int m = shadowMargin();
    const int b = o_.border ? 1 : 0;
    layout->setContentsMargins(m + b, m + b, m + b, m + b);
    layout->setSpacing(0);
    if (child_) layout->addWidget(child_);
    // The option gives the width of the box, not of the widget: 200 with a margin of 6 fixes the
    // widget at 212.
    if (o_.width) setFixedWidth(int(*o_.width) + 2 * m);
}

int CardVeltaro::shadowMargin() const {
    return o_.shadow ? KitPaint::shadowExtent(o_.blurRadius) : 0;
}

QRectF CardVeltaro::boxRect() const {
    const int m = shadowMargin();
    return QRectF(rect()).adjusted(m, m, -m, -m);
}

void CardVeltaro::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = boxRect();
    if (o_.shadow) KitPaint::shadow(p, box, o_.radius, o_.blurRadius, KitColor::withOpacity(KitColor::greyShade, 0.3));
    // Half a unit inwards keeps the outline, 1 wide, within the box.
    const QPainterPath path = KitPaint::roundedPath(box.adjusted(0.5, 0.5, -0.5, -0.5), o_.radius);
    p.fillPath(path, KitColor::argb(o_.color));
    if (o_.border) {
        p.setPen(QPen(KitColor::withOpacity(KitColor::greyShade, 0.2), 1));
        p.drawPath(path);
    }
}
