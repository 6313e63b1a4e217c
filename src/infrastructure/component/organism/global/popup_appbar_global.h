#pragma once
// The account menu of the app bar: the avatar of the shared home controller's picture, opening
// "Profil" and "Log Out".
#include <QWidget>

#include <functional>

#include "platform/rx.h"

class NetworkAvatar;
class PopupMenuOverlay;
class QToolButton;

class PopupAppbarGlobal : public QWidget {
    Q_OBJECT
public:
    // Gives the profile picture of the shared home controller, registering and starting that
    // controller when none is registered yet. The home feature installs it.
    using PictureSource = std::function<const qb::Rx<QString>*()>;
    static void setPictureSource(PictureSource source);

    explicit PopupAppbarGlobal(QWidget* parent = nullptr);
    NetworkAvatar* avatar() const { return avatar_; }
    QToolButton* button() const { return button_; }
    PopupMenuOverlay* openMenu();

    // The entries' behaviour, also run by the menu.
    static void profil();
    static void logOut();

private:
    NetworkAvatar* avatar_;
    QToolButton* button_;
};
