#pragma once
// The signed-in user's own role requests, every status.
#include "datalayers/models/profil/profil_response.h"
#include "datalayers/models/users/user_detail_response_model.h"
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

// The requested role's own keys, as a user's roles carry them; the administrator's request
// detail sends a role without group.
using RoleKeys = users::user_detail::RoleKeys<qb::Any>;

// The requested role.
struct Role : RoleKeys {
    std::optional<Group> group;
    static constexpr auto fields = std::tuple_cat(RoleKeys::fields, std::tuple{qb::field("group", &Role::group)});
};

// The requesting user: the referring user's keys, with text region ids and an integer country.
using User = UserKeysT<OptText, std::optional<qint64>>;

// One request: "Open" when filed, "Canceled", "Approved" or "Rejected" later. `RoleT` is the
// record of the requested role, which differs between the replies that carry a request.
template <class RoleT>
struct RequestT {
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
    std::optional<RoleT> role;
    std::optional<User> user;
    static constexpr auto fields =
        std::tuple{qb::field("id", &RequestT::id),
                   qb::field("user_id", &RequestT::userId),
                   qb::field("role_id", &RequestT::roleId),
                   qb::field("desc", &RequestT::desc),
                   qb::field("status", &RequestT::status),
                   qb::field("reason", &RequestT::reason),
                   qb::field("created_by", &RequestT::createdBy),
                   qb::field("updated_by", &RequestT::updatedBy),
                   qb::field("created_at", &RequestT::createdAt),
                   qb::field("updated_at", &RequestT::updatedAt),
                   qb::field("role", &RequestT::role),
                   qb::field("user", &RequestT::user)};
};

using Datum = RequestT<Role>;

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
