/*
 * Drives the chat page with its room list and New Message dialog, from clicks and typing down to
 * the requests that reach a fake backend. Each test gets a new backend, a fresh set of server data
 * and an empty navigator and registry. Most then call open(), which installs the data and enters
 * "/chat", where the binding creates the controller that both the widgets and the tests use. The
 * tests change server data before open(), act through the widgets or ListChat::open(), and wait
 * for the controller's loading flags before checking. Expected positions and titles follow from
 * the rooms set up in init().
 */
#include "patience.h"
#include "chat_controller_fixture.h"
#include "datalayers/domain/config_environments.h"
#include "datalayers/models/chat/list_chat_response_model.h"
#include "datalayers/models/contact/list_contact_response.h"
#include "datalayers/service/local/cache_manager.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/atom/loading/shimmer_row_placeholder.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/component/molekul/chat/chat_list_view.h"
#include "infrastructure/component/molekul/chat/chat_room_list_model.h"
#include "infrastructure/component/molekul/chat/chat_room_list_view.h"
#include "infrastructure/component/molekul/chat/list_chat.h"
#include "infrastructure/component/molekul/chat/new_message_dialog.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/navigation/bindings/controllers/chat_controller_binding.h"
#include "platform/index_scroll_controller.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/tab_state.h"
#include "presentation/chat/chat_screen.h"
#include "presentation/chat/controllers/chat_controller.h"
#include "settle.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

using namespace chatfixture;

namespace {

// A fixed time handed to the controller as its clock, so results do not depend on the day the
// tests run.
const QDateTime kScreenNow(QDate(2026, 3, 12), QTime(12, 0), Qt::UTC);

// Removes the old id first, so an empty userId leaves nobody signed in instead of the user before.
void signInScreen(const QString& userId) {
    struct Store : CacheManager {
        using CacheManager::remove;
        using CacheManager::write;
    };
    Store::remove(CacheManagerKey::USERID);
    if (!userId.isEmpty()) Store::write(CacheManagerKey::USERID, userId);
}

Json contactRow(const QString& id, const QString& userId, const Json& first, const Json& middle, const Json& last,
             const QString& email) {
    // A JSON null has no string to take, so the type is checked first and the display name becomes
    // empty. The three name parts are then stored as given, nulls included.
    Json u = user(userId, first.is_string() ? QString::fromStdString(first.get<std::string>()) : QString(), email);
    u["first_name"] = first;
    u["middle_name"] = middle;
    u["last_name"] = last;
    return {{"id", id.toStdString()}, {"user_id", userId.toStdString()}, {"user", u}};
}

// Both lookups start from the current widget each time. A null result is used below as the sign
// that a dialog has not opened yet or has closed.
QWidget* screenTop() { return qb::Navigator::instance().currentWidget(); }
template <class W = QWidget>
W* onScreen(const QString& name) {
    QWidget* t = screenTop();
    return t ? t->findChild<W*>(name) : nullptr;
}
// Titles in model order, rows of zero height included.
QStringList titles(const ChatRoomListModel* m) {
    QStringList out;
    for (int i = 0; i < m->rowCount(); ++i) out << m->row(i).title;
    return out;
}

}  // namespace

class ChatScreenTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    Server server;

    ChatScreen* screen() { return qobject_cast<ChatScreen*>(qb::Navigator::instance().currentWidget()); }
    ChatController* controller() { return qb::Registry::instance().find<ChatController>(); }
    // Null while the current widget is not the chat screen, so it is called anew after each
    // navigation.
    ChatListView* panel() { return screen() ? screen()->findChild<ChatListView*>() : nullptr; }

    // Opens "/chat" over a home page; waits for both lists unless told not to.
    ChatController* open(bool wait = true) {
        // Must come before the navigation, because entering "/chat" already requests both lists.
        server.install(*backend);
        qb::Navigator::instance().offAllNamed("/home");
        qb::Navigator::instance().toNamed("/chat");
        ChatController* c = qb::Registry::instance().find<ChatController>();
        // The result of the wait is dropped; a list that did not load makes the caller's checks
        // fail. The caller must also check for a null controller where that matters.
        if (c && wait) (void)qbtest::waitFor([c] { return !c->isLoadingPrivate() && !c->isLoadingGroups(); }, 5000);
        return c;
    }
    // Types letter by letter, so the field passes through each shorter text on the way: "ab" is
    // searched after "a".
    void typeSearch(const QString& text) {
        QLineEdit* field = panel()->searchField();
        field->clear();
        QTest::keyClicks(field, text);
    }

