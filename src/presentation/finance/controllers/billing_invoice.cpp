/*
 * Prints an open invoice, picks out its kWh quantity and sends its payment confirmation, working
 * on fields the calling controller lends by reference. Both coroutines test a ticket after the
 * await and before they write a field, because the controller or the open invoice may have changed
 * meanwhile. cleanPaymentForm has to run before sendPaymentConfirmation, which refuses a form
 * whose file list was never set.
 */
#include "presentation/finance/controllers/billing_invoice.h"

#include "datalayers/service/remote/finance_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "presentation/finance/controllers/billing_lists.h"

#include <QDebug>

namespace billing {

QCoro::Task<> loadPrintInvoice(qb::OwnTicket own, const FinanceService& service, QString invoiceId, PrintFields f) {
    const int serial = f.latest.begin();
    f.isPrinting = true;
    f.printUrl = QString();
    f.printStatus = QStringLiteral("Invoice is being created, please wait a moment");
    const auto reply = co_await service.fetchPrintInvoice(invoiceId);
    // Lifetime is tested first: the fields, `latest` among them, are references that may dangle
    // once the controller is gone. An overtaken print leaves isPrinting alone, because the newer
    // print owns the flag and clears it.
    if (!own.lives() || !f.latest.isLatest(serial)) co_return;
    if (reply && reply->status == true) {
        f.printUrl = reply->data.value_or(QString());
        f.printStatus = QStringLiteral("Invoice ready");
    } else {
        f.printStatus = QStringLiteral("Invoice failed");
    }
    f.isPrinting = false;
}

KwhLine kwhLine(const QList<finance::billing_invoice_detail::ItemElement>& items) {
    KwhLine line;
    for (const auto& item : items) {
        // Later lines overwrite earlier ones: kWh lines of 100 and 250 give 250. Were the second
        // unreadable, qty would stay 100 with both `found` and `unreadable` set.
        if (item.unit != QStringLiteral("kWh")) continue;
        line.found = true;
        const auto qty = item.qty ? qb::Quantity::parse(*item.qty) : std::nullopt;
        if (!qty) {
            line.unreadable = true;
            return line;
        }
        line.qty = qty;
    }
    return line;
}

finance::bank_account_list::Datum bankRowOf(const finance::billing_invoice_detail::Bank& b) {
    finance::bank_account_list::Datum row;
    row.id = b.id;
    row.provider = b.provider;
    row.branch = b.branch;
    row.name = b.name;
    row.number = b.number;
    row.status = b.status;
    return row;
}

void cleanPaymentForm(PaymentForm f) {
    // An empty list, not none: sendPaymentConfirmation takes none as a form that was never
    // emptied.
    f.files = std::optional<QStringList>(QStringList{});
    f.bankAccountId = QString();
    f.paymentDate = now().date().toString(QStringLiteral("yyyy-MM-dd"));
    f.desc.renew();
    f.provider.renew();
    f.accountName.renew();
    f.accountNumber.renew();
    f.amount.renew();
}

// "1.250.000" goes out as "1250000"; other characters stay, so "12,5" is sent unchanged.
QString paymentAmountSent(const QString& typed) {
    QString sent = typed;
    sent.remove(u'.');
    return sent;
}

QCoro::Task<bool> sendPaymentConfirmation(qb::RecordTicket invoice, const FinanceService& service, QString invoiceId,
                                          PaymentForm f, UploadTexts texts) {
    if (!f.files()) {
        qDebug() << "error " << "the payment confirmation form holds no file list";
        co_return false;
    }
    // No temporaries in the awaited call (GCC 12 destroys such a temporary twice).
    const QString accountName = f.accountName.text();
    const QString accountNumber = f.accountNumber.text();
    const QString amount = paymentAmountSent(f.amount.text());
    const QString date = f.paymentDate();
    const QString desc = f.desc.text();
    const QString bankAccountId = f.bankAccountId();
    const QStringList files = *f.files();
    const QString provider = f.provider.text();
    const auto reply = co_await service.fetchAddPaymentConfirmation(accountName, accountNumber, amount, date, desc,
                                                                    invoiceId, bankAccountId, files, provider);  // unguarded: the upload's own outcome
    const bool sent = reply && reply->status == true;
    if (sent) AlertVeltaro::validSnackBar(texts.success);
    else AlertVeltaro::errorSnackBar(texts.failure);
    // The files were picked for this invoice: another one's form keeps its own.
    if (!invoice.lives()) co_return sent;
    // A refused upload keeps the picked files, so the user can send the form again.
    if (sent) f.files = std::optional<QStringList>(QStringList{});
    co_return sent;
}

}  // namespace billing
