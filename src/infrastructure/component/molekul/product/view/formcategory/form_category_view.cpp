/*
 * Builds the main-category form over a controller found in the registry. The controller is first
 * filled from the frame's edit request or cleared, then the fields and the switch are created on
 * top of it. Saving runs an update or a new submission, and leaving sets the frame's menu index
 * back to 0, the category list.
 */
#include "infrastructure/component/molekul/product/view/formcategory/form_category_view.h"

#include "datalayers/models/product/category_request_model.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/molekul/product/view/product_form_parts.h"
#include "platform/registry.h"
#include "presentation/login/controllers/form_key.h"
#include "presentation/product/controllers/form_category_controller.h"
#include "presentation/product/controllers/product_controller.h"

#include <QVBoxLayout>

FormCategoryView::FormCategoryView(ProductController* frame, QWidget* parent)
    : QWidget(parent), frame_(frame), controller_(qb::Registry::instance().find<FormCategoryController>()) {
    setObjectName(QStringLiteral("FormCategoryView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(ProductFormParts::heading(QStringLiteral("Add Main Category"), QStringLiteral("Main Category"),
                                                QStringLiteral(" / Add Main Category")));
    FormCategoryController* c = controller_;
    // Without either controller just the heading is shown, and the field and switch accessors
    // return null.
    if (!c || !frame) return;
    // The texts belong to the controller, not to this view, so they may still hold what an earlier
    // form left. That is why the branch without a request clears them.
    if (const product::CategoryRequestModel* r = frame->editRequest.category()) {
        c->categoryNameController->setText(r->name);
        c->descriptionController->setText(r->desc);
        // Exactly "Active" switches it on; any other text, "active" included, switches it off.
        c->isActive = r->status == QLatin1String("Active");
    } else {
        c->clearForm();
    }
    QVBoxLayout* fields = ProductFormParts::card(this, column);
    name_ = new InputVeltaroText({.controller = c->categoryNameController,
                                  .label = QStringLiteral("Main Category Name"),
                                  .hint = QStringLiteral("e.g Harvest"),
                                  .width = 0});
    name_->setObjectName(QStringLiteral("formCategoryName"));
    description_ = new InputVeltaroText({.controller = c->descriptionController,
                                         .label = QStringLiteral("Description"),
                                         .hint = QStringLiteral("Write your description here.."),
                                         .width = 0});
    description_->setObjectName(QStringLiteral("formCategoryDescription"));
    c->formCategoryKey->add(name_);
    c->formCategoryKey->add(description_);
    fields->addWidget(name_);
    fields->addWidget(description_);
    // Comes after the filling above, since it takes the switch's state from isActive.
    switch_ = ProductFormParts::activeRow(c->isActive, fields);
    // The callbacks capture weak pointers instead of this view, and check them when they run.
    QPointer<ProductController> f = frame_;
    QPointer<FormCategoryController> cc = controller_;
    fields->addWidget(ProductFormParts::buttons(
        this,
        [f] {
            if (f) f->menuIndex = 0;
        },
        [f, cc]() -> QCoro::Task<bool> {
            // The outer lambda is no coroutine, it just hands on a task; a plain false therefore
            // has to be wrapped in a small coroutine of its own.
            if (!f || !cc) return []() -> QCoro::Task<bool> { co_return false; }();
            // Whether this is an edit is asked at saving time: with a category in the request the
            // entry editId is updated, without one a new entry is submitted.
            return f->editRequest.category() ? cc->editForm(f->editId) : cc->submitForm();
        },
        [f] {
            if (f) f->menuIndex = 0;
        }));
}
