/*
 * Builds the home tile as a vertical KitButton of fixed size. The enabled option picks the icon,
 * the label colour and the click action together, but a switched-off tile stays an enabled Qt
 * widget, because KitButton receives the notice as its action.
 */
#include "infrastructure/component/atom/button/images_home_veltaro_button.h"

#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/ion/color.h"

KitButton::Look ImagesHomeVeltaroButton::lookFor(const Options& o) {
    // An absent value counts as switched off.
    const bool on = o.enabled.value_or(false);
    Look l;
    l.text = o.label;
    l.textStyle = headingSemi3;
    l.textColor = KitColor::argb(on ? KitColor::brandRed : KitColor::grey);
    l.background = Qt::white;
    l.radius = 20;
    l.elevation = 4;
    l.pressedOverlay = KitColor::withOpacity(KitColor::brandRed, 0.10);
    l.hoverOverlay = KitColor::withOpacity(KitColor::brandRed, 0.04);
    l.icon = on ? o.icon : o.disabledIcon;
    l.iconWidth = 60;
    // Only a cap: a 24 by 48 SVG at width 60 would be 120 high and is held to 60.
    l.iconHeight = 60;
    l.gap = 10;
    l.paddingH = 8;
    l.vertical = true;
    return l;
}

ImagesHomeVeltaroButton::ImagesHomeVeltaroButton(Options o, QWidget* parent)
    : KitButton(lookFor(o),
                o.enabled.value_or(false) ? o.onTap : std::function<void()>([] { DialogVeltaro::underConstructionDialog(); }),
                parent),
      tileEnabled_(o.enabled.value_or(false)) {
    setObjectName(QStringLiteral("imagesHomeVeltaroButton"));
    setFixedSize(140, 140);
}
