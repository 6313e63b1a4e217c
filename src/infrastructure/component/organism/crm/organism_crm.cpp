/*
 * Puts the menu and the content card into one OrganismBase and covers its two panes with a
 * WaitingVeil. The loading flag comes from the controller's shared state, so a load shows here
 * whichever part of the page started it.
 */
#include "infrastructure/component/organism/crm/organism_crm.h"

#include "infrastructure/component/molekul/crm/card_content_crm.h"
#include "infrastructure/component/molekul/crm/card_menu_crm.h"
#include "infrastructure/component/organism/global/organism_base.h"
#include "infrastructure/component/organism/global/waiting_veil.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_shared_state.h"

#include <QHBoxLayout>

OrganismCRM::OrganismCRM(CrmController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("OrganismCRM"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    menu_ = new CardMenuCRM(controller);
    content_ = new CardContentCRM(controller);
    auto* base = new OrganismBase({.menu = menu_, .content = content_});
    row->addWidget(base);
    // Built last because it takes both panes from `base`; a null controller means no flag to
    // follow.
    veil_ = new WaitingVeil(this, {base->menuPane(), base->contentPane()},
                            controller ? &controller->shared().isLoadingDetail : nullptr);
}

// Asks the keeper each time, as the veil widget exists only while one is shown.
LoadingWaitingDetail* OrganismCRM::veil() const {
    return veil_->veil();
}
