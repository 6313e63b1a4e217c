#include "infrastructure/component/molekul/finance/finace_menu.h"

#include "infrastructure/component/atom/menuitem/menu_item.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/ion/text.h"
#include "presentation/finance/controllers/finance_controller.h"
#include "presentation/finance/controllers/finance_list_state.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
const char* const kFinanceMenuNames[] = {"financeMenuInvoices", "financeMenuContracts"};
}  // namespace

FinaceMenu::FinaceMenu(FinanceController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("FinaceMenu"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 20, 0, 20);
    column->setSpacing(0);
    auto* heading = new QLabel(QStringLiteral("Menu"));
    heading->setObjectName(QStringLiteral("financeMenuHeading"));
    headingB3.copyWith(KitColor::white).applyTo(heading);
    heading->setContentsMargins(20, 0, 20, 0);
    column->addWidget(heading);
    paddingItem.addTo(column);
    if (controller) {
        const QStringList& entries = controller->lists().menuItems;
        for (int i = 0; i < entries.size(); ++i) {
            auto* item = new MenuItem({.icon = QStringLiteral("assets/icons/ic_list.svg"),
                                       .label = entries.at(i),
                                       .onTap = [this, i] { menuActive(i); }});
            item->setObjectName(i < 2 ? QString::fromLatin1(kFinanceMenuNames[i])
                                      : QStringLiteral("financeMenu%1").arg(i));
            column->addWidget(item);
            items_.append(item);
        }
        controller->lists().menuIndex.listen(this, [this] { highlight(); });
    }
    column->addStretch();
    highlight();
}

void FinaceMenu::menuActive(int index) {
    if (!controller_) return;
    controller_->lists().menuIndex = index;
    if (index == 1) controller_->fetchBillingContractList();
    else if (index == 0) controller_->fetchBillingInvoiceList();
}

void FinaceMenu::highlight() {
    const int selected = controller_ ? controller_->lists().menuIndex() : -1;
    for (int i = 0; i < items_.size(); ++i) {
        KitButton::Look look = items_[i]->look();
        look.background = KitColor::argb(i == selected ? KitColor::darkText : KitColor::transparent);
        items_[i]->setLook(look);
    }
}
