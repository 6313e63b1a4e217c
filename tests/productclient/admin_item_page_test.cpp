// The item page: opened from a master-price card with controllers of its own, its cells and
// header, and the form pushed from it, which reloads the list only when it closes with a result.
#include "patience.h"
#include "admin_fixture.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/molekul/product/card_content_product.h"
#include "infrastructure/component/molekul/product/view/formproduct/form_product_view.h"
#include "infrastructure/component/molekul/product/view/masterprice/master_price_item.h"
#include "infrastructure/component/molekul/product/view/product_list_frame.h"
#include "infrastructure/component/molekul/product/view/productitem/product_item_view.h"
#include "infrastructure/component/organism/global/popup_menu_overlay.h"
#include "infrastructure/component/organism/global/popup_settings_global.h"
#include "infrastructure/component/organism/product/organism_product.h"
#include "presentation/product/controllers/form_product_controller.h"
#include "presentation/product/controllers/master_price_controller.h"
#include "presentation/product/controllers/product_item_controller.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "settle.h"
#include "test_registry.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace adminfixture;

namespace {
// One category used both for the category list and inside the sub category, so the two agree.
Json harvest() { return Json{{"id", "1"}, {"name", "Harvest"}, {"initial", "HV"}, {"status", "Active"}}; }
}  // namespace

// Reaches the item page the way a user does, through the master price, and judges most behaviour
// by counting the list requests that the back end recorded.
class AdminItemPageTest : public QObject {
    Q_OBJECT
    Catalogue cat;
    // The rows the back end serves. The handlers read the list at each request, so rows added by a
    // test or by a save appear with the next load.
    QList<Json> items;
    // Set by openItems() and kept so that a test can return to the same master price cards. It is
    // cleared before the back end stops.
    ProductScreen* screen = nullptr;

    // Holds every list request since init(), oldest first. Callers make sure that it is not empty
    // before they take the last one.
    QList<RecordedRequest> listCalls() const { return cat.calls("GET", "/api/v1/product/item/index"); }
    // Null when another page is on top, which the tests also use to wait for the return from the
    // form.
    static ProductItemView* itemPage() {
        return qobject_cast<ProductItemView*>(qb::Navigator::instance().currentWidget());
    }
    static FormProductView* formPage() {
        return qobject_cast<FormProductView*>(qb::Navigator::instance().currentWidget());
    }
    // Opens the master price and taps the card of sub category "Sub s1".
    ProductItemView* openItems() {
        screen = openProduct();
        screen->show();
        screen->controller()->isAdminMode = true;
        // Index 2 is the master price, whose controller is looked up next, after the view has been
        // chosen.
        screen->controller()->menuIndex = 2;
        auto* master = qb::Registry::instance().find<MasterPriceController>();
        // A controller that is not loading may simply not have begun, so a filled category list is
        // required as well.
        if (!qbtest::waitFor([master] { return !master->isLoading() && !master->categoryList.isEmpty(); }, 5000))
            return nullptr;
        // Lets pending work finish so that the cards exist before they are searched for.
        if (!qbtest::settle()) return nullptr;
        auto cards = screen->findChildren<MasterPriceItem*>();
        if (cards.isEmpty()) return nullptr;
        QTest::mouseClick(cards.first(), Qt::LeftButton);
        ProductItemView* page = itemPage();
        if (page) page->resize(1280, 800);
        return page;
    }
    static void pressAppBarBack(QWidget* page) { page->findChild<QToolButton*>("appBarBack")->click(); }

private slots:
    void initTestCase() { adminfixture::installRoutes(); }
    void init() {
        shopfixture::resetApp();
        cat = Catalogue{};
        cat.categories = {harvest()};
        cat.subs = {subCategory(1, harvest(), "750.00")};
        QVERIFY(cat.start(this));
        // The first row has all its figures. The second lacks conversion, price and amount, to
        // show what the table puts in their place.
        items = {Json{{"id", "i1"}, {"name", "LEC 450Wp"}, {"conversion", "2.00"}, {"price", "110.00"},
                      {"price_amount", "1650.00"}, {"status", "Active"}},
                 Json{{"id", "i2"}, {"name", "LEC 550Wp"}, {"status", "Inactive"}}};
        // A missing or unreadable page number turns into 0 and is raised to 1. The search text is
        // ignored here, so tests about searching look at the request and not at the rows.
        cat.backend->onHandler("GET", "/api/v1/product/item/index", [this](const RecordedRequest& r) {
            return ScriptedReply::json(sample::productPage(items, cat.base() + "api/v1/product/item/index",
                                                           qMax(1, r.queryValue("page").toInt()), 10));
        });
        cat.backend->onHandler("POST", "/api/v1/product/item/store", [this](const RecordedRequest& r) {
            // The new row gets the next number as its id, i3 after the two above, and only the
            // name from the form.
            items << Json{{"id", "i" + std::to_string(items.size() + 1)}, {"name", r.formValue("name").toStdString()}};
            return ScriptedReply::json(Json{{"status", true}, {"message", "Product stored"}});
        });
    }
    void cleanup() {
        screen = nullptr;
        stop(cat);
    }

