#pragma once
// The survey pages' host over a job of My Jobs: the CRM's building, picture, "Others" and
// building-edit contracts answered from `MyjobsController`'s site survey, so the CRM's cards and
// pages run on a job unchanged. The contracts name a few members as the CRM does; here they map
// onto the job's own names (`isEdit` is `isEditCalculation`, `calculationSurveyData` is
// `hasCalculationData`), so no member of the controller means two things.
#include "presentation/crm/controllers/building_edits.h"
#include "presentation/crm/controllers/calculation_writes.h"
#include "presentation/crm/controllers/building_report_host.h"
#include "presentation/crm/controllers/others_subject_writes.h"
#include "presentation/crm/controllers/own_record_survey_host.h"
#include "presentation/crm/controllers/survey_picture_writes.h"
#include "presentation/crm/controllers/survey_report_host.h"
#include "presentation/crm/controllers/survey_report_writes.h"

#include <memory>

class MyjobsController;

class MyjobsSurveyHost : public SurveyReportHost,
                         public SurveyReportWrites,
                         public BuildingReportHost,
                         public BuildingEdits,
                         public OthersSubjectWrites,
                         public SurveyPictureWrites,
                         public OwnRecordSurveyHost,
                         public CalculationWrites {
public:
    explicit MyjobsSurveyHost(MyjobsController& controller);
    ~MyjobsSurveyHost() override;

    // ---- The record contract: a job is a lead; it holds no CRM, bid or project record ----
    QObject* hostObject() override;
    const qb::RxRead<QString>& isStatusCRM() override;
    const qb::RxRead<QString>& statusSub() override;
    const qb::RxRead<crm::lead_detail::DataDetail>& leadDetail() override;
    const qb::RxRead<bid::bid_detail::BidDetail>& bidDetail() override;
    const qb::RxRead<project::project_detail::ProjectDetail>& projectDetail() override;
    // The band's address is the job's own (`detailSurvey`), whatever the building's record kind;
    // only the uploader removes a picture or subject on a job, whatever the role.
    QString bandAddress() override;
    qb::RxSignal* bandAddressChanged() override;
    QCoro::Task<surveywork::Outcome> removeOpenBuilding() override;

    // ---- The "Survey Picture" tab: buildings and engineering contacts of the job ----
    qb::TabState* controllerSurvey() const override;
    // A job lists no surveyors and keeps its grid connections on its own tab: these stay empty.
    const qb::RxRead<QList<ReportSurveyor>>& surveyorApproved() override;
    QCoro::Task<> fetchContectionList() override;
    const qb::RxRead<QList<crm::connection_list::Datum>>& gridLeadList() override;
    QCoro::Task<> fetchLeadBuildingList() override;
    QCoro::Task<bool> fetchLeadContactPersonEngineerList() override;
    const qb::RxRead<QList<crm::building_list::Datum>>& buildingList() override;
    const qb::RxRead<QList<crm::contact_person_list::Datum>>& contactPersonEngineerList() override;
    TextFieldHolder& searchBuilding() override;
    const qb::RxRead<QString>& buildingId() override;
    QCoro::Task<> fetchLeadBuildingValue() override;
    int beginBuildingOpening(const QString& id) override;
    bool isLatestBuildingOpening(int ticket) const override;
    SurveyReportWrites* surveyWrites() override { return this; }
    TextFieldHolder& contactPersonEngineerName() override;
    TextFieldHolder& contactPersonEngineerPhone() override;
    TextFieldHolder& contactPersonEngineerDesc() override;
    void chooseContactPersonEngineer(const QString& id) override;
    QCoro::Task<bool> fetchLeadBuildingListAdd() override;
    QCoro::Task<bool> fetchLeadContactPersonEngineerListAdd() override;
    QCoro::Task<bool> fetchLeadContactPersonEngineerListEdit() override;
    QCoro::Task<bool> fetchLeadContactPersonEngineerListDelete() override;

    // ---- The open building ----
    qb::RecordTicket surveyTicket() const override;
    const qb::RxRead<crm::building_detail::BuildingDetail>& buildingDetail() override;
    const qb::RxRead<QString>& nameCategorySurvey() override;
    void chooseCategory(const QString& name) override;
    const qb::RxRead<double>& outsideValue() override;
    const qb::RxRead<double>& insideValue() override;
    const qb::RxRead<double>& electricalValue() override;
    const qb::RxRead<double>& othersValue() override;
    const qb::RxRead<double>& calculationValue() override;
    qb::Rx<QString>& idCreated() override;
    BuildingEdits* buildingEdits() override { return this; }
    OthersSubjectWrites* othersWrites() override { return this; }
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
    QCoro::Task<> downloadAndSaveFiles(QWidget* context, QStringList urls) override;
    SurveyPictureWrites* surveyPictureWrites() override { return this; }
    const qb::RxRead<QList<crm::other_detail::Datum>>& otherBuildingSurvey() override;
    QCoro::Task<bool> fetchLeadBuildingDetailOther() override;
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
    QCoro::Task<bool> fetchLeadBuildingDetailCalculation() override;
    void calculateTotal() override;

    // ---- The calculation page's writes ----
    void addRoof() override;
    void removeRoof(int index) override;
    void genrateRoofs(int roofs) override;
    QCoro::Task<bool> fetchCalculationUpdate() override;
    void pickCalculationFiles(QWidget* parent) override;
    QStringList calculationFiles() const override;
    qb::Rx<bool>& calculationFilesChosen() override;

    // ---- Renaming and removing the building ----
    TextFieldHolder& buildingName() override;
    QCoro::Task<bool> fetchLeadBuildingDetailEdit() override;
    QCoro::Task<bool> fetchLeadBuildingDetailDelete() override;

    // ---- "Others" subjects ----
    TextFieldHolder& subjectOther() override;
    TextFieldHolder& descUploadSurvey() override;
    qb::RxList<QString>& imageFileMulti() override;
    void resetOtherSubject() override;
    void pickImagMultiple(QWidget* parent) override;
    QCoro::Task<bool> fetchAddImageBuildingOther() override;

    // ---- Pictures ----
    qb::Rx<QString>& userRole() override;
    void openSurveyPictureUpload() override;
    QCoro::Task<bool> fetchAddImageBuilding(QString category, QString categorySub) override;
    QCoro::Task<bool> fetchDeleteImageBuilding(QString pictureId) override;
    QCoro::Task<bool> fetchLeadBuildingDetail() override;

private:
    struct Records;
    MyjobsController& c_;
    std::unique_ptr<Records> records_;
};
