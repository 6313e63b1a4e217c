/*
 * Describes the shape of the bid list reply for the qb record reader. BidListResponse holds a
 * status, a message and a page of Datum rows, and a row adds its contact, people, costs, pictures
 * and histories to the fields inherited from shared::RecordHeadT. Cost, Datum and the reply each
 * tie their JSON keys to members in a static fields tuple. They are plain data with no afterRead
 * step, so no totals or recast parts are made here as they are for the single bid.
 */
#pragma once
// The bid list reply: one page of bids of a stage (or all of them). Amounts stay the server's texts.
#include "datalayers/models/global/paged_list.h"
#include "datalayers/models/global/project_record_parts.h"

#include <QDate>
#include <QDateTime>

namespace bid::bid_list {

// Gives the shared-shape parts below types of this reply's own.
struct ReplyTag;

using ImageInstallationUser = shared::ImageUserT<ReplyTag>;
using Category = shared::CategoryT<ReplyTag>;
using SubCategory = shared::SubCategoryT<ReplyTag, Category>;
using Product = shared::ProductT<ReplyTag, SubCategory>;

// A cost line of the list; the list carries no line totals.
struct Cost {
    std::optional<QString> id;
    std::optional<QString> projectId;
    std::optional<QString> type;
    std::optional<QString> itemId;
    std::optional<QString> itemName;
    // Unlike the Cost of bid_detail, this one does not insist on qty or product, so test both
    // before using them.
    std::optional<qint64> qty;
    std::optional<QString> price;
    std::optional<QString> createdBy;
    std::optional<QString> updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> amount;
    std::optional<Product> product;
    // The members must be declared above this tuple, because the in-class initializer of a static
    // member sees only the names before it.
    static constexpr auto fields = std::tuple{
        qb::field("id", &Cost::id),
        qb::field("project_id", &Cost::projectId),
        qb::field("type", &Cost::type),
        qb::field("item_id", &Cost::itemId),
        qb::field("item_name", &Cost::itemName),
        qb::field("qty", &Cost::qty),
        qb::field("price", &Cost::price),
        qb::field("created_by", &Cost::createdBy),
        qb::field("updated_by", &Cost::updatedBy),
        qb::field("created_at", &Cost::createdAt),
        qb::field("updated_at", &Cost::updatedAt),
        qb::field("amount", &Cost::amount),
        qb::field("product", &Cost::product)};
};

// The client's user; another user's one-time password is never kept.
using PurpleUser = shared::ClientUserT<ReplyTag>;
using EngineerUser = shared::SurveyorUserT<ReplyTag>;
using DatumContact = shared::ContactT<ReplyTag, PurpleUser>;
using SurveyorContact = shared::ContactT<ReplyTag, EngineerUser>;
using ContactAddress = shared::ContactAddressT<ReplyTag>;
using Surveyor = shared::SurveyorT<ReplyTag, SurveyorContact>;
using Engineer = shared::EngineerT<ReplyTag, EngineerUser>;
using ImageSurvey = shared::ImageSurveyT<ReplyTag, ImageInstallationUser>;
using ImageInstallation = shared::ImageInstallationT<ReplyTag, ImageInstallationUser>;
using History = shared::HistoryT<ReplyTag>;

// One bid row.
struct Datum : shared::RecordHeadT<ReplyTag, qb::Any> {
    std::optional<DatumContact> contact;
    std::optional<ContactAddress> contactAddress;
    // A QList has no unset state, so an empty list does not tell whether the key was missing or
    // held no entries.
    QList<Surveyor> surveyors;
    QList<Engineer> engineers;
    QList<Cost> costs;
    QList<ImageSurvey> imageSurveys;
    QList<History> histories;
    QList<ImageInstallation> imageInstallations;
    // This tuple hides the one inherited from RecordHeadT, so the head's fields are joined in by
    // hand; without that the inherited keys would drop out of Datum::fields.
    static constexpr auto fields = std::tuple_cat(
        RecordHeadT::fields,
        std::tuple{
            qb::field("contact", &Datum::contact),
            qb::field("contact_address", &Datum::contactAddress),
            qb::field("surveyors", &Datum::surveyors),
            qb::field("engineers", &Datum::engineers),
            qb::field("costs", &Datum::costs),
            qb::field("image_surveys", &Datum::imageSurveys),
            qb::field("histories", &Datum::histories),
            qb::field("image_installations", &Datum::imageInstallations)});
};

using Links = PageLinks;
using Meta = PageMeta;
using Link = PageLink;
using Data = PagedList<Datum>;

struct BidListResponse {
    // Compare the value, not just the optional: a status that holds false still counts as true in
    // a plain test of the optional.
    std::optional<bool> status;
    std::optional<QString> message;
    std::optional<Data> data;
    static constexpr auto fields = std::tuple{
        qb::field("status", &BidListResponse::status),
        qb::field("message", &BidListResponse::message),
        qb::field("data", &BidListResponse::data)};
};

}  // namespace bid::bid_list

namespace bid {
using BidListResponse = bid_list::BidListResponse;
}  // namespace bid
