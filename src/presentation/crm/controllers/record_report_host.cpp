#include "presentation/crm/controllers/record_report_host.h"

#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/crm/building_list.h"
#include "datalayers/models/crm/connection_list.h"
#include "datalayers/models/crm/contact_person_list.h"
#include "datalayers/models/project/project_detail_response_model.h"
#include "datalayers/service/remote/crm_service.h"
#include "platform/latest_load.h"
#include "presentation/biling/controllers/download_and_save_files.h"
#include "presentation/crm/controllers/crm_building_loads.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_survey_state.h"
#include "presentation/crm/controllers/survey_reads.h"

#include <QObject>

// What the survey report reads of the open record beside its buildings.
struct RecordReportHost::Lists {
    qb::RxList<crm::building_list::Datum> buildingList;
    qb::RxList<crm::contact_person_list::Datum> contactPersonEngineerList;
    qb::RxList<crm::connection_list::Datum> gridLeadList;
    // Never true: these reports are not edited.
    qb::Rx<bool> isEdit{false};
};

RecordReportHost::RecordReportHost(QObject* owner, Options options)
    : ownerObject_(owner),
      options_(options),
      recordState_(std::make_unique<CrmRecordState>()),
      documentState_(std::make_unique<CrmDocumentState>()),
      surveyState_(std::make_unique<CrmSurveyState>()),
      lists_(std::make_unique<Lists>()),
      buildingLoads_(new CrmBuildingLoads(owner)) {
    lifetime_.setEmpty([this] { emptyRecord(); });
}

RecordReportHost::~RecordReportHost() = default;

void RecordReportHost::openRecord(const QString& id) {
    // The open record reloaded keeps what its other loads have brought.
    if (openedId_ == id) return;
    openedId_ = id;
    lifetime_.open();
}

void RecordReportHost::emptyRecord() {
    // The detail's own fields (record, documents) are reset by the detail load that opens.
    lists_->buildingList.clear();
    lists_->contactPersonEngineerList.clear();
    lists_->gridLeadList.clear();
    surveyreads::endOpening(*surveyState_, *buildingLoads_);
    emptyOwnRecordState();
}

template <class Reply>
QCoro::Task<std::optional<Reply>> RecordReportHost::opening(QString id, QCoro::Task<std::optional<Reply>> call,
                                                            const qb::LatestLoad& latest, int ticket,
                                                            std::function<void()> opened) {
    const qb::RecordTicket alive = ownerTicket();
    auto reply = co_await std::move(call);
    // `latest` is the controller's: read only while it exists.
    if (alive.lives() && latest.isLatest(ticket) && reply && reply->status == true) {
        openRecord(id);
        if (opened) opened();
    }
    co_return reply;
}

template QCoro::Task<std::optional<bid::bid_detail::BidDetailResponseModel>>
RecordReportHost::opening(QString, QCoro::Task<std::optional<bid::bid_detail::BidDetailResponseModel>>,
                          const qb::LatestLoad&, int, std::function<void()>);
template QCoro::Task<std::optional<project::project_detail::ProjectDetailResponseModel>>
RecordReportHost::opening(QString, QCoro::Task<std::optional<project::project_detail::ProjectDetailResponseModel>>,
                          const qb::LatestLoad&, int, std::function<void()>);

// ---- Proposal report members ----

