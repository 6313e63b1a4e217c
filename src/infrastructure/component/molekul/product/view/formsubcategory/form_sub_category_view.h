#pragma once
// The sub-category form in the administration frame: empty for "Add Sub Category", filled from
// the frame's edit request for "Edit"; the main-category dropdown offers the first page of main
// categories; "Save" stores or updates and returns to the list.
#include <QPointer>
#include <QWidget>

class CustomSwitch;
class DropdownVeltaro;
class FormSubCategoryController;
class InputVeltaroText;
class ProductController;
class QVBoxLayout;

class FormSubCategoryView : public QWidget {
    Q_OBJECT
public:
    explicit FormSubCategoryView(ProductController* frame, QWidget* parent = nullptr);
    InputVeltaroText* nameField() const { return name_; }
    InputVeltaroText* uomsField() const { return uoms_; }
    InputVeltaroText* priceField() const { return price_; }
    CustomSwitch* activeSwitch() const { return switch_; }
    DropdownVeltaro* categoryDropdown() const { return dropdown_; }

private:
    void rebuildDropdown();
    QPointer<ProductController> frame_;
    QPointer<FormSubCategoryController> controller_;
    QVBoxLayout* dropdownSlot_ = nullptr;
    DropdownVeltaro* dropdown_ = nullptr;
    InputVeltaroText* name_ = nullptr;
    InputVeltaroText* uoms_ = nullptr;
    InputVeltaroText* price_ = nullptr;
    CustomSwitch* switch_ = nullptr;
};
