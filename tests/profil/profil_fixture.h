/*
 * Gives the profile tests a fake server, the page routes and helpers to open the screen, choose a
 * tab and run a controller operation to its end. A test installs the routes, calls Rig::start(),
 * scripts replies, opens the profile and finally calls Rig::stop(). The navigator, the registry,
 * the alerts and the session are shared by the whole process, so start() and stop() both reset
 * them to keep one test's state out of the next.
 */
#pragma once
// Shared set-up of the own-profile tests: a fake back end as the REST base, the "/profil" route
// and stand-ins for the pages it leaves to, and a record of every snackbar asked for.
#include "patience.h"
#include "datalayers/domain/config_environments.h"
#include "datalayers/service/local/cache_manager.h"
#include "fake_backend.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/molekul/profil/card_content_profil.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/navigation/bindings/controllers/profile_controller_binding.h"
#include "platform/alerts.h"
#include "platform/http_client.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "presentation/profil/controllers/profile_controller.h"
#include "presentation/profil/profile_screen.h"

#include <QApplication>
#include <QCoroTask>
#include <QTest>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTabBar>

namespace profilfixture {

// The paths serve both to script replies and to count requests, so a test names each endpoint in
// one way only.
inline const QString kProfilePath = QStringLiteral("/api/v1/profile/index");
inline const QString kUpdatePath = QStringLiteral("/api/v1/profile/update");
inline const QString kDeletePath = QStringLiteral("/api/v1/profile/delete");
inline const QString kAddressPath = QStringLiteral("/api/v1/profile/address/update");
inline const QString kOwnSkillPath = QStringLiteral("/api/v1/profile/skill/index");
inline const QString kCataloguePath = QStringLiteral("/api/v1/skill/index");
inline const QString kSkillUpdatePath = QStringLiteral("/api/v1/profile/skill/update");
inline const QString kUpgradablePath = QStringLiteral("/api/v1/profile/role/upgradable");
inline const QString kOwnRequestsPath = QStringLiteral("/api/v1/access/user/role/request/user/index");
inline const QString kRequestStorePath = QStringLiteral("/api/v1/access/user/role/request/user/store");
inline const QString kNetworkPath = QStringLiteral("/api/v1/profile/downlines");

inline void installRoutes() {
    // Needs a full QApplication to exist already, because the result of the cast is dereferenced.
    AppTheme::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    QList<qb::RouteDef> routes{
        {"/profil", [] { return new ProfileScreen; }, [] { ProfileControllerBinding::dependencies(); }},
    };
    // Each plain page is a label that shows its route name. The name is copied into the lambda,
    // which runs only when the route is opened.
    for (const char* name : {"/login", "/home"}) routes.append({name, [n = QString(name)] { return new QLabel(n); }, {}});
    qb::Navigator::instance().setRoutes(routes);
}

inline void resetApp() {
    qb::Navigator::instance().reset();
    qb::Registry::instance().reset();
    AlertVeltaro::instance().reset();
    CacheManager().removeSession();
}

// Snackbar texts in the order asked for.
struct AlertLog : QObject {
    QStringList texts;
    AlertLog() {
        // Passing this object as the context ends the connection when the log is deleted in
        // stop().
        connect(&qb::Alerts::instance(), &qb::Alerts::requested, this,
                [this](qb::AlertKind, const QString& m) { texts.append(m); });
    }
};

// The pointers are valid only between start() and stop(); the reply and count helpers must not be
// called outside that span.
struct Rig {
    FakeBackend* backend = nullptr;
    AlertLog* alerts = nullptr;
    // On false the back end did not start and `alerts` is still null, so the test should end
    // there.
    bool start(QObject* owner) {
        resetApp();
        backend = new FakeBackend(owner);
        if (!backend->start()) return false;
        // The address is known only after the back end has started, and it must be in the
        // environment before the configuration is read again.
        qputenv("QUORBIT_URL_APPS", backend->baseUrl().toUtf8());
        ConfigEnvironments::reload();
        alerts = new AlertLog;
        // The controller's start also reads the network; by default the user has no downlines.
        network(qb::Json::array());
        return true;
    }
    void stop() {
        // Loads a test left running end against this back end, not against the next test's.
        qbtest::waitFor(
            [] {
                // Replies are children of the shared network client, so the search finds loads of
                // any page. The wait is limited to five seconds and teardown goes on even if one
                // is still open.
                for (auto* r : qb::MyHttpOverrides::client()->findChildren<QNetworkReply*>())
                    if (!r->isFinished()) return false;
                return true;
            },
            5000);
        resetApp();
        delete alerts;
        alerts = nullptr;
        delete backend;
        backend = nullptr;
    }
    // Wraps the data in the usual reply envelope.
    void profile(const qb::Json& data) { backend->onJson("GET", kProfilePath, {{"status", true}, {"data", data}}); }
    void network(const qb::Json& downlines) {
        backend->onJson("GET", kNetworkPath, {{"status", true}, {"data", {{"id", "7"}, {"downlines", downlines}}}});
    }
    int requests(const QString& path) const { return int(backend->requestsTo(path).size()); }
};

// Runs an operation of the controller to its end on the event loop.
inline void finish(QCoro::Task<> task, int timeoutMs = 10000) {
    bool done = false;
    // The lambda holds `task` and `done` by reference, so both have to outlive the coroutine it
    // starts.
    auto runner = [&]() -> QCoro::Task<> {
        co_await std::move(task);
        done = true;
    };
    // The coroutine begins at this call and runs to its first suspension; the loop below carries
    // it on.
    auto t = runner();
    (void)qbtest::waitFor([&done] { return done; }, timeoutMs);
    // Aborts instead of returning, since a coroutine still running would later write to locals
    // that no longer exist.
    if (!done) qFatal("task did not finish in time");
}

// Opens "/profil" on the given profile and waits for the opening load.
inline ProfileScreen* openProfile(Rig& rig, const qb::Json& data) {
    // The reply has to be in place before navigation, as opening the page starts the load.
    rig.profile(data);
    auto& nav = qb::Navigator::instance();
    nav.offAllNamed("/profil");
    auto* screen = qobject_cast<ProfileScreen*>(nav.currentWidget());
    // Arrived roles are the sign that the load is done. A profile without roles therefore uses up
    // the full five seconds, and the screen is returned all the same.
    if (screen) qbtest::waitFor([&] { return !screen->controller()->roles().isEmpty(); }, 5000);
    return screen;
}

// Presses a tab of the profile card and gives the content it built.
template <class View>
View* chooseTab(ProfileScreen* screen, int index) {
    auto* card = screen ? screen->findChild<CardContentProfil*>() : nullptr;
    if (!card) return nullptr;
    // Sends the click signal itself instead of changing the index, so choosing the tab that is
    // already current also reaches the card.
    emit card->tabBar()->tabBarClicked(index);
    // Null when the content built is not of the requested type, which tells the test that it chose
    // the wrong tab.
    return qobject_cast<View*>(card->current());
}

// Sends a real press and release at the centre, so it also works for widgets that are not buttons;
// null is ignored.
inline void clickWidget(QWidget* w) {
    if (w) QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// A filled-in profile with one role, which is what lets openProfile() finish its wait early. Tests
// can change single keys of the returned copy.
inline qb::Json fullProfile() {
    return {{"id", "7"},
            {"email", "sari@demo.quorbit.test"},
            {"phone", "081234567890"},
            {"picture", ""},
            {"referral", "QB7R"},
            {"first_name", "Sari"},
            {"middle_name", ""},
            {"last_name", "Wulandari"},
            {"gender", "Female"},
            {"date_of_birth", "1990-02-03"},
            {"province", "JAWA BARAT"},
            {"province_id", "32"},
            {"city", "KOTA BANDUNG"},
            {"city_id", "3273"},
            {"district", "COBLONG"},
            {"district_id", "3273020"},
            {"village", "DAGO"},
            {"village_id", "3273020001"},
            {"address", "Jl. Ir. H. Juanda No. 12"},
            {"roles", {{{"id", "3"}, {"name", "Sales"}}}}};
}

}  // namespace profilfixture
