#pragma once
// The finance controller's latest-load tickets, shared by its source files.
#include "platform/latest_load.h"
#include "presentation/finance/controllers/finance_controller.h"

struct FinanceController::Loads {
    qb::LatestLoad contracts;
    qb::LatestLoad invoices;
    qb::LatestLoad banks;
    qb::LatestLoad detail;
    qb::LatestLoad billingItems;
    qb::LatestLoad invoice;
};
