/*
 * Connects the category list's state to the shared list helpers. Each load takes the current
 * search text and page number and hands the helper references to the lists, meta, flag and load
 * counter. Paging and a successful delete both end in that same load.
 */
#include "presentation/product/controllers/main_category_controller.h"

#include "datalayers/models/global/global_response.h"
#include "datalayers/models/product/category_list_response_model.h"
#include "datalayers/service/remote/product_service.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "presentation/product/controllers/admin_list.h"

MainCategoryController::MainCategoryController() : productService(std::make_unique<ProductService>()) {}

MainCategoryController::~MainCategoryController() = default;

void MainCategoryController::onInit() {
    searchController = new TextEditingController({}, this);
}

void MainCategoryController::onClose() {
    delete searchController;
    searchController = nullptr;
}

QCoro::Task<> MainCategoryController::fetchProductCategory() {
    const QString keyword = searchController ? searchController->text() : QString();
    // The Page holds references into this controller, so the QPointer must go with it to stop a
    // late reply from writing to a dead object.
    return AdminList::load(QPointer<QObject>(this), productService->fetchProductCategory(keyword, page()),
                             AdminList::Page<product::DataCategory>{categoryList, selectedCategories, meta, isLoading, pageLoads_});
}

void MainCategoryController::fetchWithPagination(int number) {
    // Must be set before the load, which reads the number from `page`.
    page = number;
    fetchProductCategory();
}

void MainCategoryController::itemSelected(bool state, const product::DataCategory& category) {
    AdminList::tick(selectedCategories, state, category);
}

QCoro::Task<bool> MainCategoryController::deleteItem(const QString& id) {
    // The lambda holds a raw `this`; the ticket of `own_` keeps it from being called after the
    // controller is gone.
    return AdminList::deleteThenReload(own_.ticket(), productService->fetchDeleteCategory(id),
                                       [this] { fetchProductCategory(); });
}
