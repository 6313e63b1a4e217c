#include "infrastructure/component/molekul/finance/view/invoiceview/payment_confirmation_view.h"

#include "infrastructure/component/molekul/finance/view/finance_page_stand_in.h"
#include "presentation/finance/controllers/finance_controller.h"

PaymentConfirmationView::PaymentConfirmationView(FinanceController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("PaymentConfirmationView"));
    financestandin::fill(this);
}
