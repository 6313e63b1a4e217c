/*
 * Builds the menu column and ties its one entry to the controller's menu index in both directions.
 * A click writes the index and starts a fetch; a change of the index, from here or elsewhere,
 * repaints the entry through updateEntry().
 */
#include "infrastructure/component/molekul/contact/card_menu_contact.h"

#include "infrastructure/component/atom/menuitem/menu_item.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/ion/text.h"
#include "presentation/contact/controllers/contact_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr QRgb kSelected = 0xFF3F3F3F;
}

CardMenuContact::CardMenuContact(ContactController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("CardMenuContact"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 20, 0, 20);
    column->setSpacing(0);
    auto* heading = new KitLabel(QStringLiteral("Menu"));
    heading->setObjectName(QStringLiteral("contactMenuHeading"));
    headingB3.copyWith(KitColor::white).applyTo(heading);
    heading->setContentsMargins(20, 0, 20, 0);
    column->addWidget(heading);
    paddingItem.addTo(column);
    QPointer<ContactController> guard = controller;
    entry_ = new MenuItem({.icon = QStringLiteral("assets/icons/ic_list.svg"),
                           .label = QStringLiteral("Contact List"),
                           .onTap = [guard] {
                               if (!guard) return;
                               // The index goes first so that views listening to it can switch to
                               // the list. The fetch is a separate call, so clicking the entry
                               // while the index is already 0 still reloads.
                               guard->menuIndex = 0;
                               guard->fetchListContact();
                           }});
    entry_->setObjectName(QStringLiteral("contactMenuList"));
    column->addWidget(entry_);
    column->addStretch();
    if (controller) controller->menuIndex.listen(this, [this] { updateEntry(); });
    updateEntry();
}

void CardMenuContact::updateEntry() {
    const bool selected = controller_ && controller_->menuIndex() == 0;
    // Changing a copy of the current look keeps its other settings; without a controller the entry
    // counts as unselected and gets the transparent background.
    KitButton::Look look = entry_->look();
    look.background = KitColor::argb(selected ? kSelected : KitColor::transparent);
    entry_->setLook(look);
}
