#pragma once
// The page of "/biling".
#include "presentation/biling/controllers/biling_controller.h"
#include "presentation/placeholder/placeholder_screen.h"

class BilingScreen : public PlaceholderPage<BilingController> {
public:
    BilingScreen() : PlaceholderPage(QStringLiteral("bilingScreen"), QStringLiteral("Billing")) {}
};
