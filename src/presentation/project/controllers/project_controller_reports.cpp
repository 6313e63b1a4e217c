// The project controller as host of the survey and proposal reports: the members of its own
// groups; the open project's record, documents, buildings and connections are
// `RecordReportHost`'s, on `projectId` and the project's stage.
#include "datalayers/models/bid/bid_rate_flexilease_response.h"
#include "datalayers/service/remote/project_service.h"
#include "presentation/project/controllers/project_controller.h"
#include "presentation/project/controllers/project_state.h"

const qb::RxRead<QString>& ProjectController::isStatusCRM() { return open_->isStatusCRM; }
const qb::RxRead<QString>& ProjectController::statusSub() { return open_->statusSub; }
const qb::RxRead<crm::lead_detail::DataDetail>& ProjectController::leadDetail() { return open_->leadDetail; }
const qb::RxRead<bid::bid_detail::BidDetail>& ProjectController::bidDetail() { return open_->bidDetail; }
const qb::RxRead<project::project_detail::ProjectDetail>& ProjectController::projectDetail() { return open_->projectDetail; }
const qb::RxRead<bool>& ProjectController::directProject() { return open_->directProject; }
const qb::RxRead<int>& ProjectController::depositAdjustment() { return open_->depositAdjustment; }
const qb::RxRead<int>& ProjectController::durationAdjustment() { return open_->durationAdjustment; }
const qb::RxRead<double>& ProjectController::currentTotal() { return open_->currentTotal; }
// The offer page's own choices, on the project open now.
void ProjectController::setDepositAdjustment(int percent) { open_->depositAdjustment.set(open_->ticket(), percent); }
void ProjectController::setDurationAdjustment(int years) { open_->durationAdjustment.set(open_->ticket(), years); }
void ProjectController::setCurrentTotal(double total) { open_->currentTotal.set(open_->ticket(), total); }
qb::RxList<bid::rate_flexilease::Datum>& ProjectController::flexiLeaseRate() { return screen_->flexiLeaseRate; }
qb::Rx<QString>& ProjectController::idCreated() { return list_->idCreated; }

// The screen's rate table, whichever project is open; a reply without `data` empties it.
QCoro::Task<> ProjectController::fetchFlexileaseRate() {
    if (!projectService_) co_return;
    const qb::OwnTicket alive = ownerTicket();
    const auto reply = co_await projectService_->fetchFlexileaseRate();
    if (!alive.lives()) co_return;
    assignRows(reply, screen_->flexiLeaseRate, true);
}
