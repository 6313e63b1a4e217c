#pragma once
// Shared set-up of the CRM screen tests: a fake back end as the REST base, a signed-in role,
// the "/crm" route over a home page, and helpers for lead pages.
#include "patience.h"
#include "crm_samples.h"
#include "datalayers/domain/config_environments.h"
#include "datalayers/service/local/cache_manager.h"
#include "demo_data.h"
#include "fake_backend.h"
#include "shot_size.h"
#include "stage_panel_samples.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/navigation/bindings/controllers/crm_controller_binding.h"
#include "platform/desktop.h"
#include "platform/main_window.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_lead_list_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/crm_screen.h"

#include <QApplication>
#include <QCoroTask>
#include <QLabel>
#include <QTest>

namespace crmfixture {

inline const QString kLeadIndex = QStringLiteral("/api/v1/lead/index");

inline void resetApp() {
    qb::Navigator::instance().reset();
    qb::Registry::instance().reset();
    AlertVeltaro::instance().reset();
    CacheManager().removeSession();
}

// The pages of the route table: "/home" under "/crm".
inline void installRoutes() {
    AppTheme::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    qb::Navigator::instance().setRoutes({
        {"/home", [] { return new QLabel(QStringLiteral("home")); }, {}},
        {"/crm", [] { return new CrmScreen; }, [] { CrmControllerBinding::dependencies(); }},
    });
}

// A plain page for a route of another screen ("/contact", "/chat"); installRoutes() drops it.
inline void addTestRoute(const QString& name) {
    auto& nav = qb::Navigator::instance();
    QList<qb::RouteDef> routes = nav.routes();
    routes.append({name, [name] { return new QLabel(name); }, {}});
    nav.setRoutes(routes);
}

// Signs a user in with `role`; an empty role or id stores none.
inline void signIn(const QString& role, const QString& userId = QStringLiteral("7")) {
    struct Store : CacheManager {
        using CacheManager::remove;
        using CacheManager::write;
    };
    Store::remove(CacheManagerKey::USERID);
    Store::remove(CacheManagerKey::ROLES);
    if (!userId.isEmpty()) Store::write(CacheManagerKey::USERID, userId);
    if (!role.isEmpty()) Store::write(CacheManagerKey::ROLES, role);
}

// Lead rows `first`..`first + count - 1`, numbered so a test can tell pages apart.
inline QList<qb::Json> rows(int first, int count) {
    QList<qb::Json> out;
    for (int i = 0; i < count; ++i) {
        qb::Json r = crm_samples::leadRow(i);
        const std::string id = std::to_string(first + i);
        r["id"] = id;
        r["lead_no"] = "LD-" + id;
        r["priority"] = (first + i) % 4;
        out.append(r);
    }
    return out;
}

inline qb::Json page(const FakeBackend& b, int number, int total = 160, int perPage = 50) {
    const int first = (number - 1) * perPage + 1;
    const int count = qBound(0, total - first + 1, perPage);
    return crm_samples::envelope(true, "Success",
                                 crm_samples::leadPage(rows(first, count), number, perPage, total, b.baseUrl()));
}

// Every lead page by its "page" query; the master lists, rates, bids and projects answered.
inline void serveLeads(FakeBackend& b, int total = 160) {
    crm_samples::install(b);
    b.onHandler("GET", kLeadIndex, [&b, total](const RecordedRequest& r) {
        return ScriptedReply::json(page(b, qMax(1, r.queryValue("page").toInt()), total));
    });
    b.onJson("GET", "/api/v1/flexilease_rate/index", crm_samples::envelope(true, "Success", {{"data", qb::Json::array()}}));
    b.onJson("GET", "/api/v1/bid/index", crm_samples::envelope(true, "Success", {{"data", qb::Json::array()}}));
    b.onJson("GET", "/api/v1/project/approved/index",
             crm_samples::envelope(true, "Success", {{"data", qb::Json::array()}}));
}

inline void pointAt(const FakeBackend& b) {
    qputenv("QUORBIT_URL_APPS", b.baseUrl().toUtf8());
    ConfigEnvironments::reload();
}

// A fresh app state and a fake back end serving the CRM, for each test function.
struct Rig {
    FakeBackend* backend = nullptr;
    bool start(QObject* owner) {
        resetApp();
        backend = new FakeBackend(owner);
        if (!backend->start()) return false;
        pointAt(*backend);
        serveLeads(*backend);
        return true;
    }
    void stop() {
        resetApp();
        delete backend;
        backend = nullptr;
    }
    // "/crm" opened over "/home" as `role`, its first lead page loaded, the requests cleared.
    CrmController* openCrm(const QString& role = QStringLiteral("Administrator")) {
        signIn(role);
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        nav.toNamed("/crm");
        auto* c = qb::Registry::instance().find<CrmController>();
        if (c) (void)qbtest::waitFor([c] { return !c->leads().isLoadingLead(); }, 5000);
        backend->clearRequests();
        return c;
    }
    // Lead pages answered after `delayMs`, except `fastPage` (0: none).
    void slowLeads(int delayMs, int fastPage = 0) {
        FakeBackend* b = backend;
        b->onHandler("GET", kLeadIndex, [b, delayMs, fastPage](const RecordedRequest& r) {
            const int number = qMax(1, r.queryValue("page").toInt());
            ScriptedReply reply = ScriptedReply::json(page(*b, number));
            if (number != fastPage) reply.delayMs = delayMs;
            return reply;
        });
    }
};

// A rig whose snackbars show at once and are collected in `snacks`.
struct SnackRig : Rig {
    QStringList snacks;
    bool start(QObject* owner) {
        if (!Rig::start(owner)) return false;
        owner_ = owner;
        snacks.clear();
        AlertVeltaro::instance().setTimings(1, 1);
        QObject::connect(&AlertVeltaro::instance(), &AlertVeltaro::shown, owner, [this] {
            if (const auto* s = AlertVeltaro::instance().current()) snacks << s->message;
        });
        return true;
    }
    void stop() {
        QObject::disconnect(&AlertVeltaro::instance(), nullptr, owner_, nullptr);
        Rig::stop();
        AlertVeltaro::instance().setTimings(3000, 1000);  // the other classes' snackbars stay
    }
    CrmController* openCrm(const QString& role = QStringLiteral("Administrator")) {
        CrmController* c = Rig::openCrm(role);
        snacks.clear();
        return c;
    }

private:
    QObject* owner_ = nullptr;
};

// The demo back end's leads, contact book, bids and projects, for the administrator's token.
inline bool startDemo(FakeBackend& b) {
    installCrmDemo(b);
    installContactDemo(b);
    installBidProjectDemo(b);
    installCrmStagesDemo(b);
    if (!b.start()) return false;
    pointAt(b);
    signIn(QStringLiteral("Administrator"), QStringLiteral("1"));
    CacheManager().saveToken("demo-token-administrator", "administrator@demo.quorbit.test");
    return true;
}

// "/crm" opened over "/home" on the demo back end, its first lead page and master lists loaded.
inline CrmController* openCrmOverDemo() {
    auto& nav = qb::Navigator::instance();
    nav.offAllNamed("/home");
    nav.toNamed("/crm");
    auto* c = qb::Registry::instance().find<CrmController>();
    if (c) (void)qbtest::waitFor([c] { return !c->leads().isLoadingLead() && !c->shared().isLoadingCategory(); }, 5000);
    return c;
}

// startDemo with the survey's buildings and their pictures first, and the survey media's
// sample files unless `media` is false.
inline bool startSurveyDemo(FakeBackend& b, bool media = true) {
    installCrmSurveyDemo(b);
    if (media) installSurveyMediaDemo(b);
    installSurveyBuildingsDemo(b);
    return startDemo(b);
}

// The screenshot classes' window over the demo back end: shown, the navigator drawing into it,
// snackbars at once, "/crm" open over "/home" with its first lead page and master lists loaded.
struct ShotWindow {
    qb::MainWindow* window = nullptr;
    CrmController* crm = nullptr;
    bool open() {
        window = new qb::MainWindow;
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->setUpAndShow();
        window->resize(qbtest::shotSize(window->size()));
        if (!QTest::qWaitForWindowExposed(window)) return false;
        AlertVeltaro::instance().setTimings(1, 1);
        qb::Navigator::instance().offAllNamed("/home");
        qb::Navigator::instance().toNamed("/crm");
        crm = qb::Registry::instance().find<CrmController>();
        return crm && qbtest::waitFor([c = crm] { return !c->leads().isLoadingLead() && !c->shared().isLoadingCategory(); },
                                      5000);
    }
    void close() {
        if (!window) return;
        resetApp();
        qb::Navigator::instance().attach(nullptr, nullptr);
        delete window;
        window = nullptr;
        CacheManager().saveRefreshToken(std::nullopt);
        AlertVeltaro::instance().setTimings(3000, 1000);
    }
};

// Runs a started coroutine to its end (bounded).
template <class T = void>
inline bool finish(QCoro::Task<T> task, int timeoutMs = 5000) {
    bool done = false;
    auto runner = [](QCoro::Task<T> t, bool& flag) -> QCoro::Task<> {
        co_await std::move(t);
        flag = true;
    };
    auto r = runner(std::move(task), done);
    return qbtest::waitFor([&done] { return done; }, timeoutMs);
}

// A folder picker that hands out one folder and counts how often it was asked.
struct FolderPicker : qb::Desktop {
    QString folder;
    int asked = 0;
    QString pickFolder(QWidget*, const QString&) override {
        ++asked;
        return folder;
    }
};

// Opens a stage-panel sample on the CRM host by its kind and stage, as its row or link would.
inline bool openStageSample(CrmController* c, const QString& id) {
    for (const auto& s : stage_panel_samples::samples()) {
        if (s.id != id) continue;
        c->shared().isStatusCRM.set(c->shared().ticket(), s.kind);
        c->shared().statusSub.set(c->shared().ticket(), s.stage);
        c->shared().leadId.set(c->shared().ticket(), id);
        c->bids().bidId.set(c->bids().ticket(), id);
        c->projects().projectId.set(c->projects().ticket(), id);
        if (s.kind == u"Bid") return finish(c->fetchBidDetail(id));
        if (s.kind == u"Project") return finish(c->fetchProjectDetail(id));
        if (s.stage == u"Commission") return finish(c->fetchLeadCommission(id));
        return finish(c->fetchLeadProposal(id));
    }
    return false;
}

}  // namespace crmfixture
