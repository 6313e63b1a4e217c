/*
 * Lets the "/systemdata" route register SystemdataController, made at its first lookup.
 */
#pragma once
#include "infrastructure/navigation/bindings/lazy_binding.h"
#include "presentation/systemdata/controllers/systemdata_controller.h"

struct SystemdataControllerBinding : LazyBinding<SystemdataController> {};
