/*
 * Lets the "/settingadmin" route register SettingadminController, made at its first lookup.
 */
#pragma once
#include "infrastructure/navigation/bindings/lazy_binding.h"
#include "presentation/settingadmin/controllers/settingadmin_controller.h"

struct SettingadminControllerBinding : LazyBinding<SettingadminController> {};
