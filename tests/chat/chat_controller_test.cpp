/*
 * Drives the chat controller against a local fake HTTP backend and checks what it requests, what
 * it then holds and which alerts it raises. Each test starts from a fresh backend, service
 * registry, signed-in user and fixed clock, calls start to create the controller and load both
 * lists, and often calls settle so that the log holds only its own steps. Operations are
 * coroutines: finish runs one to its end, while held requests let a test open another room or
 * start further calls in the middle of one. Room fields are written with the ticket current at
 * that moment, and several tests check that replies belonging to a room already left change
 * nothing in the next.
 */
#include "patience.h"
#include "chat_controller_fixture.h"
#include "datalayers/domain/config_environments.h"
#include "datalayers/service/local/cache_manager.h"
#include "datalayers/service/remote/chat_service.h"
#include "datalayers/service/remote/contact_service.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "fake_backend.h"
#include "infrastructure/component/molekul/chat/list_chat.h"
#include "platform/alerts.h"
#include "platform/desktop.h"
#include "platform/index_scroll_controller.h"
#include "platform/registry.h"
#include "platform/tab_state.h"
#include "presentation/chat/controllers/chat_controller.h"
#include "test_registry.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace chatfixture;

namespace {

// The moment all missing dates are taken to be. The rooms' own dates lie before it, so an undated
// room sorts ahead of them and an undated message behind.
const QDateTime kNow(QDate(2026, 3, 12), QTime(12, 0), Qt::UTC);

// Stands in for the file dialog: it returns the prepared answer, counts the calls and keeps the
// extensions asked for. An empty answer is what a cancelled dialog gives.
struct PickDesktop : qb::Desktop {
    QStringList answer;
    QStringList extensions;
    int asked = 0;
    QStringList pickFiles(QWidget*, const QString&, const QStringList& ext, bool) override {
        ++asked;
        extensions = ext;
        return answer;
    }
};

void signIn(const QString& userId) {
    // The using-declarations make these two functions callable through the local struct.
    struct Store : CacheManager {
        using CacheManager::remove;
        using CacheManager::write;
    };
    // Both keys are removed first, so an empty id leaves nobody signed in, and no role remains
    // from an earlier test.
    Store::remove(CacheManagerKey::USERID);
    Store::remove(CacheManagerKey::ROLES);
    if (!userId.isEmpty()) {
        Store::write(CacheManagerKey::USERID, userId);
        Store::write(CacheManagerKey::ROLES, "Administrator");
    }
}

QStringList ids(const QList<ChatController::Room>& rooms) {
    QStringList out;
    // A room without an id shows as "?", so it fails a comparison visibly instead of dropping out
    // of the list.
    for (const auto& r : rooms) out << r.id.value_or("?");
    return out;
}
QStringList ids(const QList<ChatController::Message>& messages) {
    QStringList out;
    for (const auto& m : messages) out << m.id.value_or("?");
    return out;
}

// Runs a controller operation to its end on the event loop.
void finish(QCoro::Task<> task) {
    // The inner coroutine writes to this local by reference, so the function must not return
    // before the task has ended.
    bool done = false;
    auto runner = [&]() -> QCoro::Task<> {
        co_await std::move(task);
        done = true;
    };
    auto t = runner();
    (void)qbtest::waitFor([&done] { return done; }, 10000);
    // Returning here would leave a running task with references to dead locals, so a timeout ends
    // the whole process instead of failing one test.
    if (!done) qFatal("operation did not finish in time");
}

using Rows = QList<QPair<QString, qb::Json>>;

// The optional is dereferenced without a check, so the JSON passed in has to be a valid room.
ChatController::Room readRoom(const qb::Json& j) { return *qb::fromJson<ChatController::Room>(j); }

}  // namespace

// Holds the backend, server and controller that the tests share. The helpers above the slots bring
// them to a known state, and init and cleanup rebuild them around each test.
class ChatControllerTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    // The handlers keep this member's address. init therefore assigns a new value into it instead
    // of putting another object in its place.
    Server server;
    // Becomes null when the controller is destroyed, so the test that deletes it itself does not
    // make cleanup delete it twice.
    QPointer<ChatController> c;
    QStringList alerts;
    QTemporaryDir tmp;
    QString smallFile;

    // A controller made and started as its binding makes it; waits for both list loads.
    void start(bool wait = true) {
        // Installing here, after a test has set its rooms and replies, is not required by the
        // handlers, which read those fields at each request. Only the backend has to exist
        // already.
        server.install(*backend);
        c = new ChatController;
        c->onInit();
        if (wait) {
            // The two requests are awaited before the flags, so that the flags are not judged
            // before the loads have reached the server.
            QTRY_VERIFY(server.log().size() >= 2);
            QTRY_VERIFY(!c->isLoadingPrivate() && !c->isLoadingGroups());
        }
    }
    // Forgets the requests and alerts so far. Comparisons of the whole log rely on this, since
    // start alone leaves two list requests in it.
    void settle() { backend->clearRequests(); alerts.clear(); }
    // A private room "R" with 150 messages open at page 1.
    void openPrivate(int count = 150) {
        // Ids run from "1000" upwards and times rise by a minute, so oldest first holds by date as
        // well as by position. With 150 messages the last id is "1149".
        for (int i = 0; i < count; ++i)
            server.messages << message(QString::number(1000 + i), QDateTime(QDate(2026, 3, 1), QTime(8, 0)).addSecs(60 * i)
                                                                   .toString(Qt::ISODate).toStdString());
        start();
        // A write to a room field takes the room's ticket, read anew for each write. After
        // openRoom a ticket taken earlier belongs to the room that was left.
        c->room().idChat.set(c->room().ticket(), "R");
        c->room().typeChat.set(c->room().ticket(), ChatController::kPrivate);
        c->room().page.set(c->room().ticket(), 1);
        finish(c->fetchShowChatPrivate());
        settle();
    }

