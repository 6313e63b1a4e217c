/*
 * Models a page of connections from the outside in: Envelope holds a PagedList, whose rows are
 * Datum, and each row nests its pictures, tariff and owning record. The picture types come from
 * one template, told apart by tags, and the tariff type from another. The rows use separate types
 * from the connection detail replies, even where the keys are the same, so a key changed here has
 * to be changed there as well.
 */
#pragma once
// The grid connections of a lead, bid or project, one page, each with its pictures, its tariff
// group and the owning record in short form.
#include "datalayers/models/crm/crm_value_types.h"

namespace crm::connection_list {

// Only declared, like GridTag in the next line, because the tags serve purely as names. They give
// PictureRecord different first arguments, which keeps the single grid picture and the list
// pictures apart although both pass true as the second argument.
struct ListTag;
using GridConnection = PictureRecord<struct GridTag, true>;
using ImageConnection = PictureRecord<ListTag, true>;
using Rate = Tariff<qb::Any, OptText>;

// The short form has no pictures and no price_offer, unlike the Project of the connection detail.
// Its keys are also the first 39 of BuildingProject, which goes on with bid_version, project_id,
// deposit_status, progress and project_surveys.
struct Project {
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
    OptInt priority;
    OptText priceAmount;
    OptText surveyAt;
    // Open, although survey_at just above is text; a reader has to look at what the value holds
    // before showing it as a time.
    qb::Any proposeAt;
    qb::Any address;
    OptText createdBy;
    OptText updatedBy;
    OptText createdAt;
    OptText updatedAt;
    qb::Any projectNo;
    qb::Any bidNo;
    OptText leadNo;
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
    // This key, commission_total and flexilease_duration_year are not in the connection detail's
    // Project, so a screen filled from that reply cannot count on them.
    OptText commissionPercent;
    OptText commissionTotal;
    OptInt flexileaseDurationYear;
    // Most members share the type OptText, so the compiler will not notice a key paired with the
    // wrong one; compare the string and the pointer when editing.
    static constexpr auto fields = std::tuple{
        qb::field("id", &Project::id),
        qb::field("contact_id", &Project::contactId),
        qb::field("contact_address_id", &Project::contactAddressId),
        qb::field("category", &Project::category),
        qb::field("type", &Project::type),
        qb::field("client_name", &Project::clientName),
        qb::field("electrical_use", &Project::electricalUse),
        qb::field("desc", &Project::desc),
        qb::field("status", &Project::status),
        qb::field("status_sub", &Project::statusSub),
        qb::field("priority", &Project::priority),
        qb::field("price_amount", &Project::priceAmount),
        qb::field("survey_at", &Project::surveyAt),
        qb::field("propose_at", &Project::proposeAt),
        qb::field("address", &Project::address),
        qb::field("created_by", &Project::createdBy),
        qb::field("updated_by", &Project::updatedBy),
        qb::field("created_at", &Project::createdAt),
        qb::field("updated_at", &Project::updatedAt),
        qb::field("project_no", &Project::projectNo),
        qb::field("bid_no", &Project::bidNo),
        qb::field("lead_no", &Project::leadNo),
        qb::field("discount_percent", &Project::discountPercent),
        qb::field("discount_amount", &Project::discountAmount),
        qb::field("amount_final", &Project::amountFinal),
        qb::field("vat_percent", &Project::vatPercent),
        qb::field("vat_amount", &Project::vatAmount),
        qb::field("total_final", &Project::totalFinal),
        qb::field("deposit_min", &Project::depositMin),
        qb::field("deposit_percent", &Project::depositPercent),
        qb::field("deposit_amount", &Project::depositAmount),
        qb::field("roi_percent", &Project::roiPercent),
        qb::field("roi_amount", &Project::roiAmount),
        qb::field("quotation", &Project::quotation),
        qb::field("user_id", &Project::userId),
        qb::field("self_survey_flag", &Project::selfSurveyFlag),
        qb::field("commission_percent", &Project::commissionPercent),
        qb::field("commission_total", &Project::commissionTotal),
        qb::field("flexilease_duration_year", &Project::flexileaseDurationYear)};
};

// One grid connection. The two units are text here; the detail replies take them loosely.
struct Datum {
    // Identifies the connection itself. project_id is the owner's identifier and stays available
    // even when the nested project is empty.
    OptText id;
    OptText projectId;
    OptText connectionName;
    OptText tsAmount;
    OptText tsAmountUom;
    OptText tsPhase;
    // A number, while the amounts next to it are text and need converting before they can be added
    // up.
    OptInt yeiDs;
    OptText yeiAmount;
    OptText yeiAmountUom;
    OptText yeiUr;
    OptText fiAmount;
    OptText fiAmountUom;
    OptText fiAvgRate;
    OptText createdBy;
    OptText updatedBy;
    OptText createdAt;
    OptText updatedAt;
    // Held apart from rate below: the identifier may be present without the record, and no code
    // here compares the two.
    OptText tsRateId;
    // One optional picture, separate from the imageConnections list; code that shows all pictures
    // of a connection has to visit both.
    std::optional<GridConnection> gridConnection;
    // An empty list stands both for no pictures and for a missing key. In the detail replies the
    // pictures sit under project instead of on the connection.
    QList<ImageConnection> imageConnections;
    std::optional<Rate> rate;
    // Optional like gridConnection and rate, and independent of them, so each needs its own check
    // before use.
    std::optional<Project> project;
    // Has to stay below the members, since a static member's initializer can name only what the
    // class has already declared.
    static constexpr auto fields = std::tuple{
        qb::field("id", &Datum::id),
        qb::field("project_id", &Datum::projectId),
        qb::field("connection_name", &Datum::connectionName),
        qb::field("ts_amount", &Datum::tsAmount),
        qb::field("ts_amount_uom", &Datum::tsAmountUom),
        qb::field("ts_phase", &Datum::tsPhase),
        qb::field("yei_ds", &Datum::yeiDs),
        qb::field("yei_amount", &Datum::yeiAmount),
        qb::field("yei_amount_uom", &Datum::yeiAmountUom),
        qb::field("yei_ur", &Datum::yeiUr),
        qb::field("fi_amount", &Datum::fiAmount),
        qb::field("fi_amount_uom", &Datum::fiAmountUom),
        qb::field("fi_avg_rate", &Datum::fiAvgRate),
        qb::field("created_by", &Datum::createdBy),
        qb::field("updated_by", &Datum::updatedBy),
        qb::field("created_at", &Datum::createdAt),
        qb::field("updated_at", &Datum::updatedAt),
        qb::field("ts_rate_id", &Datum::tsRateId),
        qb::field("grid_connection", &Datum::gridConnection),
        qb::field("image_connections", &Datum::imageConnections),
        qb::field("rate", &Datum::rate),
        qb::field("project", &Datum::project)};
};

using Data = PagedList<Datum>;
using Links = PageLinks;
using Meta = PageMeta;
using Link = PageLink;

struct ConnectionListResponseModel : Envelope<Data> {
    // Returns an optional, so an empty result must be handled before paging through the rows; a
    // page without rows is a different case, with the reply itself present.
    static std::optional<ConnectionListResponseModel> fromJson(const qb::Json& j);
    qb::Json toJson() const;
};

}  // namespace crm::connection_list

namespace crm {
using ConnectionListResponseModel = connection_list::ConnectionListResponseModel;
}
