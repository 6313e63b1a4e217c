/*
 * Drives the user list screen through a scripted backend and checks what it shows and which list
 * requests it sends. Each test opens the page, waits for the first load, then clicks or types by
 * object name and compares the recorded requests, the controller state and the widgets. Replies
 * arrive asynchronously, so results of a request are awaited with the QTRY macros, while the plain
 * checks right after a click cover what must already hold before any reply. Request counts are
 * running totals within one test, and the opening load is the first of them. A few tests at the
 * end work on the row model or the controller alone.
 */
#include "patience.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/loading/shimmer_row_placeholder.h"
#include "infrastructure/component/atom/pagebar/page_bar.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/molekul/users/view/userlist/add_user_dialog.h"
#include "infrastructure/component/molekul/users/view/userlist/user_list_model.h"
#include "infrastructure/component/molekul/users/view/userlist/user_list_view.h"
#include "infrastructure/component/molekul/users/view/userlist/users_sort_sheet.h"
#include "settle.h"
#include "test_registry.h"
#include "users_fixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListView>
#include <QStackedWidget>

using qb::Json;
using namespace usersfixture;

namespace {
// Lookups start from whatever the navigator has current, so the same helpers serve the page and
// the dialogs opened from it. Null before anything is open.
QWidget* usersTop() {
    return qb::Navigator::instance().currentWidget();
}
// Without a template argument this looks for a button only: a label or plain widget of the same
// name gives null, so those need their type spelled out. The result belongs to the current page
// and may be gone after a click, so look it up again rather than keep it.
template <class W = QAbstractButton>
W* find(const char* name) {
    QWidget* t = usersTop();
    return t ? t->findChild<W*>(QString::fromLatin1(name)) : nullptr;
}
// Reports a missing button as false instead of crashing, so QVERIFY(click(...)) also proves the
// button was there.
bool click(const char* name) {
    auto* b = find(name);
    if (!b) return false;
    b->click();
    return true;
}
// Empty when no snackbar is up, which is how the tests assert that nothing was reported.
QString lastMessage() {
    const auto* s = AlertVeltaro::instance().current();
    return s ? s->message : QString();
}
// The JSON must decode: the result is dereferenced without a check, so an id given as a number,
// for instance, does not belong here.
users::list_users::Datum row(const Json& j) {
    return *qb::fromJson<users::list_users::Datum>(j);
}
}  // namespace

// The rig is one member shared by all tests but is started and stopped around each, so neither
// request counts nor scripted replies should be carried from one test to the next.
class UsersScreenTest : public QObject {
    Q_OBJECT
    Rig rig;
    // Shorthand for rig.backend, taken anew after every start because the pointer belongs to that
    // run of the rig.
    FakeBackend* backend = nullptr;

    // Waits for both the end of loading and at least one row, since the loading flag alone says
    // nothing about the reply's contents. The outcome of the wait is dropped, so on a timeout the
    // caller's own checks are what fail. Do not use it with a route that answers with no rows: it
    // would wait the full 5000 before returning.
    UsersController* openLoaded() {
        UsersController* c = open();
        if (c) (void)qbtest::waitFor([c] { return !c->isLoadingUsers() && !c->listUsers.isEmpty(); }, 5000);
        return c;
    }
    // With no list request yet the index is -1, and value() then gives a default request instead
    // of reading out of range.
    RecordedRequest lastList() const { return backend->requestsTo(kUserIndex).value(backend->requestsTo(kUserIndex).size() - 1); }
    PageBar* pager() { return find<PageBar>("usersPageBar"); }
    // Finds the link by its raw label in the controller's page data and clicks the box at the same
    // index, so it relies on the pager making one box per link in the same order. Labels are
    // matched as the server sends them, entities included: "Next &raquo;", not the drawn arrow.
    // False means no pager or no such label.
    bool tapPage(const QString& label) {
        PageBar* bar = pager();
        if (!bar) return false;
        // Read from the controller at the moment of the tap. Call this only after loading has
        // ended and the pager has followed, or the links and the boxes may come from different
        // replies.
        const auto links = qb::Registry::instance().find<UsersController>()->metaUsers().links;
        for (int i = 0; i < links.size(); ++i)
            if (links[i].label == label) {
                static_cast<KitButton*>(bar->boxes().at(i))->click();
                return true;
            }
        return false;
    }

private slots:
    // Routes are installed once for the class, while the backend is started for each test.
    void initTestCase() { installRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        backend = rig.backend;
    }
    // Qt Test calls this after a failed test too, so a test that stops halfway still gives up its
    // rig.
    void cleanup() { rig.stop(); }

