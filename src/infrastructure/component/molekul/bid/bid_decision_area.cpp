/*
 * Shows the reject and approve buttons of the open bid and carries a press through to the result.
 * The area rebuilds its body whenever the stage, the busy flag or the role changes. A press works
 * out which decision applies, asks for confirmation and starts a coroutine that submits it. That
 * coroutine writes the busy flag and the stage back to the controller, which in turn refreshes the
 * area, so the buttons are not updated directly.
 */
#include "infrastructure/component/molekul/bid/bid_decision_area.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/loading/loading_veltaro.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/proposal/stage_confirmation.h"
#include "platform/navigator.h"
#include "presentation/bid/controllers/bid_controller.h"
#include "presentation/bid/controllers/bid_list_state.h"
#include "presentation/bid/controllers/bid_record_state.h"

#include <QVBoxLayout>

namespace {

// Approving or rejecting, crossed with the offer or the finance decision; `confirm` picks the
// value.
enum class BidStep { ApproveOffer, RejectOffer, ApproveFinance, RejectFinance };

// The decision's call, started.
QCoro::Task<BidDecision> startDecision(BidController& c, BidStep step) {
    switch (step) {
    case BidStep::ApproveOffer: return c.fetchSubmitApprovedOffer();
    case BidStep::RejectOffer: return c.fetchSubmitRejectedOffer();
    case BidStep::ApproveFinance: return c.fetchSubmitApprovedFinance();
    // Leaves the switch for the final return, which gives the function a result on every path.
    case BidStep::RejectFinance: break;
    }
    return c.fetchSubmitRejectedFinance();
}

// Sends the decision, then on success sets the stage (when one is given) of the bid decided on,
// while it is still the one open, and closes the page.
QCoro::Task<> sendBidDecision(QPointer<BidController> c, BidStep step, int pageRoute, QString stageAfter) {
    // The parameters are held by value because the coroutine outlives the call that started it.
    // The busy check drops a second decision while one is still running.
    if (!c || c->open().isSubmitting()) co_return;
    c->open().isSubmitting = true;
    QCoro::Task<BidDecision> decision = startDecision(*c, step);
    const BidDecision outcome = co_await decision;  // unguarded: the user's own decision ends its busy flag and page
    // The controller may have been destroyed during the wait; the guarded pointer is then null.
    if (!c) co_return;
    // Cleared before the outcome is looked at, so a decision that was not taken still gives the
    // buttons back.
    c->open().isSubmitting = false;
    // Without success both the stage and the page stay as they were.
    if (!outcome.taken) co_return;
    if (!stageAfter.isEmpty()) c->open().statusSub.set(outcome.bid, stageAfter);
    auto& nav = qb::Navigator::instance();
    // The user may have left the page during the wait, so it is closed by its id and only if still
    // present, rather than closing whatever is on top.
    if (pageRoute && nav.contains(pageRoute)) nav.popRoute(pageRoute);
}

}  // namespace

BidDecisionArea::BidDecisionArea(BidController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("bidDecisionArea"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 8, 0, 16);
    column_->setSpacing(10);
    // These three values are the ones `rebuild` reads; another input there needs its own listener
    // here.
    if (controller) {
        controller->open().statusSub.listen(this, [this] { rebuild(); });
        controller->open().isSubmitting.listen(this, [this] { rebuild(); });
        controller->list().roles.listen(this, [this] { rebuild(); });
    }
    // The first body is built by hand, without waiting for a change.
    rebuild();
}

