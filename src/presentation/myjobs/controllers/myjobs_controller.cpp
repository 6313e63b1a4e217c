#include "presentation/myjobs/controllers/myjobs_controller.h"

#include "datalayers/domain/config_environments.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/crm_service.h"
#include "datalayers/service/remote/myjobs_service.h"
#include "infrastructure/component/molekul/myjobs/myjobs_job_pages.h"
#include "platform/alerts.h"
#include "platform/latest_load.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/tab_state.h"
#include "presentation/myjobs/controllers/myjobs_grid_state.h"
#include "presentation/myjobs/controllers/myjobs_installation_state.h"
#include "presentation/myjobs/controllers/myjobs_list_state.h"
#include "presentation/crm/controllers/survey_work.h"
#include "presentation/myjobs/controllers/myjobs_survey_host.h"
#include "presentation/myjobs/controllers/myjobs_survey_job_state.h"
#include "presentation/myjobs/controllers/myjobs_survey_work_state.h"

#include <QPointer>
#include <QTimer>

namespace {
constexpr int kCrmPageSize = 50;
const QString kSurveyJobsLink = QStringLiteral("Survey Jobs");
const QString kEngineerJobsLink = QStringLiteral("Engineer Jobs");

// The signed-in user's surveyor record among `surveyors`: the first whose contact's user is
// the user, both ids known.
template <class Surveyor>
std::optional<Surveyor> surveyorOfUser(const QList<Surveyor>& surveyors, const QString& idUser) {
    if (idUser.isEmpty()) return std::nullopt;
    for (const auto& s : surveyors) {
        const QString user = s.contact ? s.contact->userId.value_or(QString()) : QString();
        if (!user.isEmpty() && user == idUser) return s;
    }
    return std::nullopt;
}
}  // namespace

struct MyjobsController::Loads {
    qb::LatestLoad surveys;
    qb::LatestLoad installations;
    // The controller's own loads: they end with it.
    qb::Lifetime own;
};

MyjobsController::MyjobsController()
    : lists_(std::make_unique<MyjobsListState>()),
      // The open job's groups: each opening of a job empties them whole.
      surveyJob_(std::make_unique<MyjobsSurveyJobState>(lists_->openJob)),
      installation_(std::make_unique<MyjobsInstallationState>(lists_->openJob)),
      siteSurvey_(std::make_unique<MyjobsSurveyWorkState>(lists_->openJob)),
      loads_(std::make_unique<Loads>()),
      surveyHost_(std::make_unique<MyjobsSurveyHost>(*this)) {
    MyjobsSurveyWorkState& w = *siteSurvey_;
    const auto lead = [this] { return lists_->leadId(); };
    surveyWork_ = new surveywork::SurveyWork(
        this,
        surveywork::Groups{.survey = &w.survey,
                           .contacts = &w.contacts,
                           .imageFileMulti = &w.imageFileMulti,
                           .imageFile = &w.imageFile,
                           .descUploadSurvey = &w.descUploadSurvey},
        surveywork::Ids{.service = [this] { return crmService_; },
                        .leadId = lead,
                        .recordId = lead,
                        .stage = [this] { return surveyJob_->statusSub(); }},
        // The screens reload the building after an upload; the progress goes out in any stage.
        surveywork::Options{.quotedBuildingNames = true,
                            .othersDeletedText = QStringLiteral("Delete Subject Other Building Successfully"),
                            .buildingDeleteRefusedText = QString(),
                            .progressOnlyInSurvey = false,
                            .calculationByPresence = true,
                            .afterUpload = {}});
    makeGridWork();
}

MyjobsController::~MyjobsController() = default;

