/*
 * Drives the chat page through its real widgets against a fake backend and checks what the user
 * sees, what the controller holds and which requests go out. Most tests fill the server's data
 * first, then call open() or openRoom(), which install it on the backend, navigate to the page and
 * wait for the loads, and then click, scroll or type. init() builds fresh state for each test and
 * cleanup() takes it down, because the navigator, registry, alerts and desktop are process-wide
 * objects that the tests share. Checks on the page go through pane(), while checks on dialogs go
 * through viewFind(), which searches the navigator's current widget. The day-label and day-block
 * tests work on the model code directly and need no page.
 */
#include "patience.h"
#include "chat_controller_fixture.h"
#include "fake_player.h"
#include "datalayers/domain/config_environments.h"
#include "datalayers/service/local/cache_manager.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/atom/image/zoomable_picture.h"
#include "infrastructure/component/atom/video/video_view.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/molekul/chat/chat_days.h"
#include "infrastructure/component/molekul/chat/chat_message_list.h"
#include "infrastructure/component/molekul/chat/chat_room_dialogs.h"
#include "infrastructure/component/molekul/chat/chat_view.h"
#include "infrastructure/component/molekul/chat/emoji_picker.h"
#include "infrastructure/component/molekul/chat/list_chat.h"
#include "infrastructure/component/molekul/chat/new_message_dialog.h"
#include "infrastructure/component/molekul/chat/private_chat.h"
#include "infrastructure/component/organism/chat/organism_chat.h"
#include "infrastructure/navigation/bindings/controllers/chat_controller_binding.h"
#include "platform/alerts.h"
#include "platform/desktop.h"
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
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVariantAnimation>

using namespace chatfixture;

namespace {

// Wednesday 10 April 2024, 10:00 on the local clock.
const QDateTime kWednesday(QDate(2024, 4, 10), QTime(10, 0));

// Stands in for the platform's file dialogs: a pick returns at once with the preset answer, and an
// empty answer plays the part of a cancelled dialog. It counts the picks and records the opened
// paths, so a test can tell that the page asked even when nothing changed.
struct ViewPickDesktop : qb::Desktop {
    QStringList answer;
    int asked = 0;
    QStringList opened;
    QStringList pickFiles(QWidget*, const QString&, const QStringList&, bool) override {
        ++asked;
        return answer;
    }
    bool openFile(const QString& path) override {
        opened << path;
        return true;
    }
};

// Writes the signed-in user straight into the cache. The local struct's using-declarations make
// the two CacheManager functions callable from here, and the old entries are removed before the
// new ones are written.
void signIn(const QString& userId, const QString& role) {
    struct Store : CacheManager {
        using CacheManager::remove;
        using CacheManager::write;
    };
    Store::remove(CacheManagerKey::USERID);
    Store::remove(CacheManagerKey::ROLES);
    Store::write(CacheManagerKey::USERID, userId);
    Store::write(CacheManagerKey::ROLES, role);
}

// Keeps the membership id and the user id apart: user "3" becomes id "m3" with user_id "3", so
// code that compares the wrong one of the two finds no match.
Json sender(const QString& userId, const QString& name) {
    return {{"id", ("m" + userId).toStdString()}, {"user_id", userId.toStdString()}, {"user", user(userId, name, name.toLower() + "@demo.test")}};
}

// A message of `from` ("7" is me), with optional file, quoted message and readers.
Json msg(const QString& id, const Json& createdAt, const QString& body, const QString& from = "3", const QString& file = {},
         const Json& parent = nullptr, const QList<QStringList>& readers = {}) {
    // The fixture's message() gives the base record, and the lines below add or replace the parts
    // these tests vary. The quoted message goes in whole under "parent", so it can differ from the
    // loaded one or name an id that is not loaded.
    Json m = message(id, createdAt, body);
    // A null date removes the key altogether, so the parser meets a message without created_at
    // rather than one with a null value.
    if (createdAt.is_null()) m.erase("created_at");
    m["file"] = file.isEmpty() ? Json(nullptr) : Json(file.toStdString());
    m["member"] = sender(from, from == "7" ? "Rina" : "Sari Wulandari");
    m["parent"] = parent;
    Json read = Json::array();
    // Each reader is a pair of user id and name; value() yields an empty string when one of the
    // two is left out.
    for (const auto& r : readers) read.push_back(sender(r.value(0), r.value(1)));
    m["read_by"] = read;
    return m;
}

// The room id is fixed to G3, the group room that openRoom(true) opens, so these records fit no
// other room of the fixture.
Json memberJson(const QString& userId, const QString& name) {
    return {{"id", ("rm" + userId).toStdString()}, {"project_chat_room_id", "G3"}, {"user_id", userId.toStdString()},
            {"status", "Active"}, {"user", user(userId, name, name.toLower() + "@demo.test")}};
}

// The row id and the user id are separate on purpose: choosing a contact records the row id, such
// as "c2", while membership of the room can only be recognised by the user id, such as "9".
Json contactRow(const QString& id, const QString& userId, const QString& first, const QString& last) {
    Json u = user(userId, first + " " + last, first.toLower() + "@demo.test");
    u["first_name"] = first.toStdString();
    u["middle_name"] = nullptr;
    u["last_name"] = last.toStdString();
    return {{"id", id.toStdString()}, {"user_id", userId.toStdString()}, {"user", u}};
}

// With a dialog open this is the dialog, otherwise the page. A viewFind() that returns null
// therefore says that the widget is not in the topmost view, not that it exists nowhere.
QWidget* viewTop() { return qb::Navigator::instance().currentWidget(); }
template <class W = QWidget>
W* viewFind(const QString& name) {
    QWidget* t = viewTop();
    return t ? t->findChild<W*>(name) : nullptr;
}
// Collects the labels' texts in the order of the given list.
QStringList texts(const QList<QLabel*>& labels) {
    QStringList out;
    for (auto* l : labels) out << l->text();
    return out;
}
// Moves each animation below root to its end time, so the final value is applied at once and a
// test can measure the end position without waiting.
void finishAnimations(QObject* root) {
    for (auto* a : root->findChildren<QVariantAnimation*>()) a->setCurrentTime(a->duration());
}
// The quote strip of a row's live bubble: the tap goes to the bubble's own part, as the user's.
QWidget* chatViewQuoteOf(ChatMessageList* list, int row) {
    // A row has a bubble only while it is in or near view, so the result is null for a row without
    // one as well as for a bubble without a quote.
    QWidget* bubble = list->bubbleAt(row);
    return bubble ? bubble->findChild<QWidget*>(QStringLiteral("chatBubbleQuote")) : nullptr;
}

}  // namespace

