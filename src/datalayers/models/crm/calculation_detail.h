/*
 * Models a calculation as a tree: DataCalculation at the top, with lists of roofs, cables and
 * pictures below it, the whole wrapped in Envelope. The three element types are defined first
 * because the parent names them as list elements. Roofs, cables and pictures each repeat the
 * parent's identifier in calculation_id, but nothing here checks that it matches. No total is
 * worked out in these types; a caller has to derive it.
 */
#pragma once
// The PV calculation of one surveyed building: roofs, cable and inverter values, pictures. Every
// number travels as text.
#include "datalayers/models/crm/crm_value_types.h"

namespace crm::calculation_detail {

struct Roof {
    OptText id;
    OptText calculationId;
    // wp and pcs are text, so convert both before calculating or comparing: as text, "9" sorts
    // after "10".
    OptText wp;
    OptText pcs;
    OptText name;
    OptText createdAt;
    OptText updatedAt;
    OptText desc;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Roof::id),
        qb::field("calculation_id", &Roof::calculationId),
        qb::field("wp", &Roof::wp),
        qb::field("pcs", &Roof::pcs),
        qb::field("name", &Roof::name),
        qb::field("created_at", &Roof::createdAt),
        qb::field("updated_at", &Roof::updatedAt),
        qb::field("desc", &Roof::desc)};
};

// Holds the inverter's type and quantity next to the DC and AC cable values, so one element of the
// cables list covers both subjects.
struct Cable {
    OptText id;
    OptText calculationId;
    OptText dcCable;
    OptText acCable;
    OptText inverterType;
    OptText inventerQty;
    OptText createdAt;
    OptText updatedAt;
    // The strings are the keys of the reply. A member can be renamed along with its pointer, but
    // altering a string such as "inventer_qty" changes which key is meant.
    static constexpr auto fields = std::tuple{
        qb::field("id", &Cable::id),
        qb::field("calculation_id", &Cable::calculationId),
        qb::field("dc_cable", &Cable::dcCable),
        qb::field("ac_cable", &Cable::acCable),
        qb::field("inverter_type", &Cable::inverterType),
        qb::field("inventer_qty", &Cable::inventerQty),
        qb::field("created_at", &Cable::createdAt),
        qb::field("updated_at", &Cable::updatedAt)};
};

// A picture of the calculation: no "extension", and "calculation_id" must be text.
struct Image {
    OptText id;
    OptText projectId;
    OptText type;
    OptText category;
    OptText image;
    OptText createdBy;
    // Open here, while DataCalculation takes its own updated_by as text; code reading both cannot
    // treat them alike.
    qb::Any updatedBy;
    OptText createdAt;
    OptText updatedAt;
    OptText desc;
    qb::Any projectConnectionId;
    OptText buildingId;
    // The building detail's picture leaves this key open as qb::Any, so a picture cannot simply be
    // passed from one reply's code to the other's.
    OptText calculationId;
    OptText categorySub;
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
        qb::field("category_sub", &Image::categorySub)};
};

struct DataCalculation {
    OptText id;
    OptText projectId;
    OptText buildingId;
    OptText createdBy;
    OptText updatedBy;
    OptText createdAt;
    OptText updatedAt;
    // None of the three lists is optional: an empty one is the only sign of nothing to show,
    // whether the key was missing or its list was empty.
    QList<Roof> roofs;
    QList<Cable> cables;
    QList<Image> images;
    static constexpr auto fields = std::tuple{
        qb::field("id", &DataCalculation::id),
        qb::field("project_id", &DataCalculation::projectId),
        qb::field("building_id", &DataCalculation::buildingId),
        qb::field("created_by", &DataCalculation::createdBy),
        qb::field("updated_by", &DataCalculation::updatedBy),
        qb::field("created_at", &DataCalculation::createdAt),
        qb::field("updated_at", &DataCalculation::updatedAt),
        qb::field("roofs", &DataCalculation::roofs),
        qb::field("cables", &DataCalculation::cables),
        qb::field("images", &DataCalculation::images)};
};

struct LeadBuildingSubcategoryCalculationDetailResponseModel : Envelope<DataCalculation> {
    // Gives an optional, so a caller must handle the empty result before reaching for the roofs,
    // cables or pictures.
    static std::optional<LeadBuildingSubcategoryCalculationDetailResponseModel> fromJson(const qb::Json& j);
    qb::Json toJson() const;
};

}  // namespace crm::calculation_detail

namespace crm {
using LeadBuildingSubcategoryCalculationDetailResponseModel =
    calculation_detail::LeadBuildingSubcategoryCalculationDetailResponseModel;
}
