#include "infrastructure/component/molekul/biling/view/biling_detail_contract.h"

#include "infrastructure/component/molekul/finance/helperwidget/content_container.h"
#include "infrastructure/component/molekul/finance/view/finance_page_stand_in.h"
#include "presentation/biling/controllers/biling_controller.h"

#include <QVBoxLayout>

BilingDetailContract::BilingDetailContract(BilingController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("BilingDetailContract"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new ContentContainer(QStringLiteral("Billing Contract"), financestandin::emptyState()));
}
