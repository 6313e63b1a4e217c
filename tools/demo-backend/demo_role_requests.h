#pragma once
// The demo's role requests, one store for the whole run: the own profile files and withdraws
// them, the users screen reads and decides the same requests.
#include "platform/record.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct DemoRoleRequest {
    QString id;
    QByteArray account;  // the demo account that filed it ("sales")
    QString roleId;
    QString status;      // "Open", "Canceled", "Approved" or "Rejected"
    QString createdAt;
    QString updatedAt;
};

QList<DemoRoleRequest>& demoRoleRequests();
// A request as the back end sends it, with its role, the role's group and the requesting user.
qb::Json demoRoleRequestJson(const DemoRoleRequest& request);