private slots:
    void initTestCase() {
        QVERIFY(tmp.isValid());
        // A real file, written once for the whole run, because sending a file reads its content
        // from disk.
        smallFile = tmp.filePath("denah.pdf");
        QFile f(smallFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 denah");
    }
    void init() {
        // Services made in an earlier test would go on living in the registry. The reset makes the
        // next controller create new ones for the new backend.
        qb::Registry::instance().reset();
        backend = new FakeBackend(this);
        server = Server{};
        QVERIFY(backend->start());
        // The order matters: the backend must be started to know its address, and the variable
        // must be set before the configuration is read again.
        qputenv("QUORBIT_URL_APPS", backend->baseUrl().toUtf8());
        ConfigEnvironments::reload();
        // User "7" is Rina, who is a member of the three private rooms, so the title of each must
        // come from the other member.
        signIn("7");
        ChatController::setClock([] { return kNow; });
        alerts.clear();
        // Each alert is kept as one string with its kind in front, such as "Failed:Chat room not
        // found", so kind, text and number are compared together.
        connect(&qb::Alerts::instance(), &qb::Alerts::requested, this,
                [this](qb::AlertKind k, const QString& m) { alerts.append(QString(k == qb::AlertKind::Failed ? "Failed:" : k == qb::AlertKind::Success ? "Success:" : "Plain:") + m); });
        // The three rooms cover the cases that matter: a named member with a message, a room
        // without any message, and a member with a blank name who is known only by e-mail.
        server.privateRooms = {room("P1", "2026-03-10T08:00:00Z", {{"7", "Rina"}, {"3", "Sari Wulandari", "sari@demo.test"}}),
                               room("P0", "none", {{"7", "Rina"}, {"4", "Agus"}}),
                               room("P2", "2026-03-11T08:00:00Z", {{"7", "Rina"}, {"5", "", "dewi@demo.test"}})};
        // The projects go from Lead over Bid to Project, each having one number more than the one
        // before. G2 has no message and G4 no project.
        server.groupRooms = {
            room("G1", "2026-03-09T08:00:00Z", {}, project("88", "Lead", "LD-2026-0088", nullptr, nullptr, "PT Surya Abadi"), "88"),
            room("G2", "none", {}, project("41", "Bid", "LD-2026-0098", "BID-2026-0041", nullptr, "PT Tekstil Nusantara"), "41"),
            room("G3", "2026-03-11T08:00:00Z", {}, project("17", "Project", "LD-1", "BID-2", "PRJ-2026-0017", "CV Maju Bersama"), "17"),
            room("G4", "2026-03-11T09:00:00Z", {}, nullptr, "")};
    }
    void cleanup() {
        // The alert object is shared by all tests and so is this receiver. A connection left in
        // place would record every alert twice in the next test.
        disconnect(&qb::Alerts::instance(), nullptr, this, nullptr);
        // The controller goes before the registry and the backend, because it uses the services
        // and they call the backend.
        delete c;
        qb::Registry::instance().reset();
        qb::Desktop::setInstance(nullptr);
        ChatController::setClock({});
        delete backend;
        backend = nullptr;
    }

    // ---- Lists ----

    void onInitLoadsBothLists() {
        server.install(*backend);
        c = new ChatController;
        QCOMPARE(c->selectedIndex(), ChatController::kNoRow);
        c->onInit();
        QCOMPARE(c->idUser(), QString("7"));
        QCOMPARE(c->userRole(), QString("Administrator"));
        // The size is awaited along with the flags, so the comparisons below see filled lists.
        QTRY_VERIFY(!c->isLoadingPrivate() && !c->isLoadingGroups() && c->listChatGroupsAll.size() == 4);
        QCOMPARE(server.log().size(), 2);
        QVERIFY(server.log().contains("GET private") && server.log().contains("GET group"));
        // P0 has no last message and is left out of the private list, whereas G2, in the same
        // state, stays in the group list at its end.
        QCOMPARE(ids(c->listChatPrivateAll()), QStringList({"P2", "P1"}));
        QCOMPARE(ids(c->listChatPrivate()), ids(c->listChatPrivateAll()));
        QCOMPARE(ids(c->listChatGroupsAll()), QStringList({"G4", "G3", "G1", "G2"}));
        QCOMPARE(c->selectedIndex(), -1);
        // The controller obtains its services through the registry. Nothing in the test makes them
        // beforehand.
        QVERIFY(qb::Registry::instance().isMade<ChatService>());
        QVERIFY(qb::Registry::instance().isMade<ContactService>());
    }

    void idUserIsNullWithoutStoredUser() {
        signIn({});
        start();
        // With nobody signed in the id is the text "null", not an empty string, so code that
        // checks for emptiness would take it for a user.
        QCOMPARE(c->idUser(), QString("null"));
    }

    void roomOrder_data() {
        QTest::addColumn<Rows>("rooms");
        QTest::addColumn<QStringList>("order");
        using R = Rows;
        QTest::newRow("newest first") << R{{"a", "2026-01-01T00:00:00Z"}, {"b", "2026-02-01T00:00:00Z"}} << QStringList{"b", "a"};
        // Room b counts as 12:00, the fixed now, and so comes ahead of c at 11:59 on the same day.
        QTest::newRow("no created_at counts as now")
            << R{{"a", "2026-03-11T00:00:00Z"}, {"b", nullptr}, {"c", "2026-03-12T11:59:00Z"}} << QStringList{"b", "c", "a"};
        QTest::newRow("empty created_at counts as now") << R{{"a", "2026-03-11T00:00:00Z"}, {"b", ""}} << QStringList{"b", "a"};
        QTest::newRow("rooms without message follow as received")
            << R{{"x", "none"}, {"a", "2026-01-01T00:00:00Z"}, {"y", "none"}, {"b", "2026-02-01T00:00:00Z"}}
            << QStringList{"b", "a", "x", "y"};
        // An unreadable date counts as older than any real one, but the room still has a message
        // and so precedes x, which has none.
        QTest::newRow("unreadable date is oldest")
            << R{{"bad", "yesterday"}, {"a", "2025-01-01T00:00:00Z"}, {"x", "none"}} << QStringList{"a", "bad", "x"};
        // 10:00 at +07:00 is 03:00 UTC, an hour before b. Comparing the texts would put a first.
        QTest::newRow("offsets compare as instants")
            << R{{"a", "2026-03-10T10:00:00+07:00"}, {"b", "2026-03-10T04:00:00Z"}} << QStringList{"b", "a"};
    }
    void roomOrder() {
        QFETCH(Rows, rooms);
        QFETCH(QStringList, order);
        QList<ChatController::Room> list;
        for (const auto& [id, at] : rooms) list << readRoom(room(id, at));
        // The time is passed in, so the static sort can be tested without a controller or a clock.
        ChatController::sortRooms(list, kNow);
        QCOMPARE(ids(list), order);
    }

    void messageOrder_data() {
        QTest::addColumn<Rows>("messages");
        QTest::addColumn<QStringList>("order");
        using M = Rows;
        QTest::newRow("oldest first") << M{{"b", "2026-02-01T00:00:00Z"}, {"a", "2026-01-01T00:00:00Z"}} << QStringList{"a", "b"};
        // Messages treat an unreadable date as now, where rooms treat it as the oldest. The three
        // that count as now keep the order they came in.
        QTest::newRow("absent, empty, unreadable are now, stable")
            << M{{"n1", nullptr}, {"a", "2026-03-01T00:00:00Z"}, {"n2", ""}, {"n3", "soon"}, {"b", "2026-03-02T00:00:00Z"}}
            << QStringList{"a", "b", "n1", "n2", "n3"};
        // The missing date counts as 12 March and f is dated the 13th, so now is not the upper
        // limit.
        QTest::newRow("a future date stays after now")
            << M{{"f", "2026-03-13T00:00:00Z"}, {"n", nullptr}} << QStringList{"n", "f"};
    }
    void messageOrder() {
        QFETCH(Rows, messages);
        QFETCH(QStringList, order);
        QList<ChatController::Message> list;
        for (const auto& [id, at] : messages) {
            qb::Json m = message(id, at);
            // message() writes null, so the key is removed to test a field that is absent, in the
            // way room() does for a last message.
            if (at.is_null()) m.erase("created_at");
            list << *qb::fromJson<ChatController::Message>(m);
        }
        ChatController::sortMessages(list, kNow);
        QCOMPARE(ids(list), order);
    }

    void settledTabReloadsThatTab() {
        // Without an animation the tab settles almost at once. The value is shared by all tab
        // states, so 300 is put back at the end.
        qb::TabState::setAnimationMs(0);
        start();
        // The list panel's own listener, as the screen wires it.
        connect(c->controllerListChat, &qb::TabState::settled, c, [this](int i) {
            c->tabIndex = i;
            c->refreshSearch();
        });
        c->searchController->setText("ab");
        c->tabIndex = 0;
        // "ab" fits no private room. The empty list makes it visible later that the change of tab
        // brought the rooms back.
        c->findChat("ab");
        QCOMPARE(c->listChatPrivate.size(), 0);
        settle();
        c->controllerListChat->animateTo(1);
        // animateTo does not report the new tab before it returns: the old tab still counts until
        // the event loop has run.
        QVERIFY(c->isPrivateTab());
        QTRY_VERIFY(!c->isPrivateTab());
        // Only the list of the tab arrived at is loaded again, not both.
        QTRY_COMPARE(server.log(), QStringList({"GET group"}));
        QTRY_VERIFY(!c->isLoadingGroups());
        // Both rooms are back although "ab" still stands in the search field: refreshing drops the
        // filter but leaves the text.
        QCOMPARE(ids(c->listChatPrivate()), QStringList({"P2", "P1"}));
        QCOMPARE(c->listChatGroups.size(), 4);
        QCOMPARE(c->searchController->text(), QString("ab"));
        settle();
        c->controllerListChat->animateTo(0);
        QTRY_VERIFY(c->isPrivateTab());
        QTRY_COMPARE(server.log(), QStringList({"GET private"}));
        qb::TabState::setAnimationMs(300);
    }

    void findChat_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("client name any case") << 1 << "surya" << QStringList{"G1"};
        QTest::newRow("project number") << 1 << "prj-2026" << QStringList{"G3"};
        QTest::newRow("bid number") << 1 << "BID-2026-0041" << QStringList{"G2"};
        // The three groups with a project all have a lead number and keep the sorted order. G4 has
        // no project, so there is nothing to match.
        QTest::newRow("lead number") << 1 << "ld-" << QStringList{"G3", "G1", "G2"};
        QTest::newRow("empty restores groups") << 1 << "" << QStringList{"G4", "G3", "G1", "G2"};
        QTest::newRow("no match") << 1 << "zzz" << QStringList{};
        QTest::newRow("member name") << 0 << "SARI" << QStringList{"P1"};
        // The member's name is blank here, so the e-mail is what finds the room.
        QTest::newRow("member e-mail when the name misses") << 0 << "dewi@" << QStringList{"P2"};
        // The search looks at all members, the user included, so the own name fits each listed
        // room.
        QTest::newRow("own name matches every room") << 0 << "rina" << QStringList{"P2", "P1"};
        QTest::newRow("empty restores") << 0 << "" << QStringList{"P2", "P1"};
        // The leading space is part of the search and no name contains " sari".
        QTest::newRow("no trimming") << 0 << " sari" << QStringList{};
    }
    void findChat() {
        QFETCH(int, tab);
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        start();
        c->tabIndex = tab;
        c->findChat("x");  // a previous search, replaced below
        c->findChat(text);
        QCOMPARE(ids(tab ? c->listChatGroups() : c->listChatPrivate()), shown);
        // The other tab is untouched.
        QCOMPARE((tab ? c->listChatPrivate : c->listChatGroups).size(), tab ? 2 : 4);
    }

    // ---- Deep link ----

    void findChatLinkOpensBidRoom() {
        // With no client name the title still has both halves, and the missing one is written as
        // "null".
        server.groupRooms[1]["project"]["client_name"] = nullptr;
        start();
        settle();
        finish(c->openFromRoute({{"isNotif", "Find Chat"}, {"idProject", "41"}, {"idChat", "G2"}}));
        QCOMPARE(c->room().titleChat(), QString("BID-2026-0041 null"));
        QCOMPARE(c->room().iconChat(), QString("Bid"));
        QCOMPARE(c->room().typeChat(), ChatController::kGroups);
        QCOMPARE(c->controllerListChat->index(), 1);
        QVERIFY(!c->isPrivateTab());
        QVERIFY(!c->room().isLoadingChat());
        QVERIFY(!c->room().isEmptyChat());
        QCOMPARE(c->room().idProject(), QString("41"));
        // The groups are sorted G4, G3, G1, G2, so the room sits in the last row, index 3. The
        // same row is highlighted in the group list.
        QCOMPARE(c->selectedIndex(), 3);
        QCOMPARE(c->scrollGroupsController->highlightedIndex(), 3);
        const QStringList log = server.log();
        // Opening ends with these three calls in this order: the read mark, the newest page, then
        // the list again. Earlier list loads may stand before them, which is why only the tail is
        // compared.
        QCOMPARE(log.mid(log.size() - 3), QStringList({"GET group/G2/read", "GET group/G2/show?page=1", "GET group"}));
        QCOMPARE(log.count("GET group"), 3);
        QVERIFY(alerts.isEmpty());
    }

    void findChatLinkEnds_data() {
        QTest::addColumn<QString>("room");
        QTest::newRow("unknown id") << "G9";
        QTest::newRow("room without project") << "G4";
    }
    void findChatLinkEnds() {
        QFETCH(QString, room);
        start();
        settle();
        finish(c->openFromRoute({{"isNotif", "Find Chat"}, {"idProject", ""}, {"idChat", room}}));
        QVERIFY(!c->room().isLoadingChat());
        // A link that leads nowhere must still end the loading state, or the pane would wait
        // forever. It shows the empty face and one alert, and no read mark is sent.
        QVERIFY(c->room().isEmptyChat());
        QCOMPARE(alerts, QStringList({"Failed:Chat room not found"}));
        QVERIFY(!server.log().join(' ').contains("read"));
    }

    void routeWithoutArgumentsOnlyLoadsLists() {
        start();
        settle();
        // Without arguments nothing is opened and nothing is requested beyond the lists that start
        // has already loaded.
        finish(c->openFromRoute({}));
        QCOMPARE(c->isNotif(), QString());
        QTRY_VERIFY(server.log().isEmpty());
        QVERIFY(c->room().isEmptyChat());
    }

    // ---- Paging ----

    void pagesReplaceThenMerge() {
        openPrivate(150);
        QCOMPARE(c->room().lastPage(), 2);
        QCOMPARE(c->room().listMessage.size(), 100);
        // Page 1 holds the newest 100 of 150, ids 1050 to 1149. The server sends them newest
        // first, and the controller shows the oldest on top.
        QCOMPARE(c->room().listMessage.at(0).id.value_or(QString()), QString("1050"));
        c->loadMoreAt(50);
        c->loadMoreAt(0);
        // The page number moves on at once, before the reply, so a second call while the page is
        // loading does not ask for it again.
        QCOMPARE(c->room().page(), 2);
        QTRY_COMPARE(c->room().listMessage.size(), 150);
        // The older page is put in front: 1000 comes first and 1149 stays last.
        QCOMPARE(c->room().listMessage.at(0).id.value_or(QString()), QString("1000"));
        QCOMPARE(c->room().listMessage.at(149).id.value_or(QString()), QString("1149"));
        QCOMPARE(server.log(), QStringList({"GET private/R/show?page=2"}));
        // At the last page nothing more is asked.
        c->loadMoreAt(0);
        c->loadMoreAt(100);
        QCOMPARE(c->room().page(), 2);
        // Page 1 again merges into what is shown; in the room opened anew it is all there is.
        finish(c->fetchShowChatPrivate());
        QCOMPARE(c->room().listMessage.size(), 150);
        // Opening a room drops what was shown, even when it is the same room. The next load
        // therefore leaves 100 messages instead of merging into 150.
        c->openRoom({ChatController::kPrivate, "R"});
        finish(c->fetchShowChatPrivate());
        QCOMPARE(c->room().listMessage.size(), 100);
    }

    void pagingRule() {
        start();
        // The type "Lead" is loaded from the group path, as the requests compared at the end show.
        c->room().typeChat.set(c->room().ticket(), "Lead");
        c->room().idChat.set(c->room().ticket(), "R");
        // The last page is still 0 before any load, so there is nothing further to ask for and the
        // page stays at 1.
        c->loadMoreAt(0);  // before the first page: lastPage 0
        QCOMPARE(c->room().page(), 1);
        c->room().lastPage.set(c->room().ticket(), 3);
        c->loadMoreAt(0);
        QCOMPARE(c->room().page(), 2);
        // A position in the middle of what is loaded asks for nothing. On page 2 it is position
        // 100 that brings page 3.
        c->loadMoreAt(50);
        QCOMPARE(c->room().page(), 2);
        c->loadMoreAt(100);
        QCOMPARE(c->room().page(), 3);
        // Page 3 is the last, so the position that would otherwise ask for more has no effect.
        c->loadMoreAt(200);
        QCOMPARE(c->room().page(), 3);
        // The first two requests are the list loads of start and are skipped.
        QTRY_COMPARE(server.log().mid(2), QStringList({"GET group/R/show?page=2", "GET group/R/show?page=3"}));
    }

    void groupPageSetsMembers() {
        for (int i = 0; i < 150; ++i) server.messages << message(QString::number(i), "2026-03-01T08:00:00Z");
        server.members = qb::Json::array({{{"id", "1"}, {"user_id", "7"}, {"user", user("7", "Rina", "r@x")}},
                                          {{"id", "2"}, {"user_id", "3"}, {"user", user("3", "Sari", "s@x")}}});
        start();
        c->room().idChat.set(c->room().ticket(), "R");
        c->room().typeChat.set(c->room().ticket(), "Groups");
        // A contact picked beforehand shows that a group page clears the selection as it sets the
        // members.
        c->room().selectedContactIds.assign(c->room().ticket(), {"12"});
        finish(c->fetchShowChatGroups());
        QCOMPARE(c->room().memberUserIds(), QList<QString>({"7", "3"}));
        QCOMPARE(c->room().listMember.size(), 2);
        QVERIFY(c->room().selectedContactIds.isEmpty());
        c->room().selectedContactIds.assign(c->room().ticket(), {"12"});
        // This member has no user object, yet the id is still read from user_id.
        server.members = qb::Json::array({{{"id", "2"}, {"user_id", "3"}}});
        c->room().page.set(c->room().ticket(), 2);
        finish(c->fetchShowChatGroups());
        QCOMPARE(c->room().memberUserIds(), QList<QString>({"3"}));
        QVERIFY(c->room().selectedContactIds.isEmpty());
        // The two halves of a group page behave differently: messages of page 2 are added to those
        // of page 1, but the members are replaced by the latest reply. All 150 messages share one
        // date, so only their ids tell them apart.
        QCOMPARE(c->room().listMessage.size(), 150);
    }

    void pageOfLeftRoomIsDropped() {
        for (int i = 0; i < 3; ++i) server.messages << message(QString::number(i), "2026-03-01T08:00:00Z");
        start();
        backend->hold("GET", "/api/v1/lead/chat/private/R/show");
        c->room().idChat.set(c->room().ticket(), "R");
        auto first = c->fetchShowChatPrivate();
        // Waiting for the held request makes certain that it left while room R was open. Without
        // it the room could change before the call goes out.
        QTRY_COMPARE(backend->heldCount(), qsizetype(1));
        QVERIFY(server.log().contains("GET private/R/show?page=1"));
        c->openRoom({ChatController::kPrivate, "S"});
        backend->release(0);
        finish(std::move(first));
        QVERIFY(c->room().listMessage.isEmpty());
        // Not even the number of pages may come through from the late reply, as it would allow
        // paging in a room that has loaded nothing.
        QCOMPARE(c->room().lastPage(), 0);
    }

    // A read mark answered after the user opened another room: the page load that follows it is
    // dropped, and no request goes to the other room's or kind's path.
    void readMarkOfALeftRoomLoadsNothing_data() {
        QTest::addColumn<bool>("firstGroup");
        QTest::newRow("room group then private") << true;
        QTest::newRow("room private then group") << false;
    }
    void readMarkOfALeftRoomLoadsNothing() {
        QFETCH(bool, firstGroup);
        for (int i = 0; i < 3; ++i) server.messages << message(QString::number(i), "2026-03-01T08:00:00Z");
        start();
        const QString a = firstGroup ? "G1" : "P1", b = firstGroup ? "P1" : "G1";
        const QString kindA = firstGroup ? "group" : "private", kindB = firstGroup ? "private" : "group";
        c->room().idChat.set(c->room().ticket(), a);
        c->room().typeChat.set(c->room().ticket(), firstGroup ? ChatController::kGroups : ChatController::kPrivate);
        settle();
        backend->hold("GET", "/api/v1/lead/chat/" + kindA + "/" + a + "/read");
        auto first = firstGroup ? c->fetchReadChatGroups() : c->fetchReadChatPrivate();
        QTRY_COMPARE(backend->heldCount(), 1);
        c->openRoom({firstGroup ? ChatController::kPrivate : ChatController::kGroups, b});
        // The second room loads completely while the first one's read mark is still unanswered.
        finish(firstGroup ? c->fetchShowChatPrivate() : c->fetchShowChatGroups());
        // Holding stops before the release, so that requests following from the released reply are
        // answered normally.
        backend->stopHolding();
        backend->release(0);
        finish(std::move(first));
        // The late read mark still refreshes the list of its own kind, which is right for any open
        // room. Only the page load that would have followed is missing.
        QCOMPARE(server.log(), QStringList({"GET " + kindA + "/" + a + "/read", "GET " + kindB + "/" + b + "/show?page=1",
                                            "GET " + kindA}));
        QCOMPARE(c->room().idChat(), b);
        QCOMPARE(c->room().listMessage.size(), 3);
    }

    // An older page, the newest page of a read mark and the newest page after a send, all in
    // flight at once and answered in any order: every page of the room still open is merged, so
    // the whole history shows with the sent message once.
    void pagesAndASendInFlightMerge_data() {
        QTest::addColumn<QStringList>("answered");
        const QStringList loads{"older", "read", "send"};
        QStringList order = loads;
        // next_permutation runs through all orders only from the sorted one and returns false
        // after the last. Three loads give six rows.
        std::sort(order.begin(), order.end());
        do QTest::addRow("%s", qPrintable(order.join(" then "))) << order;
        while (std::next_permutation(order.begin(), order.end()));
    }
    void pagesAndASendInFlightMerge() {
        QFETCH(QStringList, answered);
        openPrivate(150);
        // Only page loads are held. Read marks, the send and the list loads are answered, so each
        // operation gets as far as its own page request.
        backend->hold([](const RecordedRequest& r) { return r.path.endsWith("/private/R/show"); });
        // Held in this order; each reply is made when its request comes.
        QStringList held;
        std::vector<QCoro::Task<>> running;
        c->loadMoreAt(0);
        // Each request must have arrived before the next operation starts, or the order noted in
        // held would not match the backend's.
        QTRY_COMPARE(backend->heldCount(), 1);
        held << "older";
        running.push_back(c->fetchReadChatPrivate());
        QTRY_COMPARE(backend->heldCount(), 2);
        held << "read";
        c->messageController->setText("Pesan baru");
        // The message is stored before this operation asks for its page, so only that page
        // contains it. The page held for the read mark was made earlier and lacks it, and must not
        // remove it when answered last.
        running.push_back(c->fetchSentChatPrivate());
        QTRY_COMPARE(backend->heldCount(), 3);
        held << "send";
        backend->stopHolding();
        for (const QString& load : answered) {
            backend->release(held.indexOf(load));
            // Removing the name keeps both lists in step: once "read" at index 1 is released,
            // "send" moves from 2 to 1.
            held.removeAll(load);
        }
        for (auto& task : running) finish(std::move(task));
        QTRY_COMPARE(c->room().listMessage.size(), 151);
        QStringList want;
        // The expected history is ids 1000 to 1149 and then S150, the id given to a send that
        // finds 150 messages.
        for (int i = 0; i < 150; ++i) want << QString::number(1000 + i);
        want << "S150";
        QCOMPARE(ids(c->room().listMessage()), want);
        QCOMPARE(c->room().listMessage().last().body.value_or(QString()), QString("Pesan baru"));
        // A reload of the newest page must not set the page back to 1, or the older page would be
        // requested again.
        QCOMPARE(c->room().page(), 2);
        QCOMPARE(c->room().lastPage(), 2);
    }

    // Room A tapped, then room B while A's chain is still out: A's replies (its read mark, or its
    // newest page) end neither B's waiting face nor the reply the user started in B.
    void aRoomLeftTouchesNothingOfTheNext_data() {
        QTest::addColumn<QString>("heldOfA");
        QTest::newRow("A's read mark held") << "read";
        QTest::newRow("A's page held") << "show";
    }
    void aRoomLeftTouchesNothingOfTheNext() {
        QFETCH(QString, heldOfA);
        for (int i = 0; i < 3; ++i) server.messages << message(QString::number(i), "2026-03-01T08:00:00Z");
        start();
        settle();
        const auto roomA = readRoom(room("A", "2026-03-10T08:00:00Z", {{"3", "Sari", "s@x"}}));
        const auto roomB = readRoom(room("B", "2026-03-09T08:00:00Z", {{"4", "Budi", "b@x"}}));
        backend->hold("GET", "/api/v1/lead/chat/private/A/" + heldOfA);
        auto openingA = ListChat::open(c, roomA, 0, ListChat::Variant::Private);
        QTRY_COMPARE(backend->heldCount(), 1);
        // The hold on A stays in force, so after this both rooms have one request out. A's came
        // first and is therefore number 0.
        backend->hold("GET", "/api/v1/lead/chat/private/B/show");
        auto openingB = ListChat::open(c, roomB, 1, ListChat::Variant::Private);
        QTRY_COMPARE(backend->heldCount(), 2);
        QVERIFY(c->room().isLoadingChat());
        // While B loads the user starts a reply in it and types.
        ChatRoomState& r = c->room();
        // The reply is written with the ticket of room B, which is the room open by now.
        r.isReply.set(r.ticket(), true);
        r.replyMessageId.set(r.ticket(), "m1");
        c->messageController->setText("Balasan");

        backend->stopHolding();
        backend->release(0);
        finish(std::move(openingA));
        QCOMPARE(r.idChat(), QString("B"));
        QCOMPARE(r.titleChat(), QString("Budi"));
        // B's own page is still held, so the room must go on waiting: the end of A's chain may not
        // clear the flag.
        QVERIFY(r.isLoadingChat());
        QVERIFY(r.isReply());
        QCOMPARE(r.replyMessageId(), QString("m1"));
        QVERIFY(r.listMessage.isEmpty());
        QCOMPARE(c->messageController->text(), QString("Balasan"));
        // A read mark answered after B opened asks for no page of A.
        if (heldOfA == "read") QVERIFY(!server.log().contains("GET private/A/show?page=1"));

        // With A's request gone, B's page has moved up to number 0.
        backend->release(0);
        finish(std::move(openingB));
        QVERIFY(!r.isLoadingChat());
        // Finishing its own load keeps the reply the user had begun, so opening does not reset the
        // room a second time at its end.
        QVERIFY(r.isReply());
        QCOMPARE(r.listMessage.size(), 3);
    }

    // What is typed while a message goes out stays; only the text sent is cleared.
    void typingDuringASendStays_data() {
        QTest::addColumn<bool>("typedOn");
        QTest::newRow("typed on while sending") << true;
        QTest::newRow("untouched") << false;
    }
    void typingDuringASendStays() {
        QFETCH(bool, typedOn);
        start();
        c->room().idChat.set(c->room().ticket(), "R");
        c->room().typeChat.set(c->room().ticket(), ChatController::kPrivate);
        c->messageController->setText("Halo");
        settle();
        backend->hold("POST", "/api/v1/lead/chat/private/send");
        auto sending = c->fetchSentChatPrivate();
        // By now the request carries "Halo". Text entered afterwards cannot change what is sent,
        // only what is left in the field.
        QTRY_COMPARE(backend->heldCount(), 1);
        if (typedOn) c->messageController->setText("Halo, besok");
        backend->stopHolding();
        backend->release(0);
        finish(std::move(sending));
        QCOMPARE(backend->requests().first().formValue("body"), QString("Halo"));
        // The field is emptied only if it still holds the text that was sent: "Halo, besok" stays,
        // and an untouched "Halo" goes.
        QCOMPARE(c->messageController->text(), typedOn ? QString("Halo, besok") : QString());
    }

    // ---- Sends ----

    void sends_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("replyCleared");
        // An accepted send is followed by the full reading chain, so the new message appears and
        // the list gets its new order.
        const QStringList readP = {"GET private/R/read", "GET private/R/show?page=1", "GET private"};
        const QStringList readG = {"GET group/R/read", "GET group/R/show?page=1", "GET group"};
        // These rows run with no project in a private room. Here the field is sent as the text
        // "null", while the private send with a file passes it empty.
        QTest::newRow("fetchSentChatPrivate") << "fetchSentChatPrivate" << "POST private/send"
                                              << QStringList{"project_id=null", "room_id=R", "body="} << readP << true;
        QTest::newRow("fetchSentChatGroups") << "fetchSentChatGroups" << "POST group/send"
                                             << QStringList{"project_id=88", "room_id=R", "body="} << readG << true;
        QTest::newRow("fetchSentReplyChatPrivate")
            << "fetchSentReplyChatPrivate" << "POST private/reply"
            << QStringList{"message_id=501", "project_id=null", "room_id=R", "body="} << readP << true;
        QTest::newRow("fetchSentReplyChatGroups")
            << "fetchSentReplyChatGroups" << "POST group/reply"
            << QStringList{"message_id=501", "project_id=88", "room_id=R", "body="} << readG << true;
        // Sending a file outside a reply leaves the reply state alone, so the expected flag is
        // false for this row and the next.
        QTest::newRow("fetchAddFileMessagePrivate")
            << "fetchAddFileMessagePrivate" << "POST private/send"
            << QStringList{"project_id=", "room_id=R", "body=", "file@plan.png"} << readP << false;
        QTest::newRow("fetchAddFileMessageGroups")
            << "fetchAddFileMessageGroups" << "POST group/send"
            << QStringList{"project_id=88", "room_id=R", "body=", "file@plan.png"} << readG << false;
        // A reply with a file skips the read mark and goes straight to the page and the list.
        QTest::newRow("fetchReplyFileMessagePrivate")
            << "fetchReplyFileMessagePrivate" << "POST private/reply"
            << QStringList{"message_id=501", "project_id=null", "room_id=R", "body=", "file@plan.png"}
            << QStringList{"GET private/R/show?page=1", "GET private"} << true;
        QTest::newRow("fetchReplyFileMessageGroups")
            << "fetchReplyFileMessageGroups" << "POST group/reply"
            << QStringList{"message_id=501", "project_id=88", "room_id=R", "body=", "file@plan.png"}
            << QStringList{"GET group/R/show?page=1", "GET group"} << true;
    }
    void sends() {
        QFETCH(QString, op);
        QFETCH(QString, call);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, after);
        QFETCH(bool, replyCleared);
        const bool group = op.endsWith("Groups");
        // The rows that send a file are recognised by the attachment among their expected fields.
        const bool withFile = call.contains("File") || fields.contains("file@plan.png");
        QTemporaryDir dir;
        const QString file = dir.filePath("plan.png");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("png");
        // Closing writes the content out before the controller opens the file.
        f.close();

        start();
        c->room().idChat.set(c->room().ticket(), "R");
        c->room().idProject.set(c->room().ticket(), group ? "88" : "");
        c->room().typeChat.set(c->room().ticket(), group ? "Groups" : "Private");
        c->room().isReply.set(c->room().ticket(), true);
        c->room().replyName.set(c->room().ticket(), "Sari");
        c->room().replyBody.set(c->room().ticket(), "Jadi");
        c->room().replyMessageId.set(c->room().ticket(), "501");
        c->room().isEmojiHidden.set(c->room().ticket(), false);
        c->messageController->setText(QString());
        if (withFile) c->pickedFile = file;
        settle();
        finish(sendCall(op));

        // After settle the first request is the send itself. The reference points into the
        // backend's log, which must not be cleared while it is in use.
        const auto& sent = backend->requests().first();
        QStringList got;
        // A request with a file has multipart parts and one without has form fields. Both become
        // "name=value", with a file as "name@filename", so one table covers the two and checks the
        // order of the fields too.
        if (!sent.parts.isEmpty())
            for (const auto& p : sent.parts)
                got << (p.fileName.isEmpty() ? p.name + "=" + QString::fromUtf8(p.body) : p.name + "@" + p.fileName);
        else
            for (const auto& [k, v] : sent.form) got << k + "=" + v;
        QCOMPARE(got, fields);
        QCOMPARE(server.log(), QStringList{call} + after);
        QCOMPARE(c->room().isReply(), !replyCleared);
        QCOMPARE(c->room().replyMessageId(), replyCleared ? QString() : QString("501"));
        QVERIFY(c->room().isEmojiHidden());
        QVERIFY(!c->pickedFile());
        // The server stored the message just sent, so one entry shows that the reload came after
        // the send.
        QCOMPARE(c->room().listMessage.size(), 1);
        QVERIFY(alerts.isEmpty());
    }

    void refusedSendKeepsEverything_data() {
        QTest::addColumn<QString>("op");
        QTest::newRow("text") << "fetchSentReplyChatPrivate";
        QTest::newRow("file") << "fetchReplyFileMessageGroups";
    }
    void refusedSendKeepsEverything() {
        QFETCH(QString, op);
        // The refusal comes with HTTP status 200, so it is told only by the status in the body.
        server.sendReply = {{"status", false}, {"message", "Room closed"}};
        start();
        c->room().idChat.set(c->room().ticket(), "R");
        c->room().isReply.set(c->room().ticket(), true);
        c->room().replyMessageId.set(c->room().ticket(), "501");
        c->room().isEmojiHidden.set(c->room().ticket(), false);
        c->messageController->setText("Siap");
        c->pickedFile = smallFile;
        settle();
        finish(sendCall(op));
        // One request means that nothing is reloaded after a refusal. Text, file, reply and emoji
        // panel stay as they were, so the user can try again.
        QCOMPARE(server.log().size(), 1);
        QCOMPARE(c->messageController->text(), QString("Siap"));
        QVERIFY(c->pickedFile());
        QVERIFY(c->room().isReply());
        QCOMPARE(c->room().replyMessageId(), QString("501"));
        QVERIFY(!c->room().isEmojiHidden());
        QVERIFY(alerts.isEmpty());
    }

    void fileSendFailureReportedOnce() {
        server.sendStatus = 500;
        start();
        c->room().idChat.set(c->room().ticket(), "R");
        c->pickedFile = smallFile;
        c->messageController->setText("Denah");
        settle();
        finish(c->fetchAddFileMessagePrivate());
        // A failing status code does raise an alert, unlike a refusal in the body, and exactly
        // one, although both service and controller take part in the call.
        QCOMPARE(alerts, QStringList({"Failed:" + qb::kUnknownNetworkError}));
        QVERIFY(c->pickedFile());
        QCOMPARE(c->messageController->text(), QString("Denah"));
    }

    void fileSendWithoutFileSendsNothing() {
        start();
        c->room().idChat.set(c->room().ticket(), "R");
        settle();
        // Both forms return before any request when no file is picked.
        finish(c->fetchAddFileMessageGroups());
        finish(c->fetchReplyFileMessagePrivate());
        QVERIFY(server.log().isEmpty());
    }

    void sendAfterOlderPagesListsEachMessageOnce() {
        openPrivate(150);
        c->loadMoreAt(0);
        QTRY_COMPARE(c->room().listMessage.size(), 150);
        c->messageController->setText("Baru");
        settle();
        finish(c->fetchSentChatPrivate());
        // The reload fetches page 1, but the page number stays where the user had scrolled to.
        QCOMPARE(c->room().page(), 2);
        QCOMPARE(c->room().listMessage.size(), 151);
        // The new page 1 overlaps the messages already shown, so this compares the ids with their
        // duplicates removed: 151 must remain of 151.
        QStringList all = ids(c->room().listMessage());
        all.removeDuplicates();
        QCOMPARE(all.size(), 151);
        QCOMPARE(c->room().listMessage.at(150).body.value_or(QString()), QString("Baru"));
    }

    void pickImageFile() {
        PickDesktop desktop;
        // The object lives on this function's stack, and cleanup sets the instance back to null
        // afterwards.
        qb::Desktop::setInstance(&desktop);
        start();
        c->pickImageFile();
        QCOMPARE(desktop.asked, 1);
        // The order is fixed: video endings, then pictures, then pdf.
        QCOMPARE(desktop.extensions, QStringList({"avi", "flv", "mkv", "mov", "mp4", "mpeg", "webm", "wmv", "bmp", "gif",
                                                  "jpeg", "jpg", "png", "pdf"}));
        QVERIFY(!c->pickedFile());
        // The path need not exist, because picking only stores it. The ending in capitals is
        // accepted too.
        desktop.answer = {"/home/rina/Atap.JPG"};
        QSignalSpy changed(c->pickedFile.signal(), &qb::RxSignal::changed);
        c->pickImageFile();
        QCOMPARE(c->pickedFile().value_or(QString()), QString("/home/rina/Atap.JPG"));
        QCOMPARE(changed.size(), 1);
        // Cancelling a later dialog keeps the file picked before.
        desktop.answer = {};
        c->pickImageFile();
        QCOMPARE(c->pickedFile().value_or(QString()), QString("/home/rina/Atap.JPG"));
    }

    // ---- Start Message ----

    void startMessageWithSharedRoom() {
        start();
        c->selectedUserId = "3";
        settle();
        finish(c->fetchAddChatPrivate());
        // The list is loaded first to look for a room shared with the user. P1 is found, so no
        // create call appears.
        QCOMPARE(server.log(), QStringList({"GET private", "GET private/P1/read", "GET private/P1/show?page=1", "GET private"}));
        QCOMPARE(c->room().idChat(), QString("P1"));
        // P2 has the newer message and takes row 0, which leaves row 1 for P1.
        QCOMPARE(c->selectedIndex(), 1);
        QCOMPARE(c->room().titleChat(), QString("Sari Wulandari"));
        QCOMPARE(c->room().iconChat(), QString("https://cdn.demo.quorbit.test/avatar/3.png"));
        QCOMPARE(c->room().typeChat(), QString("Private"));
        QVERIFY(!c->room().isLoadingChat() && !c->room().isEmptyChat());
    }

    void startMessageCreatesRoom() {
        // The new room has no message yet: it is found among all the rooms of the reload and opens,
        // while the private list still shows only rooms with a last message.
        server.created = room("P9", "none", {{"7", "Rina"}, {"9", "", "budi@demo.test"}});
        start();
        c->selectedUserId = "9";
        settle();
        QList<int> indexes;
        // The row is cleared only for a while during the call, so the values are collected as they
        // change instead of being read at the end.
        c->selectedIndex.listen(c, [&] { indexes << c->selectedIndex(); });
        finish(c->fetchAddChatPrivate());
        // The second list load is what finds the new room, since the create reply carries no room.
        QCOMPARE(server.log(), QStringList({"GET private", "POST private/create", "GET private", "GET private/P9/read",
                                            "GET private/P9/show?page=1", "GET private"}));
        QCOMPARE(backend->requests().at(1).formValue("user_id"), QString("9"));
        QVERIFY(indexes.contains(ChatController::kNoRow));
        QCOMPARE(c->room().idChat(), QString("P9"));
        // The member's name is blank, so the title falls back to the e-mail.
        QCOMPARE(c->room().titleChat(), QString("budi@demo.test"));
        QVERIFY(!c->room().isLoadingChat());
        QStringList shown;
        for (const auto& r : c->listChatPrivate()) shown << r.id.value_or("?");
        QVERIFY(!shown.contains("P9"));
    }

    // A room with the user that has no message yet opens as it is: no second room is made.
    void startMessageOpensAnEmptyRoomWithoutCreating() {
        start();
        c->selectedUserId = "4";
        settle();
        finish(c->fetchAddChatPrivate());
        QCOMPARE(server.log(), QStringList({"GET private", "GET private/P0/read", "GET private/P0/show?page=1", "GET private"}));
        QCOMPARE(c->room().idChat(), QString("P0"));
        QCOMPARE(c->room().titleChat(), QString("Agus"));
        QVERIFY(!c->room().isLoadingChat());
        QVERIFY(alerts.isEmpty());
    }

    void startMessageNotFoundEnds() {
        start();
        c->selectedUserId = "9";
        settle();
        finish(c->fetchAddChatPrivate());
        // The create call succeeds but no room is listed afterwards. One attempt is made and then
        // the search ends, with no further create or load.
        QCOMPARE(server.log(), QStringList({"GET private", "POST private/create", "GET private"}));
        QVERIFY(!c->room().isLoadingChat());
        QVERIFY(c->room().isEmptyChat());
        QCOMPARE(alerts, QStringList({"Failed:Chat room not found"}));
    }

    // ---- Contacts and members ----

    void contacts_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("empty keeps all") << "" << QStringList{"c1", "c2", "c3"};
        QTest::newRow("e-mail any case") << "SARI@" << QStringList{"c1"};
        QTest::newRow("name when e-mail misses") << "budi" << QStringList{"c2"};
        QTest::newRow("either field") << "demo" << QStringList{"c1", "c2"};
        QTest::newRow("no user never matches") << "x" << QStringList{};
    }
    void contacts() {
        QFETCH(QString, search);
        QFETCH(QStringList, shown);
        server.contacts = {{{"id", "c1"}, {"user", user("3", "Sari", "sari@demo.test")}},
                           {{"id", "c2"}, {"user", user("9", "Budi Santoso", "b@demo.test")}},
                           {{"id", "c3"}, {"user", nullptr}}};
        start();
        c->searchContactController->setText(search);
        settle();
        finish(c->fetchListContact());
        // One large page is requested, and the search is applied to the loaded contacts
        // afterwards: the full list keeps all three whatever the text.
        QCOMPARE(backend->requests().first().queryValue("q_paging"), QString("100"));
        QStringList got;
        for (const auto& ct : c->listContactFiltered()) got << ct.id.value_or("?");
        QCOMPARE(got, shown);
        QCOMPARE(c->listContact.size(), 3);
        // A failed load keeps both lists.
        server.contactsOk = false;
        finish(c->fetchListContact());
        QCOMPARE(c->listContact.size(), 3);
        QCOMPARE(c->listContactFiltered.size(), shown.size());
    }

    void addParticipants_data() {
        QTest::addColumn<qb::Json>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("success") << qb::Json{{"status", true}, {"message", "ok"}} << 200 << int(qb::AlertKind::Success)
                                 << "Add participants Successful" << true;
        QTest::newRow("refused") << qb::Json{{"status", false}, {"message", "Member already exists"}} << 200
                                 << int(qb::AlertKind::Failed) << "Member already exists" << false;
        QTest::newRow("refused without message") << qb::Json{{"status", false}} << 200 << int(qb::AlertKind::Failed)
                                                 << qb::kUnknownNetworkError << false;
        // A reply that is not an object gives no message to show, so the general network text is
        // used.
        QTest::newRow("network failure") << qb::Json("not an object") << 200 << int(qb::AlertKind::Failed)
                                         << qb::kUnknownNetworkError << false;
        // Outside the accepted range the service yields nothing and shows nothing: said once here.
        QTest::newRow("422") << qb::Json{{"status", false}, {"message", "The contact id field is required."}} << 422
                             << int(qb::AlertKind::Failed) << qb::kUnknownNetworkError << false;
        QTest::newRow("500") << qb::Json{{"status", false}, {"message", "Server Error"}} << 500
                             << int(qb::AlertKind::Failed) << qb::kUnknownNetworkError << false;
    }
    void addParticipants() {
        QFETCH(qb::Json, reply);
        QFETCH(int, status);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(bool, reloads);
        server.memberReply = reply;
        // The member call shares its status code with the sends.
        server.sendStatus = status;
        start();
        c->room().idChat.set(c->room().ticket(), "G1");
        c->room().idProject.set(c->room().ticket(), "88");
        c->room().selectedContactIds.assign(c->room().ticket(), {"12", "30"});
        settle();
        finish(c->fetchAddMemberGroups());
        // Comparing the dumped text also fixes the order of the keys and that the ids are sent as
        // strings.
        QCOMPARE(backend->requests().first().json.dump(), std::string("{\"project_id\":\"88\",\"contact_id\":[\"12\",\"30\"]}"));
        QCOMPARE(alerts, QStringList({QString(kind == int(qb::AlertKind::Success) ? "Success:" : "Failed:") + message}));
        if (reloads) {
            // The reload is polled for, so the test does not depend on whether it ends before the
            // call returns.
            QTRY_VERIFY(c->room().selectedContactIds.isEmpty());
            QTRY_COMPARE(server.log().mid(1), QStringList({"GET group/G1/read", "GET group/G1/show?page=1", "GET group"}));
        } else {
            QCOMPARE(server.log().size(), 1);
        }
    }

    // ---- Lifetime ----

    void leavingWhileCallsRunWritesNothing() {
        for (int i = 0; i < 3; ++i) server.messages << message(QString::number(i), "2026-03-01T08:00:00Z");
        server.contacts = {{{"id", "c1"}, {"user", user("3", "Sari", "s@x")}}};
        start();
        // Set only after start, so the first loads are quick. From here on the list, page and read
        // replies are slow enough to be still out at the delete.
        server.delayMs = 80;
        c->room().idChat.set(c->room().ticket(), "R");
        c->selectedUserId = "3";
        c->pickedFile = smallFile;
        std::vector<QCoro::Task<>> running;
        running.push_back(c->fetchListChatPrivate());
        running.push_back(c->fetchReadChatGroups());
        running.push_back(c->fetchAddChatPrivate());
        running.push_back(c->fetchListContact());
        running.push_back(c->fetchAddFileMessagePrivate());
        running.push_back(c->openFromRoute({{"isNotif", "Find Chat"}, {"idChat", "G1"}, {"idProject", "88"}}));
        // Two requests come from start and one at least from each of the six operations, which
        // makes eight: all of them are under way.
        QTRY_VERIFY(backend->requests().size() >= 8);
        delete c;
        // The tasks outlive the controller and must still run to their end. One that waited
        // forever would stop the run in finish.
        for (auto& t : running) finish(std::move(t));
        QVERIFY(c.isNull());
    }
    void scrollControllersHighlight() {
        start();
        QSignalSpy spy(c->scrollMessageController, &qb::IndexScrollController::scrollRequested);
        c->scrollToIndex(4);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().at(0).toInt(), 4);
        QCOMPARE(spy.first().at(2).toInt(), 1000);
        QCOMPARE(c->scrollMessageController->highlightedIndex(), 4);
        // Scrolling the messages highlights a row in that controller only, and the group list
        // keeps -1, meaning none.
        QCOMPARE(c->scrollGroupsController->highlightedIndex(), -1);
    }

private:
    // Turns a name from the test tables into the call. The task is passed on unawaited, so the
    // caller decides when to finish it. The last line takes any name not listed above, so a new
    // row with another name needs its own case here.
    QCoro::Task<> sendCall(const QString& op) {
        if (op == "fetchSentChatPrivate") return c->fetchSentChatPrivate();
        if (op == "fetchSentChatGroups") return c->fetchSentChatGroups();
        if (op == "fetchSentReplyChatPrivate") return c->fetchSentReplyChatPrivate();
        if (op == "fetchSentReplyChatGroups") return c->fetchSentReplyChatGroups();
        if (op == "fetchAddFileMessagePrivate") return c->fetchAddFileMessagePrivate();
        if (op == "fetchAddFileMessageGroups") return c->fetchAddFileMessageGroups();
        if (op == "fetchReplyFileMessagePrivate") return c->fetchReplyFileMessagePrivate();
        return c->fetchReplyFileMessageGroups();
    }
};

QB_TEST(ChatControllerTest)
#include "chat_controller_test.moc"
