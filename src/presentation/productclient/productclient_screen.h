#pragma once
// The page of "/productclient".
#include "presentation/productclient/controllers/product_client_controller.h"
#include "presentation/placeholder/placeholder_screen.h"

class ProductclientScreen : public PlaceholderPage<ProductClientController> {
public:
    ProductclientScreen() : PlaceholderPage(QStringLiteral("productclientScreen"), QStringLiteral("Product")) {}
};
