/*
 * Keeps the state of the one open record of a read-only report screen and answers the report
 * interfaces from it. A detail reply enters through `opening`, which switches the record before
 * the caller applies the reply; the list and building loads then fill the state groups that the
 * getters hand out. Those groups hang on one lifetime, so switching records empties them and kills
 * the tickets taken before. A load must take its ticket before it waits and test it before it
 * touches a member again, because the host itself may have gone by then.
 */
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

// What the survey report reads of the open record beside its buildings; emptied by each opening.
struct RecordReportHost::Lists : qb::Group<RecordReportHost::Lists> {
    using Group::Group;
    // Filled by `fetchLeadContactPersonEngineerList`; a write needs a ticket of the open record,
    // so a late reply for another record cannot land here.
    qb::GroupRxList<crm::contact_person_list::Datum> contactPersonEngineerList;
    qb::GroupRxList<crm::connection_list::Datum> gridLeadList;
    // Free, and never true: these reports are not edited.
    qb::Rx<bool> isEdit{false};
};

// Members are built in the order the header declares them, not the order written here, so
// `lifetime_` must stay declared above the groups that take it. They are destroyed the other way
// round, which keeps the lifetime alive until its groups have gone. The building loads are held by
// a plain pointer because `owner` is their parent and deletes them; the destructor must not.
RecordReportHost::RecordReportHost(QObject* owner, Options options)
    : ownerObject_(owner),
      options_(options),
      recordState_(std::make_unique<CrmRecordState>(lifetime_)),
      documentState_(std::make_unique<CrmDocumentState>(lifetime_)),
      surveyState_(std::make_unique<CrmSurveyState>(lifetime_)),
      lists_(std::make_unique<Lists>(lifetime_)),
      buildingLoads_(new CrmBuildingLoads(owner)) {}

// Defaulted here and not in the header because the state types are only forward declared there,
// and a `unique_ptr` needs the complete type to delete it.
RecordReportHost::~RecordReportHost() = default;

// Opening ids "7", "7", "9" and "7" in turn empties the state at the first, third and fourth call;
// the second is a reload and returns early. Before the first opening `openedId_` holds no value,
// so even an empty id counts as a new record.
void RecordReportHost::openRecord(const QString& id) {
    // The open record reloaded keeps what its other loads have brought.
    if (openedId_ == id) return;
    openedId_ = id;
    // Every state group of the record empties itself; the open building's loads end with it.
    lifetime_.open();
    // The building loads are not a state group of `lifetime_`, so they have to be closed by hand
    // here.
    buildingLoads_->close();
}

// `id`, `call` and `opened` are taken by value because the coroutine outlives the caller's
// statement. `latest` is a reference and so needs the owner check after the wait.
template <class Reply>
QCoro::Task<std::optional<Reply>> RecordReportHost::opening(QString id, QCoro::Task<std::optional<Reply>> call,
                                                            const qb::LatestLoad& latest, int ticket,
                                                            std::function<void()> opened) {
    // An owner ticket, not a record ticket: the record this call is to open is not open yet, and
    // another one opening meanwhile must not be mistaken for the controller going.
    const qb::OwnTicket alive = ownerTicket();
    auto reply = co_await std::move(call);
    // `latest` is the controller's: read only while it exists.
    if (!alive.lives()) co_return reply;
    // Suppose record "7" was asked for with ticket 1 and "9" with ticket 2: if the reply for "7"
    // comes last, ticket 1 is no longer the latest and "9" stays open. A missing reply or one
    // whose status is not true also leaves the open record as it was.
    if (latest.isLatest(ticket) && reply && reply->status == true) {
        // The order matters: `openRecord` empties the state groups, so anything `opened` put into
        // them beforehand would be lost.
        openRecord(id);
        if (opened) opened();
    }
    // The reply is handed on even when it was stale or failed and opened nothing, so getting one
    // back does not tell the caller that the record was switched.
    co_return reply;
}

// The template's body is in this source file, so each reply type used elsewhere needs its own
// instantiation here; without it the controller using a new type fails to link.
template QCoro::Task<std::optional<bid::bid_detail::BidDetailResponseModel>>
RecordReportHost::opening(QString, QCoro::Task<std::optional<bid::bid_detail::BidDetailResponseModel>>,
                          const qb::LatestLoad&, int, std::function<void()>);
