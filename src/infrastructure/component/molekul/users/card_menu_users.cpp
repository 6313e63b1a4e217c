/*
 * Builds the two menu entries and keeps the highlight in step with the controller's menu index. A
 * tap goes through select(), which prepares the chosen list and then writes the index; that write
 * notifies highlight(), so a tap never colours an entry itself.
 */
#include "infrastructure/component/molekul/users/card_menu_users.h"

#include "infrastructure/component/atom/menuitem/menu_item.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/ion/text.h"
#include "presentation/users/controllers/users_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
// The label and name arrays are read by the same position, and that position is also the menu
// index passed to select().
constexpr QRgb kSelected = 0xFF3F3F3F;
const char* const kLabels[] = {"User List", "Request Role"};
const char* const kNames[] = {"usersMenuUserList", "usersMenuRequestRole"};
}  // namespace

CardMenuUsers::CardMenuUsers(UsersController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("CardMenuUsers"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 20, 0, 20);
    column->setSpacing(0);
    auto* heading = new KitLabel(QStringLiteral("Menu"));
    heading->setObjectName(QStringLiteral("usersMenuHeading"));
    headingB3.copyWith(KitColor::white).applyTo(heading);
    heading->setContentsMargins(20, 0, 20, 0);
    column->addWidget(heading);
    paddingItem.addTo(column);
    for (int i = 0; i < 2; ++i) {
        // The tap captures a guarded pointer by value, so a tap after the controller is gone
        // reaches select() as null and does nothing.
        auto* item = new MenuItem({.icon = QStringLiteral("assets/icons/ic_list.svg"),
                                   .label = QString::fromLatin1(kLabels[i]),
                                   .onTap = [c = controller_, i] { select(c, i); }});
        item->setObjectName(QString::fromLatin1(kNames[i]));
        column->addWidget(item);
        items_.append(item);
    }
    column->addStretch();
    highlight();
    if (controller) controller->menuIndex.listen(this, [this] { highlight(); });
}

void CardMenuUsers::highlight() {
    // Without a controller -1 matches no entry, so all are transparent.
    const int selected = controller_ ? controller_->menuIndex() : -1;
    for (int i = 0; i < items_.size(); ++i) {
        // Starts from the item's current look, so only the background changes.
        KitButton::Look look = items_[i]->look();
        look.background = KitColor::argb(i == selected ? kSelected : KitColor::transparent);
        items_[i]->setLook(look);
    }
}

// Resets the search and returns to page 1 before fetching, so that the request starts from the
// fresh state. The index is written last: its listeners run once the list has been prepared. A
// user who is not allowed changes nothing, not even the highlight.
void CardMenuUsers::select(UsersController* c, int index) {
    if (!c || !c->isAllowed()) return;
    if (index == 0) {
        c->searchUser.renew();
        c->pageUsers = 1;
        c->fetchListUsers();
    } else if (index == 1) {
        // The status filter stays as chosen.
        c->searchRequestRole.renew();
        c->pageRequestRoles = 1;
        c->fetchListUsersRequestRoles();
    }
    c->menuIndex = index;
}
