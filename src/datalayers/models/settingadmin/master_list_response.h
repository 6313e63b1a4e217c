/*
 * Reads and writes paged reference-table replies through one row template and one response
 * template. A row type picks the kinds of its two varying members, and MasterListResponse wraps a
 * page of such rows in the shared Envelope. Both conversion directions go through that envelope
 * type.
 */
#pragma once
// Reference-table lists the CRM and the settings read: customer groups, lead categories, lead
// types and system types. The rows share their keys; the kinds of `desc`, `updated_by` differ.
#include "datalayers/models/global/paged_list.h"

namespace settingadmin {

// Both parameters are value-initialised below, so a new row starts with an empty `desc` and
// `updatedBy` whichever kinds are chosen.
template <class Desc, class UpdatedBy>
struct NameDescRow {
    std::optional<QString> id;
    std::optional<QString> name;
    Desc desc{};
    std::optional<QString> createdBy;
    UpdatedBy updatedBy{};
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    static constexpr auto fields = std::tuple{
        qb::field("id", &NameDescRow::id),                qb::field("name", &NameDescRow::name),
        qb::field("desc", &NameDescRow::desc),            qb::field("created_by", &NameDescRow::createdBy),
        qb::field("updated_by", &NameDescRow::updatedBy), qb::field("created_at", &NameDescRow::createdAt),
        qb::field("updated_at", &NameDescRow::updatedAt)};
};

using OptText = std::optional<QString>;

// A struct of its own, not an alias: SystemTypeDatum has the same base, and aliases would make the
// two rows, and their responses, one type.
struct CostumerGroupDatum : NameDescRow<OptText, qb::Any> {};
struct LeadCategoryDatum : NameDescRow<OptText, OptText> {};
struct LeadTypeDatum : NameDescRow<qb::Any, qb::Any> {};
struct SystemTypeDatum : NameDescRow<OptText, qb::Any> {};

template <class Row>
struct MasterListResponse : Envelope<PagedList<Row>> {
    // Reads the envelope first, then copies it into the derived type, which adds no members to
    // fill. A failed read gives nullopt.
    static std::optional<MasterListResponse> fromJson(const qb::Json& j) {
        auto base = qb::fromJson<Envelope<PagedList<Row>>>(j);
        if (!base) return std::nullopt;
        return MasterListResponse{*base};
    }
    // The cast selects the same envelope type that `fromJson` reads, and being to a reference it
    // copies nothing.
    qb::Json toJson() const { return qb::toJson(static_cast<const Envelope<PagedList<Row>>&>(*this)); }
};

using CostumerGroupResponseModel = MasterListResponse<CostumerGroupDatum>;
using LeadCategoryResponseModel = MasterListResponse<LeadCategoryDatum>;
using LeadTypeResponseModel = MasterListResponse<LeadTypeDatum>;
using SystemTypeResponseModel = MasterListResponse<SystemTypeDatum>;

}  // namespace settingadmin
