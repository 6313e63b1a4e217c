// The project controller as host of the survey and proposal reports: each member is the field of
// its group; the building loads are the shared survey reads on `projectId` and the project's
// stage.
#include "datalayers/models/bid/bid_rate_flexilease_response.h"
#include "datalayers/service/remote/crm_service.h"
#include "datalayers/service/remote/project_service.h"
#include "presentation/biling/controllers/download_and_save_files.h"
#include "presentation/crm/controllers/crm_building_loads.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_survey_state.h"
#include "presentation/crm/controllers/survey_reads.h"
#include "presentation/project/controllers/project_controller.h"
#include "presentation/project/controllers/project_state.h"

#include <QPointer>

namespace {

// The rows of a paged reply into `list`, only when it came with `status` true; a reply without
// `data` keeps the list unless `emptyWithout`.
template <class Reply, class Row>
bool assignProjectRows(const std::optional<Reply>& reply, qb::RxList<Row>& list, bool emptyWithout = false) {
    if (!reply || reply->status != true) return false;
    if (reply->data) list.assign(reply->data->data);
    else if (emptyWithout) list.clear();
    else return false;
    return true;
}

surveyreads::BuildingSource projectBuildingSource(ProjectController& c, CrmBuildingLoads* loads) {
    QPointer<ProjectController> guard(&c);
    return surveyreads::BuildingSource{
        .owner = &c,
        .service = c.crmService(),
        .state = &c.survey(),
        .loads = loads,
        .recordId = c.open().projectId(),
        .stage = [guard] { return guard ? guard->open().statusSub() : QString(); },
        // A project's calculation counts 100 in every stage but "Draft".
        .calculationByPresence = false,
    };
}

}  // namespace

