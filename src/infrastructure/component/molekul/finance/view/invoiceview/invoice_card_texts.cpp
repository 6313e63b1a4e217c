/*
 * Builds the wording of one card from an invoice row, with a fallback text or an empty string
 * where the row lacks something.
 */
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_card_texts.h"

#include "infrastructure/component/extentions/date_format.h"
#include "infrastructure/component/extentions/money_figures.h"

InvoiceCardTexts invoiceCardTexts(const finance::billing_invoice_list::Datum& inv) {
    InvoiceCardTexts t;
    t.date = FormatTimeString::asSent(inv.date.value_or(QString()), QStringLiteral("dd MMMM yyyy"));
    t.paid = inv.status == QStringLiteral("Paid");
    t.badge = t.paid ? QStringLiteral("Paid") : QStringLiteral("Unpaid");
    t.number = inv.number.value_or(QString());
    if (!inv.project) {
        t.projectLine = QStringLiteral("Project is missing");
    } else {
        t.projectLine = inv.project->projectNo.value_or(QString());
        // A project without a contact address shows its number alone.
        if (inv.project->contactAddress)
            t.projectLine += u' ' + inv.project->contactAddress->name.value_or(QString());
    }
    t.hasLines = !inv.items.isEmpty();
    if (t.hasLines) {
        const auto& first = inv.items.first();
        t.firstItem = first.billingItemName.value_or(QString());
        // Only the first line's unit is looked at, and the match is exact.
        if (first.unit != QStringLiteral("kWh"))
            t.quantityLine = moneyfigure::subLine(first.qty, first.unit, first.price);
        // The first line is already on the card, so three lines give "+2 more product".
        if (inv.items.size() >= 2) t.moreProducts = QStringLiteral("+%1 more product").arg(inv.items.size() - 1);
    } else {
        t.firstItem = QStringLiteral("Empty Billing Item");
        t.quantityLine = QStringLiteral("Empty Maintenance Item");
    }
    // A missing percent counts 0, as a missing amount does.
    t.vatLine = QStringLiteral("Including VAT (%1%)").arg(inv.vatPercent.value_or(0));
    t.total = moneyfigure::amount(inv.total);
    // The contract id decides whether there is a label, the contract itself what it says: an id
    // without its contract reads "Contract is missing", and no id leaves the label empty.
    if (inv.billingProjectContractId)
        t.contractLabel = inv.contract ? QStringLiteral("Contract (%1)").arg(inv.contract->number.value_or(QString()))
                                       : QStringLiteral("Contract is missing");
    return t;
}
