// The survey pages' host over a job: each member is the field of the controller's site survey,
// each write the controller's operation with its outcome read as taken or not.
#include "presentation/myjobs/controllers/myjobs_survey_host.h"

#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/crm/building_list.h"
#include "datalayers/models/crm/connection_list.h"
#include "datalayers/models/crm/contact_person_list.h"
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "datalayers/models/project/project_detail_response_model.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/building_report_band.h"
#include "presentation/biling/controllers/download_and_save_files.h"
#include "presentation/crm/controllers/survey_work.h"
#include "presentation/myjobs/controllers/myjobs_controller.h"
#include "presentation/myjobs/controllers/myjobs_list_state.h"
#include "presentation/myjobs/controllers/myjobs_survey_job_state.h"
#include "presentation/myjobs/controllers/myjobs_survey_work_state.h"

// A job holds none of the CRM's records: these stay empty. The role is read from the session
// whenever a card asks.
struct MyjobsSurveyHost::Records {
    // Stays "Lead" for the host's whole life: it is handed out read-only through `isStatusCRM` and
    // nothing here writes it.
    qb::Rx<QString> recordKind{QStringLiteral("Lead")};
    qb::Rx<crm::lead_detail::DataDetail> lead;
    qb::Rx<bid::bid_detail::BidDetail> bid;
    qb::Rx<project::project_detail::ProjectDetail> project;
    // The one record that changes after construction: `userRole` overwrites it on each call. It is
    // stored because the interface returns a reference, which a local value could not back.
    qb::Rx<QString> role;
    qb::RxList<ReportSurveyor> surveyors;
    // Stays empty because `fetchContectionList` loads nothing for a job; the job's real
    // connections are in the controller's grid state.
    qb::RxList<crm::connection_list::Datum> connections;
};

namespace {
// Narrows a controller write to the yes or no the survey pages expect. The task is taken by value,
// so it lives in this coroutine's frame until the reply has come, even though the callers pass a
// temporary.
QCoro::Task<bool> jobWriteTaken(QCoro::Task<surveywork::Outcome> write) {
    const surveywork::Outcome outcome = co_await std::move(write);  // unguarded: the write's own outcome, passed on
    // Only `taken` goes on; whatever else the outcome carries is dropped here. A page that needs
    // the whole outcome must get it another way, as `removeOpenBuilding` does.
    co_return outcome.taken;
}

// Finishes at once, so a page awaiting the connections goes on with an empty list.
QCoro::Task<> jobNoConnections() { co_return; }
// Turns a call without a task into one that can be awaited. It is finished once the load has been
// started, not once the values have arrived, so code after the `co_await` must not count on them
// and should follow the value fields instead.
QCoro::Task<> jobValuesStarted(MyjobsController& c) {
    c.fetchLeadBuildingValue();
    co_return;
}
}  // namespace

// Keeps a reference to the controller and does not own it, so the controller must outlive the
// host. The records are made here, before any accessor can dereference them.
MyjobsSurveyHost::MyjobsSurveyHost(MyjobsController& controller)
    : c_(controller), records_(std::make_unique<Records>()) {}

// Defaulted in this file and not in the header, because `unique_ptr` can delete `Records` only
// where the type is complete.
MyjobsSurveyHost::~MyjobsSurveyHost() = default;

// Gives the controller, not the host: whatever is tied to this object lasts as long as the
// controller does.
QObject* MyjobsSurveyHost::hostObject() { return &c_; }
const qb::RxRead<QString>& MyjobsSurveyHost::isStatusCRM() { return records_->recordKind; }
// Live from the open job, unlike the record kind above, so pages see the sub status change.
const qb::RxRead<QString>& MyjobsSurveyHost::statusSub() { return c_.surveyJob().statusSub; }
// The lead, bid and project stay default-constructed, so a page reading them finds empty records
// and no data of the job. The job's own address comes through `bandAddress`.
const qb::RxRead<crm::lead_detail::DataDetail>& MyjobsSurveyHost::leadDetail() { return records_->lead; }
const qb::RxRead<bid::bid_detail::BidDetail>& MyjobsSurveyHost::bidDetail() { return records_->bid; }
const qb::RxRead<project::project_detail::ProjectDetail>& MyjobsSurveyHost::projectDetail() { return records_->project; }

// Built anew on each call from the contact address of the loaded survey job. A job without an
// address gives an empty string, which also covers the time before the job is loaded.
QString MyjobsSurveyHost::bandAddress() {
    const auto& address = c_.surveyJob().detailSurvey().contactAddress;
    if (!address) return QString();
    return buildingband::addressText(address->name, address->address);
}
// Has to be the signal of the very field `bandAddress` reads. If the address were taken from
// elsewhere, this must move with it, or the band would keep showing the old text.
qb::RxSignal* MyjobsSurveyHost::bandAddressChanged() { return c_.surveyJob().detailSurvey.signal(); }
// The same controller operation as `fetchLeadBuildingDetailDelete` below, but with the full
// outcome instead of the bool.
QCoro::Task<surveywork::Outcome> MyjobsSurveyHost::removeOpenBuilding() { return c_.fetchLeadBuildingDetailDelete(); }

