/*
 * Feeds two entries to the shared side menu and turns a choice into a fetch followed by a change
 * of the menu index. That index is what the content pane listens to, so setting it switches the
 * list on show.
 */
#include "infrastructure/component/molekul/biling/biling_menu.h"

#include "presentation/biling/controllers/biling_controller.h"
#include "presentation/biling/controllers/biling_state.h"

BilingMenu::BilingMenu(BilingController* controller, QWidget* parent)
    : SideListMenu({.entries = {QStringLiteral("Invoices"), QStringLiteral("Contracts")},
                    .names = {QStringLiteral("bilingMenuInvoices"), QStringLiteral("bilingMenuContracts")},
                    .prefix = QStringLiteral("bilingMenu"),
                    .owner = controller,
                    .index = controller ? &controller->state().menuIndex : nullptr,
                    .onChoose = [this](int index) { menuActive(index); }},
                   parent),
      controller_(controller) {
    setObjectName(QStringLiteral("BilingMenu"));
}

void BilingMenu::menuActive(int index) {
    if (!controller_) return;
    // An index other than 0 or 1 starts no fetch but is still stored below.
    if (index == 0) controller_->fetchBillingInvoiceList();
    else if (index == 1) controller_->fetchBillingContractList();
    controller_->state().menuIndex = index;
}
