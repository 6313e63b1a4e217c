/*
 * Drives HomeController and NotificationController against a fake REST back end. A test scripts
 * the replies, enters the home route, then checks the values the controller exposes, what
 * CacheManager has stored and which requests the back end recorded. Replies have to be scripted
 * before the route is entered, because entering it already asks for the profile and the
 * notification list. What a reply brings is awaited with the QTRY macros, while a plain compare
 * states what must hold at that very moment.
 */
#include "settle.h"
#include "datalayers/service/local/authentication_manager.h"
#include "home_fixture.h"
#include "presentation/home/controllers/home_controller.h"
#include "presentation/notification/controllers/notification_controller.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using qb::Json;
using homefixture::kListPath;
using homefixture::kProfilePath;

// QtTest runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class HomeControllerTest : public QObject {
    Q_OBJECT
    homefixture::Rig rig;
    // Owned by rig, which deletes it in stop(); init() takes the new pointer for each run.
    FakeBackend* backend = nullptr;

    // Enters "/home" as the login does; the page makes the controller.
    HomeController* enterHome() {
        qb::Navigator::instance().offAllNamed("/home");
        return qb::Registry::instance().find<HomeController>();
    }
    int requestsTo(const QString& path) const { return int(backend->requestsTo(path).size()); }

private slots:
    // Runs once for the class, while rig resets the navigator around each test, so the route table
    // has to survive Navigator::reset().
    void initTestCase() { homefixture::installRoutes(); }
    // QtTest calls init() and cleanup() around every data row, so request counts start from zero
    // in each row. If the check fails here, the test body is skipped.
    void init() {
        QVERIFY(rig.start(this));
        backend = rig.backend;
    }
    void cleanup() { rig.stop(); }

    void profileStoresUser_data() {
        QTest::addColumn<Json>("data");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("referral");
        QTest::addColumn<QString>("picture");
        // With two roles in the reply the first one counts: the rows that use this list expect
        // Sales Veltaro, not Administrator.
        const Json roles = {{{"name", "Sales Veltaro"}}, {{"name", "Administrator"}}};
        QTest::newRow("full") << Json{{"id", "12"}, {"referral", "AB12C"}, {"picture", "http://x/p.png"}, {"roles", roles}}
                              << "12" << "Sales Veltaro" << "AB12C" << "http://x/p.png";
        // A missing referral is stored as 2819K, and a missing picture becomes the text "null",
        // not an empty string.
        QTest::newRow("referral absent") << Json{{"id", "12"}, {"roles", roles}} << "12" << "Sales Veltaro" << "2819K" << "null";
        // The text "null" as a referral is treated like a missing one, so it gives 2819K too.
        QTest::newRow("referral text null") << Json{{"id", "3"}, {"referral", "null"}, {"roles", roles}} << "3"
                                            << "Sales Veltaro" << "2819K" << "null";
        // A role without a name still replaces the stored role, with the text "null"; the missing
        // id is stored the same way.
        QTest::newRow("no id, unnamed role") << Json{{"roles", {{{"id", "1"}}}}} << "null" << "null" << "2819K" << "null";
    }
    void profileStoresUser() {
        QFETCH(Json, data);
        QFETCH(QString, userId);
        QFETCH(QString, role);
        QFETCH(QString, referral);
        QFETCH(QString, picture);
        backend->onJson("GET", kProfilePath, {{"status", true}, {"data", data}});
        HomeController* home = enterHome();
        QVERIFY(home);
        // The picture is empty until a profile is taken over, so even the expected text "null"
        // proves that the reply was handled. The role is compared without waiting, so it must be
        // set no later than the picture.
        QTRY_COMPARE(home->picture(), picture);
        QCOMPARE(home->role(), role);
        CacheManager store;
        // The store may be written later than the controller's own values, hence the wait on the
        // id; role and referral must be there along with it.
        QTRY_COMPARE(store.getIdUser().value_or(""), userId);
        QCOMPARE(store.getRoles().value_or(""), role);
        QCOMPARE(store.getReferral().value_or(""), referral);
    }

    // No role stored (removed at log-out): "null" until the signed-in user's own profile arrives.
    void storedRoleFirstThenProfile() {
        backend->on("GET", kProfilePath,
                    ScriptedReply::json({{"status", true}, {"data", {{"id", "1"}, {"roles", {{{"name", "Finance"}}}}}}}, 200, 150));
        HomeController* home = enterHome();
        QCOMPARE(home->role(), QString("null"));
        QTRY_COMPARE(home->role(), QString("Finance"));

        // A guest's stored role shows at once.
        CacheManager().guestMode("guest@demo");
        // The profile is refused this time, so the role can only come from the store.
        backend->onJson("GET", kProfilePath, {{"status", false}, {"message", "Unauthenticated."}}, 401);
        // Entering "/home" again replaces the page and its controller, so the pointer has to be
        // fetched anew.
        home = enterHome();
        QCOMPARE(home->role(), QString("Guest"));
    }

    void profileWithoutRolesKeepsStore() {
        CacheManager().userSave("7", "Client", "REF01");
        // The id 99 differs from the stored 7 on purpose: with an empty role list the picture is
        // taken over, but id, role and referral in the store stay as they were.
        backend->onJson("GET", kProfilePath, {{"status", true}, {"data", {{"id", "99"}, {"picture", "http://x/a.png"}, {"roles", Json::array()}}}});
        HomeController* home = enterHome();
        QTRY_COMPARE(home->picture(), QString("http://x/a.png"));
        QCOMPARE(home->role(), QString("Client"));
        CacheManager store;
        QCOMPARE(store.getIdUser().value_or(""), QString("7"));
        QCOMPARE(store.getReferral().value_or(""), QString("REF01"));
    }

    void failedProfileChangesNothing_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // HTTP 200 is not enough: a false status in the body refuses the reply although it names a
        // role.
        QTest::newRow("refused") << 200 << QByteArray(R"({"status":false,"data":{"roles":[{"name":"Finance"}]}})");
        QTest::newRow("500") << 500 << QByteArray(R"({"status":true,"data":{"roles":[{"name":"Finance"}]}})");
        // The id is a number where text is expected. That one field spoils the whole reply, so the
        // well-formed role beside it must not be taken over either.
        QTest::newRow("wrong kind") << 200 << QByteArray(R"({"status":true,"data":{"id":5,"roles":[{"name":"Finance"}]}})");
    }
    void failedProfileChangesNothing() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        CacheManager().userSave("7", "Client", "REF01");
        ScriptedReply r;
        r.status = status;
        r.body = body;
        backend->on("GET", kProfilePath, r);
        HomeController* home = enterHome();
        QTRY_COMPARE(requestsTo(kProfilePath), 1);
        QTRY_COMPARE(requestsTo(kListPath), 1);
        // Nothing is expected to change, so there is no value to wait for. Both requests have
        // arrived by now, and running the pending events lets a wrongly applied reply show itself.
        QCoreApplication::processEvents();
        QCOMPARE(home->role(), QString("Client"));
        QCOMPARE(home->picture(), QString());
        QCOMPARE(CacheManager().getRoles().value_or(""), QString("Client"));
    }

    void unreadCountIgnoresCase_data() {
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<int>("unread");
        // Three of the six rows count, one for each spelling of unread; the two read rows and the
        // one without a status do not.
        QTest::newRow("mixed") << QStringList{"Unread", "unread", "UNREAD", "Read", "read", "<none>"} << 3;
        QTest::newRow("none") << QStringList{} << 0;
        QTest::newRow("all read") << QStringList{"Read", "Read"} << 0;
    }
    void unreadCountIgnoresCase() {
        QFETCH(QStringList, statuses);
        QFETCH(int, unread);
        Json rows = Json::array();
        for (int i = 0; i < statuses.size(); ++i) {
            Json r = homefixture::row(std::to_string(i), statuses[i].toStdString());
            if (statuses[i] == "<none>") r.erase("status");
            rows.push_back(r);
        }
        backend->onJson("GET", kListPath, homefixture::listReply(rows));
        HomeController* home = enterHome();
        // With no rows the size below would match before anything was asked, so the request is
        // awaited first.
        QTRY_COMPARE(requestsTo(kListPath), 1);
        QTRY_COMPARE(int(home->notifications.size()), int(statuses.size()));
        QTRY_COMPARE(home->unreadCount(), unread);
        QCOMPARE(backend->requestsTo(kListPath).first().query, QString("q_status="));
    }

    void refreshKeepsOrEmpties() {
        backend->onJson("GET", kListPath, homefixture::listReply(homefixture::rows(3)));
        HomeController* home = enterHome();
        QTRY_COMPARE(home->unreadCount(), 3);
        // status false: kept as it was.
        backend->onJson("GET", kListPath, {{"status", false}});
        home->fetchNotification();
        QTRY_COMPARE(requestsTo(kListPath), 2);
        // The second request has arrived, but its answer may still be waiting in the event queue;
        // the size must stay 3 after it is handled.
        QCoreApplication::processEvents();
        QCOMPARE(home->notifications.size(), 3);
        // status true without data: emptied.
        backend->onJson("GET", kListPath, {{"status", true}});
        home->fetchNotification();
        QTRY_COMPARE(home->notifications.size(), 0);
        QCOMPARE(home->unreadCount(), 0);
    }

    void readMarkRefreshesOnSuccessOnly() {
        backend->onJson("GET", kListPath, homefixture::listReply(homefixture::rows(1)));
        backend->onJson("PUT", homefixture::kReadPath, {{"status", false}});
        HomeController* home = enterHome();
        QTRY_COMPARE(requestsTo(kListPath), 1);
        // isReadNotification() takes its ids from readIds, so they have to be assigned before the
        // call.
        home->readIds.assign({"1"});
        home->isReadNotification();
        QTRY_COMPARE(int(backend->requestsTo(homefixture::kReadPath).size()), 1);
        // The extra parentheses keep the preprocessor from splitting the macro argument at the
        // comma inside the braces.
        QCOMPARE(backend->requestsTo(homefixture::kReadPath).first().json, (Json{{"ids", {"1"}}}));
        QCoreApplication::processEvents();
        QCOMPARE(requestsTo(kListPath), 1);
        backend->onJson("PUT", homefixture::kReadPath, {{"status", true}});
        home->isReadNotification();
        QTRY_COMPARE(requestsTo(kListPath), 2);
    }

    void oneTimerPerControllerNoneAfterLogOut() {
        HomeController* home = enterHome();
        // The page's bell and two more bells share the one controller.
        HomeScreen extra;
        HomeScreen another;
        QCOMPARE(qb::Registry::instance().find<HomeController>(), home);
        auto timers = home->findChildren<QTimer*>();
        QCOMPARE(timers.size(), 1);
        QCOMPARE(timers[0]->interval(), 60000);
        QVERIFY(timers[0]->isActive());

        // Ticks refresh: run the timer fast to see them.
        timers[0]->setInterval(20);
        const int before = requestsTo(kListPath);
        // One new request could still be the page's own first refresh, so two are needed to prove
        // a tick.
        QTRY_VERIFY(requestsTo(kListPath) >= before + 2);
        // Back to its minute, and the last tick's request answered: what comes later is not a tick's.
        timers[0]->setInterval(60000);
        QVERIFY(qbtest::settle());
        const int ticked = requestsTo(kListPath);

        // QPointer turns null when its object is deleted, so the checks below never touch a dead
        // controller or timer.
        QPointer<HomeController> gone(home);
        QPointer<QTimer> timer(timers[0]);
        logOutAction();
        QCOMPARE(qb::Navigator::instance().stackNames(), QStringList{"/login"});
        // The controller must leave the registry during log-out, while its deletion may wait for
        // the event loop. The two extra screens are still alive here and must not keep it.
        QVERIFY(!qb::Registry::instance().isRegistered<HomeController>());
        QTRY_VERIFY(!gone);
        QVERIFY(!timer);
        // Nothing of the gone controller asks anything once the program is at rest.
        QVERIFY(qbtest::settle());
        QCOMPARE(requestsTo(kListPath), ticked);

        // Signing in again starts a new controller with exactly one timer of its own.
        HomeController* next = enterHome();
        QVERIFY(next);
        QCOMPARE(next->findChildren<QTimer*>().size(), 1);
    }

    void pageControllerFilter() {
        backend->onJson("GET", kListPath, homefixture::listReply(homefixture::rows(4)));
        qb::Navigator::instance().offAllNamed("/home");
        qb::Navigator::instance().toNamed("/notification");
        auto* page = qb::Registry::instance().find<NotificationController>();
        QVERIFY(page);
        QTRY_COMPARE(page->notifications.size(), 4);
        QCOMPARE(page->statusFilter(), QString());
        page->toggleUnread();
        QCOMPARE(page->statusFilter(), QString("Unread"));
        // The last query was "q_status=" before the toggle, so a match can only come from the new
        // request.
        QTRY_COMPARE(backend->last().query, QString("q_status=Unread"));
        page->toggleUnread();
        QCOMPARE(page->statusFilter(), QString());
        QTRY_COMPARE(backend->last().query, QString("q_status="));
        // The page's controller goes with its route.
        QPointer<NotificationController> gone(page);
        qb::Navigator::instance().pop();
        QTRY_VERIFY(!gone);
        // Only the top route was popped; "/home" is still on the stack and keeps its controller.
        QVERIFY(qb::Registry::instance().isRegistered<HomeController>());
    }
};

// The moc include that follows is needed because a Q_OBJECT class is defined in this .cpp and not
// in a header.
QB_TEST(HomeControllerTest)
#include "home_controller_test.moc"
