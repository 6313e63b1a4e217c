#pragma once
// The signed-in user's own role requests, every status.
#include "datalayers/models/profil/profil_response.h"
#include "platform/record.h"

namespace profile::roles_request_profil {

using OptText = std::optional<QString>;

struct Group {
    OptText id;
    OptText name;
    OptText desc;
    OptText createdBy;
    qb::Any updatedBy;
    OptText createdAt;
    OptText updatedAt;
    static constexpr auto fields =
        std::tuple{qb::field("id", &Group::id),
                   qb::field("name", &Group::name),
                   qb::field("desc", &Group::desc),
                   qb::field("created_by", &Group::createdBy),
                   qb::field("updated_by", &Group::updatedBy),
                   qb::field("created_at", &Group::createdAt),
                   qb::field("updated_at", &Group::updatedAt)};
};

// The requested role.
struct Role {
    OptText id;
    OptText name;
    OptText status;
    qb::Any desc;
    OptText createdBy;
    OptText updatedBy;
    OptText createdAt;
    OptText updatedAt;
    OptText groupId;
    std::optional<Group> group;
    static constexpr auto fields =
        std::tuple{qb::field("id", &Role::id),
                   qb::field("name", &Role::name),
                   qb::field("status", &Role::status),
                   qb::field("desc", &Role::desc),
                   qb::field("created_by", &Role::createdBy),
                   qb::field("updated_by", &Role::updatedBy),
                   qb::field("created_at", &Role::createdAt),
                   qb::field("updated_at", &Role::updatedAt),
                   qb::field("group_id", &Role::groupId),
                   qb::field("group", &Role::group)};
};

// The requesting user: the referring user's keys, with text region ids and an integer country.
using User = UserKeysT<OptText, std::optional<qint64>>;

// One request: "Open" when filed, "Canceled", "Approved" or "Rejected" later.
struct Datum {
    OptText id;
    OptText userId;
    OptText roleId;
    OptText desc;
    OptText status;
    qb::Any reason;
    OptText createdBy;
    qb::Any updatedBy;
    OptText createdAt;
    OptText updatedAt;
    std::optional<Role> role;
    std::optional<User> user;
    static constexpr auto fields =
        std::tuple{qb::field("id", &Datum::id),
                   qb::field("user_id", &Datum::userId),
                   qb::field("role_id", &Datum::roleId),
                   qb::field("desc", &Datum::desc),
                   qb::field("status", &Datum::status),
                   qb::field("reason", &Datum::reason),
                   qb::field("created_by", &Datum::createdBy),
                   qb::field("updated_by", &Datum::updatedBy),
                   qb::field("created_at", &Datum::createdAt),
                   qb::field("updated_at", &Datum::updatedAt),
                   qb::field("role", &Datum::role),
                   qb::field("user", &Datum::user)};
};

struct RolesProfilResponse {
    std::optional<bool> status;
    OptText message;
    QList<Datum> data;
    static constexpr auto fields = std::tuple{qb::field("status", &RolesProfilResponse::status),
                                              qb::field("message", &RolesProfilResponse::message),
                                              qb::field("data", &RolesProfilResponse::data)};
    static std::optional<RolesProfilResponse> fromJson(const qb::Json& j);
    qb::Json toJson() const;
};

}  // namespace profile::roles_request_profil

namespace profile {
using RolesProfilResponse = roles_request_profil::RolesProfilResponse;
}
