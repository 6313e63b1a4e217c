/*
 * Builds the My Jobs body by giving a menu card and a content card, both fed by the same
 * controller, to one OrganismBase. A WaitingVeil made last follows the controller's detail-loading
 * field.
 */
#include "infrastructure/component/organism/myjobs/organism_my_jobs.h"

#include "infrastructure/component/molekul/myjobs/card_content_my_jobs.h"
#include "infrastructure/component/molekul/myjobs/card_menu_my_jobs.h"
#include "infrastructure/component/organism/global/organism_base.h"
#include "infrastructure/component/organism/global/waiting_veil.h"
#include "presentation/myjobs/controllers/myjobs_controller.h"
#include "presentation/myjobs/controllers/myjobs_list_state.h"

#include <QHBoxLayout>

OrganismMyJobs::OrganismMyJobs(MyjobsController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("OrganismMyJobs"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    menu_ = new CardMenuMyJobs(controller);
    content_ = new CardContentMyJobs(controller);
    auto* base = new OrganismBase({.menu = menu_, .content = content_});
    row->addWidget(base);
    // The veil needs the panes of base, so base comes first. It gets the field's address, or
    // nullptr without a controller, which leaves it no field to follow.
    veil_ = new WaitingVeil(this, {base->menuPane(), base->contentPane()},
                            controller ? &controller->lists().isLoadingDetail : nullptr);
}

LoadingWaitingDetail* OrganismMyJobs::veil() const {
    return veil_->veil();
}
