#pragma once
// The administrator's list of role requests: one page of requests of every user, each with the
// requested role (and its group) and the requesting user. A request is the record the own
// profile reads for its own requests; the requesting user keeps no `password_otp`.
#include "datalayers/models/global/paged_list.h"
#include "datalayers/models/profil/roles_request_profil_response_model.h"

namespace users::list_request_roles {

using Group = profile::roles_request_profil::Group;
using Role = profile::roles_request_profil::Role;
using User = profile::roles_request_profil::User;
using Datum = profile::roles_request_profil::Datum;
using Link = PageLink;
using Links = PageLinks;
using Meta = PageMeta;
// The page: `data`, `links` and `meta`.
using UsersDetailRequestRoles = PagedList<Datum>;
using ListUsersRequestRolesResponseModel = Envelope<UsersDetailRequestRoles>;

// The reader and writer of the whole reply, instantiated once (list_user_request_roles_response_model.cpp).
std::optional<ListUsersRequestRolesResponseModel> readListUsersRequestRoles(const qb::Json& j);
qb::Json writeListUsersRequestRoles(const ListUsersRequestRolesResponseModel& reply);

}  // namespace users::list_request_roles

namespace users {
using ListUsersRequestRolesResponseModel = list_request_roles::ListUsersRequestRolesResponseModel;
}  // namespace users
