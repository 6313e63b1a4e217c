#pragma once
// The sub-category form of the administration: its fields, the main categories its dropdown
// offers, the chosen one, the "Active" switch, and the store and update calls.
#include "datalayers/models/product/product_rows.h"
#include "platform/controller.h"
#include "platform/latest_load.h"
#include "platform/rx.h"

#include <QCoroTask>

#include <memory>
#include <optional>

class FormKey;
class ProductService;
class TextEditingController;

namespace product {
struct SubCategoryRequestModel;
}

class FormSubCategoryController : public qb::Controller {
    Q_OBJECT
public:
    FormSubCategoryController();
    ~FormSubCategoryController() override;
    void onInit() override;
    void onClose() override;

    std::unique_ptr<ProductService> productService;
    FormKey* formSubCategoryKey = nullptr;
    TextEditingController* subCategoryNameController = nullptr;
    TextEditingController* uomsController = nullptr;
    TextEditingController* priceController = nullptr;
    qb::RxList<product::DataCategory> categoryList;
    qb::Rx<product::DataCategory> selectedCategory;
    qb::Rx<bool> isActive{false};

    void clearForm();
    // The first page of main categories; with `id`, the entry of that id becomes the chosen one.
    QCoro::Task<> fetchProductCategory(std::optional<QString> id = std::nullopt);
    QCoro::Task<bool> submitForm();
    QCoro::Task<bool> editForm(const QString& id);

    product::SubCategoryRequestModel request() const;

private:
    qb::LatestLoad categoryLoad_;
};
