/*
 * Turns the options into a KitButton look and fixes the row's height.
 */
#include "infrastructure/component/atom/menuitem/menu_item.h"

#include "infrastructure/component/ion/color.h"

static KitButton::Look menuLook(const MenuItem::Options& o) {
    KitButton::Look l;
    l.text = o.label;
    l.textStyle = TextStyle{14, QFont::DemiBold};
    l.textColor = Qt::white;
    l.background = KitColor::argb(o.color);
    l.radius = 0;
    l.icon = o.icon;
    l.iconWidth = 18;
    l.gap = 20;
    l.paddingH = 20;
    l.contentAlign = Qt::AlignLeft;
    l.pressedOverlay = QColor(255, 255, 255, 40);
    l.hoverOverlay = QColor(255, 255, 255, 15);
    return l;
}

// Without an onTap the button gets a function that does nothing, not an empty std::function.
MenuItem::MenuItem(Options o, QWidget* parent) : KitButton(menuLook(o), o.onTap ? o.onTap : [] {}, parent) {
    setObjectName(QStringLiteral("menuItem"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Padding of 20 above and below the taller of icon and text: 58 for a font 16 high.
    setFixedHeight(20 + qMax(18, fontMetrics().height()) + 20);
}
