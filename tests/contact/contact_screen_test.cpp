// The contacts screen and the contact page as a user drives them: loading, empty and search
// states, row titles and headers, the index bar, growing the list, the "Add Contact" dialog and
// the page's edit, remove and tabs.
#include "patience.h"
#include "await_task.h"
#include "contact_fixture.h"
#include "datalayers/models/contact/contact_helper.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/formlist/form_list.h"
#include "infrastructure/component/atom/loading/shimmer_row_placeholder.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/extentions/azlistview/az_list_view.h"
#include "infrastructure/component/extentions/azlistview/base_index_bar.h"
#include "infrastructure/component/extentions/azlistview/index_bar.h"
#include "infrastructure/component/extentions/azlistview/suspension_view.h"
#include "infrastructure/component/molekul/contact/contact_content_view.h"
#include "infrastructure/component/molekul/contact/contact_detail.h"
#include "infrastructure/component/molekul/contact/contact_detail_view.h"
#include "infrastructure/component/molekul/contact/view/add_contact_dialog.h"
#include "infrastructure/component/molekul/contact/view/list_contact_view.h"
#include "platform/alerts.h"
#include "platform/main_window.h"
#include "platform/tab_state.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

using qb::Json;
using namespace contactfixture;

namespace {

// A user of a scripted book; an empty part is left out of the record.
Json person(const QString& first, const QString& middle, const QString& last, const QString& email) {
    Json u = {{"email", email.toStdString()}};
    QStringList names;
    for (auto [key, v] : {std::pair{"first_name", first}, std::pair{"middle_name", middle}, std::pair{"last_name", last}})
        if (!v.isEmpty()) {
            u[key] = v.toStdString();
            names << v;
        }
    // With all three parts empty the name key is left out too, so the e-mail is the whole record.
    if (!names.isEmpty()) u["name"] = names.join(' ').toStdString();
    return u;
}

// A list reply of the given users, ids "c1", "c2", ... in order.
Json book(const QList<Json>& users, int total = -1) {
    // Starts as an array rather than a null value, so book({}) still sends an empty list of rows.
    // A negative total stands for the number of users given: three users report a total of 3, an
    // empty book 0.
    Json rows = Json::array();
    for (int i = 0; i < users.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        rows.push_back({{"id", "c" + n}, {"user_id", "u" + n}, {"user", users[i]}});
    }
    return {{"status", true},
            {"message", "ok"},
            {"data", {{"data", rows}, {"meta", {{"total", total < 0 ? int(users.size()) : total}}}}}};
}

// Searches from the navigator's current widget, so the result is null while another page without a
// list view is on top. Ask again after navigation instead of keeping the pointer.
ListContactView* listView() {
    return find<ListContactView>("ListContactView");
}

// The editor of a kit text field (one line, or growing for the e-mail keyboard).
QWidget* editorOf(const char* field) {
    // Null when the current widget holds no such field. The editor, not the field around it, is
    // what the key events have to be sent to.
    auto* f = find<InputVeltaroText>(field);
    return f ? f->editor() : nullptr;
}

QString textOf(const char* field) {
    // A missing field gives a marker text instead of an empty string. Without it, a check that a
    // field is empty would also pass when the field isn't there.
    auto* f = find<InputVeltaroText>(field);
    return f ? f->text() : QStringLiteral("<no field>");
}

// Selects the editor's whole text, so that what is typed next replaces it.
void selectAll(QWidget* editor) {
    // The editor is one class or the other, so at most one of the two casts succeeds. A null
    // editor passes through both without effect.
    if (auto* l = qobject_cast<QLineEdit*>(editor)) l->selectAll();
    if (auto* p = qobject_cast<QPlainTextEdit*>(editor)) p->selectAll();
}

// True means that the button was found, not that it did anything: QAbstractButton::click() has no
// effect on a disabled button. The slots connected directly to the button have run by the time
// this returns.
bool click(const char* name) {
    auto* b = find<QAbstractButton>(name);
    if (!b) return false;
    b->click();
    return true;
}

// One entry for each list request, in the order the back end recorded them, so the result shows
// both how many loads ran and how far each one asked. A value that isn't a number counts as 0.
QList<int> pagingAsked(const FakeBackend* b) {
    QList<int> out;
    for (const auto& r : b->requestsTo(kIndex)) out << r.queryValue("q_paging").toInt();
    return out;
}

// The first row whose widget shows on screen.
int topRow(const AzListView* list) {
    // The point is in viewport coordinates, just under the top edge, so a row that is partly
    // scrolled off still counts as the top one. Where no row lies at that point the result is -1.
    return list->body()->indexAt(QPoint(5, 1)).row();
}

// A row counts as visible when any part of it overlaps the viewport. A row scrolled out has its
// rectangle outside the viewport, and a row number past the end gives an empty rectangle, so both
// come out false.
bool rowVisible(const AzListView* list, int row) {
    const SuspensionView* v = list->body();
    return v->visualRect(v->model()->index(row, 0)).intersects(v->viewport()->rect());
}

// Presses letter `i` of the index bar ("A" is 0, "#" is 26).
void pressLetter(AzListView* list, int i) {
    // Takes each letter to be 16 pixels high, counted from the top of the bar, and presses 3
    // pixels into it: "D" (3) is pressed at y = 51 and "#" (26) at y = 419. A change of the letter
    // height in the bar must be followed here.
    BaseIndexBar* bar = list->indexBar()->bar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 16 * i + 3));
}

}  // namespace

// Each test gets a fresh back end, session and navigation stack, while one window serves the whole
// run. Replies have to be scripted before the action that sends their request; for the contact
// list that means before the route is opened.
class ContactScreenTest : public QObject {
    Q_OBJECT
    Rig rig;
    // Not owned: init() copies the pointer from the rig, whose stop() deletes the object. Use it
    // only between init() and cleanup().
    FakeBackend* backend = nullptr;
    // Outlives the single tests, so init() has to connect it to the navigator and the snackbars
    // again after the rig has reset them.
    Window screen;

