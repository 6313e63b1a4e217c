#pragma once
// The sub-category list of the administration: a page of sub categories (the server chooses the
// page size), their ticks, paging and delete. It lives while "/product" lives.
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

class SubCategoryController : public qb::Controller {
    Q_OBJECT
public:
    SubCategoryController();
    ~SubCategoryController() override;
    void onInit() override;
    void onClose() override;

    std::unique_ptr<ProductService> productService;
    TextEditingController* searchController = nullptr;
    qb::RxList<product::DataSubCategory> subCategoryList;
    qb::RxList<product::DataSubCategory> selectedSubCategories;
    qb::Rx<product::DataMeta> meta;
    qb::Rx<bool> isLoading{false};
    qb::Rx<int> page{1};

    QCoro::Task<> fetchSubProductCategory();
    void fetchWithPagination(int page);
    void itemSelected(bool state, const product::DataSubCategory& subCategory);
    QCoro::Task<bool> deleteItem(const QString& id);

private:
    // The controller's own lifetime: a reply after it is gone reloads nothing.
    qb::Lifetime own_;
    qb::LatestLoad pageLoads_;
};
