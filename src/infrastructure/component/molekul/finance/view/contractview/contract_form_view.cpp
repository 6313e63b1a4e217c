#include "infrastructure/component/molekul/finance/view/contractview/contract_form_view.h"

#include "infrastructure/component/molekul/finance/view/finance_page_stand_in.h"
#include "presentation/finance/controllers/finance_controller.h"

ContractFormView::ContractFormView(FinanceController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("ContractFormView"));
    financestandin::fill(this);
}
