#include "infrastructure/component/organism/finance/organism_finance.h"

#include "infrastructure/component/molekul/finance/finace_menu.h"
#include "infrastructure/component/molekul/finance/finance_content.h"
#include "infrastructure/component/organism/global/organism_base.h"

#include <QHBoxLayout>

OrganismFinance::OrganismFinance(FinanceController* controller, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OrganismFinance"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    menu_ = new FinaceMenu(controller);
    content_ = new FinanceContent(controller);
    row->addWidget(new OrganismBase({.menu = menu_, .content = content_}));
}