qb::Rx<bool>& RecordReportHost::isProductDirect() { return recordState_->isProductDirect; }
qb::RxList<CrmEngineer>& RecordReportHost::selectEngineerLead() { return recordState_->selectEngineerLead; }
qb::RxList<CrmEngineer>& RecordReportHost::selectEngineer() { return recordState_->selectEngineer; }
qb::RxList<CrmPicture>& RecordReportHost::proposedInstallation() { return recordState_->proposedInstallation; }
qb::RxList<crm::lead_document::Datum>& RecordReportHost::engineerReportFile() { return documentState_->engineerReportFile; }
qb::RxList<CrmCostLine>& RecordReportHost::harvestCost() { return recordState_->harvestCost; }
qb::RxList<CrmCostLine>& RecordReportHost::convertCost() { return recordState_->convertCost; }
qb::RxList<CrmCostLine>& RecordReportHost::storeCost() { return recordState_->storeCost; }
qb::RxList<CrmCostLine>& RecordReportHost::enjoyCost() { return recordState_->enjoyCost; }
qb::RxList<CrmCostLine>& RecordReportHost::accessoriesCost() { return recordState_->accessoriesCost; }
qb::RxList<CrmCostLine>& RecordReportHost::standardCost() { return recordState_->standardCost; }
qb::RxList<CrmCostLine>& RecordReportHost::otherCost() { return recordState_->otherCost; }
qb::Rx<std::int64_t>& RecordReportHost::totalAmountHarvest() { return recordState_->totalAmountHarvest; }
qb::Rx<std::int64_t>& RecordReportHost::totalAmountConvert() { return recordState_->totalAmountConvert; }
qb::Rx<std::int64_t>& RecordReportHost::totalAmountStore() { return recordState_->totalAmountStore; }
qb::Rx<std::int64_t>& RecordReportHost::totalAmountEnjoy() { return recordState_->totalAmountEnjoy; }
qb::Rx<std::int64_t>& RecordReportHost::totalAmountAccessories() { return recordState_->totalAmountAccessories; }
qb::Rx<std::int64_t>& RecordReportHost::totalAmountStandard() { return recordState_->totalAmountStandard; }
qb::Rx<std::int64_t>& RecordReportHost::totalAmountOther() { return recordState_->totalAmountOther; }
qb::Rx<QString>& RecordReportHost::totalFinalPriceValue() { return recordState_->totalFinalPriceValue; }
qb::RxList<crm::lead_document::Datum>& RecordReportHost::quatationList() { return documentState_->quatationList; }

QCoro::Task<> RecordReportHost::downloadAndSaveFiles(QWidget* context, QStringList urls) {
    co_await ::downloadAndSaveFiles(context, std::move(urls));
}

// ---- Survey report members ----

qb::RxList<ReportSurveyor>& RecordReportHost::surveyorApproved() { return recordState_->surveyorApproved; }
qb::RxList<crm::connection_list::Datum>& RecordReportHost::gridLeadList() { return lists_->gridLeadList; }
qb::RxList<crm::building_list::Datum>& RecordReportHost::buildingList() { return lists_->buildingList; }
qb::RxList<crm::contact_person_list::Datum>& RecordReportHost::contactPersonEngineerList() {
    return lists_->contactPersonEngineerList;
}
TextFieldHolder& RecordReportHost::searchBuilding() { return surveyState_->searchBuilding; }
qb::Rx<QString>& RecordReportHost::buildingId() { return surveyState_->buildingId; }

QCoro::Task<> RecordReportHost::fetchContectionList() {
    CRMService* service = crmService();
    if (!service) co_return;
    const qb::RecordTicket life = recordTicket();
    const auto reply = co_await service->fetchContectionList(recordId());
    if (!life.lives()) co_return;
    assignRows(reply, lists_->gridLeadList, options_.emptyConnectionsWithoutData);
}

QCoro::Task<> RecordReportHost::fetchLeadBuildingList() {
    CRMService* service = crmService();
    if (!service) co_return;
    const qb::RecordTicket life = recordTicket();
    const auto reply = co_await service->fetchLeadBuildingList(recordId());
    if (!life.lives()) co_return;
    assignRows(reply, lists_->buildingList, false);
}

QCoro::Task<bool> RecordReportHost::fetchLeadContactPersonEngineerList() {
    CRMService* service = crmService();
    if (!service) co_return false;
    const qb::RecordTicket life = recordTicket();
    const auto reply = co_await service->fetchLeadContactPersonEngineerList(recordId());
    co_return life.lives() && assignRows(reply, lists_->contactPersonEngineerList, false);
}

// ---- The open building ----

namespace {

surveyreads::BuildingSource recordBuildingSource(RecordReportHost& host, QObject* owner, CrmBuildingLoads* loads,
                                                 const QString& recordId) {
    const QPointer<QObject> guard(owner);
    return surveyreads::BuildingSource{
        .owner = owner,
        .service = host.crmService(),
        .state = &host.survey(),
        .loads = loads,
        .recordId = recordId,
        .stage = [guard, &host] { return guard ? host.statusSub()() : QString(); },
        // The calculation counts 100 in every stage but "Draft".
        .calculationByPresence = false,
    };
}

}  // namespace

QCoro::Task<bool> RecordReportHost::fetchLeadBuildingDetail() {
    return surveyreads::loadBuildingDetail(recordBuildingSource(*this, ownerObject_, buildingLoads_, recordId()));
}

QCoro::Task<bool> RecordReportHost::fetchLeadBuildingDetailOther() {
    return surveyreads::loadBuildingOthers(recordBuildingSource(*this, ownerObject_, buildingLoads_, recordId()));
}

QCoro::Task<bool> RecordReportHost::fetchLeadBuildingDetailCalculation() {
    return surveyreads::loadBuildingCalculation(recordBuildingSource(*this, ownerObject_, buildingLoads_, recordId()));
}

