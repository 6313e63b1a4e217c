#pragma once
// The contract form, whose fields the contract update fills too; values stay between visits of
// the form until an operation overwrites or clears them. Free of any opening: what the user types
// and picks, and the pickers' master lists of projects and bank accounts.
#include "datalayers/models/finance/response/bank_account_list_response_model.h"
#include "datalayers/models/project/project_list_response_model.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/rx.h"
#include "presentation/login/controllers/form_key.h"

#include <QDateTime>

#include <optional>

struct FinanceContractFormState {
    explicit FinanceContractFormState(const QDateTime& now) : contractDate(now), startDate(now), endDate(now) {}

    qb::Rx<QString> contractFormTitle{QStringLiteral("Add Billing Contract")};
    FormKey contractFormKey;
    // The approved projects of the "Project Name" pickers (the invoice form's too).
    qb::RxList<project::project_list::Datum> projectList;
    qb::Rx<bool> isLoadingProject{true};
    // The project chosen in the contract or invoice form, or the open invoice's.
    std::optional<QString> projectId;
    TextFieldHolder contractNoField;
    qb::Rx<QDateTime> contractDate;
    qb::Rx<QDateTime> startDate;
    qb::Rx<QDateTime> endDate;
    TextFieldHolder contractDateField;
    TextFieldHolder startDateField;
    TextFieldHolder endDateField;
    // "." between thousands, "," before decimals.
    TextFieldHolder plnPriceField;
    TextFieldHolder discountField;
    TextFieldHolder priceAfterDiscountField;
    TextFieldHolder vatField;
    // The bank account of the contract form, or of the payment form.
    qb::Rx<QString> bankAccountId;
    // The bank pickers' accounts (the open invoice's own banks are the invoice's: `invoiceBanks`).
    qb::RxList<finance::bank_account_list::Datum> bankList;
    qb::Rx<bool> isLoadingBank{false};
    qb::Rx<bool> isSavingContract{false};
};
