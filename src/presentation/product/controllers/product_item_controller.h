#pragma once
// The product items of one sub category: a page of items, their ticks, paging and delete. A new
// one is made for each opening of the item page; it reads the page's `sub_category` argument.
#include "datalayers/models/product/paged_data.h"
#include "datalayers/models/product/product_rows.h"
#include "platform/controller.h"
#include "platform/latest_load.h"
#include "platform/open_record.h"
#include "platform/rx.h"

#include <QCoroTask>
#include <QVariantMap>

#include <memory>

class ProductService;
class TextEditingController;

class ProductItemController : public qb::Controller {
    Q_OBJECT
public:
    ProductItemController();
    ~ProductItemController() override;
    void onInit() override;
    void onClose() override;

    std::unique_ptr<ProductService> productService;
    TextEditingController* searchController = nullptr;
    qb::Rx<product::DataSubCategory> subCategory;
    qb::RxList<product::DataProduct> productList;
    qb::RxList<product::DataProduct> selectedProducts;
    qb::Rx<product::DataMeta> meta;
    qb::Rx<int> page{1};

    // Loads `page` of the sub category's items with the search text; a refused reply changes nothing.
    QCoro::Task<> fetchProductItem();
    void fetchWithPagination(int page);
    void itemSelected(bool selected, const product::DataProduct& product);
    QCoro::Task<bool> deleteProduct(const QString& id);
    // Push the item form (adding, or editing `product`) and reload when it closes with a result.
    QCoro::Task<> goingToAddProduct();
    QCoro::Task<> goingToEditProduct(const product::DataProduct& product);

private:
    // The controller's own lifetime: a reply after it is gone reloads nothing.
    qb::Lifetime own_;
    QCoro::Task<> openForm(QVariantMap args);
    qb::LatestLoad loads_;
};
