/*
 * Loads the form controller from the frame's edit request, or clears it for a new entry, and then
 * builds input fields on the controller's own text controllers. The chosen main category is kept
 * in the controller, not in the dropdown: a pick writes selectedCategory, and a change of that or
 * of the list rebuilds the dropdown from both. Saving asks the frame again whether an edit request
 * is held and calls editForm or submitForm accordingly.
 */
#include "infrastructure/component/molekul/product/view/formsubcategory/form_sub_category_view.h"

#include "datalayers/models/product/sub_category_request_model.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/product/view/product_form_parts.h"
#include "platform/registry.h"
#include "presentation/login/controllers/form_key.h"
#include "presentation/product/controllers/form_sub_category_controller.h"
#include "presentation/product/controllers/product_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QVBoxLayout>

FormSubCategoryView::FormSubCategoryView(ProductController* frame, QWidget* parent)
    : QWidget(parent), frame_(frame), controller_(qb::Registry::instance().find<FormSubCategoryController>()) {
    setObjectName(QStringLiteral("FormSubCategoryView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(ProductFormParts::heading(QStringLiteral("Add SubCategory"), QStringLiteral("Subcategory"),
                                                QStringLiteral(" / Add Sub Category")));
    FormSubCategoryController* c = controller_;
    // Without a controller or a frame only the heading is built, and the field, switch and
    // dropdown pointers stay null.
    if (!c || !frame) return;
    if (const product::SubCategoryRequestModel* r = frame->editRequest.subCategory()) {
        // Until the list arrives the record's own main category stands as chosen, so a save
        // before it (or after a failed load) keeps the record's main category.
        product::DataCategory own;
        own.id = r->productCategoryId;
        c->selectedCategory = own;
        c->fetchProductCategory(r->productCategoryId);
        c->subCategoryNameController->setText(r->name);
        c->uomsController->setText(r->uoms);
        c->priceController->setText(r->price);
        // The match is exact and case-sensitive, so any status other than "Active" opens the form
        // with the switch off.
        c->isActive = r->status == QLatin1String("Active");
    } else {
        // The controller comes from the registry and is not owned by this view, so it can still
        // hold the values of an earlier form.
        c->clearForm();
        c->fetchProductCategory();
    }
    QVBoxLayout* fields = ProductFormParts::card(this, column);
    auto* label = new KitLabel(QStringLiteral("Main Category"));
    label->setObjectName(QStringLiteral("formSubCategoryMainLabel"));
    TextStyle{14, QFont::DemiBold, KitColor::darkText}.applyTo(label);
    fields->addWidget(label);
    // The dropdown gets a layout of its own so that each rebuilt one lands in the same place above
    // the text fields.
    dropdownSlot_ = new QVBoxLayout;
    dropdownSlot_->setContentsMargins(0, 0, 0, 0);
    fields->addLayout(dropdownSlot_);
    // The direct call shows what the controller holds now; the listeners cover a list that arrives
    // later and a new choice.
    rebuildDropdown();
    c->categoryList.listen(this, [this] { rebuildDropdown(); });
    c->selectedCategory.listen(this, [this] { rebuildDropdown(); });

    // Creates a field, registers it with the controller's form key and appends it, so the order of
    // the calls is the order on screen. Capturing by reference is fine because the lambda is used
    // only inside this constructor.
    auto field = [&](TextEditingController* text, const QString& name, const QString& hint, const char* objectName,
                     QWidget* prefix = nullptr) {
        auto* f = new InputVeltaroText({.controller = text, .label = name, .hint = hint, .width = 0, .prefix = prefix});
        f->setObjectName(QLatin1String(objectName));
        c->formSubCategoryKey->add(f);
        fields->addWidget(f);
        return f;
    };
    name_ = field(c->subCategoryNameController, QStringLiteral("SubCategory name"), QStringLiteral("e.g PV Solar Panels"),
                  "formSubCategoryName");
    uoms_ = field(c->uomsController, QStringLiteral("Unit of Measure for Sales (UoMS)"), QStringLiteral("e.g Wp"),
                  "formSubCategoryUoms");
    auto* idr = new KitLabel(QStringLiteral("IDR"));
    idr->setObjectName(QStringLiteral("formSubCategoryIdr"));
    headingB4.copyWith(KitColor::darkText).applyTo(idr);
    price_ = field(c->priceController, QStringLiteral("Price/UoMS"), QStringLiteral("Enter Price/UoMS"),
                   "formSubCategoryPrice", idr);
    switch_ = ProductFormParts::activeRow(c->isActive, fields);
    // The button callbacks hold guarded pointers, which turn null when the object is destroyed, so
    // each callback tests them before use.
    QPointer<ProductController> f = frame_;
    QPointer<FormSubCategoryController> cc = controller_;
    fields->addWidget(ProductFormParts::buttons(
        this,
        [f] {
            if (f) f->menuIndex = 1;
        },
        [f, cc]() -> QCoro::Task<bool> {
            // This lambda is no coroutine itself and has to return a task, so a small coroutine
            // supplies one that yields false. It captures nothing and so depends on no closure
            // that is gone by the time it runs.
            if (!f || !cc) return []() -> QCoro::Task<bool> { co_return false; }();
            return f->editRequest.subCategory() ? cc->editForm(f->editId) : cc->submitForm();
        },
        [f] {
            if (f) f->menuIndex = 1;
        }));
}

// Replaces the dropdown with one made from the current list and choice. Item values are list
// indexes, not category ids.
void FormSubCategoryView::rebuildDropdown() {
    if (!controller_) return;
    QList<DropdownItem> items;
    int chosen = -1;
    const auto& list = controller_->categoryList();
    const auto& selected = controller_->selectedCategory();
    for (int i = 0; i < list.size(); ++i) {
        items.append(DropdownItem{i, list[i].name.value_or(QString())});
        // The first match wins: with ids 7, 9, 9 and 9 selected, chosen is 1. The test of
        // selected.id matters because two empty optionals compare equal, and a category without an
        // id would otherwise look chosen. With no match the dropdown has no value, while
        // selectedCategory stays as it is.
        if (chosen < 0 && selected.id && list[i].id == selected.id) chosen = i;
    }
    // Deletion is deferred because a pick in this very dropdown changes selectedCategory and can
    // lead back here while its onChanged is still running.
    if (dropdown_) dropdown_->deleteLater();
    QPointer<FormSubCategoryController> c = controller_;
    dropdown_ = new DropdownVeltaro({.items = items,
                                     .value = chosen >= 0 ? QVariant(chosen) : QVariant(),
                                     .onChanged = [c](const QVariant& v) {
                                         const int i = v.toInt();
                                         // The index is checked against the list as it is at the
                                         // time of the pick, which may differ from the one the
                                         // items were made from.
                                         if (c && i >= 0 && i < c->categoryList.size())
                                             c->selectedCategory = c->categoryList.at(i);
                                     },
                                     .hint = QStringLiteral("Choose Main Category"),
                                     .maxMenuHeight = 350});
    dropdown_->setObjectName(QStringLiteral("formSubCategoryMain"));
    dropdownSlot_->addWidget(dropdown_);
}
