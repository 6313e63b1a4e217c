#pragma once
// The one controller of "/project": pages of approved projects with search and paging, the open
// project split into what its reports read, the progress figure, the report dialog (also opened
// by a link naming a project), and the members the survey and proposal reports read of their
// host. The reports never write on this host: every write capability is null.
#include "datalayers/service/local/cache_manager.h"
#include "platform/controller.h"
#include "presentation/crm/controllers/building_report_host.h"
#include "presentation/crm/controllers/proposal_report_host.h"
#include "presentation/crm/controllers/survey_report_host.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>

class CRMService;
class CrmBuildingLoads;
class ProjectService;
class QWidget;
namespace qb { class TabState; }
namespace project::project_list { struct Datum; }

struct CrmDocumentState;
struct CrmRecordState;
struct CrmSurveyState;
struct ProjectListState;
struct ProjectOpenState;
struct ProjectReportState;
struct ProjectStageImages;

class ProjectController : public qb::Controller,
                          public CacheManager,
                          public ProposalReportHost,
                          public SurveyReportHost,
                          public BuildingReportHost {
    Q_OBJECT
public:
    // Every field at its initial value; loads nothing.
    ProjectController();
    ~ProjectController() override;

    // The services, the signed-in user, the tab states; the list and the rate table started.
    void onInit() override;
    // The route's arguments; a "Project Report" link loads its project and opens its dialog.
    void onReady() override;

    // ---- State, by field group ----
    ProjectListState& list() const { return *list_; }
    ProjectOpenState& open() const { return *open_; }
    // Surveyors, engineers, installation pictures, cost groups, final price, product flag.
    CrmRecordState& record() const { return *record_; }
    // The seven stage picture lists of the open project.
    ProjectStageImages& stages() const { return *stages_; }
    // Quotations and engineering reports of the open project, newest first.
    CrmDocumentState& documents() const { return *documents_; }
    // The open building, its pictures, values, "Others" and calculation.
    CrmSurveyState& survey() const { return *survey_; }
    ProjectReportState& reports() const { return *reports_; }

    ProjectService* projectService() const { return projectService_; }
    CRMService* crmService() const { return crmService_; }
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

    // ---- The open project (silent; true when the reply's `status` was) ----
    QCoro::Task<bool> fetchProjectDetail(QString id);
    QCoro::Task<> fetchDocumentList(QString id);
    // The progress of a project from its pictures, as whole-number text without "%".
    template <class Pictures>
    static QString countPercent(const Pictures& pictures);

    // ---- A list card tapped: the project loaded under the veil, then its report dialog headed
    // by number and site. A project that does not load changes nothing and opens nothing. ----
    QCoro::Task<> openProjectRow(int row);
    // The report dialog over the open project; returns its route id.
    int showReportDialog(const QString& heading);
    // The "/project" route a "Project Report" link opened (0 otherwise).
    int linkRouteId() const { return linkRouteId_; }

    // ---- Report members ----
    QObject* hostObject() override { return this; }
    qb::Rx<QString>& isStatusCRM() override;
    qb::Rx<QString>& statusSub() override;
    qb::Rx<crm::lead_detail::DataDetail>& leadDetail() override;
    qb::Rx<bid::bid_detail::BidDetail>& bidDetail() override;
    qb::Rx<project::project_detail::ProjectDetail>& projectDetail() override;
    qb::Rx<bool>& isProductDirect() override;
    qb::Rx<bool>& directProject() override;
    qb::Rx<int>& depositAdjustment() override;
    qb::Rx<int>& durationAdjustment() override;
    qb::Rx<double>& currentTotal() override;
    qb::RxList<bid::rate_flexilease::Datum>& flexiLeaseRate() override;
    QCoro::Task<> fetchFlexileaseRate() override;
    qb::RxList<crm::lead_detail::Engineer>& selectEngineerLead() override;
    qb::RxList<crm::lead_detail::Engineer>& selectEngineer() override;
    qb::RxList<crm::lead_detail::Cover>& proposedInstallation() override;
    qb::RxList<crm::lead_document::Datum>& engineerReportFile() override;
    QCoro::Task<> downloadAndSaveFiles(QWidget* context, QStringList urls) override;
    qb::RxList<CrmCostLine>& harvestCost() override;
    qb::RxList<CrmCostLine>& convertCost() override;
    qb::RxList<CrmCostLine>& storeCost() override;
    qb::RxList<CrmCostLine>& enjoyCost() override;
    qb::RxList<CrmCostLine>& accessoriesCost() override;
    qb::RxList<CrmCostLine>& standardCost() override;
    qb::RxList<CrmCostLine>& otherCost() override;
    qb::Rx<std::int64_t>& totalAmountHarvest() override;
    qb::Rx<std::int64_t>& totalAmountConvert() override;
    qb::Rx<std::int64_t>& totalAmountStore() override;
    qb::Rx<std::int64_t>& totalAmountEnjoy() override;
    qb::Rx<std::int64_t>& totalAmountAccessories() override;
    qb::Rx<std::int64_t>& totalAmountStandard() override;
    qb::Rx<std::int64_t>& totalAmountOther() override;
    qb::Rx<QString>& totalFinalPriceValue() override;
    qb::RxList<crm::lead_document::Datum>& quatationList() override;

    qb::RxList<ReportSurveyor>& surveyorApproved() override;
    qb::Rx<QString>& idCreated() override;
    // The connections of `projectId`; a reply without `data` empties the list.
    QCoro::Task<> fetchContectionList() override;
    QCoro::Task<> fetchLeadBuildingList() override;
    QCoro::Task<bool> fetchLeadContactPersonEngineerList() override;
    qb::RxList<crm::connection_list::Datum>& gridLeadList() override;
    qb::RxList<crm::building_list::Datum>& buildingList() override;
    qb::RxList<crm::contact_person_list::Datum>& contactPersonEngineerList() override;
    TextFieldHolder& searchBuilding() override;
    qb::Rx<QString>& buildingId() override;
    QCoro::Task<bool> fetchLeadBuildingDetail() override;
    // Starts the detail, "Others" and calculation loads of `buildingId`; waits for none.
    QCoro::Task<> fetchLeadBuildingValue() override;
    int beginBuildingOpening(const QString& id) override;
    bool isLatestBuildingOpening(int ticket) const override;
    SurveyReportWrites* surveyWrites() override { return nullptr; }

    qb::Rx<crm::building_detail::BuildingDetail>& buildingDetail() override;
    qb::Rx<QString>& nameCategorySurvey() override;
    qb::Rx<double>& outsideValue() override;
    qb::Rx<double>& insideValue() override;
    qb::Rx<double>& electricalValue() override;
    qb::Rx<double>& othersValue() override;
    qb::Rx<double>& calculationValue() override;
    BuildingEdits* buildingEdits() override { return nullptr; }
    OthersSubjectWrites* othersWrites() override { return nullptr; }
    qb::RxList<crm::building_detail::Image>& outsideOne() override;
    qb::RxList<crm::building_detail::Image>& outsideTwo() override;
    qb::RxList<crm::building_detail::Image>& outsideThree() override;
    qb::RxList<crm::building_detail::Image>& outsideFour() override;
    qb::RxList<crm::building_detail::Image>& insideOne() override;
    qb::RxList<crm::building_detail::Image>& electricalOne() override;
    qb::RxList<crm::building_detail::Image>& electricalTwo() override;
    qb::RxList<crm::building_detail::Image>& electricalThree() override;
    qb::RxList<crm::building_detail::Image>& electricalFour() override;
    qb::RxList<crm::building_detail::Image>& electricalFive() override;
    SurveyPictureWrites* surveyPictureWrites() override { return nullptr; }
    qb::RxList<crm::other_detail::Datum>& otherBuildingSurvey() override;
    QCoro::Task<bool> fetchLeadBuildingDetailOther() override;
    qb::Rx<bool>& calculationSurveyData() override;
    qb::Rx<int>& roofsLength() override;
    qb::RxList<TextField>& pvPanel() override;
    qb::RxList<TextField>& quantityPv() override;
    qb::RxList<TextField>& descPv() override;
    TextFieldHolder& dcCable() override;
    TextFieldHolder& acCable() override;
    TextFieldHolder& inverterType() override;
    TextFieldHolder& inverterQty() override;
    qb::RxList<crm::calculation_detail::Image>& pvImage() override;
    qb::Rx<double>& totalPvPanel() override;
    qb::Rx<double>& totalQuantityPv() override;
    qb::Rx<bool>& isEdit() override;
    QCoro::Task<bool> fetchLeadBuildingDetailCalculation() override;
    void calculateTotal() override;

private:
    struct Loads;
    QCoro::Task<> openReportLink();
    QCoro::Task<> openReportPage(int entry, QString label);
    void clearSurveyPart();

    std::unique_ptr<ProjectListState> list_;
    std::unique_ptr<ProjectOpenState> open_;
    std::unique_ptr<CrmRecordState> record_;
    std::unique_ptr<ProjectStageImages> stages_;
    std::unique_ptr<CrmDocumentState> documents_;
    std::unique_ptr<CrmSurveyState> survey_;
    std::unique_ptr<ProjectReportState> reports_;
    std::unique_ptr<Loads> loads_;
    CrmBuildingLoads* buildingLoads_ = nullptr;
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
