/*
 * Fills the CRM pane with one view at a time. A change of `menuIndex` or `formMode` leads to the
 * same rebuild, which maps the pair to a view through `viewFor` and replaces the widget only when
 * the view differs. The views get the controller, except the blank one, which also stands in when
 * the controller is gone.
 */
#include "infrastructure/component/molekul/crm/card_content_crm.h"

#include "infrastructure/component/molekul/crm/view/add_lead_view.h"
#include "infrastructure/component/molekul/crm/view/crm_record_tabs.h"
#include "infrastructure/component/molekul/crm/view/edit_project_view.h"
#include "infrastructure/component/molekul/crm/view/leads_view.h"
#include "infrastructure/component/organism/global/system_blank.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_menu_state.h"

#include <QVBoxLayout>

CardContentCRM::CardContentCRM(CrmController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("CardContentCRM"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    if (controller) {
        controller->menu().menuIndex.listen(this, [this] { rebuild(); });
        controller->menu().formMode.listen(this, [this] { rebuild(); });
    }
    rebuild();
}

// Entry 1 ignores `formMode`: (2, 1) gives ProjectForm, (2, 0) Projects, but (1, 1) still Bids. An
// index outside 0 to 2 gives Blank.
CardContentCRM::View CardContentCRM::viewFor(int menuIndex, int formMode) {
    switch (menuIndex) {
    case 0:
        return formMode == 1 ? View::LeadForm : View::Leads;
    case 1:
        return View::Bids;
    case 2:
        return formMode == 1 ? View::ProjectForm : View::Projects;
    default:
        return View::Blank;
    }
}

void CardContentCRM::rebuild() {
    CrmController* c = controller_;
    const View view = c ? viewFor(c->menu().menuIndex(), c->menu().formMode()) : View::Blank;
    // `shown_` starts as Blank, so the test on `current_` is what lets the first build through.
    if (current_ && view == shown_) return;
    // Deleted later, not at once: the switch can start in a button handler of the old view.
    if (current_) current_->deleteLater();
    shown_ = view;
    QWidget* w = nullptr;
    switch (view) {
    case View::Leads:
        w = new LeadsView(c);
        break;
    case View::LeadForm:
        w = new AddLeadView(c);
        break;
    case View::Bids:
        w = new BidCRMView(c);
        break;
    case View::ProjectForm:
        w = new EditProjectView(c);
        break;
    case View::Projects:
        w = new ProjecCRMView(c);
        break;
    case View::Blank:
        w = new SystemBlank;
        break;
    }
    current_ = w;
    column_->addWidget(w);
}
