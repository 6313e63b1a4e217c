#include "presentation/users/controllers/energy_data_account.h"

#include "datalayers/service/remote/users_service.h"
#include "platform/alerts.h"

namespace energyaccount {

QCoro::Task<bool> lookUp(QPointer<QObject> host, const UsersService& service, QString email, Shown shown) {
    const int ticket = shown.latest ? shown.latest->begin() : 0;
    const auto reply = co_await service.fetchDetailCompany(email);
    if (!host || (shown.latest && !shown.latest->isLatest(ticket))) co_return false;
    if (reply && reply->success == true) {
        shown.company = reply->data ? reply->data->company.value_or(QString()) : QString();
        shown.registered = true;
    } else {
        shown.company = QString();
        shown.registered = false;
    }
    co_return true;
}

QCoro::Task<> loadReferences(QPointer<QObject> host, const UsersService& service,
                             qb::RxList<users::CustomerReference>& into, qb::LatestLoad* latest) {
    const int ticket = latest ? latest->begin() : 0;
    const auto reply = co_await service.fetchListCompany();
    if (!host || (latest && !latest->isLatest(ticket))) co_return;
    into.assign(reply && reply->success == true ? reply->data : QList<users::CustomerReference>{});
}

// The follow-up look-up is the host's: its route may have taken the service away meanwhile.
QCoro::Task<bool> signUp(QPointer<QObject> host, const UsersService& service, QString email, QString company) {
    const auto reply = co_await service.fetchRegisterCompany(email, company);
    if (!host || !reply || reply->success != true) co_return false;
    qb::Alerts::instance().success(QStringLiteral("Register Company Successful"));
    co_return true;
}

QCoro::Task<bool> remove(QPointer<QObject> host, const UsersService& service, QString email) {
    const auto reply = co_await service.fetchDeleteCompany(email);
    if (!host || !reply || reply->success != true) co_return false;
    qb::Alerts::instance().success(QStringLiteral("Delete Company Successful"));
    co_return true;
}

}  // namespace energyaccount
