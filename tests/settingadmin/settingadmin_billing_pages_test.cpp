/*
 * Drives the billing category and billing item pages of the settings against a scripted back end
 * and checks what they show, send and reload. openBilling() installs the replies, opens the screen
 * for a role and picks a menu entry, 12 for categories or 11 for items. The replies read
 * emptyLists and writeReply when a request comes in, so a test can change them while a page is
 * open, and init() puts both back. To look at a state between request and reply, a test holds the
 * request, checks the page and then releases it.
 */
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/pagebar/page_bar.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/molekul/settingadmin/card_content_setting_admin.h"
#include "infrastructure/component/molekul/settingadmin/card_menu_setting_admin.h"
#include "infrastructure/component/molekul/settingadmin/view/setting_table_pages.h"
#include "settingadmin_pages_fixture.h"
#include "settingadmin_billing_pages_fixture.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

using qb::Json;
using namespace settingfixture;

class SettingadminBillingPagesTest : public QObject {
    Q_OBJECT
    Rig rig;
    // True makes both list paths answer with no rows; requests to other paths still get
    // writeReply.
    bool emptyLists = false;
    Json writeReply = done(true, "OK");

    // The replies are installed before the screen opens, because opening it can already load a
    // list. A negative menu taps nothing and leaves the screen on the entry the role starts with.
    SettingadminController* openBilling(int menu, const QString& role = QStringLiteral("Administrator")) {
        rig.backend->setFallback([this](const RecordedRequest& r) {
            if (r.path == kBillCategories) return ScriptedReply::json(billPage(emptyLists ? Json::array() : billCategoryRows()));
            if (r.path == kBillItems) return ScriptedReply::json(billPage(emptyLists ? Json::array() : billItemRows()));
            return ScriptedReply::json(writeReply);
        });
        auto* c = openSettingScreen(role);
        if (menu >= 0) CardMenuSettingAdmin::select(c, menu);
        return c;
    }
    // Looks the table up again on each call instead of keeping a pointer, since the page may swap
    // it for the bars or the ring. The key "billingItem" finds "billingItemTable".
    CheckDataTable* billTable(const QString& key) { return findShown<CheckDataTable>(key + "Table"); }

private slots:
    void initTestCase() { installSettingScreenRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        installSettingScreenRoutes();
        emptyLists = false;
        writeReply = done(true, "OK");
    }
    void cleanup() { rig.stop(); }

    void cellsDashesAndDeleteHeading_data() {
        QTest::addColumn<int>("menu");
        QTest::addColumn<QString>("key");
        // The expected texts by row and column. The second row of either list has gaps in its
        // data, which the table must show as "-".
        QTest::addColumn<QList<QStringList>>("cells");
        QTest::newRow("categories") << 12 << "billingCategory"
                                    << QList<QStringList>{{"Rent", "Monthly rent"}, {"Service", "-"}};
        QTest::newRow("items") << 11 << "billingItem"
                               << QList<QStringList>{{"On Grid PV Solar System 10 kWp", "Rent", "Roof"},
                                                     {"Old item", "-", "-"}};
    }
    void cellsDashesAndDeleteHeading() {
        QFETCH(int, menu);
        QFETCH(QString, key);
        QFETCH(QList<QStringList>, cells);
        openBilling(menu);
        // The rows arrive with a reply, so the test waits for both before it reads any cell.
        QTRY_COMPARE(billTable(key)->model()->rowCount(), 2);
        QCOMPARE(billState(key), QString("table"));
        auto* m = billTable(key)->model();
        for (int row = 0; row < cells.size(); ++row)
            for (int col = 0; col < cells[row].size(); ++col) QCOMPARE(m->cellText(row, col), cells[row][col]);
        QCOMPARE(billTable(key)->view()->verticalHeader()->defaultSectionSize(), 55);
        QVERIFY(findShown<PageBar>(key + "PageBar"));
        QCOMPARE(findShown<PageBar>(key + "PageBar")->boxes().first()->height(), 32);
        // Row 1 is the second row, so the question must name "Service" for the categories and "Old
        // item" for the items. Both pages share one heading.
        billListPage()->deleteRow(1);
        QCOMPARE(findShown<QLabel>("deleteDialogName")->text(), cells[1][0]);
        QVERIFY(shownTop()->findChildren<QLabel*>().end() !=
                std::find_if(shownTop()->findChildren<QLabel*>().begin(), shownTop()->findChildren<QLabel*>().end(),
                             [](QLabel* l) { return l->text() == u"Delete Main Category Item"; }));
        // The question lies on the navigator as a page of its own; going back closes it without a
        // delete being sent.
        qb::Navigator::instance().back();
    }