qb::Rx<QString>& ProjectController::isStatusCRM() { return open_->isStatusCRM; }
qb::Rx<QString>& ProjectController::statusSub() { return open_->statusSub; }
qb::Rx<crm::lead_detail::DataDetail>& ProjectController::leadDetail() { return reports_->leadDetail; }
qb::Rx<bid::bid_detail::BidDetail>& ProjectController::bidDetail() { return reports_->bidDetail; }
qb::Rx<project::project_detail::ProjectDetail>& ProjectController::projectDetail() { return open_->projectDetail; }
qb::Rx<bool>& ProjectController::isProductDirect() { return record_->isProductDirect; }
qb::Rx<bool>& ProjectController::directProject() { return open_->directProject; }
qb::Rx<int>& ProjectController::depositAdjustment() { return open_->depositAdjustment; }
qb::Rx<int>& ProjectController::durationAdjustment() { return open_->durationAdjustment; }
qb::Rx<double>& ProjectController::currentTotal() { return open_->currentTotal; }
qb::RxList<bid::rate_flexilease::Datum>& ProjectController::flexiLeaseRate() { return open_->flexiLeaseRate; }
qb::RxList<CrmEngineer>& ProjectController::selectEngineerLead() { return record_->selectEngineerLead; }
qb::RxList<CrmEngineer>& ProjectController::selectEngineer() { return record_->selectEngineer; }
qb::RxList<CrmPicture>& ProjectController::proposedInstallation() { return record_->proposedInstallation; }
qb::RxList<crm::lead_document::Datum>& ProjectController::engineerReportFile() { return documents_->engineerReportFile; }
qb::RxList<CrmCostLine>& ProjectController::harvestCost() { return record_->harvestCost; }
qb::RxList<CrmCostLine>& ProjectController::convertCost() { return record_->convertCost; }
qb::RxList<CrmCostLine>& ProjectController::storeCost() { return record_->storeCost; }
qb::RxList<CrmCostLine>& ProjectController::enjoyCost() { return record_->enjoyCost; }
qb::RxList<CrmCostLine>& ProjectController::accessoriesCost() { return record_->accessoriesCost; }
qb::RxList<CrmCostLine>& ProjectController::standardCost() { return record_->standardCost; }
qb::RxList<CrmCostLine>& ProjectController::otherCost() { return record_->otherCost; }
qb::Rx<std::int64_t>& ProjectController::totalAmountHarvest() { return record_->totalAmountHarvest; }
qb::Rx<std::int64_t>& ProjectController::totalAmountConvert() { return record_->totalAmountConvert; }
qb::Rx<std::int64_t>& ProjectController::totalAmountStore() { return record_->totalAmountStore; }
qb::Rx<std::int64_t>& ProjectController::totalAmountEnjoy() { return record_->totalAmountEnjoy; }
qb::Rx<std::int64_t>& ProjectController::totalAmountAccessories() { return record_->totalAmountAccessories; }
qb::Rx<std::int64_t>& ProjectController::totalAmountStandard() { return record_->totalAmountStandard; }
qb::Rx<std::int64_t>& ProjectController::totalAmountOther() { return record_->totalAmountOther; }
qb::Rx<QString>& ProjectController::totalFinalPriceValue() { return record_->totalFinalPriceValue; }
qb::RxList<crm::lead_document::Datum>& ProjectController::quatationList() { return documents_->quatationList; }
qb::RxList<ReportSurveyor>& ProjectController::surveyorApproved() { return record_->surveyorApproved; }
qb::Rx<QString>& ProjectController::idCreated() { return list_->idCreated; }
qb::RxList<crm::connection_list::Datum>& ProjectController::gridLeadList() { return reports_->gridLeadList; }
qb::RxList<crm::building_list::Datum>& ProjectController::buildingList() { return reports_->buildingList; }
qb::RxList<crm::contact_person_list::Datum>& ProjectController::contactPersonEngineerList() {
    return reports_->contactPersonEngineerList;
}
TextFieldHolder& ProjectController::searchBuilding() { return survey_->searchBuilding; }
qb::Rx<QString>& ProjectController::buildingId() { return survey_->buildingId; }
qb::Rx<crm::building_detail::BuildingDetail>& ProjectController::buildingDetail() { return survey_->buildingDetail; }
qb::Rx<QString>& ProjectController::nameCategorySurvey() { return survey_->nameCategorySurvey; }
qb::Rx<double>& ProjectController::outsideValue() { return survey_->outsideValue; }
qb::Rx<double>& ProjectController::insideValue() { return survey_->insideValue; }
qb::Rx<double>& ProjectController::electricalValue() { return survey_->electricalValue; }
qb::Rx<double>& ProjectController::othersValue() { return survey_->othersValue; }
qb::Rx<double>& ProjectController::calculationValue() { return survey_->calculationValue; }
qb::RxList<CrmSurveyPicture>& ProjectController::outsideOne() { return survey_->outsideOne; }
qb::RxList<CrmSurveyPicture>& ProjectController::outsideTwo() { return survey_->outsideTwo; }
qb::RxList<CrmSurveyPicture>& ProjectController::outsideThree() { return survey_->outsideThree; }
qb::RxList<CrmSurveyPicture>& ProjectController::outsideFour() { return survey_->outsideFour; }
qb::RxList<CrmSurveyPicture>& ProjectController::insideOne() { return survey_->insideOne; }
qb::RxList<CrmSurveyPicture>& ProjectController::electricalOne() { return survey_->electricalOne; }
qb::RxList<CrmSurveyPicture>& ProjectController::electricalTwo() { return survey_->electricalTwo; }
qb::RxList<CrmSurveyPicture>& ProjectController::electricalThree() { return survey_->electricalThree; }
qb::RxList<CrmSurveyPicture>& ProjectController::electricalFour() { return survey_->electricalFour; }
qb::RxList<CrmSurveyPicture>& ProjectController::electricalFive() { return survey_->electricalFive; }
qb::RxList<crm::other_detail::Datum>& ProjectController::otherBuildingSurvey() { return survey_->otherBuildingSurvey; }
qb::Rx<bool>& ProjectController::calculationSurveyData() { return survey_->calculationSurveyData; }
qb::Rx<int>& ProjectController::roofsLength() { return survey_->roofsLength; }
qb::RxList<BuildingReportHost::TextField>& ProjectController::pvPanel() { return survey_->pvPanel; }
qb::RxList<BuildingReportHost::TextField>& ProjectController::quantityPv() { return survey_->quantityPv; }
qb::RxList<BuildingReportHost::TextField>& ProjectController::descPv() { return survey_->descPv; }
TextFieldHolder& ProjectController::dcCable() { return survey_->dcCable; }
TextFieldHolder& ProjectController::acCable() { return survey_->acCable; }
TextFieldHolder& ProjectController::inverterType() { return survey_->inverterType; }
TextFieldHolder& ProjectController::inverterQty() { return survey_->inverterQty; }
qb::RxList<crm::calculation_detail::Image>& ProjectController::pvImage() { return survey_->pvImage; }
qb::Rx<double>& ProjectController::totalPvPanel() { return survey_->totalPvPanel; }
qb::Rx<double>& ProjectController::totalQuantityPv() { return survey_->totalQuantityPv; }
qb::Rx<bool>& ProjectController::isEdit() { return reports_->isEdit; }


