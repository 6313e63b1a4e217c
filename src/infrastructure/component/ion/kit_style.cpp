/*
 * Takes over the size, geometry, hit testing and painting of scroll bars and leaves other controls
 * to the base style. One helper computes the handle from the slider option, and the page areas are
 * whatever remains on either side of it. Hit testing and painting go back to that same helper, so
 * the handle drawn is the handle that can be grabbed. A change to the geometry therefore belongs
 * in the helper.
 */
#include "infrastructure/component/ion/kit_style.h"

#include <QPainter>
#include <QStyleOptionSlider>

namespace {
const QColor kHandle(0xc4, 0xc4, 0xc4);

// The handle's place along the whole bar: no arrow buttons, a track as long as the bar.
QRect handleRect(const QStyleOptionSlider& bar) {
    const bool vertical = bar.orientation == Qt::Vertical;
    const int length = vertical ? bar.rect.height() : bar.rect.width();
    const int range = bar.maximum - bar.minimum;
    int handle = length;
    // With nothing to scroll the handle fills the bar.
    if (range > 0) {
        // The sum and the product below are taken in 64 bits, as large documents could overflow an
        // int.
        const qint64 total = qint64(range) + bar.pageStep;
        // The handle's share of the bar is the page's share of the content: length 200, range 300
        // and page 100 give 200 * 100 / 400 = 50.
        handle = total > 0 ? int(qint64(length) * bar.pageStep / total) : length;
        // On a bar shorter than the minimum handle the lower bound shrinks to the length, which
        // keeps the bounds ordered.
        handle = qBound(qMin(KitStyle::kMinHandle, length), handle, length);
    }
    // Only the space the handle leaves free is travelled: in the example, position 150 of 300
    // starts it at 75 of 150.
    const int start = QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition,
                                                      length - handle, bar.upsideDown);
    return vertical ? QRect(bar.rect.left(), bar.rect.top() + start, bar.rect.width(), handle)
                    : QRect(bar.rect.left() + start, bar.rect.top(), handle, bar.rect.height());
}
}  // namespace

int KitStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
    case PM_ScrollBarExtent: return kBarExtent;
    case PM_ScrollBarSliderMin: return kMinHandle;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect KitStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                               const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar) return QProxyStyle::subControlRect(control, option, sub, widget);
    const QRect handle = handleRect(*bar);
    const bool vertical = bar->orientation == Qt::Vertical;
    const QRect& r = bar->rect;
    switch (sub) {
    case SC_ScrollBarSlider: return handle;
    case SC_ScrollBarGroove: return r;
    case SC_ScrollBarSubPage:
        return vertical ? QRect(r.left(), r.top(), r.width(), handle.top() - r.top())
                        : QRect(r.left(), r.top(), handle.left() - r.left(), r.height());
    case SC_ScrollBarAddPage:
        // `bottom()` is the last row inside a rectangle, hence the 1. A handle on rows 75 to 124
        // of a 200 high bar leaves 75 rows from 125.
        return vertical ? QRect(r.left(), handle.bottom() + 1, r.width(), r.bottom() - handle.bottom())
                        : QRect(handle.right() + 1, r.top(), r.right() - handle.right(), r.height());
    default: return {};  // no arrow buttons, no first/last buttons
    }
}

QStyle::SubControl KitStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                                   const QPoint& pos, const QWidget* widget) const {
    if (control != CC_ScrollBar || !qstyleoption_cast<const QStyleOptionSlider*>(option))
        return QProxyStyle::hitTestComplexControl(control, option, pos, widget);
    // The groove is not tried, because its rectangle covers the whole bar.
    for (SubControl sub : {SC_ScrollBarSlider, SC_ScrollBarSubPage, SC_ScrollBarAddPage})
        if (subControlRect(control, option, sub, widget).contains(pos)) return sub;
    return SC_None;
}

void KitStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                  const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar) return QProxyStyle::drawComplexControl(control, option, painter, widget);
    // The track stays transparent; only the handle shows.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(kHandle);
    // Half the bar's thickness rounds the handle's ends fully.
    const qreal radius = kBarExtent / 2.0;
    painter->drawRoundedRect(QRectF(handleRect(*bar)), radius, radius);
    painter->restore();
}
