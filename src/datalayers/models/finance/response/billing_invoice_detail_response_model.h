/*
 * Describes the whole tree of an invoice reply as nested records with field tables, starting from
 * an envelope around the invoice. Shared shapes are either used as they are, through aliases, or
 * extended by inheritance, in which case the base's table is joined with the entries added here.
 * Payments and payment confirmations use one record type, which carries its own pictures and bank
 * account. The aliases fix which keys of a shared shape are text, a date-time or any value, so two
 * banks in the same reply can have different C++ types.
 */
#pragma once
// One invoice with its lines, payments, payment confirmations, pictures, banks, project and
// contract.
#include "datalayers/models/finance/response/billing_record_parts.h"
#include "datalayers/models/global/day_date.h"
#include "datalayers/models/global/paged_list.h"

namespace finance::billing_invoice_detail {

// Gives the shared-shape parts below types of this reply's own.
struct ReplyTag;

using ContactAddress = ContactAddressT<ReplyTag>;
using Project = ProjectT<ReplyTag>;
using Contract = ContractHeadT<ReplyTag, qb::Any>;
using ItemItem = BillingItemT<ReplyTag, qb::Any, qb::Any>;
using PaymentImage = PaymentImageT<ReplyTag>;
// The bank account a payment confirmation names as paid into.
using BankAccount = BankT<ReplyTag, qb::Any, qb::Any, OptStamp>;

// One invoice line.
struct ItemElement : InvoiceLineHeadT<ReplyTag, qb::Any> {
    // The line's own type, held as text beside the nested item and not taken from it.
    OptText type;
    // Can be empty, so a view that wants details of the item must test it and be able to show the
    // line from its own members.
    std::optional<ItemItem> item;
    static constexpr auto fields = std::tuple_cat(
        InvoiceLineHeadT<ReplyTag, qb::Any>::fields,
        std::tuple{qb::field("type", &ItemElement::type), qb::field("item", &ItemElement::item)});
};

// The link between the invoice and one of its bank accounts.
struct Pivot {
    // Both ends of the link are plain id texts; nothing here checks them against the enclosing
    // invoice or bank.
    OptText invoiceId;
    OptText bankId;
    static constexpr auto fields =
        std::tuple{qb::field("invoice_id", &Pivot::invoiceId), qb::field("bank_id", &Pivot::bankId)};
};

// A bank account named on the invoice.
struct Bank : BankT<ReplyTag, qb::Any, qb::Any, OptText> {
    // The link belongs to this use of a bank, which is why it is added here and not in the shared
    // shape. The base also differs from BankAccount in its last argument, text instead of a
    // date-time, so the two types cannot stand in for each other.
    std::optional<Pivot> pivot;
    // This table hides the one inherited from the base, so the base's entries have to be joined
    // in; listing pivot alone would drop the bank's own keys from the mapping.
    static constexpr auto fields =
        std::tuple_cat(BankT<ReplyTag, qb::Any, qb::Any, OptText>::fields, std::tuple{qb::field("pivot", &Bank::pivot)});
};

// An uploaded receipt of a payment confirmation; its `date` is written back as the day alone.
struct Image {
    OptText id;
    OptText projectId;
    OptText type;
    OptText category;
    OptText image;
    OptText createdBy;
    qb::Any updatedBy;
    OptStamp createdAt;
    OptStamp updatedAt;
    OptText desc;
    // This id and the following ones up to category_sub take any value, so their kind must be
    // checked before use, while project_id above is an optional text.
    qb::Any projectConnectionId;
    qb::Any buildingId;
    qb::Any calculationId;
    qb::Any categorySub;
    // A day without a time, unlike the two stamps above, so a time of day in the reply does not
    // survive reading and writing back.
    std::optional<shared::DayDate> date;
    qb::Any invoiceId;
    // Refers to the confirmation by id text, while invoice_id just above takes any value;
    // comparing the two kinds needs a conversion first.
    OptText confirmId;
    OptText extension;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Image::id),
        qb::field("project_id", &Image::projectId),
        qb::field("type", &Image::type),
        qb::field("category", &Image::category),
        qb::field("image", &Image::image),
        qb::field("created_by", &Image::createdBy),
        qb::field("updated_by", &Image::updatedBy),
        qb::field("created_at", &Image::createdAt),
        qb::field("updated_at", &Image::updatedAt),
        qb::field("desc", &Image::desc),
        qb::field("project_connection_id", &Image::projectConnectionId),
        qb::field("building_id", &Image::buildingId),
        qb::field("calculation_id", &Image::calculationId),
        qb::field("category_sub", &Image::categorySub),
        qb::field("date", &Image::date),
        qb::field("invoice_id", &Image::invoiceId),
        qb::field("confirm_id", &Image::confirmId),
        qb::field("extension", &Image::extension)};
};

