/*
 * Lets the "/biling" route register BilingController, made at its first lookup.
 */
#pragma once
#include "infrastructure/navigation/bindings/lazy_binding.h"
#include "presentation/biling/controllers/biling_controller.h"

struct BilingControllerBinding : LazyBinding<BilingController> {};
