#pragma once
// The energy bills of one grid connection, one page. The server fills the charge and the two
// amounts; the client sends only the date, LWBP and WBP.
#include "datalayers/models/crm/crm_value_types.h"

namespace crm::bill_list {

struct Datum {
    OptText id;
    OptText projectId;
    OptText projectConnectionId;
    OptText billDate;  // as the server wrote it; only the single-bill reply parses it
    OptText lwbp;
    OptText wbp;
    qb::Any rateId;
    OptText electricalCharges;
    OptText amountKwh;
    OptText amountIdr;
    OptText createdBy;
    qb::Any updatedBy;
    OptText createdAt;
    OptText updatedAt;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Datum::id),
        qb::field("project_id", &Datum::projectId),
        qb::field("project_connection_id", &Datum::projectConnectionId),
        qb::field("bill_date", &Datum::billDate),
        qb::field("lwbp", &Datum::lwbp),
        qb::field("wbp", &Datum::wbp),
        qb::field("rate_id", &Datum::rateId),
        qb::field("electrical_charges", &Datum::electricalCharges),
        qb::field("amount_kwh", &Datum::amountKwh),
        qb::field("amount_idr", &Datum::amountIdr),
        qb::field("created_by", &Datum::createdBy),
        qb::field("updated_by", &Datum::updatedBy),
        qb::field("created_at", &Datum::createdAt),
        qb::field("updated_at", &Datum::updatedAt)};
};

using Data = PagedList<Datum>;
using Links = PageLinks;
using Meta = PageMeta;
using Link = PageLink;

struct LeadConnectionDetailBillResponseModel : Envelope<Data> {
    static std::optional<LeadConnectionDetailBillResponseModel> fromJson(const qb::Json& j);
    qb::Json toJson() const;
};

// The sum of one value over the bills ("150.00" + "120.00" + "0.00" + absent = 270): each value
// read as a whole amount, an absent one counting as 0. Nothing when a value is no whole amount or
// the sum leaves 64 bits, so a bad figure never shows as a plausible total.
std::optional<qint64> billTotal(const QList<Datum>& bills, OptText Datum::*value);

}  // namespace crm::bill_list

namespace crm {
using LeadConnectionDetailBillResponseModel = bill_list::LeadConnectionDetailBillResponseModel;
}
