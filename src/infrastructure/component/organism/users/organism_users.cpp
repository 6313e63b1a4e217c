/*
 * Builds the users body from a menu and a content card in an OrganismBase, and manages its own
 * waiting veil. The controller's isLoadingUserDetail drives updateVeil(), which disables both
 * panes and lays a veil over them until loading ends.
 */
#include "infrastructure/component/organism/users/organism_users.h"

#include "infrastructure/component/atom/loading/loading_waiting_detail.h"
#include "infrastructure/component/molekul/users/card_content_users.h"
#include "infrastructure/component/molekul/users/card_menu_users.h"
#include "infrastructure/component/organism/global/organism_base.h"
#include "presentation/users/controllers/users_controller.h"

#include <QHBoxLayout>

OrganismUsers::OrganismUsers(UsersController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("OrganismUsers"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    menu_ = new CardMenuUsers(controller);
    content_ = new CardContentUsers(controller);
    auto* base = new OrganismBase({.menu = menu_, .content = content_});
    row->addWidget(base);
    panes_ = {base->menuPane(), base->contentPane()};
    // Without a controller the panes stay enabled and no veil appears.
    if (!controller) return;
    controller->isLoadingUserDetail.listen(this, [this] { updateVeil(); });
    // Covers a load already running when the page is built.
    updateVeil();
}

void OrganismUsers::updateVeil() {
    const bool loading = controller_ && controller_->isLoadingUserDetail();
    // The veil takes the pointer; the panes also refuse keys, so nothing of the body acts.
    for (QWidget* p : panes_) p->setEnabled(!loading);
    // Acts only on a change of state, so two updates in a row while loading still give one veil.
    if (loading && !veil_) {
        veil_ = new LoadingWaitingDetail(this);
        veil_->show();
    } else if (!loading && veil_) {
        // The pointer is cleared at once although deletion waits, so a load starting in between
        // gets a new veil.
        veil_->deleteLater();
        veil_ = nullptr;
    }
}

LoadingWaitingDetail* OrganismUsers::veil() const {
    return veil_;
}
