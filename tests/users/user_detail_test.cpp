/*
 * Opens the user administration screen against fake HTTP servers, taps user 42 and checks the
 * requests sent, the controller's state and the widgets of the detail page. One server plays the
 * REST base and two more play the system data addresses, so a request sent to the wrong host shows
 * up. The servers must run and the environment must be reloaded before a screen opens; a test then
 * replaces single replies before the step that asks for them. A few checks call static functions
 * directly and depend on no reply.
 */
#include "patience.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/formlist/form_list.h"
#include "infrastructure/component/extentions/treeview/node_widget.h"
#include "infrastructure/component/molekul/users/view/userdetail/user_detail.h"
#include "infrastructure/component/molekul/users/view/userdetail/user_detail_activity.h"
#include "infrastructure/component/molekul/users/view/userdetail/user_detail_content.h"
#include "infrastructure/component/molekul/users/view/userdetail/user_detail_tree.h"
#include "infrastructure/component/molekul/users/view/userdetail/user_detail_view.h"
#include "settle.h"
#include "test_registry.h"
#include "users_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QTest>

using qb::Json;
using namespace usersfixture;

namespace {

const QString kShow = QStringLiteral("/api/v1/access/user/42/show");
const QString kActivity = QStringLiteral("/api/v1/user/activity/");
const QString kMe = QStringLiteral("/api/v1/me_user/");
const QString kList = QStringLiteral("/api/v1/list-customer");
const QString kSignup = QStringLiteral("/api/v1/signup_user");
const QString kDelete = QStringLiteral("/api/v1/delete_user");

// Several values are picked for how they are displayed: the upline has a null first name, so its
// email has to be shown, and the city and province are in capitals to prove the change of case.
// There is no company here, because that comes from the separate look-up at kMe.
Json detail(const char* first, const char* mail) {
    return {{"id", "42"},
            {"email", mail},
            {"phone", "081311112222"},
            {"first_name", first},
            {"last_name", "Kusuma"},
            {"gender", "Male"},
            {"date_of_birth", "1990-01-05"},
            {"city", "KOTA BANDUNG"},
            {"province", "JAWA BARAT"},
            {"referral", "QB42"},
            {"roles", {{{"name", "Sales"}}, {{"name", "Finance"}}}},
            {"upline", {{"first_name", nullptr}, {"email", "upline@demo.id"}}},
            {"downlines", Json::array()}};
}

// Looked up afresh at each use, because a dialog is also an entry on the navigator: while one is
// open this returns the dialog, and after it closes the detail page again.
QWidget* detailTop() {
    return qb::Navigator::instance().currentWidget();
}
QString textOf(QWidget* parent, const char* name) {
    auto* l = parent ? parent->findChild<QLabel*>(QLatin1String(name)) : nullptr;
    return l ? l->text() : QStringLiteral("<none>");
}

}  // namespace

class UserDetailTest : public QObject {
    Q_OBJECT
    Rig rig;
    FakeBackend* systemData = nullptr;
    FakeBackend* live = nullptr;
    QStringList order;  // "rest <path>", "data <path>", "live <path>" as they arrive

