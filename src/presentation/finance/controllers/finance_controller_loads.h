#pragma once
// The finance controller's latest-load tickets and lifetimes, shared by its source files.
#include "platform/latest_load.h"
#include "platform/open_record.h"
#include "presentation/finance/controllers/finance_controller.h"

struct FinanceController::Loads {
    qb::LatestLoad contracts;
    qb::LatestLoad invoices;
    qb::LatestLoad banks;
    qb::LatestLoad detail;
    qb::LatestLoad billingItems;
    qb::LatestLoad invoiceDetail;
    qb::LatestLoad projects;
    qb::LatestLoad prints;
    // The contract whose page is open: opening the next one (or leaving the page) empties what
    // the page showed and ends every reply still on its way for it.
    qb::OpenRecord contract;
    // The invoice whose pages are open: opening another one empties what they showed and ends
    // every reply still on its way for it; a reload of the same one keeps it until its reply.
    qb::OpenRecord invoice;
    // The controller's own: writes whose outcome the controller keeps, whatever is open.
    qb::Lifetime own;
};
