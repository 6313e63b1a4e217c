#include "presentation/users/controllers/users_controller.h"

#include "datalayers/domain/config_environments.h"
#include "datalayers/service/local/cache_manager.h"
#include "datalayers/service/remote/login_service.h"
#include "datalayers/service/remote/users_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "presentation/users/controllers/energy_data_account.h"

#include <QDateTime>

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
    const int ticket = usersLoad_.begin();
    isLoadingUsers = true;
    const int page = pageUsers();
    const QString search = searchUser.text();
    const QString type = orderType();
    const QString by = orderBy();
    const qb::OwnTicket life = own_.ticket();
    const auto reply = co_await usersService_->fetchListUsers(page, search, type, by);
    // A newer load is running: its reply decides the list, and the flag stays on until it ends.
    if (!life.lives() || !usersLoad_.isLatest(ticket)) co_return;
    if (reply && reply->status == true) {
        listUsers.assign(reply->data ? reply->data->data : QList<users::list_users::Datum>{});
        metaUsers = reply->data && reply->data->meta ? *reply->data->meta : PageMeta{};
    }
    isLoadingUsers = false;
}

QCoro::Task<> UsersController::fetchCheckReferral() {
    if (!loginService_) co_return;
    // An empty code is no referral: nothing is asked.
    const QString referral = referralAddUser.text();
    if (referral.isEmpty()) {
        AlertVeltaro::errorSnackBar(QStringLiteral("Referral Not Found"));
        co_return;
    }
    const qb::OwnTicket life = own_.ticket();
    const auto reply = co_await loginService_->fetchCheckReferral(referral);
    if (!life.lives()) co_return;
    if (!reply || reply->status != true) {
        AlertVeltaro::errorSnackBar(QStringLiteral("Referral Not Found"));
        co_return;
    }
    co_await fetchRegister();  // unguarded: the registration's own outcome, the last step
}

QCoro::Task<> UsersController::fetchRegister() {
    if (!loginService_) co_return;
    const qb::OwnTicket life = own_.ticket();
    const auto reply = co_await loginService_->fetchRegister(referralAddUser.text(), emailAddUser.text(),
                                                             passwordAddUser.text(), confirmationPasswordAddUser.text());
    if (!life.lives()) co_return;
    if (reply && reply->status == true)
        AlertVeltaro::validSnackBar(QStringLiteral("You Registered now!"));
    else
        AlertVeltaro::errorSnackBar(QStringLiteral("The email has already been taken."));
}

QCoro::Task<bool> UsersController::fetchDetailUser(qb::RecordTicket life, QString id) {
    const auto reply = co_await usersService_->fetchDetailUser(id);
    if (!life.lives()) co_return false;
    if (!reply || reply->status != true) co_return false;
    user_.detailUser.set(life, reply->data.value_or(users::DetailUser{}));
    co_return true;
}

QCoro::Task<> UsersController::fetchUserActivity(qb::RecordTicket life) {
    const auto reply = co_await usersService_->fetchUserActivity(user_.idUser());
    if (!life.lives()) co_return;
    if (!reply || reply->status != true) co_return;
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
    user_.listUserActivity.assign(life, list);
}

QCoro::Task<> UsersController::fetchDetailCompany(qb::RecordTicket life, QString mail) {
    if (!usersService_) co_return;
    const int ticket = accountLoad_.begin();
    const auto account = co_await energyaccount::lookUp(*usersService_, std::move(mail));
    if (!life.lives() || !accountLoad_.isLatest(ticket)) co_return;
    user_.companyUser.set(life, account.company);
    user_.isCompanyRegistered.set(life, account.registered);
}

QCoro::Task<> UsersController::fetchListCompany() {
    if (!usersService_) co_return;
    const qb::OwnTicket life = own_.ticket();
    auto rows = co_await energyaccount::loadReferences(*usersService_);
    if (!life.lives()) co_return;
    listCustomerReference.assign(std::move(rows));
}

QCoro::Task<> UsersController::fetchRegisterCompany() {
    if (!usersService_) co_return;
    const qb::RecordTicket life = userRecord_.ticket();
    const QString mail = user_.email();
    const bool taken = co_await energyaccount::signUp(*usersService_, mail, selectedCustomerReference());
    // The sign-up showed its own outcome; the look-up again only for the user it was made for.
    if (!life.lives() || !taken) co_return;
    co_await fetchDetailCompany(life, mail);  // unguarded: the look-up guards its own writes, the last step
}