QCoro::Task<> ProjectController::fetchFlexileaseRate() {
    if (!projectService_) co_return;
    QPointer<ProjectController> self(this);
    const auto reply = co_await projectService_->fetchFlexileaseRate();
    if (self) assignProjectRows(reply, open_->flexiLeaseRate, true);
}

QCoro::Task<> ProjectController::fetchContectionList() {
    if (!crmService_) co_return;
    QPointer<ProjectController> self(this);
    const auto reply = co_await crmService_->fetchContectionList(open_->projectId());
    if (self) assignProjectRows(reply, reports_->gridLeadList, true);
}

QCoro::Task<> ProjectController::fetchLeadBuildingList() {
    if (!crmService_) co_return;
    QPointer<ProjectController> self(this);
    const auto reply = co_await crmService_->fetchLeadBuildingList(open_->projectId());
    if (self) assignProjectRows(reply, reports_->buildingList);
}

QCoro::Task<bool> ProjectController::fetchLeadContactPersonEngineerList() {
    if (!crmService_) co_return false;
    QPointer<ProjectController> self(this);
    const auto reply = co_await crmService_->fetchLeadContactPersonEngineerList(open_->projectId());
    co_return self && assignProjectRows(reply, reports_->contactPersonEngineerList);
}

QCoro::Task<bool> ProjectController::fetchLeadBuildingDetail() {
    return surveyreads::loadBuildingDetail(projectBuildingSource(*this, buildingLoads_));
}

QCoro::Task<bool> ProjectController::fetchLeadBuildingDetailOther() {
    return surveyreads::loadBuildingOthers(projectBuildingSource(*this, buildingLoads_));
}

QCoro::Task<bool> ProjectController::fetchLeadBuildingDetailCalculation() {
    return surveyreads::loadBuildingCalculation(projectBuildingSource(*this, buildingLoads_));
}

QCoro::Task<> ProjectController::fetchLeadBuildingValue() {
    surveyreads::startBuildingRound(
        *buildingLoads_, [this] { return fetchLeadBuildingDetail(); }, [this] { return fetchLeadBuildingDetailOther(); },
        [this] { return fetchLeadBuildingDetailCalculation(); });
    co_return;
}

int ProjectController::beginBuildingOpening(const QString& id) {
    return surveyreads::beginOpening(*survey_, *buildingLoads_, id);
}

bool ProjectController::isLatestBuildingOpening(int ticket) const { return ticket == buildingLoads_->ticket(); }

void ProjectController::calculateTotal() { surveyreads::sumRoofs(*survey_); }

QCoro::Task<> ProjectController::downloadAndSaveFiles(QWidget* context, QStringList urls) {
    co_await ::downloadAndSaveFiles(context, std::move(urls));
}
