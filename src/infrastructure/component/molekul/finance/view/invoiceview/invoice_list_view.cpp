#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_list_view.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/finance/view/finance_page_stand_in.h"
#include "presentation/finance/controllers/finance_controller.h"
#include "presentation/finance/controllers/finance_list_state.h"

#include <QLabel>
#include <QVBoxLayout>

InvoiceListView::InvoiceListView(FinanceController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("InvoiceListView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(controller ? controller->lists().invoiceTitle() : QString());
    title->setObjectName(QStringLiteral("invoiceListTitle"));
    headingB1.copyWith(KitColor::darkText).applyTo(title);
    column->addWidget(title);
    column->addWidget(financestandin::emptyState(), 1);
}
