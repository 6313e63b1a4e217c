#include "infrastructure/component/organism/global/logo_watermark.h"

#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"

#include <QPainter>

namespace {
constexpr int kWatermarkWidth = 1000;
constexpr int kWatermarkOverhang = 140;
const QString kWatermark = QStringLiteral("assets/icons/ic_logoveltaro.svg");
}  // namespace

void LogoWatermark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const qreal dpr = devicePixelRatioF();
    if (logo_.isNull() || logo_.devicePixelRatio() != dpr)
        logo_ = Assets::svg(kWatermark, kWatermarkWidth, KitColor::argb(KitColor::lightGrey), dpr);
    const QSizeF size = logo_.deviceIndependentSize();
    p.setOpacity(0.5);
    p.drawPixmap(QPointF(width() + kWatermarkOverhang - size.width(), height() - size.height()), logo_);
}
