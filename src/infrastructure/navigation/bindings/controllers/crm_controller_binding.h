/*
 * Lets the "/crm" route register CrmController, made at its first lookup.
 */
#pragma once
#include "infrastructure/navigation/bindings/lazy_binding.h"
#include "presentation/crm/controllers/crm_controller.h"

struct CrmControllerBinding : LazyBinding<CrmController> {};
