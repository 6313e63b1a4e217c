/*
 * Builds the category tree in one coroutine: the main categories that match the search text, then
 * the sub categories of each, awaited in turn. The tree grows in a local list and reaches
 * categoryList only when complete, so the shown list changes in one step. Either a newer load or
 * the end of the controller stops it after any await without touching the list.
 */
#include "presentation/product/controllers/master_price_controller.h"

#include "datalayers/models/product/category_list_response_model.h"
#include "datalayers/models/product/sub_category_list_response_model.h"
#include "datalayers/service/remote/product_service.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"

#include <QPointer>

MasterPriceController::MasterPriceController() : productService(std::make_unique<ProductService>()) {}

MasterPriceController::~MasterPriceController() = default;

void MasterPriceController::onInit() {
    searchController = new TextEditingController({}, this);
    fetchProductCategory();
}

void MasterPriceController::onClose() {
    delete searchController;
    // The fetch tests this pointer, so one started after the close searches with an empty keyword.
    searchController = nullptr;
}

QCoro::Task<> MasterPriceController::fetchProductCategory() {
    QPointer<MasterPriceController> self(this);
    isLoading = true;
    const QString keyword = searchController ? searchController->text() : QString();
    const int ticket = loads_.begin();
    const auto reply = co_await productService->fetchProductCategory(keyword, 1);
    // A superseded load returns with isLoading still true; the newer load lowers it at its own
    // end.
    if (!self || !loads_.isLatest(ticket)) co_return;
    if (reply && reply->status.value_or(false)) {
        QList<product::DataCategory> categories =
            reply->data ? reply->data->data : QList<product::DataCategory>{};
        // One call at a time, so a long list never floods the server.
        for (auto& category : categories) {
            const auto subs = co_await productService->fetchSubProductCategory(category.id.value_or(QString()));
            if (!self || !loads_.isLatest(ticket)) co_return;
            if (subs && subs->status.value_or(false) && subs->data)
                category.subCategories.append(subs->data->data);
        }
        self->categoryList.assign(std::move(categories));
    }
    self->isLoading = false;
}
