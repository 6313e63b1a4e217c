/*
 * Joins the menu and the list content in one OrganismBase and lays a WaitingVeil over its two
 * panes. Menu and content share only the controller; the veil follows two of its state flags.
 */
#include "infrastructure/component/organism/biling/organism_biling.h"

#include "infrastructure/component/molekul/biling/biling_content.h"
#include "infrastructure/component/molekul/biling/biling_menu.h"
#include "infrastructure/component/organism/global/organism_base.h"
#include "infrastructure/component/organism/global/waiting_veil.h"
#include "presentation/biling/controllers/biling_controller.h"
#include "presentation/biling/controllers/biling_state.h"

#include <QHBoxLayout>

OrganismBiling::OrganismBiling(BilingController* controller, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OrganismBiling"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    menu_ = new BilingMenu(controller);
    content_ = new BilingContent(controller);
    auto* base = new OrganismBase({.menu = menu_, .content = content_});
    row->addWidget(base);
    // A detail load, and a contract row's whole wait from the tap to its page.
    QList<const qb::RxRead<bool>*> busy;
    // The addresses of the flags are handed over, not their present values, so the veil can follow
    // them as they change. Without a controller the list stays empty.
    if (controller) busy = {&controller->state().isLoadingDetail, &controller->state().isOpeningContract};
    veil_ = new WaitingVeil(this, {base->menuPane(), base->contentPane()}, busy);
}

// veil_ is the keeper, made in the constructor and never null afterwards; the widget it returns
// comes and goes.
LoadingWaitingDetail* OrganismBiling::veil() const {
    return veil_->veil();
}
