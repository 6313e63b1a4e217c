// The "Account" page's operations: the user list, registering an account, and its energy-data
// company link.
#include "presentation/settingadmin/controllers/settingadmin_controller.h"

#include "datalayers/service/remote/login_service.h"
#include "datalayers/service/remote/users_service.h"
#include "platform/alerts.h"
#include "platform/settings.h"
#include "presentation/users/controllers/energy_data_account.h"

// The user list and its page and search are the screen's: free fields.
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
    const qb::OwnTicket own = ownTicket();
    // The account registered becomes the open row's, unless another row opened meanwhile.
    const qb::RecordTicket life = editedRow.ticket();
    const QString email = registerEmail.text();
    // The setting goes out as password and confirmation and nowhere else.
    const QString password = qb::AppSettings::value(QStringLiteral("defaultAccountPassword"));
    const auto reply =
        co_await loginService_->fetchRegister(getReferral().value_or(QString()), email, password, password);
    // The registration's own outcome, whatever row is open now.
    if (!own.lives()) co_return false;
    // A failed request has had the service's network message first.
    if (!reply || reply->status != true) {
        qb::Alerts::instance().failed(QStringLiteral("The email has already been taken."));
        co_return false;
    }
    // Created: what the look-ups give only decides what the status dialog shows.
    qb::Alerts::instance().success(QStringLiteral("Account Created"));
    co_await fetchListCompany();
    if (!life.lives()) co_return false;
    // Named just before its look-up starts, so the latest look-up is always of the account named.
    edited.accountEmail.set(life, email);
    const bool current = co_await fetchDetailCompany(email);
    if (!life.lives()) co_return false;
    co_return current;
}

QCoro::Task<> SettingadminController::fetchListCompany() {
    if (!usersService_) co_return;
    const qb::OwnTicket own = ownTicket();
    auto rows = co_await energyaccount::loadReferences(*usersService_);
    if (!own.lives()) co_return;
    // The companies to choose from are the screen's, not a row's: a free field.
    listCompany.assign(std::move(rows));
}

QCoro::Task<bool> SettingadminController::fetchDetailCompany(QString email) {
    if (!usersService_) co_return false;
    // The account of the open row; a look-up that a newer one has superseded changes nothing.
    const qb::RecordTicket life = editedRow.ticket();
    const int ticket = accountLoad_.begin();
    const auto account = co_await energyaccount::lookUp(*usersService_, std::move(email));
    if (!life.lives() || !accountLoad_.isLatest(ticket)) co_return false;
    edited.accountCompany.set(life, account.company);
    edited.hasCompany.set(life, account.registered);
    co_return true;
}

QCoro::Task<> SettingadminController::fetchRegisterCompany() {
    if (!usersService_) co_return;
    // The sign-up reports itself; its look-up is the account's only while its row is still open.
    const qb::RecordTicket life = editedRow.ticket();
    const QString email = edited.accountEmail();
    const bool taken = co_await energyaccount::signUp(*usersService_, email, companyName());
    if (!life.lives() || !taken) co_return;
    co_await fetchDetailCompany(email);  // unguarded: the last step; the look-up guards its own writes
}

QCoro::Task<> SettingadminController::fetchDeleteCompany() {
    if (!usersService_) co_return;
    const qb::RecordTicket life = editedRow.ticket();
    const QString email = edited.accountEmail();
    const bool taken = co_await energyaccount::remove(*usersService_, email);
    if (!life.lives() || !taken) co_return;
    fetchDetailCompany(email);
}
