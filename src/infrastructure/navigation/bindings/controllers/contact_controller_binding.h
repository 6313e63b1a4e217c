/*
 * Lets the "/contact" route register ContactController, made at its first lookup.
 */
#pragma once
#include "infrastructure/navigation/bindings/lazy_binding.h"
#include "presentation/contact/controllers/contact_controller.h"

struct ContactControllerBinding : LazyBinding<ContactController> {};