    void noRowsShowNoDataAndNoPageRow_data() {
        QTest::addColumn<int>("menu");
        QTest::addColumn<QString>("key");
        QTest::newRow("categories") << 12 << "billingCategory";
        QTest::newRow("items") << 11 << "billingItem";
    }
    void noRowsShowNoDataAndNoPageRow() {
        QFETCH(int, menu);
        QFETCH(QString, key);
        emptyLists = true;
        auto* c = openBilling(menu);
        // A table has no rows before its reply either, so the row count could not tell an empty
        // answer from a pending one. The loading flag of the page under test can.
        QTRY_VERIFY(!(menu == 12 ? c->isLoadingBilingCategory() : c->isLoadingBilingItem()));
        QCOMPARE(billState(key), QString("table"));
        QVERIFY(!billTable(key)->noData()->isHidden());
        QCOMPARE(billTable(key)->noData()->text(), QString("No data"));
        QVERIFY(!findShown<PageBar>(key + "PageBar"));
    }

    // Loading shows the bars, a running save the ring, a delete the bars and then the reloaded rows
    // or, after a failure, the rows shown before.
    void loadingSavingAndDeleteStates() {
        // The hold is set before the page opens, so that its first load stays unanswered and the
        // bars can be checked without a race.
        rig.backend->hold("GET", kBillCategories);
        auto* c = openBilling(12);
        QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
        QCOMPARE(billState("billingCategory"), QString("bars"));
        QCOMPARE(findShown("settingPlaceholders")->findChildren<QWidget*>("shimmerRowPlaceholder").size(), 10);
        // Holding ends before the release, so the waiting reply goes out and later loads of this
        // path are not caught again.
        rig.backend->stopHolding();
        rig.backend->releaseAll();
        QTRY_COMPARE(billState("billingCategory"), QString("table"));
        // Set by hand to stand for a running save; no request is involved, and clearing it must
        // bring the same table back.
        c->isLoading = true;
        QCOMPARE(billState("billingCategory"), QString("ring"));
        c->isLoading = false;
        QCOMPARE(billState("billingCategory"), QString("table"));

        // The number of category loads so far. A refused delete must leave it as it is, and a
        // successful one must raise it by exactly one.
        const qsizetype loads = rig.backend->requestsTo(kBillCategories).size();
        // A held reply is the one scripted when its request came.
        writeReply = done(false, "Refused");
        rig.backend->hold("DELETE", "/api/v1/billing/item/category/c2/delete");
        // Started without waiting for its end: the reply is held, so waiting here would never
        // return and the bars could not be looked at.
        c->goToDeleteBillingCategory("c2");
        QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
        QCOMPARE(billState("billingCategory"), QString("bars"));
        rig.backend->stopHolding();
        rig.backend->releaseAll();
        QTRY_COMPARE(billState("billingCategory"), QString("table"));
        QCOMPARE(billTable("billingCategory")->model()->rowCount(), 2);
        QCOMPARE(rig.backend->requestsTo(kBillCategories).size(), loads);
        writeReply = done(true, "OK");
        // The controller is passed as an argument and not captured, because a coroutine keeps its
        // parameters while it is suspended but not the captures of a lambda that is gone.
        settingAwait([](SettingadminController* ctl) -> QCoro::Task<> { co_await ctl->goToDeleteBillingCategory("c2"); }(c));
        QTRY_COMPARE(rig.backend->requestsTo(kBillCategories).size(), loads + 1);
        QTRY_COMPARE(billState("billingCategory"), QString("table"));
    }

