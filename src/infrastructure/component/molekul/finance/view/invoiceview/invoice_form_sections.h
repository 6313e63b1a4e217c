#pragma once
// The invoice's "Item Details" and "Payment Info" sections with their dialogs ("Detail Item",
// "Bank Detail"). The invoice form shows both; the page of an invoice without lines shows the
// item section for its pending lines.
#include <QString>

class FinanceController;
class QWidget;

namespace invoiceform {

struct ItemSectionOptions {
    // The invoice detail's rules: a mark removes every pending line of its billing item, and the
    // dialog is "Additional Item Maintenance" with the yellow card's second line.
    bool invoiceDetail = false;
};

// Rebuilt on every change of the lines, the saving and missing flags and the lock.
QWidget* itemSection(FinanceController& c, ItemSectionOptions options = {});
QWidget* paymentSection(FinanceController& c);

// "Detail Item" (the invoice detail: "Additional Item Maintenance" with "Submit"): the
// "Maintenance" items; its button appends a line and closes.
int openDetailItem(FinanceController& c, const QString& heading = QStringLiteral("Detail Item"),
                   const QString& button = QStringLiteral("Add Item"));
// "Bank Detail": the bank accounts; "Add Bank" appends the chosen one and closes.
int openBankDetail(FinanceController& c);

}  // namespace invoiceform
