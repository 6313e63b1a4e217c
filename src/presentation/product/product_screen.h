#pragma once
// The page of "/product": the shop's catalogue ("User Mode") and, for an administrator, the
// catalogue administration ("Admin Mode") behind the toggle in the app bar. Making it registers
// a ProductClientController (an instance already registered stays) and keeps the registered
// one, so the shop's start-up runs as the page opens, whatever the mode.
#include "presentation/product/controllers/product_controller.h"
#include "presentation/productclient/controllers/product_client_controller.h"

#include <QPointer>
#include <QWidget>

class AnimatedToggle;
class OrganismProduct;
class OrganismProductClient;
class QStackedWidget;
class ShopAppBarActions;

class ProductScreen : public QWidget {
    Q_OBJECT
public:
    explicit ProductScreen(QWidget* parent = nullptr);
    ProductController* controller() const { return product_; }
    ProductClientController* clientController() const { return client_; }
    ShopAppBarActions* actions() const { return actions_; }
    // The cart and quotation icons with their gap; hidden in Admin Mode.
    QWidget* userActions() const { return userActions_; }
    // Null for every role but "Administrator".
    AnimatedToggle* toggle() const { return toggle_; }
    OrganismProductClient* catalogue() const { return catalogue_; }
    // The Admin Mode body while it shows, otherwise null.
    OrganismProduct* admin() const;

private:
    void showMode();
    QPointer<ProductController> product_;
    QPointer<ProductClientController> client_;
    ShopAppBarActions* actions_ = nullptr;
    QWidget* userActions_ = nullptr;
    AnimatedToggle* toggle_ = nullptr;
    QStackedWidget* body_ = nullptr;
    OrganismProductClient* catalogue_ = nullptr;
    QPointer<OrganismProduct> admin_;
};
