#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_view.h"

#include "infrastructure/component/molekul/finance/view/finance_page_stand_in.h"
#include "datalayers/models/finance/response/billing_contract_detail_response_model.h"
#include "presentation/finance/controllers/finance_controller.h"

ContractDetailView::ContractDetailView(FinanceController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("ContractDetailView"));
    financestandin::fill(this);
}

QString ContractDetailView::heading(const finance::billing_contract_detail::Data& contract) {
    if (!contract.project) return {};
    QString text = contract.project->projectNo.value_or(QString());
    if (contract.project->contactAddress) text += u' ' + contract.project->contactAddress->name.value_or(QString());
    return text;
}
