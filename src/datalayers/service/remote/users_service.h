#pragma once
// The REST client of user administration. The REST calls go to `urlApps` with the stored token;
// the energy-data account calls go to `urlSystemData` without one.
#include "datalayers/models/users/list_users_response_model.h"
#include "platform/call_frame.h"

#include <QCoroTask>

class UsersService {
public:
    // Reads both bases from the environment table once.
    UsersService();

    const QString urlApps;
    const QString urlSystemData;

    // One page of 50 users; the search text looks in names and e-mails alike.
    QCoro::Task<std::optional<users::ListUsersResponseModel>> fetchListUsers(int page, QString search,
                                                                            QString orderType,
                                                                            QString orderBy) const;

    // The frame of the REST calls: 200 to 404 decoded, an exception shows the network error.
    qb::CallFrame frame() const;
};
