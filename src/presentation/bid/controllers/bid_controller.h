#pragma once
// The one controller of "/bid" and of the bid page opened from it: the bids of the chosen stage
// with search and paging, the open bid and what its page derives from it, the four offer and
// finance decisions, and the members the survey and proposal reports read of their host. A bid
// is never in "Survey", so it offers no survey writes.
#include "datalayers/service/local/cache_manager.h"
#include "platform/controller.h"
#include "presentation/crm/controllers/building_report_host.h"
#include "presentation/crm/controllers/proposal_report_host.h"
#include "presentation/crm/controllers/survey_report_host.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>

class BidService;
class CRMService;
class CrmBuildingLoads;
class QWidget;
namespace qb { class TabState; }
namespace crm::calculation_detail { struct DataCalculation; }
namespace bid::bid_list { struct Datum; }

struct BidListState;
struct BidOpenState;
struct BidReportState;
struct CrmDocumentState;
struct CrmRecordState;
struct CrmSurveyState;

// The outcome of a decision: whether the server took it (`status` true), with its message.
struct BidDecision {
    bool taken = false;
    QString message;
};

class BidController : public qb::Controller,
                      public CacheManager,
                      public ProposalReportHost,
                      public SurveyReportHost,
                      public BuildingReportHost {
    Q_OBJECT
public:
    // Every field at its initial value; loads nothing.
    BidController();
    ~BidController() override;

    // The services, the signed-in user, the tab states; then the list and the rate table.
    void onInit() override;
    // The route's arguments; a "Bid Report" link loads its bid and offers its two reports.
    void onReady() override;

    // ---- State, by field group ----
    BidListState& list() const { return *list_; }
    BidOpenState& open() const { return *open_; }
    // The values derived from the open bid: surveyors, engineers, pictures, costs, discount,
    // minimum deposit, final price, product flag.
    CrmRecordState& record() const { return *record_; }
    // Quotations and engineering reports of the open bid, newest first.
    CrmDocumentState& documents() const { return *documents_; }
    // The open building, its pictures, values, "Others" and calculation.
    CrmSurveyState& survey() const { return *survey_; }
    BidReportState& reports() const { return *reports_; }

    BidService* bidService() const { return bidService_; }
    CRMService* crmService() const { return crmService_; }
    qb::TabState* controllerSurvey() const override { return controllerSurvey_; }
    qb::TabState* controllerProposal() const override { return controllerProposal_; }

    // `q_role` of the list: "admin" for "Administrator", "Sales Veltaro" and "Finance", else
    // "customer".
    static QString roleCode(const QString& role);

    // ---- Stage menu: 0 "Offer", 1 "Revised", 2 "Rejected", 3 "Approved" ----
    static constexpr int kStageCount = 4;
    static QString stageLabel(int index);
    // A menu choice: the search emptied, `menuIndex` and `statusSub` set ("Approval" for
    // "Approved"), page 1, the list reloaded (not awaited). The current entry reloads too.
    void selectMenu(int index);

    // ---- Bid list (only the latest load applies; `isLoadingList` until it ends) ----
    QCoro::Task<> fetchBidList();
    // Sets `bidPage` and starts the load without waiting for it.
    void fetchBidWithPagination(int page);

    // ---- The open bid (silent; true when the reply's `status` was) ----
    QCoro::Task<bool> fetchBidDetail(QString id);
    QCoro::Task<> fetchDocumentList(QString id);

    // ---- Decisions on `bidId`: the success text, the bid and then the list reloaded; a refusal
    // or no reply shows one red snackbar and changes nothing ----
    QCoro::Task<BidDecision> fetchSubmitApprovedOffer();
    QCoro::Task<BidDecision> fetchSubmitRejectedOffer();
    QCoro::Task<BidDecision> fetchSubmitApprovedFinance();
    QCoro::Task<BidDecision> fetchSubmitRejectedFinance();
    bool isDeciding() const { return decisionsRunning_ > 0; }
    // Who decides: in "Offer" "Administrator" and "Sales Veltaro", in "Approval" "Administrator"
    // and "Finance"; nobody in any other stage.
    static bool decides(const QString& stage, const QString& role);

    // ---- A list card tapped: the bid loaded under the veil, then its report dialog; once the
    // dialog has closed (a page chosen or not), its connections load. A bid that does not load
    // opens nothing and loads nothing more. ----
    QCoro::Task<> openBidRow(int row);
    // The bid title of a list row: number, version other than 1, site ("null" for what is absent).
    static QString rowTitle(const bid::bid_list::Datum& row);

    // ---- The report link ----
    // The "/bid" route a "Bid Report" link opened (0 otherwise).
    int linkRouteId() const { return linkRouteId_; }
    // The bid page over this controller, showing report `reportIndex` (0 survey, 1 proposal);
    // after a link, closing it closes "/bid" too, once a decision started from it has ended.
    QCoro::Task<> openBidPage(int reportIndex);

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
    // The connections of `bidId` as the CRM decodes them; a reply without `data` keeps the list.
    QCoro::Task<> fetchContectionList() override;
    // The same connections as the bid service decodes them.
    QCoro::Task<> fetchContectionListBid();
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
    // The building's calculation (the CRM's `calculationDetail`).
    qb::Rx<crm::calculation_detail::DataCalculation>& calculationData();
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

signals:
    // A decision has ended (taken or not).
    void decisionSettled();

private:
    struct Loads;
    enum class Decision { ApproveOffer, RejectOffer, ApproveFinance, RejectFinance };
    QCoro::Task<BidDecision> decide(Decision which);
    QCoro::Task<> openReportLink();
    int showReportDialog(const QString& heading);

    std::unique_ptr<BidListState> list_;
    std::unique_ptr<BidOpenState> open_;
    std::unique_ptr<CrmRecordState> record_;
    std::unique_ptr<CrmDocumentState> documents_;
    std::unique_ptr<CrmSurveyState> survey_;
    std::unique_ptr<BidReportState> reports_;
    std::unique_ptr<Loads> loads_;
    CrmBuildingLoads* buildingLoads_ = nullptr;
    BidService* bidService_ = nullptr;
    CRMService* crmService_ = nullptr;
    qb::TabState* controllerSurvey_ = nullptr;
    qb::TabState* controllerProposal_ = nullptr;
    int linkRouteId_ = 0;
    int decisionsRunning_ = 0;
};
