/*
 * Checks which menu panels a role sees, which entry starts out marked, which list request goes
 * out, and how menu and sub index choose a page. The screen is built anew for a role and its menu
 * is read through the fixture, while requests are counted at the fake back end. Menu clicks are
 * made on the real widgets, so the path from entry to controller to request is covered in one go.
 * The page table at the end needs no screen, because it calls the static lookup directly.
 */
#include "infrastructure/component/atom/menuitem/menu_item.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/molekul/settingadmin/card_content_setting_admin.h"
#include "infrastructure/component/molekul/settingadmin/card_menu_setting_admin.h"
#include "infrastructure/component/organism/settingadmin/organism_setting_admin.h"
#include "presentation/settingadmin/settingadmin_screen.h"
#include "settingadmin_fixture.h"
#include "settle.h"
#include "shot_size.h"
#include "settingadmin_screen_fixture.h"
#include "test_registry.h"

#include <QApplication>
#include <QDir>
#include <QToolButton>

#include <memory>

using qb::Json;
using namespace settingfixture;

class SettingadminScreenTest : public QObject {
    Q_OBJECT
    Rig rig;
    // Built on the rig above, so the two members must keep this order.
    SettingScreenRig s{rig};

private slots:
    void initTestCase() { AppTheme::install(*qobject_cast<QApplication*>(QCoreApplication::instance())); }
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() {
        // Destroys the widgets before the rig they draw on is stopped.
        s.screen.reset();
        rig.stop();
    }

