/*
 * Lets the "/users" route register UsersController, made at its first lookup.
 */
#pragma once
#include "infrastructure/navigation/bindings/lazy_binding.h"
#include "presentation/users/controllers/users_controller.h"

struct UsersControllerBinding : LazyBinding<UsersController> {};
