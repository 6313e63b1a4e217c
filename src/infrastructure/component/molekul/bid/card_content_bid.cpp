/*
 * Keeps one content widget in a column and swaps it when the stage index changes. The constructor
 * listens for changes and then calls rebuild itself, as the first widget needs no change to
 * appear.
 */
#include "infrastructure/component/molekul/bid/card_content_bid.h"

#include "infrastructure/component/molekul/bid/bid_view.h"
#include "presentation/bid/controllers/bid_controller.h"
#include "presentation/bid/controllers/bid_list_state.h"

#include <QVBoxLayout>

CardContentBID::CardContentBID(BidController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("CardContentBID"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    if (controller) controller->list().menuIndex.listen(this, [this] { rebuild(); });
    rebuild();
}

void CardContentBID::rebuild() {
    if (current_) {
        // Hidden at once, since deleteLater keeps the old widget alive until the event loop runs
        // and it would show beside the new one.
        current_->hide();
        current_->deleteLater();
    }
    const int index = controller_ ? controller_->list().menuIndex() : -1;
    if (index >= 0 && index < BidController::kStageCount) {
        current_ = new BidView(controller_);
    } else {
        current_ = new QWidget;
    }
    column_->addWidget(current_);
}
