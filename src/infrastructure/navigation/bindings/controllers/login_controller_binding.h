/*
 * Lets the "/login" route register LoginController, made at its first lookup.
 */
#pragma once
#include "infrastructure/navigation/bindings/lazy_binding.h"
#include "presentation/login/controllers/login_controller.h"

struct LoginControllerBinding : LazyBinding<LoginController> {};
