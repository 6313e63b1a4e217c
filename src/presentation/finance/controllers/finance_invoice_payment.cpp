// The open invoice's load and the payment receipt upload of its confirmations page.
#include "presentation/finance/controllers/finance_controller.h"

#include "datalayers/service/remote/finance_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/molekul/biling/payment_upload_form.h"
#include "platform/desktop.h"
#include "presentation/finance/controllers/billing_invoice.h"
#include "presentation/finance/controllers/finance_contract_detail_state.h"
#include "presentation/finance/controllers/finance_contract_form_state.h"
#include "presentation/finance/controllers/finance_controller_loads.h"
#include "presentation/finance/controllers/finance_invoice_form_state.h"
#include "presentation/finance/controllers/finance_payment_state.h"


namespace {

// Lets the shared upload form work on the controller's state. It keeps nothing of its own: each
// call reads or writes the payment or contract form state, or starts one of the controller's
// operations, so it must not outlive the controller.
class FinanceUploadHost : public PaymentUploadHost {
public:
    explicit FinanceUploadHost(FinanceController& c) : c_(c) {}
    // The open invoice's banks are the destinations.
    const qb::RxRead<QList<finance::bank_account_list::Datum>>& uploadBankList() const override { return c_.payment().invoiceBanks; }
    const qb::RxRead<bool>& uploadBanksLoading() const override { return c_.contractForm().isLoadingBank; }
    // The same value addInvoiceBank reads: the invoice form's bank picker and the upload share one
    // selection.
    qb::Rx<QString>& uploadBankAccountId() override { return c_.contractForm().bankAccountId; }
    qb::Rx<QString>& uploadPaymentDate() override { return c_.payment().paymentDate; }
    TextFieldHolder& uploadDescField() override { return c_.payment().paymentDescField; }
    TextFieldHolder& uploadProviderField() override { return c_.payment().paymentProviderField; }
    TextFieldHolder& uploadAccountNameField() override { return c_.payment().accountNameField; }
    TextFieldHolder& uploadAccountNumberField() override { return c_.payment().accountNumberField; }
    TextFieldHolder& uploadAmountField() override { return c_.payment().paymentAmountField; }
    // No pick yet and an emptied pick both read as an empty list here.
    QStringList uploadFiles() const override { return c_.payment().paymentImages().value_or(QStringList{}); }
    QMetaObject::Connection listenUploadFiles(const QObject* context, std::function<void()> changed) const override {
        return c_.payment().paymentImages.listen(context, std::move(changed));
    }
    void pickUploadFiles(QWidget* parent) override { c_.pickImagMultiple(parent); }
    void dropUploadFiles() override { c_.payment().paymentImages = std::optional<QStringList>(QStringList{}); }
    // The returned task is not kept; the upload runs on by itself and the form does not wait for
    // it.
    void submitUpload() override { c_.fetchAddPaymentConfirmation(); }

private:
    FinanceController& c_;
};

}  // namespace

// Built on the first call and reused afterwards, so callers get the same host back.
PaymentUploadHost& FinanceController::paymentUploadHost() {
    if (!uploadHost_) uploadHost_ = std::make_unique<FinanceUploadHost>(*this);
    return *uploadHost_;
}

void FinanceController::initInvoiceDetail(const QVariantMap& args) {
    // Set before the load starts. A later receipt upload takes its invoice from here, not from the
    // loaded detail.
    payment_->invoiceId = args.value(QStringLiteral("billingId")).toString();
    contractForm_->projectId = args.value(QStringLiteral("projectId")).toString();
    // Pending lines belong to the invoice they were added on.
    invoiceForm_->invoiceItems.clear();
    fetchShowBillingInvoice(payment_->invoiceId());
}

