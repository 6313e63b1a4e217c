/*
 * Builds the three CRM menu entries and carries out a tap on one. A tap goes to the static
 * `select`, which resets state in the controller, starts the entry's load and writes `menuIndex`;
 * the listener on that signal then repaints the entries. The widget keeps no selection of its own,
 * so a change of `menuIndex` made elsewhere is shown too.
 */
#include "infrastructure/component/molekul/crm/card_menu_crm.h"

#include "infrastructure/component/atom/menuitem/menu_item.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/ion/text.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_lead_list_state.h"
#include "presentation/crm/controllers/crm_menu_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr QRgb kCrmSelected = 0xFF3F3F3F;
const char* const kLabels[] = {"Leads", "Bid", "Project"};
const char* const kNames[] = {"crmMenuLeads", "crmMenuBid", "crmMenuProject"};
}  // namespace

CardMenuCRM::CardMenuCRM(CrmController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("CardMenuCRM"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 20, 0, 20);
    column_->setSpacing(0);
    auto* heading = new KitLabel(QStringLiteral("Menu"));
    heading->setObjectName(QStringLiteral("crmMenuHeading"));
    headingB3.copyWith(KitColor::white).applyTo(heading);
    heading->setContentsMargins(20, 0, 20, 0);
    column_->addWidget(heading);
    paddingItem.addTo(column_);
    rebuild();
    if (controller) controller->menu().menuIndex.listen(this, [this] { rebuild(); });
}

void CardMenuCRM::rebuild() {
    // Without a controller, -1 matches no entry and all three stay transparent.
    const int selected = controller_ ? controller_->menu().menuIndex() : -1;
    // The entries are built on the first call only; later calls just change backgrounds, so an
    // entry is not destroyed during its own tap.
    if (items_.isEmpty()) {
        for (int i = 0; i < 3; ++i) {
            auto* item = new MenuItem({.icon = QStringLiteral("assets/icons/ic_list.svg"),
                                       .label = QString::fromLatin1(kLabels[i]),
                                       .onTap = [c = controller_, i] { select(c, i); }});
            item->setObjectName(QString::fromLatin1(kNames[i]));
            column_->addWidget(item);
            items_.append(item);
        }
        column_->addStretch();
    }
    for (int i = 0; i < items_.size(); ++i) {
        // The look is copied, changed and set back, which keeps its other properties.
        KitButton::Look look = items_[i]->look();
        look.background = KitColor::argb(i == selected ? kCrmSelected : KitColor::transparent);
        items_[i]->setLook(look);
    }
}

// Ignores a null controller and an index outside 0 to 2. `formMode` is reset before `menuIndex` is
// written: from a lead form (0, 1), a tap on "Project" goes through (0, 0) to (2, 0), so the
// project form is not asked for on the way.
void CardMenuCRM::select(CrmController* c, int index) {
    if (!c || index < 0 || index > 2) return;
    CrmLeadListState& leads = c->leads();
    // The bid entry has no form.
    if (index != 1) c->menu().formMode = 0;
    if (index == 0) leads.searchLead.renew();
    if (index == 1) c->bids().searchBid.renew();
    if (index == 2) c->projects().searchProject.renew();
    // The sort fields of the lead state are cleared for each entry, not just for "Leads".
    leads.isSortApplied = false;
    leads.orderType = QString();
    leads.orderBy = QString();
    // The load reads search, sort and page as it starts: an empty search, no sort, the page
    // last shown.
    if (index == 0) c->fetchLeadList();
    if (index == 1) c->fetchBidList();
    if (index == 2) c->fetchProjectList();
    c->menu().menuIndex = index;
    leads.selectedIds.clear();
}
