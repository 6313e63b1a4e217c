/*
 * Runs the sub-category form: it loads the main categories for the choice, keeps the chosen one
 * and sends the fields to the service. A load can overlap with a newer load, with the user's own
 * choice or with the end of the controller, and each case is checked after the wait. Saving goes
 * through validation, request() and FormSave in that order.
 */
#include "presentation/product/controllers/form_sub_category_controller.h"

#include "datalayers/models/product/add_sub_category_response_model.h"
#include "datalayers/models/product/category_list_response_model.h"
#include "datalayers/models/product/sub_category_request_model.h"
#include "datalayers/service/remote/product_service.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "presentation/login/controllers/form_key.h"
#include "presentation/product/controllers/form_save.h"

FormSubCategoryController::FormSubCategoryController() : productService(std::make_unique<ProductService>()) {}

FormSubCategoryController::~FormSubCategoryController() = default;

void FormSubCategoryController::onInit() {
    formSubCategoryKey = new FormKey(this);
    subCategoryNameController = new TextEditingController({}, this);
    uomsController = new TextEditingController({}, this);
    priceController = new TextEditingController({}, this);
}

// Nulls each pointer after the delete, so that clearForm and request() still work afterwards: the
// one skips the fields, the other reads empty texts.
void FormSubCategoryController::onClose() {
    for (TextEditingController** field : {&subCategoryNameController, &uomsController, &priceController}) {
        delete *field;
        *field = nullptr;
    }
}

void FormSubCategoryController::clearForm() {
    // An empty category has no id, so request() then sends an empty category id.
    selectedCategory = product::DataCategory{};
    for (TextEditingController* field : {subCategoryNameController, uomsController, priceController})
        if (field) field->clear();
}

QCoro::Task<> FormSubCategoryController::fetchProductCategory(std::optional<QString> id) {
    QPointer<FormSubCategoryController> self(this);
    // Only the load of the record being edited preselects, and never over a category the user
    // picked while it ran.
    const int ticket = categoryLoad_.begin();
    // Compared again after the wait. If nothing was chosen before and the user picks a category
    // meanwhile, the ids differ: the new list is taken but the user's choice stays.
    const std::optional<QString> chosenBefore = selectedCategory().id;
    auto call = productService->fetchProductCategory();
    const auto reply = co_await std::move(call);
    // `self` is tested first because the other checks may read members of a controller that is
    // gone. A failed or outdated reply leaves the list as it was.
    if (!self || !categoryLoad_.isLatest(ticket) || !reply || !reply->status.value_or(false)) co_return;
    categoryList.assign(reply->data ? reply->data->data : QList<product::DataCategory>{});
    if (!id || selectedCategory().id != chosenBefore) co_return;
    // If no entry on the loaded page has the id, the current choice stays unchanged.
    for (const auto& category : categoryList())
        if (category.id == *id) {
            selectedCategory = category;
            break;
        }
}

product::SubCategoryRequestModel FormSubCategoryController::request() const {
    auto text = [](const TextEditingController* field) { return field ? field->text() : QString(); };
    return {.productCategoryId = selectedCategory().id.value_or(QString()),
            .name = text(subCategoryNameController),
            .uoms = text(uomsController),
            .price = text(priceController),
            .status = FormSave::status(isActive())};
}

QCoro::Task<bool> FormSubCategoryController::submitForm() {
    // The form key checks first, and only then are the fields read and sent; the returned task
    // covers just the wait for the reply and its snackbar.
    if (!formSubCategoryKey || !formSubCategoryKey->validate()) return FormSave::refused();
    return FormSave::report(productService->fetchAddSubCategory(request()),
                                        FormSave::Kind::Add);
}

QCoro::Task<bool> FormSubCategoryController::editForm(const QString& id) {
    if (!formSubCategoryKey || !formSubCategoryKey->validate()) return FormSave::refused();
    return FormSave::report(productService->fetchEditSubCategory(request(), id),
                                        FormSave::Kind::Edit);
}