// Holds the per-test fixture and the helpers that open the page. Data that the opening itself
// loads has to be in `server` before open() or openRoom() runs; changes made afterwards show up in
// later requests, which the participants and attach-file tests rely on.
class ChatViewTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    // Replaced by a default-constructed value in init(), so messages, page size and send status
    // set by one test do not reach the next.
    Server server;
    // Owned by this class. The global desktop pointer refers to it between init() and cleanup(),
    // so it must be unset there before the object is deleted.
    ViewPickDesktop* desktop = nullptr;
    // Each alert raised during the test, prefixed with "Failed:" or "Other:" so that one string
    // comparison covers both kind and text.
    QStringList alerts;

    ChatScreen* screen() { return qobject_cast<ChatScreen*>(qb::Navigator::instance().stackNames().contains("/chat") ? chatWidget_ : nullptr); }
    // The page itself, remembered because the navigator's current widget changes when a dialog
    // opens. As a QPointer it turns null when the page is destroyed, which pane() and cleanup()
    // test for.
    QPointer<QWidget> chatWidget_;
    ChatController* controller() { return qb::Registry::instance().find<ChatController>(); }
    ChatView* pane() { return chatWidget_ ? chatWidget_->findChild<ChatView*>() : nullptr; }

    // Opens the page with no room chosen and returns its controller, or null if none is
    // registered. The result of the wait is dropped, so a load that takes longer than five seconds
    // shows up as a failed check in the calling test.
    ChatController* open() {
        // The routes have to answer before the page is pushed, since the page's room lists are
        // fetched from this backend.
        server.install(*backend);
        auto& nav = qb::Navigator::instance();
        // Puts a page beneath the chat, so that going back from it has somewhere to land; the last
        // test ends there.
        nav.offAllNamed("/home");
        nav.toNamed("/chat");
        chatWidget_ = nav.currentWidget();
        ChatController* c = controller();
        // Both lists must be complete before the caller goes on, because openRoom() picks its room
        // by index.
        if (c) (void)qbtest::waitFor([c] { return !c->isLoadingPrivate() && !c->isLoadingGroups(); }, 5000);
        QWidget* window = chatWidget_->window();
        // A fixed size gives the list a known height. The scrolling tests depend on 60 messages
        // not fitting into it.
        window->resize(1100, 700);
        window->show();
        (void)QTest::qWaitForWindowExposed(window);
        return c;
    }
    // Opens a private room (P2) or a group room (G3, a project).
    ChatController* openRoom(bool group) {
        ChatController* c = open();
        if (!c) return nullptr;
        // Index 1 is G3, because init() lists the room without a project, G4, in front of it.
        // Reordering those rooms would make the group tests open the wrong one.
        if (group) ListChat::open(c, c->listChatGroups.at(1), 1, ListChat::Variant::Group);
        else ListChat::open(c, c->listChatPrivate.at(0), 0, ListChat::Variant::Private);
        (void)qbtest::waitFor([c] { return !c->room().isLoadingChat() && !c->room().isEmptyChat(); }, 5000);
        // Lets events that are already queued, such as layout work, run before the test looks at
        // the widgets.
        QCoreApplication::processEvents();
        return c;
    }
    // Searches the chat pane only. Buttons inside a dialog have to be looked up with viewFind().
    QAbstractButton* button(const QString& name) { return pane()->findChild<QAbstractButton*>(name); }
    // Spreads the messages over ten days from 10 to 19 March, oldest first. With count 60, message
    // 30 gets day digit 30 * 10 / 60 = 5 and minute 30, so 2026-03-15T08:30:00Z. Each third
    // message, starting with number 0, is from user 7, the signed-in one.
    void fill(int count, const QString& day = "2026-03-1%1T08:%2:00Z") {
        for (int i = 0; i < count; ++i)
            server.messages << msg("m" + QString::number(i), day.arg(i * 10 / count).arg(i % 60, 2, 10, QChar('0')).toStdString(),
                                   "Pesan nomor " + QString::number(i), i % 3 ? "3" : "7");
    }

