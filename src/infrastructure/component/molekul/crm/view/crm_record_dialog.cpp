/*
 * Turns a record's menu into a dialog of tiles and opens the page behind the one tapped. `show`
 * builds the tiles, a tap closes the dialog and hands its entry to `choose`, and `choose` pushes
 * the page that `pageFor` makes. How that page is closed decides whether the CRM route under it is
 * closed too: `closeStaying` passes a marker as the result, and `choose` looks for it. The
 * controller is held through guarded pointers, since taps and page builds can come after it is
 * gone.
 */
#include "infrastructure/component/molekul/crm/view/crm_record_dialog.h"

#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/menuitem/subcategory.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/lead_detail.h"
#include "infrastructure/component/molekul/crm/view/commisionreport/commission_report.h"
#include "infrastructure/component/molekul/crm/view/commission/commission_surveyor_report.h"
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/proposal_report.h"
#include "infrastructure/component/molekul/crm/view/flexylease/flexilease_offer.h"
#include "infrastructure/component/molekul/crm/view/printreport/print_report.h"
#include "infrastructure/component/molekul/crm/view/project/project_detail.h"
#include "infrastructure/component/molekul/crm/view/proposal/lead_proposal_detail.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyreport/survey_report_detail.h"
#include "platform/navigator.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_record_menu.h"
#include "presentation/crm/controllers/crm_record_state.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using crmopen::Page;

namespace {
// The result a page is closed with when the user goes on within the CRM screen.
const QString kStaysOnCrm = QStringLiteral("staysOnCrm");
}  // namespace

// The close handler set in `choose` compares against this same result, so a page that goes on
// within the CRM screen must be closed through here.
bool CrmRecordDialog::closeStaying(int pageRouteId) {
    return qb::Navigator::instance().popRoute(pageRouteId, kStaysOnCrm);
}

// The controller must not be null, as most pages take it by reference. A `Page` value without a
// case here yields no page.
QWidget* CrmRecordDialog::pageFor(CrmController* c, const crmopen::Entry& e) {
    const QString title = e.title.value_or(QString());
    switch (e.page) {
    case Page::LeadDetail: return new LeadDetail(c);
    case Page::SurveyReportDetail: return new SurveyReportDetail(*c, title);
    case Page::LeadProposalDetail: return new LeadProposalDetail(*c, title);
    case Page::ProposalReport: return new ProposalReport(*c, title);
    case Page::CommissionReport: return new CommissionReport(*c, title);
    case Page::CommissionSurveyorReport: return new CommissionSurveyorReport(*c);
    case Page::FlexileaseOffer: return new FlexileaseOffer(*c, title);
    case Page::ProjectDetail: return new ProjectDetail(c);
    case Page::PrintReport: return new PrintReport(*c);
    }
    return nullptr;
}

void CrmRecordDialog::choose(CrmController* c, const crmopen::Entry& e) {
    if (!c) return;
    // The fields are emptied before any page is pushed, so the new page starts without the old
    // amounts and percentages.
    if (e.emptiesCommission) {
        CrmRecordState& r = c->record();
        r.commissionAmountFields.clear(r.ticket());
        r.commissionPercentFields.clear(r.ticket());
    }
    // Printing takes its own way because its lists have to be requested as well, which `pageFor`
    // does not do.
    if (e.page == Page::PrintReport) {
        openPrintReport(c);
        return;
    }
    // The page is built in a callback, so that callback holds a guarded controller and its own
    // copy of the entry rather than the caller's reference.
    QPointer<CrmController> guard = c;
    const crmopen::Entry entry = e;
    auto& nav = qb::Navigator::instance();
    // Zero stands for no link route; the page then closes without taking anything else with it.
    const int crmRoute = c->linkRouteId();
    std::function<void(QVariant)> onClosed;
    // Back to the screen that pushed the link: the CRM route goes with the page, unless the page
    // closed to go on within the CRM screen.
    if (e.leaves && crmRoute)
        onClosed = [crmRoute](QVariant result) {
            if (result.toString() == kStaysOnCrm) return;
            // The second pop waits for the next turn of the event loop, so the page's own closing
            // is finished before the route below it goes.
            QTimer::singleShot(0, &qb::Navigator::instance(), [crmRoute] { qb::Navigator::instance().popRoute(crmRoute); });
        };
    nav.pushPage([guard, entry]() -> QWidget* { return guard ? pageFor(guard, entry) : nullptr; }, e.text,
                 std::move(onClosed));
}

void CrmRecordDialog::openPrintReport(CrmController* c) {
    if (!c) return;
    // Both pick the record by `isStatusCRM`.
    c->fetchContectionList();
    c->fetchLeadBuildingList();
    QPointer<CrmController> guard = c;
    qb::Navigator::instance().pushPage([guard]() -> QWidget* { return guard ? new PrintReport(*guard) : nullptr; },
                                       QStringLiteral("Print Report"));
}

// Returns 0 and shows nothing without a controller. The tap handler may pass on a null guard,
// which `choose` accepts.
int CrmRecordDialog::show(CrmController* c) {
    if (!c) return 0;
    QPointer<CrmController> guard = c;
    return show(c->recordMenu(), [guard](const crmopen::Entry& e) { choose(guard, e); });
}

int CrmRecordDialog::show(const crmopen::Menu& menu, std::function<void(const crmopen::Entry&)> chosen) {
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("recordDialogEntries"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // The tiles need the dialog's id before the dialog exists. They share this number, which is
    // filled in once the dialog has been opened.
    auto dialogId = std::make_shared<int>(0);
    for (const crmopen::Entry& e : menu.entries) {
        const bool print = e.page == Page::PrintReport;
        Subcategory::Options o{.onTap =
                                   [chosen, e, dialogId] {
                                       // The dialog goes first, so the page that `chosen` opens is
                                       // not pushed on top of it. The entry was captured by value
                                       // and outlasts the menu.
                                       qb::Navigator::instance().popRoute(*dialogId);
                                       if (chosen) chosen(e);
                                   },
                               .icon = e.icon,
                               .label = e.text};
        if (print) {
            o.color = 0xFF3F3F3F;
            o.labelColor = 0xFFFFFFFF;
            o.alignment = Qt::AlignCenter;
        }
        auto* tile = new Subcategory(o);
        // The name comes from the label, so two entries with the same text would share it.
        tile->setObjectName(QStringLiteral("recordEntry ") + e.text);
        layout->addWidget(tile);
    }
    *dialogId = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center,
                                                  {.titleHeading = menu.heading,
                                                   .column = column,
                                                   .hide = false,
                                                   .barrierDismissible = false});
    return *dialogId;
}
