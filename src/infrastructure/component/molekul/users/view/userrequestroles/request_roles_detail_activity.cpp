/*
 * Stacks a heading and its line, made by the same helper as the "Role Approval" block so that both
 * cards of the side column match, over a stretch that holds them at the top.
 */
#include "infrastructure/component/molekul/users/view/userrequestroles/request_roles_detail_activity.h"

#include "infrastructure/component/molekul/users/view/userrequestroles/request_roles_detail_roles.h"

#include <QVBoxLayout>

RequestRolesDetailActivity::RequestRolesDetailActivity(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RequestRolesDetailActivity"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    RequestRolesDetailRoles::addHeading(column, QStringLiteral("Activity"), "requestRolesActivityHeading");
    column->addStretch();
}
