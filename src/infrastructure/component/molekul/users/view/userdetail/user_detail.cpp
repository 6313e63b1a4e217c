/*
 * Loads a user and then lays out the detail page as a row of cards: header, middle and, outside
 * the tree view, activity. A row tap starts a coroutine that waits for the load and pushes the
 * page only on success. The page then follows the controller's tree flag: layoutColumns() empties
 * the row, makes a new middle card and puts the lasting cards back around it. The frame and card
 * helpers are static, so other pages can use them without a UserDetail.
 */
#include "infrastructure/component/molekul/users/view/userdetail/user_detail.h"

#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/molekul/users/view/userdetail/user_detail_activity.h"
#include "infrastructure/component/molekul/users/view/userdetail/user_detail_content.h"
#include "infrastructure/component/molekul/users/view/userdetail/user_detail_tree.h"
#include "infrastructure/component/molekul/users/view/userdetail/user_detail_view.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "platform/navigator.h"
#include "presentation/users/controllers/users_controller.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

constexpr QRgb kPageGrey = 0xFFF5F5F5;

// The arguments are taken by value because the coroutine lives on after the tap handler has
// returned; references would dangle after the wait.
QCoro::Task<> openUser(QPointer<UsersController> c, QString id) {
    if (!c) co_return;
    // Taken before the wait and checked after it, so that a controller that went away meanwhile is
    // not used to open a page.
    const qb::OwnTicket alive = c->ownTicket();
    // False also when another row was tapped since: only that one's page opens.
    const bool loaded = co_await c->loadUserDetail(id);
    if (!alive.lives() || !loaded) co_return;
    qb::Navigator::instance().pushPage([c] { return new UserDetail(c); }, QStringLiteral("userDetail"));
}

}  // namespace

void UserDetail::openFromRow(QPointer<UsersController> controller, const QString& id) {
    // The returned task is dropped on purpose of the call: nobody waits for it, and the coroutine
    // carries on by itself once the load finishes.
    openUser(controller, id);
}

QWidget* UserDetail::card(QWidget* child, int margin, int vertical) {
    auto* inner = new QWidget;
    auto* l = new QVBoxLayout(inner);
    l->setContentsMargins(margin, vertical, margin, vertical);
    l->addWidget(child);
    return new CardVeltaro({.child = inner, .radius = 6, .border = false});
}

QHBoxLayout* UserDetail::frame(QWidget* page, const QString& title) {
    auto* column = GlobalPage::frame(page, {.title = title});
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("userDetailPage"));
    // A plain QWidget does not paint its palette's window colour unless this is set, so the grey
    // would not show.
    body->setAutoFillBackground(true);
    QPalette pal = body->palette();
    pal.setColor(QPalette::Window, KitColor::argb(kPageGrey));
    body->setPalette(pal);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(0);
    column->addWidget(body, 1);
    return row;
}

UserDetail::UserDetail(UsersController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("UserDetail"));
    row_ = frame(this, QStringLiteral("User Detail"));
    header_ = card(new UserDetailView(controller), 25, 10);
    header_->setObjectName(QStringLiteral("userDetailHeaderCard"));
    activity_ = card(new UserDetailActivity(controller), 25, 25);
    activity_->setObjectName(QStringLiteral("userDetailActivityCard"));
    headerGap_ = new QWidget;
    headerGap_->setFixedWidth(16);
    gap_ = new QWidget;
    gap_->setObjectName(QStringLiteral("userDetailActivityGap"));
    // The row's own spacing is 0 and the gaps are widgets, so the gap before the activity card can
    // disappear together with it.
    gap_->setFixedWidth(16);
    // Owned from the start: the tree view leaves the activity column out of the row.
    for (QWidget* w : {header_, headerGap_, gap_, activity_}) w->setParent(row_->parentWidget());
    if (controller) controller->isViewTree.listen(this, [this] { layoutColumns(); });
    layoutColumns();
}

// The side columns depend on the window's width, not this widget's. At 1400 the stretches are 2 :
// 4 : 2, so each side gets about a quarter; at 1200 they are 3 : 4 : 3, about 30 % each. In the
// tree view the activity card is not in the row and its call has no effect.
void UserDetail::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const int share = sideShare(window()->width());
    row_->setStretchFactor(header_, share);
    row_->setStretchFactor(activity_, share);
}

void UserDetail::layoutColumns() {
    UsersController* c = controller_;
    const bool tree = c && c->isViewTree();
    // Does nothing when the mode is unchanged, which would otherwise throw away the middle card's
    // state. On the first call `middle_` is null, so the row is always filled once.
    if (middle_ && tree == treeShown_) return;
    treeShown_ = tree;
    // The items go, the widgets stay (they are children of the row's widget).
    while (row_->count()) delete row_->takeAt(0);
    if (middle_) middle_->deleteLater();
    // The tree panel is made anew each time it is shown, with a fresh tree state.
    QWidget* body = tree ? static_cast<QWidget*>(new UserDetailTree(c)) : new UserDetailContent(c);
    middle_ = card(body, 25, 25);
    middle_->setObjectName(QStringLiteral("userDetailMiddleCard"));
    const int share = sideShare(window() ? window()->width() : width());
    row_->addWidget(header_, share);
    row_->addWidget(headerGap_);
    row_->addWidget(middle_, 4);
    // Leaving the layout does not hide a widget that is still a child of the row's widget, so both
    // are hidden explicitly.
    gap_->setVisible(!tree);
    activity_->setVisible(!tree);
    if (!tree) {
        row_->addWidget(gap_);
        row_->addWidget(activity_, share);
    }
}
