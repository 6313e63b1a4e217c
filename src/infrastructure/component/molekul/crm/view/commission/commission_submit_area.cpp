/*
 * Shows a spinner while a submit runs and the submit button otherwise, and carries out what the
 * button starts. rebuild swaps the body when the submitting flag or one of the two watched lists
 * changes. press checks the stage, the deposit and the percentages, then opens a confirmation
 * whose callback starts one of two coroutines. Each coroutine saves, submits and leaves the page
 * in that order, stopping at the first step that fails.
 */
#include "infrastructure/component/molekul/crm/view/commission/commission_submit_area.h"

#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/atom/loading/loading_veltaro.h"
#include "infrastructure/component/molekul/crm/view/proposal/stage_confirmation.h"
#include "platform/navigator.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"

#include <QCoroTask>
#include <QVBoxLayout>

CommissionSubmitArea::CommissionSubmitArea(CrmController& host, QWidget* parent)
    : QWidget(parent), host_(host), hostGuard_(&host) {
    setObjectName(QStringLiteral("commissionSubmitArea"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 16);
    const auto again = [this] { rebuild(); };
    host.shared().isSubmitting.listen(this, again);
    host.record().engineerRequest.listen(this, again);
    host.record().proposedInstallation.listen(this, again);
    rebuild();
}

// A missing field, or text that is not a whole number, adds nothing. Fields holding "60", "" and "
// 40 " give 100. Single values are not range-checked here.
int CommissionSubmitArea::percentTotal(CrmController& host) {
    int total = 0;
    for (const CrmTextField& field : host.record().commissionPercentFields()) {
        bool ok = false;
        const int p = field ? field->text().trimmed().toInt(&ok) : 0;
        if (ok) total += p;
    }
    return total;
}

void CommissionSubmitArea::rebuild() {
    stageconfirm::dropBody(body_);
    // host_ is a plain reference, so it may be used only while the guard still points to the
    // controller; otherwise the area stays empty.
    if (!hostGuard_) return;
    if (host_.shared().isSubmitting()) {
        auto* spinner = new LoadingVeltaro;
        spinner->setObjectName(QStringLiteral("commissionSubmitting"));
        body_ = spinner;
        column_->addWidget(spinner, 0, Qt::AlignCenter);
        return;
    }
    // Only these two lists decide readiness. The deposit and the percentages are checked in press,
    // as the area does not listen to them.
    const bool ready = !host_.record().engineerRequest.isEmpty() && !host_.record().proposedInstallation.isEmpty();
    QPointer<CrmController> guard(&host_);
    QWidget* button = stageconfirm::submitButton(ready, [guard] { press(guard); },
                                                 ready ? QStringLiteral("commissionSubmit")
                                                       : QStringLiteral("commissionSubmitIncomplete"));
    body_ = button;
    column_->addWidget(button);
}

int CommissionSubmitArea::press(CrmController* host) {
    if (!host) return 0;
    QPointer<CrmController> c(host);
    const QString stage = c->shared().statusSub();
    const bool commission = stage == u"Commission";
    if (!commission && stage != u"Sales Revision") return 0;
    // The checks run in order and the first that fails ends the press with 0, so one press shows
    // one message at most.
    if (!c->record().depositStatus()) {
        AlertVeltaro::errorSnackBar(QStringLiteral("Waiting for the administrator set a minimum deposit flexilease"));
        return 0;
    }
    if (percentTotal(*c) != 100) {
        AlertVeltaro::errorSnackBar(QStringLiteral("The total commission percentage given should not be more or less than 100%"));
        return 0;
    }
    // Taken before the dialog opens, so that the confirmed step closes the page the press came
    // from.
    const int page = qb::Navigator::instance().currentPageRouteId();
    if (commission)
        return stageconfirm::open({QStringLiteral("Commission"), QStringLiteral("Are you sure to submit commission this lead?"),
                                   stageconfirm::completedNote(), QStringLiteral("Yes, submit to bid")},
                                  [c, page] { submitCommission(c, page); });
    return stageconfirm::open({QStringLiteral("Sales Revision"),
                               QStringLiteral("Are you sure to submit commission this proposal revision?"),
                               stageconfirm::completedNote(), QStringLiteral("Yes, submit to bid")},
                              [c, page] { submitSalesRevision(c, page); });
}

// The commission page closes only once the submit is taken: a refusal leaves it with the shares
// as typed.
QCoro::Task<> CommissionSubmitArea::submitCommission(QPointer<CrmController> c, int page) {
    if (!c) co_return;
    // The steps are the open record's: once another record opens, its page stays as it is.
    const qb::RecordTicket life = c->record().ticket();
    const bool saved = co_await c->fetchSurveyorCommission();
    // While the request runs the controller can be destroyed or another record opened, so both are
    // tested after each await, before anything else is touched.
    if (!c || !life.lives()) co_return;
    if (!saved) co_return;
    const bool submitted = co_await c->fetchCommissionSubmit();
    if (!c || !life.lives()) co_return;
    if (!submitted) co_return;
    stageconfirm::leavePage(page);
}

// Follows the same order as submitCommission with the revision's own requests:
// fetchUpdateSalesRevision must return true before fetchSubmitSalesRevision is sent.
QCoro::Task<> CommissionSubmitArea::submitSalesRevision(QPointer<CrmController> c, int page) {
    if (!c) co_return;
    const qb::RecordTicket life = c->record().ticket();
    const bool saved = co_await c->fetchUpdateSalesRevision();
    if (!c || !life.lives()) co_return;
    if (!saved) co_return;
    const bool submitted = co_await c->fetchSubmitSalesRevision();
    if (!c || !life.lives()) co_return;
    if (!submitted) co_return;
    stageconfirm::leavePage(page);
}
