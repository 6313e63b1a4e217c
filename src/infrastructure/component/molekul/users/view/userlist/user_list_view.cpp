/*
 * Paints the rows of a people list and builds the user list block around them. The delegate takes
 * texts and colour through the model's roles and the picture straight from the model, which also
 * starts its load. The view wires title, search, buttons, rows and page bar to one controller:
 * each action writes the controller's fields and asks it to fetch, and the new state comes back
 * through its observables. The controller is held by a guarded pointer, as the widgets may outlive
 * it.
 */
#include "infrastructure/component/molekul/users/view/userlist/user_list_view.h"

#include "infrastructure/component/molekul/users/view/userdetail/user_detail.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/pagebar/page_bar.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_paint.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/users/view/userlist/add_user_dialog.h"
#include "infrastructure/component/molekul/users/view/userlist/person_list_parts.h"
#include "infrastructure/component/molekul/users/view/userlist/user_list_model.h"
#include "infrastructure/component/molekul/users/view/userlist/users_sort_sheet.h"
#include "presentation/users/controllers/users_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kAvatar = 40;
constexpr int kBadgeHeight = 30;

const QPixmap& personPicture() {
    // Made at the first paint and then shared by all rows: a QPixmap needs a running
    // QGuiApplication, so it cannot be a plain global.
    static const QPixmap p = Assets::svg(QStringLiteral("assets/icons/ic_person_empty.svg"), kAvatar, std::nullopt, 2.0);
    return p;
}

}  // namespace

QSize UserRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), kRowHeight};
}

void UserRowDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The view must show the PersonRowModel itself. With a proxy model in between the cast gives
    // null and the row stays blank.
    const auto* model = qobject_cast<const PersonRowModel*>(index.model());
    if (!model) return;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect;
    if (option.state & QStyle::State_MouseOver) p->fillRect(r, KitColor::withOpacity(KitColor::lightGrey, 0.6));

    // Centred in the height: a row of 64 leaves (64 - 40) / 2 = 12 pixels above and below the
    // avatar.
    const QRect avatar(r.left() + 10, r.top() + (r.height() - kAvatar) / 2, kAvatar, kAvatar);
    // Read by a direct call because UserListModel's data returns nothing for PictureRole, which
    // serves only as the changed role in dataChanged. The first paint of a row is thus what
    // requests its picture, so rows never scrolled to load none.
    const PersonRowModel::Picture picture = model->picture(index.row());
    if (picture && !picture->isNull()) {
        QPainterPath circle;
        circle.addEllipse(QRectF(avatar));
        p->setClipPath(circle);
        // Scaled to twice the avatar's size to stay sharp on a high-density screen. Expanding
        // covers the whole square and keeps the proportions: a picture of 400 x 200 becomes 160 x
        // 80.
        const QImage scaled = picture->scaled(avatar.size() * 2, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        // The middle 80 x 80 of the scaled picture: at 160 x 80 the cut starts at x = (160 - 80) /
        // 2 = 40 and y = 0.
        const QRect source((scaled.width() - avatar.width() * 2) / 2, (scaled.height() - avatar.height() * 2) / 2,
                           avatar.width() * 2, avatar.height() * 2);
        p->drawImage(avatar, scaled, source);
        // The circle's clip has to end here, or the badge and the texts would be cut away by it.
        p->setClipping(false);
    } else {
        p->drawPixmap(avatar, personPicture());
    }

    // The badge is placed from the right edge and the text gets what is left. In a row 600 wide
    // starting at 0, right() is 599, so a badge of 140 starts at 449; the avatar ends at 49, the
    // text starts at 64 and is 449 - 15 - 64 = 370 wide.
    const QRect badge(r.right() - 10 - badgeWidth_, r.top() + (r.height() - kBadgeHeight) / 2, badgeWidth_, kBadgeHeight);
    p->fillPath(KitPaint::roundedPath(QRectF(badge), 6),
                KitColor::argb(QRgb(index.data(PersonRowModel::BadgeColourRole).toUInt())));
    p->setPen(KitColor::argb(KitColor::white));
    p->setFont(headingSemi5.font());
    p->drawText(badge, Qt::AlignCenter, index.data(PersonRowModel::BadgeTextRole).toString());

    const int textLeft = avatar.right() + 15;
    const int textWidth = badge.left() - 15 - textLeft;
    // The two lines sit at fixed offsets, 12 to 32 and 34 to 52, which fit a row of kRowHeight;
    // change them together.
    const QRect nameRect(textLeft, r.top() + 12, textWidth, 20);
    const QRect roleRect(textLeft, r.top() + 34, textWidth, 18);
    p->setPen(KitColor::argb(KitColor::darkText));
    p->setFont(headingB4.font());
    p->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(index.data(PersonRowModel::NameRole).toString(), Qt::ElideRight, textWidth));
    p->setPen(KitColor::argb(KitColor::grey));
    p->setFont(regular5.font());
    p->drawText(roleRect, Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(index.data(PersonRowModel::RoleNameRole).toString(), Qt::ElideRight, textWidth));

    p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), KitColor::argb(KitColor::lightGrey));
    p->restore();
}

