/*
 * Shows the stage of a survey job as one replaceable child widget: either the three work tabs or a
 * picture page with its buttons. The two status values in the controller's survey job state drive
 * it, as a change in either runs rebuild(), which asks stageOf() for the stage and swaps the
 * child. The buttons go the other way: answer() and complete() start a coroutine that writes the
 * surveyor status back into that state, and so reach rebuild() again. The busy flag belongs to the
 * view and not to the buttons, so it outlasts a swap in the middle of a request.
 */
#include "infrastructure/component/molekul/myjobs/view/myjobsurvey/survey_my_jobs_detail.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection.h"
#include "infrastructure/component/molekul/myjobs/view/myjobsurvey/assigment_survey_my_jobs.h"
#include "infrastructure/component/molekul/myjobs/view/myjobsurvey/survey_picture_my_jobs.h"
#include "infrastructure/component/molekul/myjobs/view/survey_my_jobs_detail_view.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "platform/alerts.h"
#include "platform/navigator.h"
#include "presentation/myjobs/controllers/myjobs_controller.h"
#include "presentation/myjobs/controllers/myjobs_list_state.h"
#include "presentation/myjobs/controllers/myjobs_survey_job_state.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// The CRM's grid connection pages on the job's controller, with the field job's rules.
QWidget* gridConnectionTab(MyjobsController* c) {
    auto* tab = new GridConnection(c, GridForm::job());
    tab->setObjectName(QStringLiteral("GridConnectionMyJobs"));
    return tab;
}

// Closes the page the widget is on, like the app bar's back arrow.
void closeSurveyJobPage() {
    auto& nav = qb::Navigator::instance();
    nav.popRoute(nav.currentPageRouteId());
}

// The icon width is set only together with an icon: "Approved" passes ic_true.svg and gets 16,
// while the buttons without a picture leave it unset. The default width of 220 can be overridden
// by the caller afterwards.
ElevatedVeltaroButton* surveyStageFilled(const QString& text, const QString& name, std::function<void()> onPressed,
                                         const QString& icon = QString()) {
    auto* b = new ElevatedVeltaroButton({.text = text,
                                         .textStyle = headingSemi5,
                                         .textColor = KitColor::white,
                                         .backgroundColor = KitColor::brandRed,
                                         .onPressed = std::move(onPressed),
                                         .shape = 6,
                                         .width = 220,
                                         .height = 40,
                                         .icon = icon,
                                         .iconWidth = icon.isEmpty() ? std::nullopt : std::optional<qreal>(16),
                                         .iconColor = KitColor::white});
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// The decision's outcome on the page: a refusal leaves the question and says why, once; a taken
// answer sets the job's stage while it is still the job open. `done` runs however it ends.
QCoro::Task<> runSurveyAnswer(QPointer<MyjobsController> c, bool approve, std::function<void()> done) {
    // Declared before the null check so that `done` also runs on the early returns; without it the
    // view would stay busy and its buttons disabled.
    const auto finish = qScopeGuard(std::move(done));
    if (!c) co_return;
    MyjobsSurveyJobState& job = c->surveyJob();
    // Taken before the wait, because it must stand for the job the user answered and not for one
    // opened while the request ran.
    const qb::RecordTicket life = job.ticket();
    JobAnswer answer;
    if (approve) answer = co_await c->fetchSurveyApproved();  // unguarded: the answer's own outcome
    else answer = co_await c->fetchSurveyRejected();  // unguarded: the answer's own outcome
    // The failure is told before the ticket is checked, so the user hears of a refusal even after
    // leaving the job. The status is written only below that check.
    if (!answer.taken && !answer.failureText.isEmpty()) qb::Alerts::instance().failed(answer.failureText);
    if (!life.lives()) co_return;
    // This write moves the page: "Accepted" leads stageOf() to the completion button, "Rejected"
    // to the way back to the list.
    if (answer.taken) job.statusSurveyor.set(life, approve ? QStringLiteral("Accepted") : QStringLiteral("Rejected"));
}

// Loads the job's detail first and only then sets the status to "Approved", which turns the stage
// to Work and the left panel to its full form. That form reads the detail record, so with the
// order reversed it would be built before the load had ended. As in runSurveyAnswer(), `done` runs
// on every way out and a lapsed ticket stops the write.
QCoro::Task<> runSurveyCompletion(QPointer<MyjobsController> c, std::function<void()> done) {
    const auto finish = qScopeGuard(std::move(done));
    if (!c) co_return;
    MyjobsSurveyJobState& job = c->surveyJob();
    const qb::RecordTicket life = job.ticket();
    co_await c->fetchDetailSurvey(c->lists().leadId());
    if (!life.lives()) co_return;
    job.statusSurveyor.set(life, QStringLiteral("Approved"));
}

}  // namespace

