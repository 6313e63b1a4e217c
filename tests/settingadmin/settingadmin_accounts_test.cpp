/*
 * Runs the account page against the scripted back end: the cases script replies, act through
 * widgets or controller calls, then compare recorded requests, navigator depth and shown text. The
 * set-up before each case gives two users per page, two customers and a look-up that finds no
 * company; cases override single replies afterwards. Request counts include the first list fetched
 * while the page opens. Where something must not happen, the event loop is left to settle before
 * the check, and cases about order hold replies and release them by index.
 */
#include "demo_data.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/pagebar/page_bar.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/molekul/settingadmin/card_menu_setting_admin.h"
#include "infrastructure/component/molekul/settingadmin/view/systemdata/register_account_system_data.h"
#include "settingadmin_pages_fixture.h"
#include "settingadmin_accounts_fixture.h"
#include "settle.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

using qb::Json;
using namespace settingfixture;

class SettingadminAccountsTest : public QObject {
    Q_OBJECT
    Rig rig;

    // The "Account" page on screen, its first list answered.
    SettingadminController* openAccounts(const QString& role = QStringLiteral("Administrator")) {
        SettingadminController* c = openSettingScreen(role);
        QWidget* w = accountsTop();
        // tapRow clicks where a row is laid out, so the window needs a real size and has to be
        // exposed before any case clicks in it.
        w->resize(1366, 800);
        w->show();
        CardMenuSettingAdmin::select(c, 10);
        // On failure these macros return without a value, which a function returning a pointer
        // does not allow. The lambda takes that return, so a failed wait is recorded but the
        // controller is still returned and the case runs on.
        [&] {
            QVERIFY(QTest::qWaitForWindowExposed(w));
            // The table may not exist yet while this polls, so a missing one counts as 0 rows
            // instead of being dereferenced.
            QTRY_COMPARE(accountsFind<CheckDataTable>("accountTable") ? accountsFind<CheckDataTable>("accountTable")->model()->rowCount() : 0, 2);
        }();
        return c;
    }
    CheckDataTable* table() { return accountsFind<CheckDataTable>("accountTable"); }
    void tapRow(int row) {
        QTableView* view = table()->view();
        // visualRect is in viewport coordinates, so the click goes to the viewport and not to the
        // view. Column 0 stands for the whole row.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 0)).center());
    }
    // With the links of usersPage, index 0 is Previous, 1 to 5 are the pages and 6 is Next. The
    // page bar has to exist already.
    QList<QWidget*> boxes() { return accountsFind<PageBar>("accountPageBar")->boxes(); }
    // The status dialog of row 0 of page 1, opened.
    void openStatusOfFirstRow() {
        // Depth is compared with its value before the tap, and polled, because the dialog opens
        // only once the account look-up has answered.
        const int depth = qb::Navigator::instance().depth();
        tapRow(0);
        QTRY_COMPARE(qb::Navigator::instance().depth(), depth + 1);
        QVERIFY(accountsFind("accountStatusBody"));
    }

private slots:
    void initTestCase() { installSettingScreenRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        qputenv("QUORBIT_DEFAULT_ACCOUNT_PASSWORD", kPassword);
        energyDataOnFake(rig);
        installSettingScreenRoutes();
        rig.backend->onHandler("GET", kUsers, [](const RecordedRequest& r) { return ScriptedReply::json(usersPage(r)); });
        rig.backend->onJson("GET", kCustomers, customers());
        // A later script for the same path replaces this one, which is how cases change the
        // look-up's answer, even midway.
        rig.backend->onJson("GET", kMe, account(nullptr));
    }
    void cleanup() {
        energyDataOnFake(rig, false);
        qunsetenv("QUORBIT_DEFAULT_ACCOUNT_PASSWORD");
        rig.stop();
    }