// Loads one invoice and spreads the reply over the detail, its banks, the kWh quantity and the two
// item lists. Two guards cover the wait: `life` ends when another invoice is opened, and the load
// ticket goes stale when a newer load begins, even for the same invoice.
QCoro::Task<> FinanceController::fetchShowBillingInvoice(QString id) {
    if (!financeService_) co_return;
    FinancePaymentState& p = *payment_;
    // Never another invoice's figures under this one's page; a reload of the one shown (after an
    // upload) keeps it as it is until its reply.
    const bool another = p.invoiceDetail().id.value_or(QString()) != id;
    // With invoice "12" shown, asking for "12" joins its current opening, while asking for "13"
    // starts a new one. Before anything is loaded the shown id is empty, so a first load also
    // counts as another invoice.
    const qb::RecordTicket life = another ? loads_->invoice.open() : loads_->invoice.ticket();
    const int ticket = loads_->invoiceDetail.begin();
    p.isLoadingDetail.set(life, true);
    const auto reply = co_await financeService_->fetchBillingInvoiceDetail(id);
    // A superseded reply leaves without lowering the loading flag, because the newer load is still
    // using it.
    if (!life.lives() || !loads_->invoiceDetail.isLatest(ticket)) co_return;
    // A failed reply changes none of the figures; only the loading flag is lowered below.
    if (reply && reply->status == true) {
        // A good reply without data counts as an empty invoice, so the lists are emptied rather
        // than left as they were.
        const finance::billing_invoice_detail::Data data = reply->data.value_or(finance::billing_invoice_detail::Data{});
        p.invoiceDetail.set(life, data);
        QList<finance::bank_account_list::Datum> banks;
        for (const auto& b : data.banks) banks.append(billing::bankRowOf(b));
        p.invoiceBanks.assign(life, std::move(banks));
        QList<finance::billing_invoice_detail::ItemElement> harvest, maintenance;
        const billing::KwhLine kwh = billing::kwhLine(data.items);
        // Without a quantity in the reply, the value already there stays.
        if (kwh.qty) p.kwhQuantity.set(life, *kwh.qty);
        // A quantity that is no number ends the steps here.
        if (!kwh.unreadable) {
            // A line of any other type goes into neither list, though it is still part of the
            // detail stored above.
            for (const auto& line : data.items) {
                if (line.type == QStringLiteral("Harvest")) harvest.append(line);
                else if (line.type == QStringLiteral("Maintenance")) maintenance.append(line);
            }
            p.invoiceHarvestItems.assign(life, std::move(harvest));
            p.invoiceMaintenanceItems.assign(life, std::move(maintenance));
        }
    }
    p.isLoadingDetail.set(life, false);
}

void FinanceController::pickImagMultiple(QWidget* parent) {
    const QStringList files = qb::Desktop::instance().pickFiles(parent, QStringLiteral("Payment Proof"),
                                                                paymentupload::receiptExtensions(), true);
    // No files picked keeps the earlier selection.
    if (files.isEmpty()) return;
    // Replaces the earlier selection; picks do not add up.
    payment_->paymentImages = std::optional<QStringList>(files);
}

// Sends the receipt typed and picked in the upload form, then reloads the invoice so the page
// shows the new confirmation.
QCoro::Task<> FinanceController::fetchAddPaymentConfirmation() {
    if (!financeService_) co_return;
    FinancePaymentState& p = *payment_;
    const qb::RecordTicket life = loads_->invoice.ticket();
    // Taken before the wait together with `life`, so the receipt and the reload both belong to the
    // invoice open at submit, even if invoiceId changes meanwhile.
    const QString invoice = p.invoiceId();
    // The upload shows its own outcome, whatever is open by then.
    const bool sent = co_await billing::sendPaymentConfirmation(
        life, *financeService_, invoice,
        {p.paymentImages, contractForm_->bankAccountId, p.paymentDate, p.paymentDescField, p.paymentProviderField,
         p.accountNameField, p.accountNumberField, p.paymentAmountField},
        {.success = QStringLiteral("Your payment receipt has been uploaded"),
         .failure = QStringLiteral("Unable to payment receipt and try again")});
    // The reload is the invoice's, only while it is still the open one.
    if (!life.lives()) co_return;
    // While this invoice is the one shown, the reload takes the same-invoice path in
    // fetchShowBillingInvoice, so the page keeps its figures until the reply. After a failed
    // upload nothing is reloaded.
    if (sent) fetchShowBillingInvoice(invoice);
}
