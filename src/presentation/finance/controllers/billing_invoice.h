#pragma once
// What the finance and the billing controllers share of one open invoice: its PDF print, the
// "kWh" line, and the payment confirmation form with its upload. Each controller hands its own
// fields in; the texts that differ between the two screens are arguments.
#include "datalayers/models/finance/response/bank_account_list_response_model.h"
#include "datalayers/models/finance/response/billing_invoice_detail_response_model.h"
#include "platform/latest_load.h"
#include "platform/money.h"
#include "platform/rx.h"
#include "platform/state_group.h"

#include <QCoroTask>
#include <QStringList>

#include <optional>

class FinanceService;
class TextFieldHolder;

namespace billing {

// ---- Print ----
// The print the user asked for last, and the latest-load serial that owns it.
struct PrintFields {
    qb::Rx<bool>& isPrinting;
    qb::Rx<QString>& printStatus;
    qb::Rx<QString>& printUrl;
    qb::LatestLoad& latest;
};
// The PDF of invoice `invoiceId`: the status runs "Invoice is being created, please wait a
// moment", then "Invoice ready" (with its address in `printUrl`) or "Invoice failed". A new
// print first empties `printUrl`, so only the last print that succeeded is viewed or saved; the
// reply of an earlier print, or one that comes after its controller (whose lifetime `own` is)
// has gone, lands nowhere.
QCoro::Task<> loadPrintInvoice(qb::OwnTicket own, const FinanceService& service, QString invoiceId, PrintFields fields);

// ---- The invoice's "kWh" line ----
// Whether a line's unit is exactly "kWh", and the quantity of the last such line, exact: both
// screens' "kWh This Month" come from here. A "kWh" line whose quantity is missing or cannot be
// read ends the search there (`unreadable`), `qty` holding what the lines before it gave.
struct KwhLine {
    bool found = false;
    bool unreadable = false;
    std::optional<qb::Quantity> qty;
};
KwhLine kwhLine(const QList<finance::billing_invoice_detail::ItemElement>& items);

// An invoice's bank in the shape of the bank account list's rows (the upload form's destinations).
finance::bank_account_list::Datum bankRowOf(const finance::billing_invoice_detail::Bank& bank);

// ---- Payment confirmation form ----
struct PaymentForm {
    // None until the form is first emptied.
    qb::Rx<std::optional<QStringList>>& files;
    qb::Rx<QString>& bankAccountId;
    // "yyyy-MM-dd".
    qb::Rx<QString>& paymentDate;
    TextFieldHolder& desc;
    TextFieldHolder& provider;
    TextFieldHolder& accountName;
    TextFieldHolder& accountNumber;
    // Typed with "." between thousands.
    TextFieldHolder& amount;
};
// No files, no destination account, today's date, the five text fields new and empty.
void cleanPaymentForm(PaymentForm form);
// The amount as sent: every "." removed.
QString paymentAmountSent(const QString& typed);

struct UploadTexts {
    QString success;
    QString failure;
};
// Uploads the form for invoice `invoiceId`, the open one whose ticket `invoice` is (status
// "Open"; only `status` decides). On `status` true the green snackbar with `texts.success`, the
// files emptied while that invoice is still open, and true; with no reply or `status` false the
// red one with `texts.failure`. The snackbar is the user's own outcome: it shows whatever opened
// since. A form never emptied holds no file list: the upload is not sent, a debug line says so,
// and nothing shows.
QCoro::Task<bool> sendPaymentConfirmation(qb::RecordTicket invoice, const FinanceService& service, QString invoiceId,
                                          PaymentForm form, UploadTexts texts);

}  // namespace billing
