#include "infrastructure/component/organism/myjobs/organism_my_jobs.h"

#include "infrastructure/component/atom/loading/loading_waiting_detail.h"
#include "infrastructure/component/molekul/myjobs/card_content_my_jobs.h"
#include "infrastructure/component/molekul/myjobs/card_menu_my_jobs.h"
#include "infrastructure/component/organism/global/organism_base.h"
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
    panes_ = {base->menuPane(), base->contentPane()};
    if (!controller) return;
    controller->lists().isLoadingDetail.listen(this, [this] { updateVeil(); });
    updateVeil();
}

LoadingWaitingDetail* OrganismMyJobs::veil() const {
    return veil_;
}

void OrganismMyJobs::updateVeil() {
    const bool loading = controller_ && controller_->lists().isLoadingDetail();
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
