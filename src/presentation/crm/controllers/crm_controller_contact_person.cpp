// The engineering contact persons of a survey, forwarded to the shared survey work: the list of
// the open record and the lead's add, edit and removal.
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_controller_loads.h"

QCoro::Task<bool> CrmController::fetchLeadContactPersonEngineerList() {
    return loads_->surveyWork->fetchLeadContactPersonEngineerList();
}

QCoro::Task<bool> CrmController::fetchLeadContactPersonEngineerListAdd() {
    co_return (co_await loads_->surveyWork->fetchLeadContactPersonEngineerListAdd()).taken;  // unguarded: returns the work's outcome to its caller
}

QCoro::Task<bool> CrmController::fetchLeadContactPersonEngineerListEdit() {
    co_return (co_await loads_->surveyWork->fetchLeadContactPersonEngineerListEdit()).taken;  // unguarded: returns the work's outcome to its caller
}

QCoro::Task<bool> CrmController::fetchLeadContactPersonEngineerListDelete() {
    co_return (co_await loads_->surveyWork->fetchLeadContactPersonEngineerListDelete()).taken;  // unguarded: returns the work's outcome to its caller
}
