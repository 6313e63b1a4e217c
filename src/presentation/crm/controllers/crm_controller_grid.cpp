// The grid connections of the open record.
#include "datalayers/models/crm/connection_list.h"
#include "datalayers/service/remote/crm_service.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_grid_state.h"

#include <QPointer>

QCoro::Task<> CrmController::fetchContectionList() {
    if (!crmService_) co_return;
    QPointer<CrmController> self(this);
    const int ticket = grid_->listLoads.begin();
    const auto reply = co_await crmService_->fetchContectionList(openRecordId());
    if (!self || !grid_->listLoads.isLatest(ticket) || !reply || reply->status != true) co_return;
    grid_->gridLeadList.assign(reply->data ? reply->data->data : QList<crm::connection_list::Datum>{});
}
