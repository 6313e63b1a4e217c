/*
 * Models one activity record, the page that carries such records and the outer reply with its
 * status and text. The page names its own link type as the second argument of `PagedList`. The
 * reply and the record are then lifted into `users` for callers.
 */
#pragma once
// A user's activity log, first page only.
#include "datalayers/models/global/paged_list.h"
#include "platform/record.h"

namespace users::user_activity {

using OptText = std::optional<QString>;

struct Activity {
    OptText id;
    OptText userId;
    OptText page;
    // Untyped, unlike the text ids beside it, so check its kind before use.
    qb::Any pageId;
    OptText createdAt;
    OptText updatedAt;
    static constexpr auto fields =
        std::tuple{qb::field("id", &Activity::id),           qb::field("user_id", &Activity::userId),
                   qb::field("page", &Activity::page),       qb::field("page_id", &Activity::pageId),
                   qb::field("created_at", &Activity::createdAt), qb::field("updated_at", &Activity::updatedAt)};
};

using Page = PagedList<Activity, PageLinksTextNext>;

struct UserActivityResponseModel {
    std::optional<bool> status;
    OptText message;
    // Test this before reaching for the page; a true `status` does not prove that a page is there.
    std::optional<Page> data;
    static constexpr auto fields = std::tuple{qb::field("status", &UserActivityResponseModel::status),
                                              qb::field("message", &UserActivityResponseModel::message),
                                              qb::field("data", &UserActivityResponseModel::data)};
};

}  // namespace users::user_activity

namespace users {
using UserActivityResponseModel = user_activity::UserActivityResponseModel;
using Activity = user_activity::Activity;
}  // namespace users