    // Opens the route and waits up to five seconds for the first list load to end. The outcome of
    // the wait is dropped, so after a timeout the controller comes back still loading and the
    // caller's next check has to catch it. Null when no controller is registered.
    ContactController* openLoaded(const QVariantMap& args = {}) {
        ContactController* c = open(args);
        if (c) (void)qbtest::waitFor([c] { return !c->isLoadingList(); }, 5000);
        return c;
    }
    // Opens the contact as a click on its row does, and waits for its page.
    ContactDetail* openContact(ContactController* c, const QString& id) {
        // The task returned here is dropped, as QCoro starts a coroutine at once and lets it run
        // on without its task object. The wait below looks for any contact page: if one is already
        // on top, it ends immediately and returns that page, so go back to the list before opening
        // a second contact.
        ListContactView::openContact(c, id);
        (void)qbtest::waitFor([] { return find<ContactDetail>("ContactDetail") != nullptr; }, 5000);
        return find<ContactDetail>("ContactDetail");
    }

private slots:
    // Runs once before the tests. If the window isn't exposed, the check fails here and Qt Test
    // runs none of the test functions.
    void initTestCase() { QVERIFY(screen.show()); }
    // Closing detaches the navigator from the window's pages and overlay before the window is
    // deleted, so the navigator keeps no pointers into it.
    void cleanupTestCase() { screen.close(); }
    void init() {
        // The order matters: starting the rig resets the navigator and the snackbars, so attaching
        // the window first would be undone. The address of the back end also has to be set before
        // a page sends its first request.
        QVERIFY(rig.start(this));
        backend = rig.backend;
        screen.attach();
    }
    void cleanup() {
        // Resetting the navigator and the registry may leave objects waiting in deleteLater(). No
        // event loop is sure to run between two tests, so those deletions are carried out here and
        // nothing of this test reaches into the next one.
        rig.stop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- List states ----

    void loadingShowsPlaceholdersAndHoldsTheWayBack() {
        // The reply is delayed, which keeps the list in its loading state while the placeholders
        // and the way back are looked at.
        backend->on("GET", kIndex, ScriptedReply::json(book({person("Ani", {}, {}, "ani@x.co")}), 200, 300));
        ContactController* c = open();
        QVERIFY(c && c->isLoadingList());
        QCOMPARE(listView()->bodyState(), QStringLiteral("loading"));
        QCOMPARE(find("contactLoading")->findChildren<ShimmerRowPlaceholder*>().size(), 15);
        auto& nav = qb::Navigator::instance();
        // Both ways back are tried during the load, the button in the bar and the navigator's own
        // call, and neither may leave the route. The same button works further down, once the load
        // has ended, so it is the loading state that holds it.
        find<QToolButton>("appBarBack")->click();
        nav.back();
        QCOMPARE(nav.currentName(), QStringLiteral("/contact"));
        QTRY_VERIFY(!c->isLoadingList());
        QCOMPARE(listView()->bodyState(), QStringLiteral("list"));
        find<QToolButton>("appBarBack")->click();
        QCOMPARE(nav.currentName(), QStringLiteral("/home"));
    }

    void emptyBookShowsTheEmptyStateWithItsOwnButton() {
        // A book without users reports a total of 0, and that is what brings up the empty state.
        backend->onJson("GET", kIndex, book({}));
        ContactController* c = openLoaded();
        QVERIFY(c);
        QCOMPARE(listView()->bodyState(), QStringLiteral("empty"));
        // The usual button still exists in this state but is hidden. find() also returns hidden
        // widgets, so visibility is what has to be checked, not whether a widget is found.
        QVERIFY(!find("contactAddButton")->isVisible());
        QVERIFY(find("contactEmptyAddButton")->isVisible());
        find<QAbstractButton>("contactEmptyAddButton")->click();
        QVERIFY(find<AddContactDialog>("addContactDialog"));
    }

    void searchRunsOnTheMagnifierAndAgainAfterReloads() {
        backend->onJson("GET", kIndex,
                        book({person("Ani", {}, "Lestari", "ani@x.co"), person("Budi", {}, "Wijaya", "budi@x.co"),
                              person("Citra", {}, {}, "citra.wijaya@x.co")}));
        ContactController* c = openLoaded();
        QVERIFY(c);
        InputVeltaroSufix* search = listView()->search();
        // Typed in capitals on purpose: the match ignores case in the name as well as in the
        // e-mail.
        QTest::keyClicks(search->editor(), "WIJAYA");
        QCOMPARE(c->contactSearchList.size(), 3);  // typing alone filters nothing
        search->searchButton()->click();
        QCOMPARE(c->contactSearchList.size(), 2);  // "Budi Wijaya" by name, Citra by e-mail
        QCOMPARE(listView()->list()->body()->model()->rowCount(), 2);
        find<QAbstractButton>("contactMenuList")->click();  // reloads the book
        // Waits for the second request before looking at the loading flag, so the check can't be
        // satisfied by the first load. The reload brings back all three users, and a count of 2
        // afterwards shows that the search was applied to the new rows too.
        QTRY_COMPARE(backend->requestsTo(kIndex).size(), 2);
        QTRY_VERIFY(!c->isLoadingList());
        QCOMPARE(c->contactSearchList.size(), 2);

        // A search without a match isn't an empty book: the body stays in the "list" state with no
        // rows, and the usual button to add a contact remains on show.
        search->editor()->clear();
        QTest::keyClicks(search->editor(), "zzz");
        search->searchButton()->click();
        QCOMPARE(listView()->bodyState(), QStringLiteral("list"));
        QCOMPARE(listView()->list()->body()->model()->rowCount(), 0);
        QVERIFY(find("contactAddButton")->isVisible());
    }

    // ---- Rows ----

    void rowTitles_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("title");
        // person() still sends the name "Dwi Santoso" for this user. The e-mail as title shows
        // that a missing first name decides, and that the joined name isn't used in its place.
        QTest::newRow("no first name: the e-mail") << "" << "Dwi" << "Santoso" << "row@x.co";
        QTest::newRow("first and last") << "Ani" << "" << "Lestari" << "Ani Lestari";
        QTest::newRow("all three") << "Ani" << "Dwi" << "Lestari" << "Ani Dwi Lestari";
        QTest::newRow("no last name") << "Ani" << "Dwi" << "" << "Ani Dwi";
        QTest::newRow("first name only") << "Ani" << "" << "" << "Ani";
    }
    void rowTitles() {
        QFETCH(QString, first);
        QFETCH(QString, middle);
        QFETCH(QString, last);
        QFETCH(QString, title);
        backend->onJson("GET", kIndex, book({person(first, middle, last, "row@x.co")}));
        QVERIFY(openLoaded());
        // The row's tile may not exist yet when the load ends, so this waits for it instead of
        // reading it at once.
        QTRY_VERIFY(listView()->tileAt(0));
        QCOMPARE(listView()->tileAt(0)->title()->text(), title);
    }

