// The "Account" page's operations: the user list, registering an account, and its energy-data
// company link.
#include "presentation/settingadmin/controllers/settingadmin_controller.h"

#include "datalayers/service/remote/login_service.h"
#include "datalayers/service/remote/users_service.h"
#include "platform/alerts.h"
#include "platform/settings.h"
#include "presentation/users/controllers/energy_data_account.h"

QCoro::Task<> SettingadminController::fetchListUsers() {
    if (!usersService_) co_return;
    QPointer<SettingadminController> self(this);
    const int ticket = usersLoad_.begin();
    const auto reply = co_await usersService_->fetchListUsers(pageUsers(), searchUsers.text(), QString(), QString());
    // A newer page or search decides the table.
    if (!self || !usersLoad_.isLatest(ticket) || !reply || reply->status != true) co_return;
    listUsers.assign(reply->data ? reply->data->data : QList<users::list_users::Datum>{});
    metaUsers = reply->data && reply->data->meta ? *reply->data->meta : PageMeta{};
}

QCoro::Task<bool> SettingadminController::fetchRegisterAccount() {
    if (!loginService_ || !usersService_) co_return false;
    QPointer<SettingadminController> self(this);
    const QString email = registerEmail.text();
    // The setting goes out as password and confirmation and nowhere else.
    const QString password = qb::AppSettings::value(QStringLiteral("defaultAccountPassword"));
    const auto reply =
        co_await loginService_->fetchRegister(getReferral().value_or(QString()), email, password, password);
    if (!self) co_return false;
    // A failed request has had the service's network message first.
    if (!reply || reply->status != true) {
        qb::Alerts::instance().failed(QStringLiteral("The email has already been taken."));
        co_return false;
    }
    // Created: what the look-ups give only decides what the status dialog shows.
    qb::Alerts::instance().success(QStringLiteral("Account Created"));
    co_await fetchListCompany();
    if (!self) co_return false;
    // Named just before its look-up starts, so the latest look-up is always of the account named.
    accountEmail = email;
    co_return co_await fetchDetailCompany(email);
}

QCoro::Task<> SettingadminController::fetchListCompany() {
    if (!usersService_) co_return;
    QPointer<SettingadminController> self(this);
    auto rows = co_await energyaccount::loadReferences(*usersService_);
    if (!self) co_return;
    listCompany.assign(std::move(rows));
}

QCoro::Task<bool> SettingadminController::fetchDetailCompany(QString email) {
    if (!usersService_) co_return false;
    QPointer<SettingadminController> self(this);
    // A look-up that a newer one has superseded changes nothing.
    const int ticket = accountLoad_.begin();
    const auto account = co_await energyaccount::lookUp(*usersService_, std::move(email));
    if (!self || !accountLoad_.isLatest(ticket)) co_return false;
    accountCompany = account.company;
    hasCompany = account.registered;
    co_return true;
}

QCoro::Task<> SettingadminController::fetchRegisterCompany() {
    if (!usersService_) co_return;
    QPointer<SettingadminController> self(this);
    const QString email = accountEmail();
    const bool taken = co_await energyaccount::signUp(*usersService_, email, companyName());
    if (!self || !taken) co_return;
    co_await fetchDetailCompany(email);
}

QCoro::Task<> SettingadminController::fetchDeleteCompany() {
    if (!usersService_) co_return;
    QPointer<SettingadminController> self(this);
    const QString email = accountEmail();
    const bool taken = co_await energyaccount::remove(*usersService_, email);
    if (!self || !taken) co_return;
    fetchDetailCompany(email);
}
