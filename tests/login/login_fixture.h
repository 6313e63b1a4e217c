#pragma once
// Shared set-up of the login tests: a fake back end the program is pointed at, a fake desktop
// that records what would be started, and helpers that open "/login" on the real route table.
#include "datalayers/domain/config_environments.h"
#include "datalayers/service/local/cache_manager.h"
#include "fake_backend.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/navigation/nav.h"
#include "platform/alerts.h"
#include "platform/desktop.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "presentation/login/controllers/login_controller.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>

class FakeDesktop : public qb::Desktop {
public:
    bool canRun = true;
    QList<QPair<QString, QStringList>> started;
    int quits = 0;
    bool openUrl(const QUrl&) override { return true; }
    bool openFile(const QString&) override { return true; }
    bool startDetached(const QString& program, const QStringList& arguments) override {
        started.append({program, arguments});
        return true;
    }
    bool canRunBatchScripts() const override { return canRun; }
    void quit() override { ++quits; }
};

struct LoginFixture {
    FakeBackend* backend = nullptr;
    FakeDesktop desktop;
    std::unique_ptr<QSignalSpy> alerts;

    void setUp(QObject* owner) {
        backend = new FakeBackend(owner);
        QVERIFY(backend->start());
        qputenv("QUORBIT_URL_APPS", backend->baseUrl().toUtf8());
        qputenv("QUORBIT_UPDATER_URL", (backend->baseUrl() + "download/QuorbitUpdate.bat").toUtf8());
        ConfigEnvironments::reload();
        desktop.started.clear();
        desktop.quits = 0;
        desktop.canRun = true;
        qb::Desktop::setInstance(&desktop);
        clearStore();
        qb::Navigator::instance().setRoutes(Nav::routes());
        LoginController::resetRunState();
        alerts = std::make_unique<QSignalSpy>(&qb::Alerts::instance(), &qb::Alerts::requested);
    }
    void tearDown() {
        qb::Navigator::instance().reset();
        qb::Registry::instance().reset();
        AlertVeltaro::instance().reset();
        qb::Desktop::setInstance(nullptr);
        clearStore();
        delete backend;
        backend = nullptr;
        qunsetenv("QUORBIT_URL_APPS");
        qunsetenv("QUORBIT_UPDATER_URL");
        qunsetenv("QUORBIT_UPDATER_PUBLIC_KEY");
        ConfigEnvironments::reload();
    }
    static void clearStore() {
        CacheManager().removeSession();
        CacheManager().versionSave(QStringLiteral("1.0.0"));
    }

    void scriptVersion(const qb::Json& versions) {
        backend->onJson("GET", "/api/updater/adminveltaro",
                        {{"status", true}, {"message", "OK"}, {"data", {{"versions", versions}, {"description", "Faster"}}}});
    }
    void scriptLogin(const qb::Json& reply, int status = 200) {
        backend->onJson("POST", "/api/v1/auth/login", reply, status);
        backend->onJson("POST", "/api/v1/user/activity/store", {{"status", true}});
    }
    static qb::Json tokenReply(const char* token = "tok-1") {
        return {{"status", true}, {"message", "ok"}, {"data", {{"access_token", token}, {"token_type", "bearer"}, {"expires_in", 3600}}}};
    }

    // Opens "/login" with `installed` as the stored version; the controller of the new page.
    LoginController* openLogin(const QString& installed = QStringLiteral("1.0.0")) {
        CacheManager().versionSave(installed);
        qb::Navigator::instance().offAllNamed(QStringLiteral("/login"));
        return qb::Registry::instance().find<LoginController>();
    }

    // "/login" after its start check and the failed session restore (no stored token), which
    // reopens the page: the controller of the page that stays.
    LoginController* settledLogin(const QString& installed = QStringLiteral("1.0.0")) {
        scriptVersion(installed.toStdString());
        backend->onJson("POST", "/api/v1/auth/refresh", {{"status", false}}, 401);
        LoginController* first = openLogin(installed);
        [&] { QTRY_COMPARE(requestsTo("/api/v1/auth/refresh"), 1); }();
        [&] { QTRY_VERIFY(qb::Registry::instance().find<LoginController>() != first); }();
        return qb::Registry::instance().find<LoginController>();
    }

    // The messages of the snackbars asked for so far.
    QStringList messages() const {
        QStringList out;
        for (const auto& call : *alerts) out << call.at(1).toString();
        return out;
    }
    int requestsTo(const QString& path) const { return int(backend->requestsTo(path).size()); }
};

// Clicks the named button below `root` (a missing button fails the test).
inline bool clickNamed(QWidget* root, const char* name) {
    auto* button = root ? root->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr;
    if (!button) return false;
    button->click();
    return true;
}
