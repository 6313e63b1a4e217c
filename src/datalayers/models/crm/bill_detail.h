/*
 * Ties the keys of a single bill to typed members and wraps the record in Envelope. Readings and
 * amounts stay text, while bill_date has a type of its own.
 */
#pragma once
// One energy bill. Its date is read as a date-time and written back as the date alone.
#include "datalayers/models/crm/crm_value_types.h"

namespace crm::bill_detail {

struct Data {
    OptText id;
    OptText projectId;
    OptText projectConnectionId;
    // The bill list holds the same key as plain text, so code that serves both replies has to
    // handle two types. The time of day does not survive a round trip.
    std::optional<DayDate> billDate;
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
    // lwbp and wbp share one type, so crossing their keys would still compile and silently swap
    // the two values.
    static constexpr auto fields = std::tuple{
        qb::field("id", &Data::id),
        qb::field("project_id", &Data::projectId),
        qb::field("project_connection_id", &Data::projectConnectionId),
        qb::field("bill_date", &Data::billDate),
        qb::field("lwbp", &Data::lwbp),
        qb::field("wbp", &Data::wbp),
        qb::field("rate_id", &Data::rateId),
        qb::field("electrical_charges", &Data::electricalCharges),
        qb::field("amount_kwh", &Data::amountKwh),
        qb::field("amount_idr", &Data::amountIdr),
        qb::field("created_by", &Data::createdBy),
        qb::field("updated_by", &Data::updatedBy),
        qb::field("created_at", &Data::createdAt),
        qb::field("updated_at", &Data::updatedAt)};
};

struct LeadConnectionEditDetailBillResponseModel : Envelope<Data> {
    static std::optional<LeadConnectionEditDetailBillResponseModel> fromJson(const qb::Json& j);
    qb::Json toJson() const;
};

}  // namespace crm::bill_detail

namespace crm {
using LeadConnectionEditDetailBillResponseModel = bill_detail::LeadConnectionEditDetailBillResponseModel;
}
