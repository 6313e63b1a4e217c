#pragma once
#include "infrastructure/navigation/bindings/lazy_binding.h"
#include "presentation/product/controllers/product_controller.h"
#include "presentation/product/controllers/main_category_controller.h"
#include "presentation/product/controllers/sub_category_controller.h"
#include "presentation/product/controllers/master_price_controller.h"
#include "presentation/product/controllers/quotation_list_controller.h"
#include "presentation/product/controllers/form_product_controller.h"
#include "presentation/product/controllers/form_category_controller.h"
#include "presentation/product/controllers/form_sub_category_controller.h"
#include "presentation/product/controllers/product_item_controller.h"

struct ProductControllerBinding : LazyBinding<ProductController,
                                              MainCategoryController,
                                              SubCategoryController,
                                              MasterPriceController,
                                              QuotationListController,
                                              FormProductController,
                                              FormCategoryController,
                                              FormSubCategoryController,
                                              ProductItemController> {
    // The binding of a pushed item page: the route's registrations stay, and `Fresh` are
    // registered anew for the page, so each opening starts with new ones that go with it.
    template <class... Fresh>
    static void renew() {
        (qb::Registry::instance().remove<Fresh>(), ...);
        dependencies();
    }
};
