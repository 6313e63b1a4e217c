#pragma once
// Value kinds shared by the survey and grid-connection replies.
#include "datalayers/models/global/day_date.h"
#include "datalayers/models/global/paged_list.h"
#include "platform/record.h"

namespace crm {

using OptText = std::optional<QString>;
using OptInt = std::optional<qint64>;
using OptBool = std::optional<bool>;

// A date-time key that is written back as its date alone ("yyyy-MM-dd").
using DayDate = shared::DayDate;

// A tariff group: the same fourteen keys in every reply that carries one; the replies differ only
// in how loosely they take "updated_by" and the two power-limit units.
template <class UpdatedBy, class Uom>
struct Tariff {
    OptText id;
    OptText rateGroup;
    OptText powerLimit;
    OptText electricalCharges;
    OptText createdBy;
    UpdatedBy updatedBy;
    OptText createdAt;
    OptText updatedAt;
    OptText phaseVoltage;
    OptText powerLimitMin;
    Uom powerLimitMinUom;
    OptText powerLimitMax;
    Uom powerLimitMaxUom;
    OptText powerLimitConversion;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Tariff::id),
        qb::field("rate_group", &Tariff::rateGroup),
        qb::field("power_limit", &Tariff::powerLimit),
        qb::field("electrical_charges", &Tariff::electricalCharges),
        qb::field("created_by", &Tariff::createdBy),
        qb::field("updated_by", &Tariff::updatedBy),
        qb::field("created_at", &Tariff::createdAt),
        qb::field("updated_at", &Tariff::updatedAt),
        qb::field("phase_voltage", &Tariff::phaseVoltage),
        qb::field("power_limit_min", &Tariff::powerLimitMin),
        qb::field("power_limit_min_uom", &Tariff::powerLimitMinUom),
        qb::field("power_limit_max", &Tariff::powerLimitMax),
        qb::field("power_limit_max_uom", &Tariff::powerLimitMaxUom),
        qb::field("power_limit_conversion", &Tariff::powerLimitConversion)};
};

// A picture record of a lead or a connection. `Tag` keeps namesakes of different replies
// distinct types; `WithConnection` adds "project_connection_id" as the eleventh key.
template <class Tag, bool WithConnection>
struct PictureRecord {
    OptText id;
    OptText projectId;
    OptText type;
    OptText category;
    OptText image;
    OptText createdBy;
    qb::Any updatedBy;
    OptText createdAt;
    OptText updatedAt;
    OptText desc;
    OptText projectConnectionId;
    static constexpr auto baseFields = std::tuple{
        qb::field("id", &PictureRecord::id),
        qb::field("project_id", &PictureRecord::projectId),
        qb::field("type", &PictureRecord::type),
        qb::field("category", &PictureRecord::category),
        qb::field("image", &PictureRecord::image),
        qb::field("created_by", &PictureRecord::createdBy),
        qb::field("updated_by", &PictureRecord::updatedBy),
        qb::field("created_at", &PictureRecord::createdAt),
        qb::field("updated_at", &PictureRecord::updatedAt),
        qb::field("desc", &PictureRecord::desc)};
    static constexpr auto fields = [] {
        if constexpr (WithConnection)
            return std::tuple_cat(baseFields,
                                  std::tuple{qb::field("project_connection_id", &PictureRecord::projectConnectionId)});
        else return baseFields;
    }();
};

}  // namespace crm
