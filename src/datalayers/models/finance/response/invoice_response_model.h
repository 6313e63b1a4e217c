/*
 * Maps the reply to storing an invoice: the envelope's `data` is one flat record, without the
 * lines, payments, project or contract that a row of the invoice list can carry.
 */
#pragma once
// The reply of the invoice store: the new invoice.
#include "datalayers/models/global/paged_list.h"

namespace finance::invoice_store {

// The stored invoice; its percentages must be JSON integers.
struct Data {
    std::optional<QString> id;
    std::optional<QString> createdBy;
    std::optional<QString> number;
    std::optional<QString> projectId;
    // Both dates stay text and are not checked as dates here.
    std::optional<QString> date;
    std::optional<QString> dueDate;
    // A number such as 11 fits, the text "11" does not; an absent value stays distinct from 0.
    std::optional<qint64> vatPercent;
    std::optional<qint64> discount;
    std::optional<QString> billingProjectContractId;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Data::id),
        qb::field("created_by", &Data::createdBy),
        qb::field("number", &Data::number),
        qb::field("project_id", &Data::projectId),
        qb::field("date", &Data::date),
        qb::field("due_date", &Data::dueDate),
        qb::field("vat_percent", &Data::vatPercent),
        qb::field("discount", &Data::discount),
        qb::field("billing_project_contract_id", &Data::billingProjectContractId)};
};

using InvoiceResponseModel = Envelope<Data>;

}  // namespace finance::invoice_store

namespace finance {
using InvoiceResponseModel = invoice_store::InvoiceResponseModel;
}  // namespace finance
