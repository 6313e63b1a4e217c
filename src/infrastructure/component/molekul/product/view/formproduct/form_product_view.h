#pragma once
// The item form page: the app bar "Product", the path header, and in a card the read-only
// category fields, the item's fields with the auto price, the picture and data-sheet panels,
// the "Active" switch, "Cancel" and "Save".
#include <QPointer>
#include <QWidget>

class FormProductController;
class InputVeltaroText;
class ProductFilePanel;

class FormProductView : public QWidget {
    Q_OBJECT
public:
    explicit FormProductView(QWidget* parent = nullptr);
    FormProductController* controller() const { return controller_; }
    ProductFilePanel* picturePanel() const { return picture_; }
    ProductFilePanel* datasheetPanel() const { return datasheet_; }

private:
    QPointer<FormProductController> controller_;
    ProductFilePanel* picture_ = nullptr;
    ProductFilePanel* datasheet_ = nullptr;
};
