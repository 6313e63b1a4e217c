#include "infrastructure/component/organism/global/popup_appbar_global.h"

#include "datalayers/service/local/authentication_manager.h"
#include "infrastructure/component/atom/avatar/network_avatar.h"
#include "infrastructure/component/atom/dialog/close_current_route.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/organism/global/popup_menu_overlay.h"
#include "platform/navigator.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {
PopupAppbarGlobal::PictureSource& pictureSource() {
    static PopupAppbarGlobal::PictureSource s;
    return s;
}
}  // namespace

void PopupAppbarGlobal::setPictureSource(PictureSource source) {
    pictureSource() = std::move(source);
}

PopupAppbarGlobal::PopupAppbarGlobal(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("popupAppbarGlobal"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    button_ = new QToolButton;
    button_->setObjectName(QStringLiteral("accountMenuButton"));
    button_->setAutoRaise(true);
    button_->setCursor(Qt::PointingHandCursor);
    button_->setFixedSize(48, 48);
    button_->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;border-radius:24px}"
                                          "QToolButton:hover{background:rgba(255,255,255,30)}"));
    auto* inner = new QHBoxLayout(button_);
    inner->setContentsMargins(4, 4, 4, 4);
    avatar_ = new NetworkAvatar(40);
    avatar_->setAttribute(Qt::WA_TransparentForMouseEvents);
    inner->addWidget(avatar_);
    row->addWidget(button_);
    connect(button_, &QToolButton::clicked, this, [this] { openMenu(); });

    if (const auto& source = pictureSource()) {
        if (const qb::Rx<QString>* picture = source()) {
            avatar_->setUrl(picture->value());
            picture->listen(avatar_, [this, picture] { avatar_->setUrl(picture->value()); });
        }
    }
}

PopupMenuOverlay* PopupAppbarGlobal::openMenu() {
    const QList<PopupMenuOverlay::Entry> entries{
        {QStringLiteral("assets/icons/ic_person.svg"), QStringLiteral("Profil"), [] { profil(); }, QStringLiteral("menuProfil")},
        {QStringLiteral("assets/icons/ic_logout.svg"), QStringLiteral("Log Out"), [] { logOut(); }, QStringLiteral("menuLogOut")}};
    return PopupMenuOverlay::open(button_, QPoint(-8, 65), entries, 8, QStringLiteral("accountMenu"));
}

void PopupAppbarGlobal::profil() {
    // The back step first: it closes a showing snackbar or the feature page, never the root.
    qb::Navigator::instance().back();
    qb::Navigator::instance().toNamed(QStringLiteral("/profil"));
}

void PopupAppbarGlobal::logOut() {
    DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, {.title = QStringLiteral("Are you sure to Logout?"),
                                                                  .stringConfirm = QStringLiteral("Logout"),
                                                                  .onConfirm = [] { logOutAction(); },
                                                                  .stringCancel = QStringLiteral("Cancel"),
                                                                  .onCancel = [] { closeCurrentRoute(); }});
}