    // For each role: its visible panels, their open flags in the same order, the marked entry and
    // the list request expected on opening.
    void menuByRole_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("panels");
        QTest::addColumn<QList<bool>>("open");
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("Administrator") << "Administrator"
                                       << QStringList{"settingMenuCrm", "settingMenuProfil", "settingMenuContact",
                                                      "settingMenuSystemData", "settingMenuFinance"}
                                       << QList<bool>{true, false, false, false, false} << "settingMenuCommissionFee"
                                       << "/api/v1/commission_rate/index";
        // Finance starts on the billing items, since the commission page belongs to a panel this
        // role does not see.
        QTest::newRow("Finance") << "Finance" << QStringList{"settingMenuFinance"} << QList<bool>{true}
                                 << "settingMenuBillingItems" << "/api/v1/billing/item/index";
        // The project list is not expected to send a known request, so the path is empty and the
        // request check is skipped.
        QTest::newRow("Engineer Veltaro") << "Engineer Veltaro" << QStringList{"settingMenuSystemData"}
                                          << QList<bool>{true} << "settingMenuListProject" << QString();
        // No panel and no mark, yet the commission list is still loaded, since it is the page
        // shown by default.
        QTest::newRow("Sales") << "Sales" << QStringList{} << QList<bool>{} << QString()
                               << "/api/v1/commission_rate/index";
        QTest::newRow("no role") << "" << QStringList{} << QList<bool>{} << QString() << "/api/v1/commission_rate/index";
    }
    void menuByRole() {
        QFETCH(QString, role);
        QFETCH(QStringList, panels);
        QFETCH(QList<bool>, open);
        QFETCH(QString, marked);
        QFETCH(QString, loaded);
        SettingadminController* c = s.open(role);
        QCOMPARE(s.visiblePanels(), panels);
        QCOMPARE(s.openVisible(), open);
        QCOMPARE(s.marked(), marked);
        // Compares with exactly 1, so a second load on opening would fail here as well.
        if (!loaded.isEmpty()) QTRY_COMPARE(rig.backend->requestsTo(loaded).size(), 1);
        // Roles without a panel see the commission list page (the pages come with their screens).
        QCOMPARE(s.screen->findChild<CardContentSettingAdmin*>()->current()->property("settingPage").toString(),
                 CardContentSettingAdmin::pageFor(c->menuIndex(), 0));
    }

    // The panels work as an accordion, where opening one closes the one open before. Clicking the
    // open panel's own arrow closes it too, so having none open is a valid state.
    void openingOnePanelClosesTheOthers() {
        s.open("Administrator");
        auto* arrow = s.menu()->findChild<QToolButton*>("settingMenuContactArrow");
        QVERIFY(arrow);
        arrow->click();
        QCOMPARE(s.openVisible(), (QList<bool>{false, false, true, false, false}));
        QWidget* crmBody = s.menu()->findChild<QWidget*>("settingMenuCrmBody");
        // The open flag changes at once, but the body shrinks over time, so the height is waited
        // for.
        QTRY_COMPARE(crmBody->maximumHeight(), 0);
        arrow->click();
        QCOMPARE(s.openVisible(), (QList<bool>{false, false, false, false, false}));
        s.menu()->findChild<QToolButton*>("settingMenuCrmArrow")->click();
        QCOMPARE(s.openVisible(), (QList<bool>{true, false, false, false, false}));
        // An open body must end without a height limit; a fixed one left from the opening movement
        // would cut off its content.
        QTRY_COMPARE(crmBody->maximumHeight(), QWIDGETSIZE_MAX);
    }

    // The numbers are the menu indices that the content card and the controller share.
    void anEntrySetsThePageAndStartsItsLoad_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("menu");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("Lead Type") << "settingMenuLeadType" << 7 << "/api/v1/type/index";
        QTest::newRow("Skills") << "settingMenuSkills" << 2 << "/api/v1/skill/index";
        QTest::newRow("Tarif Groups PLN") << "settingMenuTarifGroups" << 3 << "/api/v1/rate/index";
        QTest::newRow("Contact Type") << "settingMenuContactType" << 4 << "/api/v1/link/index";
        QTest::newRow("Billing Categories") << "settingMenuBillingCategories" << 12
                                            << "/api/v1/billing/item/category/index";
        QTest::newRow("Bank Account") << "settingMenuBankAccount" << 13 << "/api/v1/bank_account/index";
    }
    // A click on an entry has to return to the list page and start one load, while text and page
    // numbers of the tables are left as they were.
    void anEntrySetsThePageAndStartsItsLoad() {
        QFETCH(QString, entry);
        QFETCH(int, menu);
        QFETCH(QString, loaded);
        SettingadminController* c = s.open("Administrator");
        // Leaves a form open, a typed name and page 3 behind, to see which of them the click
        // resets: the sub index goes back to 0 and the other two stay.
        c->subIndex = 1;
        c->leadTypeName.current()->setText("typed");
        c->pageLeadType = 3;
        auto* item = s.menu()->findChild<MenuItem*>(entry);
        QVERIFY(item);
        item->click();
        QCOMPARE(c->menuIndex(), menu);
        QCOMPARE(c->subIndex(), 0);
        QCOMPARE(s.marked(), entry);
        QTRY_COMPARE(rig.backend->requestsTo(loaded).size(), 1);
        // The lead type list asks for page 3, the page set above, and does not start over at page
        // 1.
        if (menu == 7) QCOMPARE(rig.backend->requestsTo(loaded).at(0).queryValue("page"), QString("3"));
        QCOMPARE(c->leadTypeName.text(), QString("typed"));
    }

    // The billing items form needs the categories as choices, so the first visit loads both lists.
    void billingItemsBringTheCategoriesOnlyWhileNoneAreLoaded() {
        SettingadminController* c = s.open("Administrator");
        auto* item = s.menu()->findChild<MenuItem*>("settingMenuBillingItems");
        item->click();
        QTRY_COMPARE(rig.backend->requestsTo("/api/v1/billing/item/index").size(), 1);
        QTRY_COMPARE(rig.backend->requestsTo("/api/v1/billing/item/category/index").size(), 1);
        // One default entry is enough to make the category list count as loaded; the fake's empty
        // reply would have left it empty.
        c->listBilingCategory.assign({finance::item_category_list::Datum{}});
        item->click();
        QTRY_COMPARE(rig.backend->requestsTo("/api/v1/billing/item/index").size(), 2);
        // Waiting for pending work matters here, since a second category request sent late would
        // otherwise go unnoticed.
        QVERIFY(qbtest::settle());
        QCOMPARE(rig.backend->requestsTo("/api/v1/billing/item/category/index").size(), 1);
    }

    // Sub index 1 means the form and other values mean the list, which is why rows with 2, -1 and
    // 5 are included.
    void pageSwitch_data() {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("sub");
        QTest::addColumn<QString>("page");
        QTest::newRow("0 list") << 0 << 0 << "CommissionFeeView";
        QTest::newRow("0 form") << 0 << 1 << "AddCommissionFeeView";
        QTest::newRow("1 form") << 1 << 1 << "AddFlexileaseRateView";
        QTest::newRow("2 list") << 2 << 2 << "SkillsView";
        QTest::newRow("3 form") << 3 << 1 << "AddRatePLNView";
        QTest::newRow("4 list") << 4 << 0 << "ContactTypeView";
        QTest::newRow("5 form") << 5 << 1 << "AddCustomerGroupView";
        QTest::newRow("6 list") << 6 << 0 << "LeadCategoryView";
        QTest::newRow("7 form") << 7 << 1 << "AddLeadTypeView";
        QTest::newRow("8 list") << 8 << -1 << "SystemTypeView";
        // The project list has no form of its own, so both sub indices give the same page; menu 10
        // behaves alike.
        QTest::newRow("9 form") << 9 << 1 << "ListProjectSystemDataView";
        QTest::newRow("9 list") << 9 << 0 << "ListProjectSystemDataView";
        QTest::newRow("10 form") << 10 << 1 << "RegisterAccountSystemData";
        QTest::newRow("10 list") << 10 << 5 << "RegisterAccountSystemData";
        QTest::newRow("11 form") << 11 << 1 << "AddBillingItemView";
        QTest::newRow("11 list") << 11 << 0 << "FormBillingItemsView";
        QTest::newRow("12 form") << 12 << 1 << "AddBillingCategoryView";
        QTest::newRow("12 list") << 12 << 0 << "FormBillingCategoryView";
        QTest::newRow("13 form") << 13 << 1 << "AddBankAccountView";
        QTest::newRow("13 list") << 13 << 0 << "BankAccountView";
        // Indices outside 0 to 13, above or below, give the blank page, even with sub index 1.
        QTest::newRow("14") << 14 << 0 << "SystemBlank";
        QTest::newRow("-1") << -1 << 1 << "SystemBlank";
    }
    void pageSwitch() {
        QFETCH(int, menu);
        QFETCH(int, sub);
        QFETCH(QString, page);
        QCOMPARE(CardContentSettingAdmin::pageFor(menu, sub), page);
    }
};

QB_TEST(SettingadminScreenTest)
#include "settingadmin_screen_test.moc"