private slots:
    // Runs once for the whole class. The short tab animation and the 30 ms long press keep waits
    // small, and the routes are set only here, so they have to outlive the navigator reset in
    // init().
    void initTestCase() {
        AppTheme::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        qb::TabState::setAnimationMs(1);
        PrivateChat::setLongPressMs(30);
        qb::Navigator::instance().setRoutes({
            {"/home", [] { return new QLabel(QStringLiteral("home")); }, {}},
            {"/chat", [] { return new ChatScreen; }, [] { ChatControllerBinding::dependencies(); }},
        });
    }
    // Starts with the resets so that nothing left in the shared objects reaches this test, then
    // builds backend, settings, user, clock and desktop before any page exists that could read
    // them.
    void init() {
        qb::Navigator::instance().reset();
        qb::Registry::instance().reset();
        AlertVeltaro::instance().reset();
        backend = new FakeBackend(this);
        server = Server{};
        QVERIFY(backend->start());
        // The address is taken after start(), once the backend is listening, and the reload makes
        // the settings pick up the changed environment variable. Without it the requests would go
        // to the address read earlier.
        qputenv("QUORBIT_URL_APPS", backend->baseUrl().toUtf8());
        ConfigEnvironments::reload();
        // User 7 is "me" throughout: msg() names the sender accordingly, and the header and read
        // lists leave this user out.
        signIn("7", "Administrator");
        // Holds the controller's idea of now still, so results do not depend on the day on which
        // the tests run.
        ChatController::setClock([] { return QDateTime(QDate(2026, 3, 12), QTime(12, 0), Qt::UTC); });
        desktop = new ViewPickDesktop;
        qb::Desktop::setInstance(desktop);
        alerts.clear();
        // Uses this object as the receiver, which is what lets cleanup() remove the connection
        // with a single disconnect.
        connect(&qb::Alerts::instance(), &qb::Alerts::requested, this,
                [this](qb::AlertKind k, const QString& m) { alerts << QString(k == qb::AlertKind::Failed ? "Failed:" : "Other:") + m; });
        // The private room has user 7 and one other member, and the header test expects that other
        // member's name as the title.
        server.privateRooms = {room("P2", "2026-03-11T08:00:00Z", {{"7", "Rina"}, {"3", "Sari Wulandari", "sari@demo.test"}})};
        // G4 has no project and an empty type, G3 carries project 17. The order matters, since
        // openRoom() takes the second entry.
        server.groupRooms = {
            room("G4", "2026-03-11T09:00:00Z", {}, nullptr, ""),
            room("G3", "2026-03-11T08:00:00Z", {}, project("17", "Project", "LD-1", "BID-2", "PRJ-2026-0017", "CV Maju Bersama"), "17")};
        server.members = Json::array({memberJson("7", "Rina"), memberJson("3", "Sari Wulandari")});
        // One contact, user 3, is already a member of the group and the other, user 9, is not. The
        // participants test needs one of each.
        server.contacts = {contactRow("c1", "3", "Sari", "Wulandari"), contactRow("c2", "9", "Putu", "Lestari")};
    }
    // Takes things down from the outside in: the page and the controllers go first, then the
    // desktop and the backend they may still be using.
    void cleanup() {
        // init() connects anew for each test. If the old connection stayed, the next test would
        // record each alert twice.
        qb::Alerts::instance().disconnect(this);
        // The pointer is null for tests that never opened the page, so there may be no window to
        // hide.
        if (chatWidget_) chatWidget_->window()->hide();
        qb::Navigator::instance().reset();
        qb::Registry::instance().reset();
        AlertVeltaro::instance().reset();
        ChatController::setClock({});
        // The global pointer is cleared before the object is deleted, so it never refers to freed
        // memory.
        qb::Desktop::setInstance(nullptr);
        delete desktop;
        desktop = nullptr;
        delete backend;
        backend = nullptr;
    }

    // ---- Day blocks ----

    void dayLabels_data() {
        // All rows are measured against Wednesday 10 April 2024: the same day gives "Today", one
        // day back "Yesterday", two to six days back a weekday, and from seven days on a date
        // without leading zeros.
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("label");
        QTest::newRow("today") << "2024-04-10T08:00:00" << "Today";
        QTest::newRow("today, later than now") << "2024-04-10 23:59:59" << "Today";
        // The day is taken as written and not converted from UTC. Seven hours east of UTC this
        // instant already falls on 10 April, and the row must still give "Yesterday" there.
        QTest::newRow("yesterday") << "2024-04-09T23:30:00.000000Z" << "Yesterday";
        QTest::newRow("two days: the weekday") << "2024-04-08 07:00" << "Monday";
        QTest::newRow("six days") << "2024-04-04T10:30:00" << "Thursday";
        // Seven days back is again a Wednesday, so a weekday name would be ambiguous; this row
        // marks the point where the date takes over.
        QTest::newRow("seven days: the date") << "2024-04-03T10:00:00" << "3/4/2024";
        QTest::newRow("long ago") << "2023-12-25 09:00:00" << "25/12/2023";
        // A null QString is turned into a missing value by the test below, while the next row
        // passes text that is no date. Both fall into today's block.
        QTest::newRow("missing") << QString() << "Today";
        QTest::newRow("unreadable") << "kemarin" << "Today";
    }
    void dayLabels() {
        QFETCH(QString, createdAt);
        QFETCH(QString, label);
        // Tells a null string from an empty one, so only the "missing" row reaches dayKey()
        // without a value.
        const std::optional<QString> text = createdAt.isNull() ? std::nullopt : std::optional<QString>(createdAt);
        QCOMPARE(ChatDays::dayLabel(ChatDays::dayKey(text, kWednesday), kWednesday), label);
    }

    // Checks how the model maps list positions to rows. The list holds "late" at position 0, forty
    // messages of 9 April at 1 to 40 and an undated one at 41; the model groups them by written
    // day, so the earlier day comes first.
    void blocksRunByDayAndKeepTheListOrder() {
        ChatController c;
        c.idUser = "7";
        c.room().typeChat.set(c.room().ticket(), ChatController::kPrivate);
        QList<ChatController::Message> list;
        // The list's own order (by instant) differs from the days as written for the zoned one.
        list << *qb::fromJson<ChatController::Message>(msg("late", "2024-04-10T01:00:00+07:00", "a"));
        // Forty messages share one timestamp, so the check on their positions also proves that
        // equal times keep their list order.
        for (int i = 0; i < 40; ++i)
            list << *qb::fromJson<ChatController::Message>(msg("d" + QString::number(i), "2024-04-09 12:00:00", "b"));
        list << *qb::fromJson<ChatController::Message>(msg("none", nullptr, "c"));
        c.room().listMessage.assign(c.room().ticket(), list);
        ChatMessageListModel model;
        model.rebuild(c, kWednesday);
        QCOMPARE(model.rowCount(), 42);
        QCOMPARE(model.row(0).dayLabel, QString("Yesterday"));
        // Rows 0 to 39 hold positions 1 to 40, and only the first row of the block carries a
        // label. The empty label on the others is what keeps the heading from repeating.
        for (int r = 0; r < 40; ++r) {
            QCOMPARE(model.row(r).position, r + 1);
            if (r) QVERIFY(model.row(r).dayLabel.isEmpty());
        }
        // "late" is written as 10 April 01:00 at +07:00, which is 9 April 18:00 in UTC. The
        // written day wins, so position 0 moves behind the forty messages to row 40 and opens
        // today's block.
        QCOMPARE(model.row(40).id, QString("late"));
        QCOMPARE(model.row(40).dayLabel, QString("Today"));
        QCOMPARE(model.row(41).id, QString("none"));  // no date: in today's block
        QVERIFY(model.row(41).dayLabel.isEmpty());
        // The reverse lookup has to follow the same regrouping. Code that uses a position as a row
        // would hit the wrong message here.
        QCOMPARE(model.rowOfPosition(0), 40);
    }

    // ---- Faces and header ----

    void facesFollowTheFlags_data() {
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<QString>("face");
        QTest::newRow("nothing chosen") << true << false << "chatEmptyFace";
        // Both flags can be set at once; the empty flag is then the one that decides.
        QTest::newRow("nothing chosen wins over loading") << true << true << "chatEmptyFace";
        QTest::newRow("opening") << false << true << "chatWaitingFace";
        QTest::newRow("open") << false << false << "chatRoomFace";
    }
    void facesFollowTheFlags() {
        QFETCH(bool, empty);
        QFETCH(bool, loading);
        QFETCH(QString, face);
        ChatController* c = open();
        QCOMPARE(pane()->faces()->currentWidget(), pane()->emptyFace());
        QCOMPARE(pane()->findChild<QLabel*>("chatEmptyText")->text(), QString("Selected a chat to start messaging"));
        // The flags are set directly and the face is read straight after, without returning to the
        // event loop, so the pane has to react to each change synchronously.
        c->room().isEmptyChat.set(c->room().ticket(), empty);
        c->room().isLoadingChat.set(c->room().ticket(), loading);
        QCOMPARE(pane()->faces()->currentWidget()->objectName(), face);
        if (face == "chatWaitingFace") {
            QCOMPARE(pane()->findChild<QLabel*>("chatWaitingText")->text(), QString("Waiting messaging"));
            // The animation is looked up as a child of the logo, so it has to be parented there.
            // Its middle key value of 2.0 means the logo doubles in size half way through each
            // two-second loop.
            auto* pulse = pane()->findChild<QWidget*>("chatWaitingLogo")->findChild<QVariantAnimation*>();
            QCOMPARE(pulse->duration(), 2000);
            QCOMPARE(pulse->keyValueAt(0.5).toReal(), 2.0);
            // In Qt a loop count of -1 means that the animation repeats until it is stopped.
            QCOMPARE(pulse->loopCount(), -1);
        }
    }

    void headerFollowsTheKind() {
        ChatController* c = openRoom(false);
        QVERIFY(pane()->header()->findChild<QWidget*>("titlePrivate"));
        QCOMPARE(pane()->header()->findChild<QLabel*>("chatHeaderTitle")->text(), QString("Sari Wulandari"));
        QVERIFY(!c->room().iconChat().isEmpty());
        QTest::mouseClick(pane()->header()->findChild<QWidget*>("titlePrivate"), Qt::LeftButton);
        QVERIFY(!viewFind<QWidget>("groupsInfoBody"));  // a private header does nothing

        // Walks the header through the group types in one open room. An empty type falls back to
        // the project icon, so a room without a type still shows one.
        for (const auto& [status, asset] : {std::pair{"Lead", "assets/icons/ic_chatlead.svg"}, {"Bid", "assets/icons/ic_chatbid.svg"},
                                            {"Project", "assets/icons/ic_chatproject.svg"}, {"", "assets/icons/ic_chatproject.svg"}}) {
            c->room().typeChat.set(c->room().ticket(), ChatController::kGroups);
            c->room().iconChat.set(c->room().ticket(), QString::fromLatin1(status));
            // findChild() also finds hidden widgets, so the private title has to be gone from the
            // header and not just hidden.
            QVERIFY(!pane()->header()->findChild<QWidget*>("titlePrivate"));
            QCOMPARE(pane()->header()->findChild<QLabel*>("chatHeaderIcon")->property("asset").toString(), QString(asset));
        }
        c->room().titleChat.set(c->room().ticket(), "PRJ-2026-0017 CV Maju Bersama");
        QCOMPARE(pane()->header()->findChild<QLabel*>("chatHeaderTitle")->text(), c->room().titleChat());
        // The same click that did nothing on the private title opens the info dialog for a group.
        QTest::mouseClick(pane()->header()->findChild<QWidget*>("titleGroups"), Qt::LeftButton);
        QVERIFY(viewFind<QWidget>("groupsInfoBody"));
    }

    // ---- The list ----

    void opensAtTheNewestMessage() {
        fill(60);
        ChatController* c = openRoom(false);
        QCOMPARE(c->room().listMessage.size(), 60);
        ChatMessageList* list = pane()->messageList();
        QTRY_COMPARE(list->messages()->rowCount(), 60);
        // Once the bubbles in sight are built and measured, the newest end is still in view.
        QTRY_VERIFY(list->bubbleAt(list->messages()->rowOfPosition(59)));
        QTRY_VERIFY(list->bubbleAt(list->messages()->rowOfPosition(59))->isVisible());
        QVERIFY(list->verticalScrollBar()->maximum() > 0);
        // Measuring bubbles changes the row heights and with them the scroll range, so the check
        // is retried until value and maximum agree.
        QTRY_COMPARE(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
        // Tests the lower edge of the newest row, since a tall last bubble that is only partly in
        // view would pass a check on its top.
        QVERIFY(list->viewport()->rect().contains(list->visualRect(list->messages()->index(list->messages()->rowOfPosition(59))).bottomLeft()));
        QVERIFY(list->visiblePositions().contains(59));
        QVERIFY(!list->visiblePositions().contains(0));
        // Counts the rows that own a bubble widget. The upper bound of 30 out of 60 proves that
        // bubbles are not built for the whole list, and the lower bound that some exist.
        int live = 0;
        for (int r = 0; r < 60; ++r) live += list->bubbleAt(r) ? 1 : 0;
        QVERIFY(live > 0 && live < 30);  // bubbles only for the rows in sight
        QVERIFY(!list->bubbleAt(list->messages()->rowOfPosition(0)));
    }

    void scrollingToTheOldestAsksForTheNextPage_data() {
        // With 40 messages a page, 120 messages make three pages and 40 make one. An empty "asked"
        // means that no request may follow.
        QTest::addColumn<bool>("group");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("asked");
        QTest::newRow("private, three pages") << false << 120 << "GET private/P2/show?page=2";
        QTest::newRow("group, three pages") << true << 120 << "GET group/G3/show?page=2";
        QTest::newRow("the last page") << false << 40 << "";
    }
    void scrollingToTheOldestAsksForTheNextPage() {
        QFETCH(bool, group);
        QFETCH(int, total);
        QFETCH(QString, asked);
        server.perPage = 40;
        fill(total);
        ChatController* c = openRoom(group);
        QCOMPARE(c->room().listMessage.size(), 40);
        QCOMPARE(c->room().page(), 1);
        QCOMPARE(c->room().lastPage(), total / 40);
        // Drops the requests made while opening, so the "show" entries compared below come from
        // the scrolling alone.
        backend->clearRequests();
        ChatMessageList* list = pane()->messageList();
        // The oldest message is at the top, so scrolling to 0 is what asks for the next page.
        list->verticalScrollBar()->setValue(0);
        if (asked.isEmpty()) {
            QCOMPARE(c->room().page(), 1);
            // That nothing was sent can only be claimed after late requests have had time to
            // arrive, hence the wait before the log is read.
            QVERIFY(qbtest::settle());
            QCOMPARE(server.log().filter("show"), QStringList());
            return;
        }
        // The page number moves on at the scroll itself and is checked without waiting; the
        // request and its messages follow later.
        QCOMPARE(c->room().page(), 2);
        QTRY_COMPARE(server.log().filter("show"), QStringList({asked}));
        // Page 2 puts 40 older messages in front, so the message that was at position 0 is now at
        // position 40, the one looked for below.
        QTRY_VERIFY(c->room().listMessage.size() >= 80);
        // What was in view stays in view: the old oldest message is still at the top.
        QTRY_VERIFY(list->visiblePositions().contains(40));
    }

    void aQuoteTapScrollsToTheQuotedMessageAtTheBottomEdge() {
        fill(60);
        // The quote carries the id m30, which is also at position 30 because all 60 messages are
        // loaded in order. The time 09:00 on the last day keeps the reply itself the newest.
        server.messages[59] = msg("m59", "2026-03-19T09:00:00Z", "Balasan", "3", {}, msg("m30", "2026-03-15T08:30:00Z", "Pesan nomor 30"));
        ChatController* c = openRoom(false);
        ChatMessageList* list = pane()->messageList();
        QTRY_COMPARE(list->messages()->rowCount(), 60);
        const int row = list->messages()->rowOfPosition(59);
        QVERIFY(!list->quoteRect(row).isEmpty());
        QTest::mouseClick(chatViewQuoteOf(list, row), Qt::LeftButton);
        // The highlighted index is a list position, not a row, which is why the next check
        // converts it before asking the model.
        QCOMPARE(c->scrollMessageController->highlightedIndex(), 30);
        QVERIFY(list->messages()->data(list->messages()->index(list->messages()->rowOfPosition(30)), ChatMessageListModel::HighlightRole).toBool());
        // The scroll is animated, so the target's place is measured only after the animation has
        // been moved to its end.
        finishAnimations(list);
        const QRect target = list->visualRect(list->messages()->index(list->messages()->rowOfPosition(30)));
        // QRect::bottom() is the last pixel row inside the rectangle, so a row flush with the
        // lower edge ends at height - 1. One pixel of rounding is allowed.
        QVERIFY2(qAbs(target.bottom() - (list->viewport()->height() - 1)) <= 1,
                 qPrintable(QString("%1 vs %2").arg(target.bottom()).arg(list->viewport()->height())));
    }

    void aQuoteOfAnUnloadedMessageDoesNothing() {
        fill(10);
        // The quoted id matches none of the ten loaded messages, so there is no position to scroll
        // to.
        server.messages[9] = msg("m9", "2026-03-19T09:00:00Z", "Balasan", "3", {}, msg("gone", "2025-01-01T08:00:00Z", "lama"));
        ChatController* c = openRoom(false);
        ChatMessageList* list = pane()->messageList();
        QTRY_COMPARE(list->messages()->rowCount(), 10);
        QTest::mouseClick(chatViewQuoteOf(list, list->messages()->rowOfPosition(9)), Qt::LeftButton);
        // An index of -1 means that no message is highlighted.
        QCOMPARE(c->scrollMessageController->highlightedIndex(), -1);
    }

    // A bubble in the list sits on the viewport, whose background is white: the quote's bar must
    // still come out red at the strip's left edge, with the grey box after it.
    void aQuoteInTheListShowsItsRedBarOnTheLeft() {
        fill(4);
        server.messages[3] = msg("m3", "2026-03-19T09:00:00Z", "Balasan", "3", {}, msg("m1", "2026-03-15T08:30:00Z", "Pesan nomor 1"));
        openRoom(false);
        ChatMessageList* list = pane()->messageList();
        QTRY_COMPARE(list->messages()->rowCount(), 4);
        QWidget* quote = nullptr;
        // The assignment sits inside the retried condition, so the lookup runs again until the
        // bubble has been built, and `quote` then holds the widget for the checks below.
        QTRY_VERIFY((quote = chatViewQuoteOf(list, list->messages()->rowOfPosition(3))));
        const QImage strip = quote->grab().toImage();
        const int middle = strip.height() / 2;
        // Samples one pixel in from the left edge for the bar and the middle of the width for the
        // box, comparing exact colours.
        QCOMPARE(strip.pixelColor(1, middle).rgb(), QColor(0xE1, 0x1F, 0x26).rgb());
        QCOMPARE(strip.pixelColor(strip.width() / 2, 4).rgb(), QColor(KitColor::argb(KitColor::lightGrey)).rgb());
    }

    // ---- Reply ----

    void aDoubleTapStartsAReply() {
        // The message has both text and a file, so the reply has something to fill each of its
        // fields with.
        server.messages << msg("m1", "2026-03-11T08:00:00Z", "Halo Bu", "3", "https://cdn.demo.quorbit.test/chat/denah.pdf");
        ChatController* c = openRoom(false);
        ChatMessageList* list = pane()->messageList();
        QTRY_COMPARE(list->messages()->rowCount(), 1);
        // The double click goes to the list's viewport at the centre of the row, unlike the quote
        // tests, which click a part of the bubble.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->messages()->index(0)).center());
        QVERIFY(c->room().isReply());
        QCOMPARE(c->room().replyName(), QString("Sari Wulandari"));
        QCOMPARE(c->room().replyBody(), QString("Halo Bu"));
        QCOMPARE(c->room().replyFile(), QString("https://cdn.demo.quorbit.test/chat/denah.pdf"));
        QCOMPARE(c->room().replyMessageId(), QString("m1"));
    }

    void replyPreview_data() {
        // The line and the thumbnail follow separate rules: a body wins over the file's kind for
        // the text, while the thumbnail depends on the file alone. An xlsx is named "Document" but
        // gets no thumbnail.
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("thumbnail");
        const QString cdn = "https://cdn.demo.quorbit.test/chat/";
        QTest::newRow("a body") << "Halo Bu" << "" << "Halo Bu" << "";
        QTest::newRow("a body with a picture") << "Lihat ini" << cdn + "atap.jpg" << "Lihat ini" << "picture";
        QTest::newRow("a picture") << "" << cdn + "atap.jpg" << "Images" << "picture";
        QTest::newRow("a video") << "" << cdn + "klip.mp4" << "Video" << "play";
        QTest::newRow("a PDF") << "" << cdn + "denah.pdf" << "Document" << "document";
        QTest::newRow("an xlsx") << "" << cdn + "rab.xlsx" << "Document" << "";
    }
    void replyPreview() {
        QFETCH(QString, body);
        QFETCH(QString, file);
        QFETCH(QString, line);
        QFETCH(QString, thumbnail);
        ChatController* c = openRoom(false);
        QVERIFY(!pane()->replyPreview()->isVisibleTo(pane()));
        c->room().replyName.set(c->room().ticket(), "Sari Wulandari");
        c->room().replyBody.set(c->room().ticket(), body);
        c->room().replyFile.set(c->room().ticket(), file);
        c->room().replyMessageId.set(c->room().ticket(), "m1");
        // Set last, so the name, text, file and id are already in place when the preview appears.
        c->room().isReply.set(c->room().ticket(), true);
        QWidget* preview = pane()->replyPreview();
        QVERIFY(preview->isVisibleTo(pane()));
        QCOMPARE(preview->findChild<QLabel*>("chatReplyName")->text(), QString("Sari Wulandari"));
        QCOMPARE(preview->findChild<QLabel*>("chatReplyLine")->text(), line);
        QWidget* thumb = preview->findChild<QWidget*>("chatReplyThumbnail");
        // A missing thumbnail widget counts as an empty kind, which is what the rows without a
        // picture expect.
        QCOMPARE(thumb ? thumb->property("kind").toString() : QString(), thumbnail);
        preview->findChild<QAbstractButton*>("chatReplyDelete")->click();
        QVERIFY(!c->room().isReply());
        // Dismissing the preview empties body, file and message id but keeps the name, as the next
        // check shows. Code must therefore go by isReply and not by the name to know whether a
        // reply is under way.
        QVERIFY(c->room().replyBody().isEmpty() && c->room().replyFile().isEmpty() && c->room().replyMessageId().isEmpty());
        QCOMPARE(c->room().replyName(), QString("Sari Wulandari"));
        QVERIFY(!pane()->replyPreview()->isVisibleTo(pane()));
    }

    // ---- Sending ----

    void theSendButtonRoutesByKindAndReply_data() {
        // Group or private chooses the first part of the path and reply or not the second. The two
        // empty-field rows fix that the button posts even without text.
        QTest::addColumn<bool>("group");
        QTest::addColumn<bool>("reply");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("request");
        QTest::newRow("private") << false << false << "Halo" << "POST private/send";
        QTest::newRow("private reply") << false << true << "Siap" << "POST private/reply";
        QTest::newRow("group") << true << false << "Halo tim" << "POST group/send";
        QTest::newRow("group reply") << true << true << "Oke" << "POST group/reply";
        QTest::newRow("group reply, empty field") << true << true << "" << "POST group/reply";
        QTest::newRow("private, empty field") << false << false << "" << "POST private/send";
    }
    void theSendButtonRoutesByKindAndReply() {
        QFETCH(bool, group);
        QFETCH(bool, reply);
        QFETCH(QString, text);
        QFETCH(QString, request);
        server.messages << msg("m1", "2026-03-11T08:00:00Z", "Halo Bu");
        ChatController* c = openRoom(group);
        c->room().isReply.set(c->room().ticket(), reply);
        // The id is set only together with the reply flag, so a plain send does not carry a
        // leftover one.
        c->room().replyMessageId.set(c->room().ticket(), reply ? "m1" : "");
        c->messageController->setText(text);
        backend->clearRequests();
        button("chatSendButton")->click();
        // Waits for the first POST to arrive, then compares the complete list, so a request to the
        // wrong path fails with its name shown.
        QTRY_VERIFY(server.log().filter("POST").size() == 1);
        QCOMPARE(server.log().filter("POST"), QStringList({request}));
        QTRY_VERIFY(c->messageController->text().isEmpty());
        // The reply state ends with the send's answer, which the server's log can precede.
        QTRY_VERIFY(!c->room().isReply());
    }

    void enterAddsALineAndSendsNothing() {
        ChatController* c = openRoom(false);
        auto* editor = qobject_cast<QPlainTextEdit*>(pane()->messageField()->editor());
        QVERIFY(editor);
        // Keys are sent to the inner editor, where Return has to stay an ordinary line break.
        editor->setFocus();
        QTest::keyClicks(editor, "Halo");
        backend->clearRequests();
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, "Bu");
        QCOMPARE(c->messageController->text(), QString("Halo\nBu"));
        QVERIFY(qbtest::settle());
        QVERIFY(server.log().filter("POST").isEmpty());
    }

    void aFailedSendKeepsTheText_data() {
        // Two ways to fail: a readable refusal, which raises no alert, and a reply that is not an
        // object, which raises exactly one. The text has to survive both.
        QTest::addColumn<Json>("reply");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("refused") << Json{{"status", false}, {"message", "Rejected"}} << QStringList();
        QTest::newRow("unreadable reply") << Json("not an object") << QStringList({"Failed:" + qb::kUnknownNetworkError});
    }
    void aFailedSendKeepsTheText() {
        QFETCH(Json, reply);
        QFETCH(QStringList, shown);
        ChatController* c = openRoom(false);
        // Replaces the answer after openRoom(), because open() installs the server's own routes on
        // the same backend.
        backend->onJson("POST", "/api/v1/lead/chat/private/send", reply);
        c->messageController->setText("Jadwal survei besok");
        // Opens the emoji picker beforehand, so the last check can show that a failed send leaves
        // it open, where a good one hides it.
        c->room().isEmojiHidden.set(c->room().ticket(), false);
        // Forgets alerts from the opening, since the list is compared as a whole below.
        alerts.clear();
        backend->clearRequests();
        button("chatSendButton")->click();
        QTRY_VERIFY(!backend->requestsTo("/api/v1/lead/chat/private/send").isEmpty());
        QVERIFY(qbtest::settle());
        QCOMPARE(c->messageController->text(), QString("Jadwal survei besok"));
        QCOMPARE(pane()->messageField()->text(), QString("Jadwal survei besok"));
        QCOMPARE(alerts, shown);
        QVERIFY(!c->room().isEmojiHidden());
    }

    // ---- Emoji ----

    void theEmojiPickerInsertsAtTheCursorAndKeepsItsRecents() {
        ChatController* c = openRoom(false);
        EmojiPicker* picker = pane()->emojiPicker();
        QVERIFY(!picker->isVisibleTo(pane()));
        button("chatEmojiButton")->click();
        QVERIFY(!c->room().isEmojiHidden());
        QVERIFY(picker->isVisibleTo(pane()));
        QCOMPARE(picker->height(), EmojiPicker::kHeight);
        QCOMPARE(picker->currentTab(), 0);
        QVERIFY(picker->recents().isEmpty());
        QVERIFY(picker->cellSize() <= EmojiPicker::kMaxCell);
        QVERIFY(picker->groups().size() >= 8);

        auto* editor = qobject_cast<QPlainTextEdit*>(pane()->messageField()->editor());
        // Places the cursor between the two letters, so an insertion at the start or the end would
        // give a different text.
        c->messageController->setText("ab");
        QTextCursor at = editor->textCursor();
        at.setPosition(1);
        editor->setTextCursor(at);
        picker->choose(QStringLiteral("😀"));
        QCOMPARE(c->messageController->text(), QString("a😀b"));

        // 46 more: the oldest drops out, the newest stands first.
        const QStringList smileys = picker->groups().first().emoji;
        // Together with the first choice this makes 47. That one and smileys.at(1) must both have
        // dropped out, which holds only for a limit of 45 or fewer.
        for (int i = 1; i <= 46; ++i) picker->choose(smileys.at(i));
        QCOMPARE(picker->recents().size(), EmojiPicker::kMaxRecents);
        QCOMPARE(picker->recents().first(), smileys.at(46));
        QVERIFY(!picker->recents().contains(QStringLiteral("😀")));
        QVERIFY(!picker->recents().contains(smileys.at(1)));

        // Hidden, it keeps its tab; a good send hides it.
        picker->setCurrentTab(3);
        button("chatEmojiButton")->click();
        QVERIFY(!picker->isVisibleTo(pane()));
        button("chatEmojiButton")->click();
        QCOMPARE(picker->currentTab(), 3);
        QCOMPARE(picker->recents().size(), EmojiPicker::kMaxRecents);
        button("chatSendButton")->click();
        QTRY_VERIFY(c->room().isEmojiHidden());
        QVERIFY(!picker->isVisibleTo(pane()));
    }

    // ---- "Attach File" ----

    void attachFileChoosesItsButtonAtOpening() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("denah rumah.pdf");
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The PDF kind comes with the file name; these few bytes only make the file exist and not
        // be empty.
        f.write("%PDF-1.4");
        f.close();
        ChatController* c = openRoom(false);
        button("chatAttachButton")->click();
        QVERIFY(viewFind<QWidget>("attachFileBody"));
        QCOMPARE(viewFind<QLabel>("dialogHeading")->text(), QString("Attach File"));
        QVERIFY(!viewFind<QWidget>("dialogHeadingClose"));
        QCOMPARE(viewFind<QAbstractButton>("dialogOutlinedButton")->text(), QString("Cancel"));
        QCOMPARE(viewFind<QAbstractButton>("dialogFilledButton")->text(), QString("Sent Message"));
        QVERIFY(viewFind<QWidget>("attachFileUpload"));
        qb::Navigator::instance().escape();  // only its buttons close it
        QVERIFY(viewFind<QWidget>("attachFileBody"));

        // Has to be set before the click, because the fake returns its answer during the click
        // itself.
        desktop->answer = {pdf};
        viewFind<QAbstractButton>("attachFileUpload")->click();
        QCOMPARE(c->pickedFile(), std::optional<QString>(pdf));
        QCOMPARE(viewFind<QLabel>("attachFilePath")->text(), pdf);
        QCOMPARE(viewFind<QAbstractButton>("dialogOutlinedButton")->text(), QString("Cancel"));  // chosen at opening
        viewFind<QAbstractButton>("attachFileOpenDocument")->click();
        QTRY_COMPARE(desktop->opened, QStringList({pdf}));

        // Makes the coming send fail. The server reads this value when the request arrives, so it
        // takes effect although the page is already open.
        server.sendStatus = 500;
        viewFind<QAbstractButton>("dialogFilledButton")->click();
        // The dialog closes at the click, before the answer is known; only the picked file tells
        // afterwards whether the send went through.
        QVERIFY(!viewFind<QWidget>("attachFileBody"));
        QTRY_VERIFY(!server.log().filter("POST private/send").isEmpty());
        QVERIFY(qbtest::settle());
        QCOMPARE(c->pickedFile(), std::optional<QString>(pdf));  // kept after the failure

        button("chatAttachButton")->click();
        // The file kept from the failed send is there when the dialog opens this time, so the
        // button reads "Delete" and clears the file instead of just closing.
        QCOMPARE(viewFind<QAbstractButton>("dialogOutlinedButton")->text(), QString("Delete"));
        QCOMPARE(viewFind<QLabel>("attachFilePath")->text(), pdf);
        viewFind<QAbstractButton>("dialogOutlinedButton")->click();
        QVERIFY(!viewFind<QWidget>("attachFileBody"));
        QCOMPARE(c->pickedFile(), std::nullopt);
    }

    void attachFilePreviewsByKind_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        // The upper-case extension proves that the kind is matched without regard to case.
        QTest::newRow("picture") << "atap.PNG" << "attachFilePicture";
        QTest::newRow("video") << "klip.mp4" << "attachFileVideo";
        QTest::newRow("pdf") << "denah.pdf" << "attachFileOpenDocument";
        QTest::newRow("mpeg: a document") << "klip.mpeg" << "attachFileOpenDocument";
    }
    void attachFilePreviewsByKind() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        // Writes PNG data under each of the names, the video and PDF ones included, so the preview
        // can only be following the extension and not the contents.
        QImage(8, 8, QImage::Format_RGB32).save(path, "PNG");
        // Has to exist before the preview is shown, so that the video row gets a fake player and
        // not a real one.
        FakePlayers players;
        ChatController* c = openRoom(false);
        button("chatAttachButton")->click();
        desktop->answer = {};
        viewFind<QAbstractButton>("attachFileUpload")->click();  // a cancelled pick changes nothing
        // Proves that the pick was really asked for, since a cancelled pick leaves no other trace.
        QCOMPARE(desktop->asked, 1);
        QCOMPARE(c->pickedFile(), std::nullopt);
        QVERIFY(viewFind<QWidget>("attachFileUpload"));
        desktop->answer = {path};
        viewFind<QAbstractButton>("attachFileUpload")->click();
        QVERIFY(viewFind<QWidget>(shown));
        // Exactly one of the four parts may be present: a preview also replaces the upload button.
        for (const QString other : {"attachFilePicture", "attachFileVideo", "attachFileOpenDocument", "attachFileUpload"})
            if (other != shown) QVERIFY2(!viewFind<QWidget>(other), qPrintable(other));
    }

    void aPickedVideoStandsPausedInThePanesOwnPlayer() {
        QTemporaryDir dir;
        const QString first = dir.filePath("klip atap.mp4"), second = dir.filePath("inverter.webm");
        for (const QString& path : {first, second}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("video");
        }
        FakePlayers players;
        ChatController* c = openRoom(false);
        button("chatAttachButton")->click();
        QCOMPARE(players.made(), 0);  // no player until a video shows
        desktop->answer = {first};
        viewFind<QAbstractButton>("attachFileUpload")->click();
        QCOMPARE(players.made(), 1);
        FakePlayer* player = players.last();
        // The order counts: the file is opened first and then paused, so it is loaded but does not
        // run by itself.
        QCOMPARE(player->commands, QStringList({"openLocal " + first, "pause"}));
        QVERIFY(player->isPaused());
        QCOMPARE(viewFind<VideoView>("attachFileVideo")->player(), player);
        QCOMPARE(viewFind<VideoView>("attachFileVideo")->size(), QSize(320, 320));
        // Starts the video by hand, because otherwise the player would already be paused and the
        // check after closing would prove nothing.
        player->play();
        viewFind<QAbstractButton>("dialogOutlinedButton")->click();  // "Cancel"
        QTRY_VERIFY(player->isPaused());  // closing pauses it
        QCOMPARE(c->pickedFile(), std::nullopt);

        button("chatAttachButton")->click();
        desktop->answer = {second};
        viewFind<QAbstractButton>("attachFileUpload")->click();
        QCOMPARE(players.made(), 1);  // the same player
        // Looks only at the last two commands, as the shared player's list still holds those from
        // the first video.
        QCOMPARE(player->commands.mid(player->commands.size() - 2), QStringList({"openLocal " + second, "pause"}));
        viewFind<QAbstractButton>("dialogOutlinedButton")->click();
        // Deletes the pane alone and not the page, which shows that the player belongs to the
        // pane. chatWidget_ stays valid for cleanup().
        delete chatWidget_->findChild<ChatView*>();  // the pane goes, and its player with it
        QCOMPARE(players.alive(), 0);
    }

    void aPickedPictureCanBeZoomed() {
        QTemporaryDir dir;
        const QString path = dir.filePath("atap.png");
        QImage(300, 200, QImage::Format_RGB32).save(path, "PNG");
        ChatController* c = openRoom(false);
        // Sets the file directly and skips the pick, so the dialog opens with the picture already
        // there.
        c->pickedFile = path;
        button("chatAttachButton")->click();
        auto* picture = viewFind<ZoomablePicture>("attachFilePicture");
        QVERIFY(picture && picture->hasPicture());
        // Equals the height of the 300 by 200 picture, so it is shown at its own size before any
        // zoom.
        QCOMPARE(picture->height(), 200);
        picture->zoomTo(2.0, picture->rect().center());
        QCOMPARE(picture->zoom(), 2.0);
    }

    void sentMessageRoutesByKindAndReply_data() {
        QTest::addColumn<bool>("group");
        QTest::addColumn<bool>("reply");
        QTest::addColumn<bool>("file");
        QTest::addColumn<QString>("request");
        QTest::newRow("private") << false << false << true << "POST private/send";
        QTest::newRow("private reply") << false << true << true << "POST private/reply";
        QTest::newRow("group") << true << false << true << "POST group/send";
        QTest::newRow("group reply") << true << true << true << "POST group/reply";
        // Without a file nothing is posted, even though the message field holds text. The send
        // button beside the field behaves differently and posts even when empty.
        QTest::newRow("no file") << false << false << false << "";
        QTest::newRow("no file, group reply") << true << true << false << "";
    }
    void sentMessageRoutesByKindAndReply() {
        QFETCH(bool, group);
        QFETCH(bool, reply);
        QFETCH(bool, file);
        QFETCH(QString, request);
        QTemporaryDir dir;
        const QString path = dir.filePath("atap.jpg");
        QImage(8, 8, QImage::Format_RGB32).save(path, "JPG");
        server.messages << msg("m1", "2026-03-11T08:00:00Z", "Halo Bu");
        ChatController* c = openRoom(group);
        c->room().isReply.set(c->room().ticket(), reply);
        c->room().replyMessageId.set(c->room().ticket(), reply ? "m1" : "");
        // Must come before the dialog is opened, as the dialog is built from the file picked at
        // that time.
        if (file) c->pickedFile = path;
        c->messageController->setText("Foto atap");
        button("chatAttachButton")->click();
        backend->clearRequests();
        viewFind<QAbstractButton>("dialogFilledButton")->click();
        QVERIFY(!viewFind<QWidget>("attachFileBody"));
        if (request.isEmpty()) {
            QVERIFY(qbtest::settle());
            QVERIFY(server.log().filter("POST").isEmpty());
            return;
        }
        QTRY_COMPARE(server.log().filter("POST"), QStringList({request}));
        // Puts the path together from both flags; group and reply give
        // "/api/v1/lead/chat/group/reply".
        const auto sent = backend->requestsTo("/api/v1/lead/chat/" + QString(group ? "group/" : "private/") + (reply ? "reply" : "send"));
        QCOMPARE(sent.size(), 1);
        // A good send clears the picked file, where the failed one in the attach-file test keeps
        // it. The wait is needed because this happens only when the answer arrives.
        QTRY_COMPARE(c->pickedFile(), std::nullopt);
    }

    // ---- Group dialogs ----

    void groupsInfoCountsAndOffersAddingToAdministrators_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("adds");
        QTest::newRow("Administrator") << "Administrator" << true;
        QTest::newRow("Sales") << "Sales" << false;
        QTest::newRow("Finance") << "Finance" << false;
    }
    void groupsInfoCountsAndOffersAddingToAdministrators() {
        QFETCH(QString, role);
        QFETCH(bool, adds);
        // Replaces the two default members by one, which also fixes that the count keeps its
        // plural form: "1 Members".
        server.members = Json::array({memberJson("7", "Rina")});
        ChatController* c = openRoom(true);
        // The role is changed on the controller after opening, since init() signs in as
        // Administrator and the dialog is built only by the call below.
        c->userRole = role;
        QCOMPARE(c->room().listMember.size(), 1);
        ChatRoomDialogs::groupsInfo(c);
        QCOMPARE(viewFind<QLabel>("dialogHeading")->text(), QString("Groups Info"));
        QVERIFY(viewFind<QWidget>("dialogHeadingClose"));
        QVERIFY(!viewFind<QWidget>("dialogFilledButton"));
        QCOMPARE(viewFind<QLabel>("groupsInfoCount")->text(), QString("1 Members"));
        QCOMPARE(viewFind<QLabel>("groupsInfoTitle")->text(), QString("PRJ-2026-0017 CV Maju Bersama"));
        QCOMPARE(viewFind<QLabel>("groupsInfoIcon")->property("asset").toString(), QString("assets/icons/ic_chatproject.svg"));
        QCOMPARE(bool(viewFind<QWidget>("groupsInfoAddParticipants")), adds);
    }

    void participantsChooseAddAndGroupsInfoFollows() {
        ChatController* c = openRoom(true);
        ChatRoomDialogs::groupsInfo(c);
        QCOMPARE(viewFind<QWidget>("groupsInfoBody")->findChildren<QWidget*>("groupsInfoMember").size(), 2);
        QTest::mouseClick(viewFind<QWidget>("groupsInfoAddParticipants"), Qt::LeftButton);
        // The contacts arrive after the dialog opens, so both the body and its two rows are looked
        // up again on each try.
        QTRY_VERIFY(viewFind<NewMessageBody>("participantsBody") && viewFind<NewMessageBody>("participantsBody")->rows().size() == 2);
        auto* body = viewFind<NewMessageBody>("participantsBody");
        QCOMPARE(body->size(), QSize(400, 300));
        QCOMPARE(viewFind<QLabel>("dialogHeading")->text(), QString("Participants"));
        QCOMPARE(viewFind<QLineEdit>("participantsSearchEditor")->placeholderText(), QString("Search form Contact"));
        QCOMPARE(viewFind<QAbstractButton>("dialogOutlinedButton")->text(), QString("Cancel"));
        QCOMPARE(viewFind<QAbstractButton>("dialogFilledButton")->text(), QString("Add participants"));
        QFrame* member = body->rows().at(0);   // Sari, user 3, already in the room
        QFrame* other = body->rows().at(1);    // Putu
        QVERIFY(member->property("member").toBool());
        // A person who is already in the room cannot be chosen, so the click must leave the
        // selection empty.
        QTest::mouseClick(member, Qt::LeftButton);
        QVERIFY(c->room().selectedContactIds.isEmpty());
        QTest::mouseClick(other, Qt::LeftButton);
        QCOMPARE(c->room().selectedContactIds(), QList<QString>({"c2"}));
        // The row is fetched again after each click instead of reusing `other`, so the check does
        // not depend on the old widget having survived the change.
        QVERIFY(body->rows().at(1)->property("chosen").toBool());
        QTest::mouseClick(body->rows().at(1), Qt::LeftButton);
        QVERIFY(c->room().selectedContactIds.isEmpty());
        QVERIFY(!body->rows().at(1)->property("chosen").toBool());
        QTest::mouseClick(body->rows().at(1), Qt::LeftButton);
        viewFind<QAbstractButton>("dialogOutlinedButton")->click();  // "Cancel" keeps the choice
        QVERIFY(!viewFind<QWidget>("participantsBody"));
        QVERIFY(viewFind<QWidget>("groupsInfoBody"));
        // The choice lives in the room's state and not in the dialog, so it is still marked when
        // the dialog opens again.
        QCOMPARE(c->room().selectedContactIds(), QList<QString>({"c2"}));

        QTest::mouseClick(viewFind<QWidget>("groupsInfoAddParticipants"), Qt::LeftButton);
        QTRY_VERIFY(viewFind<NewMessageBody>("participantsBody") && viewFind<NewMessageBody>("participantsBody")->rows().size() == 2);
        QVERIFY(viewFind<NewMessageBody>("participantsBody")->rows().at(1)->property("chosen").toBool());
        // The new member is added to the server's data by hand before the click, so that the
        // reload after the post returns three members.
        server.members.push_back(memberJson("9", "Putu Lestari"));
        backend->clearRequests();
        viewFind<QAbstractButton>("dialogFilledButton")->click();
        QVERIFY(!viewFind<QWidget>("participantsBody"));
        QTRY_VERIFY(!backend->requestsTo("/api/v1/lead/chat/group/add_member").isEmpty());
        // The info dialog beneath was never closed; it has to follow the reloaded member list by
        // itself.
        QTRY_COMPARE(viewFind<QWidget>("groupsInfoBody")->findChildren<QWidget*>("groupsInfoMember").size(), 3);
        QCOMPARE(viewFind<QLabel>("groupsInfoCount")->text(), QString("3 Members"));
        QVERIFY(c->room().selectedContactIds.isEmpty());  // emptied by the reload

        // Nothing chosen still posts.
        QTest::mouseClick(viewFind<QWidget>("groupsInfoAddParticipants"), Qt::LeftButton);
        QTRY_VERIFY(viewFind<NewMessageBody>("participantsBody"));
        // Clears the earlier add_member request, so the count of one below belongs to the empty
        // selection.
        backend->clearRequests();
        viewFind<QAbstractButton>("dialogFilledButton")->click();
        QTRY_COMPARE(backend->requestsTo("/api/v1/lead/chat/group/add_member").size(), 1);
    }

    void infoMessage_data() {
        // User 7 is left out of both sections, even when listed as a reader. In the group row, of
        // members 7, 3, 9 and 11 only 3 has read, so 9 and 11 come under "Sent Message". A section
        // without people shows no heading, which leaves the last row empty.
        QTest::addColumn<bool>("group");
        QTest::addColumn<QList<QStringList>>("readers");
        QTest::addColumn<QStringList>("members");
        QTest::addColumn<QStringList>("shown");
        using L = QList<QStringList>;
        QTest::newRow("private, read") << false << L{{"7", "Rina"}, {"3", "Sari Wulandari"}} << QStringList()
                                       << QStringList({"#Read Message", "Sari Wulandari"});
        QTest::newRow("private, unread") << false << L{{"7", "Rina"}} << QStringList()
                                         << QStringList({"#Sent Message", "Sari Wulandari"});
        QTest::newRow("group") << true << L{{"3", "Sari Wulandari"}} << QStringList({"7", "3", "9", "11"})
                               << QStringList({"#Read Message", "Sari Wulandari", "#Sent Message", "Putu", "Dewi"});
        QTest::newRow("group, nobody read") << true << L{} << QStringList({"7", "9"}) << QStringList({"#Sent Message", "Putu"});
        QTest::newRow("group, only me") << true << L{{"7", "Rina"}} << QStringList({"7"}) << QStringList();
    }
    void infoMessage() {
        QFETCH(bool, group);
        QFETCH(QList<QStringList>, readers);
        QFETCH(QStringList, members);
        QFETCH(QStringList, shown);
        const QMap<QString, QString> names{{"7", "Rina"}, {"3", "Sari Wulandari"}, {"9", "Putu"}, {"11", "Dewi"}};
        server.members = Json::array();
        for (const auto& id : members) server.members.push_back(memberJson(id, names.value(id)));
        // The message is from user 7, since the test asks who has read one's own message.
        server.messages << msg("m1", "2026-03-11T08:00:00Z", "Halo", "7", {}, nullptr, readers);
        ChatController* c = openRoom(group);
        QCOMPARE(c->room().listMessage.size(), 1);
        ChatMessageList* list = pane()->messageList();
        QTRY_COMPARE(list->messages()->rowCount(), 1);
        QWidget* body = list->bubbleAt(0) ? list->bubbleAt(0)->findChild<QWidget*>("chatBubbleBody") : nullptr;
        QVERIFY(body);
        // Only pressed and not released, so the long-press time set in initTestCase() can run out
        // while the button is down.
        QTest::mousePress(body, Qt::LeftButton);
        QTRY_VERIFY(viewFind<QWidget>("infoMessageBody"));
        // One long press, one dialog: nothing else still counts the press.
        const auto pressing = [list] {
            // Treats any running timer below the bubble as a press still being counted; one left
            // running could open a second dialog.
            for (const QTimer* t : list->bubbleAt(0)->findChildren<QTimer*>())
                if (t->isActive()) return true;
            return false;
        };
        QTRY_VERIFY(!pressing());
        // Checked only once the timers have stopped, so a late second dialog would be counted.
        QCOMPARE(qb::Navigator::instance().stackNames().count("dialog"), 1);
        QTest::mouseRelease(body, Qt::LeftButton);
        QCOMPARE(viewFind<QLabel>("dialogHeading")->text(), QString("Info Message"));
        QVERIFY(!viewFind<QWidget>("dialogFilledButton"));
        QStringList got;
        // Headings are marked with "#" and mixed with the names in the order found, so the
        // comparison covers which section each person stands in.
        for (QLabel* l : viewFind<QWidget>("infoMessageBody")->findChildren<QLabel*>())
            if (l->objectName() == "infoMessageHeading") got << "#" + l->text();
            else if (l->objectName() == "chatPersonName") got << l->text();
        QCOMPARE(got, shown);
        viewFind<QAbstractButton>("dialogHeadingClose")->click();
        QTRY_VERIFY(!viewFind<QWidget>("infoMessageBody"));
    }

    // ---- Back ----

    void theBackStepClosesTheTopDialogFirst() {
        // The first step back closes the dialog and stays on the chat page; the second leaves the
        // page for "/home", which open() placed beneath it.
        ChatController* c = openRoom(true);
        ChatRoomDialogs::groupsInfo(c);
        QVERIFY(viewFind<QWidget>("groupsInfoBody"));
        qb::Navigator::instance().back();
        QVERIFY(!viewFind<QWidget>("groupsInfoBody"));
        QCOMPARE(qb::Navigator::instance().currentName(), QString("/chat"));
        qb::Navigator::instance().back();
        QCOMPARE(qb::Navigator::instance().currentName(), QString("/home"));
    }
};

// The class has Q_OBJECT inside a .cpp file, so the generated moc file must be included after it;
// without that include its meta-object and test slots would be undefined.
QB_TEST(ChatViewTest)
#include "chat_view_test.moc"
