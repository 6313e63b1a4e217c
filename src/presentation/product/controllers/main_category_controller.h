#pragma once
// The main-category list of the administration: a page of categories, their ticks, paging and
// delete. It lives while "/product" lives, so its page and search survive switching the menu.
#include "datalayers/models/product/paged_data.h"
#include "datalayers/models/product/product_rows.h"
#include "platform/controller.h"
#include "platform/latest_load.h"
#include "platform/open_record.h"
#include "platform/rx.h"

#include <QCoroTask>

#include <memory>

class ProductService;
class TextEditingController;

class MainCategoryController : public qb::Controller {
    Q_OBJECT
public:
    MainCategoryController();
    ~MainCategoryController() override;
    void onInit() override;
    void onClose() override;

    std::unique_ptr<ProductService> productService;
    TextEditingController* searchController = nullptr;
    qb::RxList<product::DataCategory> categoryList;
    qb::RxList<product::DataCategory> selectedCategories;
    qb::Rx<product::DataMeta> meta;
    qb::Rx<bool> isLoading{false};
    qb::Rx<int> page{1};

    // Loads `page`, with the search text as the name filter.
    QCoro::Task<> fetchProductCategory();
    void fetchWithPagination(int page);
    void itemSelected(bool state, const product::DataCategory& category);
    QCoro::Task<bool> deleteItem(const QString& id);

private:
    // The controller's own lifetime: a reply after it is gone reloads nothing.
    qb::Lifetime own_;
    qb::LatestLoad pageLoads_;
};
