/*
 * Runs the bid screen in a test process against a local fake back end. start() resets the shared
 * singletons, points the program's base URL at the fake server, scripts its replies and registers
 * the routes; open() then signs a user in and navigates, and stop() undoes it. Navigator,
 * registry, alerts and session are process-wide, so each start() needs its stop() before the next
 * test.
 */
#pragma once
// Shared set-up of the bid tests: a fake back end as the REST base serving the sample bids, a
// signed-in user of a given role, "/bid" opened over "/home", and the snackbars shown.
#include "patience.h"
#include "settle.h"
#include "datalayers/domain/config_environments.h"
#include "datalayers/models/crm/building_list.h"
#include "datalayers/models/crm/connection_list.h"
#include "datalayers/models/crm/contact_person_list.h"
#include "datalayers/service/local/cache_manager.h"
#include "fake_backend.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/navigation/bindings/controllers/bid_controller_binding.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "presentation/bid/bid_screen.h"
#include "presentation/bid/controllers/bid_controller.h"
#include "presentation/bid/controllers/bid_list_state.h"
#include "presentation/bid/controllers/bid_record_state.h"
#include "sample/bid_project_sample.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace bidfixture {

// Called by both start() and stop(), so a test inherits no route, controller, alert or session
// even when the one before ended early.
inline void resetBidApp() {
    qb::Navigator::instance().reset();
    qb::Registry::instance().reset();
    AlertVeltaro::instance().reset();
    CacheManager().removeSession();
}

// Signs a user of `role` in; an empty role or id stores none.
inline void signInAs(const QString& role, const QString& userId = QStringLiteral("1")) {
    // A local subclass whose using-declarations make the cache's remove and write callable from
    // here.
    struct Store : CacheManager {
        using CacheManager::remove;
        using CacheManager::write;
    };
    // Both keys are removed first, so an empty argument leaves its key absent and no earlier
    // user's value remains.
    Store::remove(CacheManagerKey::USERID);
    Store::remove(CacheManagerKey::ROLES);
    if (!userId.isEmpty()) Store::write(CacheManagerKey::USERID, userId);
    if (!role.isEmpty()) Store::write(CacheManagerKey::ROLES, role);
}

// Signs a demo account in: the demo back end knows its user by the token.
inline bool signInToDemo(const QString& role, const QString& slug, const QString& id) {
    signInAs(role, id);
    return CacheManager().saveToken("demo-token-" + slug, slug + "@demo.quorbit.test");
}

inline void serveBids(FakeBackend& b) {
    static const char* paths[] = {"/api/v1/bid/offer/index", "/api/v1/bid/revised/index",
                                  "/api/v1/bid/rejected/index", "/api/v1/bid/approval/index"};
    // The index is also the sample key: offer gets bidList("0"), approval gets bidList("3").
    for (int i = 0; i < 4; ++i) b.onJson("GET", paths[i], sample::bidList(QString::number(i)));
    b.onJson("GET", "/api/v1/flexilease_rate/index", sample::flexileaseRates());
    for (const QString& id : sample::bidIds()) b.onJson("GET", "/api/v1/bid/" + id + "/show", sample::bidDetail(id));
    b.onPrefix("GET", "/api/v1/lead/docs/", [](const RecordedRequest&) {
        return ScriptedReply::json(sample::ok(qb::Json::array()));
    });
    // Answered per request from its q_lead_id, so each bid gets its own connections.
    b.onHandler("GET", "/api/v1/lead/connection/index", [](const RecordedRequest& r) {
        return ScriptedReply::json(sample::bidConnections(r.queryValue("q_lead_id")));
    });
}

struct BidRig {
    FakeBackend* backend = nullptr;
    QStringList snacks;
    QObject* owner = nullptr;

    bool start(QObject* o) {
        owner = o;
        resetBidApp();
        AppTheme::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        backend = new FakeBackend(o);
        // On false nothing after this has been set up, so callers wrap start() in QVERIFY.
        if (!backend->start()) return false;
        // The URL is known only once the server has started, and the reload must follow for the
        // configuration to pick it up.
        qputenv("QUORBIT_URL_APPS", backend->baseUrl().toUtf8());
        ConfigEnvironments::reload();
        serveBids(*backend);
        qb::Navigator::instance().setRoutes({
            {"/home", [] { return new QLabel(QStringLiteral("home")); }, {}},
            {"/bid", [] { return new BidScreen; }, [] { BidControllerBinding::dependencies(); }},
            {"/chat", [] { return new QLabel(QStringLiteral("chat")); }, {}},
        });
        snacks.clear();
        // The services' own failure texts reach the snackbars as in the program.
        AlertVeltaro::install();
        // Shortened so that queued snackbars follow at once; stop() puts 3000 and 1000 back.
        AlertVeltaro::instance().setTimings(1, 1);
        QObject::connect(&AlertVeltaro::instance(), &AlertVeltaro::shown, o, [this] {
            if (const auto* s = AlertVeltaro::instance().current()) snacks << s->message;
        });
        return true;
    }
    void stop() {
        // The slot captures this rig, so it is cut off before the reset touches the alerts.
        QObject::disconnect(&AlertVeltaro::instance(), nullptr, owner, nullptr);
        resetBidApp();
        AlertVeltaro::instance().setTimings(3000, 1000);
        // Deleted after the reset, and nulled so that a second stop() does no harm.
        delete backend;
        backend = nullptr;
    }
    // "/bid" over "/home" for `role`, with `args`; once the list has loaded.
    BidController* open(const QString& role = QStringLiteral("Administrator"), const QVariantMap& args = {}) {
        signInAs(role);
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        nav.toNamed("/bid", args);
        auto* c = qb::Registry::instance().find<BidController>();
        if (c) idle(c);
        return c;
    }
    // True once list and detail loads have ended and the lists are made; false after 5000 ms.
    static bool idle(BidController* c) {
        return qbtest::waitFor(
            [c] { return !c->list().isLoadingList() && !c->open().isLoadingDetail() && qbtest::listsMade(); }, 5000);
    }
};

}  // namespace bidfixture
