#pragma once
// The page of "/product": made anew each time the route builds it. Making it registers a
// ProductClientController (an instance already registered stays) and keeps the registered one,
// so the page can show the administrator's view on ProductController or the client's view.
// Until the administration view comes, it shows the client's catalogue ("User Mode").
#include "presentation/product/controllers/product_controller.h"
#include "presentation/productclient/controllers/product_client_controller.h"

#include <QPointer>
#include <QWidget>

class ShopAppBarActions;

class ProductScreen : public QWidget {
    Q_OBJECT
public:
    explicit ProductScreen(QWidget* parent = nullptr);
    ProductController* controller() const { return product_; }
    ProductClientController* clientController() const { return client_; }
    ShopAppBarActions* actions() const { return actions_; }

private:
    QPointer<ProductController> product_;
    QPointer<ProductClientController> client_;
    ShopAppBarActions* actions_ = nullptr;
};
