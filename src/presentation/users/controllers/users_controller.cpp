#include "presentation/users/controllers/users_controller.h"

#include "datalayers/domain/config_environments.h"
#include "datalayers/service/local/cache_manager.h"
#include "datalayers/service/remote/login_service.h"
#include "datalayers/service/remote/users_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "presentation/users/controllers/energy_data_account.h"

#include <QDateTime>
#include <QPointer>

#include <algorithm>

UsersController::UsersController(QObject* parent) : qb::Controller(parent) {}

UsersController::~UsersController() = default;

void UsersController::onInit() {
    // The home menu offers "/users" to administrators only; a route reached otherwise loads
    // nothing (the back end checks the role as well).
    isAllowed = CacheManager().getRoles().value_or(QString()) == u"Administrator";
    if (!isAllowed()) return;
    loginService_ = std::make_unique<LoginService>(ConfigEnvironments::getEnvironments().value(QStringLiteral("urlApps")));
    usersService_ = std::make_unique<UsersService>();
    fetchListUsers();
    fetchListCompany();
}

QCoro::Task<> UsersController::fetchListUsers() {
    if (!usersService_) co_return;
    QPointer<UsersController> self(this);
    const int ticket = usersLoad_.begin();
    isLoadingUsers = true;
    const int page = pageUsers();
    const QString search = searchUser.text();
    const QString type = orderType();
    const QString by = orderBy();
    const auto reply = co_await usersService_->fetchListUsers(page, search, type, by);
    if (!self) co_return;
    // A newer load is running: its reply decides the list, and the flag stays on until it ends.
    if (!usersLoad_.isLatest(ticket)) co_return;
    if (reply && reply->status == true) {
        listUsers.assign(reply->data ? reply->data->data : QList<users::list_users::Datum>{});
        metaUsers = reply->data && reply->data->meta ? *reply->data->meta : PageMeta{};
    }
    isLoadingUsers = false;
}

QCoro::Task<> UsersController::fetchCheckReferral() {
    if (!loginService_) co_return;
    QPointer<UsersController> self(this);
    // An empty code is no referral: nothing is asked.
    const QString referral = referralAddUser.text();
    std::optional<GlobalResponse> reply;
    if (!referral.isEmpty()) reply = co_await loginService_->fetchCheckReferral(referral);
    if (!self) co_return;
    if (!reply || reply->status != true) {
        AlertVeltaro::errorSnackBar(QStringLiteral("Referral Not Found"));
        co_return;
    }
    co_await fetchRegister();
}

QCoro::Task<> UsersController::fetchRegister() {
    if (!loginService_) co_return;
    QPointer<UsersController> self(this);
    const auto reply = co_await loginService_->fetchRegister(referralAddUser.text(), emailAddUser.text(),
                                                             passwordAddUser.text(), confirmationPasswordAddUser.text());
    if (!self) co_return;
    if (reply && reply->status == true)
        AlertVeltaro::validSnackBar(QStringLiteral("You Registered now!"));
    else
        AlertVeltaro::errorSnackBar(QStringLiteral("The email has already been taken."));
}

QCoro::Task<bool> UsersController::fetchDetailUser(QString id) {
    if (!usersService_ || id.isEmpty()) co_return false;
    QPointer<UsersController> self(this);
    isLoadingUserDetail = true;
    const auto reply = co_await usersService_->fetchDetailUser(id);
    if (!self || !reply || reply->status != true) co_return false;
    detailUser = reply->data.value_or(users::DetailUser{});
    co_return true;
}

QCoro::Task<> UsersController::fetchUserActivity() {
    if (!usersService_) co_return;
    QPointer<UsersController> self(this);
    const int ticket = activityLoad_.begin();
    const auto reply = co_await usersService_->fetchUserActivity(idUser());
    if (!self || !activityLoad_.isLatest(ticket) || !reply || reply->status != true) co_return;
    QList<users::Activity> list = reply->data ? reply->data->data : QList<users::Activity>{};
    // Newest first. An entry whose time is empty or unreadable compares equal to every other: it
    // keeps its place, and the dated entries are ordered among themselves around it.
    QList<qsizetype> places;
    QList<std::pair<QDateTime, users::Activity>> dated;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString t = list[i].createdAt.value_or(QString());
        const auto when = t.isEmpty() ? std::nullopt : qb::parseIsoDateTime(t.toStdString());
        if (!when) continue;
        places.append(i);
        dated.append({*when, list[i]});
    }
    std::stable_sort(dated.begin(), dated.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    for (qsizetype k = 0; k < places.size(); ++k) list[places[k]] = dated[k].second;
    listUserActivity.assign(list);
}

QCoro::Task<> UsersController::fetchDetailCompany(QString mail) {
    if (!usersService_) co_return;
    co_await energyaccount::lookUp(this, *usersService_, std::move(mail), {companyUser, isCompanyRegistered});
}

QCoro::Task<> UsersController::fetchListCompany() {
    if (!usersService_) co_return;
    co_await energyaccount::loadReferences(this, *usersService_, listCustomerReference, &referencesLoad_);
}

