#pragma once
// What an invoice card says, from one invoice list row: the finance and the billing screens'
// cards both read it.
#include "datalayers/models/finance/response/billing_invoice_list_response_model.h"

#include <QString>

struct InvoiceCardTexts {
    // "dd MMMM yyyy"; empty when unreadable.
    QString date;
    // "Paid" only for exactly "Paid"; every other status, none included, "Unpaid".
    bool paid = false;
    QString badge;
    QString number;
    QString projectLine;
    QString firstItem;
    // Empty when the first line is in "kWh".
    QString quantityLine;
    // "+N more product" for two or more lines, else empty.
    QString moreProducts;
    QString vatLine;
    QString total;
    QString contractLabel;
    bool hasLines = false;
};

InvoiceCardTexts invoiceCardTexts(const finance::billing_invoice_list::Datum& invoice);
