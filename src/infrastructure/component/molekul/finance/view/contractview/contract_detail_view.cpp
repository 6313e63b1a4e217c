#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_view.h"

#include "infrastructure/component/molekul/finance/view/finance_page_stand_in.h"
#include "presentation/finance/controllers/finance_controller.h"

ContractDetailView::ContractDetailView(FinanceController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("ContractDetailView"));
    financestandin::fill(this);
}
