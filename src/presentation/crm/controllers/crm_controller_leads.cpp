// The lead list: loading a page, paging, deleting the selection and the export.
#include "datalayers/models/crm/file_url_response.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/crm_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "presentation/biling/controllers/download_and_save_files.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_controller_loads.h"
#include "presentation/crm/controllers/crm_lead_list_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"

#include <QPointer>

// Loads one page of leads with the current order, search and role filter. Each call takes a
// ticket, and only the holder of the latest one may write the rows or clear the busy flag. With
// two quick page changes, the first reply is dropped even when it arrives last.
QCoro::Task<> CrmController::fetchLeadList() {
    if (!crmService_) co_return;
    QPointer<CrmController> self(this);
    CrmLeadListState& s = *leads_;
    const int ticket = loads_->leads.begin();
    s.isLoadingLead = true;
    // Everything the request carries is read before anything is awaited.
    const QString orderType = s.orderType();
    const QString orderBy = s.orderBy();
    const int page = s.leadPage();
    const QString search = s.searchLead.text();
    const QString role = roleFilter();
    const auto reply = co_await crmService_->fetchLeadList(orderType, orderBy, page, search, role);
    if (!self) co_return;
    // A newer load is running: its reply, not this one, decides what the list shows.
    if (!loads_->leads.isLatest(ticket)) co_return;
    // A failed reply keeps the rows and page data on show. A successful one without data or meta
    // resets the missing part to empty.
    if (reply && reply->status == true) {
        s.leadList.assign(reply->data ? reply->data->data : QList<crm::lead_list::Datum>{});
        s.leadMeta = reply->data && reply->data->meta ? *reply->data->meta : PageMeta{};
    }
    s.isLoadingLead = false;
}

void CrmController::fetchLeadsWithPagination(int page) {
    // The page is stored first, because fetchLeadList reads it as soon as it starts.
    leads_->leadPage = page;
    fetchLeadList();
}

// Deletes the selected leads. The selection is cleared only after success, so a failed delete
// keeps it for another try.
QCoro::Task<> CrmController::fetchDeleteCRM() {
    if (!crmService_) co_return;
    const qb::OwnTicket alive = loads_->own.ticket();
    const auto reply = co_await crmService_->fetchDeleteCRM(leads_->selectedIds());
    if (!alive.lives() || !reply || reply->status != true) co_return;
    AlertVeltaro::validSnackBar(QStringLiteral("Delete CRM Successful"));
    leads_->selectedIds.clear();
}

QCoro::Task<> CrmController::fetchExportLead() {
    if (!crmService_) co_return;
    const qb::OwnTicket alive = loads_->own.ticket();
    const auto reply = co_await crmService_->fetchExportLead(roleFilter(), leads_->orderType(), leads_->orderBy());
    if (!alive.lives()) co_return;
    // A failed export empties the address, so the one from an earlier export is not left behind as
    // if it were new.
    leads_->exportUrl = reply && reply->status == true ? reply->data.value_or(QString()) : QString();
}

QCoro::Task<> CrmController::downloadAndSaveFiles(QWidget* context, QStringList urls) {
    // The leading :: picks the free function. Without it the name would find this member, which
    // would call itself without end.
    return ::downloadAndSaveFiles(context, std::move(urls));
}
