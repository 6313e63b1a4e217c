#include "infrastructure/component/molekul/crm/view/proposal/crm_stand_in_page.h"

#include "infrastructure/component/organism/global/global_page.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_shared_state.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
QString titled(const QString& title, const char* page) {
    return title + QStringLiteral(" / ") + QString::fromLatin1(page);
}
}  // namespace

CrmStandInPage::CrmStandInPage(const QString& objectName, const QString& appBarTitle, QWidget* parent) : QWidget(parent) {
    setObjectName(objectName);
    auto* column = GlobalPage::frame(this, {.title = appBarTitle});
    appBar_ = findChild<GlobalAppBar*>();
    column->addWidget(new ScreenBlank({.title = QStringLiteral("Not available yet"),
                                       .desc = QStringLiteral("This part of the CRM comes with a later version.")}),
                      1);
}

QString CrmStandInPage::appBarTitle() const {
    return appBar_ ? appBar_->titleLabel()->text() : QString();
}

LeadProposalDetail::LeadProposalDetail(CrmController* controller, const QString& title)
    : CrmStandInPage(QStringLiteral("LeadProposalDetail"),
                     title.isEmpty() ? QStringLiteral("Proposal Report") : titled(title, "Proposal Report")),
      controller_(controller) {}

ProposalReport::ProposalReport(qb::Controller* controller, const QString& title)
    : CrmStandInPage(QStringLiteral("ProposalReport"), titled(title, "Proposal Report")), controller_(controller) {}

CommissionReport::CommissionReport(CrmController* controller, const QString& title)
    : CrmStandInPage(QStringLiteral("CommissionReport"), titled(title, "Commission Report")), controller_(controller) {}

CommissionSurveyorReport::CommissionSurveyorReport(CrmController* controller)
    : CrmStandInPage(QStringLiteral("CommissionSurveyorReport"),
                     titleFor(controller ? controller->shared().statusSub() : QString())),
      controller_(controller) {}

QString CommissionSurveyorReport::titleFor(const QString& statusSub) {
    if (statusSub == u"Commission") return QStringLiteral("Lead Commision");
    if (statusSub == u"Sales Revision") return QStringLiteral("Sales Revision");
    return {};
}

FlexileaseOffer::FlexileaseOffer(CrmController* controller, const QString& title)
    : CrmStandInPage(QStringLiteral("FlexileaseOffer"), titled(title, "Flexilease Offer")), controller_(controller) {}

PrintReport::PrintReport(CrmController* controller)
    : CrmStandInPage(QStringLiteral("PrintReport"), QStringLiteral("Print Report")), controller_(controller) {}

SurveyReportDetail::SurveyReportDetail(qb::Controller* controller, const QString& title)
    : CrmStandInPage(QStringLiteral("SurveyReportDetail"), titled(title, "Survey Report")), controller_(controller) {}

ProjectDetail::ProjectDetail(CrmController* controller)
    : CrmStandInPage(QStringLiteral("ProjectDetail"), QStringLiteral("Project Detail")), controller_(controller) {}
