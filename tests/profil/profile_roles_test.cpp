/*
 * Checks the role upgrade tab: which of the user's requests it lists, how a new one is chosen and
 * sent, and how one is cancelled. Some tests call the controller without a page to look at the
 * requests themselves; the others open the tab and press its buttons. Replies are scripted before
 * the step that reads them, so a test that expects a reload swaps in the new list before pressing.
 * The dialog and the tab redraw after changes, which is why widgets are looked up again and
 * results are waited for.
 */
#include "patience.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/molekul/profil/view/upgrade_roles_view.h"
#include "profil_fixture.h"
#include "settle.h"
#include "test_registry.h"

#include <QLabel>
#include <QMenu>
#include <QTest>

using qb::Json;
using namespace profilfixture;

namespace {

// A null role leaves out the "role" key altogether, and a null group leaves out the "group" inside
// it. The group sits within the role, so it is ignored when the role is null.
Json request(const char* id, const char* status, const Json& role, const Json& group) {
    Json r{{"id", id}, {"user_id", "7"}, {"role_id", "4"}, {"desc", "Request New Roles"}, {"status", status}};
    if (!role.is_null()) {
        r["role"] = {{"id", "4"}, {"name", role}, {"group_id", "11"}};
        if (!group.is_null()) r["role"]["group"] = {{"id", "11"}, {"name", group}};
    }
    return r;
}

// The names come in lower and upper case on purpose, so that the dialog's own casing can be seen:
// "sales team" is shown as "Sales Team" and "ENGINEERING" as "Engineering".
Json groups() {
    return Json::array({{{"id", "11"},
                         {"name", "sales team"},
                         {"roles", {{{"id", "3"}, {"name", "sales"}}, {{"id", "4"}, {"name", "sales veltaro"}}}}},
                        {{"id", "12"},
                         {"name", "ENGINEERING"},
                         {"roles", {{{"id", "5"}, {"name", "engineer veltaro"}}}}}});
}

QStringList menuTexts(DropdownVeltaro* d) {
    QStringList out;
    for (QAction* a : d->menu()->actions()) out << a->text();
    return out;
}

}  // namespace

class ProfileRolesTest : public QObject {
    Q_OBJECT
    Rig rig;