QCoro::Task<> RecordReportHost::fetchLeadBuildingValue() {
    surveyreads::startBuildingRound(
        *buildingLoads_, [this] { return fetchLeadBuildingDetail(); }, [this] { return fetchLeadBuildingDetailOther(); },
        [this] { return fetchLeadBuildingDetailCalculation(); });
    co_return;
}

int RecordReportHost::beginBuildingOpening(const QString& id) {
    return surveyreads::beginOpening(*surveyState_, *buildingLoads_, id);
}

bool RecordReportHost::isLatestBuildingOpening(int ticket) const { return ticket == buildingLoads_->ticket(); }

void RecordReportHost::calculateTotal() { surveyreads::sumRoofs(*surveyState_); }

// ---- Building pages' members ----

qb::Rx<crm::building_detail::BuildingDetail>& RecordReportHost::buildingDetail() { return surveyState_->buildingDetail; }
qb::Rx<QString>& RecordReportHost::nameCategorySurvey() { return surveyState_->nameCategorySurvey; }
qb::Rx<double>& RecordReportHost::outsideValue() { return surveyState_->outsideValue; }
qb::Rx<double>& RecordReportHost::insideValue() { return surveyState_->insideValue; }
qb::Rx<double>& RecordReportHost::electricalValue() { return surveyState_->electricalValue; }
qb::Rx<double>& RecordReportHost::othersValue() { return surveyState_->othersValue; }
qb::Rx<double>& RecordReportHost::calculationValue() { return surveyState_->calculationValue; }
qb::RxList<CrmSurveyPicture>& RecordReportHost::outsideOne() { return surveyState_->outsideOne; }
qb::RxList<CrmSurveyPicture>& RecordReportHost::outsideTwo() { return surveyState_->outsideTwo; }
qb::RxList<CrmSurveyPicture>& RecordReportHost::outsideThree() { return surveyState_->outsideThree; }
qb::RxList<CrmSurveyPicture>& RecordReportHost::outsideFour() { return surveyState_->outsideFour; }
qb::RxList<CrmSurveyPicture>& RecordReportHost::insideOne() { return surveyState_->insideOne; }
qb::RxList<CrmSurveyPicture>& RecordReportHost::electricalOne() { return surveyState_->electricalOne; }
qb::RxList<CrmSurveyPicture>& RecordReportHost::electricalTwo() { return surveyState_->electricalTwo; }
qb::RxList<CrmSurveyPicture>& RecordReportHost::electricalThree() { return surveyState_->electricalThree; }
qb::RxList<CrmSurveyPicture>& RecordReportHost::electricalFour() { return surveyState_->electricalFour; }
qb::RxList<CrmSurveyPicture>& RecordReportHost::electricalFive() { return surveyState_->electricalFive; }
qb::RxList<crm::other_detail::Datum>& RecordReportHost::otherBuildingSurvey() { return surveyState_->otherBuildingSurvey; }
qb::Rx<crm::calculation_detail::DataCalculation>& RecordReportHost::calculationData() {
    return surveyState_->calculationDetail;
}
qb::Rx<bool>& RecordReportHost::calculationSurveyData() { return surveyState_->calculationSurveyData; }
qb::Rx<int>& RecordReportHost::roofsLength() { return surveyState_->roofsLength; }
qb::RxList<BuildingReportHost::TextField>& RecordReportHost::pvPanel() { return surveyState_->pvPanel; }
qb::RxList<BuildingReportHost::TextField>& RecordReportHost::quantityPv() { return surveyState_->quantityPv; }
qb::RxList<BuildingReportHost::TextField>& RecordReportHost::descPv() { return surveyState_->descPv; }
TextFieldHolder& RecordReportHost::dcCable() { return surveyState_->dcCable; }
TextFieldHolder& RecordReportHost::acCable() { return surveyState_->acCable; }
TextFieldHolder& RecordReportHost::inverterType() { return surveyState_->inverterType; }
TextFieldHolder& RecordReportHost::inverterQty() { return surveyState_->inverterQty; }
qb::RxList<crm::calculation_detail::Image>& RecordReportHost::pvImage() { return surveyState_->pvImage; }
qb::Rx<double>& RecordReportHost::totalPvPanel() { return surveyState_->totalPvPanel; }
qb::Rx<double>& RecordReportHost::totalQuantityPv() { return surveyState_->totalQuantityPv; }
qb::Rx<bool>& RecordReportHost::isEdit() { return lists_->isEdit; }
