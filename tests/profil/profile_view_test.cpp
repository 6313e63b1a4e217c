/*
 * Checks the profile screen through its widgets: the profile card, the tabs, the edit, delete and
 * logout dialogs and the address tab. open() registers the profile reply and then navigates, tests
 * press buttons found by object name, and results are read from the navigator's stack, the
 * controller and the requests recorded by the fake back end. An edit button loads the profile
 * again before its dialog appears, so tests wait for the dialog on the stack instead of looking
 * for its inputs at once. Resize reloads are held back by a settle timer, which a test fires by
 * hand.
 */
#include "patience.h"
#include "infrastructure/component/atom/image/network_picture.h"
#include "infrastructure/component/atom/button/text_button_veltaro.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/formlist/form_list.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/molekul/profil/card_content_profil.h"
#include "infrastructure/component/molekul/profil/card_detail_profil.h"
#include "infrastructure/component/molekul/profil/profil_dialogs.h"
#include "infrastructure/component/molekul/profil/view/address_view.h"
#include "infrastructure/component/organism/profil/organism_profil.h"
#include "profil_fixture.h"
#include "settle.h"
#include "test_registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTimer>

using qb::Json;
using namespace profilfixture;

class ProfileViewTest : public QObject {
    Q_OBJECT
    Rig rig;

