/*
 * Puts an icon-only KitButton inside a CardVeltaro. The button gets the fixed size, the card adds
 * its shadow and border margins around it, and the outer widget follows the card's size through
 * its layout. KitButton disables itself when its action is empty, hence the do-nothing lambda for
 * a missing onTap.
 */
#include "infrastructure/component/atom/buttonicon/veltaro_button_icon.h"

#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/ion/color.h"

#include <QVBoxLayout>

VeltaroButtonIcon::VeltaroButtonIcon(Options o, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("veltaroButtonIcon"));
    KitButton::Look l;
    l.radius = 10;
    l.icon = o.icon;
    l.iconWidth = 20;
    l.iconTint = KitColor::argb(KitColor::brandRed);
    l.iconOnly = true;
    // With the defaults, 40 less 8 on either side leaves 24, enough for a picture 20 wide.
    l.paddingH = int(o.padding);
    l.paddingV = int(o.padding);
    l.pressedOverlay = KitColor::withOpacity(KitColor::darkText, 0.12);
    l.hoverOverlay = KitColor::withOpacity(KitColor::darkText, 0.04);
    // Tap even without an action: the ink surface always answers.
    button_ = new KitButton(l, o.onTap ? o.onTap : [] {});
    button_->setObjectName(QStringLiteral("veltaroButtonIconTap"));
    button_->setFixedSize(int(o.width), int(o.height));
    auto* card = new CardVeltaro({.child = button_, .shadow = o.shadow, .border = o.border});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}
