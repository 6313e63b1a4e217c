#pragma once
// One page of invoices, each with its lines, payments, payment pictures, project and contract.
#include "datalayers/models/finance/response/billing_record_parts.h"
#include "datalayers/models/finance/response/link_paging_response.h"

namespace finance::billing_invoice_list {

// Gives the shared-shape parts below types of this reply's own.
struct ReplyTag;

using ContactAddress = ContactAddressT<ReplyTag>;
using Project = ProjectT<ReplyTag>;
using Contract = ContractHeadT<ReplyTag, qb::Any>;
using ItemItem = BillingItemT<ReplyTag, OptText, OptText>;
using PaymentImage = PaymentImageT<ReplyTag>;
using Links = TextLinksT<ReplyTag>;

// One invoice line.
struct ItemElement : InvoiceLineHeadT<ReplyTag, OptText> {
    std::optional<ItemItem> item;
    static constexpr auto fields =
        std::tuple_cat(InvoiceLineHeadT<ReplyTag, OptText>::fields, std::tuple{qb::field("item", &ItemElement::item)});
};

// A payment recorded on an invoice.
struct Payment {
    OptText id;
    OptText projectId;
    OptText billingProjectInvoiceId;
    OptStamp date;
    OptText provider;
    OptText accountName;
    OptText accountNumber;
    OptText amount;
    OptText createdBy;
    OptText updatedBy;
    OptText createdAt;
    OptText updatedAt;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Payment::id),
        qb::field("project_id", &Payment::projectId),
        qb::field("billing_project_invoice_id", &Payment::billingProjectInvoiceId),
        qb::field("date", &Payment::date),
        qb::field("provider", &Payment::provider),
        qb::field("account_name", &Payment::accountName),
        qb::field("account_number", &Payment::accountNumber),
        qb::field("amount", &Payment::amount),
        qb::field("created_by", &Payment::createdBy),
        qb::field("updated_by", &Payment::updatedBy),
        qb::field("created_at", &Payment::createdAt),
        qb::field("updated_at", &Payment::updatedAt)};
};

// One invoice; its contract id must be text here (the detail takes any value).
struct Datum : InvoiceHeadT<ReplyTag, OptText, OptText> {
    OptText paymentsSumAmount;
    QList<ItemElement> items;
    QList<Payment> payments;
    QList<PaymentImage> paymentImages;
    std::optional<Project> project;
    std::optional<Contract> contract;
    static constexpr auto fields = std::tuple_cat(
        InvoiceHeadT<ReplyTag, OptText, OptText>::fields,
        std::tuple{
            qb::field("payments_sum_amount", &Datum::paymentsSumAmount),
            qb::field("items", &Datum::items),
            qb::field("payments", &Datum::payments),
            qb::field("payment_images", &Datum::paymentImages),
            qb::field("project", &Datum::project),
            qb::field("contract", &Datum::contract)});
};

// The page; its `data` also comes as an object of rows.
struct Data {
    RowsOrObject<Datum> data;
    std::optional<Links> links;
    std::optional<Meta> meta;
    static constexpr auto fields = std::tuple{
        qb::field("data", &Data::data),
        qb::field("links", &Data::links),
        qb::field("meta", &Data::meta)};
};

using BillingInvoiceListResponseModel = Envelope<Data>;

}  // namespace finance::billing_invoice_list

namespace finance {
using BillingInvoiceListResponseModel = billing_invoice_list::BillingInvoiceListResponseModel;
}  // namespace finance