    void headersOnTheFirstRowOfEachLetter() {
        // Sent out of order and with a lower-case name. Sorted, "Ani" and "agus" share the letter
        // A in rows 0 and 1, and "Bayu" follows in row 2. Headers therefore stand on rows 0 and 2,
        // and the small "a" opens no group of its own.
        backend->onJson("GET", kIndex,
                        book({person("Bayu", {}, {}, "b@x.co"), person("Ani", {}, {}, "a@x.co"),
                              person("agus", {}, {}, "g@x.co")}));
        QVERIFY(openLoaded());
        QTRY_VERIFY(listView()->tileAt(2));
        QList<bool> headers;
        QStringList texts;
        for (int i = 0; i < 3; ++i) {
            QLabel* h = listView()->tileAt(i)->header();
            headers << (h != nullptr);
            if (h) texts << h->text();
        }
        QCOMPARE(headers, (QList<bool>{true, false, true}));
        QCOMPARE(texts, (QStringList{"A", "B"}));
    }

    void indexBarJumpsToTheFirstContactOfALetter() {
        // Forty contacts in four groups whose places are known: "Adi" takes rows 0 to 11, "Budi"
        // 12 to 23, "Dewi" 24 to 35, and the names that begin with "#" come last in rows 36 to 39.
        // The numbers checked below follow from these counts.
        QList<Json> users;
        for (const char* first : {"Adi", "Budi", "Dewi"})
            for (int i = 0; i < 12; ++i)
                users << person(QString::fromLatin1(first), {}, QString::number(i), QStringLiteral("%1%2@x.co").arg(first).arg(i));
        for (int i = 0; i < 4; ++i) users << person("#" + QString::number(i), {}, {}, QStringLiteral("h%1@x.co").arg(i));
        backend->onJson("GET", kIndex, book(users));
        QVERIFY(openLoaded());
        AzListView* list = listView()->list();
        QTRY_VERIFY(list->body()->isVisible());
        QVERIFY(list->indexBar()->isVisible());
        QCOMPARE(topRow(list), 0);

        // The first "Dewi" is row 24, after two groups of twelve, and the jump puts it at the top
        // of the view.
        pressLetter(list, 3);  // "D"
        QCOMPARE(topRow(list), 24);
        // Kept to show that a letter without contacts leaves the list exactly where it was, rather
        // than moving it to a neighbouring letter.
        const int at = list->body()->verticalScrollBar()->value();
        pressLetter(list, 2);  // "C": nobody
        QCOMPARE(list->body()->verticalScrollBar()->value(), at);
        pressLetter(list, 26);  // "#"
        // Row 36 starts the last group, with only three rows after it, so the list may end before
        // this row can reach the top. It is enough that the row is visible.
        QVERIFY(rowVisible(list, 36));
        QTRY_VERIFY(listView()->tileAt(36));
        QCOMPARE(listView()->tileAt(36)->header()->text(), QStringLiteral("#"));
        QCOMPARE(backend->requestsTo(kIndex).size(), 1);  // all loaded: the last row asks nothing
    }

    void lastRowGrowsTheListAgainstTheDemoBook() {
        // The demo book holds 40 contacts and answers q_paging n with up to n + 15 of them.
        ContactController* c = openLoaded();
        // The three loads run like this: q_paging 0 brings 15 contacts, 15 brings 30, and 30 would
        // allow 45 but the book ends at 40. After that the list is complete and must ask for
        // nothing more.
        QVERIFY(c);
        QCOMPARE(pagingAsked(backend), (QList<int>{0}));
        QCOMPARE(c->contactList.size(), 15);
        AzListView* list = listView()->list();
        list->body()->scrollToBottom();
        // The request is awaited before the loading flag. Straight after scrolling the flag could
        // still be down because the next load hasn't begun.
        QTRY_COMPARE(pagingAsked(backend), (QList<int>{0, 15}));
        QTRY_VERIFY(!c->isLoadingList());
        QCOMPARE(c->contactList.size(), 30);
        // The reload keeps the user at the row reached, not back at the top.
        QTRY_VERIFY(rowVisible(list, 14));
        QVERIFY(topRow(list) > 0);

        // The user scrolls on to the end (again, should the restore come after a first move).
        auto toEnd = [list] {
            // Returns true so that it can stand in a QTRY_VERIFY condition. The condition is
            // evaluated again on each poll, and the scroll comes before the check to its right, so
            // the list is pushed to the end repeatedly until the check holds.
            list->body()->scrollToBottom();
            return true;
        };
        QTRY_VERIFY(toEnd() && pagingAsked(backend).size() == 3);
        QCOMPARE(pagingAsked(backend), (QList<int>{0, 15, 30}));
        QTRY_VERIFY(!c->isLoadingList());
        QCOMPARE(c->contactList.size(), 40);
        QTRY_VERIFY(toEnd() && listView()->tileAt(39));
        // Row 39 is the last of the 40 and has just been reached. Pending events get a turn before
        // the requests are compared again, as showing this row must not start a fourth load.
        QCoreApplication::processEvents();
        QCOMPARE(pagingAsked(backend), (QList<int>{0, 15, 30}));
    }

