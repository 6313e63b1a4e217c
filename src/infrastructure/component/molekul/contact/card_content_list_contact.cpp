/*
 * Swaps the pane's single child whenever the controller's menu index changes: the contact list for
 * index 0, an empty widget for anything else, including no controller (index -1).
 */
#include "infrastructure/component/molekul/contact/card_content_list_contact.h"

#include "infrastructure/component/molekul/contact/view/list_contact_view.h"
#include "infrastructure/component/organism/global/system_blank.h"
#include "presentation/contact/controllers/contact_controller.h"

#include <QVBoxLayout>

CardContentListContact::CardContentListContact(ContactController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("CardContentListContact"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (controller) controller->menuIndex.listen(this, [this] { rebuild(); });
    rebuild();
}

void CardContentListContact::rebuild() {
    const int index = controller_ ? controller_->menuIndex() : -1;
    // Without the shown_ test, a null controller's first call (-1 equal to the initial -1) would
    // build nothing.
    if (index == shownIndex_ && shown_) return;
    if (shown_) {
        // Deletion waits for the event loop, so hiding keeps both views from showing together.
        shown_->hide();
        shown_->deleteLater();
    }
    shownIndex_ = index;
    shown_ = index == 0 ? static_cast<QWidget*>(new ListContactView(controller_)) : new SystemBlank;
    layout()->addWidget(shown_);
}
