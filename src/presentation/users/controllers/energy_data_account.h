#pragma once
// The energy-data account of a user, as the users screen and the settings' "Account" page both
// keep it: the look-up of an e-mail's account, the company's customer references, and an
// account's sign-up and removal. Each returns what came; the host writes its own fields under its
// own guard.
#include "datalayers/models/users/user_company_response_models.h"

#include <QCoroTask>
#include <QList>
#include <QString>

class UsersService;

namespace energyaccount {

// An e-mail's account as the look-up found it.
struct Account {
    QString company;  // empty when the account has none
    bool registered = false;
};

// The account of `email`; no reply or `success` not true is an account of none.
QCoro::Task<Account> lookUp(const UsersService& service, QString email);

// The company's customer references; empty when none came.
QCoro::Task<QList<users::CustomerReference>> loadReferences(const UsersService& service);

// Signs `email` up under `company`; on `success` "Register Company Successful" and true, for the
// host to look the account up again through its own service. A refusal shows nothing.
QCoro::Task<bool> signUp(const UsersService& service, QString email, QString company);

// Removes the account of `email`; on `success` "Delete Company Successful" and true. A refusal
// shows nothing.
QCoro::Task<bool> remove(const UsersService& service, QString email);

}  // namespace energyaccount
