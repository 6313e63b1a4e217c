/*
 * Builds the "/users" page on construction: it frames the page, looks the controller up in the
 * registry, then either shows a blank notice and stops, or listens to the three loading flags and
 * adds the users block. The controller must be registered beforehand, because a missing one is
 * treated like a refused role.
 */
#include "presentation/users/users_screen.h"

#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "infrastructure/component/organism/users/organism_users.h"
#include "platform/registry.h"
#include "presentation/users/controllers/users_controller.h"

#include <QVBoxLayout>

UsersScreen::UsersScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("usersScreen"));
    controller_ = qb::Registry::instance().find<UsersController>();
    auto* column = GlobalPage::frame(this, {.title = QStringLiteral("Users")});
    appBar_ = findChild<GlobalAppBar*>();
    if (!controller_ || !controller_->isAllowed()) {
        auto* blank = new ScreenBlank({.title = QStringLiteral("Users"),
                                       .desc = QStringLiteral("This page is for administrators only.")});
        blank->setObjectName(QStringLiteral("usersNotAllowed"));
        column->addWidget(blank, 1);
        // Nothing below runs without a controller, so the raw pointer taken next is not null.
        return;
    }
    UsersController* c = controller_;
    // Busy while a list or a detail loads: the back arrow (and every way back) waits.
    auto busy = [this, c] {
        if (appBar_) appBar_->setLoading(c->isLoadingUsers() || c->isLoadingRequestRoles() || c->isLoadingUserDetail());
    };
    c->isLoadingUsers.listen(this, busy);
    c->isLoadingRequestRoles.listen(this, busy);
    c->isLoadingUserDetail.listen(this, busy);
    // Called once by hand to cover a load already under way before the listeners were attached.
    busy();
    column->addWidget(new OrganismUsers(c), 1);
}
