#pragma once
// The lead record as the CRM reads it, with its contact, site address, surveyors, engineers,
// pictures, cost lines, history, chat rooms and covers. Amounts stay text; a cost line computes
// its total when read. Other users' one-time codes are checked for their kind, never kept.
#include "datalayers/models/global/project_record_parts.h"

#include <QDate>
#include <QDateTime>

#include <cstdint>

namespace crm {
struct RecordParts;
}

namespace crm::lead_detail {

// Gives the shared-shape parts below types of this reply's own.
struct ReplyTag;

using OptText = std::optional<QString>;

// The person behind the record's contact.
using PurpleUser = shared::ClientUserT<ReplyTag>;

// The person behind a surveyor's contact.
using FluffyUser = shared::SurveyorUserT<ReplyTag>;

// The user of an engineer assignment.
using EngineerUser = shared::EngineerUserT<ReplyTag>;
using DataContact = shared::ContactT<ReplyTag, PurpleUser>;
using SurveyorContact = shared::ContactT<ReplyTag, FluffyUser>;
using ContactAddress = shared::ContactAddressT<ReplyTag>;
using Surveyor = shared::SurveyorT<ReplyTag, SurveyorContact>;
using Engineer = shared::EngineerT<ReplyTag, EngineerUser>;
using Image = shared::ImageT<ReplyTag>;
using Cover = shared::CoverT<ReplyTag>;

// One cost line. `unitPrice` (the price read with every ".00" removed) and `lineTotal` (qty x
// that price, in whole rupiah) are computed when the line is read and never written back; a line
// without `qty` fails the reply, one whose price reads as no whole amount leaves both empty.
struct Cost {
    OptText id;
    OptText projectId;
    OptText type;
    OptText itemId;
    OptText itemName;
    std::optional<qint64> qty;
    OptText price;
    OptText createdBy;
    OptText updatedBy;
    OptText createdAt;
    OptText updatedAt;
    OptText amount;
    std::optional<std::int64_t> unitPrice;
    std::optional<std::int64_t> lineTotal;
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

    bool afterRead();
};

using History = shared::HistoryT<ReplyTag>;
using ChatRoom = shared::ChatRoomT<ReplyTag>;

// The lead record: 60 keys. Missing lists read as empty and are written as [].
struct DataDetail : shared::RecordHeadT<ReplyTag, std::optional<QString>> {
    OptText projectName;
    OptText projectDate;
    OptText projectType;
    qb::Any hasSystemData;
    OptText projectStatus;
    OptText estimatedMonthlyBill;
    OptText leadType;
    QList<qb::Any> projectSurveys;
    std::optional<DataContact> contact;
    std::optional<ContactAddress> contactAddress;
    QList<Surveyor> surveyors;
    QList<Engineer> engineers;
    QList<Image> images;
    QList<Cost> costs;
    QList<History> histories;
    QList<ChatRoom> chatRooms;
    QList<Cover> covers;
    // The lists the record screens hold in their picture rows (`images` as covers), made once
    // as the reply is read (on a worker for a large reply); never written back.
    std::shared_ptr<const RecordParts> parts;
    bool afterRead();
    static constexpr auto fields = std::tuple_cat(
        RecordHeadT::fields,
        std::tuple{
            qb::field("project_name", &DataDetail::projectName),
            qb::field("project_date", &DataDetail::projectDate),
            qb::field("project_type", &DataDetail::projectType),
            qb::field("has_system_data", &DataDetail::hasSystemData),
            qb::field("project_status", &DataDetail::projectStatus),
            qb::field("estimated_monthly_bill", &DataDetail::estimatedMonthlyBill),
            qb::field("lead_type", &DataDetail::leadType),
            qb::field("project_surveys", &DataDetail::projectSurveys),
            qb::field("contact", &DataDetail::contact),
            qb::field("contact_address", &DataDetail::contactAddress),
            qb::field("surveyors", &DataDetail::surveyors),
            qb::field("engineers", &DataDetail::engineers),
            qb::field("images", &DataDetail::images),
            qb::field("costs", &DataDetail::costs),
            qb::field("histories", &DataDetail::histories),
            qb::field("chat_rooms", &DataDetail::chatRooms),
            qb::field("covers", &DataDetail::covers)});
};

struct LeadDetailResponseModel {
    std::optional<bool> status;
    OptText message;
    std::optional<DataDetail> data;
    static constexpr auto fields = std::tuple{qb::field("status", &LeadDetailResponseModel::status),
                                              qb::field("message", &LeadDetailResponseModel::message),
                                              qb::field("data", &LeadDetailResponseModel::data)};
};

}  // namespace crm::lead_detail

namespace crm {
using LeadDetailResponseModel = lead_detail::LeadDetailResponseModel;
using DataDetail = lead_detail::DataDetail;
}
