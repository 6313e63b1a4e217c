/*
 * Models a JSON reply as nested records: the response holds a status, a message and a PagedList
 * whose rows are Datum, and a row joins a shared record head to its contact, address and lists of
 * people, images, costs and histories. Most parts are shared templates instantiated with this
 * reply's tag, so they are separate types from those made with another tag. The `fields` tuples
 * pair JSON keys with members. The inner namespace keeps short names such as Data and Link out of
 * `project`, which only receives the response type.
 */
#pragma once
// One page of approved projects.
#include "datalayers/models/global/paged_list.h"
#include "datalayers/models/global/project_record_parts.h"

#include <QDate>
#include <QDateTime>

namespace project::project_list {

// Gives the shared-shape parts below types of this reply's own.
struct ReplyTag;

// The customer; another user's one-time password is never kept.
using PurpleUser = shared::ClientUserT<ReplyTag>;

// A surveyor.
using FluffyUser = shared::SurveyorUserT<ReplyTag>;

// An engineer.
using EngineerUser = shared::EngineerUserT<ReplyTag>;
using DatumContact = shared::ContactT<ReplyTag, PurpleUser>;
using SurveyorContact = shared::ContactT<ReplyTag, FluffyUser>;
using ContactAddress = shared::ContactAddressT<ReplyTag>;
using Surveyor = shared::SurveyorT<ReplyTag, SurveyorContact>;
using Engineer = shared::EngineerT<ReplyTag, EngineerUser>;
using Image = shared::ImageT<ReplyTag>;

// A cost line of the list; the list carries no line totals.
struct Cost {
    std::optional<QString> id;
    std::optional<QString> projectId;
    std::optional<QString> type;
    std::optional<QString> itemId;
    std::optional<QString> itemName;
    // A whole number, while `price` and `amount` are text: a quantity of 3 at "1500" gives 4500
    // only after the price is converted.
    std::optional<qint64> qty;
    std::optional<QString> price;
    std::optional<QString> createdBy;
    std::optional<QString> updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> amount;
    // Must stay below the members, since an in-class initialiser sees only names declared above
    // it. A new member also needs an entry here to be tied to a JSON key.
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
        qb::field("amount", &Cost::amount)};
};

using History = shared::HistoryT<ReplyTag>;

// One project row.
struct Datum : shared::RecordHeadT<ReplyTag, std::optional<QString>> {
    std::optional<QString> projectStatus;
    std::optional<QString> projectSub;
    std::optional<DatumContact> contact;
    std::optional<ContactAddress> contactAddress;
    // Plain lists, not optionals, so once read an absent list and an empty one look alike.
    QList<Surveyor> surveyors;
    QList<Engineer> engineers;
    QList<Image> images;
    QList<Cost> costs;
    QList<History> histories;
    // This tuple hides the one inherited from the head, so the head's entries are joined in first;
    // without them a row would lose the head's keys.
    static constexpr auto fields = std::tuple_cat(
        RecordHeadT::fields,
        std::tuple{
            qb::field("project_status", &Datum::projectStatus),
            qb::field("project_sub", &Datum::projectSub),
            qb::field("contact", &Datum::contact),
            qb::field("contact_address", &Datum::contactAddress),
            qb::field("surveyors", &Datum::surveyors),
            qb::field("engineers", &Datum::engineers),
            qb::field("images", &Datum::images),
            qb::field("costs", &Datum::costs),
            qb::field("histories", &Datum::histories)});
};

using Links = PageLinks;
using Meta = PageMeta;
using Link = PageLink;
using Data = PagedList<Datum>;

struct ProjectListResponseModel {
    // Has three states: absent, false and true. Testing the optional itself only tells whether it
    // was sent, so a sent false still tests true.
    std::optional<bool> status;
    std::optional<QString> message;
    std::optional<Data> data;
    static constexpr auto fields = std::tuple{
        qb::field("status", &ProjectListResponseModel::status),
        qb::field("message", &ProjectListResponseModel::message),
        qb::field("data", &ProjectListResponseModel::data)};
};

}  // namespace project::project_list

namespace project {
using ProjectListResponseModel = project_list::ProjectListResponseModel;
}  // namespace project