// The ticket of the survey group, taken at the time of the call. A page that keeps it across an
// await can tell whether the survey it started on is still the open one.
qb::RecordTicket MyjobsSurveyHost::surveyTicket() const { return c_.siteSurvey().survey.ticket(); }
const qb::RxRead<crm::building_detail::BuildingDetail>& MyjobsSurveyHost::buildingDetail() {
    return c_.siteSurvey().survey.buildingDetail;
}
const qb::RxRead<QString>& MyjobsSurveyHost::nameCategorySurvey() { return c_.siteSurvey().survey.nameCategorySurvey; }
// The field is read-only to pages and is written with a ticket. Taking the ticket in the same step
// ties the choice to the survey open now, so nothing can come between the two.
void MyjobsSurveyHost::chooseCategory(const QString& name) {
    CrmSurveyState& s = c_.siteSurvey().survey;
    s.nameCategorySurvey.set(s.ticket(), name);
}
const qb::RxRead<double>& MyjobsSurveyHost::outsideValue() { return c_.siteSurvey().survey.outsideValue; }
const qb::RxRead<double>& MyjobsSurveyHost::insideValue() { return c_.siteSurvey().survey.insideValue; }
const qb::RxRead<double>& MyjobsSurveyHost::electricalValue() { return c_.siteSurvey().survey.electricalValue; }
const qb::RxRead<double>& MyjobsSurveyHost::othersValue() { return c_.siteSurvey().survey.othersValue; }
const qb::RxRead<double>& MyjobsSurveyHost::calculationValue() { return c_.siteSurvey().survey.calculationValue; }
// Returns the signed-in user's id, not that of a record's creator. It is the list state's own
// field and writable: a change made through it would also change whom `connectionPermissions`
// takes for the user.
qb::Rx<QString>& MyjobsSurveyHost::idCreated() { return c_.lists().idUser; }
// The picture accessors from here on return the survey's own lists, not copies, so a page follows
// them as a building's detail is loaded or emptied.
const qb::RxRead<QList<crm::building_detail::Image>>& MyjobsSurveyHost::outsideOne() { return c_.siteSurvey().survey.outsideOne; }
const qb::RxRead<QList<crm::building_detail::Image>>& MyjobsSurveyHost::outsideTwo() { return c_.siteSurvey().survey.outsideTwo; }
const qb::RxRead<QList<crm::building_detail::Image>>& MyjobsSurveyHost::outsideThree() {
    return c_.siteSurvey().survey.outsideThree;
}
const qb::RxRead<QList<crm::building_detail::Image>>& MyjobsSurveyHost::outsideFour() { return c_.siteSurvey().survey.outsideFour; }
const qb::RxRead<QList<crm::building_detail::Image>>& MyjobsSurveyHost::insideOne() { return c_.siteSurvey().survey.insideOne; }
const qb::RxRead<QList<crm::building_detail::Image>>& MyjobsSurveyHost::electricalOne() {
    return c_.siteSurvey().survey.electricalOne;
}
const qb::RxRead<QList<crm::building_detail::Image>>& MyjobsSurveyHost::electricalTwo() {
    return c_.siteSurvey().survey.electricalTwo;
}
const qb::RxRead<QList<crm::building_detail::Image>>& MyjobsSurveyHost::electricalThree() {
    return c_.siteSurvey().survey.electricalThree;
}
const qb::RxRead<QList<crm::building_detail::Image>>& MyjobsSurveyHost::electricalFour() {
    return c_.siteSurvey().survey.electricalFour;
}
const qb::RxRead<QList<crm::building_detail::Image>>& MyjobsSurveyHost::electricalFive() {
    return c_.siteSurvey().survey.electricalFive;
}
QCoro::Task<> MyjobsSurveyHost::downloadAndSaveFiles(QWidget* context, QStringList urls) {
    // The leading `::` is needed: without it the name would find this member and the call would
    // recurse without end.
    return ::downloadAndSaveFiles(context, std::move(urls));
}
const qb::RxRead<QList<crm::other_detail::Datum>>& MyjobsSurveyHost::otherBuildingSurvey() {
    return c_.siteSurvey().survey.otherBuildingSurvey;
}
QCoro::Task<bool> MyjobsSurveyHost::fetchLeadBuildingDetailOther() { return c_.fetchLeadBuildingDetailOther(); }
// Despite the name this is the flag telling whether there is calculation data, not the data
// itself, which the controller offers under the same name.
const qb::RxRead<bool>& MyjobsSurveyHost::calculationSurveyData() { return c_.hasCalculationData(); }
const qb::RxRead<int>& MyjobsSurveyHost::roofsLength() { return c_.siteSurvey().survey.roofsLength; }
const qb::RxRead<QList<BuildingReportHost::TextField>>& MyjobsSurveyHost::pvPanel() { return c_.siteSurvey().survey.pvPanel; }
const qb::RxRead<QList<BuildingReportHost::TextField>>& MyjobsSurveyHost::quantityPv() { return c_.siteSurvey().survey.quantityPv; }
const qb::RxRead<QList<BuildingReportHost::TextField>>& MyjobsSurveyHost::descPv() { return c_.siteSurvey().survey.descPv; }
TextFieldHolder& MyjobsSurveyHost::dcCable() { return c_.siteSurvey().survey.dcCable; }
TextFieldHolder& MyjobsSurveyHost::acCable() { return c_.siteSurvey().survey.acCable; }
TextFieldHolder& MyjobsSurveyHost::inverterType() { return c_.siteSurvey().survey.inverterType; }
TextFieldHolder& MyjobsSurveyHost::inverterQty() { return c_.siteSurvey().survey.inverterQty; }
const qb::RxRead<QList<crm::calculation_detail::Image>>& MyjobsSurveyHost::pvImage() { return c_.siteSurvey().survey.pvImage; }
const qb::RxRead<double>& MyjobsSurveyHost::totalPvPanel() { return c_.siteSurvey().survey.totalPvPanel; }
const qb::RxRead<double>& MyjobsSurveyHost::totalQuantityPv() { return c_.siteSurvey().survey.totalQuantityPv; }
// The controller's own flag, shared and writable: a page that switches editing here switches it
// for everyone who reads `isEditCalculation`.
qb::Rx<bool>& MyjobsSurveyHost::isEdit() { return c_.isEditCalculation(); }
QCoro::Task<bool> MyjobsSurveyHost::fetchLeadBuildingDetailCalculation() {
    return c_.fetchLeadBuildingDetailCalculation();
}
void MyjobsSurveyHost::calculateTotal() { c_.calculateTotal(); }

