/*
 * Checks what the home page shows and opens for each role. The role tests build OrganismHome
 * directly on a controller and compare its tiles as one line of text. The others enter the "/home"
 * route, so that page, controller and navigator work together, and then look at the route stack or
 * the header. The role decides the menu, whether it comes from the store or from a profile that
 * arrives later.
 */
#include "home_fixture.h"
#include "infrastructure/component/atom/avatar/network_avatar.h"
#include "infrastructure/component/atom/button/images_home_veltaro_button.h"
#include "infrastructure/component/molekul/home/list_home_menu.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/global/popup_appbar_global.h"
#include "infrastructure/component/organism/home/organism_home.h"
#include "infrastructure/component/organism/notification/popup_appbar_notification.h"
#include "test_registry.h"

#include <QToolButton>
#include <QLabel>
#include <QTest>

using qb::Json;

namespace {
// "Label" for an enabled tile, "-Label" for a disabled one; rows split by "|".
QString describe(const ListHomeMenu* menu) {
    QStringList rows;
    // tiles() is one flat list while rows() groups it, so this index runs on across the rows:
    // after a first row of five, the second row starts at tile 5. Both lists must be in the same
    // order.
    int at = 0;
    const auto tiles = menu->tiles();
    for (const auto& row : menu->rows()) {
        QStringList names;
        for (int i = 0; i < row.size(); ++i, ++at) {
            const auto* t = tiles.at(at);
            names << (t->tileEnabled() ? QString() : QStringLiteral("-")) + t->look().text;
        }
        rows << names.join(",");
    }
    return rows.join("|");
}
}  // namespace

class HomeViewTest : public QObject {
    Q_OBJECT
    homefixture::Rig rig;
    FakeBackend* backend = nullptr;

private slots:
    void initTestCase() { homefixture::installRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        backend = rig.backend;
    }
    void cleanup() { rig.stop(); }

