/*
 * Turns the options into the look of a 400 by 40 KitButton, in one of two forms chosen by whether
 * an alignment is given, and places the button in a CardVeltaro inside a layout without margins.
 */
#include "infrastructure/component/atom/menuitem/subcategory.h"

#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/ion/color.h"

#include <QVBoxLayout>

Subcategory::Subcategory(Options o, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("subcategory"));
    KitButton::Look l;
    l.text = o.label;
    l.textStyle = headingSemi5;
    l.textColor = KitColor::argb(o.labelColor);
    l.background = KitColor::argb(o.color);
    l.radius = 10;
    l.paddingH = 10;
    l.icon = o.icon;
    l.iconWidth = 20;
    l.pressedOverlay = KitColor::withOpacity(KitColor::darkText, 0.12);
    l.hoverOverlay = KitColor::withOpacity(KitColor::darkText, 0.04);
    if (o.alignment) {
        // Aligned form: the picture in white with a gap of 5; an empty icon drops both.
        l.contentAlign = *o.alignment;
        l.iconTint = QColor(Qt::white);
        l.gap = 5;
    } else {
        // Without an alignment no tint is set here, and the gap is twice as wide.
        l.contentAlign = Qt::AlignLeft;
        l.gap = 10;
    }
    // A missing onTap becomes a function that does nothing, so the button is always handed one it
    // can call.
    button_ = new KitButton(l, o.onTap ? o.onTap : [] {});
    button_->setObjectName(QStringLiteral("subcategoryTap"));
    button_->setFixedSize(400, 40);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CardVeltaro({.child = button_}));
    // Keeps a parent layout from stretching or squeezing the widget away from its size hint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}
