#pragma once
// The one state holder of the CRM: the "/crm" screen, its lists and every page a lead, bid or
// project opens from it. The state lives in one object per field group (crm_*_state.h); the
// operations are spread over crm_controller*.cpp by the same groups.
#include "datalayers/service/local/cache_manager.h"
#include "platform/controller.h"
#include "platform/open_record.h"
#include "presentation/crm/controllers/crm_project_progress.h"
#include "presentation/crm/controllers/building_edits.h"
#include "presentation/crm/controllers/building_report_host.h"
#include "presentation/crm/controllers/grid_connection_host.h"
#include "presentation/crm/controllers/others_subject_writes.h"
#include "presentation/crm/controllers/proposal_report_host.h"
#include "presentation/crm/controllers/survey_report_host.h"
#include "presentation/crm/controllers/survey_picture_writes.h"
#include "presentation/crm/controllers/survey_report_writes.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>

class BidService;
class CRMService;
class ContactService;
class FormKey;
class ProjectService;
class QWidget;
namespace qb { class TabState; }
namespace contact::contact_list { struct Datum; }
namespace crm::bill_list { struct Datum; }
namespace crm::lead_list { struct Datum; }
namespace bid::bid_list { struct Datum; }
namespace project::project_list { struct Datum; }
namespace crmopen { struct Menu; }
namespace gridwork { class GridWork; }

struct CrmBidState;
struct CrmContactPersonState;
struct CrmDocumentState;
struct CrmGridState;
struct CrmLeadDetailState;
struct CrmLeadFormState;
struct CrmLeadListState;
struct CrmMenuState;
struct CrmProjectState;
struct CrmProposalState;
struct CrmRecordState;
struct CrmSharedState;
struct CrmSurveyState;
struct CrmTechnicalState;
struct CrmYearlyEnjoyState;

