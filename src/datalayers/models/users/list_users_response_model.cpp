/*
 * Wraps the generic JSON conversion of the user list in two plain functions, one for each
 * direction.
 */
#include "datalayers/models/users/list_users_response_model.h"

namespace users::list_users {

std::optional<ListUsersResponseModel> readListUsers(const qb::Json& j) {
    return qb::fromJson<ListUsersResponseModel>(j);
}

qb::Json writeListUsers(const ListUsersResponseModel& reply) {
    return qb::toJson(reply);
}

}  // namespace users::list_users
