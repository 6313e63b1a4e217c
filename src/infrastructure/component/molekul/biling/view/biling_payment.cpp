#include "infrastructure/component/molekul/biling/view/biling_payment.h"

#include "infrastructure/component/molekul/finance/helperwidget/content_container.h"
#include "infrastructure/component/molekul/finance/view/finance_page_stand_in.h"
#include "presentation/biling/controllers/biling_controller.h"

#include <QVBoxLayout>

BilingPayment::BilingPayment(BilingController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("BilingPayment"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new ContentContainer(QStringLiteral("Invoices"), financestandin::emptyState()));
}