class CrmController : public qb::Controller,
                      public CacheManager,
                      public ProposalReportHost,
                      public SurveyReportHost,
                      public SurveyReportWrites,
                      public BuildingReportHost,
                      public BuildingEdits,
                      public OthersSubjectWrites,
                      public SurveyPictureWrites,
                      public GridConnectionHost,
                      public EngineeringReportPruning {
    Q_OBJECT
public:
    // Sets every field to its initial value; loads nothing.
    CrmController();
    ~CrmController() override;

    void onInit() override;
    // A deep link: the record named by the route's arguments, loaded and offered in its dialog.
    void onReady() override;

    // ---- State, by field group ----
    CrmMenuState& menu() const { return *menu_; }
    CrmSharedState& shared() const { return *shared_; }
    CrmLeadListState& leads() const { return *leads_; }
    CrmLeadFormState& leadForm() const { return *leadForm_; }
    CrmLeadDetailState& detail() const { return *detail_; }
    CrmBidState& bids() const { return *bids_; }
    CrmProjectState& projects() const { return *projects_; }
    CrmTechnicalState& technical() const { return *technical_; }
    CrmYearlyEnjoyState& yearlyEnjoy() const { return *yearlyEnjoy_; }
    CrmDocumentState& documents() const { return *documents_; }
    CrmProposalState& proposal() const { return *proposal_; }
    CrmRecordState& record() const { return *record_; }
    CrmContactPersonState& contactPersons() const { return *contactPersons_; }
    CrmGridState& grid() const { return *grid_; }
    CrmSurveyState& survey() const { return *survey_; }

    // ---- Tab states (made by onInit; null before) ----
    qb::TabState* controllerSurvey() const override { return controllerSurvey_; }
    qb::TabState* controllerProposal() const override { return controllerProposal_; }
    qb::TabState* controllerCommision() const { return controllerCommision_; }
    qb::TabState* controllerBid() const { return controllerBid_; }
    qb::TabState* controllerProject() const { return controllerProject_; }
    qb::TabState* controllerPrint() const { return controllerPrint_; }
    FormKey* formKey() const { return formKey_; }

    // ---- Rules ----
    // "Administrator", "Sales Veltaro", "Finance" and "Engineer Veltaro" work on every record.
    static bool isBackOfficeRole(const QString& role);
    // `q_role` of the lists and exports: "admin" for the back office, "creator" otherwise.
    static QString roleFilter(const QString& role);
    QString roleFilter() const;
    // The id an operation on the open record uses: `projectId` for a "Project", `bidId` for a
    // "Bid", `leadId` otherwise.
    QString openRecordId() const;
    // True only when both the signed-in user's id and `creatorId` are known and equal.
    bool isCreatedBySignedInUser(const QString& creatorId) const;

    // ---- Master lists ----
    QCoro::Task<> fetchListSystemType();
    QCoro::Task<> fetchListLeadCategory();
    QCoro::Task<> fetchListLeadType();
    QCoro::Task<> fetchListCostumerGroup();

    // ---- Lead list, paging, deletion, export ----
    QCoro::Task<> fetchLeadList();
    // Sets `leadPage` and starts the load without waiting for it.
    void fetchLeadsWithPagination(int page);
    QCoro::Task<> fetchDeleteCRM();
    QCoro::Task<> fetchExportLead();
    QCoro::Task<> downloadAndSaveFiles(QWidget* context, QStringList urls) override;

    // ---- Lead form: the contact look-ups, add and edit ----
    // The first 100 contacts, then the search list; silent.
    QCoro::Task<> fetchListContact();
    // The contacts whose e-mail or name holds `searchContact`'s text (any letter case).
    QList<contact::contact_list::Datum> findContactList();
    // Empties the address list at once, then loads the first 100 addresses of `contactId`.
    QCoro::Task<> fetchContactAddress(QString contactId);
    // Stores the form as a new lead; true when the reply's `status` was.
    QCoro::Task<bool> fetchAddLead();
    // Stores the form on the lead `leadId`; true when the reply's `status` was.
    QCoro::Task<bool> fetchEditLead();
    // The form in edit mode, filled from `leadDetail` (contacts and addresses loaded first).
    QCoro::Task<> prepareEditLead();

    // ---- Opening a record ----
    // A lead row tapped: loaded by its stage, then its dialog offered. True when it loaded.
    QCoro::Task<bool> openLeadRow(crm::lead_list::Datum row);
    // A row of the bid or project tab tapped: its ids and stage set, the record loaded, then its
    // dialog offered under `heading` (the row's title). True when it loaded.
    QCoro::Task<bool> openBidRow(bid::bid_list::Datum row, QString heading);
    QCoro::Task<bool> openProjectRow(project::project_list::Datum row, QString heading);
    // The lead or project just stored or edited (the open record) loaded: a lead for "Draft", a
    // project's detail; a failure is said in red. True when it loaded.
    QCoro::Task<bool> loadStoredLead();
    QCoro::Task<bool> loadStoredProject();
    // The open record loaded again as its pages show it: a bid or a project by its detail, a lead
    // by its stage ("Draft", "Survey", "Commission", else the proposal load).
    QCoro::Task<bool> reloadOpenRecord();
    // A ticket of the controller's own lifetime: it dies only with the controller (a page's flow
    // that ends whatever record opens meanwhile, a write's busy flag).
    qb::OwnTicket ownTicket() const;
    // The dialog of the record opened last (`recordMenuReady` tells when to show it).
    const crmopen::Menu& recordMenu() const { return *recordMenu_; }
    // The "/crm" route a deep link pushed, which a page that leaves closes too (0 for a row).
    int linkRouteId() const { return linkRouteId_; }
    // The open record's buildings; a failure keeps the list.
    QCoro::Task<> fetchLeadBuildingList();

    // ---- Buildings and survey progress (silent on failure unless said; true when the reply's
    // `status` was) ----
    // Adds `buildingName`'s text to `leadId`, then reloads the list.
    QCoro::Task<bool> fetchLeadBuildingListAdd();
    // The open building: `buildingDetail`, the ten picture lists and, by stage, the three
    // picture values.
    QCoro::Task<bool> fetchLeadBuildingDetail() override;
    // Clears the fields of the building open before (pictures, values, "Others", calculation).
    int beginBuildingOpening(const QString& id) override;
    bool isLatestBuildingOpening(int ticket) const override { return isCurrentOpening(ticket); }
    // Renames `buildingId` to `buildingName`'s text, then reloads the building and the list.
    QCoro::Task<bool> fetchLeadBuildingDetailEdit() override;
    // Removes `buildingId` from `leadId`, then reloads the list; a refusal or failure says so in red.
    QCoro::Task<bool> fetchLeadBuildingDetailDelete() override;
    // Starts the detail, "Others" and calculation loads of `buildingId`, in this order, and
    // returns at once; a later start makes the replies of these loads count for nothing.
    QCoro::Task<> fetchLeadBuildingValue();
    // Stores the mean of the five values as `buildingId`'s progress, then reloads the list.
    QCoro::Task<bool> fetchUpdateBuilding();
    // A building card tapped: `buildingId` set, the building's fields emptied, its loads started.
    void openBuilding(const QString& buildingId);
    // The building page closed: in "Survey", once that opening's three loads have all
    // succeeded, its progress is stored; a failed load or a building opened since sends nothing.
    QCoro::Task<bool> closeBuilding();
    // Hands the survey of `leadId` on to the proposal, then reloads the proposal and the list.
    // A refusal says so in red.
    QCoro::Task<bool> fetchSubmitSurveyLead();

    // ---- Survey pictures and the shared file pickers ----
    // Uploads the chosen files with `descUploadSurvey` as pictures of the open building; without
    // a choice nothing is sent.
    QCoro::Task<bool> fetchAddImageBuilding(QString category, QString categorySub) override;
    QCoro::Task<bool> fetchDeleteImageBuilding(QString pictureId) override;
    // The upload dialog of a picture card opens: a fresh notes field, an empty choice of files.
    void openSurveyPictureUpload() override;
    // Several pictures, videos or documents into `imageFileMulti`; one document into
    // `imageFile`. A cancelled pick changes nothing.
    void pickImagMultiple(QWidget* parent) override;
    void pickImageSingleDocument(QWidget* parent);
    static const QStringList& multipleFileExtensions();
    static const QStringList& documentExtensions();
    static const QStringList& pictureExtensions();

    // ---- PV calculation and "Others" subjects of the open building ----
    // Fills the calculation fields from the stored record, starting from empty ones.
    QCoro::Task<bool> fetchLeadBuildingDetailCalculation() override;
    // The two totals over the first `roofsLength` roofs.
    void calculateTotal() override;
    // One JSON text per roof, "Roof 1" to "Roof n", into `roofsJson`.
    void genrateRoofs(int roofs);
    // The `roofs` field of the save: every entry of `roofsJson` as a member of one object.
    QString roofsText() const;
    // Saves the roofs, cables, inverter and the files the calculation's attach dialog chose;
    // true when the reply's `status` was. On success the calculation reloads (not awaited).
    QCoro::Task<bool> fetchCalculationUpdate();
    // A roof of "0" Wp, "0" pieces and no description after the last; removing roof `index`
    // moves the roofs behind it up and sums the totals again.
    void addRoof();
    void removeRoof(int index);
    // The calculation's attach dialog's choice: `pickImagMultiple`, and the files it picked count
    // as the calculation's until anything else changes `imageFileMulti`.
    void pickCalculationFiles(QWidget* parent);
    // The files the next calculation save uploads: `imageFileMulti` while it holds the
    // calculation's choice, else none.
    QStringList calculationFiles() const;
    QCoro::Task<bool> fetchLeadBuildingDetailOther() override;
    QCoro::Task<bool> fetchAddImageBuildingOther() override;
    QCoro::Task<bool> fetchDeleteOther(QString subjectId);

    // ---- Engineering contact persons (silent on failure; true when the reply's `status` was) ----
    // The open record's contact persons.
    QCoro::Task<bool> fetchLeadContactPersonEngineerList();
    // The dialog's three fields onto `leadId` (new, or `contactPersonEngineerId`), then the list.
    QCoro::Task<bool> fetchLeadContactPersonEngineerListAdd();
    QCoro::Task<bool> fetchLeadContactPersonEngineerListEdit();
    QCoro::Task<bool> fetchLeadContactPersonEngineerListDelete();

    // ---- Lead detail ----
    // Loads a lead for "Draft": the record, its flag, priority, surveyors and covers; silent.
    QCoro::Task<bool> fetchLeadDetail(QString leadId);
    // Stores `priority` and `surveyorIds` on `leadId`, then reloads the lead and the list.
    QCoro::Task<bool> fetchEditDetailLead();
    // Hands `leadId` to the survey, then reloads it for "Survey" and the list; true on success.
    QCoro::Task<bool> fetchSubmitDetailLead();
    // Loads a lead for "Survey": the record, its flag and covers; silent.
    QCoro::Task<bool> fetchLeadSurvey(QString leadId);

    // ---- Documents and PDF reports of the open record ----
    // The record's quotations and engineering reports, newest first; silent.
    QCoro::Task<> fetchDocumentList(QString recordId);
    // Uploads `imageFile` as a quotation of the open record; true when the reply's `status` was.
    QCoro::Task<bool> fetchAddDocument();
    QCoro::Task<bool> fetchDeleteDocument(QString documentId) override;
    // The report family: `isPrinting`, `printStatus` and `printUrl` follow the call.
    QCoro::Task<> fetchPrintPDF(QString kind);
    QCoro::Task<> fetchPrintPDFAllReport(QString kind);
    QCoro::Task<> fetchPrintPDFProjectReport(QString kind);
    QCoro::Task<> fetchPrintPDFSurveyReport(QString kind);
    QCoro::Task<> fetchPrintPDFSingleSurveyReport(QString kind, QString itemId);

    // ---- The record loaders (silent; `isLoadingDetail` while they run; true when the reply's
    // `status` was) ----
    // Each fills the proposal, commission, cost, flexilease and picture fields its stage needs
    // from the record, in its own order, up to the first value the record lacks.
    QCoro::Task<bool> fetchLeadProposal(QString id);
    QCoro::Task<bool> fetchLeadCommission(QString id);
    QCoro::Task<bool> fetchBidDetail(QString id);
    QCoro::Task<bool> fetchProjectDetail(QString id);

    // ---- Proposal stage ----
    // The engineer users, then the search list; silent.
    QCoro::Task<> fetchListContactEngineer();
    // The engineers whose e-mail or name holds `searchContact`'s text (any letter case).
    void findContactEngineer();
    // Each write is true when the reply's `status` was.
    // Stores `costRequest` and the discount on the open lead (a bid or project sends nothing).
    QCoro::Task<bool> fetchUpdateDiscountCost();
    // Sets the open record's products "Direct" or "Indirect" with the final amount and VAT.
    QCoro::Task<bool> fetchUpdateDirectProduct(QString leadType);
    QCoro::Task<bool> fetchAddEngineer();
    // Moves `leadId` on to "Commission", then reloads it and the list.
    QCoro::Task<bool> fetchSubmitProposalApprove();
    // Sends `leadId` back to "Draft", then reloads it and the list; true on success.
    QCoro::Task<bool> fetchSubmitProposalRevise();
    QCoro::Task<bool> fetchDeleteImageProposedInstallation(QString imageId) override;

    // ---- Commission stage ----
    QCoro::Task<bool> fetchCommissionDeposit();
    QCoro::Task<bool> fetchSurveyorCommission();
    // Hands the commission of `leadId` on (the lead becomes a bid), then shows the bid list with
    // the leads and bids reloaded; `isSubmitting` holds until both have. True on success.
    QCoro::Task<bool> fetchCommissionSubmit();

    // ---- Bids ----
    QCoro::Task<> fetchFlexileaseRate() override;
    QCoro::Task<> fetchBidList();
    // Sets `bidPage` and starts the load without waiting for it.
    void fetchBidWithPagination(int page);
    QCoro::Task<> fetchExportBid();
    QCoro::Task<bool> fetchFlexileaseOffer();
    QCoro::Task<bool> fetchUpdateProposalRevisionCost();
    QCoro::Task<bool> fetchUpdateProposalRevisionEngineer();
    QCoro::Task<bool> fetchSubmitProposalRevision();
    QCoro::Task<bool> fetchUpdateSalesRevision();
    QCoro::Task<bool> fetchSubmitSalesRevision();

    // ---- Projects ----
    QCoro::Task<> fetchProjectList();
    // Sets `paggingProjectList` and starts the load without waiting for it.
    void fetchProjectWithPagination(int page);
    QCoro::Task<> fetchExportProject();
    // The direct project form as a new project; `isAddProjectSuccess` keeps the outcome.
    QCoro::Task<bool> fetchAddProject();
    // The direct project form onto `projectId`.
    QCoro::Task<bool> fetchUpdateProject();
    QCoro::Task<bool> fetchAddImageProject(QString category, QString categorySub);
    // The cover of the open record (the three texts are not sent: it is always a cover).
    QCoro::Task<bool> fetchAddImageProjectSingle(QString category, QString categorySub, QString desc);
    QCoro::Task<bool> fetchDeleteImageProject(QString pictureId);
    // The progress of a project's pictures, a whole number without "%".
    template <class Pictures>
    static QString countPercent(const Pictures& pictures);

    // ---- Grid connections of the open record (forwarded to the shared grid work; the CRM's
    // refusals of an add and a specification save show its own texts) ----
    gridwork::GridWork& gridWork() const override;
    // The pages' host: the CRM's groups, `imageFile`, the record's survey rules.
    QObject* gridHostObject() override { return this; }
    CrmGridState& gridConnections() const override { return *grid_; }
    CrmTechnicalState& gridTechnical() const override { return *technical_; }
    CrmYearlyEnjoyState& gridYearly() const override { return *yearlyEnjoy_; }
    qb::Rx<QString>& connectionPicture() const override;
    TextFieldHolder& connectionPictureDesc() const override;
    void pickConnectionPicture(QWidget* parent) override { pickImageSinglePhoto(parent); }
    bool showsConnectionList() const override { return true; }
    bool takesNewConnections() const override;
    int emptyAddButtonHeight() const override { return 40; }
    crmgrid::CardPermissions connectionPermissions(const QString& createdBy, bool hasPicture) const override;
    bool editsGridData() const override;
    void listenGridRules(QObject* context, std::function<void()> again) override;
    // The open record's connections (up to 100) into `gridLeadList`; a failure keeps the list.
    QCoro::Task<> fetchContectionList();
    // Adds `connectionName` to `leadId` and selects it; a refusal keeps the name. True on success.
    QCoro::Task<bool> fetchConnectionAdd();
    // The add dialog's "Save": the add, then the tariff groups and the new connection's
    // technical data, then page 1. Nothing opens after a refused add.
    QCoro::Task<bool> submitConnectionAdd();
    QCoro::Task<bool> fetchConnectionDelete(QString connectionId);
    // Uploads `imageFile` with `descUploadSurvey` as the connection's picture; no file sends nothing.
    QCoro::Task<bool> fetchSaveImageConnection(QString connectionId);
    // The same upload; the old picture is deleted only once the new one is stored.
    QCoro::Task<bool> fetchChangeImageConnection(QString connectionId, QString oldPictureId);
    QCoro::Task<> fetchDeleteImageConnection(QString pictureId);
    // One picture file into `imageFile`; a cancelled pick changes nothing.
    void pickImageSinglePhoto(QWidget* parent);
    // The upload dialog opens with no file and an empty description.
    void openConnectionUpload();
    // Selects the connection and opens page 1 once its technical data loaded (the tariff groups
    // load alongside when `loadRates`); otherwise the list stays.
    QCoro::Task<bool> openTechnicalSpesification(QString connectionId, bool loadRates = true);
    // Selects the connection, loads its yearly enjoy information and bills, opens page 2.
    QCoro::Task<bool> openYearEnjoyInfo(QString connectionId);

    // ---- Technical specification of the selected connection ----
    QCoro::Task<> fetchRate();
    QCoro::Task<bool> fetchConnectionTechnicalSpesification(QString connectionId);
    // Saves the page; back to the list on success, the page and its edits stay otherwise.
    QCoro::Task<bool> fetchConnectionTechnicalSpesificationUpdate();
    // A tariff group chosen in the dropdown: its units, no unit chosen.
    void chooseRate(const QString& rateId);

    // ---- Yearly enjoy information and bills of the selected connection ----
    QCoro::Task<bool> fetchConnectionYearEnjoyInfo(QString connectionId);
    QCoro::Task<bool> fetchConnectionEditYearEnjoyInfo();
    QCoro::Task<bool> fetchConnectionBill(QString connectionId);
    QCoro::Task<bool> fetchConnectionAddBill();
    QCoro::Task<bool> fetchConnectionEditDetailBill(QString billId);
    // Loads the bill into the dialog's fields and only then sets `billId`; false when it failed.
    QCoro::Task<bool> openBillEdit(QString billId);
    QCoro::Task<bool> fetchConnectionEditBill();
    QCoro::Task<bool> fetchConnectionDeleteBill(QString billId);

    // ---- Report hosting: the members the report pages and the record panel read ----
    QObject* hostObject() override { return this; }
    const qb::RxRead<QString>& isStatusCRM() override;
    const qb::RxRead<QString>& statusSub() override;
    const qb::RxRead<crm::lead_detail::DataDetail>& leadDetail() override;
    const qb::RxRead<bid::bid_detail::BidDetail>& bidDetail() override;
    const qb::RxRead<project::project_detail::ProjectDetail>& projectDetail() override;
    const qb::RxRead<bool>& isProductDirect() override;
    const qb::RxRead<bool>& directProject() override;
    const qb::RxRead<int>& depositAdjustment() override;
    const qb::RxRead<int>& durationAdjustment() override;
    const qb::RxRead<double>& currentTotal() override;
    void setDepositAdjustment(int percent) override;
    void setDurationAdjustment(int years) override;
    void setCurrentTotal(double total) override;
    qb::RxList<bid::rate_flexilease::Datum>& flexiLeaseRate() override;
    const qb::RxRead<QList<crm::lead_detail::Engineer>>& selectEngineerLead() override;
    const qb::RxRead<QList<crm::lead_detail::Engineer>>& selectEngineer() override;
    const qb::RxRead<QList<crm::lead_detail::Cover>>& proposedInstallation() override;
    const qb::RxRead<QList<crm::lead_document::Datum>>& engineerReportFile() override;
    // The survey report's members; the operations it calls are the ones above.
    const qb::RxRead<QList<ReportSurveyor>>& surveyorApproved() override;
    qb::Rx<QString>& idCreated() override;
    const qb::RxRead<QList<crm::connection_list::Datum>>& gridLeadList() override;
    const qb::RxRead<QList<crm::building_list::Datum>>& buildingList() override;
    const qb::RxRead<QList<crm::contact_person_list::Datum>>& contactPersonEngineerList() override;
    TextFieldHolder& searchBuilding() override;
    const qb::RxRead<QString>& buildingId() override;
    SurveyReportWrites* surveyWrites() override { return this; }
    TextFieldHolder& buildingName() override;
    TextFieldHolder& contactPersonEngineerName() override;
    TextFieldHolder& contactPersonEngineerPhone() override;
    TextFieldHolder& contactPersonEngineerDesc() override;
    void chooseContactPersonEngineer(const QString& id) override;
    const qb::RxRead<QList<CrmCostLine>>& harvestCost() override;
    const qb::RxRead<QList<CrmCostLine>>& convertCost() override;
    const qb::RxRead<QList<CrmCostLine>>& storeCost() override;
    const qb::RxRead<QList<CrmCostLine>>& enjoyCost() override;
    const qb::RxRead<QList<CrmCostLine>>& accessoriesCost() override;
    const qb::RxRead<QList<CrmCostLine>>& standardCost() override;
    const qb::RxRead<QList<CrmCostLine>>& otherCost() override;
    const qb::RxRead<std::int64_t>& totalAmountHarvest() override;
    const qb::RxRead<std::int64_t>& totalAmountConvert() override;
    const qb::RxRead<std::int64_t>& totalAmountStore() override;
    const qb::RxRead<std::int64_t>& totalAmountEnjoy() override;
    const qb::RxRead<std::int64_t>& totalAmountAccessories() override;
    const qb::RxRead<std::int64_t>& totalAmountStandard() override;
    const qb::RxRead<std::int64_t>& totalAmountOther() override;
    const qb::RxRead<QString>& totalFinalPriceValue() override;
    const qb::RxRead<QList<crm::lead_document::Datum>>& quatationList() override;
    // A building's read-only report pages; the loads and `calculateTotal` are the ones above.
    qb::RecordTicket surveyTicket() const override;
    const qb::RxRead<crm::building_detail::BuildingDetail>& buildingDetail() override;
    const qb::RxRead<QString>& nameCategorySurvey() override;
    void chooseCategory(const QString& name) override;
    const qb::RxRead<QList<crm::building_detail::Image>>& outsideOne() override;
    const qb::RxRead<QList<crm::building_detail::Image>>& outsideTwo() override;
    const qb::RxRead<QList<crm::building_detail::Image>>& outsideThree() override;
    const qb::RxRead<QList<crm::building_detail::Image>>& outsideFour() override;
    const qb::RxRead<QList<crm::building_detail::Image>>& insideOne() override;
    const qb::RxRead<QList<crm::building_detail::Image>>& electricalOne() override;
    const qb::RxRead<QList<crm::building_detail::Image>>& electricalTwo() override;
    const qb::RxRead<QList<crm::building_detail::Image>>& electricalThree() override;
    const qb::RxRead<QList<crm::building_detail::Image>>& electricalFour() override;
    const qb::RxRead<QList<crm::building_detail::Image>>& electricalFive() override;
    SurveyPictureWrites* surveyPictureWrites() override { return this; }
    // The picture checklist's upload state (shared by every multi-file upload).
    qb::Rx<QString>& userRole() override;
    qb::RxList<QString>& imageFileMulti() override;
    TextFieldHolder& descUploadSurvey() override;
    const qb::RxRead<QList<crm::other_detail::Datum>>& otherBuildingSurvey() override;
    const qb::RxRead<bool>& calculationSurveyData() override;
    const qb::RxRead<int>& roofsLength() override;
    const qb::RxRead<QList<TextField>>& pvPanel() override;
    const qb::RxRead<QList<TextField>>& quantityPv() override;
    const qb::RxRead<QList<TextField>>& descPv() override;
    TextFieldHolder& dcCable() override;
    TextFieldHolder& acCable() override;
    TextFieldHolder& inverterType() override;
    TextFieldHolder& inverterQty() override;
    const qb::RxRead<QList<crm::calculation_detail::Image>>& pvImage() override;
    const qb::RxRead<double>& totalPvPanel() override;
    const qb::RxRead<double>& totalQuantityPv() override;
    qb::Rx<bool>& isEdit() override;
    const qb::RxRead<double>& outsideValue() override;
    const qb::RxRead<double>& insideValue() override;
    const qb::RxRead<double>& electricalValue() override;
    const qb::RxRead<double>& othersValue() override;
    const qb::RxRead<double>& calculationValue() override;
    BuildingEdits* buildingEdits() override { return this; }
    OthersSubjectWrites* othersWrites() override { return this; }
    // The "Others" subject being added.
    TextFieldHolder& subjectOther() override;
    void resetOtherSubject() override;

    // Services (made by onInit; null before).
    CRMService* crmService() const { return crmService_; }
    BidService* bidService() const { return bidService_; }
    ProjectService* projectService() const { return projectService_; }
    ContactService* contactService() const { return contactService_; }

signals:
    void recordMenuReady();

private:
    // First: the open record exists before the state groups bound to it.
    struct Loads;
    std::unique_ptr<Loads> loads_;

    std::unique_ptr<CrmMenuState> menu_;
    std::unique_ptr<CrmSharedState> shared_;
    std::unique_ptr<CrmLeadListState> leads_;
    std::unique_ptr<CrmLeadFormState> leadForm_;
    std::unique_ptr<CrmLeadDetailState> detail_;
    std::unique_ptr<CrmBidState> bids_;
    std::unique_ptr<CrmProjectState> projects_;
    std::unique_ptr<CrmTechnicalState> technical_;
    std::unique_ptr<CrmYearlyEnjoyState> yearlyEnjoy_;
    std::unique_ptr<CrmDocumentState> documents_;
    std::unique_ptr<CrmProposalState> proposal_;
    std::unique_ptr<CrmRecordState> record_;
    std::unique_ptr<CrmContactPersonState> contactPersons_;
    std::unique_ptr<CrmGridState> grid_;
    std::unique_ptr<CrmSurveyState> survey_;

    ContactService* contactService_ = nullptr;
    CRMService* crmService_ = nullptr;
    BidService* bidService_ = nullptr;
    ProjectService* projectService_ = nullptr;
    FormKey* formKey_ = nullptr;

    qb::TabState* controllerSurvey_ = nullptr;
    qb::TabState* controllerProposal_ = nullptr;
    qb::TabState* controllerCommision_ = nullptr;
    qb::TabState* controllerBid_ = nullptr;
    qb::TabState* controllerProject_ = nullptr;
    qb::TabState* controllerPrint_ = nullptr;

    std::unique_ptr<crmopen::Menu> recordMenu_;
    int linkRouteId_ = 0;
    // The route's arguments of a deep link, read by `onReady`.
    struct Link {
        QString leadId, bidId, projectId, statusSub, isStatusCRM;
    };
    QCoro::Task<bool> openDeepLink(Link link);
    // Opens the next record: what the one open before showed is emptied, its replies die, the
    // record's tabs start on their first; returns the new opening's ticket.
    qb::RecordTicket beginOpening();
    // The lead or project just stored becomes the open record (before its detail is asked for).
    void openStoredLead(const QString& id);
    void openStoredProject(const QString& id);
    // Runs a loader; when it fails without a snackbar of its own, says so in red.
    QCoro::Task<bool> openWith(QCoro::Task<bool> load);

    // Buildings, pictures, calculation and contact persons forward to the shared survey work
    // (`Loads::surveyWork`, crm_controller_loads.h).
    bool isCurrentOpening(int ticket) const;

};

template <class Pictures>
QString CrmController::countPercent(const Pictures& pictures) {
    return crmprogress::countPercent(pictures);
}
