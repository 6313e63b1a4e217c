// The billing items and categories of the settings: lists of 50 through the finance service, and
// writes that count only when answered `status` true with `message` "OK".
#include "datalayers/service/remote/finance_service.h"
#include "platform/alerts.h"
#include "presentation/settingadmin/controllers/settingadmin_controller.h"
#include "presentation/settingadmin/controllers/settingadmin_loads.h"

namespace {

// The rows and meta of a billing list reply, or nothing for a stale or refused one; the list's
// busy flag belongs to its latest load. The lists are the screen's, not a row's: free fields.
template <class R, class Row>
QCoro::Task<> billingSettingList(QPointer<SettingadminController> self, qb::LatestLoad* load, qb::Rx<bool>* busy,
                                 qb::RxList<Row>* list, qb::Rx<PageMeta>* meta, QCoro::Task<std::optional<R>> call) {
    // Starting a load makes each earlier ticket of the same list stale, so overlapping loads
    // settle on the one begun last, whatever order the replies arrive in.
    const int ticket = load->begin();
    *busy = true;
    // The caller has already built the request, with the page as it stood then; a page change
    // during this wait does not alter it.
    const auto reply = co_await std::move(call);
    // `self` is tested first because `load`, `busy`, `list` and `meta` all point into the
    // controller and may be used only while it exists. With page 1 still loading when page 2
    // starts, page 1's reply ends here and leaves the busy flag set for page 2.
    if (!self || !load->isLatest(ticket)) co_return;
    // A missing or refused reply keeps the old rows and meta and only ends the busy state. An
    // accepted reply without data empties the list and resets the meta.
    if (reply && reply->status == true) {
        list->assign(reply->data ? reply->data->data : QList<Row>{});
        *meta = reply->data && reply->data->meta ? *reply->data->meta : PageMeta{};
    }
    *busy = false;
}

}  // namespace

QCoro::Task<> SettingadminController::fetchBilingCategoryList() {
    if (!financeService_) co_return;
    co_await billingSettingList(  // unguarded: the list's own load, which applies only as the latest
        QPointer<SettingadminController>(this), &loads_->bilingCategory, &isLoadingBilingCategory, &listBilingCategory,
        &metaBilingCategory, financeService_->fetchItemCategoryList(pageBilingCategory()));
}

QCoro::Task<> SettingadminController::fetchBilingItemList() {
    if (!financeService_) co_return;
    co_await billingSettingList(  // unguarded: the list's own load, which applies only as the latest
        QPointer<SettingadminController>(this), &loads_->bilingItem, &isLoadingBilingItem, &listBilingItem,
        &metaBilingItem, financeService_->fetchBillingItemList(pageBilingItem()));
}

void SettingadminController::openBilingItems() {
    // Checked before either load starts.
    const bool noCategories = listBilingCategory.isEmpty();
    // Neither load is awaited: they run side by side, each with its own ticket and busy flag, so
    // one cannot make the other stale.
    fetchBilingItemList();
    // Rows already held are reused. A refused first load leaves the list empty, so the next
    // opening asks again.
    if (noCategories) fetchBilingCategoryList();
}

// Shared end of the add, update and delete calls: it awaits the reply, reports it and, on success,
// runs `reloads`. A non-null `busy` must be the flag of a list that `reloads` loads, since success
// leaves it set for that load to clear.
QCoro::Task<bool> SettingadminController::billingWrite(Done call, const char* operation, std::function<void()> reloads,
                                                       qb::Rx<bool>* busy) {
    const qb::OwnTicket own = loads_->own.ticket();
    if (busy) *busy = true;
    const auto reply = co_await std::move(call);
    // The write's own outcome, whatever row is open now; the route left shows nothing.
    if (!own.lives()) co_return false;
    // `operation` is read after the wait, so it must outlive the suspension; the callers pass
    // string literals.
    const QString name = QString::fromLatin1(operation);
    if (reply && reply->status == true && reply->message == u"OK") {
        qb::Alerts::instance().success(name + QStringLiteral(" Successful"));
        // The callbacks capture the controller's `this`, so they may run only after the
        // `own.lives()` check above.
        reloads();
        co_return true;
    }
    // No reload follows a failure, so the flag has to be cleared here.
    if (busy) *busy = false;
    // A delete answered `status` true without "OK" stays silent; a form's save shows why it stays.
    if (!(busy && reply && reply->status == true)) qb::Alerts::instance().failed(name + QStringLiteral(" Unsuccessful"));
    co_return false;
}