void MyjobsController::onInit() {
    auto& registry = qb::Registry::instance();
    const QString urlApps = ConfigEnvironments::getEnvironments().value(QStringLiteral("urlApps"));
    // An instance already registered is the one used.
    myJobsService_ = registry.put(new MYJOBSService(urlApps));
    crmService_ = registry.put(new CRMService(urlApps, kCrmPageSize));
    lists_->idUser = getIdUser().value_or(QString());
    controllerInstallation_ = new qb::TabState(2, this);
    controllerSurvey_ = new qb::TabState(3, this);
    startGridWork();
    fetchListSurvey();
    qb::Controller::onInit();
}

void MyjobsController::onReady() {
    qb::Controller::onReady();
    auto& nav = qb::Navigator::instance();
    const QVariantMap args = nav.arguments();
    if (args.isEmpty()) return;
    linkRouteId_ = nav.currentPageRouteId();
    // A numeric id (the notification's own JSON kind) is used as its text.
    lists_->isNotif = args.value(QStringLiteral("isNotif")).toString();
    lists_->leadId = args.value(QStringLiteral("leadId")).toString();
    if (lists_->isNotif() == kSurveyJobsLink) surveyJobs();
    else if (lists_->isNotif() == kEngineerJobsLink) surveyInstallation();
}

void MyjobsController::selectMenu(int index) {
    if (index != 0 && index != 1) return;
    lists_->searchController.renew();
    if (index == 0) {
        lists_->pageSurvey = 1;
        fetchListSurvey();
    } else {
        lists_->pageInstallation = 1;
        fetchListInstallation();
    }
    lists_->menuIndex = index;
}

QCoro::Task<> MyjobsController::fetchListSurvey() {
    if (!myJobsService_) co_return;
    QPointer<MyjobsController> self(this);
    MyjobsListState& s = *lists_;
    const int ticket = loads_->surveys.begin();
    s.isLoadingSurvey = true;
    // What the request carries is read before anything is awaited.
    const QString status = s.statusFilter();
    const int page = s.pageSurvey();
    const QString search = s.searchController.text();
    const auto reply = co_await myJobsService_->fetchListSurvey(status, page, search);
    if (!self || !loads_->surveys.isLatest(ticket)) co_return;
    if (reply && reply->status == true) {
        QList<myjobs::survey_list::Datum> rows = reply->data ? reply->data->data : QList<myjobs::survey_list::Datum>{};
        QList<std::optional<myjobs::survey_list::Surveyor>> mine;
        mine.reserve(rows.size());
        for (const auto& row : rows) mine.append(surveyorOfUser(row.surveyors, s.idUser()));
        // Rows, entries and meta of one reply go in together, entries first so a view reading
        // a row always finds its entry.
        s.mySurveyorList.assign(std::move(mine));
        s.surveyList.assign(std::move(rows));
        s.metaSurvey = reply->data && reply->data->meta ? *reply->data->meta : PageMeta{};
    }
    s.isLoadingSurvey = false;
}

void MyjobsController::fetchWithPaginationSurveyList(int page) {
    lists_->pageSurvey = page;
    fetchListSurvey();
}

QCoro::Task<> MyjobsController::fetchListInstallation() {
    if (!myJobsService_) co_return;
    QPointer<MyjobsController> self(this);
    MyjobsListState& s = *lists_;
    const int ticket = loads_->installations.begin();
    s.isLoadingInstallation = true;
    const int page = s.pageInstallation();
    const QString search = s.searchController.text();
    const auto reply = co_await myJobsService_->fetchListInstallation(page, search);
    if (!self || !loads_->installations.isLatest(ticket)) co_return;
    if (reply && reply->status == true) {
        s.installationList.assign(reply->data ? reply->data->data : QList<myjobs::installation_list::Datum>{});
        s.metaInstallation = reply->data && reply->data->meta ? *reply->data->meta : PageMeta{};
    }
    s.isLoadingInstallation = false;
}

void MyjobsController::fetchWithPaginationInstallationList(int page) {
    lists_->pageInstallation = page;
    fetchListInstallation();
}