// A payment confirmation, and in `payments` a payment; its `date` stays text for the views.
struct PaymentConfirmation {
    OptText id;
    OptText projectId;
    OptText billingProjectInvoiceId;
    // Reading does not check that this is a valid date, so code that sorts or calculates by it has
    // to parse it and handle a failure.
    OptText date;
    OptText provider;
    OptText accountName;
    OptText accountNumber;
    // An amount as text: convert it before adding or comparing, since as texts "1000" sorts before
    // "200".
    OptText amount;
    OptText status;
    OptText desc;
    OptText createdBy;
    OptText updatedBy;
    OptText createdAt;
    OptText updatedAt;
    // Held separately from the nested bank account below; either can be present without the other,
    // and nothing here keeps the two in step.
    OptText bankAccountId;
    // A list has no missing state of its own, so in this record no pictures simply means an empty
    // list.
    QList<Image> images;
    std::optional<BankAccount> bankAccount;
    static constexpr auto fields = std::tuple{
        qb::field("id", &PaymentConfirmation::id),
        qb::field("project_id", &PaymentConfirmation::projectId),
        qb::field("billing_project_invoice_id", &PaymentConfirmation::billingProjectInvoiceId),
        qb::field("date", &PaymentConfirmation::date),
        qb::field("provider", &PaymentConfirmation::provider),
        qb::field("account_name", &PaymentConfirmation::accountName),
        qb::field("account_number", &PaymentConfirmation::accountNumber),
        qb::field("amount", &PaymentConfirmation::amount),
        qb::field("status", &PaymentConfirmation::status),
        qb::field("desc", &PaymentConfirmation::desc),
        qb::field("created_by", &PaymentConfirmation::createdBy),
        qb::field("updated_by", &PaymentConfirmation::updatedBy),
        qb::field("created_at", &PaymentConfirmation::createdAt),
        qb::field("updated_at", &PaymentConfirmation::updatedAt),
        qb::field("bank_account_id", &PaymentConfirmation::bankAccountId),
        qb::field("images", &PaymentConfirmation::images),
        qb::field("bank_account", &PaymentConfirmation::bankAccount)};
};

// The invoice; its contract id takes any value.
struct Data : InvoiceHeadT<ReplyTag, qb::Any, qb::Any> {
    // Has three states, true, false and not set, so test for a value before treating the invoice
    // as cancelled or not.
    OptBool cancel;
    // The sum is taken from the reply as text and is not calculated from the payments list below.
    OptText paymentsSumAmount;
    QList<ItemElement> items;
    // Shares its record type with paymentConfirmations below, so the compiler will not catch a
    // mix-up of the two lists; which list an entry came from is what tells a payment from a
    // confirmation.
    QList<PaymentConfirmation> payments;
    // These are PaymentImage records, a separate type from the Image receipts held inside a
    // confirmation.
    QList<PaymentImage> paymentImages;
    std::optional<Project> project;
    // Can be empty, as an invoice may exist without a contract; test it before reading contract
    // details.
    std::optional<Contract> contract;
    QList<PaymentConfirmation> paymentConfirmations;
    // Several banks can be named here, each with its optional pivot, whereas a payment holds at
    // most one bank account.
    QList<Bank> banks;
    // The invoice head's entries come first and the nested parts follow. A new member needs its
    // own entry here, or it keeps its default value whatever the reply holds.
    static constexpr auto fields = std::tuple_cat(
        InvoiceHeadT<ReplyTag, qb::Any, qb::Any>::fields,
        std::tuple{
            qb::field("cancel", &Data::cancel),
            qb::field("payments_sum_amount", &Data::paymentsSumAmount),
            qb::field("items", &Data::items),
            qb::field("payments", &Data::payments),
            qb::field("payment_images", &Data::paymentImages),
            qb::field("project", &Data::project),
            qb::field("contract", &Data::contract),
            qb::field("payment_confirmations", &Data::paymentConfirmations),
            qb::field("banks", &Data::banks)});
};

using BillingInvoiceDetailResponseModel = Envelope<Data>;

}  // namespace finance::billing_invoice_detail

namespace finance {
using BillingInvoiceDetailResponseModel = billing_invoice_detail::BillingInvoiceDetailResponseModel;
}  // namespace finance