QCoro::Task<> UsersController::fetchRegisterCompany() {
    if (!usersService_) co_return;
    QPointer<UsersController> self(this);
    const QString mail = email();
    const bool taken = co_await energyaccount::signUp(this, *usersService_, mail, selectedCustomerReference());
    if (!self || !taken) co_return;
    co_await fetchDetailCompany(mail);
}

QCoro::Task<> UsersController::fetchDeleteCompany() {
    if (!usersService_) co_return;
    QPointer<UsersController> self(this);
    const QString mail = email();
    const bool taken = co_await energyaccount::remove(this, *usersService_, mail);
    if (!self || !taken) co_return;
    fetchDetailCompany(mail);
}

QCoro::Task<bool> UsersController::loadUserDetail(QString id) {
    if (!usersService_ || id.isEmpty()) co_return false;
    QPointer<UsersController> self(this);
    // Nothing of the user opened before may show on this user's page.
    detailUser = users::DetailUser{};
    listUserActivity.clear();
    companyUser = QString();
    isCompanyRegistered = false;
    isLoadingUserDetail = true;
    const bool loaded = co_await fetchDetailUser(id);
    if (!self) co_return false;
    if (!loaded) {
        isLoadingUserDetail = false;
        co_return false;
    }
    idUser = id;
    email = detailUser().email.value_or(QString());
    if (!email().isEmpty()) {
        co_await fetchDetailCompany(email());
        if (!self) co_return false;
    }
    co_await fetchUserActivity();
    if (!self) co_return false;
    isLoadingUserDetail = false;
    co_return true;
}

QCoro::Task<> UsersController::fetchListUsersRequestRoles() {
    if (!usersService_) co_return;
    QPointer<UsersController> self(this);
    const int ticket = requestRolesLoad_.begin();
    isLoadingRequestRoles = true;
    const auto reply =
        co_await usersService_->fetchListUsersRequestRoles(pageRequestRoles(), statusRequestRole(), searchRequestRole.text());
    if (!self) co_return;
    // As the user list: the latest load started decides the rows and ends the loading state.
    if (!requestRolesLoad_.isLatest(ticket)) co_return;
    if (reply && reply->status == true) {
        listRequestRoles.assign(reply->data ? reply->data->data : QList<users::list_request_roles::Datum>{});
        metaRequestRoles = reply->data && reply->data->meta ? *reply->data->meta : PageMeta{};
    }
    isLoadingRequestRoles = false;
}

QCoro::Task<bool> UsersController::fetchDetailUserRequestRoles(QString id) {
    if (!usersService_ || id.isEmpty()) co_return false;
    QPointer<UsersController> self(this);
    if (detailRequestRole().id != id) detailRequestRole = users::RequestRole{};
    const int ticket = requestRoleLoad_.begin();
    isLoadingUserDetail = true;
    const auto reply = co_await usersService_->fetchDetailUserRequestRoles(id);
    if (!self) co_return false;
    // A reload of a request left behind must not overwrite the one opened since.
    if (!requestRoleLoad_.isLatest(ticket)) co_return false;
    const bool loaded = reply && reply->status == true;
    if (loaded) detailRequestRole = reply->data.value_or(users::RequestRole{});
    isLoadingUserDetail = false;
    co_return loaded;
}

QCoro::Task<bool> UsersController::openRequestRole(QString id) {
    if (!usersService_ || id.isEmpty()) co_return false;
    QPointer<UsersController> self(this);
    const bool loaded = co_await fetchDetailUserRequestRoles(id);
    if (!self || !loaded) co_return false;
    idRequestRole = id;
    co_return true;
}

QCoro::Task<> UsersController::fetchUserRequestConfirmationApproved(QString userId, QString roleId) {
    return confirmRequestRole(std::move(userId), std::move(roleId), true);
}

QCoro::Task<> UsersController::fetchUserRequestConfirmationRejected(QString userId, QString roleId) {
    return confirmRequestRole(std::move(userId), std::move(roleId), false);
}

QCoro::Task<> UsersController::confirmRequestRole(QString userId, QString roleId, bool approve) {
    if (!usersService_) co_return;
    const QString id = idRequestRole();
    // One request's user and role are never sent under another request's id.
    if (id.isEmpty() || userId.isEmpty() || roleId.isEmpty() || detailRequestRole().id != id) co_return;
    QPointer<UsersController> self(this);
    const auto reply = co_await usersService_->fetchUserRequestConfirmation(
        id, userId, roleId,
        approve ? QStringLiteral("Request New Roles Approved") : QStringLiteral("Request New Roles Rejected"),
        approve ? QStringLiteral("Approved") : QStringLiteral("Rejected"),
        approve ? QStringLiteral("Request Roles Approved") : QStringLiteral("Request Roles Rejected"));
    if (!self || !reply || reply->status != true) co_return;
    AlertVeltaro::validSnackBar(approve ? QStringLiteral("Request New Roles Approved Successful")
                                        : QStringLiteral("Request New Roles Rejected Successful"));
    // Side by side; the list keeps its page, filter and search.
    fetchDetailUserRequestRoles(id);
    fetchListUsersRequestRoles();
}
