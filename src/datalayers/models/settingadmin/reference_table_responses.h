/*
 * Declares row records for several settings tables and wraps them in the shared Envelope, mostly
 * as pages of rows. The rows are written out here instead of reusing NameDescRow because their
 * keys or the kinds of their values differ from it. Figures are mostly text and need converting
 * before arithmetic. `OptText` comes from the included master list header.
 */
#pragma once
// The settings' other reference-table replies: skills, tariff groups, contact types, flexilease
// rates and commission rates, and the read of one commission rate. Bank accounts are the billing
// records' (finance::BankAccountListResponseModel).
#include "datalayers/models/settingadmin/master_list_response.h"

namespace settingadmin {

// A skill: the name-and-description keys, its stamps kept as sent.
struct SkillsDatum {
    OptText id;
    OptText name;
    OptText desc;
    OptText createdBy;
    // Kept as `qb::Any`, so code using it must look at what it holds; RatePlnDatum reads the same
    // key as text.
    qb::Any updatedBy;
    // Text, where NameDescRow has QDateTime for the same keys. This is what keeps the skill row
    // from using that template.
    OptText createdAt;
    OptText updatedAt;
    static constexpr auto fields = std::tuple{
        qb::field("id", &SkillsDatum::id),
        qb::field("name", &SkillsDatum::name),
        qb::field("desc", &SkillsDatum::desc),
        qb::field("created_by", &SkillsDatum::createdBy),
        qb::field("updated_by", &SkillsDatum::updatedBy),
        qb::field("created_at", &SkillsDatum::createdAt),
        qb::field("updated_at", &SkillsDatum::updatedAt)};
};
using SkillsResponseModel = Envelope<PagedList<SkillsDatum>>;

// A tariff group: every value text, the figures and stamps included.
struct RatePlnDatum {
    OptText id;
    OptText rateGroup;
    OptText powerLimit;
    // Text like the other figures, so convert it before calculating with it.
    OptText electricalCharges;
    OptText createdBy;
    OptText updatedBy;
    OptText createdAt;
    OptText updatedAt;
    OptText phaseVoltage;
    // Compare the limits as numbers, not as text: "900" sorts after "1300" as text although it is
    // smaller. The minimum and maximum carry separate units, so check that these agree before
    // comparing the two.
    OptText powerLimitMin;
    OptText powerLimitMinUom;
    OptText powerLimitMax;
    OptText powerLimitMaxUom;
    OptText powerLimitConversion;
    static constexpr auto fields = std::tuple{
        qb::field("id", &RatePlnDatum::id),
        qb::field("rate_group", &RatePlnDatum::rateGroup),
        qb::field("power_limit", &RatePlnDatum::powerLimit),
        qb::field("electrical_charges", &RatePlnDatum::electricalCharges),
        qb::field("created_by", &RatePlnDatum::createdBy),
        qb::field("updated_by", &RatePlnDatum::updatedBy),
        qb::field("created_at", &RatePlnDatum::createdAt),
        qb::field("updated_at", &RatePlnDatum::updatedAt),
        qb::field("phase_voltage", &RatePlnDatum::phaseVoltage),
        qb::field("power_limit_min", &RatePlnDatum::powerLimitMin),
        qb::field("power_limit_min_uom", &RatePlnDatum::powerLimitMinUom),
        qb::field("power_limit_max", &RatePlnDatum::powerLimitMax),
        qb::field("power_limit_max_uom", &RatePlnDatum::powerLimitMaxUom),
        qb::field("power_limit_conversion", &RatePlnDatum::powerLimitConversion)};
};
using RateplnReponseModel = Envelope<PagedList<RatePlnDatum>>;

// A name-and-description row with three further text keys: icon, type and page. Unlike the skill
// row, its stamps are parsed.
struct ContactTypeDatum {
    OptText id;
    OptText name;
    OptText icon;
    OptText type;
    OptText page;
    OptText desc;
    OptText createdBy;
    qb::Any updatedBy;
    // An empty value means no time is held, so check it before formatting or sorting by it.
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    static constexpr auto fields = std::tuple{
        qb::field("id", &ContactTypeDatum::id),
        qb::field("name", &ContactTypeDatum::name),
        qb::field("icon", &ContactTypeDatum::icon),
        qb::field("type", &ContactTypeDatum::type),
        qb::field("page", &ContactTypeDatum::page),
        qb::field("desc", &ContactTypeDatum::desc),
        qb::field("created_by", &ContactTypeDatum::createdBy),
        qb::field("updated_by", &ContactTypeDatum::updatedBy),
        qb::field("created_at", &ContactTypeDatum::createdAt),
        qb::field("updated_at", &ContactTypeDatum::updatedAt)};
};
using ContactTypeResponseModel = Envelope<PagedList<ContactTypeDatum>>;

// A lease year's rate; `year` is a whole number, the stamps text as sent.
struct FlexileaseRateDatum {
    OptText id;
    // The one numeric member of this row. Sorting by it puts year 2 before year 10, which text
    // order would reverse.
    std::optional<qint64> year;
    // This and the next two figures stay text, so their written form, such as the decimals in
    // "7.50", is kept until someone converts them.
    OptText yield;
    OptText price;
    OptText total;
    OptText createdBy;
    qb::Any updatedBy;
    OptText createdAt;
    OptText updatedAt;
    static constexpr auto fields = std::tuple{
        qb::field("id", &FlexileaseRateDatum::id),
        qb::field("year", &FlexileaseRateDatum::year),
        qb::field("yield", &FlexileaseRateDatum::yield),
        qb::field("price", &FlexileaseRateDatum::price),
        qb::field("total", &FlexileaseRateDatum::total),
        qb::field("created_by", &FlexileaseRateDatum::createdBy),
        qb::field("updated_by", &FlexileaseRateDatum::updatedBy),
        qb::field("created_at", &FlexileaseRateDatum::createdAt),
        qb::field("updated_at", &FlexileaseRateDatum::updatedAt)};
};
// Its page links carry `next` as text.
using FlexileaseRateResponseModel = Envelope<PagedList<FlexileaseRateDatum, PageLinksTextNext>>;

// A commission tier: all text, the percent before the amount.
template <class Tag>
struct CommisionRateT {
    // The members do not depend on Tag; it only makes the instantiations separate types, so a list
    // row cannot be assigned to a detail record by mistake.
    OptText id;
    OptText commissionPercent;
    OptText commissionAmount;
    OptText desc;
    OptText createdBy;
    OptText updatedBy;
    OptText createdAt;
    OptText updatedAt;
    // Within the template the bare name means the current instantiation, so the list and the
    // detail each get pointers to their own members from this single key table.
    static constexpr auto fields = std::tuple{
        qb::field("id", &CommisionRateT::id),
        qb::field("commission_percent", &CommisionRateT::commissionPercent),
        qb::field("commission_amount", &CommisionRateT::commissionAmount),
        qb::field("desc", &CommisionRateT::desc),
        qb::field("created_by", &CommisionRateT::createdBy),
        qb::field("updated_by", &CommisionRateT::updatedBy),
        qb::field("created_at", &CommisionRateT::createdAt),
        qb::field("updated_at", &CommisionRateT::updatedAt)};
};
// Declared but not defined: a tag serves only as a template argument, and no object of it is made.
struct CommisionRateListTag;
// Keeps the single-tier read apart from the list row, though both have the same keys.
struct CommisionRateDetailTag;
using CommisionRateDatum = CommisionRateT<CommisionRateListTag>;
using CommisionRateDetail = CommisionRateT<CommisionRateDetailTag>;
using CommisionRateResponseModel = Envelope<PagedList<CommisionRateDatum>>;
// The read of one tier: `data` is the tier itself.
using CommisionRateDetailResponseModel = Envelope<CommisionRateDetail>;

}  // namespace settingadmin
