/*
 * Builds a KitButton look that keeps the transparent default fill and outline, so a box shows only
 * through the press and hover overlays. The Maximum width policy lets a layout shrink the button
 * below its size hint but not widen it.
 */
#include "infrastructure/component/atom/button/text_button_veltaro.h"

#include "infrastructure/component/ion/color.h"

KitButton::Look TextButtonVeltaro::lookFor(const Options& o) {
    Look l;
    l.text = o.text;
    l.textStyle = o.textStyle.value_or(TextStyle{14, QFont::Medium});
    l.pressedOverlay = KitColor::argb(o.pressedColor);
    l.hoverOverlay = KitColor::withOpacity(KitColor::brandRed, 0.04);
    l.icon = o.icon;
    l.iconWidth = o.iconWidth.value_or(0);
    if (!o.iconOwnColors && o.iconColor) l.iconTint = KitColor::argb(*o.iconColor);
    l.gap = 10;
    l.paddingH = 8;
    // Read from the resolved style, so the default one works here too.
    l.textColor = KitColor::argb(l.textStyle.colorOr(KitColor::brandRed));
    l.contentAlign = Qt::AlignCenter;
    return l;
}

TextButtonVeltaro::TextButtonVeltaro(Options o, QWidget* parent) : KitButton(lookFor(o), o.onPressed, parent) {
    setObjectName(QStringLiteral("textButtonVeltaro"));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setFixedHeight(36);
}
