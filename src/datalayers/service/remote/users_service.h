#pragma once
// The REST client of user administration. The REST calls go to `urlApps` with the stored token;
// the energy-data account calls go to `urlSystemData` (the customer references to
// `urlSystemDataLive`) without one: that service authorises them on its side.
#include "datalayers/models/global/global_response.h"
#include "datalayers/models/users/list_user_request_roles_response_model.h"
#include "datalayers/models/users/list_users_response_model.h"
#include "datalayers/models/users/user_activity_response_model.h"
#include "datalayers/models/users/user_company_response_models.h"
#include "datalayers/models/users/user_detail_request_roles_response_model.h"
#include "datalayers/models/users/user_detail_response_model.h"
#include "platform/call_frame.h"

#include <QCoroTask>

class UsersService {
public:
    // Reads both bases from the environment table once.
    UsersService();

    const QString urlApps;
    const QString urlSystemData;
    const QString urlSystemDataLive;

    // One page of 50 users; the search text looks in names and e-mails alike.
    QCoro::Task<std::optional<users::ListUsersResponseModel>> fetchListUsers(int page, QString search,
                                                                            QString orderType,
                                                                            QString orderBy) const;

    // One user; an empty id sends nothing and gives no reply.
    QCoro::Task<std::optional<users::UsersDetailResponseModel>> fetchDetailUser(const QString& id) const;
    // The latest 10 entries of a user's activity log.
    QCoro::Task<std::optional<users::UserActivityResponseModel>> fetchUserActivity(const QString& userId) const;

    // The energy-data account of an e-mail, the company's customer references, and an account's
    // sign-up (with the configured default password) and removal.
    QCoro::Task<std::optional<users::UserCompanyReponseModel>> fetchDetailCompany(const QString& email) const;
    QCoro::Task<std::optional<users::ListCustomerResponseModel>> fetchListCompany() const;
    QCoro::Task<std::optional<users::GlobalSystemData>> fetchRegisterCompany(const QString& email,
                                                                            const QString& company) const;
    QCoro::Task<std::optional<users::GlobalSystemData>> fetchDeleteCompany(const QString& email) const;

    // One page of 50 role requests of a status ("" for all); the search text looks in names and
    // e-mails alike.
    QCoro::Task<std::optional<users::ListUsersRequestRolesResponseModel>> fetchListUsersRequestRoles(
        int page, QString status, QString search) const;
    // One role request; an empty id sends nothing and gives no reply.
    QCoro::Task<std::optional<users::UsersDetailRequestRolesResponseModel>> fetchDetailUserRequestRoles(
        const QString& id) const;
    // Decides a role request (`status` "Approved" or "Rejected"); an empty id sends nothing.
    QCoro::Task<std::optional<GlobalResponse>> fetchUserRequestConfirmation(const QString& id, const QString& userId,
                                                                           const QString& roleId, const QString& desc,
                                                                           const QString& status,
                                                                           const QString& reason) const;

    // The frame of the REST calls: 200 to 404 decoded, an exception shows the network error.
    qb::CallFrame frame() const;
    // The frame of the energy-data calls on `base`: the same statuses and rule, no token.
    qb::CallFrame systemDataFrame(const QString& base) const;
};
