// The contract form's operations, and the open contract's update and delete.
#include "presentation/finance/controllers/finance_controller.h"

#include "datalayers/models/finance/request/billing_contract_request_model.h"
#include "datalayers/models/finance/response/billing_contract_detail_response_model.h"
#include "datalayers/service/remote/finance_service.h"
#include "datalayers/service/remote/project_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/extentions/date_format.h"
#include "infrastructure/component/extentions/format_number.h"
#include "infrastructure/component/extentions/money_figures.h"
#include "datalayers/service/remote/id_guard.h"
#include "platform/money.h"
#include "platform/navigator.h"
#include "platform/record.h"
#include "presentation/finance/controllers/billing_lists.h"
#include "presentation/finance/controllers/finance_contract_detail_state.h"
#include "presentation/finance/controllers/finance_contract_form_state.h"
#include "presentation/finance/controllers/finance_controller_loads.h"
#include "presentation/finance/controllers/finance_list_state.h"

#include <QPointer>

namespace {

// A contract date of the record as the day it names, at local midnight as the date pickers set
// one (a text with a zone names the day of its UTC clock); the current day when missing or
// unreadable. Read and written as days, an update never moves a date, whatever the machine's zone.
QDateTime contractFormDateOf(const std::optional<QString>& text) {
    if (text) {
        const auto parsed = qb::parseIsoDateTime(text->toStdString(), true);
        if (parsed && parsed->isValid()) return QDateTime(parsed->toUTC().date(), QTime(0, 0));
    }
    return billing::now();
}

QString contractFormDayOf(const QDateTime& value) {
    return value.isValid() ? value.date().toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

// The stored PLN price as the form shows it, exact: two decimals, or the finer ones it carries
// ("1500.555" gives "1.500,555"), so an update sends the tariff back unchanged. A text that is no
// number leaves the field empty: the update then sends nothing rather than a wrong price.
QString contractFormPriceOf(const std::optional<QString>& text) {
    if (const auto cents = qb::Money::ofText(text)) return FormatCurrency::toDecimal(*cents, 2);
    const auto fine = qb::Quantity::parse(*text);
    if (!fine) return {};
    int decimals = qb::Quantity::scale;
    for (std::int64_t units = fine->units(); decimals > 2 && units % 10 == 0; units /= 10) --decimals;
    return FormatCurrency::toDecimal(*fine, decimals);
}

std::optional<double> contractFormNumberOf(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// The body of the store and the update; nothing when an amount cannot be read.
std::optional<finance::BillingContractRequestModel> contractRequestOf(const FinanceContractFormState& f) {
    const auto price = FinanceController::contractPriceOf(f.plnPriceField.text());
    const auto discount = contractFormNumberOf(f.discountField.text());
    const auto vat = contractFormNumberOf(f.vatField.text());
    if (!price || !discount || !vat) return std::nullopt;
    return finance::BillingContractRequestModel{.projectId = f.projectId,
                                                .number = f.contractNoField.text(),
                                                .status = QStringLiteral("Active"),
                                                .contractDate = contractFormDayOf(f.contractDate()),
                                                .startDate = contractFormDayOf(f.startDate()),
                                                .endDate = contractFormDayOf(f.endDate()),
                                                .plnPrice = price,
                                                .discount = discount,
                                                .vat = vat,
                                                .bankId = f.bankAccountId()};
}

bool billingWriteOk(const std::optional<GlobalResponse>& reply) {
    return reply && reply->status == true && reply->message == QStringLiteral("OK");
}

}  // namespace

QCoro::Task<> FinanceController::fetchProjectList() {
    if (!projectService_) co_return;
    QPointer<FinanceController> self(this);
    FinanceContractFormState& f = *contractForm_;
    const int ticket = loads_->projects.begin();
    f.isLoadingProject = true;
    const auto reply = co_await projectService_->fetchProjectList(QStringLiteral("admin"), QString(), 1, 1000);
    if (!self || !loads_->projects.isLatest(ticket)) co_return;
    // No project is preselected: a guessed one would bill the wrong customer.
    if (reply && reply->status == true)
        f.projectList.assign(reply->data ? reply->data->data : QList<project::project_list::Datum>{});
    f.isLoadingProject = false;
}

std::optional<double> FinanceController::contractPriceOf(const QString& text) {
    QString t = text;
    t.remove(u'.');
    t.replace(u',', u'.');
    return contractFormNumberOf(t);
}

std::optional<QString> FinanceController::priceAfterDiscountOf(const QString& price, const QString& discount) {
    QString p = price.isEmpty() ? QStringLiteral("0") : price;
    p.remove(u'.');
    p.replace(u',', u'.');
    bool ok = false;
    const qint64 percent = (discount.isEmpty() ? QStringLiteral("0") : discount).trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return moneyfigure::lessPercent(p.trimmed(), percent);
}

void FinanceController::recomputePriceAfterDiscount() {
    FinanceContractFormState& f = *contractForm_;
    const auto text = priceAfterDiscountOf(f.plnPriceField.text(), f.discountField.text());
    if (text && f.priceAfterDiscountField.current()) f.priceAfterDiscountField.current()->setText(*text);
}

QCoro::Task<> FinanceController::goToSaveBillingContract() {
    if (!contractForm_->contractFormKey.validate()) return [] -> QCoro::Task<> { co_return; }();
    return fetchAddBillingContract();
}

QCoro::Task<> FinanceController::fetchAddBillingContract() {
    if (!financeService_) co_return;
    // The form is the controller's, whichever contract is open.
    const qb::OwnTicket own = loads_->own.ticket();
    FinanceContractFormState& f = *contractForm_;
    const auto request = contractRequestOf(f);
    if (!request) co_return;
    f.isSavingContract = true;
    const auto reply = co_await financeService_->fetchAddBillingContract(*request);
    if (!own.lives()) co_return;
    f.isSavingContract = false;
    if (billingWriteOk(reply) && contractFormRoute_) {
        auto& nav = qb::Navigator::instance();
        if (nav.contains(contractFormRoute_)) nav.popRoute(contractFormRoute_, true);
    }
}

void FinanceController::setToEditForm(const finance::billing_contract_detail::Data& contract) {
    FinanceContractFormState& f = *contractForm_;
    f.projectId = contract.projectId;
    if (auto* field = f.contractNoField.current()) field->setText(contract.number.value_or(QString()));
    f.contractDate = contractFormDateOf(contract.contractDate);
    f.startDate = contractFormDateOf(contract.startDate);
    f.endDate = contractFormDateOf(contract.endDate);
    // The date texts show the days that will be sent.
    if (auto* field = f.contractDateField.current()) field->setText(FormatTime::toDateFull(f.contractDate()));
    if (auto* field = f.startDateField.current()) field->setText(FormatTime::toDateFull(f.startDate()));
    if (auto* field = f.endDateField.current()) field->setText(FormatTime::toDateFull(f.endDate()));
    if (auto* field = f.plnPriceField.current()) field->setText(contractFormPriceOf(contract.plnPrice));
    if (auto* field = f.discountField.current())
        field->setText(FormatCurrency::toDecimal(qb::Fixed<0>::fromUnits(contract.discount.value_or(0)), 0));
    if (auto* field = f.vatField.current()) field->setText(QString::number(contract.vat.value_or(0)));
    recomputePriceAfterDiscount();
    f.bankAccountId = contract.bank ? contract.bank->id.value_or(QString()) : QString();
}

QCoro::Task<> FinanceController::goToUpdateBillingContract(QString id) {
    contract_->billingContractId = id;
    // The user's submit, on the contract open now.
    contract_->isLoadingDetail.set(contract_->ticket(), true);
    return fetchUpdateBillingContract();
}

QCoro::Task<> FinanceController::fetchUpdateBillingContract() {
    const qb::OwnTicket own = loads_->own.ticket();
    const qb::RecordTicket life = loads_->contract.ticket();
    FinanceContractFormState& f = *contractForm_;
    FinanceContractDetailState& d = *contract_;
    const auto request = contractRequestOf(f);
    if (!financeService_ || !request) {
        d.isLoadingDetail.set(life, false);
        co_return;
    }
    f.isSavingContract = true;
    const QString id = d.billingContractId.value_or(QString());
    const auto reply = co_await financeService_->fetchUpdateBillingContract(id, *request);
    if (!own.lives()) co_return;
    f.isSavingContract = false;
    // The veil and the reload are the page's, only while its contract is still the open one.
    if (!life.lives()) co_return;
    if (billingWriteOk(reply)) {
        fetchBillingContractDetail(d.contractId());
        co_return;
    }
    d.isLoadingDetail.set(life, false);
}

QCoro::Task<> FinanceController::goToDeleteBillingContract(QString id, std::function<void()> deleted) {
    return fetchDeleteBillingContract(std::move(id), std::move(deleted));
}

QCoro::Task<> FinanceController::fetchDeleteBillingContract(QString id, std::function<void()> deleted) {
    if (!financeService_) co_return;
    const qb::OwnTicket own = loads_->own.ticket();
    const qb::RecordTicket life = loads_->contract.ticket();
    FinanceContractDetailState& d = *contract_;
    const int ticket = loads_->contracts.begin();
    lists_->isLoadingContract = true;
    d.isLoadingDetail.set(life, true);
    const bool sendable = qb::isSendableId(id);
    const auto reply = co_await financeService_->fetchDeleteBillingContract(id);
    if (!own.lives()) co_return;
    // The delete is the user's own: its page closes and its refusal shows whatever is open now.
    if (billingWriteOk(reply)) {
        if (deleted) deleted();
        fetchBillingContractList();
        co_return;
    }
    d.isLoadingDetail.set(life, false);
    if (loads_->contracts.isLatest(ticket)) lists_->isLoadingContract = false;
    // A failed call has had the service's snackbar; a refusal gets one here.
    if (reply) {
        const QString message = reply->message.value_or(QString());
        AlertVeltaro::errorSnackBar(message.isEmpty() ? QStringLiteral("An unknown network error has occurred") : message);
    } else if (!sendable) {
        AlertVeltaro::errorSnackBar(QStringLiteral("An unknown network error has occurred"));
    }
}