template QCoro::Task<std::optional<project::project_detail::ProjectDetailResponseModel>>
RecordReportHost::opening(QString, QCoro::Task<std::optional<project::project_detail::ProjectDetailResponseModel>>,
                          const qb::LatestLoad&, int, std::function<void()>);

// ---- Proposal report members ----

const qb::RxRead<bool>& RecordReportHost::isProductDirect() { return recordState_->isProductDirect; }
// The getters return references into groups made once in the constructor. A view may keep such a
// reference across openings: the contents change, the object does not.
const qb::RxRead<QList<CrmEngineer>>& RecordReportHost::selectEngineerLead() { return recordState_->selectEngineerLead; }
const qb::RxRead<QList<CrmEngineer>>& RecordReportHost::selectEngineer() { return recordState_->selectEngineer; }
// `CrmPicture` has to name the same type as the header's `crm::lead_detail::Cover`, as
// `CrmEngineer` does for `Engineer`, or these definitions would not match their declarations.
const qb::RxRead<QList<CrmPicture>>& RecordReportHost::proposedInstallation() { return recordState_->proposedInstallation; }
const qb::RxRead<QList<crm::lead_document::Datum>>& RecordReportHost::engineerReportFile() { return documentState_->engineerReportFile; }
const qb::RxRead<QList<CrmCostLine>>& RecordReportHost::harvestCost() { return recordState_->harvestCost; }
const qb::RxRead<QList<CrmCostLine>>& RecordReportHost::convertCost() { return recordState_->convertCost; }
const qb::RxRead<QList<CrmCostLine>>& RecordReportHost::storeCost() { return recordState_->storeCost; }
const qb::RxRead<QList<CrmCostLine>>& RecordReportHost::enjoyCost() { return recordState_->enjoyCost; }
const qb::RxRead<QList<CrmCostLine>>& RecordReportHost::accessoriesCost() { return recordState_->accessoriesCost; }
const qb::RxRead<QList<CrmCostLine>>& RecordReportHost::standardCost() { return recordState_->standardCost; }
const qb::RxRead<QList<CrmCostLine>>& RecordReportHost::otherCost() { return recordState_->otherCost; }
const qb::RxRead<std::int64_t>& RecordReportHost::totalAmountHarvest() { return recordState_->totalAmountHarvest; }
const qb::RxRead<std::int64_t>& RecordReportHost::totalAmountConvert() { return recordState_->totalAmountConvert; }
const qb::RxRead<std::int64_t>& RecordReportHost::totalAmountStore() { return recordState_->totalAmountStore; }
const qb::RxRead<std::int64_t>& RecordReportHost::totalAmountEnjoy() { return recordState_->totalAmountEnjoy; }
const qb::RxRead<std::int64_t>& RecordReportHost::totalAmountAccessories() { return recordState_->totalAmountAccessories; }
const qb::RxRead<std::int64_t>& RecordReportHost::totalAmountStandard() { return recordState_->totalAmountStandard; }
const qb::RxRead<std::int64_t>& RecordReportHost::totalAmountOther() { return recordState_->totalAmountOther; }
const qb::RxRead<QString>& RecordReportHost::totalFinalPriceValue() { return recordState_->totalFinalPriceValue; }
const qb::RxRead<QList<crm::lead_document::Datum>>& RecordReportHost::quatationList() { return documentState_->quatationList; }

// The leading `::` picks the free function; without it the name would find this member and call
// itself. The task is passed straight through, with no record ticket, so opening another record
// does not end a download through this host.
QCoro::Task<> RecordReportHost::downloadAndSaveFiles(QWidget* context, QStringList urls) {
    return ::downloadAndSaveFiles(context, std::move(urls));
}

// ---- Survey report members ----

const qb::RxRead<QList<ReportSurveyor>>& RecordReportHost::surveyorApproved() { return recordState_->surveyorApproved; }
const qb::RxRead<QList<crm::connection_list::Datum>>& RecordReportHost::gridLeadList() { return lists_->gridLeadList; }
const qb::RxRead<QList<crm::building_list::Datum>>& RecordReportHost::buildingList() { return surveyState_->buildingList; }
const qb::RxRead<QList<crm::contact_person_list::Datum>>& RecordReportHost::contactPersonEngineerList() {
    return lists_->contactPersonEngineerList;
}
TextFieldHolder& RecordReportHost::searchBuilding() { return surveyState_->searchBuilding; }
const qb::RxRead<QString>& RecordReportHost::buildingId() { return surveyState_->buildingId; }

