/*
 * Draws a check box by hand in colours given by its Look, with an optional text to the right. The
 * two factories supply the looks for plain and coloured backgrounds. Clicks count over the whole
 * widget, and setTicked lets the owner bring the box in line with its state without a signal
 * coming back.
 */
#include "presentation/productclient/widgets/shop_tick_box.h"

#include "infrastructure/component/ion/color.h"

#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>

namespace {
constexpr int kBox = 18;
constexpr int kGap = 8;
}  // namespace

ShopTickBox::Look ShopTickBox::filled(QRgb colour) {
    return {KitColor::argb(colour), KitColor::argb(colour), KitColor::argb(KitColor::white), KitColor::argb(KitColor::white)};
}

ShopTickBox::Look ShopTickBox::onColour(QRgb colour) {
    // The box is white in both states, so only the coloured mark tells them apart.
    return {KitColor::argb(KitColor::white), KitColor::argb(KitColor::white), KitColor::argb(KitColor::white),
            KitColor::argb(colour)};
}

ShopTickBox::ShopTickBox(Look look, const QString& text, QWidget* parent) : QCheckBox(text, parent), look_(look) {
    setCursor(Qt::PointingHandCursor);
}

void ShopTickBox::setTicked(bool ticked) {
    // With signals blocked, toggled is not emitted, so an update from the controller is not
    // reported back to it as a user's click.
    const QSignalBlocker quiet(this);
    setChecked(ticked);
}

QSize ShopTickBox::sizeHint() const {
    const int textWidth = text().isEmpty() ? 0 : kGap + fontMetrics().horizontalAdvance(text());
    // The extra 2 is a margin of 1 on each side of the box; a text 60 wide gives 18 + 2 + 8 + 60 =
    // 88.
    return {kBox + 2 + textWidth, qMax(kBox + 2, fontMetrics().height())};
}

void ShopTickBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(1, (height() - kBox) / 2.0, kBox, kBox);
    p.setPen(QPen(look_.border, 1.5));
    p.setBrush(isChecked() ? look_.fill : look_.emptyFill);
    p.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 3, 3);
    if (isChecked()) {
        QPainterPath mark;
        // The mark's three points are fractions of the box, so it scales with kBox.
        mark.moveTo(box.left() + kBox * 0.24, box.top() + kBox * 0.52);
        mark.lineTo(box.left() + kBox * 0.42, box.top() + kBox * 0.70);
        mark.lineTo(box.left() + kBox * 0.77, box.top() + kBox * 0.32);
        p.setPen(QPen(look_.check, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(mark);
    }
    if (text().isEmpty()) return;
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    p.drawText(QRectF(box.right() + kGap, 0, width() - box.right() - kGap, height()), Qt::AlignVCenter | Qt::AlignLeft,
               text());
}
