/*
 * Lets the "/bid" route register BidController without making it yet.
 */
#pragma once
#include "infrastructure/navigation/bindings/lazy_binding.h"
#include "presentation/bid/controllers/bid_controller.h"

struct BidControllerBinding : LazyBinding<BidController> {};
