#pragma once
// The open invoice with its banks and lines, emptied when another invoice opens; and, free
// of it, the payment confirmation form and the review of its confirmations.
#include "datalayers/models/finance/response/bank_account_list_response_model.h"
#include "datalayers/models/finance/response/billing_invoice_detail_response_model.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/money.h"
#include "platform/rx.h"
#include "platform/state_group.h"

#include <QSet>
#include <QStringList>

#include <optional>

struct FinancePaymentState : qb::Group<FinancePaymentState> {
    using Group::Group;

    // ---- The open invoice ----
    qb::GroupRx<finance::billing_invoice_detail::Data> invoiceDetail;
    // The invoice's banks in the bank list's row shape: its page's "Payment Info" and the payment
    // form's destinations.
    qb::GroupRxList<finance::bank_account_list::Datum> invoiceBanks;
    qb::GroupRxList<finance::billing_invoice_detail::ItemElement> invoiceHarvestItems;
    qb::GroupRxList<finance::billing_invoice_detail::ItemElement> invoiceMaintenanceItems;
    // The quantity of the open invoice's "kWh" item.
    qb::GroupRx<qb::Quantity> kwhQuantity;
    qb::GroupRx<bool> isLoadingDetail{false};

    // ---- Free: each outlives an opening ----
    // The invoice asked for: the argument of the page being opened.
    qb::Rx<QString> invoiceId;
    // The payment form: what the user types and picks. "yyyy-MM-dd".
    qb::Rx<QString> paymentDate;
    TextFieldHolder paymentDescField;
    TextFieldHolder paymentProviderField;
    TextFieldHolder accountNameField;
    TextFieldHolder accountNumberField;
    TextFieldHolder paymentAmountField;
    // The files picked for a confirmation; none until the form is first emptied.
    qb::Rx<std::optional<QStringList>> paymentImages;

    // The controller's own reviews, whichever invoice is open. A confirm, a payment record or a
    // refute is running; the review dialog's buttons are inert.
    qb::Rx<bool> isReviewingPayment{false};
    // Confirmations ("invoice/confirmation") that this controller confirmed but whose payment is
    // not yet recorded, and those whose payment it recorded: a payment goes in exactly once.
    QSet<QString> confirmedUnrecorded;
    QSet<QString> paymentRecorded;
};
