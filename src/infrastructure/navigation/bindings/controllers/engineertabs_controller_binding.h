/*
 * Lets the "/engineertabs" route register EngineerTabsController, made at its first lookup.
 */
#pragma once
#include "infrastructure/navigation/bindings/lazy_binding.h"
#include "presentation/engineertabs/controllers/engineer_tabs_controller.h"

struct EngineertabsControllerBinding : LazyBinding<EngineerTabsController> {};
