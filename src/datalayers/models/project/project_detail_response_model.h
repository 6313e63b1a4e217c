/*
 * Maps the detail reply of one project onto structs and back. Parts with a shared shape are
 * templates from `shared`, instantiated with this reply's own tag, and the rest is declared here.
 * Reading has a second stage: the afterRead hooks of the cost lines and of the project work out
 * members that have no JSON key. These members are left out of the `fields` tuples, so writing a
 * record gives back only what belongs to the reply.
 */
#pragma once
// One approved project with everything attached. The record is project::project_detail::ProjectDetail (project::ProjectDetailRecord), apart from the project page.
#include "datalayers/models/global/paged_list.h"
#include "datalayers/models/global/project_record_parts.h"

#include <QDate>
#include <QDateTime>

namespace crm {
// A declaration is enough for the shared_ptr member below, which allows an incomplete type. The
// full type is needed only where the object is created, in ProjectDetail::afterRead, and this
// keeps the crm header out of here.
struct RecordParts;
}

namespace project::project_detail {

// Gives the shared-shape parts below types of this reply's own.
struct ReplyTag;

// The customer; another user's one-time password is never kept.
using PurpleUser = shared::ClientUserT<ReplyTag>;

// A surveyor.
using FluffyUser = shared::SurveyorUserT<ReplyTag>;

// An engineer.
using EngineerUser = shared::EngineerUserT<ReplyTag>;
using DataContact = shared::ContactT<ReplyTag, PurpleUser>;
using SurveyorContact = shared::ContactT<ReplyTag, FluffyUser>;
using ContactAddress = shared::ContactAddressT<ReplyTag>;
using Surveyor = shared::SurveyorT<ReplyTag, SurveyorContact>;
using Engineer = shared::EngineerT<ReplyTag, EngineerUser>;

// A stage picture, video or document.
using Image = shared::ImageT<ReplyTag>;

// A cost line. A line without qty, or whose price is no whole amount, fails the reply.
struct Cost {
    std::optional<QString> id;
    std::optional<QString> projectId;
    std::optional<QString> type;
    std::optional<QString> itemId;
    std::optional<QString> itemName;
    // Optional for reading only: after a successful afterRead it is held, though it may be 0.
    std::optional<qint64> qty;
    // Text as received. For arithmetic use `lineTotal`, or convert it the way afterRead does.
    std::optional<QString> price;
    std::optional<QString> createdBy;
    std::optional<QString> updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    // The reply's own text value, independent of `lineTotal`; nothing here compares the two.
    std::optional<QString> amount;
    // qty x price, worked out once the line is read; never written back.
    qint64 lineTotal = 0;
    // Returns false if qty or price is unset, if the price does not convert, or if the product
    // cannot be formed. With qty 3 and a unit price of 1500 it stores 4500. Changing qty or price
    // afterwards does not update the total.
    bool afterRead();
    // `lineTotal` has no pair here, which is what keeps it out of the JSON.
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
using ChatRoom = shared::ChatRoomT<ReplyTag>;

// The project's group, as nested record; the project also carries `groupId`, and either may be set
// without the other.
struct DataGroup {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> desc;
    std::optional<QString> createdBy;
    std::optional<QString> updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    static constexpr auto fields = std::tuple{
        qb::field("id", &DataGroup::id),
        qb::field("name", &DataGroup::name),
        qb::field("desc", &DataGroup::desc),
        qb::field("created_by", &DataGroup::createdBy),
        qb::field("updated_by", &DataGroup::updatedBy),
        qb::field("created_at", &DataGroup::createdAt),
        qb::field("updated_at", &DataGroup::updatedAt)};
};

using Cover = shared::CoverT<ReplyTag>;

// The project, its 68 keys.
struct ProjectDetail : shared::RecordHeadT<ReplyTag, std::optional<QString>> {
    // A boolean here, but text in the reply to storing a direct project.
    std::optional<bool> projectSingle;
    std::optional<QString> projectSub;
    std::optional<QString> storageCapacity;
    std::optional<QString> contractNo;
    std::optional<QString> systemType;
    std::optional<QString> projectName;
    std::optional<QString> projectDate;
    std::optional<QString> projectType;
    // Untyped, so its kind has to be checked before it is used as a flag.
    qb::Any hasSystemData;
    std::optional<QString> projectStatus;
    std::optional<QString> estimatedMonthlyBill;
    std::optional<QString> leadType;
    std::optional<QString> capacity;
    std::optional<QString> groupId;
    // The elements are untyped and get no struct of their own.
    QList<qb::Any> projectSurveys;
    std::optional<DataContact> contact;
    std::optional<ContactAddress> contactAddress;
    // Keeps this reply's own type. The same people in the lead's type are found in `parts`.
    QList<Surveyor> surveyors;
    QList<Engineer> engineers;
    // Feeds two lists of `parts`, the pictures and the stage pictures, which therefore start out
    // equal.
    QList<Image> images;
    // One line rejected by Cost::afterRead is enough to lose the whole project, not just that
    // line.
    QList<Cost> costs;
    QList<History> histories;
    QList<ChatRoom> chatRooms;
    std::optional<DataGroup> group;
    QList<Cover> covers;
    // The pictures, engineers, covers and surveyors in the lead's types that the record screens
    // hold, made once as the reply is read (on a worker for a large reply); never written back.
    std::shared_ptr<const crm::RecordParts> parts;
    // Builds a new RecordParts from the four lists and then publishes it as const, so copies of
    // this record share one set. It is a snapshot: later changes to `images`, `engineers`,
    // `covers` or `surveyors` do not reach it. It returns true in every case, and empty lists are
    // accepted.
    bool afterRead();
    // The head's pairs come first, then the 25 declared here. Without the tuple_cat this `fields`
    // would hide the base's, and the head's keys would be lost.
    static constexpr auto fields = std::tuple_cat(
        RecordHeadT::fields,
        std::tuple{
            qb::field("project_single", &ProjectDetail::projectSingle),
            qb::field("project_sub", &ProjectDetail::projectSub),
            qb::field("storage_capacity", &ProjectDetail::storageCapacity),
            qb::field("contract_no", &ProjectDetail::contractNo),
            qb::field("system_type", &ProjectDetail::systemType),
            qb::field("project_name", &ProjectDetail::projectName),
            qb::field("project_date", &ProjectDetail::projectDate),
            qb::field("project_type", &ProjectDetail::projectType),
            qb::field("has_system_data", &ProjectDetail::hasSystemData),
            qb::field("project_status", &ProjectDetail::projectStatus),
            qb::field("estimated_monthly_bill", &ProjectDetail::estimatedMonthlyBill),
            qb::field("lead_type", &ProjectDetail::leadType),
            qb::field("capacity", &ProjectDetail::capacity),
            qb::field("group_id", &ProjectDetail::groupId),
            qb::field("project_surveys", &ProjectDetail::projectSurveys),
            qb::field("contact", &ProjectDetail::contact),
            qb::field("contact_address", &ProjectDetail::contactAddress),
            qb::field("surveyors", &ProjectDetail::surveyors),
            qb::field("engineers", &ProjectDetail::engineers),
            qb::field("images", &ProjectDetail::images),
            qb::field("costs", &ProjectDetail::costs),
            qb::field("histories", &ProjectDetail::histories),
            qb::field("chat_rooms", &ProjectDetail::chatRooms),
            qb::field("group", &ProjectDetail::group),
            qb::field("covers", &ProjectDetail::covers)});
};

struct ProjectDetailResponseModel {
    std::optional<bool> status;
    std::optional<QString> message;
    // Unset when the reply has no project; check it before using the record or its `parts`.
    std::optional<ProjectDetail> data;
    static constexpr auto fields = std::tuple{
        qb::field("status", &ProjectDetailResponseModel::status),
        qb::field("message", &ProjectDetailResponseModel::message),
        qb::field("data", &ProjectDetailResponseModel::data)};
};

}  // namespace project::project_detail

namespace project {
using ProjectDetailResponseModel = project_detail::ProjectDetailResponseModel;
using ProjectDetailRecord = project_detail::ProjectDetail;
}  // namespace project