    // Edit fills the form from the row and sets the id. Add empties the fields yet leaves the id
    // of the last edit, here "c2", in place.
    void categoryAddKeepsIdAndEditFills() {
        auto* c = openBilling(12);
        QTRY_COMPARE(billTable("billingCategory")->model()->rowCount(), 2);
        billListPage()->editRow(1);
        QTRY_COMPARE(c->subIndex(), 1);
        QCOMPARE(c->idBilingCategory(), QString("c2"));
        QCOMPARE(billFieldText("billingCategoryNameField"), QString("Service"));
        // The missing description is "-" in the table only; the form must get an empty text, or a
        // save would store the dash.
        QCOMPARE(billFieldText("billingCategoryDescField"), QString());
        QCOMPARE(findShown<QLabel>("billingCategoryFormTitle")->text(), QString("Edit Value"));
        c->subIndex = 0;
        // The list page comes back after the sub-index changes, so its Add button is waited for
        // before the click.
        QTRY_VERIFY(findShown<QAbstractButton>("billingCategoryAdd"));
        findShown<QAbstractButton>("billingCategoryAdd")->click();
        QTRY_COMPARE(c->subIndex(), 1);
        QCOMPARE(c->idBilingCategory(), QString("c2"));
        QCOMPARE(billFieldText("billingCategoryNameField"), QString());
        QCOMPARE(findShown<QLabel>("billingCategoryTrailStep")->text(), QString(" / Add Value"));
    }

    void itemDropdownChoicesAndHeldId() {
        auto* c = openBilling(11);
        QTRY_COMPARE(billTable("billingItem")->model()->rowCount(), 2);
        QTRY_COMPARE(c->listBilingCategory.size(), qsizetype(2));
        // An edited item keeps its category id, shown by the item's category name when not loaded.
        billListPage()->editRow(1);
        QTRY_VERIFY(findShown<DropdownVeltaro>("billingItemCategory"));
        // Category "c9" is not among the two loaded ones. The id must still be held and sent back
        // by the update, or saving an old item would drop its category.
        QCOMPARE(c->idBilingCategory(), QString("c9"));
        QCOMPARE(findShown<DropdownVeltaro>("billingItemCategory")->shownText(), QString("c9"));
        findShown<QAbstractButton>("billingItemUpdate")->click();
        QTRY_COMPARE(c->subIndex(), 0);
        // With a missing key the default "" is read, which differs from "c9", so the check fails
        // for a key left out as well as for a wrong one.
        QCOMPARE(QString::fromStdString(rig.backend->requestsTo("/api/v1/billing/item/i2/update").last().json.value("category_id", "")),
                 QString("c9"));
        // The update reloads the categories; the choice follows them.
        QTRY_VERIFY(!c->isLoadingBilingCategory() && !c->isLoadingBilingItem());
        // Both loads have ended by now, so row 0 is taken from the new items and its category is
        // found by name in the new list.
        billListPage()->editRow(0);
        QTRY_VERIFY(findShown<DropdownVeltaro>("billingItemCategory"));
        QCOMPARE(findShown<DropdownVeltaro>("billingItemCategory")->shownText(), QString("Rent"));
        QCOMPARE(billFieldText("billingItemNameField"), QString("On Grid PV Solar System 10 kWp"));
        // Add empties the choice; the entries are the loaded categories by name.
        c->subIndex = 0;
        QTRY_VERIFY(findShown<QAbstractButton>("billingItemAdd"));
        findShown<QAbstractButton>("billingItemAdd")->click();
        QTRY_VERIFY(findShown<DropdownVeltaro>("billingItemCategory"));
        auto* choice = findShown<DropdownVeltaro>("billingItemCategory");
        // Unlike the category form, Add on this page clears the held category id, so a new item
        // does not inherit the one edited before.
        QCOMPARE(c->idBilingCategory(), QString());
        QCOMPARE(choice->shownText(), QString("Choose Billing Category Name"));
        QStringList entries;
        for (QAction* a : choice->menu()->actions()) entries << a->text();
        QCOMPARE(entries, (QStringList{"Rent", "Service"}));
        // Entries are named by their position from 0, so "billingItemCategoryEntry1" is the second
        // one, "Service".
        QVERIFY(choice->menu()->findChild<QAction*>("billingItemCategoryEntry1"));
        // Choosing by position must end in an id: entry 1 is "Service", whose id is "c2".
        choice->choose(1);
        QCOMPARE(c->idBilingCategory(), QString("c2"));
        // While the categories load, the loading field stands in for the choice.
        rig.backend->hold("GET", kBillCategories);
        // Loads the categories again with the form open and "c2" chosen. The field turns static
        // while the reply is held, and the choice must still read "Service" after it.
        c->fetchBilingCategoryList();
        QTRY_VERIFY(findShown<DropdownVeltaro>("billingItemCategory") &&
                    findShown<DropdownVeltaro>("billingItemCategory")->isStatic());
        rig.backend->stopHolding();
        rig.backend->releaseAll();
        QTRY_VERIFY(!findShown<DropdownVeltaro>("billingItemCategory")->isStatic());
        QCOMPARE(findShown<DropdownVeltaro>("billingItemCategory")->shownText(), QString("Service"));
    }

