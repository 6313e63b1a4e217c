/*
 * Lets the "/myjobs" route register MyjobsController, made at its first lookup.
 */
#pragma once
#include "infrastructure/navigation/bindings/lazy_binding.h"
#include "presentation/myjobs/controllers/myjobs_controller.h"

struct MyjobsControllerBinding : LazyBinding<MyjobsController> {};
