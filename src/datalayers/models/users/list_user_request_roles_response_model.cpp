/*
 * Puts the generic JSON conversion of the role-request reply behind two plain functions, so
 * callers need not instantiate the templates themselves.
 */
#include "datalayers/models/users/list_user_request_roles_response_model.h"

namespace users::list_request_roles {

std::optional<ListUsersRequestRolesResponseModel> readListUsersRequestRoles(const qb::Json& j) {
    return qb::fromJson<ListUsersRequestRolesResponseModel>(j);
}

qb::Json writeListUsersRequestRoles(const ListUsersRequestRolesResponseModel& reply) {
    return qb::toJson(reply);
}

}  // namespace users::list_request_roles
