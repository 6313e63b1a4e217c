/*
 * Pages through the sub categories by passing each request, with the list, ticks, paging data and
 * loading flag, to AdminList. Paging writes the page and then calls fetchSubProductCategory, and a
 * delete reloads through the same method, so it asks for the page current at that time.
 */
#include "presentation/product/controllers/sub_category_controller.h"

#include "datalayers/models/global/global_response.h"
#include "datalayers/models/product/sub_category_list_response_model.h"
#include "datalayers/service/remote/product_service.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "presentation/product/controllers/admin_list.h"

SubCategoryController::SubCategoryController() : productService(std::make_unique<ProductService>()) {}

SubCategoryController::~SubCategoryController() = default;

// Makes only the text field and requests no rows; the list gets its first page when
// fetchSubProductCategory or fetchWithPagination is called.
void SubCategoryController::onInit() {
    searchController = new TextEditingController({}, this);
}

void SubCategoryController::onClose() {
    delete searchController;
    searchController = nullptr;
}

QCoro::Task<> SubCategoryController::fetchSubProductCategory() {
    return AdminList::load(
        QPointer<QObject>(this), productService->fetchSubProduct(page()),
        AdminList::Page<product::DataSubCategory>{subCategoryList, selectedSubCategories, meta, isLoading, pageLoads_});
}

void SubCategoryController::fetchWithPagination(int number) {
    page = number;
    fetchSubProductCategory();
}

void SubCategoryController::itemSelected(bool state, const product::DataSubCategory& subCategory) {
    AdminList::tick(selectedSubCategories, state, subCategory);
}

QCoro::Task<bool> SubCategoryController::deleteItem(const QString& id) {
    // The ticket goes along because the lambda captures this, which may be gone when the reply
    // comes.
    return AdminList::deleteThenReload(own_.ticket(), productService->fetchDeleteSubCategory(id),
                                       [this] { fetchSubProductCategory(); });
}
