#include "infrastructure/component/atom/button/elevated_veltaro_button.h"

#include "infrastructure/component/ion/color.h"

KitButton::Look ElevatedVeltaroButton::lookFor(const Options& o) {
    Look l;
    l.text = o.text;
    l.textStyle = o.textStyle;
    l.background = KitColor::argb(o.backgroundColor);
    l.pressedOverlay = KitColor::withOpacity(KitColor::brandRed, 0.10);
    l.hoverOverlay = QColor(255, 255, 255, 20);
    if (o.shape) l.radius = *o.shape;
    l.icon = o.icon;
    l.iconWidth = o.iconWidth.value_or(0);
    if (!o.iconOwnColors && o.iconColor) l.iconTint = KitColor::argb(*o.iconColor);
    l.iconOnly = o.iconOnly;
    l.gap = 10;
    // Without a picture the label keeps its style's colour unless one is given; with a picture
    // it is the given colour or white. The button's own foreground is white either way.
    if (o.icon.isEmpty()) {
        l.textColor = KitColor::argb(o.textColor.value_or(o.textStyle.colorOr(KitColor::white)));
        l.contentAlign = o.textAlignment;
    } else {
        l.textColor = KitColor::argb(o.textColor.value_or(KitColor::white));
        l.contentAlign = o.rowAlignment;
    }
    return l;
}

ElevatedVeltaroButton::ElevatedVeltaroButton(Options o, QWidget* parent)
    : KitButton(lookFor(o), o.onPressed, parent) {
    setObjectName(QStringLiteral("elevatedVeltaroButton"));
    setFixedHeight(int(o.height));
    if (o.width) setFixedWidth(int(*o.width));
    else setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}
