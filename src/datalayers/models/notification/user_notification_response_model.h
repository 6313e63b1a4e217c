/*
 * Models the notification reply as an outer status and message around a data part, which holds the
 * notifications and a second list of id and title pairs. The `fields` tuples tie keys to members
 * at each level, and `fromJson` and `toJson` on the outermost record convert the whole tree
 * through them.
 */
#pragma once
// The user's notification list. Every value of a notification is text on this wire; a number or
// an object in any of them fails the whole reply.
#include "platform/record.h"

namespace notification {

// Timestamps are plain texts here, so ordering by time needs parsing first.
struct DataElement {
    std::optional<QString> id;
    std::optional<QString> userId;
    std::optional<QString> templateNotificationId;
    std::optional<QString> status;
    std::optional<QString> createdBy;
    std::optional<QString> updatedBy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    // A JSON text of extra values ("additional_id": the job a job notification is about).
    std::optional<QString> data;
    std::optional<QString> category;
    std::optional<QString> title;
    std::optional<QString> body;
    static constexpr auto fields = std::tuple{
        qb::field("id", &DataElement::id),
        qb::field("user_id", &DataElement::userId),
        qb::field("template_notification_id", &DataElement::templateNotificationId),
        qb::field("status", &DataElement::status),
        qb::field("created_by", &DataElement::createdBy),
        qb::field("updated_by", &DataElement::updatedBy),
        qb::field("created_at", &DataElement::createdAt),
        qb::field("updated_at", &DataElement::updatedAt),
        qb::field("data", &DataElement::data),
        qb::field("category", &DataElement::category),
        qb::field("title", &DataElement::title),
        qb::field("body", &DataElement::body)};
    // Compares every member, so two copies of one notification differ once `status` or `updatedAt`
    // changes. Two empty optionals count as equal. To match by identity, compare `id` alone.
    bool operator==(const DataElement&) const = default;
};

// Pairs an id with a title; both may be empty.
struct Title {
    std::optional<QString> id;
    std::optional<QString> title;
    static constexpr auto fields = std::tuple{qb::field("id", &Title::id), qb::field("title", &Title::title)};
    bool operator==(const Title&) const = default;
};

// Has no equality operator of its own, so compare its two lists separately.
struct UserNotificationResponseModelData {
    QList<DataElement> datas;
    QList<Title> titles;
    static constexpr auto fields = std::tuple{qb::field("datas", &UserNotificationResponseModelData::datas),
                                              qb::field("titles", &UserNotificationResponseModelData::titles)};
};

struct UserNotificationResponseModel {
    std::optional<bool> status;
    std::optional<QString> message;
    // Empty is distinct from a data part whose lists are empty, so check it before reading either
    // list.
    std::optional<UserNotificationResponseModelData> data;
    static constexpr auto fields = std::tuple{qb::field("status", &UserNotificationResponseModel::status),
                                              qb::field("message", &UserNotificationResponseModel::message),
                                              qb::field("data", &UserNotificationResponseModel::data)};
    // Returns an optional because a reply can fail to convert; test it before use.
    static std::optional<UserNotificationResponseModel> fromJson(const qb::Json& j) {
        return qb::fromJson<UserNotificationResponseModel>(j);
    }
    qb::Json toJson() const { return qb::toJson(*this); }
};

}  // namespace notification
