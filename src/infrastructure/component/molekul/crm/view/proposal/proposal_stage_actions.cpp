/*
 * Shows the buttons that fit the open record's stage and runs the server steps behind them. State
 * is held in the controller: changes to the watched values rebuild the buttons, a press opens a
 * confirmation dialog, and the confirmed step is a static coroutine that does not touch this
 * widget. After the server accepts, the step writes the next stage, closes the proposal page by
 * its route id and opens the following page. Controllers are held through QPointer across dialogs
 * and awaits, since either can outlast them.
 */
#include "infrastructure/component/molekul/crm/view/proposal/proposal_stage_actions.h"

#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/loading/loading_veltaro.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/commission/commission_surveyor_report.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/lead_detail.h"
#include "infrastructure/component/molekul/crm/view/proposal/stage_confirmation.h"
#include "platform/navigator.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"

#include <QCoroTask>
#include <QVBoxLayout>

namespace {

// The navigator gets a builder and not a finished page, so the controller is tested when the
// builder runs; if it is gone by then, the builder returns null.
void openCommissionPage(QPointer<CrmController> c) {
    qb::Navigator::instance().pushPage([c]() -> QWidget* { return c ? new CommissionSurveyorReport(*c) : nullptr; },
                                       QStringLiteral("CommissionSurveyorReport"));
}

}  // namespace