    // Writes the arrivals at different servers into one list, which is what lets a test compare
    // the order across hosts. The connections end with the servers, which cleanup() deletes, so
    // one test does not record into the next.
    void track(FakeBackend* b, const QString& tag) {
        connect(b, &FakeBackend::requestReceived, this,
                [this, tag](const RecordedRequest& r) { order << tag + u' ' + r.path; });
    }
    UsersController* openUsers() {
        UsersController* c = open();
        // The wait covers the user list but not the customer references, so tests that need those
        // wait for them separately. Its result is dropped: running out of the 5 seconds does not
        // fail here.
        if (c) (void)qbtest::waitFor([c] { return !c->isLoadingUsers(); }, 5000);
        return c;
    }
    // The row tap of user 42, waited for until its loads are done.
    void tap(UsersController* c) {
        UserDetail::openFromRow(c, QStringLiteral("42"));
        // Checked before the event loop runs again, so openFromRow() has to raise the loading flag
        // itself, within the call. Without that, the wait below could end before the load had
        // begun.
        QVERIFY(c->isLoadingUserDetail());
        QTRY_VERIFY(!c->isLoadingUserDetail());
        QVERIFY(qbtest::settle());
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() {
        // Must come first: the rig points the REST base and both system data addresses at its own
        // server, and the lines below then move the latter two to servers of their own.
        QVERIFY(rig.start(this));
        systemData = new FakeBackend(this);
        live = new FakeBackend(this);
        QVERIFY(systemData->start() && live->start());
        qputenv("QUORBIT_URL_SYSTEM_DATA", systemData->baseUrl().toUtf8());
        qputenv("QUORBIT_URL_SYSTEM_DATA_LIVE", live->baseUrl().toUtf8());
        // Reloaded a second time, because the rig's reload took in the addresses it had set
        // itself.
        ConfigEnvironments::reload();
        order.clear();
        track(rig.backend, QStringLiteral("rest"));
        track(systemData, QStringLiteral("data"));
        track(live, QStringLiteral("live"));
        // Default replies for a user who loads well, has no activity and has no company account.
        // Tests that need something else register another reply for the same method and path.
        rig.backend->onJson("GET", kShow, {{"status", true}, {"data", detail("Bima", "bima+1@demo.id")}});
        rig.backend->onJson("GET", kActivity, {{"status", true}, {"data", {{"data", Json::array()}}}});
        systemData->onJson("GET", kMe, {{"success", false}, {"message", "User not found"}});
        live->onJson("GET", kList,
                     {{"success", true},
                      {"data", {{{"company", "surya abadi"}, {"siteName", "Gudang Cikarang"}, {"capacity", 12.5}}}}});
    }
    void cleanup() {
        // The rig resets the navigator and the registry before the servers below are deleted, so
        // the pages are closed while those servers still exist.
        rig.stop();
        delete systemData;
        delete live;
        // companyAccount() sets this variable; clearing it here keeps it out of later tests even
        // when that one stops at a failed check.
        qunsetenv("QUORBIT_DEFAULT_ACCOUNT_PASSWORD");
    }

    void openingSequence() {
        UsersController* c = openUsers();
        QVERIFY(c);
        // The references load apart from the user list, so they may arrive after openUsers()
        // returns.
        QTRY_COMPARE(c->listCustomerReference.size(), 1);
        QVERIFY(order.contains(QStringLiteral("live /api/v1/list-customer")));
        QCOMPARE(live->requestsTo(kList).first().query, QStringLiteral("company=veltaro"));
        // Drops the requests made by opening the screen, so the list compared below holds just
        // those of the tap.
        order.clear();
        // Switched on beforehand so that the check after the tap proves that opening a user turns
        // the tree view off.
        c->setViewTree(true);
        tap(c);
        // The detail has to come first, since the account look-up is made with the email found in
        // it; the activity follows on the REST base.
        QCOMPARE(order, (QStringList{"rest " + kShow, "data " + kMe, "rest " + kActivity}));
        const RecordedRequest me = systemData->requestsTo(kMe).first();
        // The plus sign has to travel as %2B, because a bare plus in a query is commonly read as a
        // space and would then name another address.
        QCOMPARE(me.query, QStringLiteral("email=bima%2B1%40demo.id"));
        // The system data server gets no Authorization header, although the user is signed in to
        // the application.
        QVERIFY(me.header("Authorization").isEmpty());
        QCOMPARE(qb::Navigator::instance().stackNames().last(), QStringLiteral("userDetail"));
        QVERIFY(!c->isViewTree());
        QCOMPARE(c->idUser(), QStringLiteral("42"));
        QCOMPARE(c->email(), QStringLiteral("bima+1@demo.id"));
        QCOMPARE(rig.backend->requestsTo(kActivity).first().query,
                 QStringLiteral("q_paging=10&q_user_id=42&q_role=admin&q_order_by=desc&q_group_by=created_at"));
    }

    // Four ways to fail: an HTTP error whose body still claims success, a refusal sent with code
    // 200, a body that is not JSON, and a field of the wrong type. The last one shows that a
    // single bad field rejects the whole detail.
    void failedDetailOpensNothing_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("500") << 500 << QByteArray("{\"status\":true}");
        QTest::newRow("status false") << 200 << QByteArray("{\"status\":false,\"message\":\"no\"}");
        QTest::newRow("html") << 200 << QByteArray("<html>down</html>");
        QTest::newRow("phone as a number") << 200 << QByteArray("{\"status\":true,\"data\":{\"id\":\"42\",\"phone\":812}}");
    }
    void failedDetailOpensNothing() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        UsersController* c = openUsers();
        QVERIFY(c);
        // An earlier user, opened first.
        tap(c);
        // User 42 has now been loaded once, so the controller holds real values. The failed load
        // that follows must clear them, which a first load could not prove.
        qb::Navigator::instance().pop();
        QTRY_COMPARE(qb::Navigator::instance().stackNames().last(), QStringLiteral("/users"));
        ScriptedReply r;
        r.status = status;
        r.body = body;
        rig.backend->on("GET", kShow, r);
        order.clear();
        UserDetail::openFromRow(c, QStringLiteral("42"));
        QTRY_VERIFY(!c->isLoadingUserDetail());
        QVERIFY(qbtest::settle());
        // A failed detail ends the chain: neither the account look-up nor the activity is asked
        // for.
        QCOMPARE(order, QStringList{"rest " + kShow});
        QCOMPARE(qb::Navigator::instance().stackNames().last(), QStringLiteral("/users"));
        QVERIFY(!c->detailUser().email);
        QVERIFY(c->listUserActivity.isEmpty());
    }

    void headerAndProfile() {
        UsersController* c = openUsers();
        tap(c);
        QWidget* page = detailTop();
        QVERIFY(page && page->findChild<UserDetailView*>());
        QCOMPARE(textOf(page, "userDetailName"), QStringLiteral("Bima Kusuma"));
        auto rowValue = [page](const char* name) {
            auto* f = page->findChild<FormList*>(QLatin1String(name));
            return f && f->valueLabel() ? f->valueLabel()->text() : QStringLiteral("<none>");
        };
        // Several roles share one row, one per line, in the order of the reply.
        QCOMPARE(rowValue("rolesRow"), QStringLiteral("Sales\nFinance"));
        QCOMPARE(rowValue("uplineRow"), QStringLiteral("upline@demo.id"));
        // The default look-up answers with success false, so the row is empty and the button
        // further down offers to register a company.
        QCOMPARE(rowValue("companyRow"), QString());
        QCOMPARE(textOf(page, "downlineCount"), QStringLiteral("0"));
        QCOMPARE(textOf(page, "connectedLabel"), QStringLiteral("Connected"));
        QCOMPARE(textOf(page, "lastOnApp"), QStringLiteral("-"));
        QCOMPARE(page->findChild<QAbstractButton*>("companyButton")->text(), QStringLiteral("Register Company"));
        QCOMPARE(UserDetailContent::birthdayText("1990-01-05"), QStringLiteral("January 05, 1990"));
        // Day-first text is not parsed and gives an empty string rather than a wrong date.
        QCOMPARE(UserDetailContent::birthdayText("05/01/1990"), QString());
        // The search starts at the content widget, so a label of the same name elsewhere on the
        // page is not picked up. "KOTA BANDUNG" and "JAWA BARAT" come out with just their initials
        // in capitals.
        QCOMPARE(textOf(page->findChild<QWidget*>("UserDetailContent"), "addressValue"),
                 QStringLiteral("Kota Bandung, Jawa Barat"));
    }

    void companyAccount() {
        // This value is expected back as the password in the sign-up body below.
        qputenv("QUORBIT_DEFAULT_ACCOUNT_PASSWORD", "24681357");
        UsersController* c = openUsers();
        QTRY_COMPARE(c->listCustomerReference.size(), 1);
        tap(c);
        systemData->onJson("POST", kSignup, {{"success", true}, {"message", "ok"}});
        // Replaced after the tap, so the page opens without a company and the look-up made after
        // the sign-up is the one that finds it.
        systemData->onJson("GET", kMe, {{"success", true}, {"data", {{"company", "surya abadi"}}}});
        UserDetailView::openRegisterCompany(c);
        QTRY_COMPARE(qb::Navigator::instance().stackNames().last(), QStringLiteral("dialog"));
        auto* d = detailTop()->findChild<DropdownVeltaro*>("customerReferenceDropdown");
        QVERIFY(d);
        QCOMPARE(d->shownText(), QStringLiteral("Select Customer Reference"));
        // Index 0 is the single reference served in init(), whose company is "surya abadi".
        d->choose(0);
        detailTop()->findChild<QAbstractButton*>("dialogFilledButton")->click();
        QTRY_COMPARE(systemData->requestsTo(kSignup).size(), 1);
        const RecordedRequest sign = systemData->requestsTo(kSignup).first();
        // Comparing the dumped text also fixes the order of the keys: email, password, company,
        // which is not alphabetical.
        QCOMPARE(QString::fromStdString(sign.json.dump()),
                 QStringLiteral("{\"email\":\"bima+1@demo.id\",\"password\":\"24681357\",\"company\":\"surya abadi\"}"));
        QVERIFY(sign.header("Authorization").isEmpty());
        QVERIFY(sign.header("Content-Type").startsWith("application/json"));
        QTRY_VERIFY(c->isCompanyRegistered());
        // The controller keeps the name as received; the capitals in "Surya Abadi" below are added
        // for display.
        QCOMPARE(c->companyUser(), QStringLiteral("surya abadi"));
        QTRY_COMPARE(detailTop()->findChild<QAbstractButton*>("companyButton")->text(), QStringLiteral("Delete Company"));
        QCOMPARE(detailTop()->findChild<FormList*>("companyRow")->valueLabel()->text(), QStringLiteral("Surya Abadi"));

        systemData->onJson("DELETE", kDelete, {{"success", true}});
        systemData->onJson("GET", kMe, {{"success", false}});
        // Counted before the delete, since opening the page and signing up have already caused
        // look-ups. One more afterwards proves that the account is read again, and by then the
        // reply reports no company.
        const int lookups = int(systemData->requestsTo(kMe).size());
        UserDetailView::openDeleteCompany(c);
        QTRY_COMPARE(qb::Navigator::instance().stackNames().last(), QStringLiteral("dialog"));
        detailTop()->findChild<QAbstractButton*>("dialogFilledButton")->click();
        QTRY_COMPARE(systemData->requestsTo(kDelete).size(), 1);
        QCOMPARE(QString::fromStdString(systemData->requestsTo(kDelete).first().json.dump()),
                 QStringLiteral("{\"email\":\"bima+1@demo.id\"}"));
        QTRY_COMPARE(int(systemData->requestsTo(kMe).size()), lookups + 1);
        QTRY_VERIFY(!c->isCompanyRegistered());
        QCOMPARE(rig.backend->requests().size() > 0, true);
    }

    void activityNewestFirst() {
        Json rows = Json::array();
        // Neither ascending nor descending, so a list shown in the order received would fail. The
        // empty time tests a row without a date: it still gets a label, which makes four.
        const char* times[] = {"2025-11-02T08:00:00.000000Z", "2025-11-09T08:00:00.000000Z", "",
                               "2025-11-05T08:00:00.000000Z"};
        for (int i = 0; i < 4; ++i) rows.push_back({{"id", std::to_string(i)}, {"page", "Login"}, {"created_at", times[i]}});
        rig.backend->onJson("GET", kActivity, {{"status", true}, {"data", {{"data", rows}}}});
        UsersController* c = openUsers();
        tap(c);
        QCOMPARE(c->listUserActivity.size(), 4);
        QStringList shown;
        for (auto* l : detailTop()->findChildren<QLabel*>("activityTime")) shown << l->text();
        QCOMPARE(shown.size(), 4);
        // The 9th has to stand before the 5th and the 5th before the 2nd. The hour stays 08:00, as
        // in the UTC stamp.
        QVERIFY(shown.indexOf("09/11/2025, 08:00") < shown.indexOf("05/11/2025, 08:00"));
        QVERIFY(shown.indexOf("05/11/2025, 08:00") < shown.indexOf("02/11/2025, 08:00"));
    }

    void viewTreeSwapsColumns() {
        UsersController* c = openUsers();
        tap(c);
        QWidget* page = detailTop();
        QWidget* activity = page->findChild<QWidget*>("userDetailActivityCard");
        QVERIFY(activity && !activity->isHidden());
        page->findChild<QAbstractButton*>("viewTreeButton")->click();
        QVERIFY(c->isViewTree());
        // The controller's flag changes within the click, but the panel may be built later, hence
        // the wait.
        QTRY_VERIFY(page->findChild<UserDetailTree*>());
        QVERIFY(activity->isHidden());
        // The gap beside the card has to go with it, or an empty strip would remain.
        QVERIFY(page->findChild<QWidget*>("userDetailActivityGap")->isHidden());
        QCOMPARE(page->findChild<UserDetailTree*>()->tree()->findChildren<NodeWidget*>().size(), 0);
        QTRY_COMPARE(page->findChild<QAbstractButton*>("viewTreeButton")->text(), QStringLiteral("Hide Tree"));
        // The pointer turns null when its object is destroyed, so the later wait on it proves that
        // the panel is deleted and not merely hidden.
        QPointer<UserDetailTree> first = page->findChild<UserDetailTree*>();
        page->findChild<QAbstractButton*>("viewTreeButton")->click();
        QTRY_VERIFY(!activity->isHidden());
        QTRY_VERIFY(!first);
        // "View Tree" again: a fresh panel.
        c->setExpandAll(true);
        QTRY_VERIFY(page->findChild<QAbstractButton*>("viewTreeButton"));
        page->findChild<QAbstractButton*>("viewTreeButton")->click();
        QTRY_VERIFY(page->findChild<UserDetailTree*>());
        QVERIFY(activity->isHidden());
        page->findChild<QAbstractButton*>("viewTreeButton")->click();
        QTRY_VERIFY(!activity->isHidden());
        // The two widths lie on either side of the limit: 1230 still gives 3 and 1231 already
        // gives 2.
        QCOMPARE(UserDetail::sideShare(1230), 3);
        QCOMPARE(UserDetail::sideShare(1231), 2);
    }

    void toTreeNodes() {
        // Covers three shapes: a key becomes a node with a colon after its name, an array entry
        // with an empty name is shown by its email, and a plain number becomes a child with its
        // text. The entry stays a leaf, so its own fields are not unfolded.
        const Json v{{"a", {{{"name", ""}, {"email", "dewi@x.id"}}}}, {"b", 5}};
        const QList<TreeNode> n = UserDetailTree::toTreeNodes(v);
        QCOMPARE(n.size(), 2);
        QCOMPARE(n[0].content, QStringLiteral("a:"));
        QCOMPARE(n[0].children->size(), 1);
        QCOMPARE(n[0].children->at(0).content, QStringLiteral("dewi@x.id"));
        QVERIFY(n[0].children->at(0).isLeaf());
        QCOMPARE(n[1].content, QStringLiteral("b:"));
        QCOMPARE(n[1].children->at(0).content, QStringLiteral("5"));
    }
};

QB_TEST(UserDetailTest)
#include "user_detail_test.moc"
