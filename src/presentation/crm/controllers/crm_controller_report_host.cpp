// The CRM controller as host of the report pages: each member is the field of its group.
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_contact_person_state.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/crm_survey_state.h"

// Gives the report pages references to fields that live in the controller's state groups; nothing
// is computed or copied on the way. Getters returning a const RxRead let a page read a value but
// not set it, while those returning a non-const list, Rx or text holder also hand over write
// access. The setters take a ticket from the target group at the moment of the call and pass it
// along with the value, so a write is tied to the record open then. A returned reference is only
// valid as long as the group that holds the field.
const qb::RxRead<QString>& CrmController::isStatusCRM() { return shared_->isStatusCRM; }
const qb::RxRead<QString>& CrmController::statusSub() { return shared_->statusSub; }
const qb::RxRead<crm::lead_detail::DataDetail>& CrmController::leadDetail() { return detail_->leadDetail; }
const qb::RxRead<bid::bid_detail::BidDetail>& CrmController::bidDetail() { return bids_->bidDetail; }
const qb::RxRead<project::project_detail::ProjectDetail>& CrmController::projectDetail() { return projects_->projectDetail; }

// Kept in the record group, apart from directProject in the project group. The two flags are
// independent: startDirectProject sets this one to false and leaves the other as it is.
const qb::RxRead<bool>& CrmController::isProductDirect() { return record_->isProductDirect; }

const qb::RxRead<bool>& CrmController::directProject() { return projects_->directProject; }
const qb::RxRead<int>& CrmController::depositAdjustment() { return bids_->depositAdjustment; }
const qb::RxRead<int>& CrmController::durationAdjustment() { return bids_->durationAdjustment; }
const qb::RxRead<double>& CrmController::currentTotal() { return bids_->currentTotal; }
// The user's drag and the total the view worked out from it, on the record open now.
void CrmController::setDepositAdjustment(int percent) { bids_->depositAdjustment.set(bids_->ticket(), percent); }
// The value goes in as given, with no range check, so limits on the years have to be applied
// before the call.
void CrmController::setDurationAdjustment(int years) { bids_->durationAdjustment.set(bids_->ticket(), years); }
// Takes a finished total. Changing the deposit or the duration above does not update it here, so
// the view has to call this again after each adjustment, or currentTotal() keeps the earlier
// figure.
void CrmController::setCurrentTotal(double total) { bids_->currentTotal.set(bids_->ticket(), total); }
// Non-const, unlike the bid getters above, so a caller can change the group's own list through
// this reference.
qb::RxList<bid::rate_flexilease::Datum>& CrmController::flexiLeaseRate() { return bids_->flexiLeaseRate; }

const qb::RxRead<QList<CrmEngineer>>& CrmController::selectEngineerLead() { return record_->selectEngineerLead; }
const qb::RxRead<QList<CrmEngineer>>& CrmController::selectEngineer() { return record_->selectEngineer; }
const qb::RxRead<QList<CrmPicture>>& CrmController::proposedInstallation() { return record_->proposedInstallation; }
// fillDocumentLists assigns this list sorted by creation time, so after that call the first entry
// is the newest report.
const qb::RxRead<QList<crm::lead_document::Datum>>& CrmController::engineerReportFile() { return documents_->engineerReportFile; }
const qb::RxRead<QList<ReportSurveyor>>& CrmController::surveyorApproved() { return record_->surveyorApproved; }
// A writable Rx instead of a const RxRead: the caller can set it through this reference without
// going through a setter of this class.
qb::Rx<QString>& CrmController::idCreated() { return shared_->idCreated; }
const qb::RxRead<QList<crm::connection_list::Datum>>& CrmController::gridLeadList() { return grid_->gridLeadList; }
const qb::RxRead<QList<crm::building_list::Datum>>& CrmController::buildingList() { return survey_->buildingList; }
const qb::RxRead<QList<crm::contact_person_list::Datum>>& CrmController::contactPersonEngineerList() {
    return contactPersons_->contactPersonEngineerList;
}
// Text holders are returned writable because an input edits the group's own holder; what is typed
// lands in the state directly, with no setter in between.
TextFieldHolder& CrmController::searchBuilding() { return survey_->searchBuilding; }
// Read-only, in contrast to the building's text holders, so a page cannot switch the building by
// writing here.
const qb::RxRead<QString>& CrmController::buildingId() { return survey_->buildingId; }
TextFieldHolder& CrmController::buildingName() { return survey_->buildingName; }
TextFieldHolder& CrmController::contactPersonEngineerName() { return contactPersons_->contactPersonEngineerName; }
TextFieldHolder& CrmController::contactPersonEngineerPhone() { return contactPersons_->contactPersonEngineerPhone; }
TextFieldHolder& CrmController::contactPersonEngineerDesc() { return contactPersons_->contactPersonEngineerDesc; }
// Stores only the id. The name, phone and description holders keep their text, and the id is not
// looked up in contactPersonEngineerList, so an empty or unknown id is passed on unchanged.
void CrmController::chooseContactPersonEngineer(const QString& id) {
    contactPersons_->contactPersonEngineerId.set(contactPersons_->ticket(), id);
}
const qb::RxRead<QList<CrmCostLine>>& CrmController::harvestCost() { return record_->harvestCost; }
const qb::RxRead<QList<CrmCostLine>>& CrmController::convertCost() { return record_->convertCost; }
const qb::RxRead<QList<CrmCostLine>>& CrmController::storeCost() { return record_->storeCost; }
const qb::RxRead<QList<CrmCostLine>>& CrmController::enjoyCost() { return record_->enjoyCost; }
const qb::RxRead<QList<CrmCostLine>>& CrmController::accessoriesCost() { return record_->accessoriesCost; }
const qb::RxRead<QList<CrmCostLine>>& CrmController::standardCost() { return record_->standardCost; }
const qb::RxRead<QList<CrmCostLine>>& CrmController::otherCost() { return record_->otherCost; }
// The totals are fields of their own, not sums taken from the cost lists above. Code that changes
// a cost list must also set the matching total, or the page shows lines and a total that disagree.
const qb::RxRead<std::int64_t>& CrmController::totalAmountHarvest() { return record_->totalAmountHarvest; }
const qb::RxRead<std::int64_t>& CrmController::totalAmountConvert() { return record_->totalAmountConvert; }
const qb::RxRead<std::int64_t>& CrmController::totalAmountStore() { return record_->totalAmountStore; }
const qb::RxRead<std::int64_t>& CrmController::totalAmountEnjoy() { return record_->totalAmountEnjoy; }
const qb::RxRead<std::int64_t>& CrmController::totalAmountAccessories() { return record_->totalAmountAccessories; }
const qb::RxRead<std::int64_t>& CrmController::totalAmountStandard() { return record_->totalAmountStandard; }
const qb::RxRead<std::int64_t>& CrmController::totalAmountOther() { return record_->totalAmountOther; }
// Text, unlike the integer totals above, so it has to be parsed before any arithmetic.
const qb::RxRead<QString>& CrmController::totalFinalPriceValue() { return record_->totalFinalPriceValue; }
const qb::RxRead<QList<crm::lead_document::Datum>>& CrmController::quatationList() { return documents_->quatationList; }
