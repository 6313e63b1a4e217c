#include "infrastructure/component/molekul/finance/view/invoiceview/form_invoice_view.h"

#include "infrastructure/component/molekul/finance/view/finance_page_stand_in.h"
#include "presentation/finance/controllers/finance_controller.h"

FormInvoiceView::FormInvoiceView(FinanceController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("FormInvoiceView"));
    financestandin::fill(this);
}
