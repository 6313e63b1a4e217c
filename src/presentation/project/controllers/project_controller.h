#pragma once
// The one controller of "/project": pages of approved projects with search and paging, the open
// project split into what its reports read, the progress figure, the report dialog (also opened
// by a link naming a project), and the members the survey and proposal reports read of their
// host. The reports never write on this host: every write capability is null.
#include "datalayers/service/local/cache_manager.h"
#include "platform/controller.h"
#include "presentation/crm/controllers/record_report_host.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CRMService;
class ProjectService;
namespace qb { class TabState; }
namespace project::project_list { struct Datum; }

struct ProjectListState;
struct ProjectOpenState;
struct ProjectReportState;
struct ProjectScreenState;
struct ProjectStageImages;

class ProjectController : public qb::Controller, public CacheManager, public RecordReportHost {
    Q_OBJECT
public:
    // Every field at its initial value; loads nothing.
    ProjectController();
    ~ProjectController() override;

    // The services, the signed-in user, the tab states; the list and the rate table started.
    void onInit() override;
    // The route's arguments; a "Project Report" link loads its project and opens its dialog.
    void onReady() override;
    void onClose() override { endOwnLifetime(); }

    // ---- State, by field group (the open project's record, documents and survey:
    // `RecordReportHost`). The list and the screen's own fields are free; the open project's
    // groups empty with each opening and take a ticket of it for every write. ----
    ProjectListState& list() const { return *list_; }
    ProjectScreenState& screen() const { return *screen_; }
    ProjectOpenState& open() const { return *open_; }
    // The seven stage picture lists of the open project.
    ProjectStageImages& stages() const { return *stages_; }
    ProjectReportState& reports() const { return *reports_; }

    ProjectService* projectService() const { return projectService_; }
    CRMService* crmService() const override { return crmService_; }
    // Tabs of the project report page (4), the survey report (3) and the proposal report (4).
    qb::TabState* controllerProject() const { return controllerProject_; }
    qb::TabState* controllerSurvey() const override { return controllerSurvey_; }
    qb::TabState* controllerProposal() const override { return controllerProposal_; }

    // `q_role` of the list: "admin" for "Administrator", "Sales Veltaro" and "Finance", else
    // "customer".
    static QString roleCode(const QString& role);

    // ---- Project list (only the latest load applies; `isLoadingList` until it ends) ----
    QCoro::Task<> fetchProjectList();
    // Sets `projectPage` and starts the load without waiting for it.
    void fetchWithPagination(int page);

    // ---- The open project (silent; true when the reply's `status` was). A good reply of another
    // project opens it: nothing of the project open before stays, and its late replies are
    // dropped. ----
    QCoro::Task<bool> fetchProjectDetail(QString id);
    QCoro::Task<> fetchDocumentList(QString id);
    // The progress of a project from its pictures, as whole-number text without "%".
    template <class Pictures>
    static QString countPercent(const Pictures& pictures);

    // ---- A list card tapped: the project loaded under the veil, then its report dialog headed
    // by number and site. A project that does not load changes nothing and opens nothing. A
    // card's pages never close "/project". ----
    QCoro::Task<> openProjectRow(int row);
    // The report dialog over the open project; returns its route id. Its pages close
    // `linkRoute` after them (0: none).
    int showReportDialog(const QString& heading, int linkRoute = 0);
    // The "/project" route a "Project Report" link opened (0 otherwise, and once a card has opened
    // a project).
    int linkRouteId() const { return linkRouteId_; }

    // ---- Report members (the record's own are `RecordReportHost`'s) ----
    QObject* hostObject() override { return this; }
    const qb::RxRead<QString>& isStatusCRM() override;
    const qb::RxRead<QString>& statusSub() override;
    const qb::RxRead<crm::lead_detail::DataDetail>& leadDetail() override;
    const qb::RxRead<bid::bid_detail::BidDetail>& bidDetail() override;
    const qb::RxRead<project::project_detail::ProjectDetail>& projectDetail() override;
    const qb::RxRead<bool>& directProject() override;
    const qb::RxRead<int>& depositAdjustment() override;
    const qb::RxRead<int>& durationAdjustment() override;
    const qb::RxRead<double>& currentTotal() override;
    void setDepositAdjustment(int percent) override;
    void setDurationAdjustment(int years) override;
    void setCurrentTotal(double total) override;
    qb::RxList<bid::rate_flexilease::Datum>& flexiLeaseRate() override;
    QCoro::Task<> fetchFlexileaseRate() override;
    qb::Rx<QString>& idCreated() override;

private:
    struct Loads;
    // What an opener sets with the project it opens, through that opening's ticket.
    using Opened = std::function<void(const qb::RecordTicket&)>;
    // Loads project `id`; when it opens, `opened` sets what the opener gives it.
    QCoro::Task<bool> loadProject(QString id, Opened opened);
    QCoro::Task<> openReportLink(QString id, Opened named);
    QCoro::Task<> openReportPage(int entry, QString label, int linkRoute);
    QString recordId() const override;

    std::unique_ptr<ProjectListState> list_;
    std::unique_ptr<ProjectScreenState> screen_;
    std::unique_ptr<ProjectOpenState> open_;
    std::unique_ptr<ProjectStageImages> stages_;
    std::unique_ptr<ProjectReportState> reports_;
    std::unique_ptr<Loads> loads_;
    ProjectService* projectService_ = nullptr;
    CRMService* crmService_ = nullptr;
    qb::TabState* controllerProject_ = nullptr;
    qb::TabState* controllerSurvey_ = nullptr;
    qb::TabState* controllerProposal_ = nullptr;
    int linkRouteId_ = 0;
};

#include "presentation/crm/controllers/crm_project_progress.h"

template <class Pictures>
QString ProjectController::countPercent(const Pictures& pictures) {
    return crmprogress::countPercent(pictures);
}
