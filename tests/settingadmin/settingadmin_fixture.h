#pragma once
// Shared set-up of the settings tests: a fake back end as the REST base, a signed-in role, and a
// settings controller made the way the route makes it.
#include "datalayers/domain/config_environments.h"
#include "datalayers/service/local/cache_manager.h"
#include "await_task.h"
#include "fake_backend.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "platform/alerts.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "presentation/settingadmin/controllers/settingadmin_controller.h"

#include <QSignalSpy>
#include <QTest>

namespace settingfixture {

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

// A page of rows in the list shape, with a meta of `total` rows unless `total` is negative.
inline qb::Json listReply(qb::Json rows, int total = -1) {
    qb::Json data{{"data", std::move(rows)}};
    if (total >= 0)
        data["meta"] = {{"current_page", 1},
                        {"links", qb::Json::array({{{"url", nullptr}, {"label", "&laquo; Previous"}, {"active", false}}})},
                        {"total", total}};
    return {{"status", true}, {"message", "Success"}, {"data", std::move(data)}};
}

inline qb::Json done(bool status = true, const char* message = "Success") {
    return {{"status", status}, {"message", message}};
}

// The snackbars asked for, in order, as "Failed!: text" or "Success!: text".
struct AlertLog : QObject {
    QStringList lines;
    AlertLog() {
        QObject::connect(&qb::Alerts::instance(), &qb::Alerts::requested, this,
                         [this](qb::AlertKind kind, const QString& message) {
                             lines << (kind == qb::AlertKind::Success ? QStringLiteral("Success!: ")
                                                                      : QStringLiteral("Failed!: ")) +
                                          message;
                         });
    }
};

// Runs a load to its end.
inline void settingAwait(QCoro::Task<> task) {
    awaitTask([](QCoro::Task<> t) -> QCoro::Task<bool> {
        co_await std::move(t);
        co_return true;
    }(std::move(task)));
}

struct Rig {
    FakeBackend* backend = nullptr;
    bool start(QObject* owner) {
        resetApp();
        backend = new FakeBackend(owner);
        if (!backend->start()) return false;
        qputenv("QUORBIT_URL_APPS", backend->baseUrl().toUtf8());
        ConfigEnvironments::reload();
        return true;
    }
    void stop() {
        resetApp();
        delete backend;
        backend = nullptr;
    }
    // A controller started as the route starts it, for `role` ("" for none).
    SettingadminController* controller(const QString& role) {
        signIn(role);
        qb::Registry::instance().lazyPut<SettingadminController>();
        return qb::Registry::instance().find<SettingadminController>();
    }
};

}  // namespace settingfixture
