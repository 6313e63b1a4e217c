#pragma once
// The product page of the shop: header, picture, price, description rows, the data sheet link,
// and the bottom bar with the quantity, the subtotal and "Add to cart".
#include <QPointer>
#include <QWidget>

class ProductClientController;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class ShopAppBarActions;

// One description row: the label 100 wide and its value beside it.
QWidget* tileItem(const QString& label, const QString& value, QWidget* parent = nullptr);

class ProductDetailView : public QWidget {
    Q_OBJECT
public:
    explicit ProductDetailView(ProductClientController* controller, QWidget* parent = nullptr);
    ShopAppBarActions* actions() const { return actions_; }

private:
    void rebuild();
    QWidget* content();
    QWidget* loading();
    QWidget* bottomBar();
    void showCounter();

    QPointer<ProductClientController> controller_;
    ShopAppBarActions* actions_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* bar_ = nullptr;
    QPointer<QToolButton> minus_;
    QPointer<QLineEdit> field_;
    QPointer<QLabel> subtotal_;
};
