/*
 * Runs the program's start-up against a scripted back end and checks which page it ends on, which
 * token the session refresh carries and when the window appears. A credential store whose reads
 * can be parked keeps a start waiting, and a fault hook on the store file refuses writes. Both
 * hooks, the navigator and the registry are process-wide, so `init()` and `cleanup()` put them
 * back around each test. The other tests open pages from the route table and check that their
 * controllers leave the registry when the page is popped.
 */
#include "patience.h"
#include "infrastructure/navigation/app_start.h"
#include "login_fixture.h"
#include "platform/main_window.h"
#include "platform/object_box.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/product/controllers/product_controller.h"
#include "presentation/product/product_screen.h"
#include "presentation/productclient/controllers/product_client_controller.h"
#include "datalayers/models/engineertabs/host_list.h"
#include "datalayers/service/local/authentication_manager.h"
#include "platform/key_value_store.h"
#include "platform/secret_store.h"
#include "platform/store_file.h"
#include "test_registry.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QScopeGuard>
#include <QStackedWidget>

#include <utility>

namespace {

// A credential store whose reads can be held (an answer that takes seconds) and whose deletes
// can be refused.
class HeldCredentialStore : public qb::CredentialStore {
public:
    // Keyed by the key alone: the first argument of each call is ignored, so the same key under
    // two of them shares one entry.
    QHash<QString, QString> values;
    bool holdReads = false;
    bool refuseDeletes = false;
    void read(const QString&, const QString& key, ReadDone done) override {
        // The map is looked up when the lambda runs, not when the read is asked for, so a held
        // read answers with the values as they are at `release()`. `key` and `done` are copied
        // because they must outlive the call.
        auto answer = [this, key, done] {
            done(values.contains(key) ? Answer::Found : Answer::Missing, values.value(key));
        };
        if (holdReads) held_ << answer;
        else answer();
    }
    void write(const QString&, const QString& key, const QString& value, Done done) override {
        values.insert(key, value);
        done(true);
    }
    void remove(const QString&, const QString& key, Done done) override {
        // A refused delete leaves the value in place and reports false. Deleting a key that is not
        // there still reports true.
        if (!refuseDeletes) values.remove(key);
        done(!refuseDeletes);
    }
    void release() {
        holdReads = false;
        // The list is moved out before the first answer runs, and holding is already off, so a
        // callback that reads again is answered at once and cannot change the list being walked.
        for (const auto& answer : std::exchange(held_, {})) answer();
    }
    int heldReads() const { return int(held_.size()); }
    void reset() {
        values.clear();
        holdReads = refuseDeletes = false;
        // Held reads are dropped unanswered: their `done` is not called, so nothing from one test
        // reaches the next.
        held_.clear();
    }

private:
    QList<std::function<void()>> held_;
};

const QString kTokenKey = QStringLiteral("CacheManagerKey.ACCESSTOKEN");

// A folder that takes no new file and no rename; files already there can be read and shrink.
bool readOnlyDataFolder(const QString&, qb::StoreFile::Op op) {
    // Returning true makes the operation fail, so only Overwrite and Read go through.
    return op != qb::StoreFile::Op::Overwrite && op != qb::StoreFile::Op::Read;
}

// Counts the paints of a window and of everything inside it.
class PaintWatch : public QObject {
public:
    // The filter sits on the application because Qt sends a paint event to the widget concerned; a
    // filter on the window alone would miss the paints of its children.
    explicit PaintWatch(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    int paints = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            if (auto* w = qobject_cast<QWidget*>(o); w && w->window() == window_) ++paints;
        // Returning true would swallow the event and the widget would not be painted.
        return false;
    }

private:
    QWidget* window_;
};

}  // namespace

// Start-up: the order's outcome, the route table, and routes owning their controllers.
class AppStartTest : public QObject {
    Q_OBJECT
    LoginFixture f;
    qb::Navigator& nav = qb::Navigator::instance();
    // A member rather than a local, so it outlives every test that hands its address to the secret
    // store; `cleanup()` takes it out again.
    HeldCredentialStore credentials;

    // The server refreshes only the token it issued.
    void serveRefreshFor(const QString& valid) {
        // `valid` is captured by value because the handler runs long after this function has
        // returned. A start without a token sends "Bearer null" and gets the 401.
        f.backend->onHandler("POST", "/api/v1/auth/refresh", [valid](const RecordedRequest& r) {
            if (r.header("Authorization") == "Bearer " + valid.toUtf8())
                return ScriptedReply::json(LoginFixture::tokenReply("renewed"));
            return ScriptedReply::json({{"status", false}, {"message", "Unauthenticated."}}, 401);
        });
    }
    QByteArray refreshBearer() const {
        const auto sent = f.backend->requestsTo("/api/v1/auth/refresh");
        // Empty while no refresh has been sent, so a comparison fails cleanly instead of reading
        // the last entry of an empty list.
        return sent.isEmpty() ? QByteArray() : sent.last().header("Authorization");
    }