QCoro::Task<bool> SettingadminController::fetchAddBilingCategory() {
    // This is a plain function that hands on a task, not a coroutine, so the early exit must
    // return a task too. The form's text is copied into the request before anything waits.
    if (!financeService_) return refused();
    const finance::ItemcategoryRequestModel request{bilingCategoryName.text(), bilingCategoryDesc.text()};
    return billingWrite(financeService_->fetchAddItemCategory(request), "Add Billing Category",
                        [this] { fetchBilingCategoryList(); }, nullptr);
}

QCoro::Task<bool> SettingadminController::fetchUpdateBilingCategory() {
    if (!financeService_) return refused();
    const finance::ItemcategoryRequestModel request{bilingCategoryName.text(), bilingCategoryDesc.text()};
    // `idBilingCategory` names the category to change here, while the item saves send the same
    // field as the item's category.
    return billingWrite(financeService_->fetchUpdateItemCategory(idBilingCategory(), request),
                        "Update Billing Category",
                        [this] {
                            // Items carry a category id, so a changed category reloads both lists;
                            // adding one reloads the categories alone.
                            fetchBilingItemList();
                            fetchBilingCategoryList();
                        },
                        nullptr);
}

QCoro::Task<bool> SettingadminController::fetchAddBilingItem() {
    if (!financeService_) return refused();
    const finance::BillingItemRequestModel request{idBilingCategory(), bilingItemName.text(), bilingItemDesc.text()};
    return billingWrite(financeService_->fetchAddBillingItem(request), "Add Billing Item",
                        [this] {
                            fetchBilingItemList();
                            fetchBilingCategoryList();
                        },
                        nullptr);
}

QCoro::Task<bool> SettingadminController::fetchUpdateBilingItem() {
    if (!financeService_) return refused();
    const finance::BillingItemRequestModel request{idBilingCategory(), bilingItemName.text(), bilingItemDesc.text()};
    return billingWrite(financeService_->fetchUpdateBillingItem(idBilingItem(), request),
                        "Update Billing Item",
                        [this] {
                            fetchBilingItemList();
                            fetchBilingCategoryList();
                        },
                        nullptr);
}

QCoro::Task<bool> SettingadminController::fetchDeleteBilingCategoryList(QString id) {
    if (!financeService_) return refused();
    // The category list shows busy from the delete through to the end of its reload.
    return billingWrite(financeService_->fetchDeleteItemCategory(id), "Delete Billing Category",
                        [this] { fetchBilingCategoryList(); }, &isLoadingBilingCategory);
}

QCoro::Task<bool> SettingadminController::fetchDeleteBilingItemList(QString id) {
    if (!financeService_) return refused();
    return billingWrite(financeService_->fetchDeleteBillingItem(id), "Delete Billing Item",
                        [this] { fetchBilingItemList(); }, &isLoadingBilingItem);
}

QCoro::Task<bool> SettingadminController::goToDeleteBillingCategory(QString id) {
    return fetchDeleteBilingCategoryList(std::move(id));
}

QCoro::Task<bool> SettingadminController::goToDeleteBillingItem(QString id) {
    return fetchDeleteBilingItemList(std::move(id));
}

void SettingadminController::fetchBillingCategorysWithPagination(int page) {
    // The page is set first because the load reads it when it builds its request; the other way
    // round would fetch the previous page.
    pageBilingCategory = page;
    fetchBilingCategoryList();
}

void SettingadminController::fetchBillingItemsWithPagination(int page) {
    pageBilingItem = page;
    fetchBilingItemList();
}

void SettingadminController::clearBillingCategory() {
    // Empties the fields in place and leaves `idBilingCategory` as it is.
    bilingCategoryName.current()->clear();
    bilingCategoryDesc.current()->clear();
}

void SettingadminController::clearBillingItem() {
    // Both ids go with the text, so an item's ids must be set after this call, or the next save
    // sends them empty.
    idBilingItem = QString();
    idBilingCategory = QString();
    bilingItemName.renew();
    bilingItemDesc.renew();
    bilingCategoryName.renew();
}