QCoro::Task<> MyjobsController::fetchInfoSurvey(QString id) {
    if (!myJobsService_) co_return;
    const qb::RecordTicket life = lists_->openJob.ticket();
    const int veil = lists_->detailLoads.begin();
    lists_->isLoadingDetail = true;
    const auto reply = co_await myJobsService_->fetchInfoSurvey(id);
    // Another job opened since: its own load holds the veil.
    if (!life.lives()) co_return;
    MyjobsSurveyJobState& job = *surveyJob_;
    if (reply && reply->status == true) {
        job.infoSurvey.set(life, reply->data.value_or(myjobs::InfoSurvey{}));
        if (lists_->isNotif() == kSurveyJobsLink) {
            const myjobs::InfoSurvey& info = job.infoSurvey();
            // The job's own stage: the link may name a job past its survey.
            job.statusSub.set(life, info.statusSub.value_or(QStringLiteral("Survey")));
            const auto mine = surveyorOfUser(info.surveyors, lists_->idUser());
            job.statusSurveyor.set(life, mine ? mine->status.value_or(QString()) : QString());
            if (job.statusSurveyor() == u"Approved") {
                co_await fetchDetailSurvey(id);
                if (!life.lives()) co_return;
            }
        }
    } else {
        job.statusSurveyor.set(life, QString());
    }
    if (lists_->detailLoads.isLatest(veil)) lists_->isLoadingDetail = false;
}

QCoro::Task<> MyjobsController::fetchDetailSurvey(QString id) {
    if (!myJobsService_) co_return;
    const qb::RecordTicket life = lists_->openJob.ticket();
    const int veil = lists_->detailLoads.begin();
    lists_->isLoadingDetail = true;
    const auto reply = co_await myJobsService_->fetchDetailSurvey(id);
    if (!life.lives()) co_return;
    if (reply && reply->status == true) {
        surveyJob_->detailSurvey.set(life, reply->data.value_or(myjobs::DataSurvey{}));
        if (reply->data && reply->data->selfSurveyFlag) surveyJob_->selfSurveyFlag.set(life, *reply->data->selfSurveyFlag);
    }
    // The veil is the latest load's: an earlier one ending first leaves it up.
    if (lists_->detailLoads.isLatest(veil)) lists_->isLoadingDetail = false;
}

QCoro::Task<JobAnswer> MyjobsController::answerSurvey(bool approve) {
    JobAnswer answer;
    if (!myJobsService_) co_return answer;
    const qb::OwnTicket alive = loads_->own.ticket();
    const qb::RecordTicket life = lists_->openJob.ticket();
    const QString id = lists_->leadId();
    // Whether the service reported the failure itself, so the page does not say it twice.
    auto alerted = std::make_shared<bool>(false);
    const auto watch = connect(&qb::Alerts::instance(), &qb::Alerts::requested, this,
                               [alerted](qb::AlertKind kind, const QString&) {
                                   if (kind == qb::AlertKind::Failed) *alerted = true;
                               });
    std::optional<GlobalResponse> reply;
    if (approve) reply = co_await myJobsService_->fetchSurveyApproved(id);  // unguarded: the answer's own outcome
    else reply = co_await myJobsService_->fetchSurveyRejected(id);  // unguarded: the answer's own outcome
    // The answer's outcome goes back to the page whatever job is open now.
    if (reply) answer.message = reply->message.value_or(QString());
    answer.taken = reply && reply->status == true;
    if (!answer.taken && !reply) answer.failureText = *alerted ? QString() : qb::kUnknownNetworkError;
    else if (!answer.taken) answer.failureText = answer.message.isEmpty() ? qb::kUnknownNetworkError : answer.message;
    if (!alive.lives()) co_return answer;
    disconnect(watch);
    if (!answer.taken) co_return answer;
    // The list is the screen's; the job reloads only while it is still the one open.
    fetchListSurvey();
    if (!life.lives()) co_return answer;
    if (approve) fetchDetailSurvey(id);
    co_return answer;
}