    // The reply is registered before navigating because opening the screen already loads it.
    // Filled roles are the sign that the profile has arrived; data without a roles key cannot give
    // it, so then the wait ends at once. The wait's result is ignored, and null means that another
    // widget is on top.
    ProfileScreen* open(const Json& data) {
        rig.profile(data);
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/profil");
        auto* screen = qobject_cast<ProfileScreen*>(nav.currentWidget());
        if (screen)
            qbtest::waitFor([&] { return !screen->controller()->roles().isEmpty() || !data.contains("roles"); }, 5000);
        return screen;
    }
    static QWidget* top() { return qb::Navigator::instance().currentWidget(); }
    // Searches the topmost widget alone, so the inputs and buttons of an open dialog are not mixed
    // up with those of the screen or dialog beneath it. Null when nothing is open or the name is
    // not found.
    template <class W = QWidget>
    static W* inTop(const QString& name) {
        return top() ? top()->findChild<W*>(name) : nullptr;
    }
    // On null, QVERIFY fails the test and returns from this helper, not from the calling test.
    static void click(QWidget* w) {
        QVERIFY(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    // Replaces the text of a one-line input as a user would.
    static void retype(InputVeltaroText* in, const QString& text) {
        auto* line = qobject_cast<QLineEdit*>(in->editor());
        QVERIFY(line);
        line->setFocus();
        line->selectAll();
        // Backspace on the selection clears the input even when text is empty, a case that
        // keyClicks() alone would leave unchanged.
        QTest::keyClick(line, Qt::Key_Backspace);
        if (!text.isEmpty()) QTest::keyClicks(line, text);
    }
    // Presses "Edit" of a card row and waits for the dialog that follows the reload.
    void openRowDialog(ProfileScreen* s, const char* row) {
        // The load count is read before the click; seeing it higher once the dialog is on the
        // stack shows that the row's edit button fetched the profile again.
        auto* r = s->findChild<FormList*>(QLatin1String(row));
        QVERIFY(r && r->editButton());
        const int loads = rig.requests(kProfilePath);
        click(r->editButton());
        QTRY_COMPARE(qb::Navigator::instance().stackNames().last(), QStringLiteral("dialog"));
        QVERIFY(rig.requests(kProfilePath) > loads);
    }

private slots:
    // The delay is static and set before a screen exists, so it holds for the tests that follow.
    // One day is 86,400,000 ms, which fits an int.
    void initTestCase() {
        installRoutes();
        // Resizes never settle by themselves here: a test runs the settle timer when it means to.
        CardContentProfil::setResizeSettleMs(24 * 60 * 60 * 1000);
    }
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    // 1230 and 1231 sit on either side of the limit: 1230 still gives 3 shares, one pixel more
    // gives 2.
    void detailShares_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("shares");
        QTest::newRow("1230") << 1230 << 3;
        QTest::newRow("1231") << 1231 << 2;
        QTest::newRow("1024") << 1024 << 3;
    }
    void detailShares() {
        QFETCH(int, width);
        QFETCH(int, shares);
        QCOMPARE(OrganismProfil::detailShares(width), shares);
        OrganismProfil organism(nullptr);
        organism.resize(width, 700);
        organism.show();
        QTRY_COMPARE(organism.currentDetailShares(), shares);
    }

    void cardShowsProfile() {
        ProfileScreen* s = open(fullProfile());
        QVERIFY(s);
        QTRY_COMPARE(s->findChild<QLabel*>("profileName")->text(), QStringLiteral("Sari Wulandari"));
        QTRY_COMPARE(s->findChild<FormList*>("dateOfBirthRow")->valueLabel()->text(), QStringLiteral("03 February 1990"));
        QCOMPARE(s->findChild<FormList*>("rolesRow")->valueLabel()->text(), QStringLiteral("Sales"));
        auto* picture = s->findChild<NetworkPicture*>("profilePicture");
        QVERIFY(picture && !picture->hasPicture());
        QCOMPARE(picture->cacheGroup(), QStringLiteral("Profil"));
        for (const auto& r : rig.backend->requests()) QVERIFY(!r.path.contains(QLatin1String("null")));
    }

    void tabsLoadWhenShown() {
        ProfileScreen* s = open(fullProfile());
        QVERIFY(s);
        // The controller's opening load and the "Address" tab's own.
        QTRY_COMPARE(rig.requests(kProfilePath), 2);
        auto* bar = s->findChild<QTabBar*>("profileTabs");
        QVERIFY(bar);
        QCOMPARE(bar->count(), 4);
        QCOMPARE(bar->tabText(2), QStringLiteral("Upgrade Request"));
        QCOMPARE(bar->currentIndex(), 0);
        QVERIFY(s->findChild<AddressView*>());
    }

    // Counts profile loads from a base taken after the opening has calmed down: choosing tab 0
    // again gives base + 1, tab 3 adds none, tab 0 gives base + 2, and a burst of resizes adds one
    // more when the timer fires, base + 3.
    void chosenTabAgainAndResizeRepeatLoad() {
        ProfileScreen* s = open(fullProfile());
        QVERIFY(s);
        s->resize(1280, 800);
        s->show();
        QTRY_VERIFY(rig.requests(kProfilePath) >= 2);
        auto* settleTimer = s->findChild<QTimer*>("resizeSettle");
        QVERIFY(settleTimer);
        // The first layout's resizes settle.
        QVERIFY(qbtest::settle());
        // A timer started by the first layout would otherwise add its reload after the base is
        // read.
        if (settleTimer->isActive()) qbtest::tick(settleTimer);
        QVERIFY(qbtest::settle());
        const int base = rig.requests(kProfilePath);
        auto* bar = s->findChild<QTabBar*>("profileTabs");
        // The signal is emitted directly. Qt sends tabBarClicked also for the tab that is already
        // current, where currentChanged stays silent, and this case depends on that.
        emit bar->tabBarClicked(0);
        QTRY_COMPARE(rig.requests(kProfilePath), base + 1);
        emit bar->tabBarClicked(3);
        QVERIFY(s->findChild<QWidget*>("NetworkView"));
        QVERIFY(qbtest::settle());
        QCOMPARE(rig.requests(kProfilePath), base + 1);
        emit bar->tabBarClicked(0);
        QTRY_COMPARE(rig.requests(kProfilePath), base + 2);
        for (int w = 1200; w < 1260; w += 10) {
            s->resize(w, 800);
            QCoreApplication::processEvents();
        }
        // The burst waits for one reload, sent when the resizes settle.
        QVERIFY(qbtest::settle());
        QCOMPARE(rig.requests(kProfilePath), base + 2);
        QVERIFY(settleTimer->isActive());
        qbtest::tick(settleTimer);
        QTRY_COMPARE(rig.requests(kProfilePath), base + 3);
        QVERIFY(qbtest::settle());
        // The timer must not start again by itself after its reload.
        QVERIFY(!settleTimer->isActive());
        QCOMPARE(rig.requests(kProfilePath), base + 3);
    }

    void editAccountSave_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("sentLast");  // empty: nothing sent
        QTest::newRow("both empty does nothing") << "" << "" << "";
        // A cleared last name goes out as "-" when a first name is there.
        QTest::newRow("only last emptied saves -") << "Sari" << "" << "-";
        QTest::newRow("typed names") << "Ayu" << "Lestari" << "Lestari";
    }
    void editAccountSave() {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, sentLast);
        ProfileScreen* s = open(fullProfile());
        rig.backend->onJson("POST", kUpdatePath, {{"status", true}});
        const int loads = rig.requests(kProfilePath);
        click(s->findChild<TextButtonVeltaro*>("editAccountButton"));
        QTRY_COMPARE(qb::Navigator::instance().stackNames().last(), QStringLiteral("dialog"));
        QVERIFY(rig.requests(kProfilePath) > loads);
        auto* firstIn = inTop<InputVeltaroText>("firstNameInput");
        auto* lastIn = inTop<InputVeltaroText>("lastNameInput");
        QVERIFY(firstIn && lastIn && inTop("middleNameInput"));
        retype(firstIn, first);
        retype(lastIn, last);
        click(inTop("dialogFilledButton"));
        // Here the dialog stays open with nothing sent; settling first gives a late request time
        // to show up.
        if (sentLast.isEmpty()) {
            QCOMPARE(qb::Navigator::instance().stackNames().last(), QStringLiteral("dialog"));
            QVERIFY(qbtest::settle());
            QCOMPARE(rig.requests(kUpdatePath), 0);
            return;
        }
        QTRY_COMPARE(rig.requests(kUpdatePath), 1);
        QCOMPARE(rig.backend->requestsTo(kUpdatePath).first().formValue("last_name"), sentLast);
        QCOMPARE(rig.backend->requestsTo(kUpdatePath).first().formValue("first_name"), first);
        QCOMPARE(qb::Navigator::instance().stackNames(), QStringList{"/profil"});
    }

    // Plus, digits, spaces and brackets are kept, but one letter empties the whole field instead
    // of being skipped. Saving then does nothing and leaves the dialog open, because the number is
    // empty.
    void phoneInput() {
        ProfileScreen* s = open(fullProfile());
        openRowDialog(s, "phoneRow");
        auto* in = inTop<InputVeltaroText>("phoneInput");
        QVERIFY(in);
        auto* line = qobject_cast<QLineEdit*>(in->editor());
        QVERIFY(line);
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, "+62 (812)");
        QCOMPARE(in->text(), QStringLiteral("+62 (812)"));
        QTest::keyClicks(line, "a");
        QCOMPARE(in->text(), QString());
        click(inTop("dialogFilledButton"));
        QCOMPARE(qb::Navigator::instance().stackNames().last(), QStringLiteral("dialog"));
        QCOMPARE(rig.requests(kUpdatePath), 0);
        QVERIFY(ProfilDialogs::phoneTextAllowed("0812-555 (1)"));
        QVERIFY(!ProfilDialogs::phoneTextAllowed("0812x"));
    }

    // Choosing writes to the controller at once: entry 0 turns Female into Male before saving.
    // Cancel therefore has to put the earlier value back, or the controller would keep an unsaved
    // choice.
    void genderCancelRestores() {
        ProfileScreen* s = open(fullProfile());
        openRowDialog(s, "genderRow");
        auto* d = inTop<DropdownVeltaro>("genderDropdown");
        QVERIFY(d);
        QCOMPARE(d->currentValue().toString(), QStringLiteral("Female"));
        d->choose(0);
        QCOMPARE(s->controller()->gender(), QStringLiteral("Male"));
        click(inTop("dialogOutlinedButton"));
        QCOMPARE(s->controller()->gender(), QStringLiteral("Female"));
        QCOMPARE(qb::Navigator::instance().stackNames(), QStringList{"/profil"});
    }

    void dateDialogSavesPickedDate() {
        ProfileScreen* s = open(fullProfile());
        openRowDialog(s, "dateOfBirthRow");
        QVERIFY(inTop("dateOfBirthPicker"));
        QCOMPARE(s->controller()->isCalender(), 1);
        // Set on the controller in place of operating the picker; the save takes the date from
        // here and sends the text unchanged.
        s->controller()->dateFormat = QStringLiteral("1988-11-09");
        rig.backend->onJson("POST", kUpdatePath, {{"status", true}});
        click(inTop("dialogFilledButton"));
        QTRY_COMPARE(rig.requests(kUpdatePath), 1);
        QCOMPARE(rig.backend->requestsTo(kUpdatePath).first().formValue("date_of_birth"), QStringLiteral("1988-11-09"));
    }

    // The second round is the real check. After the first, the controller still holds "rahasia"
    // and the password input was left at echo mode Normal, so empty inputs and hidden text in
    // round two prove that opening resets them.
    void deleteDialogsStartEmpty() {
        ProfileScreen* s = open(fullProfile());
        ProfileController* c = s->controller();
        for (int round = 0; round < 2; ++round) {
            click(s->findChild<QWidget*>("deleteAccountButton"));
            QCOMPARE(qb::Navigator::instance().stackNames(), (QStringList{"/profil", "dialog"}));
            click(inTop("dialogOutlinedButton"));  // "Yes, delete my account"
            QCOMPARE(qb::Navigator::instance().stackNames(), (QStringList{"/profil", "dialog", "dialog"}));
            auto* pw = inTop<InputVeltaroText>("deletePasswordInput");
            auto* confirm = inTop<InputVeltaroText>("deletePasswordConfirmationInput");
            QVERIFY(pw && confirm);
            QCOMPARE(pw->text(), QString());
            QCOMPARE(confirm->text(), QString());
            QCOMPARE(qobject_cast<QLineEdit*>(pw->editor())->echoMode(), QLineEdit::Password);
            click(inTop("deletePasswordInputEye"));
            QCOMPARE(qobject_cast<QLineEdit*>(pw->editor())->echoMode(), QLineEdit::Normal);
            QVERIFY(c->showPassword() && !c->showConfirmationPassword());
            QTest::keyClicks(qobject_cast<QLineEdit*>(pw->editor()), "rahasia");
            // The error follows typing: "rahas" differs from "rahasia" and shows it, and adding
            // "ia" removes it.
            QTest::keyClicks(qobject_cast<QLineEdit*>(confirm->editor()), "rahas");
            QCOMPARE(confirm->errorText(), QStringLiteral("Passwords does not match"));
            QTest::keyClicks(qobject_cast<QLineEdit*>(confirm->editor()), "ia");
            QCOMPARE(confirm->errorText(), QString());
            // Closing both leaves the typed passwords until the next opening.
            qb::Navigator::instance().pop();
            qb::Navigator::instance().pop();
            QCOMPARE(c->passwordInput->text(), QStringLiteral("rahasia"));
        }
    }

    // Continuing closes both dialogs before the reply is known, so the failure is reported by an
    // alert over the profile screen.
    void deleteContinueRunsDeactivation() {
        ProfileScreen* s = open(fullProfile());
        rig.backend->onJson("POST", kDeletePath, {{"status", false}});
        click(s->findChild<QWidget*>("deleteAccountButton"));
        click(inTop("dialogOutlinedButton"));
        click(inTop("continueDeleteButton"));
        QCOMPARE(qb::Navigator::instance().stackNames(), QStringList{"/profil"});
        QTRY_COMPARE(rig.alerts->texts, QStringList{"Deactive Account Unsuccessful"});
    }

    void logOutQuestion_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("stack");
        // The outlined button is the one that logs out; the filled one cancels.
        QTest::newRow("Logout") << "dialogOutlinedButton" << QStringList{"/login"};
        QTest::newRow("Cancel") << "dialogFilledButton" << QStringList{"/profil"};
    }
    void logOutQuestion() {
        QFETCH(QString, button);
        QFETCH(QStringList, stack);
        // A stored token is needed so that its removal can be seen: it must be gone on /login and
        // still present on /profil.
        CacheManager().saveToken("tok-9", "sari@demo.quorbit.test");
        ProfileScreen* s = open(fullProfile());
        click(s->findChild<QWidget*>("logOutButton"));
        QCOMPARE(inTop<QLabel>("dialogTitle")->text(), QStringLiteral("Are you sure to Logout?"));
        click(inTop(button));
        QTRY_COMPARE(qb::Navigator::instance().stackNames(), stack);
        QCOMPARE(CacheManager().getAccessToken().has_value(), stack.first() == "/profil");
    }

    void addressTabShowsTitleCase() {
        Json data = fullProfile();
        // Without this key the village row has to stay empty instead of showing a placeholder.
        data.erase("village");
        ProfileScreen* s = open(data);
        auto* view = s->findChild<AddressView*>();
        QVERIFY(view);
        QTRY_COMPARE(view->findChild<QWidget*>("provinceRow")->findChild<QLabel*>("value")->text(),
                     QStringLiteral("Jawa Barat"));
        QCOMPARE(view->findChild<QWidget*>("villageRow")->findChild<QLabel*>("value")->text(), QString());
        // The word null as text also counts as no value; the next line shows runs of spaces closed
        // up to one and capitals reduced to title case.
        QCOMPARE(AddressView::shown("null"), QString());
        QCOMPARE(AddressView::shown("KOTA   BANDUNG"), QStringLiteral("Kota Bandung"));
    }
};

QB_TEST(ProfileViewTest)
#include "profile_view_test.moc"
