// The CRM controller as host of the report pages: each member is the field of its group.
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"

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
