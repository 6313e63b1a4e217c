/*
 * Builds one menu item for each stage and keeps the highlight in step with the stage index. A tap
 * only tells the controller which stage was chosen; the highlight follows when the index in the
 * list state changes, so a stage set from elsewhere is marked as well.
 */
#include "infrastructure/component/molekul/bid/card_menu_bid.h"

#include "infrastructure/component/atom/menuitem/menu_item.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/ion/text.h"
#include "presentation/bid/controllers/bid_controller.h"
#include "presentation/bid/controllers/bid_list_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr QRgb kBidMenuSelected = 0xFF3F3F3F;
}  // namespace

CardMenuBID::CardMenuBID(BidController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("CardMenuBID"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 20, 0, 20);
    column->setSpacing(0);
    auto* heading = new KitLabel(QStringLiteral("Menu"));
    heading->setObjectName(QStringLiteral("bidMenuHeading"));
    headingB3.copyWith(KitColor::white).applyTo(heading);
    heading->setContentsMargins(20, 0, 20, 0);
    column->addWidget(heading);
    paddingItem.addTo(column);
    // Each tap holds this guarded pointer and its own copy of the stage number, so it does nothing
    // after the controller is gone.
    QPointer<BidController> guard = controller;
    for (int i = 0; i < BidController::kStageCount; ++i) {
        const QString label = BidController::stageLabel(i);
        auto* item = new MenuItem({.icon = QStringLiteral("assets/icons/ic_list.svg"),
                                   .label = label,
                                   .onTap = [guard, i] {
                                       if (guard) guard->selectMenu(i);
                                   }});
        item->setObjectName(QStringLiteral("bidMenu ") + label);
        column->addWidget(item);
        items_.append(item);
    }
    column->addStretch();
    if (controller) controller->list().menuIndex.listen(this, [this] { highlight(); });
    // The listener reports later changes, so the starting stage is marked here.
    highlight();
}

void CardMenuBID::highlight() {
    // Without a controller the index is -1, which matches no item and leaves every entry
    // transparent.
    const int selected = controller_ ? controller_->list().menuIndex() : -1;
    for (int i = 0; i < items_.size(); ++i) {
        // The current look is copied and only its background changed, so the item keeps its icon
        // and label when it is set again.
        KitButton::Look look = items_[i]->look();
        look.background = KitColor::argb(i == selected ? kBidMenuSelected : KitColor::transparent);
        items_[i]->setLook(look);
    }
}
