/*
 * Defines the shared layout of two detail replies as one template: Data holds the connection, and
 * inside it sit an optional Project with its pictures and an optional Rate. The template argument
 * supplies the tariff type and also marks the picture type. Each instantiation thus gets its own
 * Project, Data and ImageConnection. No Envelope is applied here, so a user of the template has to
 * wrap Data itself.
 */
#pragma once
// One grid connection in full, as the technical-specification and yearly-enjoy replies carry it:
// the connection's own keys, the owning record with its pictures, and the tariff group. The two
// replies differ only in their tariff (`RateT`).
#include "datalayers/models/crm/crm_value_types.h"

namespace crm {

// RateT does two jobs: it is the type of Data::rate and the first argument of PictureRecord. It
// must be a complete type once Data is instantiated, since std::optional stores its value in
// place; a merely declared tag would not do. Two replies passing the same RateT would share one
// and the same ConnectionDetail type.
template <class RateT>
struct ConnectionDetail {
    using Rate = RateT;
    using ImageConnection = PictureRecord<RateT, false>;

    // Close to the connection list's Project, but not the same: this one adds price_offer and
    // image_connections and leaves out the two commission keys and flexilease_duration_year. Code
    // cannot assume that the two carry the same keys.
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
        // Separate from price_amount, which follows it; both are text, so crossing the two keys in
        // the table below would still compile.
        OptText priceOffer;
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
        // The pictures hang on the owning record here, whereas the connection list keeps them on
        // the connection itself. To reach them, first check that Data::project is set, then read
        // this list.
        QList<ImageConnection> imageConnections;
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
            qb::field("price_offer", &Project::priceOffer),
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
            qb::field("image_connections", &Project::imageConnections)};
    };

    // The connection: the list row's keys without its pictures; both units taken as any value.
    struct Data {
        // The connection's own identifier; project_id below names the owning record, whose full
        // form is in project.
        OptText id;
        OptText projectId;
        OptText connectionName;
        OptText tsAmount;
        // This unit stays text; only yei_amount_uom and fi_amount_uom are left open as qb::Any.
        OptText tsAmountUom;
        OptText tsPhase;
        // The one number among the connection's own values; the amounts around it are text.
        OptInt yeiDs;
        OptText yeiAmount;
        qb::Any yeiAmountUom;
        OptText yeiUr;
        OptText fiAmount;
        qb::Any fiAmountUom;
        OptText fiAvgRate;
        OptText createdBy;
        OptText updatedBy;
        OptText createdAt;
        OptText updatedAt;
        // Kept beside the nested rate, so the identifier can still be read when rate is empty.
        // Nothing here makes sure that the two agree.
        OptText tsRateId;
        // Project and rate are independent optionals: either can be empty while the other is set,
        // so test each on its own.
        std::optional<Project> project;
        std::optional<Rate> rate;
        // Data here means this instantiation's struct, so the member pointers do not fit the Data
        // of another RateT.
        static constexpr auto fields = std::tuple{
            qb::field("id", &Data::id),
            qb::field("project_id", &Data::projectId),
            qb::field("connection_name", &Data::connectionName),
            qb::field("ts_amount", &Data::tsAmount),
            qb::field("ts_amount_uom", &Data::tsAmountUom),
            qb::field("ts_phase", &Data::tsPhase),
            qb::field("yei_ds", &Data::yeiDs),
            qb::field("yei_amount", &Data::yeiAmount),
            qb::field("yei_amount_uom", &Data::yeiAmountUom),
            qb::field("yei_ur", &Data::yeiUr),
            qb::field("fi_amount", &Data::fiAmount),
            qb::field("fi_amount_uom", &Data::fiAmountUom),
            qb::field("fi_avg_rate", &Data::fiAvgRate),
            qb::field("created_by", &Data::createdBy),
            qb::field("updated_by", &Data::updatedBy),
            qb::field("created_at", &Data::createdAt),
            qb::field("updated_at", &Data::updatedAt),
            qb::field("ts_rate_id", &Data::tsRateId),
            qb::field("project", &Data::project),
            qb::field("rate", &Data::rate)};
    };
};

}  // namespace crm
