#pragma once
// The page of "/product": made anew each time the route builds it. Making it registers a
// ProductClientController (an instance already registered stays) and keeps the registered one,
// so the page can show the administrator's view on ProductController or the client's view.
#include "presentation/placeholder/placeholder_screen.h"

class ProductClientController;
class ProductController;

class ProductScreen : public PlaceholderScreen {
public:
    ProductScreen();
    ProductController* controller() const { return product_; }
    ProductClientController* clientController() const { return client_; }

private:
    QPointer<ProductController> product_;
    QPointer<ProductClientController> client_;
};