QCoro::Task<JobAnswer> MyjobsController::fetchSurveyApproved() {
    return answerSurvey(true);
}

QCoro::Task<JobAnswer> MyjobsController::fetchSurveyRejected() {
    return answerSurvey(false);
}

QCoro::Task<> MyjobsController::openSurveyJob(int row) {
    MyjobsListState& s = *lists_;
    if (row < 0 || row >= s.surveyList.size()) co_return;
    const auto job = s.surveyList.at(row);
    const auto mine = row < s.mySurveyorList.size() ? s.mySurveyorList.at(row) : std::nullopt;
    const QString id = job.id.value_or(QString());
    // The page never shows the job opened before: what it reads starts empty.
    const qb::RecordTicket life = s.openJob.open();
    surveyJob_->statusSurveyor.set(life, mine ? mine->status.value_or(QString()) : QString());
    surveyJob_->statusSub.set(life, job.statusSub.value_or(QString()));
    s.leadId = id;
    if (surveyJob_->statusSurveyor() == u"Approved") co_await fetchDetailSurvey(id);
    else co_await fetchInfoSurvey(id);
    // One page per job: a job opened meanwhile pushes its own.
    if (!life.lives()) co_return;
    co_await pushJobPage(true, false);  // unguarded: the last step, the page's own push
}

QCoro::Task<> MyjobsController::openInstallationJob(int row) {
    MyjobsListState& s = *lists_;
    if (row < 0 || row >= s.installationList.size()) co_return;
    const QString id = s.installationList.at(row).id.value_or(QString());
    // The job is the open one from the start: the page's uploads never go to the job before.
    const qb::RecordTicket life = s.openJob.open();
    s.leadId = id;
    co_await fetchDetailInstallation(id);
    if (!life.lives()) co_return;
    co_await pushJobPage(false, false);  // unguarded: the last step, the page's own push
}

QCoro::Task<> MyjobsController::surveyJobs() {
    // No job named: nothing to open.
    if (lists_->leadId().isEmpty()) co_return;
    const qb::RecordTicket life = lists_->openJob.open();
    lists_->menuIndex = 0;
    co_await fetchInfoSurvey(lists_->leadId());
    if (!life.lives()) co_return;
    co_await pushJobPage(true, true);  // unguarded: the last step, the page's own push
}

QCoro::Task<> MyjobsController::surveyInstallation() {
    if (lists_->leadId().isEmpty()) co_return;
    const qb::RecordTicket life = lists_->openJob.open();
    lists_->menuIndex = 1;
    co_await fetchDetailInstallation(lists_->leadId());
    if (!life.lives()) co_return;
    co_await pushJobPage(false, true);  // unguarded: the last step, the page's own push
}

QCoro::Task<> MyjobsController::pushJobPage(bool survey, bool fromLink) {
    QPointer<MyjobsController> self(this);
    auto& nav = qb::Navigator::instance();
    const qb::OwnTicket alive = loads_->own.ticket();
    auto page = [self, alive, survey]() -> QWidget* {
        if (!self || !alive.lives()) return nullptr;
        return survey ? myjobspages::surveyJobPage(self) : myjobspages::installationJobPage(self);
    };
    const QString label = survey ? QStringLiteral("My Jobs Survey") : QStringLiteral("Installation");
    if (!fromLink) {
        nav.pushPage(page, label);
        co_return;
    }
    co_await nav.pushPageForResult(page, label);
    if (!alive.lives()) co_return;
    // The link's own load is over: later job loads take their rows' stage again.
    lists_->isNotif = QString();
    // Back to the screen the link was opened from: "/myjobs" goes with the page, unless it has
    // already left the stack (a log-out, a replaced stack).
    const int route = linkRouteId_;
    if (!route) co_return;
    QTimer::singleShot(0, &nav, [route] {
        auto& n = qb::Navigator::instance();
        if (n.contains(route)) n.popRoute(route);
    });
}
