/*
 * Builds the commission page from the record panel and a tab set whose tabs depend on the role and
 * the stage. Both are read once, during construction, as is the title, so a later change of either
 * does not alter a page already built.
 */
#include "infrastructure/component/molekul/crm/view/commission/commission_surveyor_report.h"

#include "infrastructure/component/molekul/crm/view/commisionreport/view/commission_report_content_offer_view.h"
#include "infrastructure/component/molekul/crm/view/commission/commission_surveyor_view.h"
#include "infrastructure/component/molekul/crm/view/commission/setting_flexilease_setting_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/record_info_panel.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_shared_state.h"

namespace {

QList<StageTabSet::Tab> commissionTabs(CrmController& c) {
    const QString& role = c.shared().userRole();
    StageTabSet::Tab surveyor{QStringLiteral("Commission Surveyor"), [&c] { return new CommissionSurveyorView(c); }};
    // The role must match exactly; any other text, an empty one included, gets the single tab.
    if (role != u"Administrator" && role != u"Sales Veltaro") return {surveyor};
    // The stage picks the "Offer" body once, as the page is built.
    const bool readOnly = c.shared().statusSub() == u"Sales Revision";
    return {{QStringLiteral("Offer"),
             [&c, readOnly]() -> QWidget* {
                 // The two branches return different view types, which is why the lambda names
                 // QWidget* as its return type.
                 if (readOnly) return new CommissionReportContentOfferView(c);
                 return new SettingFlexileaseSettingView(c);
             }},
            surveyor};
}

}  // namespace

// The tabs are worked out while the base class is being initialised, so commissionTabs is a free
// function that needs only the controller.
CommissionSurveyorReportContent::CommissionSurveyorReportContent(CrmController& controller, QWidget* parent)
    : StageTabSet(QStringLiteral("CommissionSurveyorReportContent"), controller.controllerCommision(),
                  commissionTabs(controller), parent) {}

CommissionSurveyorReport::CommissionSurveyorReport(CrmController& controller)
    : StagePage(QStringLiteral("CommissionSurveyorReport"), titleFor(controller.shared().statusSub()),
                new CommissionSurveyorReportView(controller), new CommissionSurveyorReportContent(controller)) {}

// The stage is matched exactly, and an unlisted one gives a null string.
QString CommissionSurveyorReport::titleFor(const QString& statusSub) {
    if (statusSub == u"Commission") return QStringLiteral("Lead Commision");
    if (statusSub == u"Sales Revision") return QStringLiteral("Sales Revision");
    return {};
}
