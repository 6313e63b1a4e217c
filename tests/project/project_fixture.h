/*
 * Puts the application's process-wide state into a known condition for one test and clears it
 * afterwards. ProjectRig::start resets the singletons, points the configuration at a new fake back
 * end and registers the routes; open signs a user in, navigates and waits for loading to end; stop
 * undoes the set-up. Because the navigator, registry, alerts, session and environment variable are
 * shared by the whole process, only one rig can be in use at a time. The free functions read or
 * click whatever widget the navigator currently shows.
 */
#pragma once
// Shared set-up of the project tests: a fake back end as the REST base serving the sample
// projects, a signed-in user of a given role, "/project" opened over "/home", and the snackbars
// shown.
#include "patience.h"
#include "settle.h"
#include "datalayers/domain/config_environments.h"
#include "datalayers/models/crm/building_list.h"
#include "datalayers/models/crm/connection_list.h"
#include "datalayers/models/crm/contact_person_list.h"
#include "datalayers/service/local/cache_manager.h"
#include "fake_backend.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/menuitem/subcategory.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/navigation/bindings/controllers/project_controller_binding.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "presentation/project/controllers/project_controller.h"
#include "presentation/project/controllers/project_state.h"
#include "presentation/project/project_screen.h"
#include "sample/bid_project_sample.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace projectfixture {

// Runs at both ends of a rig's life, so neither pages, controllers, alerts nor a signed-in user
// carry over from one test to the next.
inline void resetProjectApp() {
    qb::Navigator::instance().reset();
    qb::Registry::instance().reset();
    AlertVeltaro::instance().reset();
    CacheManager().removeSession();
}

// Signs a user of `role` in; an empty role or id stores none.
inline void signInAs(const QString& role, const QString& userId = QStringLiteral("1")) {
    // The using-declarations make the inherited remove and write public in this local type, so
    // they can be called here.
    struct Store : CacheManager {
        using CacheManager::remove;
        using CacheManager::write;
    };
    // Both keys are removed before anything is written, so an empty argument leaves its key absent
    // instead of keeping the previous user's value. For example, signInAs("") stores user id "1"
    // and no role.
    Store::remove(CacheManagerKey::USERID);
    Store::remove(CacheManagerKey::ROLES);
    if (!userId.isEmpty()) Store::write(CacheManagerKey::USERID, userId);
    if (!role.isEmpty()) Store::write(CacheManagerKey::ROLES, role);
}

inline void serveProjects(FakeBackend& b) {
    b.onJson("GET", "/api/v1/project/approved/index", sample::projectList());
    b.onJson("GET", "/api/v1/flexilease_rate/index", sample::flexileaseRates());
    for (const QString& id : sample::projectIds())
        b.onJson("GET", "/api/v1/project/approved/" + id + "/show", sample::projectDetail(id));
    // Matched by prefix because the rest of the path varies; every such request gets a successful
    // reply with an empty array.
    b.onPrefix("GET", "/api/v1/lead/docs/", [](const RecordedRequest&) {
        return ScriptedReply::json(sample::ok(qb::Json::array()));
    });
}

// The texts of the report dialog's tiles on top, and a tap on one.
inline QStringList projectTileTexts() {
    QStringList out;
    QWidget* top = qb::Navigator::instance().currentWidget();
    if (!top) return out;
    // The tile's text is carried in its object name after the 12-character prefix "recordEntry ",
    // so "recordEntry Visit" yields "Visit". Subcategory widgets with other names are skipped.
    for (auto* tile : top->findChildren<Subcategory*>())
        if (tile->objectName().startsWith("recordEntry ")) out << tile->objectName().mid(12);
    return out;
}

// The text must equal the rest of the tile's object name exactly. False means that there is no
// current widget or no such tile, and nothing was clicked.
inline bool tapProjectTile(const QString& text) {
    QWidget* top = qb::Navigator::instance().currentWidget();
    auto* tile = top ? top->findChild<Subcategory*>("recordEntry " + text) : nullptr;
    if (!tile) return false;
    tile->button()->click();
    return true;
}

// An empty string comes back for a missing widget, a missing heading label and a blank heading
// alike.
inline QString projectDialogHeading() {
    QWidget* top = qb::Navigator::instance().currentWidget();
    auto* label = top ? top->findChild<QLabel*>("dialogHeading") : nullptr;
    return label ? label->text() : QString();
}

// Call start, then open as often as needed, then stop; the same rig can be started again after
// that. The backend pointer is valid only between start and stop.
struct ProjectRig {
    FakeBackend* backend = nullptr;
    QStringList snacks;
    QObject* owner = nullptr;

    bool start(QObject* o) {
        owner = o;
        resetProjectApp();
        AppTheme::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        backend = new FakeBackend(o);
        if (!backend->start()) return false;
        // The URL is read from the running back end, and the reload follows the change of variable
        // so that the configuration picks it up before any page is opened.
        qputenv("QUORBIT_URL_APPS", backend->baseUrl().toUtf8());
        ConfigEnvironments::reload();
        serveProjects(*backend);
        qb::Navigator::instance().setRoutes({
            {"/home", [] { return new QLabel(QStringLiteral("home")); }, {}},
            {"/project", [] { return new ProjectScreen; }, [] { ProjectControllerBinding::dependencies(); }},
        });
        // The rig is reused between tests, so messages gathered by the previous one are dropped.
        snacks.clear();
        // The services' own failure texts reach the snackbars as in the program.
        AlertVeltaro::install();
        AlertVeltaro::instance().setTimings(1, 1);
        // The owner is the connection's context object, which is what lets stop() find and remove
        // it. The lambda writes into this rig, so the rig must not go away while connected.
        QObject::connect(&AlertVeltaro::instance(), &AlertVeltaro::shown, o, [this] {
            if (const auto* s = AlertVeltaro::instance().current()) snacks << s->message;
        });
        return true;
    }
    void stop() {
        // The owner outlives a single test, so a connection left in place would add to the next
        // start's, and each message would be recorded twice.
        QObject::disconnect(&AlertVeltaro::instance(), nullptr, owner, nullptr);
        // Pages and controllers are reset while the back end still exists, and only then is it
        // deleted.
        resetProjectApp();
        AlertVeltaro::instance().setTimings(3000, 1000);
        delete backend;
        backend = nullptr;
    }
    // "/project" over "/home" for `role`, with `args`; once the list has loaded.
    ProjectController* open(const QString& role = QStringLiteral("Administrator"), const QVariantMap& args = {}) {
        // The user is stored before navigating, so the page and its controller are created with
        // the role already in place.
        signInAs(role);
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        nav.toNamed("/project", args);
        // Null is returned when the registry holds no project controller, and the wait is then
        // skipped.
        auto* c = qb::Registry::instance().find<ProjectController>();
        if (c) idle(c);
        return c;
    }
    // Call this after starting a fetch. It returns true once the list, the detail and the list
    // widgets have all settled, or false if that has not happened within the 5000 limit.
    static bool idle(ProjectController* c) {
        return qbtest::waitFor(
            [c] { return !c->list().isLoadingList() && !c->screen().isLoadingDetail() && qbtest::listsMade(); }, 5000);
    }
};

}  // namespace projectfixture