    void opensLoadingPageOneWithShimmerThenRowsAndPager() {
        UsersController* c = open();
        QVERIFY(c);
        // These checks come before the event loop has had a turn, so the reply cannot have arrived
        // yet and the first state, shimmer included, is still visible.
        QVERIFY(c->isLoadingUsers());
        QCOMPARE(c->pageUsers(), 1);
        QVERIFY(c->orderType().isEmpty() && c->orderBy().isEmpty() && c->searchUser.text().isEmpty());
        auto* body = find<QStackedWidget>("userListBody");
        QVERIFY(body);
        QCOMPARE(body->currentWidget()->objectName(), QString("userListShimmer"));
        QCOMPARE(body->currentWidget()->findChildren<ShimmerRowPlaceholder*>().size(), 15);
        // The stacked widget found earlier is kept on purpose: the same body must swap its current
        // page from shimmer to rows, not be replaced.
        QTRY_VERIFY(!c->isLoadingUsers());
        QCOMPARE(body->currentWidget()->objectName(), QString("userListRows"));
        QCOMPARE(find<QListView>("userListRows")->model()->rowCount(), 50);
        QCOMPARE(lastList().queryValue("page"), QString("1"));
        QVERIFY(pager());
        QCOMPARE(pager()->boxes().size(), 6);  // previous, 1..4, next
    }

    void aSalesUserSendsNothing() {
        UsersController* c = open(QStringLiteral("Sales"));
        QVERIFY(c);
        // Settling first gives a late request time to show up; an immediate check for no requests
        // would pass even if one were about to be sent.
        QVERIFY(qbtest::settle());
        QVERIFY(backend->requests().isEmpty());
        QVERIFY(find<QWidget>("usersNotAllowed"));
        QVERIFY(!find<QWidget>("UserListView"));
    }

    void doneShowsTheChipAndSendsTheOrder_data() {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("by");
        QTest::newRow("ascending status") << "usersSortAscending" << "usersSortStatus" << "Ascending / Status" << "asc"
                                          << "status";
        QTest::newRow("descending last login") << "usersSortDescending" << "usersSortLastLogin"
                                               << "Descending / Last Login" << "desc" << "last_login";
        // With nothing chosen the chip still reads "Descending / ", but both order values go out
        // empty: the chip text falls back to a direction, the request does not.
        QTest::newRow("nothing chosen") << "" << "" << "Descending / " << "" << "";
    }
    void doneShowsTheChipAndSendsTheOrder() {
        QFETCH(QString, direction);
        QFETCH(QString, field);
        QFETCH(QString, chip);
        QFETCH(QString, type);
        QFETCH(QString, by);
        UsersController* c = openLoaded();
        QVERIFY(!find<QWidget>("usersSortChip"));
        QVERIFY(click("usersSortButton"));
        QTRY_VERIFY(find<QWidget>("usersSortBody"));
        // Counted after the dialog is open, so the comparisons below measure only the choices and
        // the filled button: no change after choosing, then exactly one more.
        const int before = backend->requestsTo(kUserIndex).size();
        if (!direction.isEmpty()) QVERIFY(click(direction.toLatin1()));
        if (!field.isEmpty()) QVERIFY(click(field.toLatin1()));
        QCOMPARE(backend->requestsTo(kUserIndex).size(), before);  // choosing loads nothing
        QVERIFY(click("dialogFilledButton"));
        QTRY_COMPARE(backend->requestsTo(kUserIndex).size(), before + 1);
        QTRY_VERIFY(find<QLabel>("usersSortChipText"));
        QCOMPARE(find<QLabel>("usersSortChipText")->text(), chip);
        QCOMPARE(lastList().queryValue("q_order_type"), type);
        QCOMPARE(lastList().queryValue("q_order_by"), by);
        // Holds for the "nothing chosen" case as well: pressing the button marks the sort as
        // applied even with both fields empty.
        QVERIFY(c->isSortApplied());
    }

    void closingTheChipClearsTheOrderAndKeepsThePage() {
        UsersController* c = openLoaded();
        QVERIFY(tapPage("3"));
        QTRY_COMPARE(lastList().queryValue("page"), QString("3"));
        // The order is put on the controller directly, which brings up the chip without going
        // through the dialog.
        c->orderType = QStringLiteral("asc");
        c->orderBy = QStringLiteral("created_at");
        c->isSortApplied = true;
        QTRY_VERIFY(find("usersSortChipClear"));
        QVERIFY(click("usersSortChipClear"));
        QTRY_COMPARE(lastList().queryValue("q_order_by"), QString());
        QCOMPARE(lastList().queryValue("page"), QString("3"));
        QCOMPARE(lastList().queryValue("q_order_type"), QString());
        QTRY_VERIFY(!find<QWidget>("usersSortChip"));
        QCOMPARE(c->pageUsers(), 3);
    }

