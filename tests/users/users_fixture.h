#pragma once
// Shared set-up of the user administration tests: a fake back end serving the sample directory
// as the REST base, a signed-in role and the "/users" route over a home page.
#include "datalayers/domain/config_environments.h"
#include "datalayers/service/local/cache_manager.h"
#include "fake_backend.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/ion/app_theme.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "infrastructure/navigation/bindings/controllers/users_controller_binding.h"
#include "presentation/users/controllers/users_controller.h"
#include "presentation/users/users_screen.h"
#include "sample/users_sample.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>

namespace usersfixture {

inline void resetApp() {
    qb::Navigator::instance().reset();
    qb::Registry::instance().reset();
    AlertVeltaro::instance().reset();
    CacheManager().removeSession();
}

inline void signIn(const QString& role) {
    struct Store : CacheManager {
        using CacheManager::remove;
        using CacheManager::write;
    };
    Store::remove(CacheManagerKey::ROLES);
    if (!role.isEmpty()) Store::write(CacheManagerKey::ROLES, role);
}

inline void pointAt(const FakeBackend& b) {
    qputenv("QUORBIT_URL_APPS", b.baseUrl().toUtf8());
    // The energy-data servers too: the screen reads the customer references when it opens.
    qputenv("QUORBIT_URL_SYSTEM_DATA", b.baseUrl().toUtf8());
    qputenv("QUORBIT_URL_SYSTEM_DATA_LIVE", b.baseUrl().toUtf8());
    ConfigEnvironments::reload();
}

inline const QString kUserIndex = QStringLiteral("/api/v1/access/user/index");

inline void installRoutes() {
    AppTheme::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    qb::Navigator::instance().setRoutes({
        {"/home", [] { return new QLabel(QStringLiteral("home")); }, {}},
        {"/users", [] { return new UsersScreen; }, [] { UsersControllerBinding::dependencies(); }},
    });
}

struct Rig {
    FakeBackend* backend = nullptr;
    std::unique_ptr<users_sample::Directory> directory;
    bool start(QObject* owner, int users = 160) {
        resetApp();
        // The program's snackbars, as the application installs them: a class run alone has them too.
        AlertVeltaro::install();
        backend = new FakeBackend(owner);
        if (!backend->start()) return false;
        pointAt(*backend);
        directory = std::make_unique<users_sample::Directory>(users, backend->baseUrl());
        FakeBackend* b = backend;
        users_sample::Directory* d = directory.get();
        backend->onHandler("GET", kUserIndex, [b, d](const RecordedRequest& r) {
            return ScriptedReply::json(d->listReply(r.queryItems, b->baseUrl()));
        });
        backend->onJson("GET", QStringLiteral("/api/v1/list-customer"), {{"success", true}, {"data", qb::Json::array()}});
        return true;
    }
    void stop() {
        resetApp();
        delete backend;
        backend = nullptr;
        directory.reset();
    }
};

// Opens "/users" signed in as `role`; waits for the first page when one is asked for.
inline UsersController* open(const QString& role = QStringLiteral("Administrator")) {
    signIn(role);
    qb::Navigator::instance().offAllNamed("/home");
    qb::Navigator::instance().toNamed("/users");
    return qb::Registry::instance().find<UsersController>();
}

}  // namespace usersfixture
