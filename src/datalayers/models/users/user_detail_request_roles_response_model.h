#pragma once
// One role request as the administrator's request page reads it: the list's request keys, with
// the requested role without its group. The requesting user keeps no `password_otp`.
#include "datalayers/models/profil/roles_request_profil_response_model.h"

namespace users::detail_request_roles {

using Role = profile::roles_request_profil::RoleKeys;
using User = profile::roles_request_profil::User;
using UsersDetailRequestRoles = profile::roles_request_profil::RequestT<Role>;

struct UsersDetailRequestRolesResponseModel {
    std::optional<bool> status;
    std::optional<QString> message;
    std::optional<UsersDetailRequestRoles> data;
    static constexpr auto fields = std::tuple{qb::field("status", &UsersDetailRequestRolesResponseModel::status),
                                              qb::field("message", &UsersDetailRequestRolesResponseModel::message),
                                              qb::field("data", &UsersDetailRequestRolesResponseModel::data)};
};

}  // namespace users::detail_request_roles

namespace users {
using UsersDetailRequestRolesResponseModel = detail_request_roles::UsersDetailRequestRolesResponseModel;
using RequestRole = detail_request_roles::UsersDetailRequestRoles;
}  // namespace users
