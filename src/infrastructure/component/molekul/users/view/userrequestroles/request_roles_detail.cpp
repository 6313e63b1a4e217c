/*
 * Opens and lays out the page of one role request. A row tap first has the controller load the
 * request, and the page is pushed only when that succeeds, so its blocks find the record in the
 * controller and are not handed it. The header and the side column on either side of the content
 * share one stretch factor, which follows the window's width.
 */
#include "infrastructure/component/molekul/users/view/userrequestroles/request_roles_detail.h"

#include "infrastructure/component/molekul/users/view/userdetail/user_detail.h"
#include "infrastructure/component/molekul/users/view/userrequestroles/request_roles_detail_activity.h"
#include "infrastructure/component/molekul/users/view/userrequestroles/request_roles_detail_content.h"
#include "infrastructure/component/molekul/users/view/userrequestroles/request_roles_detail_roles.h"
#include "infrastructure/component/molekul/users/view/userrequestroles/request_roles_detail_view.h"
#include "platform/navigator.h"
#include "presentation/users/controllers/users_controller.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

constexpr int kGap = 16;

// Fixes the size only along the given direction; the other one is left to the layout.
QWidget* gap(Qt::Orientation o) {
    auto* g = new QWidget;
    if (o == Qt::Horizontal)
        g->setFixedWidth(kGap);
    else
        g->setFixedHeight(kGap);
    return g;
}

// Takes its arguments by value: the coroutine goes on after openFromRow has returned, when a
// reference to the caller's id could dangle.
QCoro::Task<> openRequest(QPointer<UsersController> c, QString id) {
    if (!c) co_return;
    // Taken before the wait and asked after it, because the controller may go while the request
    // loads.
    const qb::OwnTicket alive = c->ownTicket();
    // False also when another row was tapped since: only that one's page opens.
    const bool loaded = co_await c->openRequestRole(id);
    if (!alive.lives() || !loaded) co_return;
    qb::Navigator::instance().pushPage([c] { return new RequestRolesDetail(c); }, QStringLiteral("requestRolesDetail"));
}

}  // namespace

void RequestRolesDetail::openFromRow(QPointer<UsersController> controller, const QString& id) {
    // Nothing awaits the task: a QCoro::Task starts at once and runs on after its handle is
    // dropped.
    openRequest(controller, id);
}

RequestRolesDetail::RequestRolesDetail(UsersController* controller, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RequestRolesDetail"));
    row_ = UserDetail::frame(this, QStringLiteral("User Request Roles Detail "));
    header_ = UserDetail::card(new RequestRolesDetailView(controller), 25, 10);
    header_->setObjectName(QStringLiteral("requestRolesHeaderCard"));
    auto* content = UserDetail::card(new RequestRolesDetailContent(controller), 25, 25);
    content->setObjectName(QStringLiteral("requestRolesContentCard"));
    side_ = new QWidget;
    side_->setObjectName(QStringLiteral("requestRolesSide"));
    auto* side = new QVBoxLayout(side_);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(0);
    auto* activity = UserDetail::card(new RequestRolesDetailActivity, 25, 25);
    activity->setObjectName(QStringLiteral("requestRolesActivityCard"));
    auto* roles = UserDetail::card(new RequestRolesDetailRoles(controller), 25, 25);
    roles->setObjectName(QStringLiteral("requestRolesRolesCard"));
    side->addWidget(activity, 1);
    side->addWidget(gap(Qt::Vertical));
    side->addWidget(roles, 1);
    // A page without a parent is its own window, so this is only a starting value; resizeEvent
    // sets the share again once the page has its size.
    const int share = UserDetail::sideShare(window() ? window()->width() : width());
    row_->addWidget(header_, share);
    row_->addWidget(gap(Qt::Horizontal));
    row_->addWidget(content, 4);
    row_->addWidget(gap(Qt::Horizontal));
    row_->addWidget(side_, share);
}

void RequestRolesDetail::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Measured on the window, not on the page. The content keeps its factor of 4, so a share of 2
    // would divide the row 2 : 4 : 2 and give the content half of the free width.
    const int share = UserDetail::sideShare(window()->width());
    row_->setStretchFactor(header_, share);
    row_->setStretchFactor(side_, share);
}
