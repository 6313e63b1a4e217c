/*
 * Builds the column from the controller's current request and builds it again whenever that value
 * changes. The constructor makes the layout, subscribes rebuild() and then runs it once, so a
 * request that is already loaded shows without waiting for a change. Each rebuild empties the
 * layout before it adds the rows, so no widget state carries over from one request to the next. A
 * request without a user or a role keeps its rows, with blank texts.
 */
#include "infrastructure/component/molekul/users/view/userrequestroles/request_roles_detail_view.h"

#include "infrastructure/component/atom/avatar/network_avatar.h"
#include "infrastructure/component/atom/formlist/form_list.h"
#include "infrastructure/component/atom/label/elided_title.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "presentation/users/controllers/users_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QLayoutItem>
#include <QVBoxLayout>

// A missing first name drops the other two as well. "Ana", none, "Lee" gives "Ana Lee " with the
// trailing blank; a middle name that is present but empty takes the last branch and gives two
// blanks between "Ana" and "Lee".
QString RequestRolesDetailView::headerName(const std::optional<QString>& first, const std::optional<QString>& middle,
                                           const std::optional<QString>& last) {
    if (!first) return QString();
    if (!middle) return *first + u' ' + last.value_or(QString()) + u' ';
    return *first + u' ' + *middle + u' ' + last.value_or(QString());
}

RequestRolesDetailView::RequestRolesDetailView(UsersController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("RequestRolesDetailView"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 20, 0, 0);
    column_->setSpacing(10);
    if (controller) controller->detailRequestRole.listen(this, [this] { rebuild(); });
    rebuild();
}

void RequestRolesDetailView::rebuild() {
    // takeAt() hands the item over, so it is deleted here, while its widget is a child of this
    // page and needs its own deletion. deleteLater() leaves the old widgets alive until the event
    // loop runs, so for a moment they share object names with the new ones. The closing stretch
    // has no widget.
    while (QLayoutItem* item = column_->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    UsersController* c = controller_;
    // Checked after the clearing, so a controller that is gone leaves an empty column, not the
    // last request.
    if (!c) return;
    const users::RequestRole& r = c->detailRequestRole();
    const std::optional<QString> picture = r.user ? r.user->picture : std::nullopt;
    // Only a picture that is present but empty gets the icon; a missing user or a missing picture
    // goes to the avatar with an empty address.
    if (picture && picture->isEmpty()) {
        auto* p = new KitLabel;
        p->setObjectName(QStringLiteral("requestRolesPicture"));
        p->setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_person_empty.svg"), 120, std::nullopt, 2.0));
        column_->addWidget(p, 0, Qt::AlignHCenter);
    } else {
        // Not kept in the program's cache: the picture goes with the page.
        auto* a = new NetworkAvatar(120);
        a->setObjectName(QStringLiteral("requestRolesPicture"));
        a->setUrl(picture.value_or(QString()));
        column_->addWidget(a, 0, Qt::AlignHCenter);
    }
    auto* name = new KitLabel(r.user ? headerName(r.user->firstName, r.user->middleName, r.user->lastName) : QString());
    name->setObjectName(QStringLiteral("requestRolesName"));
    name->setAlignment(Qt::AlignCenter);
    name->setWordWrap(true);
    headingB2.copyWith(KitColor::darkText).applyTo(name);
    column_->addWidget(name);
    auto* referral = new FormList({.label = QStringLiteral("Referal Code"),
                                   .value = r.user ? r.user->referral.value_or(QString()) : QString()});
    referral->setObjectName(QStringLiteral("requestRolesReferral"));
    column_->addWidget(referral);
    auto* role = new ElidedTitle(r.role ? r.role->name.value_or(QString()) : QString());
    role->setObjectName(QStringLiteral("requestRolesRoleName"));
    role->setFixedHeight(18);
    TextStyle{14, QFont::DemiBold, KitColor::darkText}.applyTo(role);
    auto* roles = new FormList({.label = QStringLiteral("Roles"), .child = role});
    roles->setObjectName(QStringLiteral("requestRolesRoles"));
    column_->addWidget(roles);
    // Takes up the spare height so that the rows stay at the top.
    column_->addStretch();
}
