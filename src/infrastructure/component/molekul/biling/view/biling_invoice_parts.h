#pragma once
// What the statement and the payment pages of "/biling" show alike about the open invoice: the
// header texts and the row of number cards; and the transactions card, which the finance invoice
// page shows too.
#include <QString>

class QWidget;
namespace finance::billing_invoice_detail {
struct Data;
}

namespace bilinginvoice {

// "Project is missing" without a project; the project number alone without an address; else
// the number, a blank and the address's name.
QString title(const finance::billing_invoice_detail::Data& invoice);
// "Project Address is missing" without a project; empty without an address; else the address on
// one line.
QString subtitle(const finance::billing_invoice_detail::Data& invoice);
// "Contract No" (only for an invoice of a contract), "Invoice No", "Date of Issue".
QWidget* numberCards(const finance::billing_invoice_detail::Data& invoice);
// The "Transactions" card of the finance invoice page and the billing statement: one row per
// payment ("Transaction Date", "Gateway", "Total Amount of Payment (IDR)") and the closing row
// "Remaining Amount to Pay", yellow with red texts while unpaid, green otherwise; 170 high plus
// 48 per payment.
QWidget* transactions(const finance::billing_invoice_detail::Data& invoice);
int transactionsHeight(int payments);
bool ofContract(const finance::billing_invoice_detail::Data& invoice);

}  // namespace bilinginvoice
