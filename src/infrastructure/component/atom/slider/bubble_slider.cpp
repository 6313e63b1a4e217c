/*
 * Draws the normal slider and then, while the handle is held down and a text is set, a rounded
 * bubble with that text at the top edge.
 */
#include "infrastructure/component/atom/slider/bubble_slider.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionSlider>

#include <algorithm>

BubbleSlider::BubbleSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setMinimumHeight(44);
    setContentsMargins(0, 20, 0, 0);
}

void BubbleSlider::setBubbleText(const QString& text) {
    bubble_ = text;
    update();
}

void BubbleSlider::paintEvent(QPaintEvent* event) {
    QSlider::paintEvent(event);
    if (!isSliderDown() || bubble_.isEmpty()) return;
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(headingSemi7.font());
    const QFontMetricsF fm(p.font());
    const QSizeF box(std::max(28.0, fm.horizontalAdvance(bubble_) + 12), fm.height() + 6);
    QRectF r(QPointF(handle.center().x() - box.width() / 2, 0), box);
    // Keeps the bubble inside the widget: a handle centred at x = 5 with a 28-wide bubble gives
    // left = -9, moved to 0. The inner max keeps the upper bound from going below 0 on a slider
    // narrower than its bubble.
    r.moveLeft(std::clamp(r.left(), 0.0, std::max(0.0, width() - box.width())));
    QPainterPath path;
    path.addRoundedRect(r, 5, 5);
    p.fillPath(path, KitColor::argb(KitColor::brandRed));
    p.setPen(KitColor::argb(KitColor::white));
    p.drawText(r, Qt::AlignCenter, bubble_);
}
