#pragma once
// The invoice form (it shares the project, contract number, discount, VAT and contract id of the
// contract form and the open contract). Free of any opening: what the user types and picks, and
// the invoice it has stored, belong to the form.
#include "datalayers/models/finance/request/billing_invoice_request_model.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/rx.h"
#include "presentation/login/controllers/form_key.h"

#include <QDateTime>

#include <optional>

struct FinanceInvoiceFormState {
    explicit FinanceInvoiceFormState(const QDateTime& now) : invoiceDate(now), dueDate(now) {}

    qb::Rx<QString> invoiceFormTitle{QStringLiteral("Add Invoice")};
    FormKey invoiceFormKey;
    // "Harvest" is the invoice of a contract.
    qb::Rx<QString> invoiceType;
    // The project shown for the invoice of a contract.
    std::optional<QString> projectName;
    qb::Rx<QDateTime> invoiceDate;
    qb::Rx<QDateTime> dueDate;
    TextFieldHolder invoiceDateField;
    TextFieldHolder dueDateField;
    qb::RxList<finance::BillingItem> invoiceItems;
    qb::RxList<finance::BankItem> selectedBanks;
    // The last submit lacked items or banks.
    qb::Rx<bool> invoiceDetailsMissing{false};
    qb::Rx<bool> isSavingInvoice{false};
    // The invoice this form has stored whose lines are not stored yet: the next "Submit" sends
    // only the lines, so an invoice is never stored twice.
    std::optional<QString> storedInvoiceId;
};
