/*
 * Builds one HTTP request per user-administration action and sends it through a qb::CallFrame,
 * which carries the base address and the reply policy. Calls to urlApps use frame() as it is,
 * while the energy-data calls pass through systemDataFrame, which swaps the base and turns
 * authorization off. Calls with an id in their path go through qb::callWithId; the two paged lists
 * are coroutines that give qb::sendReading a reader function for the reply. The object holds
 * nothing but its three constant bases, so its methods share no changing state and can be called
 * in any order.
 */
#include "datalayers/service/remote/users_service.h"

#include "datalayers/domain/config_environments.h"
#include "datalayers/service/remote/id_guard.h"
#include "datalayers/service/remote/reply_reading.h"
#include "platform/settings.h"

using qb::Request;

// The bases are const and filled here, so a later change of environment reaches only a
// UsersService built after it.
UsersService::UsersService()
    : urlApps(ConfigEnvironments::getEnvironments().value(QStringLiteral("urlApps"))),
      urlSystemData(ConfigEnvironments::getEnvironments().value(QStringLiteral("urlSystemData"))),
      urlSystemDataLive(ConfigEnvironments::getEnvironments().value(QStringLiteral("urlSystemDataLive"))) {}

// Returned by value, so a caller such as systemDataFrame can alter its copy without touching other
// calls. The status range is inclusive: a 404 reply still falls inside it, a 405 or a 500 does
// not.
qb::CallFrame UsersService::frame() const {
    return qb::CallFrame(urlApps, qb::CallPolicy{.minStatus = 200, .maxStatus = 404, .alertOnException = true});
}

// The strings are taken by value because a coroutine can be suspended after its caller's arguments
// are gone; by value they live in the coroutine's own state. Keep it so when adding parameters.
QCoro::Task<std::optional<users::ListUsersResponseModel>> UsersService::fetchListUsers(int page, QString search,
                                                                                      QString orderType,
                                                                                      QString orderBy) const {
    // Held as a local so that the frame outlives the co_await below.
    const qb::CallFrame f = frame();
    // No offset is worked out here: page 3 goes out as page=3 with q_paging=50, and the server
    // does the slicing. The one search text fills both q_name and q_email.
    Request r = Request::get(QStringLiteral("access/user/index"), {{"q_paging", QStringLiteral("50")},
                                                                   {"page", QString::number(page)},
                                                                   {"q_name", search},
                                                                   {"q_email", search},
                                                                   {"q_order_type", orderType},
                                                                   {"q_order_by", orderBy}});
    co_return co_await qb::sendReading<users::ListUsersResponseModel>(  // unguarded: returns the reply to its caller
        f, std::move(r), users::list_users::readListUsers);
}

// Starts from frame() and changes two fields, so the status range and the exception alert set
// there hold for the energy-data calls as well.
qb::CallFrame UsersService::systemDataFrame(const QString& base) const {
    qb::CallFrame f = frame();
    f.base = base;
    f.policy.authorization = false;
    return f;
}

QCoro::Task<std::optional<users::UsersDetailResponseModel>> UsersService::fetchDetailUser(const QString& id) const {
    // The id is handed over twice: raw, for the empty check in qb::callWithId, and through
    // qb::seg, as one segment of the path. The request is built before that check runs, but
    // building it sends nothing.
    return qb::callWithId<users::UsersDetailResponseModel>(
        frame(), id, Request::get(QStringLiteral("access/user/") + qb::seg(id) + QStringLiteral("/show")));
}

// The user is chosen by the query value q_user_id and not by the path, so this call does not go
// through qb::callWithId. The role filter is fixed to admin, and page size, order and grouping are
// fixed too.
QCoro::Task<std::optional<users::UserActivityResponseModel>> UsersService::fetchUserActivity(
    const QString& userId) const {
    return frame().call<users::UserActivityResponseModel>(Request::get(QStringLiteral("user/activity/"),
                                                                       {{"q_paging", QStringLiteral("10")},
                                                                        {"q_user_id", userId},
                                                                        {"q_role", QStringLiteral("admin")},
                                                                        {"q_order_by", QStringLiteral("desc")},
                                                                        {"q_group_by", QStringLiteral("created_at")}}));
}