    void cardOpensAPageOfItsOwn() {
        ProductItemView* page = openItems();
        QVERIFY(page);
        // Counted after the master price has loaded, so that any later category request would show
        // up as a reload.
        const int categoryCalls = int(cat.calls("GET", "/api/v1/product/category/index").size());
        // Becomes null when the controller is deleted, which is how the test sees that closing the
        // page ends it.
        QPointer<ProductItemController> first = page->controller();
        QVERIFY(first);
        QCOMPARE(first->subCategory().id, std::optional<QString>("s1"));
        QTRY_VERIFY_WITH_TIMEOUT(!listCalls().isEmpty(), 5000);
        QCOMPARE(listCalls().last().queryValue("product_category_sub_id"), QString("s1"));
        QCOMPARE(page->findChild<QLabel*>("productPathTrail")->text(), QString("/ Harvest / Sub s1 "));
        QCOMPARE(page->findChild<QWidget*>("productPathDot")->property("dotColor").value<QColor>(),
                 QColor::fromRgba(0xFF00B04F));
        pressAppBarBack(page);
        QTRY_VERIFY_WITH_TIMEOUT(!first, 5000);
        QVERIFY(qobject_cast<ProductScreen*>(qb::Navigator::instance().currentWidget()));
        // Opening again brings a new controller; the master price was not reloaded in between.
        auto cards = screen->findChildren<MasterPriceItem*>();
        QVERIFY(!cards.isEmpty());
        QTest::mouseClick(cards.first(), Qt::LeftButton);
        QVERIFY(itemPage() && itemPage()->controller());
        // The new controller starts at the first page and takes nothing over from the deleted one.
        QCOMPARE(itemPage()->controller()->page(), 1);
        QCOMPARE(int(cat.calls("GET", "/api/v1/product/category/index").size()), categoryCalls);
    }