ProposalStageActions::ProposalStageActions(CrmController& host, QWidget* parent)
    : QWidget(parent), host_(host), hostGuard_(&host) {
    setObjectName(QStringLiteral("proposalStageActions"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 16);
    const auto again = [this] { rebuild(); };
    CrmRecordState& r = host.record();
    // These seven values are the ones rebuild() reads, directly or through isComplete(). A new
    // condition there needs its own listener here, or the buttons go stale.
    host.shared().statusSub.listen(this, again);
    host.shared().isSubmitting.listen(this, again);
    r.engineerRequest.listen(this, again);
    r.proposedInstallation.listen(this, again);
    host.documents().engineerReportFile.listen(this, again);
    r.isProductDirect.listen(this, again);
    r.costRequest.listen(this, again);
    rebuild();
}

// An indirect product needs all four parts; a direct one passes with an empty costRequest as long
// as the other three are filled.
bool ProposalStageActions::isComplete(CrmController& host) {
    const CrmRecordState& r = host.record();
    return !r.engineerRequest.isEmpty() && !r.proposedInstallation.isEmpty() &&
           !host.documents().engineerReportFile.isEmpty() && (r.isProductDirect() || !r.costRequest.isEmpty());
}

// The old body goes first, even when the controller is already gone, so no button stays behind for
// a dead host. host_ is a plain reference and may be read only after the guard test.
void ProposalStageActions::rebuild() {
    stageconfirm::dropBody(body_);
    if (!hostGuard_) return;
    body_ = new QWidget;
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    const QString stage = host_.shared().statusSub();
    QPointer<CrmController> guard(&host_);

    if (stage == u"Proposal") {
        auto* button = new OutlinedVeltaroButton({.text = QStringLiteral("Revise"),
                                                  .textStyle = headingSemi5.copyWith(KitColor::brandRed),
                                                  .borderColor = KitColor::brandRed,
                                                  .onPressed = [guard] { pressRevise(guard); },
                                                  .shape = 6,
                                                  .height = 42});
        button->setObjectName(QStringLiteral("proposalRevise"));
        button->setCursor(Qt::PointingHandCursor);
        column->addWidget(button);
    }
    // The order of the cases matters: a running submit hides the submit button whatever the stage,
    // and an incomplete record gets the disabled button in any stage. A complete record in "Draft"
    // therefore shows neither. "Revise" above does not depend on this chain.
    if (host_.shared().isSubmitting()) {
        auto* spinner = new LoadingVeltaro;
        spinner->setObjectName(QStringLiteral("proposalSubmitting"));
        column->addWidget(spinner, 0, Qt::AlignCenter);
    } else if (!isComplete(host_)) {
        column->addWidget(stageconfirm::submitButton(false, {}, QStringLiteral("proposalSubmitIncomplete")));
    } else if (stage == u"Proposal" || stage == u"Proposal Revision") {
        column->addWidget(
            stageconfirm::submitButton(true, [guard] { pressSubmit(guard); }, QStringLiteral("proposalSubmit")));
    }
    column_->addWidget(body_);
}

int ProposalStageActions::pressSubmit(CrmController* host) {
    if (!host) return 0;
    QPointer<CrmController> c(host);
    const QString stage = c->shared().statusSub();
    // Read before the dialog opens and carried into the confirmed step, which closes the page by
    // this id.
    const int page = qb::Navigator::instance().currentPageRouteId();
    if (stage == u"Proposal")
        return stageconfirm::open({QStringLiteral("Approval Proposal"), QStringLiteral("Are you sure to approval this lead?"),
                                   stageconfirm::completedNote(), QStringLiteral("Yes, approval this lead")},
                                  [c, page] { approve(c, page); });
    if (stage == u"Proposal Revision")
        return stageconfirm::open({QStringLiteral("Proposal Revision"), QStringLiteral("Are you sure revision this proposal?"),
                                   stageconfirm::completedNote(), QStringLiteral("Yes, revision this proposal")},
                                  [c, page] { finishRevision(c, page); });
    return 0;
}

int ProposalStageActions::pressRevise(CrmController* host) {
    if (!host || host->shared().statusSub() != u"Proposal") return 0;
    QPointer<CrmController> c(host);
    return stageconfirm::open({QStringLiteral("Revise Proposal"), QStringLiteral("Are you sure to revise this lead?"),
                               std::nullopt, QStringLiteral("Yes, revise this lead")},
                              [c, page = qb::Navigator::instance().currentPageRouteId()] { revise(c, page); });
}

QCoro::Task<> ProposalStageActions::approve(QPointer<CrmController> c, int page) {
    if (!c) co_return;
    // The steps are the open record's: once another record opens, its page stays as it is.
    const qb::RecordTicket life = c->shared().ticket();
    // The cost goes before the approval, so a refused cost update leaves the proposal unapproved.
    // If the approval itself is refused, the cost already accepted is not taken back here.
    if (!c->isProductDirect()()) {
        const bool costStored = co_await c->fetchUpdateDiscountCost();
        // The controller is tested before the ticket, and both before the result: an answer that
        // arrives for a record no longer open must not move the stage of the one now shown.
        if (!c || !life.lives()) co_return;
        if (!costStored) co_return;
    }
    const bool approved = co_await c->fetchSubmitProposalApprove();
    if (!c || !life.lives()) co_return;
    if (!approved) co_return;
    // Setting the stage under the ticket notifies the listeners of statusSub, so a panel still on
    // screen rebuilds its buttons before its page is closed.
    c->shared().statusSub.set(life, QStringLiteral("Commission"));
    stageconfirm::leavePage(page);
    openCommissionPage(c);
}

// A bid's cost lines and discount go with its own revision call; the lead cost update would
// send nothing for a bid, so it is not asked.
QCoro::Task<> ProposalStageActions::finishRevision(QPointer<CrmController> c, int page) {
    if (!c) co_return;
    const qb::RecordTicket life = c->shared().ticket();
    const bool costStored = co_await c->fetchUpdateProposalRevisionCost();
    if (!c || !life.lives()) co_return;
    if (!costStored) co_return;
    const bool submitted = co_await c->fetchSubmitProposalRevision();
    if (!c || !life.lives()) co_return;
    if (!submitted) co_return;
    c->shared().statusSub.set(life, QStringLiteral("Sales Revision"));
    stageconfirm::leavePage(page);
    openCommissionPage(c);
}

QCoro::Task<> ProposalStageActions::revise(QPointer<CrmController> c, int page) {
    if (!c) co_return;
    // Taken before the first await, so it stands for the record that was open when the user
    // confirmed.
    const qb::RecordTicket life = c->shared().ticket();
    const bool revised = co_await c->fetchSubmitProposalRevise();
    if (!c || !life.lives()) co_return;
    if (!revised) co_return;
    c->shared().statusSub.set(life, QStringLiteral("Draft"));
    stageconfirm::leavePage(page);
    LeadDetail::open(c);
}