// Ticket and `recordId()` are both taken before the first wait, so they belong to the same moment.
// Taken after it, the ticket would belong to whatever record was open by then, and the old
// record's rows would be accepted.
QCoro::Task<> RecordReportHost::fetchContectionList() {
    CRMService* service = crmService();
    if (!service) co_return;
    const qb::RecordTicket life = recordTicket();
    const auto reply = co_await service->fetchContectionList(recordId());
    // This test must come before `lists_` and `options_` are read, since a dead ticket can also
    // mean that the host no longer exists.
    if (!life.lives()) co_return;
    // A good reply without `data` empties the list when the screen set
    // `emptyConnectionsWithoutData` and leaves it alone otherwise; a failed reply leaves it alone
    // in both cases.
    assignRows(reply, lists_->gridLeadList, life, options_.emptyConnectionsWithoutData);
}

QCoro::Task<> RecordReportHost::fetchLeadBuildingList() {
    CRMService* service = crmService();
    if (!service) co_return;
    const qb::RecordTicket life = recordTicket();
    const auto reply = co_await service->fetchLeadBuildingList(recordId());
    if (!life.lives()) co_return;
    // The fixed `false` keeps the buildings already listed when a good reply brings no `data`;
    // there is no screen option for this list.
    assignRows(reply, surveyState_->buildingList, life, false);
}

// True means that the list was written. False covers a missing service, a record closed meanwhile,
// a failed reply and a good one without `data`, so a caller cannot tell these apart.
QCoro::Task<bool> RecordReportHost::fetchLeadContactPersonEngineerList() {
    CRMService* service = crmService();
    if (!service) co_return false;
    const qb::RecordTicket life = recordTicket();
    const auto reply = co_await service->fetchLeadContactPersonEngineerList(recordId());
    if (!life.lives()) co_return false;
    co_return assignRows(reply, lists_->contactPersonEngineerList, life, false);
}

// ---- The open building ----

