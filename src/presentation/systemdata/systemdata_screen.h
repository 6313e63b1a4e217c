#pragma once
// The page of "/systemdata".
#include "presentation/systemdata/controllers/systemdata_controller.h"
#include "presentation/placeholder/placeholder_screen.h"

class SystemdataScreen : public PlaceholderPage<SystemdataController> {
public:
    SystemdataScreen() : PlaceholderPage(QStringLiteral("systemdataScreen"), QStringLiteral("System Data")) {}
};
