#pragma once
// The page of "/crm".
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/placeholder/placeholder_screen.h"

class CrmScreen : public PlaceholderPage<CrmController> {
public:
    CrmScreen() : PlaceholderPage(QStringLiteral("crmScreen"), QStringLiteral("CRM")) {}
};