    // A new search on page 3 asks for the first page of its matches.
    void searchStartsAtPageOne() {
        UsersController* c = openLoaded();
        QVERIFY(tapPage("3"));
        // Both conditions are needed: the page number may change before its reply arrives, and the
        // search must start from a finished load.
        QTRY_VERIFY(!c->isLoadingUsers() && c->pageUsers() == 3);
        auto* editor = find<QLineEdit>("usersSearchEditor");
        QVERIFY(editor);
        QTest::keyClicks(editor, "a");
        // Two so far: the opening load and page 3.
        QCOMPARE(backend->requestsTo(kUserIndex).size(), 2);  // typing loads nothing
        QVERIFY(click("usersSearchButton"));
        // Checked without waiting: the click itself resets the page, before the request is
        // answered.
        QCOMPARE(c->pageUsers(), 1);
        QTRY_COMPARE(backend->requestsTo(kUserIndex).size(), 3);
        QCOMPARE(lastList().queryValue("page"), QString("1"));
        // One search text fills both filters, so a match may be on the name or the email.
        QCOMPARE(lastList().queryValue("q_name"), QString("a"));
        QCOMPARE(lastList().queryValue("q_email"), QString("a"));
        // The links must come from the search reply before Next is tapped. From page 1 of the
        // matches Next leads to page 2; with the links of the earlier page 3 it would lead
        // elsewhere.
        QTRY_VERIFY(!c->isLoadingUsers());
        QVERIFY(tapPage("Next &raquo;"));
        QTRY_COMPARE(backend->requestsTo(kUserIndex).size(), 4);
        QCOMPARE(lastList().queryValue("page"), QString("2"));
    }

    void linksWithoutUrlOrNumberDoNothing() {
        UsersController* c = openLoaded();
        // One case per link: the first has a number but no URL, the second a URL for page 9 but
        // the label "...". Neither may load anything, so a URL alone does not make a link usable.
        c->metaUsers = PageMeta{.links = {PageLink{std::nullopt, QStringLiteral("2"), false},
                                          PageLink{QStringLiteral("http://x/?page=9"), QStringLiteral("..."), false}}};
        QTRY_COMPARE(pager()->boxes().size(), 2);
        const int before = backend->requestsTo(kUserIndex).size();
        static_cast<KitButton*>(pager()->boxes().at(0))->click();
        static_cast<KitButton*>(pager()->boxes().at(1))->click();
        // Again a wait before asserting that nothing happened, so a queued request would be
        // counted.
        QVERIFY(qbtest::settle());
        QCOMPARE(backend->requestsTo(kUserIndex).size(), before);
        QCOMPARE(c->pageUsers(), 1);
    }

    // No page, no rows and an empty page all show the empty list: no rows, no text, no pager.
    void emptyRepliesShowTheEmptyList_data() {
        // The column holds the value of the outer "data" key: null itself, an object whose rows
        // are null, and an object with an empty array.
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("data null") << QByteArray("null");
        QTest::newRow("rows null") << QByteArray(R"({"data":null,"links":null,"meta":null})");
        QTest::newRow("empty page") << QByteArray(R"({"data":[],"meta":{"links":[]}})");
    }
    void emptyRepliesShowTheEmptyList() {
        QFETCH(QByteArray, data);
        UsersController* c = openLoaded();
        QVERIFY(c);
        // The pager must have boxes first; otherwise finding none at the end would not show that
        // the empty reply removed them.
        QTRY_VERIFY(pager()->boxes().size() > 0);
        // Replaces the list route after the normal first load, so the 50 rows already on screen
        // have to be cleared by the next reply.
        backend->onJson("GET", kUserIndex, {{"status", true}, {"message", "OK"}, {"data", Json::parse(data.toStdString())}});
        c->fetchListUsers();
        QTRY_VERIFY(!c->isLoadingUsers());
        QCOMPARE(c->listUsers.size(), 0);
        QCOMPARE(find<QStackedWidget>("userListBody")->currentWidget()->objectName(), QString("userListRows"));
        QCOMPARE(find<QListView>("userListRows")->model()->rowCount(), 0);
        QTRY_COMPARE(pager()->boxes().size(), 0);
        QCOMPARE(lastMessage(), QString());
    }

