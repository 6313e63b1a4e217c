// The project controller as host of the survey and proposal reports: the members of its own
// groups; the open project's record, documents, buildings and connections are
// `RecordReportHost`'s, on `projectId` and the project's stage.
#include "datalayers/models/bid/bid_rate_flexilease_response.h"
#include "datalayers/service/remote/project_service.h"
#include "presentation/project/controllers/project_controller.h"
#include "presentation/project/controllers/project_state.h"

qb::Rx<QString>& ProjectController::isStatusCRM() { return open_->isStatusCRM; }
qb::Rx<QString>& ProjectController::statusSub() { return open_->statusSub; }
qb::Rx<crm::lead_detail::DataDetail>& ProjectController::leadDetail() { return reports_->leadDetail; }
qb::Rx<bid::bid_detail::BidDetail>& ProjectController::bidDetail() { return reports_->bidDetail; }
qb::Rx<project::project_detail::ProjectDetail>& ProjectController::projectDetail() { return open_->projectDetail; }
qb::Rx<bool>& ProjectController::directProject() { return open_->directProject; }
qb::Rx<int>& ProjectController::depositAdjustment() { return open_->depositAdjustment; }
qb::Rx<int>& ProjectController::durationAdjustment() { return open_->durationAdjustment; }
qb::Rx<double>& ProjectController::currentTotal() { return open_->currentTotal; }
qb::RxList<bid::rate_flexilease::Datum>& ProjectController::flexiLeaseRate() { return open_->flexiLeaseRate; }
qb::Rx<QString>& ProjectController::idCreated() { return list_->idCreated; }

// The screen's rate table, whichever project is open; a reply without `data` empties it.
QCoro::Task<> ProjectController::fetchFlexileaseRate() {
    if (!projectService_) co_return;
    const qb::RecordTicket alive = ownerTicket();
    const auto reply = co_await projectService_->fetchFlexileaseRate();
    if (alive.lives()) assignRows(reply, open_->flexiLeaseRate, true);
}
