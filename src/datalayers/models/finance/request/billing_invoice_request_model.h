#pragma once
// The invoice bodies (with and without a contract), the payment, the selection of invoices, and
// the invoice form's item lines and chosen banks.
#include "datalayers/models/finance/request/request_body.h"

namespace qb {
template <class T>
class RxList;
}  // namespace qb

namespace finance {

// The store of an invoice that belongs to a contract.
struct BillingInvoiceRequestModel {
    std::optional<QString> projectId;
    std::optional<QString> billingProjectContractId;
    std::optional<QString> date;
    std::optional<QString> dueDate;
    std::optional<double> vatPercent;
    std::optional<double> discount;
    QList<QString> banksId;
    static constexpr auto fields = std::tuple{
        qb::field("project_id", &BillingInvoiceRequestModel::projectId),
        qb::field("billing_project_contract_id", &BillingInvoiceRequestModel::billingProjectContractId),
        qb::field("date", &BillingInvoiceRequestModel::date),
        qb::field("due_date", &BillingInvoiceRequestModel::dueDate),
        qb::field("vat_percent", &BillingInvoiceRequestModel::vatPercent),
        qb::field("discount", &BillingInvoiceRequestModel::discount),
        qb::field("banks_id", &BillingInvoiceRequestModel::banksId)};
    FINANCE_REQUEST_BODY
};

// The store of an invoice without a contract: no contract key at all.
struct UnNumberBillingInvoiceRequestModel {
    std::optional<QString> projectId;
    std::optional<QString> date;
    std::optional<QString> dueDate;
    std::optional<double> vatPercent;
    std::optional<double> discount;
    QList<QString> banksId;
    static constexpr auto fields = std::tuple{
        qb::field("project_id", &UnNumberBillingInvoiceRequestModel::projectId),
        qb::field("date", &UnNumberBillingInvoiceRequestModel::date),
        qb::field("due_date", &UnNumberBillingInvoiceRequestModel::dueDate),
        qb::field("vat_percent", &UnNumberBillingInvoiceRequestModel::vatPercent),
        qb::field("discount", &UnNumberBillingInvoiceRequestModel::discount),
        qb::field("banks_id", &UnNumberBillingInvoiceRequestModel::banksId)};
    FINANCE_REQUEST_BODY
};

// A payment recorded against an invoice.
struct InvoicePaymentRequestModel {
    std::optional<QString> bankAccountId;
    std::optional<QString> date;
    std::optional<QString> provider;
    std::optional<QString> accountName;
    std::optional<QString> accountNumber;
    std::optional<double> amount;
    static constexpr auto fields = std::tuple{
        qb::field("bank_account_id", &InvoicePaymentRequestModel::bankAccountId),
        qb::field("date", &InvoicePaymentRequestModel::date),
        qb::field("provider", &InvoicePaymentRequestModel::provider),
        qb::field("account_name", &InvoicePaymentRequestModel::accountName),
        qb::field("account_number", &InvoicePaymentRequestModel::accountNumber),
        qb::field("amount", &InvoicePaymentRequestModel::amount)};
    FINANCE_REQUEST_BODY
};

// The invoices ticked for a delete or cancel, in ticking order.
struct InvoiceRequest {
    QList<QString> selected;
    static constexpr auto fields = std::tuple{qb::field("selected", &InvoiceRequest::selected)};
    FINANCE_REQUEST_BODY
};

// One item line of an invoice; its name and total are shown, never sent.
struct BillingItem {
    std::optional<QString> billingItemId;
    std::optional<QString> name;
    std::optional<qint64> qty;
    std::optional<QString> unit;
    std::optional<qint64> price;
    std::optional<QString> total;
    static constexpr auto fields = std::tuple{
        qb::field("billing_item_id", &BillingItem::billingItemId),
        qb::field("qty", &BillingItem::qty),
        qb::field("unit", &BillingItem::unit),
        qb::field("price", &BillingItem::price)};
    qb::Json toMap() const;
};

// The multiple item store over the controller's own list of lines (not a copy).
struct BillingItemRequest {
    const qb::RxList<BillingItem>* items = nullptr;
    // The object itself ({"items": [...]}); the service writes it as text.
    qb::Json toJson() const;
};

// A bank account chosen for an invoice; only its id is sent, in `banks_id`.
struct BankItem {
    std::optional<QString> id;
    std::optional<QString> provider;
    std::optional<QString> branch;
    std::optional<QString> name;
    std::optional<QString> number;
    std::optional<QString> status;
    std::optional<QString> desc;
};

}  // namespace finance