QCoro::Task<> UsersController::fetchDeleteCompany() {
    if (!usersService_) co_return;
    const qb::RecordTicket life = userRecord_.ticket();
    const QString mail = user_.email();
    const bool taken = co_await energyaccount::remove(*usersService_, mail);
    if (!life.lives() || !taken) co_return;
    co_await fetchDetailCompany(life, mail);  // unguarded: the look-up guards its own writes, the last step
}

QCoro::Task<bool> UsersController::loadUserDetail(QString id) {
    if (!usersService_ || id.isEmpty()) co_return false;
    // Nothing of the user opened before may show on this user's page, nor may its replies
    // still under way write.
    const qb::RecordTicket life = userRecord_.open();
    isLoadingUserDetail = true;
    const bool loaded = co_await fetchDetailUser(life, id);
    if (!life.lives()) co_return false;
    if (!loaded) {
        isLoadingUserDetail = false;
        co_return false;
    }
    user_.idUser.set(life, id);
    const QString mail = user_.detailUser().email.value_or(QString());
    user_.email.set(life, mail);
    if (!mail.isEmpty()) {
        co_await fetchDetailCompany(life, mail);
        if (!life.lives()) co_return false;
    }
    co_await fetchUserActivity(life);
    if (!life.lives()) co_return false;
    isLoadingUserDetail = false;
    co_return true;
}

QCoro::Task<> UsersController::fetchListUsersRequestRoles() {
    if (!usersService_) co_return;
    const qb::OwnTicket life = own_.ticket();
    const int ticket = requestRolesLoad_.begin();
    isLoadingRequestRoles = true;
    const auto reply =
        co_await usersService_->fetchListUsersRequestRoles(pageRequestRoles(), statusRequestRole(), searchRequestRole.text());
    // As the user list: the latest load started decides the rows and ends the loading state.
    if (!life.lives() || !requestRolesLoad_.isLatest(ticket)) co_return;
    if (reply && reply->status == true) {
        listRequestRoles.assign(reply->data ? reply->data->data : QList<users::list_request_roles::Datum>{});
        metaRequestRoles = reply->data && reply->data->meta ? *reply->data->meta : PageMeta{};
    }
    isLoadingRequestRoles = false;
}

QCoro::Task<bool> UsersController::fetchDetailUserRequestRoles(qb::RecordTicket life, QString id) {
    const int ticket = requestRoleLoad_.begin();
    isLoadingUserDetail = true;
    const auto reply = co_await usersService_->fetchDetailUserRequestRoles(id);
    // A reload that a newer one has superseded, or of a request left behind, writes nothing.
    if (!life.lives() || !requestRoleLoad_.isLatest(ticket)) co_return false;
    const bool loaded = reply && reply->status == true;
    if (loaded) request_.detailRequestRole.set(life, reply->data.value_or(users::RequestRole{}));
    isLoadingUserDetail = false;
    co_return loaded;
}

QCoro::Task<bool> UsersController::openRequestRole(QString id) {
    if (!usersService_ || id.isEmpty()) co_return false;
    // Nothing of the request opened before can be shown or decided under this request's id.
    const qb::RecordTicket life = requestRecord_.open();
    const bool loaded = co_await fetchDetailUserRequestRoles(life, id);
    if (!life.lives() || !loaded) co_return false;
    request_.idRequestRole.set(life, id);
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
    const QString id = request_.idRequestRole();
    // One request's user and role are never sent under another request's id.
    if (id.isEmpty() || userId.isEmpty() || roleId.isEmpty() || request_.detailRequestRole().id != id) co_return;
    const qb::OwnTicket own = own_.ticket();
    const qb::RecordTicket life = requestRecord_.ticket();
    const auto reply = co_await usersService_->fetchUserRequestConfirmation(
        id, userId, roleId,
        approve ? QStringLiteral("Request New Roles Approved") : QStringLiteral("Request New Roles Rejected"),
        approve ? QStringLiteral("Approved") : QStringLiteral("Rejected"),
        approve ? QStringLiteral("Request Roles Approved") : QStringLiteral("Request Roles Rejected"));
    // The decision's own outcome shows whatever request is open now.
    if (!own.lives()) co_return;
    if (!reply || reply->status != true) co_return;
    AlertVeltaro::validSnackBar(approve ? QStringLiteral("Request New Roles Approved Successful")
                                        : QStringLiteral("Request New Roles Rejected Successful"));
    // Side by side; the list keeps its page, filter and search.
    if (life.lives()) fetchDetailUserRequestRoles(life, id);
    fetchListUsersRequestRoles();
}