    void tableSearchAndPages() {
        SettingadminController* c = openAccounts();
        QCOMPARE(accountsText("accountTitle"), QStringLiteral("Account"));
        QCOMPARE(table()->model()->cellText(0, 0), QStringLiteral("user1-1@demo.id"));
        QCOMPARE(table()->model()->cellText(1, 1), QStringLiteral("User 1-2"));
        QCOMPARE(table()->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Email Account"));
        QCOMPARE(table()->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Nama Account"));
        // Page 3 by its button, then a search there: page 3 of the search, and the counter at 1.
        QTRY_COMPARE(boxes().size(), 7);
        QTest::mouseClick(boxes().at(3), Qt::LeftButton);
        QTRY_COMPARE(table()->model()->cellText(0, 0), QStringLiteral("user3-1@demo.id"));
        QCOMPARE(c->pageUsers(), 3);
        auto* search = accountsFind<InputVeltaroSufix>("accountSearch");
        QTest::keyClicks(search->editor(), "bima+1@demo");
        QTest::mouseClick(search->searchButton(), Qt::LeftButton);
        // Three requests by now: the first list, page 3 and the search.
        QTRY_COMPARE(rig.backend->requestsTo(kUsers).size(), 3);
        const RecordedRequest searched = rig.backend->requestsTo(kUsers).last();
        // The one search text fills both q_name and q_email. Its plus has to arrive as %2B, since
        // a bare plus in a query is commonly read as a space.
        QCOMPARE(searched.query, QStringLiteral("q_paging=50&page=3&q_name=bima%2B1%40demo&q_email=bima%2B1%40demo"
                                                "&q_order_type=&q_order_by="));
        QVERIFY(searched.header("Authorization").startsWith("Bearer "));
        QCOMPARE(c->pageUsers(), 1);
        // The next page counts from 1 and keeps the search.
        QTRY_COMPARE(boxes().size(), 7);
        QTest::mouseClick(boxes().last(), Qt::LeftButton);
        QTRY_COMPARE(rig.backend->requestsTo(kUsers).size(), 4);
        QCOMPARE(rig.backend->requestsTo(kUsers).last().queryValue("page"), QStringLiteral("2"));
        // queryValue gives the decoded text, so the plus is back here, unlike in the raw query
        // compared above.
        QCOMPARE(rig.backend->requestsTo(kUsers).last().queryValue("q_email"), QStringLiteral("bima+1@demo"));
        // A link without url does nothing.
        QTest::mouseClick(boxes().first(), Qt::LeftButton);
        // Gives a request sent by mistake the time to arrive; without it the count of 4 could pass
        // too early.
        QVERIFY(qbtest::settle());
        QCOMPARE(rig.backend->requestsTo(kUsers).size(), 4);
    }

    void userListRefusedOrSuperseded_data() {
        QTest::addColumn<QString>("reply");
        QTest::newRow("status false") << "refused";
        QTest::newRow("server error") << "500";
        QTest::newRow("an older page after a newer one") << "late";
    }
    // A list reply that fails or comes too late must leave the rows on show as they are.
    void userListRefusedOrSuperseded() {
        QFETCH(QString, reply);
        SettingadminController* c = openAccounts();
        if (reply == u"late") {
            // Page 4, then page 5; page 4's reply comes last and is dropped.
            rig.backend->hold("GET", kUsers);
            // Held requests are numbered by arrival, so page 4 becomes 0 and page 5 becomes 1. The
            // fetches are not awaited, because neither can finish while it is held.
            c->pageUsers = 4;
            c->fetchListUsers();
            c->pageUsers = 5;
            c->fetchListUsers();
            // Both have to be waiting before one is released, or the index would not yet name the
            // intended request.
            QTRY_COMPARE(rig.backend->heldCount(), 2);
            rig.backend->release(1);
            QTRY_COMPARE(table()->model()->cellText(0, 0), QStringLiteral("user5-1@demo.id"));
            rig.backend->release(0);
            QVERIFY(qbtest::settle());
            QCOMPARE(table()->model()->cellText(0, 0), QStringLiteral("user5-1@demo.id"));
            return;
        }
        // The 403 carries a refusal in its body, while the 500 says status true but holds no data,
        // so that flag alone must not replace the list.
        if (reply == u"refused")
            rig.backend->onJson("GET", kUsers, {{"status", false}, {"message", "no"}}, 403);
        else
            rig.backend->onJson("GET", kUsers, {{"status", true}}, 500);
        AlertLog alerts;
        // Asking for page 2 makes the outcome visible: rows of page 1 still on show mean that the
        // old list was kept.
        c->pageUsers = 2;
        settingAwait(c->fetchListUsers());
        QCOMPARE(c->listUsers.size(), 2);
        QCOMPARE(table()->model()->cellText(0, 0), QStringLiteral("user1-1@demo.id"));
        // The links of the first reply stay too: Previous, five pages and Next make 7.
        QCOMPARE(c->metaUsers().links.size(), 7);
        // A list that fails to load raises no snackbar.
        QCOMPARE(alerts.lines, QStringList());
    }

    void registration_data() {
        QTest::addColumn<int>("registerStatus");
        // Bodies are raw bytes, so that a row can also send something that is not JSON.
        QTest::addColumn<QByteArray>("registerBody");
        QTest::addColumn<QByteArray>("meBody");
        QTest::addColumn<QStringList>("alerts");
        QTest::addColumn<QString>("company");  // the status dialog's company line; empty: no dialog
        QTest::addColumn<QString>("button");
        const QByteArray none = QByteArray::fromStdString(account(nullptr).dump());
        const QByteArray has = QByteArray::fromStdString(account("surya abadi").dump());
        const QByteArray created = QByteArray::fromStdString(registered(true).dump());
        // The page's own fixed text: it is also expected for the 500 and for the unreadable reply,
        // neither of which contains this message.
        const QString taken = QStringLiteral("Failed!: The email has already been taken.");
        const QString made = QStringLiteral("Success!: Account Created");
        QTest::newRow("created, no energy-data account")
            << 200 << created << none << QStringList{made} << "-" << "accountStatusRegisterCompany";
        QTest::newRow("created, with an energy-data account")
            << 200 << created << has << QStringList{made} << "surya abadi" << "accountStatusDeleteCompany";
        // A later step that fails never turns a created account into a refusal.
        QTest::newRow("created, the look-up fails")
            << 200 << created << QByteArray("<html>down</html>")
            << QStringList{made, "Failed!: An unknown network error has occurred"} << "-"
            << "accountStatusRegisterCompany";
        QTest::newRow("refused") << 422 << QByteArray::fromStdString(registered(false).dump()) << none
                                 << QStringList{taken} << QString() << QString();
        // The body reports a created account, yet the HTTP status of 500 decides: the refusal is
        // shown and no look-up follows.
        QTest::newRow("no reply") << 500 << created << none << QStringList{taken} << QString() << QString();
        // An unreadable reply gives two alerts in this order, the general network one and then the
        // refusal.
        QTest::newRow("request failed")
            << 200 << QByteArray("not json") << none
            << QStringList{"Failed!: An unknown network error has occurred", taken} << QString() << QString();
    }
    void registration() {
        QFETCH(int, registerStatus);
        QFETCH(QByteArray, registerBody);
        QFETCH(QByteArray, meBody);
        QFETCH(QStringList, alerts);
        QFETCH(QString, company);
        QFETCH(QString, button);
        // Installed before the page opens, so the search for the password at the end covers
        // everything logged during the case.
        MessageLog log;
        SettingadminController* c = openAccounts();
        // The third value saved here is the one that the registration has to send as its referral.
        CacheManager().userSave(QStringLiteral("7"), QStringLiteral("Administrator"), QStringLiteral("QB7R"));
        rig.backend->on("POST", kRegister, ScriptedReply{.status = registerStatus, .body = registerBody});
        rig.backend->on("GET", kMe, ScriptedReply{.status = 200, .body = meBody});
        // Leftover text from an earlier registration, which opening the dialog has to discard.
        c->registerEmail.current()->setText("stale@demo.id");
        // Starts only now, so alerts raised while the page opened are not counted.
        AlertLog snacks;
        const int depth = qb::Navigator::instance().depth();
        accountsFind<QAbstractButton>("accountAdd")->click();
        QCOMPARE(qb::Navigator::instance().depth(), depth + 1);
        // A new, empty field each time.
        QCOMPARE(c->registerEmail.text(), QString());
        auto* input = accountsFind<InputVeltaroText>("registerAccountEmail");
        QVERIFY(input);
        QCOMPARE(input->labelWidget()->text(), QStringLiteral("Email"));
        QTest::keyClicks(input->editor(), "new@demo.id");
        // Typed into the widget but read from the controller, which shows that the new field is
        // the one the dialog edits.
        QCOMPARE(c->registerEmail.text(), QStringLiteral("new@demo.id"));
        QVERIFY(accountsFind<QAbstractButton>("registerAccountCancel"));
        QVERIFY(accountsFind<QAbstractButton>("registerAccountClose"));
        accountsFind<QAbstractButton>("registerAccountSave")->click();
        // Compared without waiting: the click on save closes the dialog itself, while the request
        // is still under way.
        QCOMPARE(qb::Navigator::instance().depth(), depth);
        QTRY_COMPARE(rig.backend->requestsTo(kRegister).size(), 1);
        const RecordedRequest sent = rig.backend->requestsTo(kRegister).first();
        QCOMPARE(sent.formValue("referral"), QStringLiteral("QB7R"));
        QCOMPARE(sent.formValue("email"), QStringLiteral("new@demo.id"));
        QCOMPARE(sent.formValue("password"), QString::fromLatin1(kPassword));
        QCOMPARE(sent.formValue("password_confirmation"), QString::fromLatin1(kPassword));
        // An empty company marks the rows where no account was created. They end with the dialogs
        // closed and without an energy-data look-up.
        if (company.isEmpty()) {
            QTRY_COMPARE(snacks.lines, alerts);
            // The alerts may come before a status dialog opened by mistake, so the depth is
            // checked only after things settle.
            QVERIFY(qbtest::settle());
            QCOMPARE(qb::Navigator::instance().depth(), depth);
            QCOMPARE(rig.backend->requestsTo(kMe).size(), 0);
        } else {
            QTRY_COMPARE(qb::Navigator::instance().depth(), depth + 1);
            QCOMPARE(snacks.lines, alerts);
            // The customer list is fetched along with the look-up, ready for the dropdown of the
            // company registration.
            QCOMPARE(rig.backend->requestsTo(kCustomers).size(), 1);
            QCOMPARE(rig.backend->requestsTo(kMe).last().queryValue("email"), QStringLiteral("new@demo.id"));
            QCOMPARE(c->edited.accountEmail(), QStringLiteral("new@demo.id"));
            QCOMPARE(accountsText("accountStatusCompany"), company);
            QCOMPARE(accountsText("accountStatusEmail"), QStringLiteral("Email : new@demo.id"));
            // The default password is shown only after a registration; the dialog opened from a
            // table row has no such line.
            QCOMPARE(accountsText("accountStatusPassword"), QStringLiteral("Password : ") + QString::fromLatin1(kPassword));
            QVERIFY(shownButton(button));
            // Exactly one of the two buttons may show: registering without a company, deleting
            // with one.
            QVERIFY(!shownButton(button == u"accountStatusRegisterCompany" ? QStringLiteral("accountStatusDeleteCompany")
                                                                           : QStringLiteral("accountStatusRegisterCompany")));
            // The heading's close button closes this dialog, even while a snackbar shows.
            accountsFind<QAbstractButton>("accountStatusClose")->click();
            QCOMPARE(qb::Navigator::instance().depth(), depth);
        }
        // The registration does not reload the list.
        QCOMPARE(rig.backend->requestsTo(kUsers).size(), 1);
        for (const QString& line : MessageLog::lines()) QVERIFY2(!line.contains(QString::fromLatin1(kPassword)), qPrintable(line));
    }

    void rowStatusDialog() {
        SettingadminController* c = openAccounts();
        // Scripted before the tap, because it is the tap that sends the look-up.
        rig.backend->onJson("GET", kMe, account("surya abadi"));
        openStatusOfFirstRow();
        QCOMPARE(rig.backend->requestsTo(kCustomers).size(), 1);
        const RecordedRequest me = rig.backend->requestsTo(kMe).first();
        QCOMPARE(me.query, QStringLiteral("email=user1-1%40demo.id"));
        // The energy-data requests go out without the bearer token that the user list carries.
        QVERIFY(me.header("Authorization").isEmpty());
        QVERIFY(rig.backend->requestsTo(kCustomers).first().header("Authorization").isEmpty());
        QCOMPARE(c->edited.accountEmail(), QStringLiteral("user1-1@demo.id"));
        // An account opened from the table has its address in brackets, while a newly registered
        // one gets the "Email : " form.
        QCOMPARE(accountsText("accountStatusEmail"), QStringLiteral("( user1-1@demo.id )"));
        QCOMPARE(accountsText("accountStatusPassword"), QStringLiteral("<none>"));
        // The missing password label is not enough, so every label of the dialog is searched for
        // the password under any other name.
        for (auto* l : accountsTop()->findChildren<QLabel*>())
            QVERIFY2(!l->text().contains(QString::fromLatin1(kPassword)), qPrintable(l->text()));
        QCOMPARE(accountsText("accountStatusCompany"), QStringLiteral("surya abadi"));
        QVERIFY(shownButton("accountStatusDeleteCompany"));
        QCOMPARE(c->listCompany.size(), 2);
    }

    // From the status dialog of an account: the sign-up or removal, then the dialog beneath
    // following the look-up that comes after it.
    void companyLink_data() {
        QTest::addColumn<QString>("before");     // company of the account first; "" none
        QTest::addColumn<int>("choice");         // dropdown entry picked; -1 none
        QTest::addColumn<QString>("sentCompany");
        QTest::addColumn<QString>("after");      // company the next look-up gives; "" none
        QTest::addColumn<QString>("success");
        QTest::newRow("register the second reference") << "" << 1 << "bumi lestari" << "bumi lestari"
                                                       << "Register Company Successful";
        QTest::newRow("register without a choice") << "" << -1 << "" << "" << "Register Company Successful";
        QTest::newRow("delete the customer reference") << "surya abadi" << -1 << QString() << ""
                                                       << "Delete Company Successful";
    }
    void companyLink() {
        QFETCH(QString, before);
        QFETCH(int, choice);
        QFETCH(QString, sentCompany);
        QFETCH(QString, after);
        QFETCH(QString, success);
        SettingadminController* c = openAccounts();
        // An empty company has to become a null pointer, since account() takes only null as "no
        // account"; an empty string would give a successful reply with an empty company.
        const auto me = [](const QString& company) {
            return company.isEmpty() ? account(nullptr) : account(company.toUtf8().constData());
        };
        rig.backend->onJson("GET", kMe, me(before));
        // A choice left from an earlier dialog; opening the registration has to clear it, or it
        // could be sent for this account.
        c->companyName = QStringLiteral("left over");
        openStatusOfFirstRow();
        const int depth = qb::Navigator::instance().depth();
        // Swapped after the dialog opened: the first look-up has given the company before, and the
        // one following the change will give the company after.
        rig.backend->onJson("GET", kMe, me(after));
        rig.backend->onJson("POST", kSignup, {{"success", true}, {"message", "Account created"}});
        rig.backend->onJson("DELETE", kRemove, {{"success", true}, {"message", "Account deleted"}});
        AlertLog snacks;
        const bool registering = before.isEmpty();
        accountsFind<QAbstractButton>(registering ? "accountStatusRegisterCompany" : "accountStatusDeleteCompany")->click();
        QCOMPARE(qb::Navigator::instance().depth(), depth + 1);
        if (registering) {
            QCOMPARE(c->companyName(), QString());
            auto* d = accountsFind<DropdownVeltaro>("customerReferenceDropdown");
            QVERIFY(d);
            QCOMPARE(d->shownText(), QStringLiteral("Select Customer Reference"));
            QCOMPARE(accountsText("dialogHeading"), QStringLiteral("Register System Data"));
            QVERIFY(accountsFind<QAbstractButton>("registerCompanyCancel"));
            QVERIFY(accountsFind<QAbstractButton>("registerCompanyClose"));
            // The entries are named by their index in the customer list, so customerReference1 is
            // the second one, "bumi lestari".
            QVERIFY(d->menu() && d->menu()->findChild<QAction*>("customerReference1"));
            // With -1 nothing is picked and the company stays empty; the request is then still
            // sent, with an empty company.
            if (choice >= 0) d->choose(choice);
            QCOMPARE(c->companyName(), sentCompany);
            accountsFind<QAbstractButton>("registerCompanyRegister")->click();
        } else {
            QCOMPARE(accountsText("dialogTitle"), QStringLiteral("Are you sure delete customer reference this account?"));
            QVERIFY(accountsFind<QAbstractButton>("deleteCompanyCancel"));
            accountsFind<QAbstractButton>("deleteCompanyConfirm")->click();
        }
        // The question closes at once; the status dialog stays beneath.
        QCOMPARE(qb::Navigator::instance().depth(), depth);
        QVERIFY(accountsFind("accountStatusBody"));
        const QString path = registering ? kSignup : kRemove;
        QTRY_COMPARE(rig.backend->requestsTo(path).size(), 1);
        const RecordedRequest sent = rig.backend->requestsTo(path).first();
        // Registering sends the address, the default password and the company; deleting sends the
        // address alone. Comparing the dumps makes a mismatch print both bodies.
        const Json body = registering ? Json{{"email", "user1-1@demo.id"}, {"password", kPassword.toStdString()},
                                             {"company", sentCompany.toStdString()}}
                                      : Json{{"email", "user1-1@demo.id"}};
        QCOMPARE(QString::fromStdString(sent.json.dump()), QString::fromStdString(body.dump()));
        QVERIFY(sent.header("Authorization").isEmpty());
        // The first look-up opened the dialog, and the second follows the sign-up or removal. The
        // company line changes only after that one answers, so it is polled as well.
        QTRY_COMPARE(rig.backend->requestsTo(kMe).size(), 2);
        QTRY_COMPARE(accountsText("accountStatusCompany"), after.isEmpty() ? QStringLiteral("-") : after);
        QVERIFY(shownButton(after.isEmpty() ? "accountStatusRegisterCompany" : "accountStatusDeleteCompany"));
        // Just one snackbar for the whole exchange; the repeated look-up adds none of its own,
        // even when it finds no account.
        QCOMPARE(snacks.lines, QStringList{"Success!: " + success});
    }

    void cancellingTheQuestionsSendsNothing() {
        openAccounts();
        openStatusOfFirstRow();
        const int depth = qb::Navigator::instance().depth();
        accountsFind<QAbstractButton>("accountStatusRegisterCompany")->click();
        accountsFind<QAbstractButton>("registerCompanyCancel")->click();
        QCOMPARE(qb::Navigator::instance().depth(), depth);
        rig.backend->onJson("GET", kMe, account("surya abadi"));
        // Opened directly, because the status dialog beneath belongs to an account without a
        // company and shows no delete button.
        QVERIFY(RegisterAccountSystemData::openDeleteCompany(qb::Registry::instance().find<SettingadminController>()));
        accountsFind<QAbstractButton>("deleteCompanyCancel")->click();
        QCOMPARE(qb::Navigator::instance().depth(), depth);
        // Both questions have been cancelled by now, so one wait covers a stray sign-up as well as
        // a stray removal.
        QVERIFY(qbtest::settle());
        QVERIFY(rig.backend->requestsTo(kSignup).isEmpty());
        QVERIFY(rig.backend->requestsTo(kRemove).isEmpty());
    }

    void aRefusedSignUpKeepsTheDialog() {
        SettingadminController* c = openAccounts();
        openStatusOfFirstRow();
        rig.backend->onJson("POST", kSignup, {{"success", false}, {"message", "The account cannot be created."}});
        AlertLog snacks;
        accountsFind<QAbstractButton>("accountStatusRegisterCompany")->click();
        accountsFind<DropdownVeltaro>("customerReferenceDropdown")->choose(0);
        accountsFind<QAbstractButton>("registerCompanyRegister")->click();
        QTRY_COMPARE(rig.backend->requestsTo(kSignup).size(), 1);
        QVERIFY(qbtest::settle());
        // The single look-up is the one that opened the dialog; a refused sign-up does not trigger
        // another.
        QCOMPARE(rig.backend->requestsTo(kMe).size(), 1);
        // The refusal's message is not shown: the dialog just keeps offering the registration.
        QCOMPARE(snacks.lines, QStringList());
        QVERIFY(!c->edited.hasCompany());
        QVERIFY(shownButton("accountStatusRegisterCompany"));
    }

    // Two rows tapped before the first look-up came back: only the account tapped last shows.
    void theLatestAccountLookUpDecides() {
        SettingadminController* c = openAccounts();
        rig.backend->onHandler("GET", kMe, [](const RecordedRequest& r) {
            // Only the first account has a company, so a stale answer taken by mistake would show
            // up as "surya abadi" in the second account's dialog.
            return ScriptedReply::json(account(r.queryValue("email").startsWith("user1-1") ? "surya abadi" : nullptr));
        });
        rig.backend->hold("GET", kMe);
        const int depth = qb::Navigator::instance().depth();
        tapRow(0);
        // The second tap waits until the first request is held, which fixes index 0 for row 0 and
        // index 1 for row 1.
        QTRY_COMPARE(rig.backend->heldCount(), 1);
        tapRow(1);
        QTRY_COMPARE(rig.backend->heldCount(), 2);
        rig.backend->release(1);
        QTRY_COMPARE(qb::Navigator::instance().depth(), depth + 1);
        QCOMPARE(accountsText("accountStatusEmail"), QStringLiteral("( user1-2@demo.id )"));
        rig.backend->release(0);
        QVERIFY(qbtest::settle());
        // Still one level deeper: the late answer neither opens a second dialog nor changes the
        // one on show.
        QCOMPARE(qb::Navigator::instance().depth(), depth + 1);
        QVERIFY(!c->edited.hasCompany());
        QCOMPARE(accountsText("accountStatusCompany"), QStringLiteral("-"));
    }

    void leavingDuringARegistrationOpensNothing() {
        SettingadminController* c = openAccounts();
        rig.backend->onJson("POST", kRegister, registered(true));
        rig.backend->hold("POST", kRegister);
        c->registerEmail.current()->setText("new@demo.id");
        // Kept and not awaited yet, because the registration stays suspended at the held request
        // while the page is left.
        QCoro::Task<> flow = RegisterAccountSystemData::registerAccount(c);
        QTRY_COMPARE(rig.backend->heldCount(), 1);
        qb::Navigator::instance().offAllNamed("/home");
        // The reply may be released only once the controller is gone; otherwise the case would not
        // cover a registration that outlives its page.
        QTRY_VERIFY(!qb::Registry::instance().find<SettingadminController>());
        rig.backend->releaseAll();
        // Awaited to its end, so a late step would have run before the checks below. The task can
        // only be moved, not copied.
        settingAwait(std::move(flow));
        QCOMPARE(qb::Navigator::instance().stackNames(), QStringList{"/home"});
        QVERIFY(rig.backend->requestsTo(kMe).isEmpty());
    }

    // The demo back end: an engineer lists the users, registers one and links its account.
    void demoBackEnd() {
        // The demo data takes over from the replies scripted in init: the list now has 50 rows and
        // not 2.
        installDemoData(*rig.backend);
        installEnergyDataDemo(*rig.backend);
        CacheManager().saveToken(QStringLiteral("demo-token-engineer-veltaro"), QStringLiteral("engineer-veltaro@demo.quorbit.test"));
        SettingadminController* c = rig.controller(QStringLiteral("Engineer Veltaro"));
        settingAwait(c->fetchListUsers());
        // 50 matches the q_paging=50 that the list request carries, so this is one full page.
        QCOMPARE(c->listUsers.size(), 50);
        QVERIFY(!c->metaUsers().links.isEmpty());
        c->registerEmail.current()->setText("baru@demo.id");
        // On success this also loads the customers and looks the new account up, which the next
        // two checks and the choice of a company rely on.
        QVERIFY(awaitTask(c->fetchRegisterAccount()));
        QVERIFY(!c->listCompany.isEmpty());
        QVERIFY(!c->edited.hasCompany());
        // The company is optional in a customer row, and a missing one falls back to an empty
        // string.
        c->companyName = c->listCompany.at(0).company.value_or(QString());
        settingAwait(c->fetchRegisterCompany());
        QVERIFY(c->edited.hasCompany());
        QCOMPARE(c->edited.accountCompany(), c->companyName());
        c->registerEmail.current()->setText("baru@demo.id");
        // The demo back end remembers the address registered above, so registering it a second
        // time is refused.
        QVERIFY(!awaitTask(c->fetchRegisterAccount()));
    }
};

QB_TEST(SettingadminAccountsTest)
#include "settingadmin_accounts_test.moc"
