/*
 * Instantiates the shared placeholder page for EngineerTabsController with two fixed texts and
 * adds no behaviour of its own.
 */
#pragma once
// The page of "/engineertabs".
#include "presentation/engineertabs/controllers/engineer_tabs_controller.h"
#include "presentation/placeholder/placeholder_screen.h"

class EngineertabsScreen : public PlaceholderPage<EngineerTabsController> {
public:
    EngineertabsScreen() : PlaceholderPage(QStringLiteral("engineertabsScreen"), QStringLiteral("Engineer")) {}
};
