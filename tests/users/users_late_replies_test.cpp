// Late replies of the user or role request tapped before: user A's (or request A's) loads held
// while B is tapped, answered before or after B's own, B's load good or failed, or the screen
// left meanwhile. Nothing of A shows, is asked for or opens a page under B.
#include "infrastructure/component/molekul/users/view/userdetail/user_detail.h"
#include "infrastructure/component/molekul/users/view/userrequestroles/request_roles_detail.h"
#include "settle.h"
#include "test_registry.h"
#include "users_fixture.h"

#include <QTest>

using qb::Json;
using namespace usersfixture;

namespace {

// Ends in a slash because the id is appended directly, for the detail here and for the update path
// in the last test.
const QString kRequests = QStringLiteral("/api/v1/access/user/role/request/admin/");

QString userShow(const QString& id) { return QStringLiteral("/api/v1/access/user/%1/show").arg(id); }
QString requestShow(const QString& id) { return kRequests + id + QStringLiteral("/show"); }

// The id is worked into the email and the name, so a value left over from A can be told by its
// capital letter. B's values must never contain a capital A, or the filters below would report a
// false leftover.
Json userOf(const QString& id) {
    return {{"id", id.toStdString()},
            {"email", (id + "@demo.id").toStdString()},
            {"first_name", ("User " + id).toStdString()},
            {"roles", Json::array()},
            {"downlines", Json::array()}};
}

// Both requests share user 31 and role 3 on purpose; just the request id, the email and the first
// name tell them apart.
Json requestOf(const QString& id) {
    return {{"id", id.toStdString()},
            {"user_id", "31"},
            {"role_id", "3"},
            {"status", "Open"},
            {"role", {{"id", "3"}, {"name", "Sales"}}},
            {"user", {{"id", "31"}, {"email", (id + "@demo.id").toStdString()}, {"first_name", ("Person " + id).toStdString()}}}};
}

// Counts rather than looks for the page, so one opened twice is noticed as well.
int pagesNamed(const QString& name) { return int(qb::Navigator::instance().stackNames().count(name)); }

}  // namespace

// The rig points the system data addresses at its own server too, so a single hold and a single
// request list cover the detail, the account look-up and the activity.
class UsersLateRepliesTest : public QObject {
    Q_OBJECT
    Rig rig;

    // Serves A and B; B's detail fails when `bFails`.
    void serve(bool bFails) {
        for (const QString& id : {QStringLiteral("A"), QStringLiteral("B")}) {
            const bool fails = bFails && id == u"B";
            // Fails by its HTTP code and by its status field alike.
            const ScriptedReply failed = ScriptedReply::json({{"status", false}, {"message", "Not found"}}, 404);
            rig.backend->on("GET", userShow(id), fails ? failed : ScriptedReply::json({{"status", true}, {"data", userOf(id)}}));
            rig.backend->on("GET", requestShow(id),
                            fails ? failed : ScriptedReply::json({{"status", true}, {"data", requestOf(id)}}));
        }
        // This reply and the next are built from the query, so each names the user it was asked
        // for. A reply meant for A still says A when it arrives under B.
        rig.backend->onHandler("GET", QStringLiteral("/api/v1/user/activity/"), [](const RecordedRequest& r) {
            const std::string who = r.queryValue("q_user_id").toStdString();
            return ScriptedReply::json(
                {{"status", true}, {"data", {{"data", Json::array({{{"id", "act-" + who}, {"desc", who}}})}}}});
        });
        rig.backend->onHandler("GET", QStringLiteral("/api/v1/me_user/"), [](const RecordedRequest& r) {
            const std::string mail = r.queryValue("email").toStdString();
            return ScriptedReply::json({{"success", true}, {"data", {{"company", "company of " + mail}}}});
        });
    }

    // Everything the screen shows of the user or request now, for A-or-B checks.
    static QStringList shown(UsersController* c, bool user) {
        QStringList out;
        if (user) {
            out << c->idUser() << c->email() << c->companyUser() << c->detailUser().firstName.value_or(QString());
            for (const auto& a : c->listUserActivity()) out << a.id.value_or(QString());
        } else {
            out << c->idRequestRole() << c->detailRequestRole().id.value_or(QString());
            if (c->detailRequestRole().user) out << c->detailRequestRole().user->firstName.value_or(QString());
        }
        // Fields that are not set drop out, so an empty list means that nothing is shown and can
        // be compared directly.
        out.removeAll(QString());
        return out;
    }

