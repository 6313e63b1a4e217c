/*
 * Loads the profile and the notifications when the controller starts, then repeats only the
 * notifications on a timer. The profile reply sets the picture and the role and saves the user,
 * while the notification list is reduced to an unread count. App bars reach the same instance
 * through shared().
 */
#include "presentation/home/controllers/home_controller.h"

#include "datalayers/domain/config_environments.h"
#include "datalayers/service/local/authentication_manager.h"
#include "datalayers/service/remote/notification_service.h"
#include "datalayers/service/remote/profil_service.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/global/popup_appbar_global.h"
#include "infrastructure/component/organism/notification/popup_appbar_notification.h"
#include "platform/registry.h"

#include <QTimer>

void HomeController::installAppBarSeams() {
    GlobalAppBar::setBellFactory([](QWidget* parent) { return new PopupAppbarNotification(parent); });
    // Looks the controller up at each call instead of capturing it, so no pointer to an old one is
    // kept.
    PopupAppbarGlobal::setPictureSource([]() -> const qb::Rx<QString>* {
        HomeController* home = shared();
        return home ? &home->picture : nullptr;
    });
}

HomeController* HomeController::shared() {
    auto& registry = qb::Registry::instance();
    if (!registry.isRegistered<HomeController>()) registry.lazyPut<HomeController>();
    return registry.find<HomeController>();
}

void HomeController::onInit() {
    auto& registry = qb::Registry::instance();
    const QString urlApps = ConfigEnvironments::getEnvironments().value("urlApps");
    _profilService = registry.put(new ProfilService(urlApps));
    _notificationService = registry.put(new NotificationService(urlApps));

    fetchProfil();

    fetchNotification();
    refreshTimer_ = new QTimer(this);
    refreshTimer_->setObjectName(QStringLiteral("notificationRefreshTimer"));
    refreshTimer_->setInterval(kRefreshIntervalMs);
    // Each tick starts a refresh whether or not the previous one has finished.
    connect(refreshTimer_, &QTimer::timeout, this, [this] { fetchNotification(); });
    refreshTimer_->start();

    _authManager = registry.put(new AuthenticationManager);
    // The saved role stands until a profile reply that carries a role replaces it.
    role = _authManager->getRoles().value_or(QStringLiteral("null"));
}

QCoro::Task<> HomeController::fetchProfil() {
    if (!_profilService) co_return;
    const qb::OwnTicket life = life_.ticket();
    const auto reply = co_await _profilService->fetchProfil();
    // The ticket is tested first: once the controller has closed, no member may be touched after
    // the await.
    if (!life.lives() || !reply || reply->status != true) co_return;

    const auto& data = reply->data;
    picture = data && data->picture ? *data->picture : QStringLiteral("null");
    // A profile without roles still updates the picture, but the role and the saved user stay as
    // they were.
    if (!data || data->roles.isEmpty()) co_return;
    // Only the first role counts; any further ones are ignored.
    const QString roleName = data->roles.first().name.value_or(QStringLiteral("null"));
    role = roleName;

    const QString referral =
        data->referral && *data->referral != QLatin1String("null") ? *data->referral : kDefaultReferral;
    if (_authManager) _authManager->saveUser(data->id.value_or(QStringLiteral("null")), roleName, referral);
}

void HomeController::tookNotifications() {
    int unread = 0;
    // Case does not matter: "Unread" and "UNREAD" count, "read" does not, and an entry without a
    // status is skipped.
    for (const auto& n : notifications())
        if (n.status && n.status->toLower().contains(QLatin1String("unread"))) ++unread;
    unreadCount = unread;
}
