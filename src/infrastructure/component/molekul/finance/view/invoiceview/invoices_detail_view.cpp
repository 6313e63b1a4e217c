#include "infrastructure/component/molekul/finance/view/invoiceview/invoices_detail_view.h"

#include "infrastructure/component/molekul/finance/view/finance_page_stand_in.h"
#include "presentation/finance/controllers/finance_controller.h"

InvoicesDetailView::InvoicesDetailView(FinanceController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("InvoicesDetailView"));
    financestandin::fill(this);
}
