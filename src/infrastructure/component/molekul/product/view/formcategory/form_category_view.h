#pragma once
// The main-category form in the administration frame: empty for "Add Main Category", filled
// from the frame's edit request for "Edit"; "Save" stores or updates and returns to the list.
#include <QPointer>
#include <QWidget>

class CustomSwitch;
class FormCategoryController;
class InputVeltaroText;
class ProductController;

class FormCategoryView : public QWidget {
    Q_OBJECT
public:
    explicit FormCategoryView(ProductController* frame, QWidget* parent = nullptr);
    InputVeltaroText* nameField() const { return name_; }
    InputVeltaroText* descriptionField() const { return description_; }
    CustomSwitch* activeSwitch() const { return switch_; }

private:
    QPointer<ProductController> frame_;
    QPointer<FormCategoryController> controller_;
    InputVeltaroText* name_ = nullptr;
    InputVeltaroText* description_ = nullptr;
    CustomSwitch* switch_ = nullptr;
};
