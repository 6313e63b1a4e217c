// Confirming a payment confirmation (which records its payment) and refuting one.
#include "presentation/finance/controllers/finance_controller.h"

#include "datalayers/models/finance/request/billing_invoice_request_model.h"
#include "datalayers/models/finance/response/billing_invoice_detail_response_model.h"
#include "datalayers/service/remote/finance_service.h"
#include "platform/money.h"
#include "presentation/finance/controllers/finance_controller_loads.h"
#include "presentation/finance/controllers/finance_list_state.h"
#include "presentation/finance/controllers/finance_payment_state.h"

#include <QDebug>
#include <QPointer>

namespace {

QString reviewKeyOf(const QString& id, const QString& invoiceId) {
    return invoiceId + u'/' + id;
}

// Lowers the review flag however the review ends.
struct ReviewRunning {
    QPointer<FinanceController> owner;
    explicit ReviewRunning(FinanceController* c) : owner(c) { c->payment().isReviewingPayment = true; }
    ~ReviewRunning() {
        if (owner) owner->payment().isReviewingPayment = false;
    }
};

// The open invoice's confirmation `id` as the server now holds it once its payment is in: nothing
// is reloaded, so its row and dialog show "Confirmed" and offer no second review. Written only
// while the invoice the review started on is still open (`life`).
void showPaymentConfirmed(const qb::RecordTicket& life, FinancePaymentState& p, const QString& id,
                          const QString& invoiceId) {
    const auto& rows = p.invoiceDetail().paymentConfirmations;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].id.value_or(QString()) != id || rows[i].billingProjectInvoiceId.value_or(QString()) != invoiceId)
            continue;
        p.invoiceDetail.update(life, [i](finance::billing_invoice_detail::Data& d) {
            d.paymentConfirmations[i].status = QStringLiteral("Confirm");
        });
        return;
    }
}

}  // namespace

bool FinanceController::isPaymentRecorded(const QString& id, const QString& invoiceId) const {
    return payment_->paymentRecorded.contains(reviewKeyOf(id, invoiceId));
}

QCoro::Task<> FinanceController::fetchPaymentConfirm(finance::billing_invoice_detail::PaymentConfirmation confirmation,
                                                     std::function<void()> recorded) {
    if (!financeService_ || payment_->isReviewingPayment()) co_return;
    const QString id = confirmation.id.value_or(QString());
    const QString invoice = confirmation.billingProjectInvoiceId.value_or(QString());
    const QString key = reviewKeyOf(id, invoice);
    if (payment_->paymentRecorded.contains(key)) {
        // Already in: nothing is sent, and the question has nothing left to ask.
        if (recorded) recorded();
        co_return;
    }
    // What was confirmed and recorded is the controller's to keep, whichever page is open.
    const qb::OwnTicket own = loads_->own.ticket();
    ReviewRunning running(this);
    if (!payment_->confirmedUnrecorded.contains(key)) {
        const auto reply = co_await financeService_->fetchPaymentConfirmationConfim(id, invoice);
        if (!own.lives() || !(reply && reply->status == true)) co_return;
        payment_->confirmedUnrecorded.insert(key);
    }
    // Awaited, so the buttons stay inert until the payment is in or has failed.
    payment_->isReviewingPayment = false;
    co_await fetchAddInvoicePayment(std::move(confirmation), std::move(recorded));  // unguarded: the user's review ends with its own payment record
}

QCoro::Task<> FinanceController::fetchAddInvoicePayment(finance::billing_invoice_detail::PaymentConfirmation confirmation,
                                                        std::function<void()> recorded) {
    if (!financeService_ || payment_->isReviewingPayment()) co_return;
    const QString id = confirmation.id.value_or(QString());
    const QString invoice = confirmation.billingProjectInvoiceId.value_or(QString());
    const QString key = reviewKeyOf(id, invoice);
    if (payment_->paymentRecorded.contains(key)) co_return;
    const auto amount = qb::Money::ofText(confirmation.amount);
    if (!amount) {
        qDebug() << "Payment confirmation" << id << "has an amount that is no number:" << *confirmation.amount;
        co_return;
    }
    finance::InvoicePaymentRequestModel record;
    record.bankAccountId = confirmation.bankAccountId.value_or(QString());
    record.date = confirmation.date.value_or(QString());
    record.provider = confirmation.provider.value_or(QString());
    record.accountName = confirmation.accountName.value_or(QString());
    record.accountNumber = confirmation.accountNumber.value_or(QString());
    record.amount = double(amount->units()) / 100.0;
    const qb::OwnTicket own = loads_->own.ticket();
    const qb::RecordTicket life = loads_->invoice.ticket();
    ReviewRunning running(this);
    const auto reply = co_await financeService_->fetchAddInvoicePayment(invoice, record);
    if (!own.lives() || !(reply && reply->status == true)) co_return;
    payment_->confirmedUnrecorded.remove(key);
    payment_->paymentRecorded.insert(key);
    showPaymentConfirmed(life, *payment_, id, invoice);
    if (recorded) recorded();
}

QCoro::Task<> FinanceController::fetchPaymentFail(QString confirmationId, QString invoiceId, std::function<void()> refuted) {
    if (!financeService_ || payment_->isReviewingPayment()) co_return;
    const qb::OwnTicket own = loads_->own.ticket();
    bool ok = false;
    {
        ReviewRunning running(this);
        const auto reply = co_await financeService_->fetchPaymentConfirmationFail(confirmationId, invoiceId);
        if (!own.lives()) co_return;
        ok = reply && reply->status == true;
    }
    lists_->isLoadingInvoice = false;
    if (ok && refuted) refuted();
}
