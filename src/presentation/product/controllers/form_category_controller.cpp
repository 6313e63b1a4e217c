/*
 * Holds the text fields of the category form and turns them into a store or update call. Both
 * calls take the same path: the form key validates, request() copies the fields, the service sends
 * them, and FormSave waits for the reply and shows the outcome. The fields exist only from onInit
 * on, which is why the methods check for null.
 */
#include "presentation/product/controllers/form_category_controller.h"

#include "datalayers/models/product/add_category_response_model.h"
#include "datalayers/models/product/category_request_model.h"
#include "datalayers/service/remote/product_service.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "presentation/login/controllers/form_key.h"
#include "presentation/product/controllers/form_save.h"

FormCategoryController::FormCategoryController() : productService(std::make_unique<ProductService>()) {}

// Defined here, where ProductService is complete, because the unique_ptr in the header sees only a
// forward declaration.
FormCategoryController::~FormCategoryController() = default;

void FormCategoryController::onInit() {
    formCategoryKey = new FormKey(this);
    categoryNameController = new TextEditingController({}, this);
    descriptionController = new TextEditingController({}, this);
}

void FormCategoryController::onClose() {
    clearForm();
}

void FormCategoryController::clearForm() {
    if (categoryNameController) categoryNameController->clear();
    if (descriptionController) descriptionController->clear();
}

product::CategoryRequestModel FormCategoryController::request() const {
    return {.name = categoryNameController ? categoryNameController->text() : QString(),
            .desc = descriptionController ? descriptionController->text() : QString(),
            .status = FormSave::status(isActive())};
}

QCoro::Task<bool> FormCategoryController::submitForm() {
    // Validation comes before request(), so an invalid form never reaches the service. The method
    // is no coroutine: the fields are read before it returns its task.
    if (!formCategoryKey || !formCategoryKey->validate()) return FormSave::refused();
    return FormSave::report(productService->fetchAddCategory(request()),
                                        FormSave::Kind::Add);
}

QCoro::Task<bool> FormCategoryController::editForm(const QString& id) {
    if (!formCategoryKey || !formCategoryKey->validate()) return FormSave::refused();
    return FormSave::report(productService->fetchEditAddCategory(request(), id),
                                        FormSave::Kind::Edit);
}
