/*
 * Lets the "/finance" route register FinanceController, made at its first lookup.
 */
#pragma once
#include "infrastructure/navigation/bindings/lazy_binding.h"
#include "presentation/finance/controllers/finance_controller.h"

struct FinanceControllerBinding : LazyBinding<FinanceController> {};
