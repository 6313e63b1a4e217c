/*
 * Feeds the side menu from the finance controller's list state and turns a chosen entry into a new
 * `menuIndex` and a fetch. Without a controller the menu has no entries and choosing does nothing.
 */
#include "infrastructure/component/molekul/finance/finace_menu.h"

#include "presentation/finance/controllers/finance_controller.h"
#include "presentation/finance/controllers/finance_list_state.h"

FinaceMenu::FinaceMenu(FinanceController* controller, QWidget* parent)
    : SideListMenu({.entries = controller ? controller->lists().menuItems : QStringList{},
                    .names = {QStringLiteral("financeMenuInvoices"), QStringLiteral("financeMenuContracts")},
                    .prefix = QStringLiteral("financeMenu"),
                    .owner = controller,
                    .index = controller ? &controller->lists().menuIndex : nullptr,
                    .onChoose = [this](int index) { menuActive(index); }},
                   parent),
      controller_(controller) {
    setObjectName(QStringLiteral("FinaceMenu"));
}

void FinaceMenu::menuActive(int index) {
    if (!controller_) return;
    // Set before the fetch starts, so the choice stands however the load ends. Any other index is
    // stored but loads nothing.
    controller_->lists().menuIndex = index;
    if (index == 1) controller_->fetchBillingContractList();
    else if (index == 0) controller_->fetchBillingInvoiceList();
}
