/*
 * Maps the outlined button's options onto a KitButton look with a transparent fill, then sizes the
 * widget. Icon and label are coloured separately: the icon takes iconColor, the label its style's
 * colour or else brand red. Without a width the layout decides it, while the height stays fixed.
 */
#include "infrastructure/component/atom/button/outlined_veltaro_button.h"

#include "infrastructure/component/ion/color.h"

KitButton::Look OutlinedVeltaroButton::lookFor(const Options& o) {
    Look l;
    l.text = o.text;
    l.textStyle = o.textStyle;
    l.background = Qt::transparent;
    // The toolkit's outline (onSurface at 12 %) unless a colour is given.
    l.border = o.borderColor ? KitColor::argb(*o.borderColor) : QColor(0, 0, 0, 31);
    l.pressedOverlay = KitColor::argb(KitColor::lightGrey);
    l.hoverOverlay = KitColor::withOpacity(KitColor::brandRed, 0.04);
    // Without a shape the look keeps its default radius of 4.
    if (o.shape) l.radius = *o.shape;
    l.icon = o.icon;
    l.iconWidth = o.iconWidth.value_or(0);
    l.iconTint = KitColor::argb(o.iconColor);
    l.gap = 5;
    l.textColor = KitColor::argb(o.textStyle.colorOr(KitColor::brandRed));
    l.contentAlign = Qt::AlignCenter;
    return l;
}

OutlinedVeltaroButton::OutlinedVeltaroButton(Options o, QWidget* parent)
    : KitButton(lookFor(o), o.onPressed, parent) {
    setObjectName(QStringLiteral("outlinedVeltaroButton"));
    setFixedHeight(int(o.height));
    if (o.width) setFixedWidth(int(*o.width));
    else setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}
