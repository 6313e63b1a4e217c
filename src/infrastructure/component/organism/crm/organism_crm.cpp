#include "infrastructure/component/organism/crm/organism_crm.h"

#include "infrastructure/component/atom/loading/loading_waiting_detail.h"
#include "infrastructure/component/molekul/crm/card_content_crm.h"
#include "infrastructure/component/molekul/crm/card_menu_crm.h"
#include "infrastructure/component/organism/global/organism_base.h"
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
    panes_ = {base->menuPane(), base->contentPane()};
    if (!controller) return;
    controller->shared().isLoadingDetail.listen(this, [this] { updateVeil(); });
    updateVeil();
}

LoadingWaitingDetail* OrganismCRM::veil() const {
    return veil_;
}

void OrganismCRM::updateVeil() {
    const bool loading = controller_ && controller_->shared().isLoadingDetail();
    // The veil takes the pointer; the panes also refuse keys, so nothing of the body acts.
    for (QWidget* p : panes_) p->setEnabled(!loading);
    if (loading && !veil_) {
        veil_ = new LoadingWaitingDetail(this);
        veil_->show();
    } else if (!loading && veil_) {
        veil_->deleteLater();
        veil_ = nullptr;
    }
}