    void ownRequests(const Json& rows) {
        rig.backend->onJson("GET", kOwnRequestsPath, {{"status", true}, {"data", rows}});
    }
    // Registers the profile's dependencies without opening a page, for tests that look only at
    // what is sent and told.
    ProfileController* controller() {
        ProfileControllerBinding::dependencies();
        return qb::Registry::instance().find<ProfileController>();
    }
    UpgradeRolesView* openTab() {
        ProfileScreen* s = openProfile(rig, fullProfile());
        if (!s) return nullptr;
        // Counting from here and waiting for exactly one more read makes sure the tab's own load
        // has gone out, so later counts in a test start from a known number. It waits for the
        // request, not for the rows to be drawn.
        const int loads = rig.requests(kOwnRequestsPath);
        auto* v = chooseTab<UpgradeRolesView>(s, 2);
        if (!qbtest::waitFor([&] { return rig.requests(kOwnRequestsPath) == loads + 1; }, 5000)) return nullptr;
        return v;
    }
    static QWidget* top() { return qb::Navigator::instance().currentWidget(); }
    // Opens the choice dialog from the empty state.
    QWidget* openDialog(UpgradeRolesView* v) {
        QWidget* choose = nullptr;
        qbtest::waitFor([&] { return (choose = v->findChild<QWidget*>("chooseRoleRequestButton")) != nullptr; }, 5000);
        clickWidget(choose);
        if (!qbtest::waitFor([] { return qb::Navigator::instance().stackNames().last() == u"dialog"; }, 5000))
            return nullptr;
        return top();
    }
    // Ask for a dropdown again after each choice; a pointer kept from before may belong to a
    // widget that has been replaced. Null means that the application did not come to rest or that
    // there is no such dropdown.
    static DropdownVeltaro* dropdown(const char* name) {
        // The dialog's dropdowns are replaced on the next turn after a change.
        if (!qbtest::settle()) return nullptr;
        return top()->findChild<DropdownVeltaro*>(QLatin1String(name));
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    void serviceRequests() {
        rig.backend->onJson("POST", kRequestStorePath, {{"status", true}});
        // The star stands for the request id, so one script answers the cancel of whichever id a
        // test uses.
        rig.backend->onShape("POST", "/api/v1/access/user/role/request/user/*/cancel",
                             [](const RecordedRequest&) { return ScriptedReply::json({{"status", true}}); });
        ProfileController* c = controller();
        c->roleRequestChoice = QStringLiteral("4");
        finish(c->upgradeRolesProfil());
        const RecordedRequest store = rig.backend->requestsTo(kRequestStorePath).first();
        QCOMPARE(store.method, QStringLiteral("POST"));
        QCOMPARE(store.form, (qb::Pairs{{"role_id", "4"}, {"desc", "Request New Roles"}}));
        // The slash and the space in the id must be escaped to "a%2Fb%209", so that the id stays
        // one part of the path.
        finish(c->upgradeRolesProfilCancel(QStringLiteral("a/b 9")));
        // The reload after success may already have gone out: find the cancel by its path.
        const auto cancels = rig.backend->requestsTo(QStringLiteral("/api/v1/access/user/role/request/user/a%2Fb%209/cancel"));
        QCOMPARE(cancels.size(), 1);
        const RecordedRequest cancel = cancels.first();
        QCOMPARE(cancel.method, QStringLiteral("POST"));
        QVERIFY(cancel.body.isEmpty());
        QVERIFY(cancel.header("Content-Type").startsWith("application/x-www-form-urlencoded"));
        // An empty id sends nothing.
        auto cancelsSent = [&] {
            int n = 0;
            for (const auto& r : rig.backend->requests()) n += r.path.endsWith(QStringLiteral("/cancel"));
            return n;
        };
        finish(c->upgradeRolesProfilCancel(QString()));
        QCOMPARE(cancelsSent(), 1);
        // Two texts for three calls: the cancel with an empty id tells the user nothing.
        QCOMPARE(rig.alerts->texts, (QStringList{"Upgrade Roles Successful", "Cancel Upgrade Roles Successful"}));
    }

    void onlyOpenRequestsShow_data() {
        QTest::addColumn<Json>("rows");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("roles");
        QTest::newRow("none") << Json::array({request("1", "Canceled", "sales", "sales team")}) << QStringList{}
                              << QStringList{};
        QTest::newRow("one") << Json::array({request("1", "Open", "sales veltaro", "sales team")})
                             << QStringList{"sales team"} << QStringList{"sales veltaro"};
        // Only the exact status "Open" counts: of five rows, 1 and 4 remain. Row 5 has "open" in
        // lower case and is left out.
        QTest::newRow("two among others")
            << Json::array({request("1", "Open", "Sales", "Sales Team"), request("2", "Approved", "x", "y"),
                            request("3", "Rejected", "x", "y"), request("4", "Open", "Engineer", "Engineering"),
                            request("5", "open", "x", "y")})
            << QStringList{"Sales Team", "Engineering"} << QStringList{"Sales", "Engineer"};
        // An open request without its role or group is still listed, with empty fields, so the
        // user can cancel it.
        QTest::newRow("without role or group") << Json::array({request("1", "Open", nullptr, nullptr),
                                                               request("2", "Open", "Finance", nullptr)})
                                               << QStringList{"", ""} << QStringList{"", "Finance"};
    }
    void onlyOpenRequestsShow() {
        QFETCH(Json, rows);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, roles);
        ownRequests(rows);
        UpgradeRolesView* v = openTab();
        QVERIFY(v);
        // An empty list of expected groups stands for the blank page with its invitation to choose
        // a role.
        if (groups.isEmpty()) {
            QTRY_VERIFY(v->findChild<QLabel*>("screenBlankTitle"));
            QCOMPARE(v->findChild<QLabel*>("screenBlankTitle")->text(), QStringLiteral("Do you want to upgrade?"));
            QCOMPARE(v->findChild<QLabel*>("screenBlankDesc")->text(),
                     QStringLiteral("Please choose your role request first"));
            QVERIFY(v->findChild<QWidget*>("chooseRoleRequestButton"));
            return;
        }
        QTRY_COMPARE(v->findChildren<QWidget*>("roleRequestRow").size(), groups.size());
        QStringList shownGroups, shownRoles;
        for (QWidget* row : v->findChildren<QWidget*>("roleRequestRow")) {
            shownGroups << row->findChild<InputVeltaroText*>("levelUserField")->text();
            shownRoles << row->findChild<InputVeltaroText*>("roleRequestField")->text();
            QVERIFY(row->findChild<InputVeltaroText*>("levelUserField")->isReadOnly());
            // Each row has its own cancel button, which ties the press to that row's request.
            QCOMPARE(row->findChildren<QWidget*>("cancelUpgradeRequestButton").size(), 1);
        }
        QCOMPARE(shownGroups, groups);
        QCOMPARE(shownRoles, roles);
    }