    void cellsOfTheRows() {
        ProductItemView* page = openItems();
        QVERIFY(page);
        CheckDataTable* table = page->list()->table();
        QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 2, 5000);
        const auto cell = [table](int row, int column) { return table->model()->cellText(row, column); };
        QCOMPARE(cell(0, 0), QString("LEC 450Wp"));
        // The rows carry no unit, so this one comes from the sub category the page was opened
        // with.
        QCOMPARE(cell(0, 1), QString("Wp"));
        // The amount 1650.00 is shown whole with a dot between the thousands. Conversion and
        // factor lose their zero decimals in the same way.
        QCOMPARE(cell(0, 2), QString("1.650"));
        QCOMPARE(cell(0, 3), QString("2"));
        QCOMPARE(cell(0, 4), QString("110"));
        // The second row has none of the three figures, and each is shown as 0, not as an empty
        // cell.
        QCOMPARE(cell(1, 2), QString("0"));
        QCOMPARE(cell(1, 3), QString("0"));
        QCOMPARE(cell(1, 4), QString("0"));
        QCOMPARE(table->model()->columns().at(3).cell, CheckCell::Boxed);
        QCOMPARE(table->model()->columns().at(4).cell, CheckCell::Percent);
        QVERIFY(table->actionWidget(1)->findChild<PopupSettingsGlobal*>("productItemMenu1"));
    }

    // A new search on page 3 asks for the first page of its matches.
    void searchStartsAtPageOne() {
        // Adds 28 rows to the two from init(), 30 in all, so that there is something on page 3.
        for (int i = 3; i <= 30; ++i) items << Json{{"id", "i" + std::to_string(i)}, {"name", "Panel " + std::to_string(i)}};
        ProductItemView* page = openItems();
        QVERIFY(page);
        ProductItemController* c = page->controller();
        QTRY_VERIFY_WITH_TIMEOUT(!listCalls().isEmpty(), 5000);
        c->fetchWithPagination(3);
        QTRY_COMPARE_WITH_TIMEOUT(listCalls().last().queryValue("page"), QString("3"), 5000);
        // Taken once the request for page 3 has arrived, so the search must account for exactly
        // one more.
        const int before = int(listCalls().size());
        InputVeltaroSufix* search = page->list()->search();
        QTest::keyClicks(search->editor(), "Panel 2");
        search->searchButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(int(listCalls().size()), before + 1, 5000);
        QCOMPARE(listCalls().last().queryValue("q_name"), QString("Panel 2"));
        QCOMPARE(listCalls().last().queryValue("page"), QString("1"));
        // The controller has gone back to page 1 too, not just the request.
        QCOMPARE(c->page(), 1);
    }

    void formReloadsOnlyWithAResult_data() {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("leave");
        QTest::addColumn<int>("reloads");
        // Only a save closes the form with a result, and so it is the only way out that reloads
        // the list.
        QTest::newRow("add, save") << false << "save" << 1;
        QTest::newRow("add, cancel") << false << "cancel" << 0;
        QTest::newRow("add, back arrow") << false << "back" << 0;
        QTest::newRow("edit, cancel") << true << "cancel" << 0;
    }
    void formReloadsOnlyWithAResult() {
        QFETCH(bool, edit);
        QFETCH(QString, leave);
        QFETCH(int, reloads);
        ProductItemView* page = openItems();
        QVERIFY(page);
        // The item page lies beneath the form, and its controller has to survive until the form
        // closes. The guarded pointer proves that it did.
        QPointer<ProductItemController> list = page->controller();
        QTRY_COMPARE_WITH_TIMEOUT(page->list()->table()->model()->rowCount(), 2, 5000);
        if (edit) {
            auto* settings = page->list()->table()->actionWidget(0)->findChild<PopupSettingsGlobal*>();
            settings->openMenu();
            // The menu is an overlay and not part of the table, so its entries are reached through
            // current().
            QVERIFY(PopupMenuOverlay::current());
            PopupMenuOverlay::current()->findChild<KitButton*>("menuEdit")->click();
        } else {
            page->findChild<KitButton*>("productListAdd")->click();
        }
        FormProductView* form = formPage();
        QVERIFY(form);
        QCOMPARE(form->controller()->isEdit, edit);
        if (edit) QCOMPARE(form->controller()->itemNameController->text(), QString("LEC 450Wp"));
        // Counted with the form open and before it is left, so the first load of the list is not
        // taken for a reload.
        const int before = int(listCalls().size());
        if (leave == "save") {
            form->controller()->itemNameController->setText("Baterai 5 kWh");
            form->findChild<KitButton*>("productFormSave")->click();
        } else if (leave == "cancel") {
            form->findChild<KitButton*>("productFormCancel")->click();
        } else {
            pressAppBarBack(form);
        }
        QTRY_COMPARE_WITH_TIMEOUT(itemPage(), page, 5000);
        QVERIFY(list);
        if (reloads) {
            QTRY_COMPARE_WITH_TIMEOUT(int(listCalls().size()), before + reloads, 5000);
            // The store handler has added a third row, so seeing three proves that the reload
            // brought fresh data.
            QTRY_COMPARE_WITH_TIMEOUT(page->list()->table()->model()->rowCount(), 3, 5000);
        } else {
            // A load asked for now arrives after any reload the closing would have started.
            QVERIFY(qbtest::settle());
            list->searchController->setText("marker");
            list->fetchProductItem();
            QTRY_VERIFY_WITH_TIMEOUT(listCalls().last().queryValue("q_name") == QLatin1String("marker"), 5000);
            // Just the marker's own request has been added. A reload caused by closing the form
            // would make it two.
            QCOMPARE(int(listCalls().size()), before + 1);
        }
    }
};

QB_TEST(AdminItemPageTest)
#include "admin_item_page_test.moc"
