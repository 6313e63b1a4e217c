#pragma once
// The energy-data account of a user, as the users screen and the settings' "Account" page both
// keep it: the look-up of an e-mail's account, the company's customer references, and an
// account's sign-up and removal. Each host passes its own fields; after a reply nothing is
// touched once `host` is gone.
#include "datalayers/models/users/user_company_response_models.h"
#include "platform/latest_load.h"
#include "platform/rx.h"

#include <QCoroTask>
#include <QPointer>

class UsersService;

namespace energyaccount {

// What a host shows of the account it has open.
struct Shown {
    qb::Rx<QString>& company;  // empty when the account has none
    qb::Rx<bool>& registered;
    // Given: a look-up that a newer one has superseded changes nothing.
    qb::LatestLoad* latest = nullptr;
};

// The account of `email` into `shown`; no reply or `success` not true shows it as having none.
// False when the host is gone or a newer look-up has taken over.
QCoro::Task<bool> lookUp(QPointer<QObject> host, const UsersService& service, QString email, Shown shown);

// The company's customer references into `into`; empty when none came. With `latest`, a load
// that a newer one has superseded changes nothing.
QCoro::Task<> loadReferences(QPointer<QObject> host, const UsersService& service,
                             qb::RxList<users::CustomerReference>& into, qb::LatestLoad* latest = nullptr);

// Signs `email` up under `company`; on `success` "Register Company Successful" and true, for the
// host to look the account up again through its own service. A refusal shows nothing.
QCoro::Task<bool> signUp(QPointer<QObject> host, const UsersService& service, QString email, QString company);

// Removes the account of `email`; on `success` "Delete Company Successful" and true. A refusal
// shows nothing.
QCoro::Task<bool> remove(QPointer<QObject> host, const UsersService& service, QString email);

}  // namespace energyaccount
