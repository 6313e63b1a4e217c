#pragma once
// The page of "/myjobs".
#include "presentation/myjobs/controllers/myjobs_controller.h"
#include "presentation/placeholder/placeholder_screen.h"

class MyjobsScreen : public PlaceholderPage<MyjobsController> {
public:
    MyjobsScreen() : PlaceholderPage(QStringLiteral("myjobsScreen"), QStringLiteral("My Jobs")) {}
};
