#pragma once
// The page of "/finance".
#include "presentation/finance/controllers/finance_controller.h"
#include "presentation/placeholder/placeholder_screen.h"

class FinanceScreen : public PlaceholderPage<FinanceController> {
public:
    FinanceScreen() : PlaceholderPage(QStringLiteral("financeScreen"), QStringLiteral("Finance")) {}
};
