// Product, category and quotation texts are shown as typed in the shop (cards, pages, the
// product's page, the cart) and in the product administration (lists, the delete question).
#include "admin_fixture.h"
#include "infrastructure/component/molekul/product/card_content_product.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/organism/global/popup_menu_overlay.h"
#include "infrastructure/component/organism/global/popup_settings_global.h"
#include "infrastructure/component/organism/product/organism_product.h"
#include "presentation/product/controllers/main_category_controller.h"
#include "presentation/product/controllers/quotation_list_controller.h"
#include "presentation/product/controllers/sub_category_controller.h"
#include "shop_fixture.h"
#include "test_registry.h"
#include "typed_text.h"

#include <QAbstractButton>
#include <QTest>

using qb::Json;

namespace {

// The text is converted once, in a function-local static, because the JSON builders take
// std::string while typedtext works in QString.
const std::string& typedAll() {
    static const std::string all = typedtext::all().toStdString();
    return all;
}

// A list item whose name alone carries the typed text; its fields mirror shopfixture::item so that
// the cards load it like an ordinary product.
Json typedItem(const std::string& id) {
    return Json{{"id", id}, {"name", typedAll()}, {"price_amount", "1500000.00"}, {"picture", nullptr}};
}

QWidget* typedTop() { return qb::Navigator::instance().currentWidget(); }

}  // namespace

// Each case fills the served records with one typed text, brings up a screen and hands that
// screen's widget tree to typedtext::read. Shop and administration use separate fixtures but share
// the final check.
class ProductTypedTextTest : public QObject {
    Q_OBJECT

    static bool adminLoaded() {
        auto* mains = qb::Registry::instance().find<MainCategoryController>();
        auto* subs = qb::Registry::instance().find<SubCategoryController>();
        auto* quotations = qb::Registry::instance().find<QuotationListController>();
        // The quotation controller may be absent, which counts as loaded; the two category
        // controllers must exist and be idle. Polling this before they are registered therefore
        // yields false rather than a null access.
        return mains && !mains->isLoading() && subs && !subs->isLoading() && (!quotations || !quotations->isLoading());
    }
    static void expectShownAsTyped(QWidget* root) {
        QCoreApplication::processEvents();
        const auto report = typedtext::read(root);
        QVERIFY2(report.faults.isEmpty(), qPrintable(report.faults.join('\n')));
        // The found set has to match exactly, so a screen that shows none of the typed text fails
        // here even when no fault was reported.
        QCOMPARE(report.found, (QSet<QString>{"bold", "picture", "heading"}));
    }

private slots:
    // A failed check leaves the test function early and skips its own stop call, so the app
    // singletons are reset here as well.
    void cleanup() { shopfixture::resetApp(); }

    void theShopShowsTypedTextAsTyped_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("catalogue: categories and cards") << "catalogue";
        QTest::newRow("sub category page") << "subCategory";
        QTest::newRow("product page") << "detail";
    }
    void theShopShowsTypedTextAsTyped() {
        QFETCH(QString, screen);
        shopfixture::installRoutes();
        shopfixture::Shop shop;
        shop.categories = {shopfixture::category("1", typedAll())};
        // The key must be the main category's id, since the sub-category handler looks the rows up
        // by product_category_id.
        shop.subs = {{"1", {shopfixture::subCategory("11", typedAll(), shopfixture::category("1", typedAll()))}}};
        shop.detail["data"]["name"] = typedAll();
        shop.detail["data"]["desc"] = typedAll();
        shop.detail["data"]["weight"] = typedAll();
        shop.detail["data"]["dimension"] = typedAll();
        shop.detail["data"]["sub_category"] = shopfixture::subCategory("11", typedAll(), shopfixture::category("1", typedAll()));
        QVERIFY(shop.start(this));
        // Registered after start(), which sets its own handler for this path. The two typed items
        // come back whatever sub category is asked for, while page and q_paging are still taken
        // from the request.
        shop.backend->onHandler("GET", "/api/v1/product/item/index", [&shop](const RecordedRequest& r) {
            return ScriptedReply::json(shopfixture::Shop::page({typedItem("11-0"), typedItem("11-1")},
                                                               shop.base() + "api/v1/product/item/index",
                                                               r.queryValue("page").toInt(), r.queryValue("q_paging").toInt()));
        });
        ProductClientController* c = shopfixture::openShop();
        typedTop()->resize(1280, 800);
        QTRY_VERIFY(shopfixture::settled(c));
        if (screen == "subCategory") {
            qobject_cast<QAbstractButton*>(typedTop()->findChildren<QWidget*>("seeMore").first())->click();
            QTRY_VERIFY(shopfixture::settled(c));
            QTRY_COMPARE(typedTop()->objectName(), QString("ProductWithSubcategoryView"));
        } else if (screen == "detail") {
            qobject_cast<QAbstractButton*>(typedTop()->findChildren<QWidget*>("productCardItem").first())->click();
            QTRY_VERIFY(shopfixture::settled(c));
            QTRY_COMPARE(typedTop()->objectName(), QString("ProductDetailView"));
        }
        typedTop()->show();
        // A failed check inside the helper returns from the helper alone, so stopShop still runs
        // after a mismatch.
        expectShownAsTyped(typedTop());
        shopfixture::stopShop(shop);
    }

    void theAdministrationShowsTypedTextAsTyped_data() {
        QTest::addColumn<int>("menu");
        QTest::addColumn<bool>("askDelete");
        QTest::newRow("main categories") << 0 << false;
        QTest::newRow("sub categories") << 1 << false;
        QTest::newRow("quotations") << 3 << false;
        QTest::newRow("deleting a main category") << 0 << true;
    }
    void theAdministrationShowsTypedTextAsTyped() {
        QFETCH(int, menu);
        QFETCH(bool, askDelete);
        adminfixture::installRoutes();
        adminfixture::Catalogue cat;
        Json main = adminfixture::category(1);
        // Filled before the sub category is built from it, so that the parent name shown there is
        // the typed text too.
        for (const char* key : {"name", "initial", "desc"}) main[key] = typedAll();
        Json sub = adminfixture::subCategory(1, main);
        sub["name"] = typedAll();
        sub["uoms"] = typedAll();
        cat.categories = {main};
        cat.subs = {sub};
        cat.quotations = {adminfixture::quotation(1, typedAll(), Json{{"first_name", typedAll()}, {"last_name", typedAll()}})};
        QVERIFY(cat.start(this));
        ProductScreen* page = adminfixture::openProduct();
        QVERIFY(page);
        page->show();
        page->controller()->isAdminMode = true;
        page->controller()->menuIndex = menu;
        QTRY_VERIFY_WITH_TIMEOUT(adminLoaded(), 5000);
        QWidget* root = page;
        if (askDelete) {
            // The delete question is reached through the first row's action menu. The popup is
            // found through PopupMenuOverlay::current(), so the menu must be open before its
            // button is looked up.
            auto* table = page->admin()->content()->current()->findChild<CheckDataTable*>();
            table->actionWidget(0)->findChild<PopupSettingsGlobal*>()->openMenu();
            PopupMenuOverlay::current()->findChild<KitButton*>("menuDelete")->click();
            root = typedTop();
            // Proves that the dialog is now the top widget; otherwise the list beneath could be
            // read in its place and pass.
            QVERIFY(root->findChild<QLabel*>("deleteDialogName"));
        }
        expectShownAsTyped(root);
        adminfixture::stop(cat);
    }
};

#include "product_typed_text_test.moc"
QB_TEST(ProductTypedTextTest)
