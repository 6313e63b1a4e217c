#pragma once
// The one state holder of My Jobs: the "/myjobs" screen, its survey and installation job lists
// and every job page opened from them. The state lives in one object per field group
// (myjobs_*_state.h); the operations are spread over myjobs_controller*.cpp by the same groups.
#include "datalayers/service/local/cache_manager.h"
#include "platform/controller.h"
#include "presentation/crm/controllers/grid_connection_host.h"
#include "presentation/crm/controllers/engineering_report_host.h"

#include <QCoroTask>
#include <QString>

#include <memory>

class CRMService;
class MYJOBSService;
class MyjobsSurveyHost;
class QWidget;
namespace qb { class TabState; }

struct MyjobsInstallationState;
struct MyjobsSurveyWorkState;
namespace crm::calculation_detail { struct DataCalculation; }
namespace qb {
template <class T> class Rx;
template <class T> class RxRead;
}
namespace surveywork {
class SurveyWork;
struct Outcome;
}
struct MyjobsGridParts;
struct MyjobsGridState;
struct MyjobsListState;
struct MyjobsSurveyJobState;
namespace gridwork { class GridWork; }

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

class MyjobsController : public qb::Controller,
                         public CacheManager,
                         public GridConnectionHost,
                         public EngineeringReportHost,
                         public EngineeringReportWrites {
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
    MyjobsSurveyWorkState& siteSurvey() const { return *siteSurvey_; }
    // The open building's calculation record and whether the server has one (the survey group
    // keeps them as `calculationDetail` and `calculationSurveyData`).
    const qb::RxRead<crm::calculation_detail::DataCalculation>& calculationSurveyData() const;
    const qb::RxRead<bool>& hasCalculationData() const;
    qb::Rx<bool>& isEditCalculation() const;
    // The survey work over `siteSurvey`, on `leadId` (null before the constructor ends).
    surveywork::SurveyWork& surveyWork() const { return *surveyWork_; }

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

    // ---- Site survey work of the job (every call names `leadId`; each write tells whether the
    // server took it, with the reply's `message`) ----
    // Buildings: add, rename and removal name the building in double quotes; each reloads the
    // list on success and shows nothing otherwise.
    QCoro::Task<> fetchLeadBuildingList();
    QCoro::Task<surveywork::Outcome> fetchLeadBuildingListAdd();
    QCoro::Task<surveywork::Outcome> fetchLeadBuildingDetailEdit();
    QCoro::Task<surveywork::Outcome> fetchLeadBuildingDetailDelete();
    QCoro::Task<bool> fetchLeadBuildingDetail();
    QCoro::Task<bool> fetchLeadBuildingDetailOther();
    QCoro::Task<bool> fetchLeadBuildingDetailCalculation();
    // Starts the three loads of the open building and returns at once.
    void fetchLeadBuildingValue();
    QCoro::Task<surveywork::Outcome> fetchUpdateBuilding();
    // A building row tapped: `buildingId` set, the previous building's fields emptied, its three
    // loads started. Its page closed: once those loads all succeeded its progress is sent, in any
    // stage; a failed load or a newer opening sends nothing.
    void openBuilding(const QString& buildingId);
    QCoro::Task<bool> closeBuilding();
    // Pictures and "Others" (none reloads; the screens reload the building).
    void openSurveyPictureUpload();
    QCoro::Task<surveywork::Outcome> fetchAddImageBuilding(QString category, QString categorySub);
    QCoro::Task<surveywork::Outcome> fetchDeleteImageBuilding(QString pictureId);
    QCoro::Task<surveywork::Outcome> fetchAddImageBuildingOther();
    QCoro::Task<surveywork::Outcome> fetchDeleteOther(QString subjectId);
    // The "Others" dialog opens on empty fields and no picked file.
    void resetOtherSubject();
    // PV calculation.
    void calculateTotal();
    void genrateRoofs(int roofs);
    QCoro::Task<surveywork::Outcome> fetchCalculationUpdate();
    // The roofs in edit mode: a roof of "0", "0" and no description after the last; roof `index`
    // removed; an edited Wp or panel count ("0" when emptied), the totals summed again.
    void addRoof();
    void removeRoof(int index);
    void editRoofPanel(int index, const QString& text);
    void editRoofQuantity(int index, const QString& text);
    // The calculation's attach dialog; its files are the only ones the save sends.
    void pickCalculationFiles(QWidget* parent);
    // Pickers over the 23 survey extensions; a cancelled dialog keeps what was picked.
    void pickImagMultiple(QWidget* parent);
    void pickImageSingle(QWidget* parent);
    // Engineering contact persons of the job's lead.
    QCoro::Task<bool> fetchLeadContactPersonEngineerList();
    QCoro::Task<surveywork::Outcome> fetchLeadContactPersonEngineerListAdd();
    QCoro::Task<surveywork::Outcome> fetchLeadContactPersonEngineerListEdit();
    QCoro::Task<surveywork::Outcome> fetchLeadContactPersonEngineerListDelete();

    // ---- Grid connection work of the job's lead (myjobs_controller_grid.cpp: the shared grid
    // work over `gridJob`; each write tells whether the server took it, with the reply's
    // `message`; a refused add, specification save or data source save shows that message in
    // red, or "An unknown network error has occurred") ----
    MyjobsGridState& gridJob() const;
    gridwork::GridWork& gridWork() const override;
    // The tab's host: the job's groups, the site survey's picked file and description; the list
    // only in "Survey", every control for the connection's creator alone.
    QObject* gridHostObject() override { return this; }
    CrmGridState& gridConnections() const override;
    CrmTechnicalState& gridTechnical() const override;
    CrmYearlyEnjoyState& gridYearly() const override;
    qb::Rx<QString>& connectionPicture() const override;
    TextFieldHolder& connectionPictureDesc() const override;
    void pickConnectionPicture(QWidget* parent) override { pickImageSingle(parent); }
    bool showsConnectionList() const override;
    bool takesNewConnections() const override { return showsConnectionList(); }
    int emptyAddButtonHeight() const override { return 48; }
    crmgrid::CardPermissions connectionPermissions(const QString& createdBy, bool hasPicture) const override;
    bool editsGridData() const override { return showsConnectionList(); }
    void listenGridRules(QObject* context, std::function<void()> again) override;
    QCoro::Task<> fetchContectionListMyJobs();
    QCoro::Task<surveywork::Outcome> fetchConnectionAddMyJobs();
    // The add dialog's "Save": the add, the tariff groups, the new connection's specification,
    // page 1; nothing opens after a refusal.
    QCoro::Task<surveywork::Outcome> submitConnectionAdd();
    QCoro::Task<surveywork::Outcome> fetchConnectionDeleteMyJobs(QString connectionId);
    QCoro::Task<> fetchRateMyJobs();
    QCoro::Task<bool> fetchConnectionTechnicalSpesificationMyJobs(QString connectionId);
    QCoro::Task<surveywork::Outcome> fetchConnectionTechnicalSpesificationUpdateMyJobs();
    // Page 1 once the technical data loaded (the tariff groups alongside when `loadRates`).
    QCoro::Task<bool> openTechnicalSpesification(QString connectionId, bool loadRates = true);
    void chooseRate(const QString& rateId);
    // Page 2 with the connection's data source and bills (empty where a load failed).
    QCoro::Task<bool> openYearEnjoyInfo(QString connectionId);
    QCoro::Task<bool> fetchConnectionYearEnjoyInfoMyJobs(QString connectionId);
    QCoro::Task<surveywork::Outcome> fetchConnectionEditYearEnjoyInfoMyJobs();
    QCoro::Task<bool> fetchConnectionBillMyJobs(QString connectionId);
    QCoro::Task<surveywork::Outcome> fetchConnectionAddBill();
    QCoro::Task<bool> fetchConnectionEditDetailBillMyJobs(QString billId);
    // The bill into the dialog's fields, then `billId`; false (nothing set) when it failed.
    QCoro::Task<bool> openBillEdit(QString billId);
    QCoro::Task<surveywork::Outcome> fetchConnectionEditBillMyJobs();
    QCoro::Task<surveywork::Outcome> fetchConnectionDeleteBillMyJobs(QString billId);
    // The picture dialog opens empty; the upload needs a picked file; a change uploads first and
    // deletes `oldPictureId` only once the new picture is stored.
    void openConnectionUpload();
    QCoro::Task<surveywork::Outcome> fetchSaveImageConnectionMyJobs(QString connectionId);
    QCoro::Task<surveywork::Outcome> fetchChangeImageConnection(QString connectionId, QString oldPictureId);
    QCoro::Task<> fetchDeleteImageConnection(QString pictureId);
    // ---- The survey pages' host (the CRM's building, picture, "Others" and edit contracts) ----
    MyjobsSurveyHost& surveyHost() const { return *surveyHost_; }

    // ---- Installation job and its engineering report (myjobs_controller_installation.cpp) ----
    // The job with its report pictures; its report files started, not awaited. A refused or
    // failed load, or one without a job, makes `isInstallationAvailable` false.
    QCoro::Task<> fetchDetailInstallation(QString id);
    // The lead's report files, newest first; only the latest load applies. Silent.
    QCoro::Task<> fetchDocumentList(QString id);
    const qb::RxRead<QList<crm::lead_detail::Cover>>& proposedInstallation() override;
    const qb::RxRead<QList<crm::lead_document::Datum>>& engineerReportFile() override;
    QCoro::Task<> downloadAndSaveFiles(QWidget* context, QStringList urls) override;
    const qb::Rx<QString>& engineeringReportUser() const override;
    qb::Rx<QString>& imageFile() override;
    TextFieldHolder& titleUploadInstallation() override;
    TextFieldHolder& descUploadSurvey() override;
    // One picture, video or document (the survey extensions); one document.
    void pickImageFile(QWidget* parent) override { pickImageSingle(parent); }
    void pickImageSingleDocument(QWidget* parent) override;
    // Each write shows its outcome; after success the pictures reload through the whole job, the
    // files through the document list, started without waiting.
    QCoro::Task<bool> fetchSaveImageProposedInstallation() override;
    QCoro::Task<bool> fetchDeleteImageProposedInstallation(QString imageId) override;
    QCoro::Task<bool> fetchAddDocument() override;
    QCoro::Task<bool> fetchDeleteDocument(QString documentId) override;

    // ---- Opening a job ----
    // Row `row` of the survey list: status, stage and id set, the job loaded, its page pushed.
    QCoro::Task<> openSurveyJob(int row);
    // Row `row` of the installation list: `leadId` set first, the job loaded, its page pushed.
    QCoro::Task<> openInstallationJob(int row);
    // The deep links: the job loaded, its page pushed and awaited, then "/myjobs" closed.
    QCoro::Task<> surveyJobs();
    QCoro::Task<> surveyInstallation();
    // The "/myjobs" route a deep link opened (0 otherwise).
    int linkRouteId() const { return linkRouteId_; }

private:
    struct Loads;
    // Grid connection work (myjobs_controller_grid.cpp).
    std::unique_ptr<MyjobsGridParts> grid_;
    void makeGridWork();
    void startGridWork();
    QCoro::Task<> pushJobPage(bool survey, bool awaited);
    QCoro::Task<JobAnswer> answerSurvey(bool approve);

    std::unique_ptr<MyjobsListState> lists_;
    std::unique_ptr<MyjobsSurveyJobState> surveyJob_;
    std::unique_ptr<MyjobsInstallationState> installation_;
    std::unique_ptr<MyjobsSurveyWorkState> siteSurvey_;
    surveywork::SurveyWork* surveyWork_ = nullptr;
    std::unique_ptr<Loads> loads_;
    std::unique_ptr<MyjobsSurveyHost> surveyHost_;
    MYJOBSService* myJobsService_ = nullptr;
    CRMService* crmService_ = nullptr;
    qb::TabState* controllerSurvey_ = nullptr;
    qb::TabState* controllerInstallation_ = nullptr;
    int linkRouteId_ = 0;
};