namespace {

// Gathers what the shared building loads need from this host. It is built afresh for each load, so
// service and record id are those of the moment of the call.
surveyreads::BuildingSource recordBuildingSource(RecordReportHost& host, QObject* owner, CrmBuildingLoads* loads,
                                                 const QString& recordId) {
    // `owner` is the controller that `host` is part of, so the guard turning null tells the stage
    // callback that `host` must not be touched; it then answers with an empty string.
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

// This and the next two loads differ only in the shared function they call; the source they pass
// is the same, so a change to it reaches all three.
QCoro::Task<bool> RecordReportHost::fetchLeadBuildingDetail() {
    return surveyreads::loadBuildingDetail(recordBuildingSource(*this, ownerObject_, buildingLoads_, recordId()));
}

QCoro::Task<bool> RecordReportHost::fetchLeadBuildingDetailOther() {
    return surveyreads::loadBuildingOthers(recordBuildingSource(*this, ownerObject_, buildingLoads_, recordId()));
}

QCoro::Task<bool> RecordReportHost::fetchLeadBuildingDetailCalculation() {
    return surveyreads::loadBuildingCalculation(recordBuildingSource(*this, ownerObject_, buildingLoads_, recordId()));
}

// Finishes without waiting for the loads, so awaiting it says nothing about whether the building's
// data has arrived. The three loads are passed as callables that capture `this`, not as tasks
// already running.
QCoro::Task<> RecordReportHost::fetchLeadBuildingValue() {
    surveyreads::startBuildingRound(
        *buildingLoads_, [this] { return fetchLeadBuildingDetail(); }, [this] { return fetchLeadBuildingDetailOther(); },
        [this] { return fetchLeadBuildingDetailCalculation(); });
    co_return;
}

// The number returned is the one to keep and pass to `isLatestBuildingOpening` after a wait, to
// learn whether another building was opened meanwhile.
int RecordReportHost::beginBuildingOpening(const QString& id) {
    return surveyreads::beginOpening(*surveyState_, *buildingLoads_, id);
}

// Compares for equality with the current round: with round 5 running, a step holding 4 is told
// that it is out of date.
bool RecordReportHost::isLatestBuildingOpening(int ticket) const { return ticket == buildingLoads_->round(); }

// Runs without waiting, so a ticket taken on the spot is enough; the sums go to the record open
// now.
void RecordReportHost::calculateTotal() { surveyreads::sumRoofs(*surveyState_, surveyState_->ticket()); }

// ---- Building pages' members ----

const qb::RxRead<crm::building_detail::BuildingDetail>& RecordReportHost::buildingDetail() { return surveyState_->buildingDetail; }
const qb::RxRead<QString>& RecordReportHost::nameCategorySurvey() { return surveyState_->nameCategorySurvey; }
// A choice made on the page belongs to the record open now, so it takes a fresh ticket where the
// loads carry one from before their wait.
void RecordReportHost::chooseCategory(const QString& name) {
    surveyState_->nameCategorySurvey.set(surveyState_->ticket(), name);
}
const qb::RxRead<double>& RecordReportHost::outsideValue() { return surveyState_->outsideValue; }
const qb::RxRead<double>& RecordReportHost::insideValue() { return surveyState_->insideValue; }
const qb::RxRead<double>& RecordReportHost::electricalValue() { return surveyState_->electricalValue; }
const qb::RxRead<double>& RecordReportHost::othersValue() { return surveyState_->othersValue; }
const qb::RxRead<double>& RecordReportHost::calculationValue() { return surveyState_->calculationValue; }
const qb::RxRead<QList<CrmSurveyPicture>>& RecordReportHost::outsideOne() { return surveyState_->outsideOne; }
const qb::RxRead<QList<CrmSurveyPicture>>& RecordReportHost::outsideTwo() { return surveyState_->outsideTwo; }
const qb::RxRead<QList<CrmSurveyPicture>>& RecordReportHost::outsideThree() { return surveyState_->outsideThree; }
const qb::RxRead<QList<CrmSurveyPicture>>& RecordReportHost::outsideFour() { return surveyState_->outsideFour; }
const qb::RxRead<QList<CrmSurveyPicture>>& RecordReportHost::insideOne() { return surveyState_->insideOne; }
const qb::RxRead<QList<CrmSurveyPicture>>& RecordReportHost::electricalOne() { return surveyState_->electricalOne; }
const qb::RxRead<QList<CrmSurveyPicture>>& RecordReportHost::electricalTwo() { return surveyState_->electricalTwo; }
const qb::RxRead<QList<CrmSurveyPicture>>& RecordReportHost::electricalThree() { return surveyState_->electricalThree; }
const qb::RxRead<QList<CrmSurveyPicture>>& RecordReportHost::electricalFour() { return surveyState_->electricalFour; }
const qb::RxRead<QList<CrmSurveyPicture>>& RecordReportHost::electricalFive() { return surveyState_->electricalFive; }
const qb::RxRead<QList<crm::other_detail::Datum>>& RecordReportHost::otherBuildingSurvey() { return surveyState_->otherBuildingSurvey; }
const qb::RxRead<crm::calculation_detail::DataCalculation>& RecordReportHost::calculationData() {
    return surveyState_->calculationDetail;
}
const qb::RxRead<bool>& RecordReportHost::calculationSurveyData() { return surveyState_->calculationSurveyData; }
const qb::RxRead<int>& RecordReportHost::roofsLength() { return surveyState_->roofsLength; }
// The return type stands before the class scope is entered, so `TextField` needs its
// `BuildingReportHost::` here though the header does without.
const qb::RxRead<QList<BuildingReportHost::TextField>>& RecordReportHost::pvPanel() { return surveyState_->pvPanel; }
const qb::RxRead<QList<BuildingReportHost::TextField>>& RecordReportHost::quantityPv() { return surveyState_->quantityPv; }
const qb::RxRead<QList<BuildingReportHost::TextField>>& RecordReportHost::descPv() { return surveyState_->descPv; }
TextFieldHolder& RecordReportHost::dcCable() { return surveyState_->dcCable; }
TextFieldHolder& RecordReportHost::acCable() { return surveyState_->acCable; }
TextFieldHolder& RecordReportHost::inverterType() { return surveyState_->inverterType; }
TextFieldHolder& RecordReportHost::inverterQty() { return surveyState_->inverterQty; }
const qb::RxRead<QList<crm::calculation_detail::Image>>& RecordReportHost::pvImage() { return surveyState_->pvImage; }
const qb::RxRead<double>& RecordReportHost::totalPvPanel() { return surveyState_->totalPvPanel; }
const qb::RxRead<double>& RecordReportHost::totalQuantityPv() { return surveyState_->totalQuantityPv; }
// The interface asks for a writable reference, but `isEdit` is a plain `Rx` outside the ticket
// rule: a value set through it would not be refused for a closed record.
qb::Rx<bool>& RecordReportHost::isEdit() { return lists_->isEdit; }
