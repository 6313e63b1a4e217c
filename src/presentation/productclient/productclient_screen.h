#pragma once
// The page of "/productclient": the app bar "Product" with the cart and quotation icons over the
// catalogue of the route's shop controller.
#include <QPointer>
#include <QWidget>

class ProductClientController;
class ShopAppBarActions;

class ProductclientScreen : public QWidget {
    Q_OBJECT
public:
    explicit ProductclientScreen(QWidget* parent = nullptr);
    ProductClientController* controller() const { return controller_; }
    ShopAppBarActions* actions() const { return actions_; }

private:
    QPointer<ProductClientController> controller_;
    ShopAppBarActions* actions_ = nullptr;
};