    void roleMenus_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("tiles");
        // Eighteen tiles in three rows of six, four of them disabled.
        QTest::newRow("Administrator")
            << "Administrator" << "ListHomeMenuAdmin"
            << QString::fromUtf8("-Mobile App,Users,Contact,Chat,Product,CRM|Bid,Project,Project Map,System Data,"
                                 "-System Configurator,-EV Map|My Jobs,-NOC,Engineer’s Tab,Finance,Billing,Setting");
        QTest::newRow("Finance") << "Finance" << "ListHomeMenuFinance"
                                 << "Contact,Chat,Product,Bid,Project|Project Map,System Data,Finance,Billing,Setting";
        // Two role names share this menu, so its tiles are written once.
        const QString sales = "Contact,Chat,Product,CRM,Bid|Project,Project Map,System Data,Billing,My Jobs";
        QTest::newRow("Sales") << "Sales" << "ListHomeMenuSales" << sales;
        QTest::newRow("Sales Veltaro") << "Sales Veltaro" << "ListHomeMenuSales" << sales;
        QTest::newRow("Engineer Veltaro")
            << "Engineer Veltaro" << "ListHomeMenuEngineer"
            << QString::fromUtf8("Contact,Chat,Product,Project,Project Map|System Data,Billing,My Jobs,-NOC,Engineer’s Tab,Setting");
        QTest::newRow("Client") << "Client" << "ListHomeMenuClient"
                                << "Contact,Chat,Product,Bid|Project,Project Map,System Data,Billing,My Jobs";
        QTest::newRow("Guest") << "Guest" << "ListHomeMenuGuest" << QString::fromUtf8("Engineer’s Tab,System Data");
        // Role names are matched exactly. A misspelling, another case or the text "null", which is
        // the role before any profile has come, gives no menu at all.
        QTest::newRow("misspelled") << "Administrater" << QString() << QString();
        QTest::newRow("lower case") << "sales" << QString() << QString();
        QTest::newRow("null") << "null" << QString() << QString();
    }
    void roleMenus() {
        QFETCH(QString, role);
        QFETCH(QString, menu);
        QFETCH(QString, tiles);
        // Declared before the organism, which gets its address, so that it is destroyed after it.
        HomeController home;
        // Set before the organism is built, which must create the right menu from the start.
        home.role = role;
        OrganismHome organism(&home);
        // An empty menu name in the table means no menu; there must be no stray tile either.
        if (menu.isEmpty()) {
            QVERIFY(!organism.menu());
            QVERIFY(organism.findChildren<ImagesHomeVeltaroButton*>().isEmpty());
            return;
        }
        QVERIFY(organism.menu());
        QCOMPARE(organism.menu()->objectName(), menu);
        QCOMPARE(describe(organism.menu()), tiles);
        // The menu follows the role.
        home.role = QStringLiteral("Guest");
        // Compared without waiting: assigning the role has to swap the menu within the same call.
        QCOMPARE(organism.menu()->objectName(), QString("ListHomeMenuGuest"));
        // The Guest menu has two tiles. A larger number would mean that tiles of the former menu
        // are still children of the organism.
        QCOMPARE(organism.findChildren<ImagesHomeVeltaroButton*>().size(), 2);
    }

    void tilesPushOrOpenUnderConstruction_data() {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("route");  // empty: the under-construction notice
        QTest::newRow("Users") << "tileUsers" << "/users";
        QTest::newRow("Project Map") << "tileProjectMap" << "/sitelocation";
        QTest::newRow("Engineer's Tab") << "tileEngineersTab" << "/engineertabs";
        QTest::newRow("Billing") << "tileBilling" << "/biling";
        QTest::newRow("Setting") << "tileSetting" << "/settingadmin";
        // This and the next three are the tiles the Administrator row above marks as disabled.
        // They must still react to a click, because the notice opens from it.
        QTest::newRow("Mobile App") << "tileMobileApp" << QString();
        QTest::newRow("NOC") << "tileNOC" << QString();
        QTest::newRow("System Configurator") << "tileSystemConfigurator" << QString();
        QTest::newRow("EV Map") << "tileEVMap" << QString();
    }
    void tilesPushOrOpenUnderConstruction() {
        QFETCH(QString, tile);
        QFETCH(QString, route);
        // With the role stored, the Administrator menu is there as soon as the page opens, and it
        // holds every tile named in the table.
        CacheManager().userSave("1", "Administrator", "R");
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        auto* screen = qobject_cast<HomeScreen*>(nav.currentWidget());
        QVERIFY(screen);
        auto* button = screen->findChild<ImagesHomeVeltaroButton*>(tile);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        if (route.isEmpty()) {
            // The notice counts as a route called "dialog", so the home page stays beneath it.
            QCOMPARE(nav.stackNames(), (QStringList{"/home", "dialog"}));
            QVERIFY(nav.currentWidget()->findChild<QLabel*>("dialogTitle"));
            QCOMPARE(nav.currentWidget()->findChild<QLabel*>("dialogTitle")->text(), QString("Under Construction"));
        } else {
            QCOMPARE(nav.stackNames(), (QStringList{"/home", route}));
            // Tiles push their route without arguments, unlike the notification links.
            QVERIFY(nav.arguments().isEmpty());
        }
    }

    void profileArrivesThenMenuAndAvatar() {
        // The profile has to arrive after the first check, which expects the page without a menu.
        backend->on("GET", homefixture::kProfilePath,
                    ScriptedReply::json({{"status", true}, {"data", {{"id", "4"}, {"roles", {{{"name", "Sales Veltaro"}}}}}}}, 200, 100));
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        auto* screen = qobject_cast<HomeScreen*>(nav.currentWidget());
        auto* organism = screen->findChild<OrganismHome*>();
        // First sign-in: nothing stored, so no menu until the profile comes.
        QVERIFY(!organism->menu());
        QTRY_VERIFY(organism->menu());
        QCOMPARE(organism->menu()->objectName(), QString("ListHomeMenuSales"));
        // No picture in the profile: the account menu shows the person icon.
        auto* bar = screen->findChild<GlobalAppBar*>();
        // Stops the test here if the header or its account menu is absent, since both are
        // dereferenced below.
        QVERIFY(bar && bar->accountMenu());
        QCOMPARE(screen->controller()->picture(), QString("null"));
        // The controller already holds "null" at this point; the avatar may follow a little later,
        // hence the wait.
        QTRY_VERIFY(bar->accountMenu()->avatar()->showsPlaceholder());
        QCOMPARE(bar->accountMenu()->avatar()->url(), QString("null"));
        // The home page is the root: no way back.
        QVERIFY(!bar->backButton()->isVisibleTo(bar));
        // The bell of this header uses the page's controller.
        auto* bell = qobject_cast<PopupAppbarNotification*>(bar->bell());
        QVERIFY(bell);
        // Sharing one controller keeps the badge, the popup and the page on the same list.
        QCOMPARE(bell->controller(), screen->controller());
    }
};

QB_TEST(HomeViewTest)
#include "home_view_test.moc"