    // A refused reply leaves the rows alone, while an accepted one replaces them even if it has no
    // page data.
    void refusedOrMissingRepliesKeepTheRows() {
        UsersController* c = openLoaded();
        const QString first = c->listUsers().first().id.value_or(QString());
        backend->onJson("GET", kUserIndex, {{"status", false}, {"message", "nope"}}, 404);
        c->fetchListUsers();
        QTRY_VERIFY(!c->isLoadingUsers());
        QCOMPARE(c->listUsers.size(), 50);
        QCOMPARE(c->listUsers().first().id.value_or(QString()), first);
        // One row and no "meta": the list goes from 50 to 1 and the old links are dropped with it,
        // so the pager cannot keep pointing at pages of the former reply.
        backend->onJson("GET", kUserIndex, {{"status", true}, {"data", {{"data", Json::array({{{"id", "1"}}})}}}});
        c->fetchListUsers();
        QTRY_COMPARE(c->listUsers.size(), 1);
        QVERIFY(c->metaUsers().links.isEmpty());
        QTRY_COMPARE(pager()->boxes().size(), 0);
    }

    void userListEntryClearsTheSearchAndLoadsPageOne() {
        UsersController* c = openLoaded();
        QTest::keyClicks(find<QLineEdit>("usersSearchEditor"), "budi");
        // Moves the page off 1, so that the request for page 1 below shows the menu entry resets
        // it.
        c->pageUsers = 2;
        QVERIFY(click("usersMenuUserList"));
        // The opening load plus the one from the menu entry; typing added none.
        QTRY_COMPARE(backend->requestsTo(kUserIndex).size(), 2);
        QCOMPARE(lastList().queryValue("page"), QString("1"));
        QCOMPARE(lastList().queryValue("q_name"), QString());
        // Looked up again by name, so the check does not depend on the old editor surviving the
        // menu entry.
        QTRY_VERIFY(find<QLineEdit>("usersSearchEditor"));
        QCOMPARE(find<QLineEdit>("usersSearchEditor")->text(), QString());
    }

