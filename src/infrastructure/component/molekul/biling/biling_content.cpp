/*
 * Shows one of two billing lists and swaps them when the menu index changes. The constructor
 * listens to the index and builds the first list itself, and the number of the list on show is
 * remembered so that an unchanged choice keeps its widget.
 */
#include "infrastructure/component/molekul/biling/biling_content.h"

#include "infrastructure/component/molekul/biling/view/biling_content_view.h"
#include "infrastructure/component/molekul/biling/view/contract_content_view.h"
#include "infrastructure/component/molekul/finance/helperwidget/finance_list_parts.h"
#include "presentation/biling/controllers/biling_controller.h"
#include "presentation/biling/controllers/biling_state.h"

#include <QVBoxLayout>

BilingContent::BilingContent(BilingController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("BilingContent"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    if (controller) controller->state().menuIndex.listen(this, [this] { rebuild(); });
    rebuild();
}

void BilingContent::rebuild() {
    const int index = controller_ && controller_->state().menuIndex() != 0 ? 1 : 0;
    // Indexes 1 and 2 both map to list 1, so moving between them keeps the widget. The check of
    // current_ lets the first build through, and a later one if the widget was destroyed.
    if (current_ && index == shown_) return;
    shown_ = index;
    QWidget* next = index == 0 ? static_cast<QWidget*>(new BilingContentView(controller_))
                               : static_cast<QWidget*>(new ContractContentView(controller_));
    financelist::replace(column_, current_, next);
    current_ = next;
}
