#pragma once
// The main-category form of the administration: its fields, the "Active" switch, and the store
// and update calls with their snackbars.
#include "platform/controller.h"
#include "platform/rx.h"

#include <QCoroTask>

#include <memory>

class FormKey;
class ProductService;
class TextEditingController;

namespace product {
struct CategoryRequestModel;
}

class FormCategoryController : public qb::Controller {
    Q_OBJECT
public:
    FormCategoryController();
    ~FormCategoryController() override;
    void onInit() override;
    void onClose() override;

    std::unique_ptr<ProductService> productService;
    FormKey* formCategoryKey = nullptr;
    TextEditingController* categoryNameController = nullptr;
    TextEditingController* descriptionController = nullptr;
    qb::Rx<bool> isActive{false};

    void clearForm();
    // True when the category was stored. A form that does not validate sends nothing and keeps
    // what was typed.
    QCoro::Task<bool> submitForm();
    QCoro::Task<bool> editForm(const QString& id);

    product::CategoryRequestModel request() const;
};
