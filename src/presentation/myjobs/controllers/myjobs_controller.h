#pragma once
// The one state holder of My Jobs: the "/myjobs" screen, its survey and installation job lists
// and every job page opened from them. The state lives in one object per field group
// (myjobs_*_state.h); the operations are spread over myjobs_controller*.cpp by the same groups.
#include "datalayers/service/local/cache_manager.h"
#include "platform/controller.h"

#include <QCoroTask>
#include <QString>

#include <memory>

class CRMService;
class MYJOBSService;
class QWidget;
namespace qb { class TabState; }

struct MyjobsInstallationState;
struct MyjobsListState;
struct MyjobsSurveyJobState;

// The outcome of the surveyor's answer to a job.
struct JobAnswer {
    // The server took the answer (`status` true).
    bool taken = false;
    // The reply's message, when a reply came.
    QString message;
    // What a refusal shows: the reply's message, else "An unknown network error has occurred";
    // empty when the service has already said so.
    QString failureText;
};

class MyjobsController : public qb::Controller, public CacheManager {
    Q_OBJECT
public:
    // Sets every field to its initial value; loads nothing.
    MyjobsController();
    ~MyjobsController() override;

    // The services, the signed-in user, the tab states; then the survey list load.
    void onInit() override;
    // A job notification's arguments: the job loaded beside the list and its page opened.
    void onReady() override;

    // ---- State, by field group ----
    MyjobsListState& lists() const { return *lists_; }
    MyjobsSurveyJobState& surveyJob() const { return *surveyJob_; }
    MyjobsInstallationState& installation() const { return *installation_; }

    // ---- Services and tab states (set by onInit; null before) ----
    MYJOBSService* myJobsService() const { return myJobsService_; }
    CRMService* crmService() const { return crmService_; }
    // "Survey", "Survey Picture", "Grid Connection".
    qb::TabState* controllerSurvey() const { return controllerSurvey_; }
    // "Engineer", "Engineering Report".
    qb::TabState* controllerInstallation() const { return controllerInstallation_; }

    // ---- Menu ----
    // A tap on "Survey" (0) or "Installation" (1): the search emptied, the list's page 1 loaded,
    // the entry shown. The status filter stays.
    void selectMenu(int index);

    // ---- Job lists (a reply counts only for the latest load of its list) ----
    QCoro::Task<> fetchListSurvey();
    // Sets the page and starts the load without waiting for it.
    void fetchWithPaginationSurveyList(int page);
    QCoro::Task<> fetchListInstallation();
    void fetchWithPaginationInstallationList(int page);

    // ---- Survey job ----
    // The job before approval; from a notification also the surveyor's status and, when
    // "Approved", the full job.
    QCoro::Task<> fetchInfoSurvey(QString id);
    QCoro::Task<> fetchDetailSurvey(QString id);
    // The surveyor's answer on `leadId`; when taken, the list (and after an approval the job)
    // reloads. Shows nothing itself.
    QCoro::Task<JobAnswer> fetchSurveyApproved();
    QCoro::Task<JobAnswer> fetchSurveyRejected();

    // ---- Installation job ----
    QCoro::Task<> fetchDetailInstallation(QString id);

    // ---- Opening a job ----
    // Row `row` of the survey list: status, stage and id set, the job loaded, its page pushed.
    QCoro::Task<> openSurveyJob(int row);
    // Row `row` of the installation list: the job loaded, its page pushed, `leadId` set.
    QCoro::Task<> openInstallationJob(int row);
    // The deep links: the job loaded, its page pushed and awaited, then "/myjobs" closed.
    QCoro::Task<> surveyJobs();
    QCoro::Task<> surveyInstallation();
    // The "/myjobs" route a deep link opened (0 otherwise).
    int linkRouteId() const { return linkRouteId_; }

private:
    struct Loads;
    QCoro::Task<> pushJobPage(bool survey, bool awaited);
    QCoro::Task<JobAnswer> answerSurvey(bool approve);

    std::unique_ptr<MyjobsListState> lists_;
    std::unique_ptr<MyjobsSurveyJobState> surveyJob_;
    std::unique_ptr<MyjobsInstallationState> installation_;
    std::unique_ptr<Loads> loads_;
    MYJOBSService* myJobsService_ = nullptr;
    CRMService* crmService_ = nullptr;
    qb::TabState* controllerSurvey_ = nullptr;
    qb::TabState* controllerInstallation_ = nullptr;
    int linkRouteId_ = 0;
};