    void clickingARowOpensItsPageWithLinksAndAddressesLoading() {
        // book() numbers its rows from 1, so this contact has the id "c1". The detail reply and
        // the link and address paths below depend on that id.
        backend->onJson("GET", kIndex, book({person("Ani", {}, "Lestari", "ani@x.co")}));
        backend->onJson("GET", "/api/v1/contact/c1/show",
                        {{"status", true}, {"data", {{"id", "c1"}, {"type", "Personal"}, {"relation", "Associate"},
                                                     {"user", person("Ani", {}, "Lestari", "ani@x.co")}}}});
        ContactController* c = openLoaded();
        QTRY_VERIFY(listView()->tileAt(0));
        ContactListTile* tile = listView()->tileAt(0);
        // Sends a real mouse click to the tile instead of calling openContact(), so the link
        // between the row and the opener is tested as well.
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        QTRY_VERIFY(find<ContactDetail>("ContactDetail"));
        QCOMPARE(c->contact().contactId(), QStringLiteral("c1"));
        QCOMPARE(find<QLabel>("contactDetailName")->text(), QStringLiteral("Ani Lestari"));
        // The opener loads both lists; the tab shown ("Contact Link") loads its own once more.
        QTRY_COMPARE(backend->requestsTo("/api/v1/contact/link/index/c1").size(), 2);
        QTRY_COMPARE(backend->requestsTo("/api/v1/contact/address/index/c1").size(), 1);
    }

    // ---- "Add Contact" ----

    void addDialogOpensEmpty() {
        ContactController* c = openLoaded();
        // Fills the controller with leftovers of an earlier entry: both texts, the chosen user and
        // picture, the type and the found mark. The controller outlives the dialog, so opening the
        // dialog has to clear all of them, or the next contact could be saved with the user of the
        // last one.
        c->emailController.current()->setText(QStringLiteral("old@x.co"));
        c->aliasController.current()->setText(QStringLiteral("Old"));
        c->selectedUserId = QStringLiteral("7");
        c->selectedUserPicture = QStringLiteral("https://x.co/p.png");
        c->contactType = QStringLiteral("Entity");
        c->isEmailFound = true;
        QVERIFY(click("contactAddButton"));
        QVERIFY(find<AddContactDialog>("addContactDialog"));
        QVERIFY(textOf("addContactEmail").isEmpty());
        QVERIFY(textOf("addContactName").isEmpty());
        QVERIFY(c->selectedUserId().isEmpty() && c->selectedUserPicture().isEmpty() && c->contactType().isEmpty());
        // A dropdown with nothing chosen gives an invalid QVariant, which differs from a chosen
        // but empty text.
        QVERIFY(!find<DropdownVeltaro>("addContactType")->currentValue().isValid());
        QLabel* mark = find<QLabel>("addContactEmailMark");
        QVERIFY(mark->isVisible());
        QCOMPARE(mark->property("found").toBool(), false);
        QVERIFY(find("addContactPlaceholder"));
    }

    void lookupRunsOnEachChangeThatHoldsAnAddress() {
        ContactController* c = openLoaded();
        QVERIFY(click("contactAddButton"));
        QWidget* email = editorOf("addContactEmail");
        QTest::keyClicks(email, "maya@x");
        QVERIFY(!c->isCheckingEmail());
        QTest::keyClicks(email, ".c");
        QVERIFY(!c->isCheckingEmail());
        QTest::keyClicks(email, "o");
        QVERIFY(c->isCheckingEmail());
        QTRY_VERIFY(!c->isCheckingEmail());
        QCOMPARE(backend->requestsTo(kFind).size(), 1);
        QCOMPARE(backend->requestsTo(kFind).last().formValue("email"), QStringLiteral("maya@x.co"));
        QCOMPARE(find<QLabel>("addContactEmailMark")->property("found").toBool(), false);

        // A user the demo knows, without a picture: found, the mark turns, the placeholder stays.
        selectAll(email);
        // Typed with capitals but sent in lower case. The text already looks like an address
        // before it is complete, so several look-ups may go out on the way; that is why the last
        // request is compared and not the number of them.
        QTest::keyClicks(email, "Maya.Kusuma@demo.quorbit.test");
        QTRY_VERIFY(!c->isCheckingEmail());
        QCOMPARE(backend->requestsTo(kFind).last().formValue("email"), QStringLiteral("maya.kusuma@demo.quorbit.test"));
        QVERIFY(c->isEmailFound());
        QCOMPARE(c->selectedUserId(), QStringLiteral("89"));
        QVERIFY(c->selectedUserPicture().isEmpty());
        QCOMPARE(find<QLabel>("addContactEmailMark")->property("found").toBool(), true);
        QTRY_VERIFY(find("addContactPlaceholder"));
    }

