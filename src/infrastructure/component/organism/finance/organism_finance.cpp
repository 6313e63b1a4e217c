#include "infrastructure/component/organism/finance/organism_finance.h"

#include "infrastructure/component/molekul/finance/finace_menu.h"
#include "infrastructure/component/molekul/finance/finance_content.h"
#include "infrastructure/component/organism/global/organism_base.h"
#include "infrastructure/component/organism/global/waiting_veil.h"
#include "presentation/finance/controllers/finance_controller.h"
#include "presentation/finance/controllers/finance_list_state.h"

#include <QHBoxLayout>

OrganismFinance::OrganismFinance(FinanceController* controller, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OrganismFinance"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    menu_ = new FinaceMenu(controller);
    content_ = new FinanceContent(controller);
    auto* base = new OrganismBase({.menu = menu_, .content = content_});
    row->addWidget(base);
    // A contract row's wait for its chart, from the tap to its page.
    veil_ = new WaitingVeil(this, {base->menuPane(), base->contentPane()},
                            controller ? &controller->lists().isOpeningContract : nullptr);
}

LoadingWaitingDetail* OrganismFinance::veil() const {
    return veil_->veil();
}
