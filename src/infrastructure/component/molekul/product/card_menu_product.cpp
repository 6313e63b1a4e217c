/*
 * Builds the menu's entries and keeps the marked one in step with the frame's menu index. A tap
 * does no marking itself: it writes the index, and the listener on that index repaints the
 * entries. The mark therefore also follows when something else, such as a form's cancel, changes
 * the index.
 */
#include "infrastructure/component/molekul/product/card_menu_product.h"

#include "infrastructure/component/atom/menuitem/menu_item.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/ion/text.h"
#include "presentation/product/controllers/product_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr QRgb kSelected = 0xFF3F3F3F;
// The position in this table is the value written to menuIndex, so the order must match the cases
// in CardContentProduct::rebuild(). kNames runs parallel to it, and the loop bound of 4 must
// follow the length of both.
const char* const kLabels[] = {"Main Category", "Sub Category", "Master Price", "Quotation List"};
const char* const kNames[] = {"productMenuMainCategory", "productMenuSubCategory", "productMenuMasterPrice",
                              "productMenuQuotationList"};
}  // namespace

CardMenuProduct::CardMenuProduct(ProductController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("CardMenuProduct"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 20, 0, 20);
    column->setSpacing(0);
    auto* heading = new KitLabel(QStringLiteral("Menu"));
    heading->setObjectName(QStringLiteral("productMenuHeading"));
    headingB3.copyWith(KitColor::white).applyTo(heading);
    heading->setContentsMargins(20, 0, 20, 0);
    column->addWidget(heading);
    paddingItem.addTo(column);
    for (int i = 0; i < 4; ++i) {
        // The tap handler holds a weak pointer by value, so a tap after the controller is gone
        // does nothing.
        QPointer<ProductController> c = controller_;
        auto* item = new MenuItem({.icon = QStringLiteral("assets/icons/ic_list.svg"),
                                   .label = QString::fromLatin1(kLabels[i]),
                                   .onTap = [c, i] {
                                       if (c) c->menuIndex = i;
                                   }});
        item->setObjectName(QString::fromLatin1(kNames[i]));
        column->addWidget(item);
        items_.append(item);
    }
    column->addStretch();
    highlight();
    if (controller) controller->menuIndex.listen(this, [this] { highlight(); });
}

int CardMenuProduct::marked() const {
    const int index = controller_ ? controller_->menuIndex() : -1;
    // Indexes 4 and 5 belong to the forms and lie past the four items, so they give -1 and no
    // entry is marked.
    return index >= 0 && index < items_.size() ? index : -1;
}

void CardMenuProduct::highlight() {
    const int selected = marked();
    for (int i = 0; i < items_.size(); ++i) {
        // Works on a copy of the item's look and changes just the background. Going over all items
        // also clears the previous mark.
        KitButton::Look look = items_[i]->look();
        look.background = KitColor::argb(i == selected ? kSelected : KitColor::transparent);
        items_[i]->setLook(look);
    }
}
