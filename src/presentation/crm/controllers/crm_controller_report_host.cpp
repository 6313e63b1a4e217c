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

qb::Rx<QString>& CrmController::isStatusCRM() { return shared_->isStatusCRM; }
qb::Rx<QString>& CrmController::statusSub() { return shared_->statusSub; }
qb::Rx<crm::lead_detail::DataDetail>& CrmController::leadDetail() { return detail_->leadDetail; }
qb::Rx<bid::bid_detail::BidDetail>& CrmController::bidDetail() { return bids_->bidDetail; }
qb::Rx<project::project_detail::ProjectDetail>& CrmController::projectDetail() { return projects_->projectDetail; }

qb::Rx<bool>& CrmController::isProductDirect() { return record_->isProductDirect; }

qb::Rx<bool>& CrmController::directProject() { return projects_->directProject; }
qb::Rx<int>& CrmController::depositAdjustment() { return bids_->depositAdjustment; }
qb::Rx<int>& CrmController::durationAdjustment() { return bids_->durationAdjustment; }
qb::Rx<double>& CrmController::currentTotal() { return bids_->currentTotal; }
qb::RxList<bid::rate_flexilease::Datum>& CrmController::flexiLeaseRate() { return bids_->flexiLeaseRate; }

qb::RxList<CrmEngineer>& CrmController::selectEngineerLead() { return record_->selectEngineerLead; }
qb::RxList<CrmEngineer>& CrmController::selectEngineer() { return record_->selectEngineer; }
qb::RxList<CrmPicture>& CrmController::proposedInstallation() { return record_->proposedInstallation; }
qb::RxList<crm::lead_document::Datum>& CrmController::engineerReportFile() { return documents_->engineerReportFile; }
qb::RxList<ReportSurveyor>& CrmController::surveyorApproved() { return record_->surveyorApproved; }
qb::Rx<QString>& CrmController::idCreated() { return shared_->idCreated; }
qb::RxList<crm::connection_list::Datum>& CrmController::gridLeadList() { return grid_->gridLeadList; }
qb::RxList<crm::building_list::Datum>& CrmController::buildingList() { return detail_->buildingList; }
qb::RxList<crm::contact_person_list::Datum>& CrmController::contactPersonEngineerList() {
    return contactPersons_->contactPersonEngineerList;
}
TextFieldHolder& CrmController::searchBuilding() { return survey_->searchBuilding; }
qb::Rx<QString>& CrmController::buildingId() { return survey_->buildingId; }
TextFieldHolder& CrmController::buildingName() { return survey_->buildingName; }
TextFieldHolder& CrmController::contactPersonEngineerName() { return contactPersons_->contactPersonEngineerName; }
TextFieldHolder& CrmController::contactPersonEngineerPhone() { return contactPersons_->contactPersonEngineerPhone; }
TextFieldHolder& CrmController::contactPersonEngineerDesc() { return contactPersons_->contactPersonEngineerDesc; }
qb::Rx<QString>& CrmController::contactPersonEngineerId() { return contactPersons_->contactPersonEngineerId; }
qb::RxList<CrmCostLine>& CrmController::harvestCost() { return record_->harvestCost; }
qb::RxList<CrmCostLine>& CrmController::convertCost() { return record_->convertCost; }
qb::RxList<CrmCostLine>& CrmController::storeCost() { return record_->storeCost; }
qb::RxList<CrmCostLine>& CrmController::enjoyCost() { return record_->enjoyCost; }
qb::RxList<CrmCostLine>& CrmController::accessoriesCost() { return record_->accessoriesCost; }
qb::RxList<CrmCostLine>& CrmController::standardCost() { return record_->standardCost; }
qb::RxList<CrmCostLine>& CrmController::otherCost() { return record_->otherCost; }
qb::Rx<std::int64_t>& CrmController::totalAmountHarvest() { return record_->totalAmountHarvest; }
qb::Rx<std::int64_t>& CrmController::totalAmountConvert() { return record_->totalAmountConvert; }
qb::Rx<std::int64_t>& CrmController::totalAmountStore() { return record_->totalAmountStore; }
qb::Rx<std::int64_t>& CrmController::totalAmountEnjoy() { return record_->totalAmountEnjoy; }
qb::Rx<std::int64_t>& CrmController::totalAmountAccessories() { return record_->totalAmountAccessories; }
qb::Rx<std::int64_t>& CrmController::totalAmountStandard() { return record_->totalAmountStandard; }
qb::Rx<std::int64_t>& CrmController::totalAmountOther() { return record_->totalAmountOther; }
qb::Rx<QString>& CrmController::totalFinalPriceValue() { return record_->totalFinalPriceValue; }
qb::RxList<crm::lead_document::Datum>& CrmController::quatationList() { return documents_->quatationList; }
