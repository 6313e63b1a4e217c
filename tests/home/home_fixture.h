/*
 * Gives each home test an application that starts from nothing and talks only to its own back end.
 * installRoutes() runs once per test class; Rig::start() and Rig::stop() then enclose each run.
 * The row builders nest: rows() calls row(), and listReply() wraps the result as the list request
 * answers it.
 */
#pragma once
// Shared set-up of the home tests: a fake back end as the REST base, a route table of the pages
// the home page and the notifications open, and sample notification rows.
#include "datalayers/domain/config_environments.h"
#include "datalayers/service/local/cache_manager.h"
#include "fake_backend.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/navigation/bindings/controllers/home_controller_binding.h"
#include "infrastructure/navigation/bindings/controllers/notification_controller_binding.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "presentation/home/home_screen.h"
#include "presentation/notification/notification_screen.h"

#include <QApplication>
#include <QLabel>

namespace homefixture {

inline void pointAt(const FakeBackend& backend) {
    // Every back end has its own base URL, so the variable is set first and the configuration then
    // reloaded to pick it up.
    qputenv("QUORBIT_URL_APPS", backend.baseUrl().toUtf8());
    ConfigEnvironments::reload();
}

// The theme and assets, and every route the tiles and deep links push; the pages other features
// build are labels here.
inline void installRoutes() {
    // The instance is dereferenced unchecked, so a QApplication must exist before this is called.
    AppTheme::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    HomeController::installAppBarSeams();
    QList<qb::RouteDef> routes{
        {"/home", [] { return new HomeScreen; }, [] { HomeControllerBinding::dependencies(); }},
        {"/notification", [] { return new NotificationScreen; }, [] { NotificationControllerBinding::dependencies(); }},
    };
    // These names must match what the tiles and links push, letter for letter; the Billing tile
    // opens "/biling", for example.
    for (const char* name : {"/login", "/profil", "/systemdata", "/product", "/contact", "/crm", "/productclient",
                             "/engineertabs", "/myjobs", "/bid", "/users", "/settingadmin", "/project", "/chat",
                             "/sitelocation", "/finance", "/biling"})
        routes.append({name, [n = QString(name)] { return new QLabel(n); }, {}});
    qb::Navigator::instance().setRoutes(routes);
}

// Runs before and after each test. The session needs clearing as well, since every CacheManager
// object works on the same store.
inline void resetApp() {
    qb::Navigator::instance().reset();
    qb::Registry::instance().reset();
    AlertVeltaro::instance().reset();
    CacheManager().removeSession();
}

// A fresh app state and fake back end for each test function.
struct Rig {
    FakeBackend* backend = nullptr;
    bool start(QObject* owner) {
        resetApp();
        backend = new FakeBackend(owner);
        // On failure backend stays set, so stop() can still delete it.
        if (!backend->start()) return false;
        pointAt(*backend);
        return true;
    }
    void stop() {
        // Pages and controllers go first, so none of them is left to call a back end that has been
        // deleted.
        resetApp();
        delete backend;
        backend = nullptr;
    }
};

inline qb::Json row(const std::string& id, const std::string& status, const std::string& title = "Info",
                    const std::string& data = "{}", const std::string& body = "Body",
                    const std::string& createdAt = "2024-01-05T08:00:00Z") {
    // The data field is text that itself holds JSON, not a nested object, so a test can pass text
    // that does not parse.
    return {{"id", id},         {"user_id", "1"},     {"template_notification_id", "2"},
            {"status", status}, {"created_by", "3"},  {"updated_by", nullptr},
            {"created_at", createdAt}, {"updated_at", createdAt}, {"data", data},
            {"category", "Category"}, {"title", title}, {"body", body}};
}

inline qb::Json listReply(const qb::Json& rows) {
    return {{"status", true}, {"message", "ok"}, {"data", {{"datas", rows}, {"titles", qb::Json::array()}}}};
}

inline qb::Json rows(int n, const std::string& status = "Unread") {
    // Starting from an array makes rows(0) an empty list and not null. Ids count from "1": rows(3)
    // gives "1", "2" and "3".
    qb::Json a = qb::Json::array();
    for (int i = 0; i < n; ++i) a.push_back(row(std::to_string(i + 1), status));
    return a;
}

inline const QString kListPath = QStringLiteral("/api/v1/notification/user_notification");
// This path begins with kListPath, so requests must be counted by their whole path.
inline const QString kReadPath = QStringLiteral("/api/v1/notification/user_notification/update_by_id");
inline const QString kProfilePath = QStringLiteral("/api/v1/profile/index");

}  // namespace homefixture
