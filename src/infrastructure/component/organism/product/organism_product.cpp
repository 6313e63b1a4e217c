/*
 * Builds the product page from a menu card and a content card sharing one controller, sets them in
 * an OrganismBase and then recolours that frame's menu pane.
 */
#include "infrastructure/component/organism/product/organism_product.h"

#include "infrastructure/component/molekul/product/card_content_product.h"
#include "infrastructure/component/molekul/product/card_menu_product.h"
#include "infrastructure/component/organism/global/organism_base.h"

#include <QHBoxLayout>

namespace {
constexpr QRgb kMenuPane = 0xFF565656;
}

OrganismProduct::OrganismProduct(ProductController* controller, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OrganismProduct"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    menu_ = new CardMenuProduct(controller);
    content_ = new CardContentProduct(controller);
    auto* base = new OrganismBase({.menu = menu_, .content = content_});
    // This frame's menu pane is a shade darker than the other two-pane pages'.
    QPalette pal = base->menuPane()->palette();
    // The pane's own palette is copied and only its Window colour changed, so its other roles stay
    // as the frame set them.
    pal.setColor(QPalette::Window, QColor::fromRgba(kMenuPane));
    base->menuPane()->setPalette(pal);
    row->addWidget(base);
}