    void saveAddsTheFoundUserAndOpensTheNewContact() {
        ContactController* c = openLoaded();
        QVERIFY(click("contactAddButton"));
        QTest::keyClicks(editorOf("addContactName"), "Pak Agus");
        QTest::keyClicks(editorOf("addContactEmail"), sample::kAddBackEmail);
        // Both conditions are needed: the user was found, and no look-up is still under way for a
        // later key.
        QTRY_VERIFY(c->isEmailFound() && !c->isCheckingEmail());
        find<DropdownVeltaro>("addContactType")->choose(0);
        find<DropdownVeltaro>("addContactRelation")->choose(1);
        QVERIFY(click("dialogFilledButton"));
        QVERIFY(find<AddContactDialog>("addContactDialog"));  // open until the server has answered
        QTRY_VERIFY(find<ContactDetail>("ContactDetail"));
        QVERIFY(!find<AddContactDialog>("addContactDialog"));
        // The user id comes from the look-up and not from a field. The first type is "Personal"
        // and the second relation "Associate", matching choose(0) and choose(1), and the name
        // typed in the dialog travels as the alias.
        const RecordedRequest store = backend->requestsTo("/api/v1/contact/store").last();
        QCOMPARE(store.formValue("user_id"), QStringLiteral("88"));
        QCOMPARE(store.formValue("type"), QStringLiteral("Personal"));
        QCOMPARE(store.formValue("relation"), QStringLiteral("Associate"));
        QCOMPARE(store.formValue("alias"), QStringLiteral("Pak Agus"));
        QCOMPARE(lastMessage(), QStringLiteral("Contact Created Successfuly"));
        const QString id = c->contact().contactId();
        QVERIFY(!id.isEmpty());
        // The page shows the user's own name from the loaded detail, not the alias "Pak Agus" that
        // was typed.
        QCOMPARE(find<QLabel>("contactDetailName")->text(), QStringLiteral("Agus Pratama"));
        QTRY_COMPARE(backend->requestsTo("/api/v1/contact/link/index/" + id).size(), 2);
        QTRY_COMPARE(backend->requestsTo("/api/v1/contact/address/index/" + id).size(), 1);
    }

