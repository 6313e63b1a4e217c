/*
 * Paints a rounded bar with a gradient whose centre follows a looping animation, run only while
 * the widget is shown. A column stacks such rows, each bringing its own gap.
 */
#include "infrastructure/component/atom/loading/shimmer_row_placeholder.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_paint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

ShimmerRowPlaceholder::ShimmerRowPlaceholder(QWidget* parent) : ShimmerRowPlaceholder(50, parent) {}

ShimmerRowPlaceholder::ShimmerRowPlaceholder(int barHeight, QWidget* parent)
    : QWidget(parent), anim_(new QVariantAnimation(this)), barHeight_(barHeight) {
    setObjectName(QStringLiteral("shimmerRowPlaceholder"));
    // The 10 left unpainted under the bar are the gap between rows, which is why column uses no
    // spacing.
    setFixedHeight(barHeight_ + 10);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    anim_->setStartValue(0.0);
    anim_->setEndValue(1.0);
    anim_->setDuration(1500);
    anim_->setLoopCount(-1);
    connect(anim_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

QWidget* ShimmerRowPlaceholder::column(int count, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < count; ++i) layout->addWidget(new ShimmerRowPlaceholder);
    // Takes up the spare height, so the rows stay together at the top.
    layout->addStretch();
    return w;
}

void ShimmerRowPlaceholder::showEvent(QShowEvent*) {
    anim_->start();
}

void ShimmerRowPlaceholder::hideEvent(QHideEvent*) {
    anim_->stop();
}

void ShimmerRowPlaceholder::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF bar(0, 0, width(), barHeight_);
    const qreal t = anim_->currentValue().toReal();
    // The highlight band travels from beyond the left edge to beyond the right one.
    const qreal w = bar.width();
    // For a bar 200 wide the centre goes from -100 to 300 and the band reaches 60 to each side. It
    // is thus off the bar at both ends, and the jump back to the start is not seen.
    const qreal centre = -w * 0.5 + t * w * 2;
    // Beyond its ends the gradient goes on in the end colour, so the rest of the bar is plain
    // shimmerColor.
    QLinearGradient g(centre - w * 0.3, 0, centre + w * 0.3, 0);
    g.setColorAt(0, KitColor::argb(shimmerColor));
    g.setColorAt(0.5, KitColor::argb(shimmerLoadingColor));
    g.setColorAt(1, KitColor::argb(shimmerColor));
    p.fillPath(KitPaint::roundedPath(bar, 5), g);
}
