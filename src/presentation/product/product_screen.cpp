#include "presentation/product/product_screen.h"

#include "presentation/product/controllers/product_controller.h"
#include "presentation/productclient/controllers/product_client_controller.h"

ProductScreen::ProductScreen()
    : PlaceholderScreen(QStringLiteral("productScreen"), QStringLiteral("Product")),
      product_(qb::Registry::instance().find<ProductController>()),
      client_(qb::Registry::instance().put(new ProductClientController)) {}
