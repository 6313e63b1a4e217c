/*
 * Defines one record layout that both building replies nest under their "project" key. The layout
 * is a template, so each reply instantiates it with a tag of its own and gets a separate type,
 * while the members and the key table are written once. A change here therefore reaches both
 * replies. Values are held as they are sent; nothing is computed or checked against another
 * member.
 */
#pragma once
// The lead, bid or project a building belongs to: the same 45 keys in the building list and the
// building detail replies, which each keep a type of their own (`Tag`).
#include "datalayers/models/crm/crm_value_types.h"

namespace crm {

// Tag appears nowhere in the body; it only sets the instantiations apart. With ListTag and
// DetailTag the members are the same, yet neither type converts to the other, and each has its own
// fields tuple with pointers into its own type. Code meant for both must itself be a template on
// Tag. A tag needs no definition, which is why the users can declare theirs right inside the
// alias.
template <class Tag>
struct BuildingProject {
    OptText id;
    OptText contactId;
    OptText contactAddressId;
    OptText category;
    OptText type;
    OptText clientName;
    OptText electricalUse;
    OptText desc;
    OptText status;
    OptText statusSub;
    // A number, unlike the percentages and amounts below, which are text and need converting
    // before any arithmetic.
    OptInt priority;
    OptText priceAmount;
    OptText surveyAt;
    qb::Any proposeAt;
    qb::Any address;
    OptText createdBy;
    OptText updatedBy;
    OptText createdAt;
    OptText updatedAt;
    qb::Any projectNo;
    qb::Any bidNo;
    OptText leadNo;
    // Percent and amount are two independent texts, here and in the pairs below; changing one
    // leaves the other as it was.
    OptText discountPercent;
    OptText discountAmount;
    OptText amountFinal;
    OptText vatPercent;
    OptText vatAmount;
    OptText totalFinal;
    OptText depositMin;
    OptText depositPercent;
    OptText depositAmount;
    OptText roiPercent;
    OptText roiAmount;
    OptText quotation;
    OptText userId;
    OptBool selfSurveyFlag;
    OptText commissionPercent;
    OptText commissionTotal;
    OptInt flexileaseDurationYear;
    OptInt bidVersion;
    // Not the building's own project_id, which is text in both replies; this record's own
    // identifier is id.
    qb::Any projectId;
    // A yes-or-no value, unlike status and statusSub, which are text.
    OptBool depositStatus;
    OptInt progress;
    // The elements are left undecoded, so a reader has to inspect each one itself.
    QList<qb::Any> projectSurveys;
    // Every entry pairs a key with a member pointer. A new member compiles without an entry here,
    // but then no key is tied to it.
    static constexpr auto fields = std::tuple{
        qb::field("id", &BuildingProject::id),
        qb::field("contact_id", &BuildingProject::contactId),
        qb::field("contact_address_id", &BuildingProject::contactAddressId),
        qb::field("category", &BuildingProject::category),
        qb::field("type", &BuildingProject::type),
        qb::field("client_name", &BuildingProject::clientName),
        qb::field("electrical_use", &BuildingProject::electricalUse),
        qb::field("desc", &BuildingProject::desc),
        qb::field("status", &BuildingProject::status),
        qb::field("status_sub", &BuildingProject::statusSub),
        qb::field("priority", &BuildingProject::priority),
        qb::field("price_amount", &BuildingProject::priceAmount),
        qb::field("survey_at", &BuildingProject::surveyAt),
        qb::field("propose_at", &BuildingProject::proposeAt),
        qb::field("address", &BuildingProject::address),
        qb::field("created_by", &BuildingProject::createdBy),
        qb::field("updated_by", &BuildingProject::updatedBy),
        qb::field("created_at", &BuildingProject::createdAt),
        qb::field("updated_at", &BuildingProject::updatedAt),
        qb::field("project_no", &BuildingProject::projectNo),
        qb::field("bid_no", &BuildingProject::bidNo),
        qb::field("lead_no", &BuildingProject::leadNo),
        qb::field("discount_percent", &BuildingProject::discountPercent),
        qb::field("discount_amount", &BuildingProject::discountAmount),
        qb::field("amount_final", &BuildingProject::amountFinal),
        qb::field("vat_percent", &BuildingProject::vatPercent),
        qb::field("vat_amount", &BuildingProject::vatAmount),
        qb::field("total_final", &BuildingProject::totalFinal),
        qb::field("deposit_min", &BuildingProject::depositMin),
        qb::field("deposit_percent", &BuildingProject::depositPercent),
        qb::field("deposit_amount", &BuildingProject::depositAmount),
        qb::field("roi_percent", &BuildingProject::roiPercent),
        qb::field("roi_amount", &BuildingProject::roiAmount),
        qb::field("quotation", &BuildingProject::quotation),
        qb::field("user_id", &BuildingProject::userId),
        qb::field("self_survey_flag", &BuildingProject::selfSurveyFlag),
        qb::field("commission_percent", &BuildingProject::commissionPercent),
        qb::field("commission_total", &BuildingProject::commissionTotal),
        qb::field("flexilease_duration_year", &BuildingProject::flexileaseDurationYear),
        qb::field("bid_version", &BuildingProject::bidVersion),
        qb::field("project_id", &BuildingProject::projectId),
        qb::field("deposit_status", &BuildingProject::depositStatus),
        qb::field("progress", &BuildingProject::progress),
        qb::field("project_surveys", &BuildingProject::projectSurveys)};
};

}  // namespace crm
