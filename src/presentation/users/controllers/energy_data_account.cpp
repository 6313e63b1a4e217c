#include "presentation/users/controllers/energy_data_account.h"

#include "datalayers/service/remote/users_service.h"
#include "platform/alerts.h"

namespace energyaccount {

QCoro::Task<Account> lookUp(const UsersService& service, QString email) {
    const auto reply = co_await service.fetchDetailCompany(email);  // unguarded: returns the reply to its caller
    if (!reply || reply->success != true) co_return Account{};
    co_return Account{reply->data ? reply->data->company.value_or(QString()) : QString(), true};
}

QCoro::Task<QList<users::CustomerReference>> loadReferences(const UsersService& service) {
    const auto reply = co_await service.fetchListCompany();  // unguarded: returns the reply to its caller
    co_return reply && reply->success == true ? reply->data : QList<users::CustomerReference>{};
}

// The follow-up look-up is the host's: its route may have taken the service away meanwhile.
QCoro::Task<bool> signUp(const UsersService& service, QString email, QString company) {
    const auto reply = co_await service.fetchRegisterCompany(email, company);  // unguarded: the sign-up's own outcome
    if (!reply || reply->success != true) co_return false;
    qb::Alerts::instance().success(QStringLiteral("Register Company Successful"));
    co_return true;
}

QCoro::Task<bool> remove(const UsersService& service, QString email) {
    const auto reply = co_await service.fetchDeleteCompany(email);  // unguarded: the removal's own outcome
    if (!reply || reply->success != true) co_return false;
    qb::Alerts::instance().success(QStringLiteral("Delete Company Successful"));
    co_return true;
}

}  // namespace energyaccount
