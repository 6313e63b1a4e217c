// The invoice form's operations: opening, its lines and banks, and the invoice store followed by
// the line store (which the invoice detail's "Proccess" uses too).
#include "presentation/finance/controllers/finance_controller.h"

#include "datalayers/models/finance/request/billing_invoice_request_model.h"
#include "datalayers/service/remote/finance_service.h"
#include "infrastructure/component/extentions/format_number.h"
#include "platform/money.h"
#include "platform/navigator.h"
#include "presentation/finance/controllers/billing_lists.h"
#include "presentation/finance/controllers/finance_contract_detail_state.h"
#include "presentation/finance/controllers/finance_contract_form_state.h"
#include "presentation/finance/controllers/finance_controller_loads.h"
#include "presentation/finance/controllers/finance_invoice_form_state.h"
#include "presentation/finance/controllers/finance_payment_state.h"


namespace {

std::optional<double> invoiceFormNumberOf(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// A holder has a field only while one is attached to it, so current() is tested before the field
// is touched.
void invoiceFormClear(TextFieldHolder& holder) {
    if (holder.current()) holder.current()->setText(QString());
}

// What an invoice body holds besides its contract key (the two bodies differ only there).
struct InvoiceBodyValues {
    QString projectId;
    QString date;
    QString dueDate;
    std::optional<double> vat;
    std::optional<double> discount;
    QList<QString> banks;
};

// Body is either request type; both must have these six members under the same names. The contract
// key is not set here, so the caller adds it where the body has one.
template <class Body>
Body invoiceBodyOf(const InvoiceBodyValues& v) {
    Body body;
    body.projectId = v.projectId;
    body.date = v.date;
    body.dueDate = v.dueDate;
    body.vatPercent = v.vat;
    body.discount = v.discount;
    body.banksId = v.banks;
    return body;
}

}  // namespace

// Prepares the form for a new invoice from the page's arguments. The type decides which fields are
// taken over: "Harvest" brings its contract, project and contract number along, any other type
// works without a contract. What follows the branch is reset for both.
void FinanceController::initFormInvoice(const QVariantMap& args) {
    FinanceInvoiceFormState& i = *invoiceForm_;
    FinanceContractFormState& f = *contractForm_;
    FinanceContractDetailState& d = *contract_;
    // A key that is not in the arguments reads as an empty string, not as an error.
    const auto arg = [&args](const char* key) { return args.value(QString::fromLatin1(key)).toString(); };
    i.invoiceType = arg("type");
    i.projectName = QStringLiteral("Loading");
    if (i.invoiceType() == u"Harvest") {
        // Read again at submit time: fetchAddBillingInvoice picks the request body by this flag,
        // and only the contract body carries billingContractId.
        d.contractInvoiceMode = true;
        if (f.contractNoField.current()) f.contractNoField.current()->setText(arg("contractNo"));
        d.billingContractId = arg("billingContractId");
        f.projectId = arg("projectId");
        i.projectName = arg("projectName");
    } else {
        d.contractInvoiceMode = false;
        i.invoiceDetailsMissing = false;
        // The user's new invoice: none of the open invoice's lines shows on its form.
        payment_->invoiceMaintenanceItems.clear(payment_->ticket());
        i.selectedBanks.clear();
    }
    // Read once, so both dates start from the same instant.
    const QDateTime now = billing::now();
    i.invoiceDate = now;
    i.dueDate = now;
    invoiceFormClear(i.dueDateField);
    invoiceFormClear(i.invoiceDateField);
    i.invoiceItems.clear();
    invoiceFormClear(f.discountField);
    invoiceFormClear(f.vatField);
    // Without this, the next submit would take the retry path and send the new form's lines to the
    // invoice stored before.
    i.storedInvoiceId.reset();
    fetchProjectList();
}

// Not a coroutine itself: the checks run during the call, and a refused submit hands back a task
// that has nothing to do. The fields are validated first, so the missing-details flag changes only
// once they pass.
QCoro::Task<> FinanceController::goToSaveBillingInvoice() {
    FinanceInvoiceFormState& i = *invoiceForm_;
    if (!i.invoiceFormKey.validate()) return [] -> QCoro::Task<> { co_return; }();
    if (i.selectedBanks.isEmpty() || i.invoiceItems.isEmpty()) {
        i.invoiceDetailsMissing = true;
        return [] -> QCoro::Task<> { co_return; }();
    }
    i.invoiceDetailsMissing = false;
    return fetchAddBillingInvoice();
}

// Stores in two steps: the invoice first, then its lines under the id the server returned. The id
// is remembered between the steps. If the lines of invoice "7" fail, storedInvoiceId stays "7",
// and the next submit skips straight to the lines.
QCoro::Task<> FinanceController::fetchAddBillingInvoice() {
    if (!financeService_) co_return;
    // The stored invoice's id is the controller's to keep, so a retry stores only the lines.
    const qb::OwnTicket own = loads_->own.ticket();
    FinanceInvoiceFormState& i = *invoiceForm_;
    FinanceContractFormState& f = *contractForm_;
    // Copied out first, because the line store resets storedInvoiceId when it succeeds.
    if (i.storedInvoiceId) {
        // The invoice is stored already: only its lines are still missing.
        const QString stored = *i.storedInvoiceId;
        co_await goToSaveBillingInvoiceItem(stored);  // unguarded: the user's store of the lines reports its own outcome
        co_return;
    }
    const auto vat = invoiceFormNumberOf(f.vatField.text());
    const auto discount = invoiceFormNumberOf(f.discountField.text());
    // Both numbers are required, so a VAT or discount field left empty ends the submit and a 0 has
    // to be typed. This comes before the saving flag is raised, so there is nothing to lower on
    // the way out.
    if (!vat || !discount) co_return;
    QList<QString> banks;
    for (const auto& b : i.selectedBanks()) banks.append(b.id.value_or(QString()));
    const InvoiceBodyValues values{.projectId = f.projectId.value_or(QString()),
                                   .date = i.invoiceDateField.text(),
                                   .dueDate = i.dueDateField.text(),
                                   .vat = vat,
                                   .discount = discount,
                                   .banks = banks};
    // Stays raised across both steps. A refused invoice lowers it at the end of this method; after
    // a stored one, the line store lowers it.
    i.isSavingInvoice = true;
    std::optional<finance::InvoiceResponseModel> reply;
    if (contract_->contractInvoiceMode()) {
        finance::BillingInvoiceRequestModel body = invoiceBodyOf<finance::BillingInvoiceRequestModel>(values);
        body.billingProjectContractId = contract_->billingContractId.value_or(QString());
        reply = co_await financeService_->fetchAddBillingInvoice(body);
    } else {
        const auto body = invoiceBodyOf<finance::UnNumberBillingInvoiceRequestModel>(values);
        reply = co_await financeService_->fetchAddBillingInvoice(body);
    }
    // The state behind `i` belongs to the controller, so nothing of it may be touched after the
    // wait until the ticket is known to live.
    if (!own.lives()) co_return;
    // Success takes both a true status and the exact message "OK". Anything else leaves
    // storedInvoiceId unset, so the next submit sends the whole invoice again.
    if (reply && reply->status == true && reply->message == QStringLiteral("OK")) {
        const QString id = reply->data ? reply->data->id.value_or(QString()) : QString();
        // Set before the lines are sent, so that it is already in place if they fail.
        i.storedInvoiceId = id;
        co_await goToSaveBillingInvoiceItem(id);  // unguarded: the user's store of the lines reports its own outcome
        co_return;
    }
    i.isSavingInvoice = false;
}

QCoro::Task<> FinanceController::goToSaveBillingInvoiceItem(QString id) {
    return fetchAddInvoiceItemMulti(std::move(id));
}

// Sends the form's lines to the invoice `id`, and on success closes the page that asked. The id is
// taken by value because the coroutine outlives the caller's argument once it waits.
QCoro::Task<> FinanceController::fetchAddInvoiceItemMulti(QString id) {
    if (!financeService_) co_return;
    // The form is the controller's, whichever invoice is open.
    const qb::OwnTicket own = loads_->own.ticket();
    FinanceInvoiceFormState& i = *invoiceForm_;
    // The page that asked: the veil keeps it on top until the reply.
    const int route = qb::Navigator::instance().currentPageRouteId();
    i.isSavingInvoice = true;
    // Points at the form's own list, not at a copy of it.
    const finance::BillingItemRequest request{.items = &i.invoiceItems};
    const auto reply = co_await financeService_->fetchAddInvoiceItemMulti(id, request);
    if (!own.lives()) co_return;
    i.isSavingInvoice = false;
    // On failure the lines and the stored id both stay, which is what lets the next submit retry
    // the lines alone.
    if (reply && reply->status == true && reply->message == QStringLiteral("OK")) {
        i.storedInvoiceId.reset();
        auto& nav = qb::Navigator::instance();
        // The route was noted before the wait, and the page may have gone since. Popping by that
        // id, and only if it is still there, keeps another page from being closed in its place.
        if (route && nav.contains(route)) nav.popRoute(route, true);
    }
}

// Adds a line from the item fields, or returns false and adds nothing when no item is picked, a
// number cannot be read or the total does not fit. Quantity "3" at price "1.500.000" becomes 3,
// 1500000 and the total "4500000".
bool FinanceController::addInvoiceLine() {
    FinanceContractDetailState& d = *contract_;
    if (!d.billingItemId) return false;
    bool ok = false;
    const QString qtyText = d.itemQtyField.text().trimmed();
    const qint64 qty = qtyText.toLongLong(&ok);
    if (qtyText.isEmpty() || !ok) return false;
    QString priceText = d.itemPriceField.text();
    // Dots are taken as thousands separators and toLongLong rejects them, so they go first:
    // "25.000" is read as 25000. Prices are whole numbers here.
    priceText.remove(u'.');
    priceText = priceText.trimmed();
    const qint64 price = priceText.toLongLong(&ok);
    if (priceText.isEmpty() || !ok) return false;
    qint64 total = 0;
    // The builtin returns true when the product does not fit in 64 bits, so a wrapped total never
    // reaches the list.
    if (__builtin_mul_overflow(qty, price, &total)) return false;
    QString name;
    // The name comes from the loaded item list; an item not found there gets an empty name.
    for (const auto& row : d.billingItemList())
        if (row.id == d.billingItemId) name = row.name.value_or(QString());
    invoiceForm_->invoiceItems.append(finance::BillingItem{.billingItemId = d.billingItemId,
                                                           .name = name,
                                                           .qty = qty,
                                                           .unit = d.itemUnitField.text(),
                                                           .price = price,
                                                           .total = QString::number(total)});
    return true;
}

void FinanceController::removeInvoiceLine(int index) {
    // An index outside the list is ignored, so a removal asked for twice does no harm at the end
    // of the list.
    if (index >= 0 && index < invoiceForm_->invoiceItems.size()) invoiceForm_->invoiceItems.removeAt(index);
}

bool FinanceController::isInvoiceBankChosen(const QString& id) const {
    for (const auto& b : invoiceForm_->selectedBanks())
        if (b.id.value_or(QString()) == id) return true;
    return false;
}

// Copies the bank picked in the contract form's list into the invoice's banks. Returns false when
// none is picked, when it is chosen already, or when the list has no row with that id.
bool FinanceController::addInvoiceBank() {
    const QString id = contractForm_->bankAccountId();
    if (id.isEmpty() || isInvoiceBankChosen(id)) return false;
    for (const auto& row : contractForm_->bankList()) {
        if (row.id.value_or(QString()) != id) continue;
        // Turns an absent value into an empty string, so every copied field holds a value.
        const auto text = [](const auto& v) { return std::optional<QString>(v.value_or(QString())); };
        invoiceForm_->selectedBanks.append(finance::BankItem{.id = id,
                                                             .provider = text(row.provider),
                                                             .branch = text(row.branch),
                                                             .name = text(row.name),
                                                             .number = text(row.number),
                                                             .status = text(row.status),
                                                             .desc = text(row.desc)});
        return true;
    }
    return false;
}

void FinanceController::removeInvoiceBank(int index) {
    if (index >= 0 && index < invoiceForm_->selectedBanks.size()) invoiceForm_->selectedBanks.removeAt(index);
}

// Missing parts count as 0 or as empty text. A quantity of 3 with unit "kg" gives "3 kg x "
// followed by the price as rupiah.
QString FinanceController::invoiceLineText(const finance::BillingItem& line) {
    return QString::number(line.qty.value_or(0)) + u' ' + line.unit.value_or(QString()) + QStringLiteral(" x ") +
           FormatCurrency::toCurrencyIdr(qb::Fixed<0>::fromUnits(line.price.value_or(0)));
}

// The total is held as text. One that does not parse as a whole number is shown as it stands
// rather than hidden.
QString FinanceController::invoiceLineAmountText(const finance::BillingItem& line) {
    const auto total = qb::Fixed<0>::parse(line.total.value_or(QString()));
    return total ? FormatCurrency::toDecimal(*total, 0) : line.total.value_or(QString());
}