    // A refused or dropped store leaves the dialog with what was typed and says so once.
    void refusedAddKeepsTheDialogAsTyped_data() {
        QTest::addColumn<bool>("dropped");
        QTest::newRow("refused") << false;
        QTest::newRow("dropped") << true;
    }
    void refusedAddKeepsTheDialogAsTyped() {
        QFETCH(bool, dropped);
        // Takes the place of the demo book's own answer to a store. In the "refused" case that
        // answer stays, and the refusal comes from there.
        if (dropped) backend->on("POST", "/api/v1/contact/store", ScriptedReply::dropped());
        ContactController* c = openLoaded();
        QVERIFY(click("contactAddButton"));
        // Nobody has this address: "Save" sends an empty user id, which the server refuses.
        QTest::keyClicks(editorOf("addContactName"), "Pak Budi");
        QTest::keyClicks(editorOf("addContactEmail"), "nobody@x.co");
        QTRY_VERIFY(!c->isCheckingEmail());
        find<DropdownVeltaro>("addContactType")->choose(1);
        // Made after the look-up has ended, so the count covers the messages of "Save" alone. The
        // second argument of the signal, index 1, is the text.
        QSignalSpy messages(&qb::Alerts::instance(), &qb::Alerts::requested);
        QVERIFY(click("dialogFilledButton"));
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(1).toString(),
                 QStringLiteral("This contact has already been registered or selected user id is invalid."));
        // Asks for at least one store and not for exactly one, because a dropped request may reach
        // the back end more than once.
        QVERIFY(!backend->requestsTo("/api/v1/contact/store").isEmpty());
        QCOMPARE(backend->requestsTo("/api/v1/contact/store").last().formValue("user_id"), QString());
        QVERIFY(!c->isContactAdded());
        QVERIFY(find<AddContactDialog>("addContactDialog"));
        QCOMPARE(textOf("addContactName"), QStringLiteral("Pak Budi"));
        QCOMPARE(textOf("addContactEmail"), QStringLiteral("nobody@x.co"));
        QCOMPARE(c->contactType(), QStringLiteral("Entity"));
        QVERIFY(!find<ContactDetail>("ContactDetail"));
        // "Save" again sends the store again (the network stack may resend a dropped request).
        const qsizetype stores = backend->requestsTo("/api/v1/contact/store").size();
        QVERIFY(click("dialogFilledButton"));
        // The second message marks the end of the second attempt. Only then is the number of
        // stores compared, which has to have grown beyond the count taken before the click.
        QTRY_COMPARE(messages.size(), 2);
        QVERIFY(backend->requestsTo("/api/v1/contact/store").size() > stores);
        QVERIFY(find<AddContactDialog>("addContactDialog"));
    }

    void saveDuringALookUpAddsTheUserOfTheCurrentText() {
        // Answers at once, except for texts that begin with "maya", whose replies are delayed.
        // That leaves a span in which the field holds the new address while the controller still
        // has the user of the old one. A partly typed address finds nobody.
        backend->onHandler("POST", kFind, [](const RecordedRequest& r) {
            const QString email = r.formValue("email");
            const bool maya = email.startsWith(u"maya");
            Json users = Json::array();
            if (email == QLatin1String(sample::kAddBackEmail)) users.push_back({{"id", "88"}, {"email", email.toStdString()}});
            if (email == u"maya.kusuma@demo.quorbit.test") users.push_back({{"id", "89"}, {"email", email.toStdString()}});
            return ScriptedReply::json({{"status", true}, {"data", {{"data", users}}}}, 200, maya ? 200 : 0);
        });
        ContactController* c = openLoaded();
        QVERIFY(click("contactAddButton"));
        QWidget* email = editorOf("addContactEmail");
        QTest::keyClicks(email, sample::kAddBackEmail);
        QTRY_VERIFY(c->isEmailFound() && !c->isCheckingEmail());
        selectAll(email);
        QTest::keyClicks(email, "maya.kusuma@demo.quorbit.test");
        // This check and the next one pin down the moment tested: a look-up is running, and the
        // chosen user is still 88. Without them the test could pass simply because the reply had
        // come early.
        QVERIFY(c->isCheckingEmail());
        QCOMPARE(c->selectedUserId(), QStringLiteral("88"));  // still the answer for the old text
        QVERIFY(click("dialogFilledButton"));
        QTRY_VERIFY(!backend->requestsTo("/api/v1/contact/store").isEmpty());
        // "Save" was clicked while 88 was still the chosen user, yet the store carries 89. It
        // therefore has to wait for the running look-up before it reads the user id.
        QCOMPARE(backend->requestsTo("/api/v1/contact/store").last().formValue("user_id"), QStringLiteral("89"));
        QTRY_VERIFY(find<ContactDetail>("ContactDetail"));
    }

    // ---- Route arguments ----

    void addContactArgumentOffersToAddThemBack() {
        const QString email = QString::fromLatin1(sample::kAddBackEmail);
        // The arguments alone open the dialog, without a click on a button. The e-mail is given by
        // the route, so the field is read-only, and the look-up has to start without any typing.
        ContactController* c = open({{"isNotif", "Add Contact"}, {"email", email}});
        QVERIFY(c);
        QTRY_VERIFY(find<AddContactDialog>("addContactDialog"));
        QCOMPARE(find<QLabel>("dialogHeading")->text(), QStringLiteral("Add them back to yours"));
        QVERIFY(find<InputVeltaroText>("addContactEmail")->isReadOnly());
        QCOMPARE(textOf("addContactEmail"), email);
        QTRY_VERIFY(c->isEmailFound());
        QCOMPARE(find<QLabel>("addContactEmailMark")->property("found").toBool(), true);
        QCOMPARE(backend->requestsTo(kFind).last().formValue("email"), email);
        QVERIFY(click("dialogFilledButton"));
        QTRY_VERIFY(find<ContactDetail>("ContactDetail"));
        QCOMPARE(find<QLabel>("contactDetailName")->text(), QStringLiteral("Agus Pratama"));
    }

    void addBackCancelLeavesTheList() {
        ContactController* c = open({{"isNotif", "Add Contact"}, {"email", QString::fromLatin1(sample::kAddBackEmail)}});
        QTRY_VERIFY(find<AddContactDialog>("addContactDialog"));
        // Lets the look-up finish first, so that the dialog is cancelled at rest and no late reply
        // mixes with the checks below.
        QTRY_VERIFY(!c->isCheckingEmail());
        QVERIFY(click("dialogOutlinedButton"));
        // Cancelling removes the dialog and nothing else: the list route stays on the stack above
        // the home page.
        QCOMPARE(qb::Navigator::instance().stackNames(), (QStringList{"/home", "/contact"}));
        QVERIFY(backend->requestsTo("/api/v1/contact/store").isEmpty());
    }

    void otherAddressOpensTheAddressTabAndClosesTheRouteWithIt() {
        ContactController* c = open({{"isNotif", "Other Address"}, {"contactId", "ct-u-16"}});
        QVERIFY(c);
        QTRY_VERIFY(find<ContactDetail>("ContactDetail"));
        // Index 1 is the "Address" tab. The controller and the tab bar are both checked, since the
        // page has to take its tab from the controller when it is built.
        QCOMPARE(c->controller()->index(), 1);
        QCOMPARE(find<ContactDetail>("ContactDetail")->content()->tabBar()->currentIndex(), 1);
        QCOMPARE(find<QLabel>("contactDetailName")->text(), QStringLiteral("Andi Saputra"));
        // The reverse of opening a contact by its row. The opener loads both lists once and the
        // tab on show loads its own again, which here makes two loads for the addresses and one
        // for the links.
        QTRY_COMPARE(backend->requestsTo("/api/v1/contact/address/index/ct-u-16").size(), 2);
        QTRY_COMPARE(backend->requestsTo("/api/v1/contact/link/index/ct-u-16").size(), 1);
        // The way back is held while the list loads, so the load has to end before the button is
        // used. One step back then closes the contact page together with the "/contact" route
        // beneath it.
        QTRY_VERIFY(!c->isLoadingList());
        find<QToolButton>("appBarBack")->click();
        QTRY_COMPARE(qb::Navigator::instance().stackNames(), QStringList{"/home"});
    }

    void anotherArgumentOnlyLoadsTheList() {
        ContactController* c = openLoaded({{"isNotif", "Something Else"}, {"email", "x@y.co"}});
        QVERIFY(c);
        // Gives anything queued by the route arguments a chance to run before checking that no
        // dialog or page was opened. The e-mail is passed along as well, to show that it starts no
        // look-up by itself.
        QCoreApplication::processEvents();
        QCOMPARE(qb::Navigator::instance().stackNames(), (QStringList{"/home", "/contact"}));
        QVERIFY(backend->requestsTo(kFind).isEmpty());
    }

    // ---- The contact page ----

    void nameLine_data() {
        QTest::addColumn<QString>("contactId");
        QTest::addColumn<QString>("name");
        QTest::newRow("no middle name") << "ct-u-16" << "Andi Saputra";
        QTest::newRow("all three") << "ct-u-17" << "Ayu Putri Lestari";
        QTest::newRow("first name only") << "ct-u-21" << "Eka";
        // The page leaves the name empty for this contact, whereas a row of the list falls back to
        // the e-mail when the first name is missing.
        QTest::newRow("no first name") << "ct-u-28" << "";
    }
    void nameLine() {
        QFETCH(QString, contactId);
        QFETCH(QString, name);
        ContactController* c = openLoaded();
        QVERIFY(openContact(c, contactId));
        QCOMPARE(find<QLabel>("contactDetailName")->text(), name);
        // Removing is offered for every contact.
        QVERIFY(find("contactRemove")->isVisible() && find("contactRemove")->isEnabled());
    }

    void editDialogKeepsTheEmailAndSendsEvenUnchanged() {
        ContactController* c = openLoaded();
        const QString id = QStringLiteral("ct-u-16");
        QVERIFY(openContact(c, id));
        // The header rows show the stored values once laid out.
        QTRY_COMPARE(find<FormList>("contactDetailEmail")->valueLabel()->text(), QStringLiteral("andi.saputra@example.co.id"));
        QVERIFY(!find<FormList>("contactDetailType")->valueLabel()->text().isEmpty());
        // Counted after the page has opened, so that one more at the end means the saved edit
        // loaded the detail again exactly once.
        const int shows = int(backend->requestsTo("/api/v1/contact/" + id + "/show").size());
        QVERIFY(click("contactEditProfile"));
        QCOMPARE(textOf("editContactEmail"), QStringLiteral("andi.saputra@example.co.id"));
        // Keys sent to the read-only editor must change nothing. This tests what the editor does,
        // and the flag is checked separately below.
        QTest::keyClicks(editorOf("editContactEmail"), "x");
        QCOMPARE(textOf("editContactEmail"), QStringLiteral("andi.saputra@example.co.id"));
        QVERIFY(find<InputVeltaroText>("editContactEmail")->isReadOnly());
        // Read from the dialog and left as it is. The update has to go out with this same type
        // even though nothing was changed.
        const QString type = find<DropdownVeltaro>("editContactType")->currentValue().toString();
        QVERIFY(click("dialogFilledButton"));
        QTRY_COMPARE(backend->requestsTo("/api/v1/contact/" + id + "/update").size(), 1);
        QCOMPARE(backend->requestsTo("/api/v1/contact/" + id + "/update").last().formValue("type"), type);
        QTRY_COMPARE(lastMessage(), QStringLiteral("Edit Contact Successfuly"));
        QTRY_COMPARE(backend->requestsTo("/api/v1/contact/" + id + "/show").size(), shows + 1);
    }

    void cancelKeepsTheUnsavedChoiceAndTheHeaderTheStoredOne() {
        ContactController* c = openLoaded();
        QVERIFY(openContact(c, QStringLiteral("ct-u-16")));
        const QString stored = find<FormList>("contactDetailType")->valueLabel()->text();
        // Picks whichever type isn't stored, so the test doesn't depend on the demo data: a stored
        // "Entity" gives "Personal", and anything else gives "Entity".
        const QString other = stored == u"Entity" ? QStringLiteral("Personal") : QStringLiteral("Entity");
        QVERIFY(click("contactEditProfile"));
        // choose() takes a position, so the type is looked up in the controller's list, whose
        // order has to match the entries of the dropdown.
        find<DropdownVeltaro>("editContactType")->choose(c->contactTypes.indexOf(other));
        QVERIFY(click("dialogOutlinedButton"));
        QVERIFY(!find("editContactDialog"));
        // Opened a second time to show that the choice outlived the cancelled dialog. The header
        // must still show the stored type, so the two can't be read from the same value.
        QVERIFY(click("contactEditProfile"));
        QCOMPARE(find<DropdownVeltaro>("editContactType")->currentValue().toString(), other);
        QVERIFY(click("dialogOutlinedButton"));
        QCOMPARE(find<FormList>("contactDetailType")->valueLabel()->text(), stored);
        QVERIFY(backend->requestsTo("/api/v1/contact/ct-u-16/update").isEmpty());
    }

    // The page stays until the server has removed its contact; a refusal or a dropped connection
    // leaves it as it was, with one red snackbar.
    void deleteLeavesThePageOnceTheServerHasRemovedTheContact_data() {
        QTest::addColumn<QString>("outcome");
        QTest::newRow("removed") << "removed";
        QTest::newRow("refused") << "refused";
        QTest::newRow("dropped") << "dropped";
    }
    void deleteLeavesThePageOnceTheServerHasRemovedTheContact() {
        QFETCH(QString, outcome);
        ContactController* c = openLoaded();
        const QString id = QStringLiteral("ct-u-16");
        const QString path = "/api/v1/contact/" + id + "/delete";
        // A refusal is an answer whose status is false, while a dropped connection gives no answer
        // at all. The page has to treat both alike.
        if (outcome == u"dropped") backend->on("DELETE", path, ScriptedReply::dropped());
        else backend->onJson("DELETE", path, {{"status", outcome == u"removed"}, {"message", "Contact deleted"}});
        // Keeps the answer back until releaseAll(), so the state between the confirmation and the
        // answer can be examined without a race.
        backend->hold("DELETE", path);
        QVERIFY(openContact(c, id));
        AlertVeltaro::validSnackBar(QStringLiteral("showing"));  // a snackbar must not take a step
        QVERIFY(click("contactRemove"));
        QCOMPARE(find<QLabel>("dialogTitle")->text(), QStringLiteral("Delete Contact"));
        QCOMPARE(find<QLabel>("dialogDesc")->text(), QStringLiteral("Are you sure to delete this contact ?"));
        // Created after the snackbar raised above, so that one isn't counted among the messages of
        // the delete.
        QSignalSpy messages(&qb::Alerts::instance(), &qb::Alerts::requested);
        const qsizetype loads = backend->requestsTo(kIndex).size();
        auto& nav = qb::Navigator::instance();
        // Taken while the confirmation is still open and compared after it has closed. The id
        // therefore has to be that of the page beneath the dialog.
        const int page = nav.currentPageRouteId();
        QVERIFY(click("dialogFilledButton"));
        // One held request means that the delete has reached the back end and is waiting there.
        QTRY_COMPARE(backend->heldCount(), qsizetype(1));
        // The dialog has gone; the page waits for the answer.
        QCOMPARE(nav.currentPageRouteId(), page);
        QVERIFY(find<ContactDetail>("ContactDetail"));
        QCOMPARE(messages.size(), 0);
        // Holding ends first, so that requests sent from now on are answered directly;
        // releaseAll() then lets the waiting answer go.
        backend->stopHolding();
        backend->releaseAll();
        QTRY_COMPARE(messages.size(), 1);
        if (outcome == u"removed") {
            QCOMPARE(messages.at(0).at(1).toString(), QStringLiteral("Delete Contact Successfuly"));
            QTRY_COMPARE(nav.stackNames(), (QStringList{"/home", "/contact"}));
            QTRY_COMPARE(backend->requestsTo(kIndex).size(), loads + 1);  // the book reloads after the delete
        } else {
            QCOMPARE(messages.at(0).at(1).toString(), QStringLiteral("Delete Contact Unsuccessful"));
            QCOMPARE(nav.currentPageRouteId(), page);
            QVERIFY(find<ContactDetail>("ContactDetail"));
            // After a failure the book isn't loaded again, so the number of list requests is the
            // same as before the confirmation.
            QCOMPARE(backend->requestsTo(kIndex).size(), loads);
        }
    }

    // A failed detail load after a successful one opens no page; Delete then reaches only the id
    // of the contact the page shows.
    void aFailedDetailOpensNoPageAndDeleteKeepsToTheContactShown() {
        ContactController* c = openLoaded();
        const QString shown = QStringLiteral("ct-u-16");
        QVERIFY(openContact(c, shown));
        auto& nav = qb::Navigator::instance();
        const QStringList stack = nav.stackNames();
        const int top = nav.currentPageRouteId();
        backend->on("GET", "/api/v1/contact/ct-gone/show", ScriptedReply::json({{"message", "Server Error"}}, 500));
        // The openContact() helper of this class can't be used here: it waits for a contact page,
        // and one is already on top. The flag tells when the opener itself has finished.
        bool done = false;
        // The coroutine uses what the lambda captured after it has been suspended, so the lambda
        // is a named local that stays alive until the flag is set. Calling it as a temporary would
        // leave those captures dangling.
        auto opening = [&]() -> QCoro::Task<> {
            co_await ListContactView::openContact(c, QStringLiteral("ct-gone"));
            done = true;
        };
        auto running = opening();
        QTRY_VERIFY(done);
        QCOMPARE(nav.stackNames(), stack);
        QCOMPARE(nav.currentPageRouteId(), top);
        // The failed load must replace neither the detail nor the id. If just the id had moved on
        // to "ct-gone", the delete below would be sent for a contact the page doesn't show.
        QCOMPARE(c->contact().contactDetail().id.value_or(QString()), shown);
        QCOMPARE(c->contact().contactId(), shown);
        QVERIFY(click("contactRemove"));
        QVERIFY(click("dialogFilledButton"));
        QTRY_COMPARE(backend->requestsTo("/api/v1/contact/" + shown + "/delete").size(), 1);
        QVERIFY(backend->requestsTo("/api/v1/contact/ct-gone/delete").isEmpty());
    }

    void tabsFollowTheControllerAcrossContacts() {
        ContactController* c = openLoaded();
        ContactDetail* page = openContact(c, QStringLiteral("ct-u-16"));
        QVERIFY(page);
        QTabBar* tabs = page->content()->tabBar();
        QCOMPARE(tabs->tabText(0), QStringLiteral("Contact Link"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Address"));
        QCOMPARE(page->content()->bodies()->currentWidget()->objectName(), QStringLiteral("ContactContentContactLink"));
        // Changes the tab on the bar, as a user does, and expects the controller and the visible
        // body to follow.
        tabs->setCurrentIndex(1);
        QTRY_COMPARE(c->controller()->index(), 1);
        QCOMPARE(page->content()->bodies()->currentWidget()->objectName(), QStringLiteral("ContactContentAddress"));
        // Leaves the first page before the second contact is opened. The pointer to the old page
        // must not be used after this, so it is assigned anew below.
        find<QToolButton>("appBarBack")->click();
        QTRY_VERIFY(!find<ContactDetail>("ContactDetail"));
        page = openContact(c, QStringLiteral("ct-u-17"));
        QVERIFY(page);
        // The new page starts on "Address" because the controller kept index 1 from the first
        // contact. The bar and the bodies are compared separately, as one could follow without the
        // other.
        QCOMPARE(page->content()->tabBar()->currentIndex(), 1);
        QCOMPARE(page->content()->bodies()->currentIndex(), 1);
    }

    void leavingWhileAContactLoadsOpensNothing() {
        ContactController* c = openLoaded();
        // The delayed detail leaves time to go away from the route while the opener is still
        // waiting for it.
        backend->on("GET", "/api/v1/contact/ct-u-16/show",
                    ScriptedReply::json({{"status", true}, {"data", {{"id", "ct-u-16"}}}}, 200, 200));
        // A QPointer becomes null when its object is destroyed, which makes it possible to check
        // that the controller has really gone.
        QPointer<ContactController> guard = c;
        QCoro::Task<> opening = ListContactView::openContact(c, QStringLiteral("ct-u-16"));
        qb::Navigator::instance().offAllNamed("/home");
        // Carries out deletions that were put off by the change of route. The controller has to be
        // gone before the detail arrives, as that is the case under test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
        // Waits for the opener to run to its end after its controller has gone. The task is handed
        // over as a parameter and so lives in the coroutine's own frame; the lambda captures
        // nothing, so it doesn't matter that the lambda is a temporary.
        awaitTask([](QCoro::Task<> t) -> QCoro::Task<bool> {
            co_await std::move(t);
            co_return true;
        }(std::move(opening)));
        // The home page alone on the stack shows that the late detail opened no contact page over
        // it.
        QCOMPARE(qb::Navigator::instance().stackNames(), QStringList{"/home"});
    }
};

QB_TEST(ContactScreenTest)
#include "contact_screen_test.moc"
