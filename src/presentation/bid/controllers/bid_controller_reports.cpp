// The bid controller as host of the survey and proposal reports: each member is the field of its
// group; the building loads are the shared survey reads on `bidId` and the bid's stage.
#include "datalayers/models/bid/bid_rate_flexilease_response.h"
#include "datalayers/models/bid/connection_list_bid_response_model.h"
#include "datalayers/service/remote/bid_service.h"
#include "datalayers/service/remote/crm_service.h"
#include "presentation/biling/controllers/download_and_save_files.h"
#include "presentation/bid/controllers/bid_controller.h"
#include "presentation/bid/controllers/bid_list_state.h"
#include "presentation/bid/controllers/bid_open_state.h"
#include "presentation/bid/controllers/bid_report_state.h"
#include "presentation/crm/controllers/crm_building_loads.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_survey_state.h"
#include "presentation/crm/controllers/survey_reads.h"

#include <QPointer>

namespace {

// The rows of a paged reply into `list`, only when it came with `status` true and a `data`; a
// `data` without rows empties the list.
template <class Reply, class Row>
bool assignBidRows(const std::optional<Reply>& reply, qb::RxList<Row>& list) {
    if (!reply || reply->status != true || !reply->data) return false;
    list.assign(reply->data->data);
    return true;
}

surveyreads::BuildingSource bidBuildingSource(BidController& c, CrmBuildingLoads* loads) {
    QPointer<BidController> guard(&c);
    return surveyreads::BuildingSource{
        .owner = &c,
        .service = c.crmService(),
        .state = &c.survey(),
        .loads = loads,
        .recordId = c.open().bidId(),
        .stage = [guard] { return guard ? guard->open().statusSub() : QString(); },
        // A bid's calculation counts 100 in every stage but "Draft".
        .calculationByPresence = false,
    };
}

}  // namespace

