// Writes PNGs of the contacts screen and the contact page on the demo book when
// QUORBIT_SCREENSHOT_DIR is set (run under Xvfb with QT_QPA_PLATFORM=xcb); skipped otherwise.
#include "contact_fixture.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/molekul/contact/view/list_contact_view.h"
#include "platform/main_window.h"
#include "shot_size.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QDir>

using namespace contactfixture;

// Walks the contacts page through its loading, filled, empty and dialog states and saves a picture
// at each stop. One main window is built in initTestCase and reused by all the tests, while init
// starts a fresh rig for each test and points the navigator and the alerts at that window. Each
// test waits on controller state or on a named widget, then calls shoot, which adds a settling
// delay before it grabs. With no output directory the window stays null, and init skips before
// anything uses it.
class ContactScreenshots : public QObject {
    Q_OBJECT
    Rig rig;
    qb::MainWindow* window = nullptr;
    QString dir;

    // A failed save marks the test as failed but returns only from this helper, so the calling
    // test carries on to its next picture.
    void shoot(const QString& name) {
        QTest::qWait(700);  // let shimmers, pictures and dialogs settle before grabbing
        QVERIFY(window->grab().save(QDir(dir).filePath("contact_" + name + ".png")));
    }
    // A button that is not found is passed over silently, so the following picture then shows
    // whatever was already on screen.
    static void press(const char* name) {
        if (auto* b = find<QAbstractButton>(name)) b->click();
    }
    // Keys go to the inner editor and are added to the text already there; a field must be emptied
    // first when its content is to be replaced.
    static void type(const char* field, const QString& text) {
        if (auto* f = find<InputVeltaroText>(field))
            QTest::keyClicks(f->editor(), text);
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        installRoutes();
        window = new qb::MainWindow;
        window->setUpAndShow();
        window->resize(qbtest::shotSize(QSize(1366, 800)));
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR not set");
        QVERIFY(rig.start(this));
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        AlertVeltaro::install();
        AlertVeltaro::instance().setHost(window->overlay());
    }
    void cleanup() {
        if (!dir.isEmpty()) rig.stop();
    }
    void cleanupTestCase() {
        // The navigator outlives this test, so it lets go of the window's page and overlay widgets
        // before they are deleted.
        qb::Navigator::instance().attach(nullptr, nullptr);
        delete window;
    }

    void loading() {
        // The reply is held back for 1500 ms, so a grab about 300 ms after opening still catches
        // the list loading. The grab is made directly because shoot would use up another 700 ms of
        // that margin.
        rig.backend->on("GET", kIndex, ScriptedReply::json(sample::contactBook(15), 200, 1500));
        ContactController* c = open();
        QVERIFY(c);
        QTest::qWait(300);
        QVERIFY(window->grab().save(QDir(dir).filePath("contact_loading.png")));
        // Lets the delayed reply arrive before cleanup stops the rig.
        QTRY_VERIFY(!c->isLoadingList());
    }

    void listStates() {
        ContactController* c = open();
        QVERIFY(c);
        QTRY_VERIFY(!c->isLoadingList());
        shoot("list");
        press("contactAddButton");
        type("addContactName", QStringLiteral("Pak Agus"));
        type("addContactEmail", QString::fromLatin1(sample::kAddBackEmail));
        QTRY_VERIFY(c->isEmailFound());
        shoot("add_found");
        // Without this the second address would be typed onto the end of the first one.
        if (auto* f = find<InputVeltaroText>("addContactEmail")) f->setText(QString());
        type("addContactEmail", QStringLiteral("nobody@example.co.id"));
        // The earlier address left the found flag set, so the end of the look-up is not enough on
        // its own: the flag must have dropped too.
        QTRY_VERIFY(!c->isCheckingEmail() && !c->isEmailFound());
        shoot("add_not_found");
        press("dialogOutlinedButton");

        ListContactView::openContact(c, QStringLiteral("ct-u-17"));
        QTRY_VERIFY(find("ContactDetail"));
        shoot("detail");
        press("contactEditProfile");
        shoot("edit_dialog");
        press("dialogOutlinedButton");
        press("contactRemove");
        shoot("remove_dialog");
        press("dialogOutlinedButton");
    }

