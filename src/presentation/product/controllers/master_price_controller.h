#pragma once
// The master price of the administration: the first page of main categories, each with all its
// sub categories, loaded one category after the other. It lives while "/product" lives, so
// switching the menu shows the same data.
#include "datalayers/models/product/product_rows.h"
#include "platform/controller.h"
#include "platform/latest_load.h"
#include "platform/rx.h"

#include <QCoroTask>

#include <memory>

class ProductService;
class TextEditingController;

class MasterPriceController : public qb::Controller {
    Q_OBJECT
public:
    MasterPriceController();
    ~MasterPriceController() override;
    void onInit() override;
    void onClose() override;

    std::unique_ptr<ProductService> productService;
    TextEditingController* searchController = nullptr;
    qb::RxList<product::DataCategory> categoryList;
    qb::Rx<bool> isLoading{false};

    // The categories (the search text as their name filter), then each one's sub categories.
    QCoro::Task<> fetchProductCategory();

private:
    qb::LatestLoad loads_;
};
