/*
 * Lets the "/sitelocation" route register SitelocationController, made at its first lookup.
 */
#pragma once
#include "infrastructure/navigation/bindings/lazy_binding.h"
#include "presentation/sitelocation/controllers/sitelocation_controller.h"

struct SitelocationControllerBinding : LazyBinding<SitelocationController> {};
