/*
 * Shows one child at a time, chosen by the controller's `menuIndex`, and swaps it whenever that
 * index changes to another value.
 */
#include "infrastructure/component/molekul/finance/finance_content.h"

#include "infrastructure/component/molekul/finance/view/contractview/contract_list_view.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_list_view.h"
#include "infrastructure/component/organism/global/system_blank.h"
#include "presentation/finance/controllers/finance_controller.h"
#include "presentation/finance/controllers/finance_list_state.h"

#include <QVBoxLayout>

FinanceContent::FinanceContent(FinanceController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("FinanceContent"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    if (controller) controller->lists().menuIndex.listen(this, [this] { rebuild(); });
    rebuild();
}

void FinanceContent::rebuild() {
    const int index = controller_ ? controller_->lists().menuIndex() : -1;
    // The `current_` test lets the first call through: without a controller the index is -1, which
    // equals the initial `shown_`, and the blank would never be made.
    if (current_ && index == shown_) return;
    if (current_) {
        // `deleteLater` waits for the event loop, so the old list is hidden at once to keep it
        // from showing beside the new one.
        current_->hide();
        current_->deleteLater();
    }
    shown_ = index;
    if (index == 0) current_ = new InvoiceListView(controller_);
    else if (index == 1) current_ = new ContractListView(controller_);
    else current_ = new SystemBlank;
    column_->addWidget(current_);
}
