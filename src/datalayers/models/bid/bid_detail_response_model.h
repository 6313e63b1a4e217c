#pragma once
// One bid with everything attached to it. The record is bid::bid_detail::BidDetail (bid::BidDetailRecord), apart from the bid page.
#include "datalayers/models/global/paged_list.h"
#include "datalayers/models/global/project_record_parts.h"

#include <QDate>
#include <QDateTime>

namespace crm {
struct RecordParts;
}

namespace bid::bid_detail {

// Gives the shared-shape parts below types of this reply's own.
struct ReplyTag;

using ImageInstallationUser = shared::ImageUserT<ReplyTag>;
using Category = shared::CategoryT<ReplyTag>;
using SubCategory = shared::SubCategoryT<ReplyTag, Category>;
using Product = shared::ProductT<ReplyTag, SubCategory>;

// A cost line. A line without qty or product, or whose product price is no whole amount, fails the reply.
struct Cost {
    std::optional<QString> id;
    std::optional<QString> projectId;
    std::optional<QString> type;
    std::optional<QString> itemId;
    std::optional<QString> itemName;
    std::optional<qint64> qty;
    std::optional<QString> price;
    std::optional<QString> createdBy;
    std::optional<QString> updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> amount;
    std::optional<Product> product;
    // qty x the product's price, worked out once the line is read; never written back.
    qint64 lineTotal = 0;
    bool afterRead();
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
using DataContact = shared::ContactT<ReplyTag, PurpleUser>;
using SurveyorContact = shared::ContactT<ReplyTag, EngineerUser>;
using ContactAddress = shared::ContactAddressT<ReplyTag>;
using Surveyor = shared::SurveyorT<ReplyTag, SurveyorContact>;
using Engineer = shared::EngineerT<ReplyTag, EngineerUser>;
using ImageSurvey = shared::ImageSurveyT<ReplyTag, ImageInstallationUser>;
using ImageInstallation = shared::ImageInstallationT<ReplyTag, ImageInstallationUser>;
using History = shared::HistoryT<ReplyTag>;
using ChatRoom = shared::ChatRoomT<ReplyTag>;
using Cover = shared::CoverT<ReplyTag>;

// The bid, its 61 keys in the server's order.
struct BidDetail : shared::RecordHeadT<ReplyTag, qb::Any> {
    qb::Any projectName;
    std::optional<QDateTime> projectDate;
    std::optional<QString> projectType;
    qb::Any hasSystemData;
    std::optional<QString> projectStatus;
    std::optional<QString> estimatedMonthlyBill;
    std::optional<QString> leadType;
    QList<qb::Any> projectSurveys;
    std::optional<DataContact> contact;
    std::optional<ContactAddress> contactAddress;
    QList<Surveyor> surveyors;
    QList<Engineer> engineers;
    QList<Cost> costs;
    QList<ImageSurvey> imageSurveys;
    QList<History> histories;
    QList<ImageInstallation> imageInstallations;
    QList<ChatRoom> chatRooms;
    QList<Cover> covers;
    // The pictures, engineers, covers and surveyors in the lead's types that the record screens
    // hold, made once as the reply is read (on a worker for a large reply); never written back.
    std::shared_ptr<const crm::RecordParts> parts;
    bool afterRead();
    static constexpr auto fields = std::tuple_cat(
        RecordHeadT::fields,
        std::tuple{
            qb::field("project_name", &BidDetail::projectName),
            qb::field("project_date", &BidDetail::projectDate),
            qb::field("project_type", &BidDetail::projectType),
            qb::field("has_system_data", &BidDetail::hasSystemData),
            qb::field("project_status", &BidDetail::projectStatus),
            qb::field("estimated_monthly_bill", &BidDetail::estimatedMonthlyBill),
            qb::field("lead_type", &BidDetail::leadType),
            qb::field("project_surveys", &BidDetail::projectSurveys),
            qb::field("contact", &BidDetail::contact),
            qb::field("contact_address", &BidDetail::contactAddress),
            qb::field("surveyors", &BidDetail::surveyors),
            qb::field("engineers", &BidDetail::engineers),
            qb::field("costs", &BidDetail::costs),
            qb::field("image_surveys", &BidDetail::imageSurveys),
            qb::field("histories", &BidDetail::histories),
            qb::field("image_installations", &BidDetail::imageInstallations),
            qb::field("chat_rooms", &BidDetail::chatRooms),
            qb::field("covers", &BidDetail::covers)});
};

struct BidDetailResponseModel {
    std::optional<bool> status;
    std::optional<QString> message;
    std::optional<BidDetail> data;
    static constexpr auto fields = std::tuple{
        qb::field("status", &BidDetailResponseModel::status),
        qb::field("message", &BidDetailResponseModel::message),
        qb::field("data", &BidDetailResponseModel::data)};
};

}  // namespace bid::bid_detail

namespace bid {
using BidDetailResponseModel = bid_detail::BidDetailResponseModel;
using BidDetailRecord = bid_detail::BidDetail;
}  // namespace bid