TextFieldHolder& MyjobsSurveyHost::buildingName() { return c_.siteSurvey().survey.buildingName; }
// Like the other bool writes below, this passes the controller's task straight into
// `jobWriteTaken`, so false means the write was not taken and says nothing about why.
QCoro::Task<bool> MyjobsSurveyHost::fetchLeadBuildingDetailEdit() {
    return jobWriteTaken(c_.fetchLeadBuildingDetailEdit());
}
QCoro::Task<bool> MyjobsSurveyHost::fetchLeadBuildingDetailDelete() {
    return jobWriteTaken(c_.fetchLeadBuildingDetailDelete());
}

TextFieldHolder& MyjobsSurveyHost::subjectOther() { return c_.siteSurvey().survey.subjectOther; }
// This and the picked files sit beside the survey group, not in it. The description is the same
// holder the connection picture and the installation report use, so text typed for one upload is
// visible to the others.
TextFieldHolder& MyjobsSurveyHost::descUploadSurvey() { return c_.siteSurvey().descUploadSurvey; }
qb::RxList<QString>& MyjobsSurveyHost::imageFileMulti() { return c_.siteSurvey().imageFileMulti; }
void MyjobsSurveyHost::resetOtherSubject() { c_.resetOtherSubject(); }
void MyjobsSurveyHost::pickImagMultiple(QWidget* parent) { c_.pickImagMultiple(parent); }
QCoro::Task<bool> MyjobsSurveyHost::fetchAddImageBuildingOther() {
    return jobWriteTaken(c_.fetchAddImageBuildingOther());
}

qb::Rx<QString>& MyjobsSurveyHost::userRole() {
    // Asks the session anew on each call, so a changed role is picked up only when someone calls
    // this again, not through a reference kept from before. Without a role the value is "", which
    // a card has to treat as no role known.
    records_->role = c_.getRoles().value_or(QString());
    return records_->role;
}
void MyjobsSurveyHost::openSurveyPictureUpload() { c_.openSurveyPictureUpload(); }
QCoro::Task<bool> MyjobsSurveyHost::fetchAddImageBuilding(QString category, QString categorySub) {
    return jobWriteTaken(c_.fetchAddImageBuilding(std::move(category), std::move(categorySub)));
}
QCoro::Task<bool> MyjobsSurveyHost::fetchDeleteImageBuilding(QString pictureId) {
    return jobWriteTaken(c_.fetchDeleteImageBuilding(std::move(pictureId)));
}
QCoro::Task<bool> MyjobsSurveyHost::fetchLeadBuildingDetail() { return c_.fetchLeadBuildingDetail(); }

