/*
 * Shows the menu and the contact book in one OrganismBase and manages the waiting veil itself:
 * updateVeil() compares the controller's loading flag with the veil at hand and creates or removes
 * it.
 */
#include "infrastructure/component/organism/contact/organism_contact.h"

#include "infrastructure/component/atom/loading/loading_waiting_detail.h"
#include "infrastructure/component/molekul/contact/card_content_list_contact.h"
#include "infrastructure/component/molekul/contact/card_menu_contact.h"
#include "infrastructure/component/organism/global/organism_base.h"
#include "presentation/contact/controllers/contact_controller.h"

#include <QHBoxLayout>

OrganismContact::OrganismContact(ContactController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("OrganismContact"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    menu_ = new CardMenuContact(controller);
    content_ = new CardContentListContact(controller);
    row->addWidget(new OrganismBase({.menu = menu_, .content = content_}));
    if (!controller) return;
    controller->isLoadingDetail.listen(this, [this] { updateVeil(); });
    // Covers a load that was already running when the page was built.
    updateVeil();
}

LoadingWaitingDetail* OrganismContact::veil() const {
    return veil_;
}

// Acts only when flag and veil disagree, so repeated notices neither stack veils nor delete one
// twice.
void OrganismContact::updateVeil() {
    const bool loading = controller_ && controller_->isLoadingDetail();
    if (loading && !veil_) {
        veil_ = new LoadingWaitingDetail(this);
        // A child created after its parent is on screen stays hidden until it is shown.
        veil_->show();
    } else if (!loading && veil_) {
        veil_->deleteLater();
        // Cleared at once, since deleteLater() destroys the veil only later; a load starting in
        // between would otherwise find the old one and get no veil of its own.
        veil_ = nullptr;
    }
}