qb::Rx<QString>& BidController::isStatusCRM() { return open_->isStatusCRM; }
qb::Rx<QString>& BidController::statusSub() { return open_->statusSub; }
qb::Rx<crm::lead_detail::DataDetail>& BidController::leadDetail() { return reports_->leadDetail; }
qb::Rx<bid::bid_detail::BidDetail>& BidController::bidDetail() { return open_->bidDetail; }
qb::Rx<project::project_detail::ProjectDetail>& BidController::projectDetail() { return reports_->projectDetail; }
qb::Rx<bool>& BidController::isProductDirect() { return record_->isProductDirect; }
qb::Rx<bool>& BidController::directProject() { return open_->directProject; }
qb::Rx<int>& BidController::depositAdjustment() { return open_->depositAdjustment; }
qb::Rx<int>& BidController::durationAdjustment() { return open_->durationAdjustment; }
qb::Rx<double>& BidController::currentTotal() { return open_->currentTotal; }
qb::RxList<bid::rate_flexilease::Datum>& BidController::flexiLeaseRate() { return open_->flexiLeaseRate; }
qb::RxList<CrmEngineer>& BidController::selectEngineerLead() { return record_->selectEngineerLead; }
qb::RxList<CrmEngineer>& BidController::selectEngineer() { return record_->selectEngineer; }
qb::RxList<CrmPicture>& BidController::proposedInstallation() { return record_->proposedInstallation; }
qb::RxList<crm::lead_document::Datum>& BidController::engineerReportFile() { return documents_->engineerReportFile; }
qb::RxList<CrmCostLine>& BidController::harvestCost() { return record_->harvestCost; }
qb::RxList<CrmCostLine>& BidController::convertCost() { return record_->convertCost; }
qb::RxList<CrmCostLine>& BidController::storeCost() { return record_->storeCost; }
qb::RxList<CrmCostLine>& BidController::enjoyCost() { return record_->enjoyCost; }
qb::RxList<CrmCostLine>& BidController::accessoriesCost() { return record_->accessoriesCost; }
qb::RxList<CrmCostLine>& BidController::standardCost() { return record_->standardCost; }
qb::RxList<CrmCostLine>& BidController::otherCost() { return record_->otherCost; }
qb::Rx<std::int64_t>& BidController::totalAmountHarvest() { return record_->totalAmountHarvest; }
qb::Rx<std::int64_t>& BidController::totalAmountConvert() { return record_->totalAmountConvert; }
qb::Rx<std::int64_t>& BidController::totalAmountStore() { return record_->totalAmountStore; }
qb::Rx<std::int64_t>& BidController::totalAmountEnjoy() { return record_->totalAmountEnjoy; }
qb::Rx<std::int64_t>& BidController::totalAmountAccessories() { return record_->totalAmountAccessories; }
qb::Rx<std::int64_t>& BidController::totalAmountStandard() { return record_->totalAmountStandard; }
qb::Rx<std::int64_t>& BidController::totalAmountOther() { return record_->totalAmountOther; }
qb::Rx<QString>& BidController::totalFinalPriceValue() { return record_->totalFinalPriceValue; }
qb::RxList<crm::lead_document::Datum>& BidController::quatationList() { return documents_->quatationList; }
qb::RxList<ReportSurveyor>& BidController::surveyorApproved() { return record_->surveyorApproved; }
qb::Rx<QString>& BidController::idCreated() { return list_->idCreated; }
qb::RxList<crm::connection_list::Datum>& BidController::gridLeadList() { return reports_->gridLeadList; }
qb::RxList<crm::building_list::Datum>& BidController::buildingList() { return reports_->buildingList; }
qb::RxList<crm::contact_person_list::Datum>& BidController::contactPersonEngineerList() {
    return reports_->contactPersonEngineerList;
}
TextFieldHolder& BidController::searchBuilding() { return survey_->searchBuilding; }
qb::Rx<QString>& BidController::buildingId() { return survey_->buildingId; }
qb::Rx<crm::building_detail::BuildingDetail>& BidController::buildingDetail() { return survey_->buildingDetail; }
qb::Rx<QString>& BidController::nameCategorySurvey() { return survey_->nameCategorySurvey; }
qb::Rx<double>& BidController::outsideValue() { return survey_->outsideValue; }
qb::Rx<double>& BidController::insideValue() { return survey_->insideValue; }
qb::Rx<double>& BidController::electricalValue() { return survey_->electricalValue; }
qb::Rx<double>& BidController::othersValue() { return survey_->othersValue; }
qb::Rx<double>& BidController::calculationValue() { return survey_->calculationValue; }
qb::RxList<CrmSurveyPicture>& BidController::outsideOne() { return survey_->outsideOne; }
qb::RxList<CrmSurveyPicture>& BidController::outsideTwo() { return survey_->outsideTwo; }
qb::RxList<CrmSurveyPicture>& BidController::outsideThree() { return survey_->outsideThree; }
qb::RxList<CrmSurveyPicture>& BidController::outsideFour() { return survey_->outsideFour; }
qb::RxList<CrmSurveyPicture>& BidController::insideOne() { return survey_->insideOne; }
qb::RxList<CrmSurveyPicture>& BidController::electricalOne() { return survey_->electricalOne; }
qb::RxList<CrmSurveyPicture>& BidController::electricalTwo() { return survey_->electricalTwo; }
qb::RxList<CrmSurveyPicture>& BidController::electricalThree() { return survey_->electricalThree; }
qb::RxList<CrmSurveyPicture>& BidController::electricalFour() { return survey_->electricalFour; }
qb::RxList<CrmSurveyPicture>& BidController::electricalFive() { return survey_->electricalFive; }
qb::RxList<crm::other_detail::Datum>& BidController::otherBuildingSurvey() { return survey_->otherBuildingSurvey; }
qb::Rx<crm::calculation_detail::DataCalculation>& BidController::calculationData() {
    return survey_->calculationDetail;
}
qb::Rx<bool>& BidController::calculationSurveyData() { return survey_->calculationSurveyData; }
qb::Rx<int>& BidController::roofsLength() { return survey_->roofsLength; }
qb::RxList<BuildingReportHost::TextField>& BidController::pvPanel() { return survey_->pvPanel; }
qb::RxList<BuildingReportHost::TextField>& BidController::quantityPv() { return survey_->quantityPv; }
qb::RxList<BuildingReportHost::TextField>& BidController::descPv() { return survey_->descPv; }
TextFieldHolder& BidController::dcCable() { return survey_->dcCable; }
TextFieldHolder& BidController::acCable() { return survey_->acCable; }
TextFieldHolder& BidController::inverterType() { return survey_->inverterType; }
TextFieldHolder& BidController::inverterQty() { return survey_->inverterQty; }
qb::RxList<crm::calculation_detail::Image>& BidController::pvImage() { return survey_->pvImage; }
qb::Rx<double>& BidController::totalPvPanel() { return survey_->totalPvPanel; }
qb::Rx<double>& BidController::totalQuantityPv() { return survey_->totalQuantityPv; }
qb::Rx<bool>& BidController::isEdit() { return reports_->isEdit; }

