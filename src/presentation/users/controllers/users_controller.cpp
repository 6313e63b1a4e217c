#include "presentation/users/controllers/users_controller.h"

#include "datalayers/domain/config_environments.h"
#include "datalayers/service/local/cache_manager.h"
#include "datalayers/service/remote/login_service.h"
#include "datalayers/service/remote/users_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"

#include <QPointer>

UsersController::UsersController(QObject* parent) : qb::Controller(parent) {}

UsersController::~UsersController() = default;

void UsersController::onInit() {
    // The home menu offers "/users" to administrators only; a route reached otherwise loads
    // nothing (the back end checks the role as well).
    isAllowed = CacheManager().getRoles().value_or(QString()) == u"Administrator";
    if (!isAllowed()) return;
    loginService_ = std::make_unique<LoginService>(ConfigEnvironments::getEnvironments().value(QStringLiteral("urlApps")));
    usersService_ = std::make_unique<UsersService>();
    fetchListUsers();
}

QCoro::Task<> UsersController::fetchListUsers() {
    if (!usersService_) co_return;
    QPointer<UsersController> self(this);
    const int ticket = usersLoad_.begin();
    isLoadingUsers = true;
    const int page = pageUsers();
    const QString search = searchUser.text();
    const QString type = orderType();
    const QString by = orderBy();
    const auto reply = co_await usersService_->fetchListUsers(page, search, type, by);
    if (!self) co_return;
    // A newer load is running: its reply decides the list, and the flag stays on until it ends.
    if (!usersLoad_.isLatest(ticket)) co_return;
    if (reply && reply->status == true) {
        listUsers.assign(reply->data ? reply->data->data : QList<users::list_users::Datum>{});
        metaUsers = reply->data && reply->data->meta ? *reply->data->meta : PageMeta{};
    }
    isLoadingUsers = false;
}

QCoro::Task<> UsersController::fetchCheckReferral() {
    if (!loginService_) co_return;
    QPointer<UsersController> self(this);
    // An empty code is no referral: nothing is asked.
    const QString referral = referralAddUser.text();
    std::optional<GlobalResponse> reply;
    if (!referral.isEmpty()) reply = co_await loginService_->fetchCheckReferral(referral);
    if (!self) co_return;
    if (!reply || reply->status != true) {
        AlertVeltaro::errorSnackBar(QStringLiteral("Referral Not Found"));
        co_return;
    }
    co_await fetchRegister();
}

QCoro::Task<> UsersController::fetchRegister() {
    if (!loginService_) co_return;
    QPointer<UsersController> self(this);
    const auto reply = co_await loginService_->fetchRegister(referralAddUser.text(), emailAddUser.text(),
                                                             passwordAddUser.text(), confirmationPasswordAddUser.text());
    if (!self) co_return;
    if (reply && reply->status == true)
        AlertVeltaro::validSnackBar(QStringLiteral("You Registered now!"));
    else
        AlertVeltaro::errorSnackBar(QStringLiteral("The email has already been taken."));
}