    // Pops the top page once its guard lets it go (a page holds its back step while it loads).
    // Pops at most once (a QTRY_ macro would evaluate a pop again after it held).
    bool popOnceAllowed() {
        return qbtest::waitFor([this] { return nav.pop(); }, 5000);
    }

    // The cast is unchecked: the test runner must have created a QApplication, not a plain
    // QCoreApplication.
    static QApplication& app() { return *static_cast<QApplication*>(QCoreApplication::instance()); }

private slots:
    void init() {
        credentials.reset();
        f.setUp(this);
    }
    void cleanup() {
        // `tearDown()` clears the stored session, so the fault and the credential store go first;
        // otherwise a refused write or delete could carry a token into the next test.
        qb::StoreFile::setFault({});
        qb::SecretStore::setCredentialStore(nullptr);
        qb::SecretStore::instance().open();
        f.tearDown();
    }

    // The window is drawn while the credential store has not answered (it may take seconds); no
    // request goes out before the answer, which then decides the route.
    void windowPaintsBeforeTheCredentialStoreAnswers_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QStringList>("route");
        QTest::addColumn<QByteArray>("bearer");
        QTest::newRow("token stored") << true << QStringList{"/home"} << QByteArray("Bearer stored");
        // A refresh goes out even without a token, with the word null in its header. The server
        // refuses it and the login page stays.
        QTest::newRow("no token") << false << QStringList{"/login"} << QByteArray("Bearer null");
    }
    void windowPaintsBeforeTheCredentialStoreAnswers() {
        QFETCH(bool, stored);
        QFETCH(QStringList, route);
        QFETCH(QByteArray, bearer);
        qb::SecretStore::setCredentialStore(&credentials, 60000);
        qb::SecretStore::instance().open();
        if (stored) QVERIFY(CacheManager().saveToken("stored", "a@x.id"));
        f.scriptVersion(AppStart::installedVersion().toStdString());
        serveRefreshFor("stored");
        // Holding starts only after the open and the save above, so the one held read counted
        // below belongs to `AppStart::run()`.
        credentials.holdReads = true;
        // Declared before the scope guard, so the guard runs first on every way out, an early
        // return from a failed check included.
        qb::MainWindow window;
        // The navigator lets go of the window's pages before the window goes, whatever fails.
        const auto detach = qScopeGuard([this] { nav.reset(); });
        PaintWatch watch(&window);
        AppStart::run(app(), &window);
        QCOMPARE(credentials.heldReads(), 1);
        // This wait runs the event loop, which gives a premature request its chance to go out
        // before the count of 0 is checked below.
        QTRY_VERIFY(watch.paints > 0);
        QVERIFY(!qb::SecretStore::instance().isReady());
        QCOMPARE(nav.stackNames(), QStringList{"/login"});
        QCOMPARE(f.requestsTo("/api/updater/adminveltaro") + f.requestsTo("/api/v1/auth/refresh"), 0);
        credentials.release();
        QTRY_COMPARE(f.requestsTo("/api/v1/auth/refresh"), 1);
        QCOMPARE(refreshBearer(), bearer);
        QTRY_COMPARE(nav.stackNames(), route);
        QCOMPARE(qb::SecretStore::instance().backend(), qb::SecretStore::Backend::Keychain);
    }

    // A log-out sticks even where the token cannot be deleted: the next start is on "/login".
    void logOutSticksAcrossAStart_data() {
        QTest::addColumn<bool>("storeRefusesDeletes");
        QTest::newRow("credential store refuses the delete") << true;
        QTest::newRow("read-only data folder") << false;
    }
    void logOutSticksAcrossAStart() {
        QFETCH(bool, storeRefusesDeletes);
        if (storeRefusesDeletes) qb::SecretStore::setCredentialStore(&credentials, 60000);
        qb::SecretStore::instance().open("Quorbit", {kTokenKey});
        QVERIFY(CacheManager().saveToken("old", "a@x.id"));
        // Set after the save, which has to succeed. It has no effect in the read-only row, where
        // this credential store is not installed.
        credentials.refuseDeletes = true;
        if (!storeRefusesDeletes) qb::StoreFile::setFault(readOnlyDataFolder);
        nav.offAllNamed("/home");
        AuthenticationManager().logOut();
        QCOMPARE(nav.stackNames(), QStringList{"/login"});
        // The token is still there, so the "Bearer null" further down proves that the start
        // disregards a leftover token, not that the token is gone.
        if (storeRefusesDeletes) QCOMPARE(credentials.values.value(kTokenKey), QString("old"));  // refused
        nav.reset();
        qb::Registry::instance().reset();

        // A new start reads both stores afresh.
        qb::KeyValueStore::instance().open();
        f.scriptVersion(AppStart::installedVersion().toStdString());
        // The server would renew "old", so a start that still used it would end on "/home" and
        // fail the test.
        serveRefreshFor("old");
        // The same process plays both runs, so the static state of the login controller has to be
        // cleared by hand. In the read-only row the fault stays on during this start.
        LoginController::resetRunState();
        AppStart::run(app(), nullptr);
        QTRY_COMPARE(f.requestsTo("/api/v1/auth/refresh"), 1);
        QCOMPARE(refreshBearer(), QByteArray("Bearer null"));
        QTRY_VERIFY(qb::Registry::instance().find<LoginController>() &&
                    f.requestsTo("/api/v1/auth/refresh") == 1 && nav.stackNames() == QStringList{"/login"});
        QVERIFY(!CacheManager().getAccessToken());
    }

    void routeTableHasEveryRouteInOrder() {
        QStringList names;
        for (const auto& r : Nav::routes()) {
            names << r.name;
            QVERIFY(r.page && r.binding);
        }
        // Compared in order, so a route that is added, dropped or moved must be changed here too,
        // with the table's own spelling.
        QCOMPARE(names, (QStringList{"/home", "/login", "/profil", "/systemdata", "/product", "/contact", "/crm",
                                     "/productclient", "/engineertabs", "/myjobs", "/bid", "/users", "/settingadmin",
                                     "/project", "/notification", "/chat", "/sitelocation", "/finance", "/biling"}));
        QCOMPARE(&Nav::routes(), &Nav::routes());  // built once
    }

    // A stored token still opens "/login"; only the login controller moves on to "/home".
    void startLandsOnLoginAndStoresTheVersion() {
        CacheManager().saveToken("stored", "a@x.id");
        // A version other than the installed one, so the comparison below passes only if the start
        // writes its own.
        CacheManager().versionSave("0.0.1");
        f.scriptVersion(AppStart::installedVersion().toStdString());
        f.backend->onJson("POST", "/api/v1/auth/refresh", LoginFixture::tokenReply("renewed"), 200);
        // The refresh is answered later, once the event loop runs, so the start itself reports
        // "/login" and "/home" follows only in the last wait.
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
        // A QPointer turns null when its object is deleted, which lets the test see the controller
        // go.
        QPointer<CrmController> first = qb::Registry::instance().find<CrmController>();
        QVERIFY(first);
        // Marks this instance. Comparing addresses would prove nothing, as the second controller
        // may be allocated where the first one was.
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
        // The difference is what counts, since the home page below may have registered controllers
        // of its own.
        const int before = qb::Registry::instance().count();
        nav.toNamed("/product");
        QCOMPARE(qb::Registry::instance().count() - before, 10);
        auto* page = dynamic_cast<ProductScreen*>(nav.currentWidget());
        QVERIFY(page && page->controller() && page->clientController());
        // The page must use the registered instance, not a second one of its own.
        QCOMPARE(page->clientController(), qb::Registry::instance().find<ProductClientController>());
        QVERIFY(nav.pop());
        QVERIFY(!qb::Registry::instance().isRegistered<ProductController>());
        QVERIFY(!qb::Registry::instance().isRegistered<ProductClientController>());
    }

    void everyRouteOpens() {
        nav.offAllNamed("/home");
        for (const auto& r : Nav::routes()) {
            // "/home" is already at the bottom of the stack, and "/login" starts a check that can
            // change the stack by itself.
            if (r.name == "/home" || r.name == "/login") continue;
            QVERIFY2(nav.toNamed(r.name) != 0, qPrintable(r.name));
            QVERIFY2(nav.currentWidget(), qPrintable(r.name));
            // Each page is popped before the next opens, so every route is tried directly on top
            // of "/home".
            QVERIFY2(popOnceAllowed(), qPrintable(r.name));
        }
    }
};

#include "app_start_test.moc"
QB_TEST(AppStartTest)