    void cancelPressedRow() {
        // Two open rows, and the second is pressed: the path must carry 32, which fails if the
        // first row's id were used.
        ownRequests(Json::array({request("31", "Open", "sales", "sales team"), request("32", "Open", "finance", "back office")}));
        rig.backend->onShape("POST", "/api/v1/access/user/role/request/user/*/cancel",
                             [](const RecordedRequest&) { return ScriptedReply::json({{"status", true}}); });
        UpgradeRolesView* v = openTab();
        QVERIFY(v);
        QTRY_COMPARE(v->findChildren<QWidget*>("roleRequestRow").size(), 2);
        const int loads = rig.requests(kOwnRequestsPath);
        // The shorter list is scripted before the press, since the reload follows the cancel by
        // itself; only that reload can bring the rows from 2 to 1.
        ownRequests(Json::array({request("31", "Open", "sales", "sales team")}));
        clickWidget(v->findChildren<QWidget*>("roleRequestRow").at(1)->findChild<QWidget*>("cancelUpgradeRequestButton"));
        const QString path = QStringLiteral("/api/v1/access/user/role/request/user/32/cancel");
        QTRY_COMPARE(rig.requests(path), 1);
        QCOMPARE(rig.backend->requestsTo(path).first().body, QByteArray());
        QTRY_COMPARE(rig.alerts->texts, QStringList{"Cancel Upgrade Roles Successful"});
        QTRY_COMPARE(rig.requests(kOwnRequestsPath), loads + 1);
        QTRY_COMPARE(v->findChildren<QWidget*>("roleRequestRow").size(), 1);
    }

    void choiceDialog() {
        ownRequests(Json::array());
        rig.backend->onJson("GET", kUpgradablePath, {{"status", true}, {"data", groups()}});
        UpgradeRolesView* v = openTab();
        QVERIFY(v);
        QWidget* dialog = openDialog(v);
        QVERIFY(dialog);
        QCOMPARE(rig.requests(kUpgradablePath), 1);
        DropdownVeltaro* level = dropdown("levelUserDropdown");
        DropdownVeltaro* role = dropdown("roleRequestDropdown");
        QVERIFY(level && role);
        QCOMPARE(menuTexts(level), (QStringList{"Sales Team", "Engineering"}));
        QCOMPARE(level->shownText(), QStringLiteral("Choose Level User"));
        // Before a choice the first group's roles are offered.
        QCOMPARE(menuTexts(role), (QStringList{"Sales", "Sales Veltaro"}));
        QCOMPARE(role->shownText(), QStringLiteral("Choose Role Request"));
        // Taken without choosing a level first, so index 1 is looked up in the first group and
        // gives id "4", "sales veltaro".
        role->choose(1);
        ProfileController* c = qb::Registry::instance().find<ProfileController>();
        QCOMPARE(c->roleRequestChoice(), QStringLiteral("4"));
        QTRY_COMPARE(dropdown("roleRequestDropdown")->shownText(), QStringLiteral("Sales Veltaro"));
        // A second group clears the role and offers its own.
        dropdown("levelUserDropdown")->choose(1);
        QCOMPARE(c->roleRequestChoice(), QString());
        QCOMPARE(c->levelUserIndex(), 1);
        QCOMPARE(c->levelUserChoice(), QStringLiteral("12"));
        QTRY_COMPARE(menuTexts(dropdown("roleRequestDropdown")), QStringList{"Engineer Veltaro"});
        QCOMPARE(dropdown("roleRequestDropdown")->shownText(), QStringLiteral("Choose Role Request"));
        QCOMPARE(dropdown("levelUserDropdown")->shownText(), QStringLiteral("Engineering"));
        // Index 0 now refers to the second group's only role, id "5", which is the role_id
        // expected in the request below.
        dropdown("roleRequestDropdown")->choose(0);

        // "Save" closes at once, before the reply.
        rig.backend->on("POST", kRequestStorePath, ScriptedReply::json({{"status", true}}, 200, 300));
        const int loads = rig.requests(kOwnRequestsPath);
        // In place before "Save", because a successful send reads the user's requests again and
        // this row must then appear.
        ownRequests(Json::array({request("40", "Open", "engineer veltaro", "engineering")}));
        clickWidget(top()->findChild<QWidget*>("dialogFilledButton"));
        // Compared at once and without waiting: the dialog has to be gone as soon as the press
        // returns.
        QCOMPARE(qb::Navigator::instance().stackNames(), QStringList{"/profil"});
        QTRY_COMPARE(rig.requests(kRequestStorePath), 1);
        const RecordedRequest sent = rig.backend->requestsTo(kRequestStorePath).first();
        QCOMPARE(sent.formValue("role_id"), QStringLiteral("5"));
        QCOMPARE(sent.formValue("desc"), QStringLiteral("Request New Roles"));
        QTRY_COMPARE(rig.alerts->texts, QStringList{"Upgrade Roles Successful"});
        QTRY_COMPARE(rig.requests(kOwnRequestsPath), loads + 1);
        QTRY_COMPARE(v->findChildren<QWidget*>("roleRequestRow").size(), 1);
        // The choice is cleared after a successful send, so the next dialog does not start with
        // the old role.
        QCOMPARE(c->roleRequestChoice(), QString());
    }

