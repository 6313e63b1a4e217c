/*
 * Puts the bid page together from two finished widgets, the record panel and a report picked by
 * the controller's open record. Both are built in the initialiser list from a dereferenced
 * controller, so it must not be null. The open record's status then decides whether the panel also
 * gets a decision area.
 */
#include "infrastructure/component/molekul/bid/bid_detail.h"

#include "infrastructure/component/molekul/bid/bid_decision_area.h"
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/proposal_report.h"
#include "infrastructure/component/molekul/crm/view/proposal/record_info_panel.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyreport/survey_report_detail.h"
#include "presentation/bid/controllers/bid_controller.h"
#include "presentation/bid/controllers/bid_record_state.h"

#include <QVBoxLayout>

namespace {
StageTabSet* bidReportOf(BidController& c) {
    if (c.open().reportIndex() == 0) return new SurveyReportContent(c);
    return new ProposalReportContent(c);
}
}  // namespace

BidDetail::BidDetail(BidController* controller, const QString& title)
    : StagePage(QStringLiteral("BidDetail"), title, new BidDetailView(*controller), bidReportOf(*controller)),
      controller_(controller) {
    // The decision area belongs to a bid's panel.
    if (controller->open().isStatusCRM() == u"Bid")
        static_cast<BidDetailView*>(panel())->actionArea()->addWidget(new BidDecisionArea(controller));
}

// Null once the controller has been destroyed, because the member is a guarded pointer.
BidController* BidDetail::controller() const { return controller_; }