private slots:
    void initTestCase() {
        AppTheme::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        // Shortens the tab animation to 1 ms. The tab index still settles a moment after the
        // click, so the tests poll for it.
        qb::TabState::setAnimationMs(1);
        qb::Navigator::instance().setRoutes({
            {"/home", [] { return new QLabel(QStringLiteral("home")); }, {}},
            {"/chat", [] { return new ChatScreen; }, [] { ChatControllerBinding::dependencies(); }},
        });
    }
    void init() {
        // Leftovers of an earlier test go before the new backend starts; a controller that
        // survived would keep its old state.
        qb::Navigator::instance().reset();
        qb::Registry::instance().reset();
        AlertVeltaro::instance().reset();
        backend = new FakeBackend(this);
        server = Server{};
        QVERIFY(backend->start());
        // The configuration reads the URL from the environment, so the order is start, set,
        // reload.
        qputenv("QUORBIT_URL_APPS", backend->baseUrl().toUtf8());
        ConfigEnvironments::reload();
        // User "7" is a member of each private room below, so the other member is the one a row is
        // named after.
        signInScreen("7");
        ChatController::setClock([] { return kScreenNow; });
        // Given out of date order to show the sorting. Newest first, the list shows P2 (11 March)
        // and then P1 (10 March); P0, with "none" for a date, is left out. P2's other member has
        // an empty name and is shown by e-mail address.
        server.privateRooms = {room("P1", "2026-03-10T08:00:00Z", {{"7", "Rina"}, {"3", "Sari Wulandari", "sari@demo.test"}}),
                               room("P0", "none", {{"7", "Rina"}, {"4", "Agus"}}),
                               room("P2", "2026-03-11T08:00:00Z", {{"7", "Rina"}, {"5", "", "dewi@demo.test"}})};
        // Sorted, these become G4, G3, G1, G2: two on 11 March with the later hour first, then 9
        // March, then the one with "none", which groups do keep. The title takes the number that
        // fits the type, Lead, Bid or Project, and the company. G4 has no project record and so an
        // empty title.
        server.groupRooms = {
            room("G1", "2026-03-09T08:00:00Z", {}, project("88", "Lead", "LD-2026-0088", nullptr, nullptr, "PT Surya Abadi"), "88"),
            room("G2", "none", {}, project("41", "Bid", "LD-2026-0098", "BID-2026-0041", nullptr, "CV Abc Solar"), "41"),
            room("G4", "2026-03-11T09:00:00Z", {}, nullptr, ""),
            room("G3", "2026-03-11T08:00:00Z", {}, project("17", "Project", "LD-1", "BID-2", "PRJ-2026-0017", "CV Maju Bersama"), "17")};
        // User "3" already shares room P1 with the signed-in user, while "9" shares none. The
        // Start Message test relies on this difference.
        server.contacts = {contactRow("c1", "3", "Sari", nullptr, "Wulandari", "sari@demo.test"),
                           contactRow("c2", "9", "Putu", "Ayu", "Lestari", "putu@demo.test")};
    }
    void cleanup() {
        qb::Navigator::instance().reset();
        qb::Registry::instance().reset();
        AlertVeltaro::instance().reset();
        // The clock is shared by the whole class, so an empty function takes the fixed time away
        // again.
        ChatController::setClock({});
        delete backend;
        backend = nullptr;
    }

    void opensLoadingBothListsThenShowsRows() {
        // Holds the replies back for 300 ms, long enough to look at the page while it is loading.
        server.delayMs = 300;
        ChatController* c = open(false);
        QVERIFY(c && screen() && panel());
        QVERIFY(c->isLoadingPrivate() && c->isLoadingGroups());
        QVERIFY(screen()->appBar()->isLoading());
        QVERIFY(screen()->appBar()->titleLabel()->text().isEmpty());
        auto* privateList = panel()->privateView();
        // The placeholder rows sit inside a page of the stack, so their parent is compared with
        // the current page.
        QCOMPARE(privateList->currentWidget(), privateList->shimmer()->parentWidget());
        QCOMPARE(privateList->shimmer()->findChildren<ShimmerRowPlaceholder*>().size(), 15);
        QCOMPARE(panel()->tabBar()->currentIndex(), 0);
        // Asks for visibility relative to the panel: the window is not shown in this test, and
        // isVisible() would be false for that reason alone.
        QVERIFY(panel()->addButton()->isVisibleTo(panel()));
        QVERIFY(panel()->searchField()->text().isEmpty());
        QCOMPARE(panel()->width(), ChatListView::kWidth);

        QTRY_VERIFY(!c->isLoadingPrivate() && !c->isLoadingGroups());
        QVERIFY(!screen()->appBar()->isLoading());
        QCOMPARE(privateList->currentWidget(), privateList->rows());
        QCOMPARE(titles(privateList->model()), QStringList({"dewi@demo.test", "Sari Wulandari"}));
        QCOMPARE(titles(panel()->groupsView()->model()),
                 QStringList({"", "PRJ-2026-0017 CV Maju Bersama", "LD-2026-0088 PT Surya Abadi", "BID-2026-0041 CV Abc Solar"}));
    }

    // The row for G4 stays in the model with a height of 0 instead of being dropped. That keeps
    // view rows, model rows and positions in listChatGroups the same numbers.
    void aGroupRoomWithoutRecordTakesNoSpaceAndKeepsPositions() {
        ChatController* c = open();
        panel()->tabBar()->setCurrentIndex(1);
        QTRY_COMPARE(c->tabIndex(), 1);
        QListView* rows = panel()->groupsView()->rows();
        rows->resize(315, 600);
        // Forces the layout now, since the row rectangles are read next without waiting for the
        // view.
        rows->doItemsLayout();
        QCOMPARE(rows->visualRect(rows->model()->index(0, 0)).height(), 0);  // G4: no record
        const QRect second = rows->visualRect(rows->model()->index(1, 0));
        // Row 1 starts at the very top, where the empty row 0 takes no height.
        QCOMPARE(second.top(), 0);
        QCOMPARE(second.height(), ListChat::kHeight);
        QCOMPARE(rows->visualRect(rows->model()->index(2, 0)).top(), ListChat::kHeight);
        // A tap on the second visible row opens room 2 of the list, as the list counts it.
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, QPoint(100, ListChat::kHeight + 20));
        QTRY_COMPARE(c->room().idChat(), QString("G1"));
        QTRY_VERIFY(!c->room().isLoadingChat());
        // Row 1 covers 0 to kHeight - 1, so the click at kHeight + 20 lands in row 2. The index is
        // 2, not the 1 that counting visible rows would give.
        QCOMPARE(c->selectedIndex(), 2);
        QVERIFY(panel()->groupsView()->model()->row(2).isSelected);
        // The selection belongs to the tab the room was opened from, so the private list must not
        // mark its first row. The count is tested first because an empty list has no row 0.
        QVERIFY(!panel()->privateView()->model()->rowCount() || !panel()->privateView()->model()->row(0).isSelected);
    }

    void plusOnlyOnPrivate() {
        ChatController* c = open();
        QVERIFY(panel()->addButton()->isVisibleTo(panel()));
        panel()->tabBar()->setCurrentIndex(1);
        // The button follows the controller's tab, which changes once the tab has settled, so this
        // is polled before looking at the button.
        QTRY_VERIFY(!c->isPrivateTab());
        QVERIFY(!panel()->addButton()->isVisibleTo(panel()));
        QCOMPARE(panel()->tabView()->currentWidget(), panel()->groupsView());
        panel()->tabBar()->setCurrentIndex(0);
        QTRY_VERIFY(c->isPrivateTab());
        QVERIFY(panel()->addButton()->isVisibleTo(panel()));
        QCOMPARE(panel()->tabView()->currentWidget(), panel()->privateView());
    }

    // The text stays in the field across tabs, but the filter is not carried over: after the
    // change the group list is complete although the field still says "ab". The next key searches
    // again with the whole text.
    void searchOutlivesATabChange() {
        ChatController* c = open();
        typeSearch("ab");
        QCOMPARE(c->searchController->text(), QString("ab"));
        QVERIFY(c->listChatPrivate.isEmpty());  // no private member matches "ab"
        panel()->tabBar()->setCurrentIndex(1);
        QTRY_COMPARE(c->tabIndex(), 1);
        QTRY_VERIFY(!c->isLoadingGroups());
        QCOMPARE(panel()->searchField()->text(), QString("ab"));
        QCOMPARE(c->listChatGroups.size(), 4);  // the full group list
        QTest::keyClicks(panel()->searchField(), "c");
        // The field now holds "abc", which matches "CV Abc Solar" regardless of case. "PT Surya
        // Abadi" would match "ab" but not this.
        QCOMPARE(titles(panel()->groupsView()->model()), QStringList({"BID-2026-0041 CV Abc Solar"}));
        QCOMPARE(c->listChatPrivate.size(), 2);  // the settled tab restored both shown lists
        // An empty search brings back the full list.
        panel()->searchField()->clear();
        QCOMPARE(c->listChatGroups.size(), 4);
    }

    // One flag per row; the last row sets none and is the case where the arrow does leave.
    void backArrowWaitsForEveryFlag_data() {
        QTest::addColumn<QString>("flag");
        QTest::newRow("private list") << "private";
        QTest::newRow("group list") << "groups";
        QTest::newRow("opening a room") << "chat";
        QTest::newRow("none") << "";
    }
    void backArrowWaitsForEveryFlag() {
        QFETCH(QString, flag);
        ChatController* c = open();
        // The lists have finished loading, so a flag raised by hand stays up with no reply to
        // lower it. The room's own flag is set with the room's current ticket.
        if (flag == "private") c->isLoadingPrivate = true;
        if (flag == "groups") c->isLoadingGroups = true;
        if (flag == "chat") c->room().isLoadingChat.set(c->room().ticket(), true);
        QVERIFY(screen()->appBar()->backButton());
        screen()->appBar()->backButton()->click();
        // Gives a wrong navigation time to happen, since an unchanged page right after the click
        // would prove nothing.
        QVERIFY(qbtest::settle());
        QCOMPARE(qb::Navigator::instance().currentName(), flag.isEmpty() ? QString("/home") : QString("/chat"));
        if (!flag.isEmpty()) {
            qb::Navigator::instance().escape();  // Escape obeys the same guard
            QCOMPARE(qb::Navigator::instance().currentName(), QString("/chat"));
        }
    }

    void aTapOpensTheRoomInOrderAndAwaitsTheRead() {
        ChatController* c = open();
        // Fills the room with leftovers that differ from what an opened room should have, so that
        // a field the tap forgets to reset is caught.
        c->room().page.set(c->room().ticket(), 3);
        c->room().idProject.set(c->room().ticket(), "old");
        c->room().isReply.set(c->room().ticket(), true);
        c->room().replyBody.set(c->room().ticket(), "x");
        c->room().replyFile.set(c->room().ticket(), "y");
        c->room().replyMessageId.set(c->room().ticket(), "z");
        c->room().isEmojiHidden.set(c->room().ticket(), false);
        c->room().listMessage.assign(c->room().ticket(), {*qb::fromJson<ChatController::Message>(message("old", "2026-03-01T08:00:00Z"))});
        QStringList order;
        // Adds the field's name to the list at each change signal. The read request adds "read" to
        // the same list, which puts the changes before and after it in order.
        auto watch = [&](const char* name, const qb::RxSignal* s) {
            connect(s, &qb::RxSignal::changed, this, [&order, name] { order << name; });
        };
        watch("isEmptyChat", c->room().isEmptyChat.signal());
        watch("isLoadingChat", c->room().isLoadingChat.signal());
        watch("selectedIndex", c->selectedIndex.signal());
        watch("page", c->room().page.signal());
        watch("listMessage", c->room().listMessage.signal());
        watch("typeChat", c->room().typeChat.signal());
        watch("idChat", c->room().idChat.signal());
        watch("idProject", c->room().idProject.signal());
        watch("titleChat", c->room().titleChat.signal());
        watch("iconChat", c->room().iconChat.signal());
        watch("isReply", c->room().isReply.signal());
        watch("replyBody", c->room().replyBody.signal());
        watch("replyFile", c->room().replyFile.signal());
        watch("replyMessageId", c->room().replyMessageId.signal());
        watch("isEmojiHidden", c->room().isEmojiHidden.signal());
        // What the pane holds when the read mark goes out: the tap has already left the room
        // before (its reply, emoji picker, messages and page) and waits on the new one.
        struct {
            // The starting values are the opposite of what is expected, so the checks fail if the
            // request does not arrive and nothing is recorded.
            bool reply = true, loading = false, emojiHidden = false, empty = true;
            int page = 0;
            qsizetype messages = -1;
            QString room;
        } atRead;
        // Runs while the read request is being answered, so it sees the room as the tap left it,
        // before the reply can change anything.
        backend->onHandler("GET", "/api/v1/lead/chat/private/P1/read", [&](const RecordedRequest&) {
            order << "read";
            const ChatRoomState& r = c->room();
            atRead = {r.isReply(), r.isLoadingChat(), r.isEmojiHidden(), r.isEmptyChat(), r.page(), r.listMessage.size(),
                      r.idChat()};
            return ScriptedReply::json({{"status", true}, {"message", "Chat read"}});
        });
        // Position 1 is P1, since P2 is the newer room and comes first.
        ListChat::open(c, c->listChatPrivate.at(1), 1, ListChat::Variant::Private);
        QTRY_VERIFY(!c->room().isLoadingChat());
        QVERIFY(!atRead.reply);
        QVERIFY(atRead.loading);
        QVERIFY(atRead.emojiHidden);
        QVERIFY(!atRead.empty);
        // Page 3 has gone back to 1, and the old message is gone before the new ones are
        // requested.
        QCOMPARE(atRead.page, 1);
        QCOMPARE(atRead.messages, qsizetype(0));
        QCOMPARE(atRead.room, QString("P1"));
        // The row is marked before the room itself starts to change.
        QCOMPARE(order.first(), QString("selectedIndex"));
        // After the read only the room's own page, the list and the end of the wait follow; a
        // reply started meanwhile stays.
        const QStringList after = order.mid(order.indexOf("read") + 1);
        // Had the read not been recorded, indexOf() would give -1 and mid(0) the full order, in
        // which idChat appears, so this check would fail too.
        for (const char* untouched : {"isReply", "replyBody", "replyFile", "replyMessageId", "isEmojiHidden", "idChat"})
            QVERIFY2(!after.contains(untouched), untouched);
        // The flag drops last, so whoever waits on it finds the messages in place.
        QCOMPARE(after.last(), QString("isLoadingChat"));
        QCOMPARE(c->room().typeChat(), QString("Private"));
        QCOMPARE(c->room().titleChat(), QString("Sari Wulandari"));
        QCOMPARE(c->room().iconChat(), QString("https://cdn.demo.quorbit.test/avatar/3.png"));
        // A private room has no project, so the id of the group room before must be cleared.
        QCOMPARE(c->room().idProject(), QString());
        QCOMPARE(c->room().page(), 1);
    }

    // When the read mark is refused, the tap still switches the room and empties it, but no
    // messages are requested after it.
    void aRefusedReadLeavesTheRoomOpenAndEmpty() {
        ChatController* c = open();
        backend->onJson("GET", "/api/v1/lead/chat/group/G3/read", Json{{"status", false}, {"message", "Forbidden"}});
        c->room().listMessage.assign(c->room().ticket(), {*qb::fromJson<ChatController::Message>(message("old", "2026-03-01T08:00:00Z"))});
        // Drops the requests made by open(), so the log at the end holds what the tap caused.
        backend->clearRequests();
        ListChat::open(c, c->listChatGroups.at(1), 1, ListChat::Variant::Group);
        QTRY_VERIFY(!c->room().isLoadingChat());
        QVERIFY(!c->room().isEmptyChat());
        QVERIFY(c->room().listMessage.isEmpty());
        QCOMPARE(c->room().idChat(), QString("G3"));
        // Id, title and icon come from the list row's project record, which is why they are set
        // although the server refused. For a group the icon is the project type, not a picture
        // address.
        QCOMPARE(c->room().idProject(), QString("17"));
        QCOMPARE(c->room().titleChat(), QString("PRJ-2026-0017 CV Maju Bersama"));
        QCOMPARE(c->room().iconChat(), QString("Project"));
        QCOMPARE(server.log(), QStringList({"GET group/G3/read"}));  // no page, no reload
    }

    // The extra rooms are dated January, so they sort behind the dated rooms from init(). With 64
    // rows, row 50 lies far below a view 400 high.
    void theGroupListFollowsItsScrollController() {
        for (int i = 0; i < 60; ++i)
            server.groupRooms << room("X" + QString::number(i), "2026-01-01T08:00:00Z", {},
                                      project(QString::number(500 + i), "Lead", ("LD-" + QString::number(i)).toStdString(), nullptr, nullptr, "PT Contoh"));
        ChatController* c = open();
        panel()->tabBar()->setCurrentIndex(1);
        QTRY_COMPARE(c->tabIndex(), 1);
        QListView* rows = panel()->groupsView()->rows();
        // The controller holds the scroll controller and the panel's list must be attached to it,
        // or scrolling from the controller would move nothing.
        QCOMPARE(c->scrollGroupsController->view(), rows);
        rows->resize(315, 400);
        rows->doItemsLayout();
        c->scrollGroupsController->scrollTo(50, qb::IndexScrollController::Align::Center, 0);
        // The row scrolled to is also highlighted, so it can be told from its neighbours.
        QVERIFY(panel()->groupsView()->model()->isHighlighted(50));
        QVERIFY(rows->viewport()->rect().contains(rows->visualRect(rows->model()->index(50, 0)).center()));
    }

    // Pictures are held for about as many rows as fit in the view, not for the 42 rooms listed.
    // The window is really shown here, because rows ask for their picture when they come into
    // view.
    void rowPicturesLoadOncePerShownRowAndGo() {
        for (int i = 0; i < 40; ++i)
            server.privateRooms << room("Q" + QString::number(i), "2026-02-01T08:00:00Z",
                                        {{"7", "Rina"}, {QString::number(100 + i), "Kontak " + QString::number(i)}});
        ChatController* c = open();
        auto* view = panel()->privateView();
        QListView* rows = view->rows();
        QWidget* window = screen()->window();
        window->resize(1000, 500);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The two extra allow for a row cut off at the top and one at the bottom. With a view 400
        // high and rows of 80, the limit would be 7.
        const int inView = rows->viewport()->height() / ListChat::kHeight + 2;
        QTRY_VERIFY(view->model()->heldPictures() > 0);
        QVERIFY(view->model()->heldPictures() <= inView);
        rows->scrollToBottom();
        // Waits until the top row lies beyond the first screenful, so none of the rows seen first
        // is still in view.
        QTRY_VERIFY(rows->indexAt(QPoint(5, 5)).row() > inView);
        QTRY_VERIFY(view->model()->heldPictures() > 0);
        // The same limit holds after the scroll, so rows that left the view must have given up
        // their pictures.
        QVERIFY(view->model()->heldPictures() <= inView);
        c->refreshSearch();  // a new list drops every picture; the rows in view ask again
        // Checked without waiting: the pictures go together with the old list, before the rows in
        // view ask again.
        QCOMPARE(view->model()->heldPictures(), 0);
        QTRY_VERIFY(view->model()->heldPictures() > 0);
        QVERIFY(view->model()->heldPictures() <= inView);
        window->hide();
    }

    // ---- New Message ----

    void contactNames_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("name");
        // The first name decides: without it the e-mail address is used even though a last name is
        // there. Middle and last names are added when present, with single spaces between.
        QTest::newRow("no first name: the e-mail")
            << "{\"id\":\"c\",\"user\":{\"id\":\"3\",\"first_name\":null,\"last_name\":\"Wulandari\",\"email\":\"sari@demo.test\"}}"
            << "sari@demo.test";
        QTest::newRow("first and last") << "{\"id\":\"c\",\"user\":{\"id\":\"3\",\"first_name\":\"Sari\",\"last_name\":\"Wulandari\"}}"
                                        << "Sari Wulandari";
        QTest::newRow("first, middle and last")
            << "{\"id\":\"c\",\"user\":{\"id\":\"9\",\"first_name\":\"Putu\",\"middle_name\":\"Ayu\",\"last_name\":\"Lestari\"}}"
            << "Putu Ayu Lestari";
        QTest::newRow("first only") << "{\"id\":\"c\",\"user\":{\"id\":\"9\",\"first_name\":\"Putu\"}}" << "Putu";
        QTest::newRow("no user") << "{\"id\":\"c\",\"user\":null}" << "";
    }
    void contactNames() {
        QFETCH(QString, json);
        QFETCH(QString, name);
        const auto c = qb::fromJson<contact::contact_list::Datum>(Json::parse(json.toStdString()));
        QVERIFY(c);
        QCOMPARE(NewMessageBody::contactName(*c), name);
    }

    void newMessageWithoutContactsShowsOnlyItsFrame() {
        server.contacts.clear();
        open();
        panel()->addButton()->click();
        QTRY_VERIFY(onScreen<NewMessageBody>("newMessageBody"));
        // Opening the dialog asks for the contacts exactly once, as a single page of up to 100.
        QTRY_VERIFY(backend->requestsTo("/api/v1/contact/index").size() == 1);
        QCOMPARE(backend->requestsTo("/api/v1/contact/index").first().queryValue("q_paging"), QString("100"));
        // Lets the reply be handled first, as the list is empty before it arrives as well.
        QVERIFY(qbtest::settle());
        auto* body = onScreen<NewMessageBody>("newMessageBody");
        QCOMPARE(body->size(), QSize(400, 300));
        QVERIFY(body->rows().isEmpty());
        QVERIFY(onScreen<QWidget>("newMessageSearch"));
        QCOMPARE(onScreen<QLineEdit>("newMessageSearchEditor")->placeholderText(), QString("Search form Contact"));
        QCOMPARE(onScreen<QAbstractButton>("dialogOutlinedButton")->text(), QString("Cancel"));
        QCOMPARE(onScreen<QAbstractButton>("dialogFilledButton")->text(), QString("Start Message"));
        // The button is enabled although nobody has been chosen.
        QVERIFY(onScreen<QAbstractButton>("dialogFilledButton")->isEnabled());
    }

    void newMessageChoosesAndKeepsTheChoice() {
        ChatController* c = open();
        panel()->addButton()->click();
        // The dialog may not be there yet, so the comparison counts a missing body as 0 rows and
        // keeps polling until the 2 contacts are in.
        QTRY_COMPARE(onScreen<NewMessageBody>("newMessageBody") ? onScreen<NewMessageBody>("newMessageBody")->rows().size() : 0, 2);
        auto* body = onScreen<NewMessageBody>("newMessageBody");
        QCOMPARE(body->rows().at(1)->findChild<QLabel*>("newMessageContactName")->text(), QString("Putu Ayu Lestari"));
        // Typing alone filters nothing; the button does.
        QTest::keyClicks(onScreen<QLineEdit>("newMessageSearchEditor"), "putu");
        QCOMPARE(body->rows().size(), 2);
        onScreen<QAbstractButton>("newMessageSearchButton")->click();
        QCOMPARE(body->rows().size(), 1);
        QTest::mouseClick(body->rows().first(), Qt::LeftButton);
        // The choice is the user id "9", not the contact id "c2" of the row.
        QCOMPARE(c->selectedUserId(), QString("9"));
        QVERIFY(body->rows().first()->property("chosen").toBool());
        onScreen<QAbstractButton>("dialogOutlinedButton")->click();  // "Cancel"
        QTRY_VERIFY(!onScreen<NewMessageBody>("newMessageBody"));
        // Cancel closes the dialog but leaves the choice in the controller, which is where a
        // reopened dialog reads it from.
        QCOMPARE(c->selectedUserId(), QString("9"));

        panel()->addButton()->click();
        QTRY_VERIFY(onScreen<NewMessageBody>("newMessageBody"));
        // The search starts empty again, so both contacts are back and Putu, the sole row a moment
        // ago, is at position 1.
        QVERIFY(onScreen<QLineEdit>("newMessageSearchEditor")->text().isEmpty());
        QTRY_COMPARE(onScreen<NewMessageBody>("newMessageBody")->rows().size(), 2);
        body = onScreen<NewMessageBody>("newMessageBody");
        QVERIFY(!body->rows().at(0)->property("chosen").toBool());
        QVERIFY(body->rows().at(1)->property("chosen").toBool());
    }

    void startMessageOpensTheSharedRoom_data() {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<bool>("exists");
        QTest::newRow("existing room") << "3" << true;
        QTest::newRow("new room") << "9" << false;
    }
    void startMessageOpensTheSharedRoom() {
        QFETCH(QString, userId);
        QFETCH(bool, exists);
        // The room the server hands back when a new private room is created. It is set for both
        // rows, but only the row for user "9" leads to a create request.
        server.created = room("P9", "2026-03-12T11:00:00Z", {{"7", "Rina"}, {"9", "Putu Ayu Lestari", "putu@demo.test"}});
        ChatController* c = open();
        // A message of an earlier room, there to show that Start Message empties the pane.
        c->room().listMessage.assign(c->room().ticket(), {*qb::fromJson<ChatController::Message>(message("old", "2026-03-01T08:00:00Z"))});
        panel()->addButton()->click();
        QTRY_COMPARE(onScreen<NewMessageBody>("newMessageBody") ? onScreen<NewMessageBody>("newMessageBody")->rows().size() : 0, 2);
        auto* body = onScreen<NewMessageBody>("newMessageBody");
        QTest::mouseClick(body->rows().at(userId == "3" ? 0 : 1), Qt::LeftButton);
        // The log then begins with the press on Start Message, so the check for the create request
        // sees nothing older.
        backend->clearRequests();
        onScreen<QAbstractButton>("dialogFilledButton")->click();
        QVERIFY(!onScreen<NewMessageBody>("newMessageBody"));  // closed at once
        // The id is part of the wait because the loading flag is also down before anything has
        // started; no room was open, so the id begins empty.
        QTRY_VERIFY(!c->room().isLoadingChat() && !c->room().idChat().isEmpty());
        QCOMPARE(c->room().idChat(), exists ? QString("P1") : QString("P9"));
        QCOMPARE(c->room().typeChat(), QString("Private"));
        // The create request goes out just when no shared room exists: user "3" reuses P1, user
        // "9" gets P9.
        QCOMPARE(server.log().contains("POST private/create"), !exists);
        QVERIFY(c->room().listMessage.isEmpty());  // emptied, and the new room has no messages yet
    }
};

QB_TEST(ChatScreenTest)
#include "chat_screen_test.moc"