void BidDecisionArea::rebuild() {
    // Dropped before the controller check, so a controller that has gone leaves an empty area
    // instead of stale buttons.
    stageconfirm::dropBody(body_);
    if (!controller_) return;
    const QString stage = controller_->open().statusSub();
    const bool submitting = controller_->open().isSubmitting();
    // Has no parent until it is added to the outer column at the end.
    body_ = new QWidget;
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    if (BidController::decides(stage, controller_->list().roles())) {
        auto* rejectButton = new OutlinedVeltaroButton({.text = QStringLiteral("Reject"),
                                                  .textStyle = headingSemi5.copyWith(KitColor::brandRed),
                                                  .borderColor = KitColor::brandRed,
                                                  .onPressed = [this] { confirm(false); },
                                                  .shape = 6,
                                                  .height = 40});
        rejectButton->setObjectName(QStringLiteral("bidReject"));
        // While a decision is being sent the buttons stay in place but cannot be pressed.
        rejectButton->setEnabled(!submitting);
        auto* approveButton = new ElevatedVeltaroButton({.text = QStringLiteral("Approve"),
                                                   .textStyle = headingSemi5,
                                                   .textColor = KitColor::white,
                                                   .backgroundColor = KitColor::brandRed,
                                                   .onPressed = [this] { confirm(true); },
                                                   .shape = 6,
                                                   .height = 40});
        approveButton->setObjectName(QStringLiteral("bidApprove"));
        approveButton->setEnabled(!submitting);
        column->addWidget(rejectButton);
        column->addWidget(approveButton);
    } else if ((stage == u"Proposal Revision" || stage == u"Sales Revision") && submitting) {
        // Reached only when the stage and role allow no decision, so the spinner does not appear
        // beside the buttons.
        auto* spinner = new LoadingVeltaro;
        spinner->setObjectName(QStringLiteral("bidDecisionSpinner"));
        column->addWidget(spinner, 0, Qt::AlignHCenter);
    }
    column_->addWidget(body_);
}

// The offer's decision in "Offer"; the finance decision in "Approval" for "Finance", and for
// "Administrator" in any stage; nothing otherwise.
std::optional<bool> BidDecisionArea::decidesOffer() const {
    // Three answers: true for the offer, false for finance, empty when there is nothing to decide,
    // which includes the time a submission is running.
    if (!controller_ || controller_->open().isSubmitting()) return std::nullopt;
    const QString stage = controller_->open().statusSub();
    const QString role = controller_->list().roles();
    // Tested before the role, so an "Administrator" decides the offer in "Offer" and finance in
    // other stages.
    if (stage == u"Offer") return true;
    if ((stage == u"Approval" && role == u"Finance") || role == u"Administrator") return false;
    return std::nullopt;
}

void BidDecisionArea::confirm(bool approving) {
    // Worked out again at the press, as the stage or role may differ from when the buttons were
    // built.
    const auto offer = decidesOffer();
    if (!offer) return;
    QPointer<BidController> c = controller_;
    // The page this area stands on is the top page while its buttons can be pressed.
    const int page = qb::Navigator::instance().currentPageRouteId();
    // The two approval descriptions differ by the blank before the full stop, as the system writes
    // them; a rejection has none.
    const stageconfirm::Question q =
        approving ? stageconfirm::Question{QStringLiteral("Approval Bid Offer"),
                                           QStringLiteral("Are you sure to approval bid this offer?"),
                                           *offer ? QStringLiteral("Please make sure the detail your bid this offer .")
                                                  : QStringLiteral("Please make sure the detail your bid this offer."),
                                           QStringLiteral("Yes, approval this offer")}
                  : stageconfirm::Question{QStringLiteral("Rejected Bid Offer"),
                                           QStringLiteral("Are you sure to rejected bid this offer?"), std::nullopt,
                                           QStringLiteral("Yes, rejected this offer")};
    // Approving in "Offer" gives `ApproveOffer`; rejecting as "Finance" in "Approval" gives
    // `RejectFinance`.
    const BidStep step = approving ? (*offer ? BidStep::ApproveOffer : BidStep::ApproveFinance)
                                   : (*offer ? BidStep::RejectOffer : BidStep::RejectFinance);
    // An approved offer moves on to "Approval" and either rejection to "Rejected". Finance
    // approval passes an empty stage, which `sendBidDecision` takes as leaving the stage
    // untouched.
    const QString after = approving ? (*offer ? QStringLiteral("Approval") : QString()) : QStringLiteral("Rejected");
    // Captures values and a guarded pointer but not `this`, so the answer does not depend on the
    // area still existing.
    stageconfirm::open(q, [c, step, page, after] { sendBidDecision(c, step, page, after); });
}
