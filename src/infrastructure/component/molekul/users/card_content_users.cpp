/*
 * Shows one pane at a time, picked by the controller's menu index: the user list for 0, the role
 * requests for 1, and a HideWidget for any other value or when there is no controller. Each change
 * of the index runs rebuild(), which replaces the old pane with a new one.
 */
#include "infrastructure/component/molekul/users/card_content_users.h"

#include "infrastructure/component/atom/hidewidget/hide_widget.h"
#include "infrastructure/component/molekul/users/view/userlist/user_list_view.h"
#include "infrastructure/component/molekul/users/view/userrequestroles/request_roles_view.h"
#include "presentation/users/controllers/users_controller.h"

#include <QVBoxLayout>

CardContentUsers::CardContentUsers(UsersController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("CardContentUsers"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    rebuild();
    if (controller) controller->menuIndex.listen(this, [this] { rebuild(); });
}

void CardContentUsers::rebuild() {
    const int index = controller_ ? controller_->menuIndex() : -1;
    // Setting the same index again keeps the pane. `shownIndex_` starts at -2, so the first call
    // builds one even for -1.
    if (index == shownIndex_) return;
    shownIndex_ = index;
    if (current_) current_->deleteLater();
    // The lists keep their search, order and page in the controller, so they can be rebuilt.
    if (index == 0)
        current_ = new UserListView(controller_);
    else if (index == 1)
        current_ = new RequestRolesView(controller_);
    else
        current_ = new HideWidget;
    layout()->addWidget(current_);
}