qb::TabState* MyjobsSurveyHost::controllerSurvey() const { return c_.controllerSurvey(); }
// Always empty for a job, as nothing here fills it; a page must cope with a report without
// approved surveyors.
const qb::RxRead<QList<ReportSurveyor>>& MyjobsSurveyHost::surveyorApproved() { return records_->surveyors; }
QCoro::Task<> MyjobsSurveyHost::fetchContectionList() { return jobNoConnections(); }
const qb::RxRead<QList<crm::connection_list::Datum>>& MyjobsSurveyHost::gridLeadList() { return records_->connections; }
QCoro::Task<> MyjobsSurveyHost::fetchLeadBuildingList() { return c_.fetchLeadBuildingList(); }
QCoro::Task<bool> MyjobsSurveyHost::fetchLeadContactPersonEngineerList() {
    return c_.fetchLeadContactPersonEngineerList();
}
const qb::RxRead<QList<crm::building_list::Datum>>& MyjobsSurveyHost::buildingList() { return c_.siteSurvey().survey.buildingList; }
const qb::RxRead<QList<crm::contact_person_list::Datum>>& MyjobsSurveyHost::contactPersonEngineerList() {
    return c_.siteSurvey().contacts.contactPersonEngineerList;
}
TextFieldHolder& MyjobsSurveyHost::searchBuilding() { return c_.siteSurvey().survey.searchBuilding; }
const qb::RxRead<QString>& MyjobsSurveyHost::buildingId() { return c_.siteSurvey().survey.buildingId; }
// The returned task ends as soon as the load is under way; see `jobValuesStarted`.
QCoro::Task<> MyjobsSurveyHost::fetchLeadBuildingValue() { return jobValuesStarted(c_); }
// The number returned is the ticket for this opening: the page keeps it and hands it to
// `isLatestBuildingOpening` after its loads, so that an opening overtaken by another one can stop
// there.
int MyjobsSurveyHost::beginBuildingOpening(const QString& id) { return c_.surveyWork().beginOpening(id); }
bool MyjobsSurveyHost::isLatestBuildingOpening(int ticket) const { return c_.surveyWork().isCurrentOpening(ticket); }
TextFieldHolder& MyjobsSurveyHost::contactPersonEngineerName() {
    return c_.siteSurvey().contacts.contactPersonEngineerName;
}
TextFieldHolder& MyjobsSurveyHost::contactPersonEngineerPhone() {
    return c_.siteSurvey().contacts.contactPersonEngineerPhone;
}
TextFieldHolder& MyjobsSurveyHost::contactPersonEngineerDesc() {
    return c_.siteSurvey().contacts.contactPersonEngineerDesc;
}
// Works like `chooseCategory`, but with the ticket of the contacts group, which is a group of its
// own; the survey's ticket does not belong here. The edit and delete of a person take no id, so
// the choice has to be stored before them.
void MyjobsSurveyHost::chooseContactPersonEngineer(const QString& id) {
    CrmContactPersonState& p = c_.siteSurvey().contacts;
    p.contactPersonEngineerId.set(p.ticket(), id);
}
QCoro::Task<bool> MyjobsSurveyHost::fetchLeadBuildingListAdd() { return jobWriteTaken(c_.fetchLeadBuildingListAdd()); }
QCoro::Task<bool> MyjobsSurveyHost::fetchLeadContactPersonEngineerListAdd() {
    return jobWriteTaken(c_.fetchLeadContactPersonEngineerListAdd());
}
QCoro::Task<bool> MyjobsSurveyHost::fetchLeadContactPersonEngineerListEdit() {
    return jobWriteTaken(c_.fetchLeadContactPersonEngineerListEdit());
}
QCoro::Task<bool> MyjobsSurveyHost::fetchLeadContactPersonEngineerListDelete() {
    return jobWriteTaken(c_.fetchLeadContactPersonEngineerListDelete());
}

void MyjobsSurveyHost::addRoof() { c_.addRoof(); }
// `index` is passed on unchecked, as is the roof count below.
void MyjobsSurveyHost::removeRoof(int index) { c_.removeRoof(index); }
void MyjobsSurveyHost::genrateRoofs(int roofs) { c_.genrateRoofs(roofs); }
QCoro::Task<bool> MyjobsSurveyHost::fetchCalculationUpdate() { return jobWriteTaken(c_.fetchCalculationUpdate()); }
void MyjobsSurveyHost::pickCalculationFiles(QWidget* parent) { c_.pickCalculationFiles(parent); }
// Returned by value: the list is a snapshot and does not follow a later pick. To learn that files
// were chosen, a page watches `calculationFilesChosen`.
QStringList MyjobsSurveyHost::calculationFiles() const { return c_.surveyWork().calculationFiles(); }
qb::Rx<bool>& MyjobsSurveyHost::calculationFilesChosen() { return c_.siteSurvey().survey.calculationFilesChosen; }
