/*
 * Lets the "/profil" route register ProfileController, made at its first lookup.
 */
#pragma once
#include "infrastructure/navigation/bindings/lazy_binding.h"
#include "presentation/profil/controllers/profile_controller.h"

struct ProfileControllerBinding : LazyBinding<ProfileController> {};