    // Does not wait for the load, because the tests need it to be still under way when they go on.
    static void tap(UsersController* c, bool user, const QString& id) {
        if (user)
            UserDetail::openFromRow(c, id);
        else
            RequestRolesDetail::openFromRow(c, id);
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() { QVERIFY(rig.start(this, 20)); }
    void cleanup() { rig.stop(); }

    void nothingOfTheOneBeforeShows_data() {
        QTest::addColumn<bool>("user");
        QTest::addColumn<QString>("heldAt");  // the path part of A's reply held
        QTest::addColumn<bool>("bFails");
        QTest::addColumn<bool>("aLast");  // A's reply released after B's loads ended
        // A user is loaded in three steps and a request in one. With B good or failed and A first
        // or last, that makes 12 rows for users and 4 for requests.
        for (const bool user : {true, false}) {
            const QStringList stages = user ? QStringList{"/show", "/api/v1/me_user/", "/api/v1/user/activity/"}
                                            : QStringList{"/show"};
            for (const QString& stage : stages)
                for (const bool bFails : {false, true})
                    for (const bool aLast : {false, true})
                        QTest::newRow(qPrintable(QStringLiteral("%1 held at %2, B %3, A %4")
                                                     .arg(user ? "user" : "request", stage, bFails ? "failed" : "good",
                                                          aLast ? "last" : "first")))
                            << user << stage << bFails << aLast;
        }
    }
    void nothingOfTheOneBeforeShows() {
        QFETCH(bool, user);
        QFETCH(QString, heldAt);
        QFETCH(bool, bFails);
        QFETCH(bool, aLast);
        serve(bFails);
        UsersController* c = open();
        QVERIFY(c);
        QVERIFY(qbtest::settle());
        const QString page = user ? QStringLiteral("userDetail") : QStringLiteral("requestRolesDetail");
        // A's chain held at one step: its detail, its account look-up or its activity.
        rig.backend->hold([heldAt](const RecordedRequest& r) {
            // The three steps name the user differently: the detail in the path, the look-up by
            // email and the activity by q_user_id. All three are tested here, and heldAt then
            // picks the one step to stop at.
            const bool ofA = r.path.contains(u"/A/") || r.queryValue("email").startsWith(u"A@") ||
                             r.queryValue("q_user_id") == u"A";
            return ofA && r.path.contains(heldAt);
        });
        tap(c, user, QStringLiteral("A"));
        QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
        // Ends the holding of new requests but keeps the one already held, so B's requests can
        // pass while A's reply waits.
        rig.backend->stopHolding();
        // Marks the place in the request list after A's held request; the loop at the end checks
        // what was sent from here on.
        const qsizetype sent = rig.backend->requests().size();
        if (!aLast) {
            // B's detail held until A's reply is in.
            rig.backend->hold([](const RecordedRequest& r) { return r.path.contains(u"/B/"); });
            tap(c, user, QStringLiteral("B"));
            // A's reply is now at index 0 and B's detail at index 1. Once A's is released, B's
            // moves up to index 0, which is why the same call is made twice.
            QTRY_COMPARE(rig.backend->heldCount(), qsizetype(2));
            rig.backend->stopHolding();
            rig.backend->release(0);
            QVERIFY(qbtest::settle());
            // Has to be checked while B is still held, since B's own values would otherwise cover
            // up anything A had written.
            QCOMPARE(shown(c, user).filter(QStringLiteral("A")), QStringList{});
            rig.backend->release(0);
        } else {
            tap(c, user, QStringLiteral("B"));
            QTRY_VERIFY(!c->isLoadingUserDetail());
            QVERIFY(qbtest::settle());
            // B has finished by now, so a reply of A that was still accepted would overwrite what
            // is on screen.
            rig.backend->release(0);
        }
        QVERIFY(qbtest::settle());
        // A's late reply must not leave the loading flag raised either.
        QVERIFY(!c->isLoadingUserDetail());
        const QStringList now = shown(c, user);
        QCOMPARE(now.filter(QStringLiteral("A")), QStringList{});
        if (bFails) {
            QCOMPARE(now, QStringList{});
            // Zero pages also means that A's page did not open, even when A had got as far as its
            // activity.
            QCOMPARE(pagesNamed(page), 0);
        } else {
            QVERIFY2(now.contains(QStringLiteral("B")), qPrintable(now.join(',')));
            if (user) {
                QCOMPARE(c->companyUser(), QStringLiteral("company of B@demo.id"));
                // Exactly one entry shows that the activity of A was neither kept nor added to
                // that of B.
                QCOMPARE(c->listUserActivity.size(), 1);
            }
            QCOMPARE(pagesNamed(page), 1);
        }
        // Nothing asked for A once B was tapped.
        for (qsizetype i = sent; i < rig.backend->requests().size(); ++i) {
            const RecordedRequest& r = rig.backend->requests().at(i);
            // The raw query is still encoded, so the address is searched for as "A%40" here, while
            // the hold above compares the decoded value with "A@".
            QVERIFY2(!r.path.contains(u"/A/") && !r.query.contains(QStringLiteral("A%40")) &&
                         r.queryValue("q_user_id") != u"A",
                     qPrintable(r.path + '?' + r.query));
        }
    }

    void theScreenLeftBeforeTheReply_data() {
        QTest::addColumn<bool>("user");
        QTest::newRow("user") << true;
        QTest::newRow("request") << false;
    }
    // The route left while A's detail is held: its reply opens no page and nothing crashes.
    void theScreenLeftBeforeTheReply() {
        QFETCH(bool, user);
        serve(false);
        UsersController* c = open();
        QVERIFY(c);
        QVERIFY(qbtest::settle());
        // The detail paths of users and of requests both end this way, so one filter serves both
        // rows.
        rig.backend->hold([](const RecordedRequest& r) { return r.path.endsWith(u"/A/show"); });
        tap(c, user, QStringLiteral("A"));
        QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
        rig.backend->stopHolding();
        qb::Navigator::instance().offAllNamed("/home");
        // Waits until the controller is out of the registry, so that the reply below really
        // arrives after it has gone.
        QTRY_VERIFY(!qb::Registry::instance().find<UsersController>());
        const qsizetype sent = rig.backend->requests().size();
        rig.backend->release(0);
        QVERIFY(qbtest::settle());
        QCOMPARE(qb::Navigator::instance().stackNames(), QStringList{"/home"});
        // No new request means that the reply did not start the next steps of the chain, the
        // look-up and the activity.
        QCOMPARE(rig.backend->requests().size(), sent);
    }

    // A's decision held while request B opens: its own green snackbar shows, B stays on screen
    // and A is not loaded again.
    void aDecisionEndsWithItsOwnSnackbarAfterTheNextRequestOpened() {
        serve(false);
        // serve() sets up GET replies alone, so the update needs one of its own.
        rig.backend->on("PUT", kRequests + "A/update", ScriptedReply::json({{"status", true}}));
        UsersController* c = open();
        QVERIFY(c);
        QVERIFY(qbtest::settle());
        tap(c, false, QStringLiteral("A"));
        QTRY_COMPARE(c->idRequestRole(), QStringLiteral("A"));
        rig.backend->hold("PUT", kRequests + "A/update");
        // The arguments are the user and role ids from requestOf(). The request id is not among
        // them: the controller has to take it from its own state at this moment, while A is still
        // open, and the held PUT on A's path confirms that.
        c->fetchUserRequestConfirmationApproved(QStringLiteral("31"), QStringLiteral("3"));
        QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
        rig.backend->stopHolding();
        tap(c, false, QStringLiteral("B"));
        QTRY_COMPARE(c->idRequestRole(), QStringLiteral("B"));
        QVERIFY(qbtest::settle());
        // Counted after B has opened and before the decision is answered, so a reload of A caused
        // by the answer would raise the number.
        const qsizetype shows = rig.backend->requestsTo(requestShow("A")).size();
        rig.backend->release(0);
        QTRY_VERIFY(AlertVeltaro::instance().current());
        QCOMPARE(AlertVeltaro::instance().current()->message, QStringLiteral("Request New Roles Approved Successful"));
        // Gives a wrong reload time to be sent before the count is compared.
        QVERIFY(qbtest::settle());
        QCOMPARE(rig.backend->requestsTo(requestShow("A")).size(), shows);
        QCOMPARE(c->detailRequestRole().id.value_or(QString()), QStringLiteral("B"));
    }
};

QB_TEST(UsersLateRepliesTest)

#include "users_late_replies_test.moc"
