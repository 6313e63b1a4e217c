/*
 * Brings the app to a known state, points it at a local fake server and opens the My Jobs page so
 * that a test can drive its controller. `Rig` sets the order: start() resets, starts the server,
 * exports its address and adds the sample routes; open() signs in, navigates and waits for the
 * loads; stop() tears down. The navigator, registry, alert and session are shared by the whole
 * process, which is why resetApp() has to run between tests. installRoutes() must have run before
 * open(), which navigates by route name.
 */
#pragma once
// Shared set-up of the My Jobs tests: a fake back end as the REST base serving the sample jobs,
// a signed-in surveyor, and "/myjobs" opened over "/home".
#include "patience.h"
#include "settle.h"
#include "datalayers/domain/config_environments.h"
#include "datalayers/service/local/cache_manager.h"
#include "fake_backend.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/navigation/bindings/controllers/myjobs_controller_binding.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "presentation/myjobs/controllers/myjobs_controller.h"
#include "presentation/myjobs/controllers/myjobs_list_state.h"
#include "presentation/myjobs/myjobs_screen.h"
#include "sample/bid_project_sample.h"
#include "sample/myjobs_sample.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QApplication>
#include <QLabel>
#include <QTest>

namespace myjobsfixture {

inline const QString kSurveyIndex = QStringLiteral("/api/v1/myjob/survey/index");
inline const QString kInstallationIndex = QStringLiteral("/api/v1/myjob/installation/index");

// The navigator is reset before the registry, so pages are let go ahead of the controllers they
// use.
inline void resetApp() {
    qb::Navigator::instance().reset();
    qb::Registry::instance().reset();
    AlertVeltaro::instance().reset();
    CacheManager().removeSession();
}

// Needs a QApplication, as widgets do; the result of the cast is used directly. The third part of
// a route registers what its page depends on, and "/home" has nothing to register.
inline void installRoutes() {
    AppTheme::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    qb::Navigator::instance().setRoutes({
        {"/home", [] { return new QLabel(QStringLiteral("home")); }, {}},
        {"/myjobs", [] { return new MyjobsScreen; }, [] { MyjobsControllerBinding::dependencies(); }},
    });
}

// Signs a user in; an empty id stores none.
inline void signIn(const QString& userId) {
    // The using-declarations make remove() and write() public members of this local type, so they
    // can be called here without opening up CacheManager itself.
    struct Store : CacheManager {
        using CacheManager::remove;
        using CacheManager::write;
    };
    // Removing first means an empty id leaves no user behind instead of the one from an earlier
    // call.
    Store::remove(CacheManagerKey::USERID);
    if (!userId.isEmpty()) Store::write(CacheManagerKey::USERID, userId);
    Store::write(CacheManagerKey::ROLES, QStringLiteral("Sales"));
}

inline qb::Json surveyRows() {
    qb::Json rows = qb::Json::array();
    for (const QString& id : sample::surveyJobIds()) rows.push_back(sample::surveyJobRow(id));
    return rows;
}

inline qb::Json installationRows() {
    qb::Json rows = qb::Json::array();
    for (const QString& id : sample::installationJobIds()) rows.push_back(sample::installationJobRow(id));
    return rows;
}

// The sample jobs by page, and each job's records.
inline void serveJobs(FakeBackend& b) {
    b.onHandler("GET", kSurveyIndex, [](const RecordedRequest& r) {
        // A missing or unreadable `page` gives 0, which qMax lifts to page 1. mid(1) drops the
        // path's leading slash because the prefix already ends in one.
        return ScriptedReply::json(sample::ok(
            sample::jobPage(surveyRows(), "https://api.quorbit.example/" + kSurveyIndex.mid(1),
                            qMax(1, r.queryValue("page").toInt()), 50)));
    });
    b.onHandler("GET", kInstallationIndex, [](const RecordedRequest& r) {
        return ScriptedReply::json(sample::ok(
            sample::jobPage(installationRows(), "https://api.quorbit.example/" + kInstallationIndex.mid(1),
                            qMax(1, r.queryValue("page").toInt()), 50)));
    });
    for (const QString& id : sample::surveyJobIds()) {
        b.onJson("GET", "/api/v1/myjob/survey/" + id + "/show", sample::ok(sample::surveyJobInfo(id)));
        b.onJson("GET", "/api/v1/myjob/survey/" + id + "/edit", sample::ok(sample::surveyJobDetail(id)));
    }
    for (const QString& id : sample::installationJobIds())
        b.onJson("GET", "/api/v1/myjob/installation/" + id + "/edit", sample::ok(sample::installationJobDetail(id)));
}

// The environment variable has to change before the reload that reads it. It stays set after a
// test, and the next call overwrites it.
inline void pointAt(const FakeBackend& b) {
    qputenv("QUORBIT_URL_APPS", b.baseUrl().toUtf8());
    ConfigEnvironments::reload();
}

// Presses the visible button `text` of the dialog or page on top; false when there is none.
inline bool pressTopButton(const QString& text) {
    QWidget* top = qb::Navigator::instance().currentWidget();
    if (!top) return false;
    // isVisibleTo(top) asks whether the button would show if `top` did, so it works even when the
    // window itself is not on screen.
    for (auto* b : top->findChildren<QAbstractButton*>())
        if (b->text() == text && b->isVisibleTo(top)) {
            // Returning right after the click matters: the click may close the dialog and take the
            // listed buttons with it.
            b->click();
            return true;
        }
    return false;
}

// The snackbars shown while it is attached, in order, with the snackbar timings shortened.
struct SnackLog : QObject {
    QStringList texts;
    // Calling this twice without detach() would connect twice and log each text double.
    void attach() {
        texts.clear();
        AlertVeltaro::instance().setTimings(1, 1);
        connect(&AlertVeltaro::instance(), &AlertVeltaro::shown, this, [this] {
            if (const auto* s = AlertVeltaro::instance().current()) texts << s->message;
        });
    }
    void detach() {
        disconnect(&AlertVeltaro::instance(), nullptr, this, nullptr);
        AlertVeltaro::instance().setTimings(3000, 1000);
    }
};

// Runs a started coroutine to its end; false when it has not ended within five seconds.
inline bool finishes(QCoro::Task<> task) {
    bool done = false;
    // The task is a by-value parameter because a coroutine keeps its parameters in its own frame
    // across a suspension, which a lambda's captures are not.
    auto runner = [](QCoro::Task<> t, bool& flag) -> QCoro::Task<> {
        co_await std::move(t);
        flag = true;
    };
    auto r = runner(std::move(task), done);
    return qbtest::waitFor([&done] { return done; }, 5000);
}

// There is no destructor that frees `backend`, so a temporary Rig can borrow a server owned
// elsewhere; stop() is what deletes it.
struct Rig {
    FakeBackend* backend = nullptr;
    bool start(QObject* owner) {
        resetApp();
        backend = new FakeBackend(owner);
        if (!backend->start()) return false;
        pointAt(*backend);
        serveJobs(*backend);
        return true;
    }
    void stop() {
        resetApp();
        delete backend;
        backend = nullptr;
    }
    // "/myjobs" over "/home" for the demo surveyor, with `args`; once its loads are over.
    MyjobsController* open(const QVariantMap& args = {}, const QString& user = QLatin1String(sample::kJobSurveyorUserId)) {
        signIn(user);
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        nav.toNamed("/myjobs", args);
        auto* c = qb::Registry::instance().find<MyjobsController>();
        if (c) idle(c);
        return c;
    }
    // False means five seconds passed. Building and grid connection loads are not among these
    // flags, so tests wait for those tasks themselves.
    static bool idle(MyjobsController* c) {
        return qbtest::waitFor(
            [c] {
                const MyjobsListState& s = c->lists();
                return !s.isLoadingSurvey() && !s.isLoadingInstallation() && !s.isLoadingDetail() &&
                       qbtest::listsMade();
            },
            5000);
    }
};

}  // namespace myjobsfixture
