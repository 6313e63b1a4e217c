#pragma once
// The home page's controller, shared with the account menu and the bell of every app bar: the
// profile picture, the role that picks the menu, and the bell's notifications with their
// 60-second refresh.
#include "datalayers/service/local/authentication_manager.h"
#include "presentation/notification/controllers/notification_holder.h"

#include <QPointer>

class ProfilService;
class QTimer;

class HomeController : public NotificationHolder {
    Q_OBJECT
public:
    using NotificationHolder::NotificationHolder;

    static constexpr int kRefreshIntervalMs = 60 * 1000;
    // Stored when the profile carries no usable referral code.
    static inline const QString kDefaultReferral = QStringLiteral("2819K");

    ProfilService* _profilService = nullptr;
    // The registered manager may belong to another route and go before this controller.
    QPointer<AuthenticationManager> _authManager;

    // URL of the profile picture; "null" once a profile without one arrived.
    qb::Rx<QString> picture;
    // The role name that picks the home menu.
    qb::Rx<QString> role;
    qb::Rx<int> unreadCount{0};

    void onInit() override;
    QCoro::Task<> fetchProfil();
    QTimer* refreshTimer() const { return refreshTimer_; }

    // The registered home controller, registering one first when there is none (the app-bar
    // menus of a page reached without the home page).
    static HomeController* shared();
    // Gives every GlobalAppBar the bell and the account menu its picture. The home binding runs
    // it; start-up may run it earlier. Safe to run again.
    static void installAppBarSeams();

protected:
    QString refreshStatus() const override { return QString(); }
    void tookNotifications() override;

private:
    QTimer* refreshTimer_ = nullptr;
};
