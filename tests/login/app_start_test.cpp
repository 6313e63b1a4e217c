#include "infrastructure/navigation/app_start.h"
#include "login_fixture.h"
#include "platform/main_window.h"
#include "platform/object_box.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/product/controllers/product_controller.h"
#include "presentation/product/product_screen.h"
#include "presentation/productclient/controllers/product_client_controller.h"
#include "datalayers/models/engineertabs/host_list.h"
#include "test_registry.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QStackedWidget>

// Start-up: the order's outcome, the route table, and routes owning their controllers.
class AppStartTest : public QObject {
    Q_OBJECT
    LoginFixture f;
    qb::Navigator& nav = qb::Navigator::instance();

    // Pops the top page once its guard lets it go (a page holds its back step while it loads).
    // Pops at most once (a QTRY_ macro would evaluate a pop again after it held).
    bool popOnceAllowed() {
        return QTest::qWaitFor([this] { return nav.pop(); }, 5000);
    }

    static QApplication& app() { return *static_cast<QApplication*>(QCoreApplication::instance()); }

private slots:
    void init() { f.setUp(this); }
    void cleanup() { f.tearDown(); }

    void routeTableHasEveryRouteInOrder() {
        QStringList names;
        for (const auto& r : Nav::routes()) {
            names << r.name;
            QVERIFY(r.page && r.binding);
        }
        QCOMPARE(names, (QStringList{"/home", "/login", "/profil", "/systemdata", "/product", "/contact", "/crm",
                                     "/productclient", "/engineertabs", "/myjobs", "/bid", "/users", "/settingadmin",
                                     "/project", "/notification", "/chat", "/sitelocation", "/finance", "/biling"}));
        QCOMPARE(&Nav::routes(), &Nav::routes());  // built once
    }

    // A stored token still opens "/login"; only the login controller moves on to "/home".
    void startLandsOnLoginAndStoresTheVersion() {
        CacheManager().saveToken("stored", "a@x.id");
        CacheManager().versionSave("0.0.1");
        f.scriptVersion(AppStart::installedVersion().toStdString());
        f.backend->onJson("POST", "/api/v1/auth/refresh", LoginFixture::tokenReply("renewed"), 200);
        QCOMPARE(AppStart::run(app(), nullptr), QString("/login"));
        QCOMPARE(nav.stackNames(), QStringList{"/login"});
        QCOMPARE(*CacheManager().getVersion(), AppStart::installedVersion());
        QCOMPARE(AppStart::installedVersion().split('.').size(), 3);
        // The store file is opened only when a box is first asked for.
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("qb-object-box")));
        auto tasks = qb::ObjectBoxStore::instance().box<engineertabs::HostList>(engineertabs::kTasksBox);
        QVERIFY(tasks);
        QCOMPARE(qb::ObjectBoxStore::instance().box<engineertabs::HostList>(engineertabs::kTasksBox), tasks);
        QVERIFY(qb::ObjectBoxStore::instance().isOpen());
        QTRY_COMPARE(nav.stackNames(), QStringList{"/home"});
    }

    void versionKeyWithoutAnySignIn() {
        CacheManager().versionSave("9.9.9");
        f.backend->onJson("GET", "/api/updater/adminveltaro", {{"status", false}});
        AppStart::run(app(), nullptr);
        QCOMPARE(*CacheManager().getVersion(), AppStart::installedVersion());
        QVERIFY(!CacheManager().getAccessToken());
        QCOMPARE(nav.stackNames(), QStringList{"/login"});
    }

    void windowIsShownOnlyOnceSetUp() {
        f.backend->onJson("GET", "/api/updater/adminveltaro", {{"status", false}});
        qb::MainWindow window;
        AppStart::run(app(), &window);
        QVERIFY(!window.isVisible());  // the set-up waits for the native window
        QTRY_VERIFY(window.isVisible());
        QCOMPARE(window.size(), QSize(1024, 700));
        QCOMPARE(window.minimumSize(), QSize(1024, 700));
        QCOMPARE(window.windowTitle(), QString("Quorbit"));
        QVERIFY(window.pages()->currentWidget() == nav.currentWidget());
        nav.reset();
    }

    void crmTwiceGivesTwoControllers() {
        nav.offAllNamed("/home");
        nav.toNamed("/crm");
        QPointer<CrmController> first = qb::Registry::instance().find<CrmController>();
        QVERIFY(first);
        first->setProperty("touched", true);
        // The page holds its back step while its first list loads.
        QVERIFY(popOnceAllowed());
        QCOMPARE(nav.stackNames(), QStringList{"/home"});
        QTRY_VERIFY(first.isNull());
        QVERIFY(!qb::Registry::instance().isRegistered<CrmController>());
        nav.toNamed("/crm");
        CrmController* second = qb::Registry::instance().find<CrmController>();
        QVERIFY(second);
        QVERIFY(!second->property("touched").isValid());
    }

    void productRegistersTenControllers() {
        nav.offAllNamed("/home");
        const int before = qb::Registry::instance().count();
        nav.toNamed("/product");
        QCOMPARE(qb::Registry::instance().count() - before, 10);
        auto* page = dynamic_cast<ProductScreen*>(nav.currentWidget());
        QVERIFY(page && page->controller() && page->clientController());
        QCOMPARE(page->clientController(), qb::Registry::instance().find<ProductClientController>());
        QVERIFY(nav.pop());
        QVERIFY(!qb::Registry::instance().isRegistered<ProductController>());
        QVERIFY(!qb::Registry::instance().isRegistered<ProductClientController>());
    }

    void everyRouteOpens() {
        nav.offAllNamed("/home");
        for (const auto& r : Nav::routes()) {
            if (r.name == "/home" || r.name == "/login") continue;
            QVERIFY2(nav.toNamed(r.name) != 0, qPrintable(r.name));
            QVERIFY2(nav.currentWidget(), qPrintable(r.name));
            QVERIFY2(popOnceAllowed(), qPrintable(r.name));
        }
    }
};

#include "app_start_test.moc"
QB_TEST(AppStartTest)
