/*
 * Maps a two-level list onto structs and back: the reply holds groups, and each group holds its
 * roles. Every struct names its JSON keys in a `fields` tuple for qb's reader and writer.
 */
#pragma once
// The role groups ("Level User") and roles the signed-in user may ask for.
#include "platform/record.h"

namespace profile::roles_request {

using OptText = std::optional<QString>;

struct Role {
    OptText id;
    OptText name;
    // Repeats the group's id on the role, so a role taken out of its group's list can still be
    // traced back.
    OptText groupId;
    static constexpr auto fields = std::tuple{qb::field("id", &Role::id), qb::field("name", &Role::name),
                                              qb::field("group_id", &Role::groupId)};
};

// One role group.
struct Datum {
    OptText id;
    OptText name;
    // May be empty, so a group can exist with no role to choose.
    QList<Role> roles;
    static constexpr auto fields = std::tuple{qb::field("id", &Datum::id), qb::field("name", &Datum::name),
                                              qb::field("roles", &Datum::roles)};
};

struct RolesRequestResponse {
    std::optional<bool> status;
    OptText message;
    // Not an optional: an empty list alone does not show whether the request failed, so look at
    // `status` as well.
    QList<Datum> data;
    static constexpr auto fields = std::tuple{qb::field("status", &RolesRequestResponse::status),
                                              qb::field("message", &RolesRequestResponse::message),
                                              qb::field("data", &RolesRequestResponse::data)};
    static std::optional<RolesRequestResponse> fromJson(const qb::Json& j);
    qb::Json toJson() const;
};

}  // namespace profile::roles_request

namespace profile {
using RolesRequestResponse = roles_request::RolesRequestResponse;
}
