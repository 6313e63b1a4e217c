/*
 * Lets the "/productclient" route register ProductClientController, made at its first lookup.
 */
#pragma once
#include "infrastructure/navigation/bindings/lazy_binding.h"
#include "presentation/productclient/controllers/product_client_controller.h"

struct ProductClientControllerBinding : LazyBinding<ProductClientController> {};