    // The finance role starts on "Billing Items": the form offers the categories from that
    // opening on, and a later tap on the entry does not ask them again.
    void financeUserOpensBillingItemsWithTheCategories() {
        // The menu is left alone with -1, so what is loaded comes from the role's own start and
        // not from a tap.
        auto* c = openBilling(-1, QStringLiteral("Finance"));
        QCOMPARE(c->menuIndex(), 11);
        QTRY_COMPARE(billTable("billingItem")->model()->rowCount(), 2);
        QTRY_COMPARE(c->listBilingCategory.size(), qsizetype(2));
        // Counted after the categories are in, so one request proves that the opening asked for
        // them once and not twice.
        QCOMPARE(rig.backend->requestsTo(kBillCategories).size(), 1);
        findShown<QAbstractButton>("billingItemAdd")->click();
        QTRY_VERIFY(findShown<DropdownVeltaro>("billingItemCategory"));
        QCOMPARE(findShown<DropdownVeltaro>("billingItemCategory")->menu()->actions().size(), 2);
        c->subIndex = 0;
        CardMenuSettingAdmin::select(c, 11);
        // The tap may load the items again; the categories are counted only when that has ended.
        QTRY_VERIFY(!c->isLoadingBilingItem());
        QCOMPARE(rig.backend->requestsTo(kBillCategories).size(), 1);
    }

    // A save answered "Done" is no success: the form stays with what was typed.
    void itemSaveNotOkKeepsTheForm() {
        auto* c = openBilling(11);
        QTRY_COMPARE(billTable("billingItem")->model()->rowCount(), 2);
        AlertLog log;
        // Changed after the list is in. The two list paths have replies of their own, so only the
        // save gets this one: a true status with a text other than "OK".
        writeReply = done(true, "Done");
        findShown<QAbstractButton>("billingItemAdd")->click();
        QTRY_VERIFY(findShown<InputVeltaroText>("billingItemNameField"));
        auto* editor = findShown<InputVeltaroText>("billingItemNameField")->editor();
        editor->setFocus();
        QTest::keyClicks(editor, "Panel");
        findShown<QAbstractButton>("billingItemSave")->click();
        QTRY_VERIFY(!c->isLoading());
        QCOMPARE(c->subIndex(), 1);
        QCOMPARE(billFieldText("billingItemNameField"), QString("Panel"));
        QCOMPARE(log.lines, QStringList{"Failed!: Add Billing Item Unsuccessful"});
        const Json sent = rig.backend->requestsTo("/api/v1/billing/item/store").last().json;
        // The default "x" tells a missing key from an empty one: with no category chosen the
        // request must carry category_id as an empty text.
        QCOMPARE(QString::fromStdString(sent.value("category_id", "x")), QString());
    }
};

QB_TEST(SettingadminBillingPagesTest)
#include "settingadmin_billing_pages_test.moc"
