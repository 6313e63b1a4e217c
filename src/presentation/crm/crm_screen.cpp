#include "presentation/crm/crm_screen.h"

#include "infrastructure/component/organism/crm/organism_crm.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "infrastructure/component/molekul/crm/view/add_lead_view.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "infrastructure/component/molekul/crm/view/crm_record_dialog.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_lead_list_state.h"
#include "presentation/crm/controllers/crm_menu_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"

#include <QVBoxLayout>

CrmScreen::CrmScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CrmScreen"));
    controller_ = qb::Registry::instance().find<CrmController>();
    auto* column = GlobalPage::frame(this, {.title = QStringLiteral("CRM")});
    appBar_ = findChild<GlobalAppBar*>();
    if (!controller_) return;
    CrmController* c = controller_;
    // Busy while any list or a record loads: the back arrow (and every way back) waits.
    auto busy = [this, c] {
        if (!appBar_) return;
        appBar_->setLoading(c->leads().isLoadingLead() || c->shared().isLoadingDetail() || c->bids().isLoadingBid() ||
                            c->projects().isLoadingProject());
    };
    c->leads().isLoadingLead.listen(this, busy);
    c->shared().isLoadingDetail.listen(this, busy);
    c->bids().isLoadingBid.listen(this, busy);
    c->projects().isLoadingProject.listen(this, busy);
    busy();
    column->addWidget(new OrganismCRM(c), 1);
    // A record opened by its row or a deep link offers its pages.
    connect(c, &CrmController::recordMenuReady, this, [c] { CrmRecordDialog::show(c); });
    // While the lead form shows, a back request never leaves the screen: the form answers it.
    auto& nav = qb::Navigator::instance();
    nav.setPopGuard(nav.currentPageRouteId(), [screen = QPointer<CrmScreen>(this)] {
        if (!screen) return true;
        if (screen->appBar_ && screen->appBar_->isLoading()) return false;
        CrmController* c = screen->controller_;
        if (!c || c->menu().menuIndex() != 0 || c->menu().formMode() != 1) return true;
        AddLeadView::back(c);
        return false;
    });
}