    void addBack() {
        // The route's arguments alone bring up the dialog and start the look-up; nothing is typed
        // here.
        ContactController* c =
            open({{"isNotif", "Add Contact"}, {"email", QString::fromLatin1(sample::kAddBackEmail)}});
        QTRY_VERIFY(c && c->isEmailFound());
        shoot("add_back");
        press("dialogOutlinedButton");
    }

    void tabs() {
        ContactController* c = open();
        QTRY_VERIFY(c && !c->isLoadingList());
        ListContactView::openContact(c, sample::contactWithAddressesAndLinks());
        QTRY_VERIFY(find("ContactDetail"));
        QTRY_VERIFY(!c->contact().contactLinkList.isEmpty());
        shoot("links");
        press("ContactContentContactLinkAdd");
        // The link types may arrive after the dialog has opened, and the picture should show the
        // dialog with its types loaded.
        QTRY_VERIFY(!c->linkTypeList.isEmpty());
        shoot("link_add_dialog");
        press("dialogOutlinedButton");
        if (auto* edit = find<QAbstractButton>("contactLinkEdit")) edit->click();
        shoot("link_edit_dialog");
        press("dialogOutlinedButton");
        press("contactLinkDelete");
        shoot("link_delete_dialog");
        press("dialogOutlinedButton");

        c->controller()->jumpTo(1);
        QTRY_VERIFY(!c->contact().contactAddressList.isEmpty());
        shoot("addresses");
        press("ContactContentAddressAdd");
        type("contactAddressName", QStringLiteral("Gudang Cikarang"));
        type("contactAddressPicField", QStringLiteral("Pak Dimas"));
        type("contactAddressPhoneField", QStringLiteral("0218934100"));
        // Coordinates are typed with a decimal comma, which the field accepts; "-6,2" for instance
        // is sent as "-6.2".
        type("contactAddressLatitude", QStringLiteral("-6,2884"));
        type("contactAddressLongitude", QStringLiteral("107,1530"));
        type("contactAddressArea", QStringLiteral("1234567"));
        type("contactAddressAddress", QStringLiteral("Kawasan Industri Jababeka Blok C12, Cikarang"));
        shoot("address_add_dialog");
        press("dialogOutlinedButton");
        if (auto* edit = find<QAbstractButton>("contactAddressEdit")) edit->click();
        shoot("address_edit_dialog");
        press("dialogOutlinedButton");
        press("contactAddressDelete");
        shoot("address_delete_dialog");
        press("dialogOutlinedButton");
        // Leaves the first contact's page, so that the wait for "ContactDetail" below cannot be
        // met by the old page.
        qb::Navigator::instance().pop();

        // A contact with neither links nor addresses.
        ListContactView::openContact(c, QStringLiteral("ct-u-16"));
        QTRY_VERIFY(find("ContactDetail"));
        shoot("addresses_empty");
        // The chosen tab carries over from one contact to the next, so this contact opened on
        // addresses and the links have to be selected.
        c->controller()->jumpTo(0);
        shoot("links_empty");
    }

    void addForCaller() {
        ContactController* c = open({{"isNotif", "Add Contact CRM"}});
        QTRY_VERIFY(c && find("addContactDialog"));
        type("addContactName", QStringLiteral("Ibu Baru"));
        type("addContactEmail", QStringLiteral("baru.orang@example.co.id"));
        QTRY_VERIFY(!c->isCheckingEmail());
        shoot("add_crm_unregistered");
        if (auto* f = find<InputVeltaroText>("addContactEmail")) f->setText(QString());
        type("addContactEmail", QString::fromLatin1(sample::kAddBackEmail));
        QTRY_VERIFY(c->isEmailFound());
        shoot("add_crm_found");
        press("dialogHeadingClose");
    }

    void emptyBook() {
        rig.backend->onJson("GET", kIndex,
                            {{"status", true}, {"data", {{"data", qb::Json::array()}, {"meta", {{"total", 0}}}}}});
        ContactController* c = open();
        QTRY_VERIFY(c && !c->isLoadingList());
        shoot("empty");
    }
};

QB_TEST(ContactScreenshots)
#include "contact_screenshots_test.moc"