UserListView::UserListView(UsersController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("UserListView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    header_ = new QHBoxLayout;
    auto* title = new KitLabel(QStringLiteral("User List"));
    title->setObjectName(QStringLiteral("userListTitle"));
    headingB2.copyWith(KitColor::darkText).applyTo(title);
    header_->addWidget(title);
    header_->addStretch();
    auto* sort = new QToolButton;
    sort->setObjectName(QStringLiteral("usersSortButton"));
    sort->setAutoRaise(true);
    sort->setCursor(Qt::PointingHandCursor);
    sort->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_sort.svg"), 24, std::nullopt, 2.0)));
    sort->setIconSize(QSize(24, 24));
    connect(sort, &QToolButton::clicked, this, [this] { showUsersSortSheet(controller_); });
    header_->addWidget(sort);
    column->addLayout(header_);

    auto* tools = new QHBoxLayout;
    auto* search = PersonListParts::search(controller ? &controller->searchUser : nullptr, [this] {
        if (!controller_) return;
        // A new search asks for the first page of its matches.
        controller_->pageUsers = 1;
        controller_->fetchListUsers();
    }, QStringLiteral("usersSearch"));
    tools->addWidget(search);
    tools->addStretch();
    auto* add = new ElevatedVeltaroButton({.text = QStringLiteral("Add User"),
                                           .textStyle = headingSemi5,
                                           .textColor = KitColor::white,
                                           .backgroundColor = KitColor::darkText,
                                           .onPressed = [this] { showAddUserDialog(controller_); },
                                           .shape = 6,
                                           .width = 140,
                                           .height = 48,
                                           .icon = QStringLiteral("assets/icons/ic_add.svg"),
                                           .iconWidth = 18,
                                           .iconColor = KitColor::white});
    add->setObjectName(QStringLiteral("addUserButton"));
    tools->addWidget(add);
    column->addLayout(tools);

    model_ = new UserListModel(this);
    // The callbacks given to the list keep this guarded pointer and test it on each call, since
    // they can run after the controller is gone.
    QPointer<UsersController> c = controller;
    // Each getter goes with the signals of the observables it reads: loading with isLoadingUsers,
    // pager with metaUsers and pageUsers. Keep the two in step when a getter starts to read
    // something else.
    list_ = new PagedPersonList(
        {.model = model_,
         .badgeWidth = 140,
         .bodyName = QStringLiteral("userListBody"),
         .rowsName = QStringLiteral("userListRows"),
         .shimmerName = QStringLiteral("userListShimmer"),
         .pagerName = QStringLiteral("usersPageBar"),
         .loading = [c] { return c && c->isLoadingUsers(); },
         .loadingChanged = c ? c->isLoadingUsers.signal() : nullptr,
         .pager = [c]() -> PageBar::Options {
             if (!c) return {};
             return {.links = c->metaUsers().links, .currentPage = c->pageUsers(), .onPage = [c](int page) {
                         if (!c) return;
                         // The fetch takes no page argument, so the page is written first.
                         c->pageUsers = page;
                         c->fetchListUsers();
                     }};
         },
         .pagerChanged = c ? QList<const qb::RxSignal*>{c->metaUsers.signal(), c->pageUsers.signal()}
                           : QList<const qb::RxSignal*>{}});
    // The whole row opens the user it stands for.
    connect(list_->rows(), &QListView::clicked, this, [this](const QModelIndex& index) {
        // The row is passed on by its id, not its number, which the next reset could give to
        // another user.
        UserDetail::openFromRow(controller_, index.data(UserListModel::IdRole).toString());
    });
    column->addWidget(list_, 1);

    // Without a controller the block still stands, with an empty list and no chip.
    if (!controller) return;
    model_->bind(controller);
    controller->isSortApplied.listen(this, [this] { rebuildChip(); });
    // Sets the chip for the order already in force when the view is built; the listener above
    // covers later changes.
    rebuildChip();
}

// Brings the chip in line with isSortApplied. Calling it again without a change does nothing, so a
// second "Done" keeps the same chip.
void UserListView::rebuildChip() {
    const bool shown = controller_ && controller_->isSortApplied();
    if (shown && !chip_) {
        chip_ = new UsersSortChip(controller_);
        // Goes in just before the last item, the sort button: title, stretch and button make a
        // count of 3, so the chip lands at index 2.
        header_->insertWidget(header_->count() - 1, chip_);
    } else if (!shown && chip_) {
        // The chip's own close handler sets isSortApplied to false and may still be running here,
        // so the chip is not deleted at once. Clearing the pointer right away lets a new order get
        // a new chip before the old one is gone.
        chip_->deleteLater();
        chip_ = nullptr;
    }
}