// The job's own stage is tested first and overrules the surveyor's status: "Proposal" with
// "Accepted" gives Unavailable. Within "Survey", three statuses have their own page and any other
// text, "Approved" and the empty one included, gives Work. The comparison is exact, so a different
// letter case also ends in Work.
SurveyMyJobsContentView::Stage SurveyMyJobsContentView::stageOf(const QString& statusSub, const QString& statusSurveyor) {
    if (statusSub != u"Survey") return Stage::Unavailable;
    if (statusSurveyor == u"Waiting") return Stage::Waiting;
    if (statusSurveyor == u"Accepted") return Stage::Accepted;
    if (statusSurveyor == u"Rejected") return Stage::Rejected;
    return Stage::Work;
}

SurveyMyJobsContentView::SurveyMyJobsContentView(MyjobsController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("SurveyMyJobsContentView"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(20, 20, 20, 20);
    // Both values feed stageOf(), so both are listened to. Without a controller nothing is
    // listened to and rebuild() leaves the column empty.
    if (controller) {
        MyjobsSurveyJobState& job = controller->surveyJob();
        job.statusSub.listen(this, [this] { rebuild(); });
        job.statusSurveyor.listen(this, [this] { rebuild(); });
    }
    rebuild();
}

void SurveyMyJobsContentView::rebuild() {
    // The old page is hidden at once but deleted later, because a rebuild can start from a click
    // on one of its own buttons, which must outlive its handler.
    if (current_) {
        current_->hide();
        current_->deleteLater();
    }
    // `tabs_` is a plain pointer into the page being dropped, so it is cleared before the early
    // return. `buttons_` has to be emptied before stageBlank(), which fills it for the new page.
    tabs_ = nullptr;
    buttons_.clear();
    if (!controller_) return;
    const MyjobsSurveyJobState& job = controller_->surveyJob();
    stage_ = stageOf(job.statusSub(), job.statusSurveyor());
    if (stage_ == Stage::Work) {
        // The tab factories hold the controller weakly, since they are kept by the tab set and may
        // be called after this method has returned.
        QPointer<MyjobsController> c = controller_;
        tabs_ = new StageTabSet(
            QStringLiteral("surveyWork"), controller_->controllerSurvey(),
            {{QStringLiteral("Survey"), [c] { return static_cast<QWidget*>(new AssigmentSurveyMyJobs(c)); }},
             {QStringLiteral("Survey Picture"), [c] { return static_cast<QWidget*>(new SurveyPictureMyJobs(c)); }},
             {QStringLiteral("Grid Connection"), [c] { return gridConnectionTab(c); }}});
        current_ = tabs_;
    } else {
        current_ = stageBlank(stage_);
    }
    column_->addWidget(current_, 1);
    // New buttons start enabled. When the status changes while a request is still finishing, this
    // passes the running busy state on to them until `done` clears it.
    setBusy(busy_);
}

// Builds the page for the four stages without tabs: the switch picks texts, picture and buttons,
// and the button row goes into the blank screen as its extra widget. "Ready to Work" stays the
// title for Rejected and Accepted; the other two replace it.
QWidget* SurveyMyJobsContentView::stageBlank(Stage stage) {
    QString title = QStringLiteral("Ready to Work");
    QString desc;
    QString icon;
    qreal iconWidth = 200;
    auto* controls = new QWidget;
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // This stretch and the one after the switch keep the buttons centred, whether there is one or
    // two.
    row->addStretch();
    switch (stage) {
    case Stage::Unavailable:
    case Stage::Rejected: {
        if (stage == Stage::Unavailable) {
            title = QStringLiteral("Survey not available");
            desc = QStringLiteral("You no longer have time to submit the survey");
            icon = QStringLiteral("assets/icons/ic_longgerSurvey.svg");
        } else {
            desc = QStringLiteral("You are no longer have this survey job in your job list");
            icon = QStringLiteral("assets/icons/ic_myjobs_rejected.svg");
        }
        // This button is not put into `buttons_`, so setBusy() never disables the way back.
        row->addWidget(surveyStageFilled(QStringLiteral("Back to Job List"), QStringLiteral("surveyJobBack"),
                                         [] { closeSurveyJobPage(); }));
        break;
    }
    case Stage::Waiting: {
        title = QStringLiteral("Approve this job?");
        icon = QStringLiteral("assets/icons/ic_myjobs_infosurvey.svg");
        iconWidth = 130;
        auto* rejected = new OutlinedVeltaroButton({.text = QStringLiteral("Rejected"),
                                                    .textStyle = headingSemi5.copyWith(KitColor::brandRed),
                                                    .borderColor = KitColor::brandRed,
                                                    .onPressed = [this] { answer(false); },
                                                    .shape = 6,
                                                    .width = 160,
                                                    .height = 40,
                                                    .icon = QStringLiteral("assets/icons/ic_false.svg"),
                                                    .iconWidth = 18});
        rejected->setObjectName(QStringLiteral("surveyJobReject"));
        rejected->setCursor(Qt::PointingHandCursor);
        row->addWidget(rejected);
        auto* approved = surveyStageFilled(QStringLiteral("Approved"), QStringLiteral("surveyJobApprove"),
                                           [this] { answer(true); }, QStringLiteral("assets/icons/ic_true.svg"));
        // Narrows the default 220 to 160, the width of "Rejected" beside it.
        approved->setFixedWidth(160);
        row->addWidget(approved);
        buttons_ = {rejected, approved};
        break;
    }
    case Stage::Accepted: {
        desc = QStringLiteral("Please complete your assignment");
        icon = QStringLiteral("assets/icons/ic_myjobs_approved.svg");
        iconWidth = 130;
        auto* complete = surveyStageFilled(QStringLiteral("Complete The Assignment"),
                                           QStringLiteral("surveyJobComplete"), [this] { this->complete(); });
        row->addWidget(complete);
        buttons_ = {complete};
        break;
    }
    // rebuild() shows the tabs for Work and doesn't come here; the case keeps the switch complete
    // over the enum.
    case Stage::Work: break;
    }
    row->addStretch();
    auto* blank = new ScreenBlank({.title = title, .desc = desc, .icon = icon, .iconWidth = iconWidth, .extra = controls});
    blank->setObjectName(QStringLiteral("surveyJobStage"));
    return blank;
}

void SurveyMyJobsContentView::setBusy(bool busy) {
    busy_ = busy;
    for (const QPointer<QWidget>& b : buttons_)
        if (b) b->setEnabled(!busy);
}

// A second click during a request is dropped by the busy check. Busy is set before the coroutine
// starts, since `done` clears it and could run before the call returns. The page may be closed
// meanwhile, hence the weak pointer to it in the callback; dropping the returned task doesn't stop
// the coroutine.
void SurveyMyJobsContentView::answer(bool approve) {
    if (busy_ || !controller_) return;
    setBusy(true);
    QPointer<SurveyMyJobsContentView> self(this);
    QPointer<MyjobsController> c = controller_;
    runSurveyAnswer(c, approve, [self] {
        if (self) self->setBusy(false);
    });
}

void SurveyMyJobsContentView::complete() {
    if (busy_ || !controller_) return;
    setBusy(true);
    QPointer<SurveyMyJobsContentView> self(this);
    QPointer<MyjobsController> c = controller_;
    runSurveyCompletion(c, [self] {
        if (self) self->setBusy(false);
    });
}

// The info panel takes its controller by reference, so a plain widget stands in when there is
// none, while the stage view copes with null itself. contentView() casts the page's content back
// without a check, so the fourth argument must remain a SurveyMyJobsContentView.
SurveyMyJobsDetail::SurveyMyJobsDetail(MyjobsController* controller, QWidget* parent)
    : StagePage(QStringLiteral("SurveyMyJobsDetail"), QStringLiteral("My Jobs Survey"),
                controller ? static_cast<QWidget*>(new SurveyMyJobsDetailView(*controller)) : new QWidget,
                new SurveyMyJobsContentView(controller), parent) {}
