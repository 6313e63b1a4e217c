/*
 * Lets the "/project" route register ProjectController, made at its first lookup.
 */
#pragma once
#include "infrastructure/navigation/bindings/lazy_binding.h"
#include "presentation/project/controllers/project_controller.h"

struct ProjectControllerBinding : LazyBinding<ProjectController> {};
