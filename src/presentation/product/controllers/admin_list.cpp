/*
 * Runs page loads and deletes for the catalogue lists as coroutines that can outlast the
 * controller that began them. The load writes through references into that controller, so after
 * its wait it checks the guard before touching them. The delete reports its outcome first and
 * checks the owner's lifetime only before the reload.
 */
#include "presentation/product/controllers/admin_list.h"

#include "datalayers/models/global/global_response.h"
#include "datalayers/models/product/category_list_response_model.h"
#include "datalayers/models/product/quotation_list_response_model.h"
#include "datalayers/models/product/sub_category_list_response_model.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"

namespace AdminList {

template <class Reply, class Row>
QCoro::Task<> load(QPointer<QObject> guard, QCoro::Task<std::optional<Reply>> call, Page<Row> page) {
    page.isLoading = true;
    const int ticket = page.loads.begin();
    const std::optional<Reply> reply = co_await std::move(call);
    // The guard comes first because `page.loads` is itself a reference into the owner. A
    // superseded load leaves the flag true for the newest one to end.
    if (!guard || !page.loads.isLatest(ticket)) co_return;
    if (reply && reply->status.value_or(false)) {
        page.selected.clear();
        // A true status without data empties the list, while a failed reply keeps the old rows and
        // ticks.
        page.rows.assign(reply->data ? reply->data->data : QList<Row>{});
        page.meta = reply->data && reply->data->meta ? *reply->data->meta : product::DataMeta{};
    }
    page.isLoading = false;
}

template <class Row>
void tick(qb::RxList<Row>& selected, bool state, const Row& row) {
    if (state) {
        selected.append(row);
        return;
    }
    // Stops at the first match from the end, so one untick removes one entry.
    for (qsizetype i = selected.size() - 1; i >= 0; --i)
        if (selected.at(i).id == row.id) {
            selected.removeAt(i);
            return;
        }
}

QCoro::Task<bool> deleteThenReload(qb::OwnTicket alive, QCoro::Task<std::optional<GlobalResponse>> call,
                                   std::function<void()> reload, DeleteTexts texts) {
    const std::optional<GlobalResponse> reply = co_await std::move(call);  // unguarded: the delete's own outcome
    if (!reply || !reply->status.value_or(false)) {
        AlertVeltaro::errorSnackBar(texts.failed);
        co_return false;
    }
    AlertVeltaro::validSnackBar(texts.done);
    // `reload` may hold its owner by raw pointer, so it must not run once the ticket is dead; the
    // delete still counts as done.
    if (!alive.lives()) co_return true;
    if (reload) reload();
    co_return true;
}

// The template bodies are in this source file, so a new reply or row type needs its own line here
// to link.
template QCoro::Task<> load(QPointer<QObject>, QCoro::Task<std::optional<product::CategoryListResponseModel>>,
                            Page<product::DataCategory>);
template QCoro::Task<> load(QPointer<QObject>, QCoro::Task<std::optional<product::SubCategoryListResponseModel>>,
                            Page<product::DataSubCategory>);
template QCoro::Task<> load(QPointer<QObject>, QCoro::Task<std::optional<product::QuotationListResponseModel>>,
                            Page<product::DataQuotation>);
template void tick(qb::RxList<product::DataQuotation>&, bool, const product::DataQuotation&);
template void tick(qb::RxList<product::DataCategory>&, bool, const product::DataCategory&);
template void tick(qb::RxList<product::DataSubCategory>&, bool, const product::DataSubCategory&);
template void tick(qb::RxList<product::DataProduct>&, bool, const product::DataProduct&);

}  // namespace AdminList