// The e-mail is the key of an energy-data account: the lookup here sends it as a query value,
// while sign-up and removal send it in a JSON body.
QCoro::Task<std::optional<users::UserCompanyReponseModel>> UsersService::fetchDetailCompany(
    const QString& email) const {
    return systemDataFrame(urlSystemData)
        .call<users::UserCompanyReponseModel>(Request::get(QStringLiteral("me_user/"), {{"email", email}}, false));
}

// The one call that uses urlSystemDataLive. The company is a fixed query value, so the list cannot
// be asked for another one without a new parameter.
QCoro::Task<std::optional<users::ListCustomerResponseModel>> UsersService::fetchListCompany() const {
    return systemDataFrame(urlSystemDataLive)
        .call<users::ListCustomerResponseModel>(
            Request::get(QStringLiteral("list-customer"), {{"company", QStringLiteral("veltaro")}}, false));
}

QCoro::Task<std::optional<users::GlobalSystemData>> UsersService::fetchRegisterCompany(const QString& email,
                                                                                       const QString& company) const {
    // The password is configuration, sent only in this body.
    const qb::Json body{{"email", email.toStdString()},
                        {"password", qb::AppSettings::value(QStringLiteral("defaultAccountPassword")).toStdString()},
                        {"company", company.toStdString()}};
    // The setting was read during this call, not in the constructor like the bases. The
    // toStdString conversions give UTF-8, so accented letters in a company name are kept.
    return systemDataFrame(urlSystemData)
        .call<users::GlobalSystemData>(Request::postJson(QStringLiteral("signup_user"), body));
}

QCoro::Task<std::optional<users::GlobalSystemData>> UsersService::fetchDeleteCompany(const QString& email) const {
    // The DELETE carries its target in the body, so the path is the same for each account.
    return systemDataFrame(urlSystemData)
        .call<users::GlobalSystemData>(
            Request::del(QStringLiteral("delete_user"), qb::Json{{"email", email.toStdString()}}));
}

namespace {
// Shared start of the three role-request paths. It ends in a slash, so "index", or an id followed
// by "/show" or "/update", is appended directly.
const QString kRequestAdmin = QStringLiteral("access/user/role/request/admin/");
}  // namespace

// Takes its strings by value for the same reason as fetchListUsers. The status is passed on as
// given, with no special branch for an empty one.
QCoro::Task<std::optional<users::ListUsersRequestRolesResponseModel>> UsersService::fetchListUsersRequestRoles(
    int page, QString status, QString search) const {
    const qb::CallFrame f = frame();
    Request r = Request::get(kRequestAdmin + QStringLiteral("index"), {{"q_paging", QStringLiteral("50")},
                                                                     {"page", QString::number(page)},
                                                                     {"q_status", status},
                                                                     {"q_name", search},
                                                                     {"q_email", search}});
    co_return co_await qb::sendReading<users::ListUsersRequestRolesResponseModel>(  // unguarded: returns the reply to its caller
        f, std::move(r), users::list_request_roles::readListUsersRequestRoles);
}

QCoro::Task<std::optional<users::UsersDetailRequestRolesResponseModel>> UsersService::fetchDetailUserRequestRoles(
    const QString& id) const {
    return qb::callWithId<users::UsersDetailRequestRolesResponseModel>(
        frame(), id, Request::get(kRequestAdmin + qb::seg(id) + QStringLiteral("/show")));
}

QCoro::Task<std::optional<GlobalResponse>> UsersService::fetchUserRequestConfirmation(
    const QString& id, const QString& userId, const QString& roleId, const QString& desc, const QString& status,
    const QString& reason) const {
    // Only the id is checked and placed in the path. The five form values go out as the caller
    // gave them, and the reason is included for an approval too.
    return qb::callWithId<GlobalResponse>(frame(), id,
                                          Request::putForm(kRequestAdmin + qb::seg(id) + QStringLiteral("/update"),
                                                           {{"user_id", userId},
                                                            {"role_id", roleId},
                                                            {"desc", desc},
                                                            {"status", status},
                                                            {"reason", reason}}));
}
