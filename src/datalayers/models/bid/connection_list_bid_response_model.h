/*
 * Describes the reply that lists a bid's grid connections, for the qb record reader.
 * ConnectionListBidResponseModel wraps a page of Datum rows; a row carries its own values and may
 * bring along one grid picture, a list of further pictures, its rate and a short copy of the
 * project it belongs to. The nested types come before Datum because it holds them by value inside
 * std::optional, which needs complete types. All of it is plain data: the fields tuples tie JSON
 * keys to members, and no afterRead step derives or compares anything.
 */
#pragma once
// The grid connections recorded in the survey of a bid's record (one page of up to 100).
#include "datalayers/models/global/paged_list.h"

#include <QDate>
#include <QDateTime>

namespace bid::connection_list {

// A connection picture.
struct Connection {
    // Used twice in Datum, as the single gridConnection and as the entries of imageConnections, so
    // a change here alters both.
    std::optional<QString> id;
    std::optional<QString> projectId;
    std::optional<QString> type;
    std::optional<QString> category;
    std::optional<QString> image;
    std::optional<QString> createdBy;
    // The updater is a qb::Any here but a text in Rate, Project and Datum, so code shared between
    // them cannot treat the two alike.
    qb::Any updatedBy;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<QString> desc;
    std::optional<QString> projectConnectionId;
    // The string is the server's key and the pointer the member tied to it, so a member can be
    // renamed freely while the string has to stay.
    static constexpr auto fields = std::tuple{
        qb::field("id", &Connection::id),
        qb::field("project_id", &Connection::projectId),
        qb::field("type", &Connection::type),
        qb::field("category", &Connection::category),
        qb::field("image", &Connection::image),
        qb::field("created_by", &Connection::createdBy),
        qb::field("updated_by", &Connection::updatedBy),
        qb::field("created_at", &Connection::createdAt),
        qb::field("updated_at", &Connection::updatedAt),
        qb::field("desc", &Connection::desc),
        qb::field("project_connection_id", &Connection::projectConnectionId)};
};

// The connection's tariff.
struct Rate {
    std::optional<QString> id;
    std::optional<QString> rateGroup;
    std::optional<QString> powerLimit;
    std::optional<QString> electricalCharges;
    std::optional<QString> createdBy;
    std::optional<QString> updatedBy;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<QString> phaseVoltage;
    // The limits are texts, so parse them before comparing: as text "900" sorts after "1300",
    // though 900 is the smaller number.
    std::optional<QString> powerLimitMin;
    // The lower and upper limits each have a Uom text of their own, so the two may differ; look at
    // both before comparing the limits.
    std::optional<QString> powerLimitMinUom;
    std::optional<QString> powerLimitMax;
    std::optional<QString> powerLimitMaxUom;
    std::optional<QString> powerLimitConversion;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Rate::id),
        qb::field("rate_group", &Rate::rateGroup),
        qb::field("power_limit", &Rate::powerLimit),
        qb::field("electrical_charges", &Rate::electricalCharges),
        qb::field("created_by", &Rate::createdBy),
        qb::field("updated_by", &Rate::updatedBy),
        qb::field("created_at", &Rate::createdAt),
        qb::field("updated_at", &Rate::updatedAt),
        qb::field("phase_voltage", &Rate::phaseVoltage),
        qb::field("power_limit_min", &Rate::powerLimitMin),
        qb::field("power_limit_min_uom", &Rate::powerLimitMinUom),
        qb::field("power_limit_max", &Rate::powerLimitMax),
        qb::field("power_limit_max_uom", &Rate::powerLimitMaxUom),
        qb::field("power_limit_conversion", &Rate::powerLimitConversion)};
};

// The record the connection belongs to, in short form.
struct Project {
    // An optional keeps an unset value apart from an empty text. Test it before dereferencing, as
    // using * on an empty std::optional is undefined behaviour.
    std::optional<QString> id;
    std::optional<QString> contactId;
    std::optional<QString> contactAddressId;
    std::optional<QString> category;
    std::optional<QString> type;
    std::optional<QString> clientName;
    std::optional<QString> electricalUse;
    std::optional<QString> desc;
    std::optional<QString> status;
    std::optional<QString> statusSub;
    // The one whole number in the record; the amounts and percentages below are texts.
    std::optional<qint64> priority;
    std::optional<QString> priceOffer;
    std::optional<QString> priceAmount;
    std::optional<QDateTime> surveyAt;
    // Held as qb::Any while surveyAt is a QDateTime, so the two cannot be handled by the same date
    // code.
    qb::Any proposeAt;
    qb::Any address;
    std::optional<QString> createdBy;
    std::optional<QString> updatedBy;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    // Of the three numbers here only leadNo is typed as text; projectNo and bidNo stay qb::Any.
    qb::Any projectNo;
    qb::Any bidNo;
    std::optional<QString> leadNo;
    // The discount, VAT and final amounts are each read from a key of their own. Nothing in this
    // struct recomputes them, so changing one member leaves the others as they were.
    std::optional<QString> discountPercent;
    std::optional<QString> discountAmount;
    std::optional<QString> amountFinal;
    std::optional<QString> vatPercent;
    std::optional<QString> vatAmount;
    std::optional<QString> totalFinal;
    std::optional<QString> depositMin;
    std::optional<QString> depositPercent;
    std::optional<QString> depositAmount;
    std::optional<QString> roiPercent;
    std::optional<QString> roiAmount;
    std::optional<QString> quotation;
    std::optional<QString> userId;
    // Has three states: unset, false and true. A plain test of the optional only tells whether a
    // value is there, so a stored false would pass it; compare the value itself.
    std::optional<bool> selfSurveyFlag;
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
        qb::field("self_survey_flag", &Project::selfSurveyFlag)};
};

// One grid connection.
struct Datum {
    std::optional<QString> id;
    std::optional<QString> projectId;
    std::optional<QString> connectionName;
    // Amount and Uom are separate texts here and in the yei and fi pairs, so one may be set
    // without the other.
    std::optional<QString> tsAmount;
    std::optional<QString> tsAmountUom;
    std::optional<QString> tsPhase;
    std::optional<qint64> yeiDs;
    std::optional<QString> yeiAmount;
    std::optional<QString> yeiAmountUom;
    std::optional<QString> yeiUr;
    std::optional<QString> fiAmount;
    std::optional<QString> fiAmountUom;
    std::optional<QString> fiAvgRate;
    std::optional<QString> createdBy;
    std::optional<QString> updatedBy;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    // Read independently of rate below: either can be set without the other, and nothing here
    // compares this id with the one inside rate.
    std::optional<QString> tsRateId;
    std::optional<Connection> gridConnection;
    // Empty both when the connection has no such pictures and when the key was absent, since a
    // QList has no unset state.
    QList<Connection> imageConnections;
    std::optional<Rate> rate;
    std::optional<Project> project;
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

using Links = PageLinks;
using Meta = PageMeta;
using Link = PageLink;
using Data = PagedList<Datum>;

struct ConnectionListBidResponseModel {
    std::optional<bool> status;
    std::optional<QString> message;
    // Status and message can be set while this is not, so test it before using the page.
    std::optional<Data> data;
    static constexpr auto fields = std::tuple{
        qb::field("status", &ConnectionListBidResponseModel::status),
        qb::field("message", &ConnectionListBidResponseModel::message),
        qb::field("data", &ConnectionListBidResponseModel::data)};
};

}  // namespace bid::connection_list

namespace bid {
using ConnectionListBidResponseModel = connection_list::ConnectionListBidResponseModel;
}  // namespace bid