    void cancelButtonClearsRole() {
        ownRequests(Json::array());
        rig.backend->onJson("GET", kUpgradablePath, {{"status", true}, {"data", groups()}});
        UpgradeRolesView* v = openTab();
        QVERIFY(v);
        QVERIFY(openDialog(v));
        // A role has to be chosen first, or the empty choice after "Cancel" would prove nothing.
        dropdown("roleRequestDropdown")->choose(0);
        ProfileController* c = qb::Registry::instance().find<ProfileController>();
        QCOMPARE(c->roleRequestChoice(), QStringLiteral("3"));
        clickWidget(top()->findChild<QWidget*>("dialogOutlinedButton"));
        QTRY_COMPARE(qb::Navigator::instance().stackNames(), QStringList{"/profil"});
        QCOMPARE(c->roleRequestChoice(), QString());
        QCOMPARE(rig.requests(kRequestStorePath), 0);
    }

    // A refused send or cancel shows nothing and reloads nothing.
    void refusedShowsNothing() {
        rig.backend->onJson("POST", kRequestStorePath, {{"status", false}, {"message", "The role id is invalid."}}, 422);
        rig.backend->onShape("POST", "/api/v1/access/user/role/request/user/*/cancel", [](const RecordedRequest&) {
            return ScriptedReply::json({{"status", false}, {"message", "Not yours"}}, 403);
        });
        ownRequests(Json::array());
        ProfileController* c = controller();
        finish(c->upgradeRolesProfil());
        finish(c->upgradeRolesProfilCancel(QStringLiteral("9")));
        // No role was chosen, yet the request goes out with an empty role_id and the refusal is
        // left to the server. An empty id on cancel, by contrast, sends nothing.
        QCOMPARE(rig.backend->requestsTo(kRequestStorePath).first().formValue("role_id"), QString());
        QCOMPARE(rig.requests(kOwnRequestsPath), 0);
        QCOMPARE(rig.alerts->texts, QStringList());
    }

    void tabLoadsEachTimeChosen() {
        ownRequests(Json::array());
        ProfileScreen* s = openProfile(rig, fullProfile());
        QVERIFY(s);
        // Opening the profile does not read the role requests; the first read comes with the tab.
        QCOMPARE(rig.requests(kOwnRequestsPath), 0);
        chooseTab<QWidget>(s, 2);
        QTRY_COMPARE(rig.requests(kOwnRequestsPath), 1);
        // Choosing the tab that is already open reads the list again, so it works as a refresh.
        chooseTab<QWidget>(s, 2);
        QTRY_COMPARE(rig.requests(kOwnRequestsPath), 2);
    }
};

QB_TEST(ProfileRolesTest)
#include "profile_roles_test.moc"
