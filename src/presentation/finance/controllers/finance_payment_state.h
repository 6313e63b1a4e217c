#pragma once
// The open invoice and the payment confirmation form.
#include "datalayers/models/finance/response/billing_invoice_detail_response_model.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/money.h"
#include "platform/rx.h"

#include <QSet>
#include <QStringList>

#include <optional>

struct FinancePaymentState {
    qb::Rx<QString> invoiceId;
    qb::Rx<finance::billing_invoice_detail::Data> invoiceDetail;
    qb::RxList<finance::billing_invoice_detail::ItemElement> invoiceHarvestItems;
    qb::RxList<finance::billing_invoice_detail::ItemElement> invoiceMaintenanceItems;
    // The quantity of the open invoice's "kWh" item.
    qb::Rx<qb::Quantity> kwhQuantity;
    // "yyyy-MM-dd".
    qb::Rx<QString> paymentDate;
    TextFieldHolder paymentDescField;
    TextFieldHolder paymentProviderField;
    TextFieldHolder accountNameField;
    TextFieldHolder accountNumberField;
    TextFieldHolder paymentAmountField;
    // The files picked for a confirmation; none until the form is first emptied.
    qb::Rx<std::optional<QStringList>> paymentImages;

    // A confirm, a payment record or a refute is running; the review dialog's buttons are inert.
    qb::Rx<bool> isReviewingPayment{false};
    // Confirmations ("invoice/confirmation") that this controller confirmed but whose payment is
    // not yet recorded, and those whose payment it recorded: a payment goes in exactly once.
    QSet<QString> confirmedUnrecorded;
    QSet<QString> paymentRecorded;
};