QCoro::Task<> BidController::fetchFlexileaseRate() {
    if (!bidService_) co_return;
    QPointer<BidController> self(this);
    const auto reply = co_await bidService_->fetchFlexileaseRate();
    if (self) assignBidRows(reply, open_->flexiLeaseRate);
}

QCoro::Task<> BidController::fetchContectionList() {
    if (!crmService_) co_return;
    QPointer<BidController> self(this);
    const auto reply = co_await crmService_->fetchContectionList(open_->bidId());
    if (self) assignBidRows(reply, reports_->gridLeadList);
}

QCoro::Task<> BidController::fetchContectionListBid() {
    if (!bidService_) co_return;
    QPointer<BidController> self(this);
    const auto reply = co_await bidService_->fetchContectionListBid(open_->bidId());
    if (self) assignBidRows(reply, open_->connectionListBid);
}

QCoro::Task<> BidController::fetchLeadBuildingList() {
    if (!crmService_) co_return;
    QPointer<BidController> self(this);
    const auto reply = co_await crmService_->fetchLeadBuildingList(open_->bidId());
    if (self) assignBidRows(reply, reports_->buildingList);
}

QCoro::Task<bool> BidController::fetchLeadContactPersonEngineerList() {
    if (!crmService_) co_return false;
    QPointer<BidController> self(this);
    const auto reply = co_await crmService_->fetchLeadContactPersonEngineerList(open_->bidId());
    co_return self && assignBidRows(reply, reports_->contactPersonEngineerList);
}

QCoro::Task<bool> BidController::fetchLeadBuildingDetail() {
    return surveyreads::loadBuildingDetail(bidBuildingSource(*this, buildingLoads_));
}

QCoro::Task<bool> BidController::fetchLeadBuildingDetailOther() {
    return surveyreads::loadBuildingOthers(bidBuildingSource(*this, buildingLoads_));
}

QCoro::Task<bool> BidController::fetchLeadBuildingDetailCalculation() {
    return surveyreads::loadBuildingCalculation(bidBuildingSource(*this, buildingLoads_));
}

QCoro::Task<> BidController::fetchLeadBuildingValue() {
    surveyreads::startBuildingRound(
        *buildingLoads_, [this] { return fetchLeadBuildingDetail(); }, [this] { return fetchLeadBuildingDetailOther(); },
        [this] { return fetchLeadBuildingDetailCalculation(); });
    co_return;
}

int BidController::beginBuildingOpening(const QString& id) {
    return surveyreads::beginOpening(*survey_, *buildingLoads_, id);
}

bool BidController::isLatestBuildingOpening(int ticket) const { return ticket == buildingLoads_->ticket(); }

void BidController::calculateTotal() { surveyreads::sumRoofs(*survey_); }

QCoro::Task<> BidController::downloadAndSaveFiles(QWidget* context, QStringList urls) {
    co_await ::downloadAndSaveFiles(context, std::move(urls));
}
