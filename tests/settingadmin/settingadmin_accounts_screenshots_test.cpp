// Pictures of the users' account page and its dialogs for a look by eye: written into
// $QUORBIT_SCREENSHOT_DIR (skipped without it).
#include "settingadmin_accounts_fixture.h"
#include "settingadmin_screenshots_fixture.h"
#include "test_registry.h"

using qb::Json;
using namespace settingfixture;

// Writes PNGs of the page and its dialogs when QUORBIT_SCREENSHOT_DIR is set.
class SettingadminAccountsScreenshots : public QObject {
    Q_OBJECT
    Rig rig;
    QString dir;

private slots:
    void initTestCase() { dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR"); }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR not set");
        QVERIFY(rig.start(this));
        energyDataOnFake(rig);
        installSettingScreenRoutes();
    }
    void cleanup() {
        // Without a back end the servers were never pointed at it, so there is nothing to undo.
        if (rig.backend) energyDataOnFake(rig, false);
        rig.stop();
    }
    void pages() {
        rig.backend->onHandler("GET", kUsers, [](const RecordedRequest& r) { return ScriptedReply::json(usersPage(r)); });
        rig.backend->onJson("GET", kCustomers, customers());
        // The first look-ups find no company, which brings up the registering form of the status
        // dialog; the reply is swapped further down for the deleting form.
        rig.backend->onJson("GET", kMe, account(nullptr));
        rig.backend->onJson("POST", kRegister, registered(true));
        auto* c = openSettingScreen("Administrator");
        const auto shoot = settingShots(dir);
        QVERIFY(shoot);
        auto& nav = qb::Navigator::instance();
        CardMenuSettingAdmin::select(c, 10);
        // Waits for both rows, so the picture is not taken of a table still being filled.
        QTRY_COMPARE(c->listUsers.size(), 2);
        shoot("account");
        RegisterAccountSystemData::openRegister(c);
        // Typed after opening, because opening the dialog starts with an empty field and would
        // discard earlier text.
        c->registerEmail.current()->setText("new.user@demo.id");
        shoot("account_register");
        // Popped by hand, since the registration is called directly here and not through the
        // dialog's save button.
        nav.popRoute(nav.currentRouteId());
        settingAwait(RegisterAccountSystemData::registerAccount(c));
        QTRY_VERIFY(nav.currentWidget()->findChild<QWidget*>("accountStatusBody"));
        shoot("account_status_registered");
        nav.popRoute(nav.currentRouteId());
        settingAwait(RegisterAccountSystemData::openStatus(c, QStringLiteral("user1-1@demo.id")));
        shoot("account_status_no_company");
        RegisterAccountSystemData::openRegisterCompany(c);
        if (auto* d = nav.currentWidget()->findChild<DropdownVeltaro*>("customerReferenceDropdown")) d->choose(1);
        shoot("account_register_system_data");
        // Two dialogs are stacked at this point, the company registration over the status. Both go
        // before the next account is looked up.
        nav.popRoute(nav.currentRouteId());
        nav.popRoute(nav.currentRouteId());
        rig.backend->onJson("GET", kMe, account("surya abadi"));
        settingAwait(RegisterAccountSystemData::openStatus(c, QStringLiteral("user1-2@demo.id")));
        shoot("account_status_company");
        // Opened on top of the status dialog, whose account now has a company to delete.
        RegisterAccountSystemData::openDeleteCompany(c);
        shoot("account_delete_question");
    }
};

QB_TEST(SettingadminAccountsScreenshots)
#include "settingadmin_accounts_screenshots_test.moc"