    void rowTexts_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<bool>("inactive");
        // The email stands in for a missing first name, and the separator before the absent last
        // name stays, hence the trailing space.
        QTest::newRow("no first name") << QByteArray("{\"email\":\"a@b.id\",\"status\":\"Active\"}") << "a@b.id "
                                       << "Active" << false;
        QTest::newRow("first and last")
            << QByteArray("{\"first_name\":\"Budi\",\"last_name\":\"Santoso\",\"status\":\"Active\"}") << "Budi Santoso"
            << "Active" << false;
        QTest::newRow("middle name")
            << QByteArray("{\"first_name\":\"Made\",\"middle_name\":\"Ayu\",\"last_name\":\"Putri\"}") << "Made Ayu Putri"
            << "" << false;
        // An inactive user's badge shows the last login instead of the status, day first and with
        // the clock time as sent: 2026-03-04T07:05 becomes 04/03/2026 07:05.
        QTest::newRow("inactive with login")
            << QByteArray("{\"first_name\":\"Sari\",\"last_name\":\"Dewi\",\"status\":\"Inactive\","
                          "\"last_login\":\"2026-03-04T07:05:00.000000Z\"}")
            << "Sari Dewi" << "04/03/2026 07:05" << true;
        // A null last login must decode and leave the status as the badge.
        QTest::newRow("active never signed in")
            << QByteArray("{\"first_name\":\"Eka\",\"last_name\":\"Putra\",\"status\":\"Active\",\"last_login\":null}")
            << "Eka Putra" << "Active" << false;
    }
    void rowTexts() {
        QFETCH(QByteArray, json);
        QFETCH(QString, name);
        QFETCH(QString, badge);
        QFETCH(bool, inactive);
        // The model is fed directly, without page or backend, so only the role texts are under
        // test.
        UserListModel model;
        model.setRows({row(Json::parse(json.toStdString()))});
        const QModelIndex i = model.index(0);
        QCOMPARE(i.data(UserListModel::NameRole).toString(), name);
        QCOMPARE(i.data(UserListModel::BadgeTextRole).toString(), badge);
        QCOMPARE(i.data(UserListModel::InactiveRole).toBool(), inactive);
        // None of the sample rows has roles, and the role name must then be empty.
        QCOMPARE(i.data(UserListModel::RoleNameRole).toString(), QString());
    }

    void addUserRefusedReferralSendsNoRegistration() {
        UsersController* c = openLoaded();
        // The referral is looked up before anything is registered, so a 404 here has to end the
        // flow.
        backend->onJson("GET", "/api/v1/public/referral/NOPE", {{"status", false}, {"message", "Not found"}}, 404);
        QVERIFY(click("addUserButton"));
        QTRY_VERIFY(find<QWidget>("addUserBody"));
        c->referralAddUser.current()->setText("NOPE");
        QVERIFY(click("dialogFilledButton"));
        QTRY_COMPARE(lastMessage(), QString("Referral Not Found"));
        QVERIFY(backend->requestsTo("/api/v1/auth/register").isEmpty());
        // The dialog closes even though the referral was refused.
        QVERIFY(!find<QWidget>("addUserBody"));
    }

    void addUserRegisters_data() {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        QTest::newRow("accepted") << true << "You Registered now!";
        QTest::newRow("short password refused") << false << "The email has already been taken.";
    }
    void addUserRegisters() {
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        UsersController* c = openLoaded();
        // The referral must be accepted in both cases, since registration is only reached after
        // it; the cases differ in the reply to the POST alone.
        backend->onJson("GET", "/api/v1/public/referral/DEMO2024", {{"status", true}, {"message", "ok"}});
        backend->onJson("POST", "/api/v1/auth/register",
                        accepted ? Json{{"status", true}, {"message", "Registered"}}
                                 : Json{{"status", false}, {"message", "The password must be at least 6 characters."}},
                        accepted ? 200 : 422);
        QVERIFY(click("addUserButton"));
        QTRY_VERIFY(find<QWidget>("addUserBody"));
        // Types through the inner editor so that the field's own validation runs. QVERIFY in a
        // lambda returns from the lambda only: a missing field is recorded as a failure and the
        // test goes on.
        auto type = [](const char* field, const char* text) {
            auto* f = find<InputVeltaroText>(field);
            QVERIFY(f);
            QTest::keyClicks(f->editor(), text);
        };
        type("addUserEmail", "wayan@veltaro.co.id");
        type("addUserPassword", "abc");
        // "abc" is shorter than six characters and "abd" differs from it, so each password field
        // has a message of its own.
        type("addUserConfirmPassword", "abd");
        type("addUserReferral", "DEMO2024");
        QCOMPARE(find<InputVeltaroText>("addUserPassword")->errorText(), QString("Passwords must be at least 6 character"));
        QCOMPARE(find<InputVeltaroText>("addUserConfirmPassword")->errorText(), QString("Passwords does not match"));
        QVERIFY(click("dialogFilledButton"));  // the messages do not hold "Save" back
        QTRY_COMPARE(lastMessage(), message);
        const auto sent = backend->requestsTo("/api/v1/auth/register");
        // Exactly one registration, with the values as typed; the list of pairs fixes the order of
        // the form keys too.
        QCOMPARE(sent.size(), 1);
        const qb::Pairs form{{"referral", "DEMO2024"}, {"email", "wayan@veltaro.co.id"}, {"password", "abc"},
                             {"password_confirmation", "abd"}};
        QCOMPARE(sent.first().form, form);
        // The next opening starts empty, passwords hidden.
        c->isShowPassword = true;
        QVERIFY(click("addUserButton"));
        QTRY_VERIFY(find<QWidget>("addUserBody"));
        QCOMPARE(find<InputVeltaroText>("addUserEmail")->text(), QString());
        // The flag was set to true just before reopening, so false here comes from the opening
        // itself.
        QVERIFY(!c->isShowPassword());
        auto* line = qobject_cast<QLineEdit*>(find<InputVeltaroText>("addUserPassword")->editor());
        QCOMPARE(line->echoMode(), QLineEdit::Password);
        // The same line edit must change its echo mode, so the eye button has to update the field
        // in place.
        QVERIFY(click("addUserPasswordEye"));
        QCOMPARE(line->echoMode(), QLineEdit::Normal);
    }

    void togglePasswordTwiceIsHiddenAgain() {
        // No page is opened, as the flags live on the controller. Both start hidden: two toggles
        // bring the first back, one toggle shows the second.
        UsersController c;
        c.togglePassword();
        QVERIFY(c.isShowPassword());
        c.togglePassword();
        QVERIFY(!c.isShowPassword());
        c.toggleConfirmationPassword();
        QVERIFY(c.isShowConfirmationPassword());
    }
};

// Registers the class with the test runner. The moc include below it is needed because a Q_OBJECT
// class is defined in this source file.
QB_TEST(UsersScreenTest)
#include "users_screen_test.moc"
