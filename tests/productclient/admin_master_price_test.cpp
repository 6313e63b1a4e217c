// The master price: its calls, its cards and the search that reloads it.
#include "admin_fixture.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/molekul/product/card_content_product.h"
#include "infrastructure/component/molekul/product/view/masterprice/master_price_item.h"
#include "infrastructure/component/molekul/product/view/masterprice/master_price_view.h"
#include "infrastructure/component/organism/product/organism_product.h"
#include "presentation/product/controllers/master_price_controller.h"
#include "test_registry.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

using namespace adminfixture;

namespace {
// Builds a category whose initial is the first two characters of its name, so "Store" gets "St". A
// shorter name is used whole.
Json named(const std::string& id, const std::string& name) {
    return Json{{"id", id}, {"name", name}, {"initial", name.substr(0, 2)}, {"status", "Active"}};
}
}  // namespace

// Tests the master price view, which loads the categories and then the sub-categories of each one
// in turn, and shows them as cards under category headings. init() sets up three categories:
// "Store" and "Accessories" with one sub-category each, and "Harvest" with none. show() opens the
// view with the request record emptied, so tests can count calls from zero. They then wait for
// loaded(), often together with a number of cards, because cards are read from the widgets and not
// from the controller.
class AdminMasterPriceTest : public QObject {
    Q_OBJECT
    Catalogue cat;
    ProductScreen* page = nullptr;

    // Opens the master price once the shop and the main-category list have had their calls, so
    // the recorded requests are the master price's own.
    QWidget* show() {
        page = openProduct();
        page->show();
        page->controller()->isAdminMode = true;
        // The lambda is needed because the macro contains a bare return, which would not compile
        // in a method that returns a widget.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!cat.calls("GET", "/api/v1/product/item/index").isEmpty(), 5000); }();
        cat.backend->clearRequests();
        page->controller()->menuIndex = 2;
        return page->admin()->content()->current();
    }
    static MasterPriceController* master() { return qb::Registry::instance().find<MasterPriceController>(); }
    // The null check lets this be polled before the controller has been registered; it then simply
    // counts as not loaded.
    static bool loaded() { return master() && !master()->isLoading(); }
    // The category ids of the sub-category calls, in the order they were made, which is what the
    // test of the sequence compares.
    QList<QString> subCallIds() const {
        QList<QString> out;
        for (const auto& r : cat.calls("GET", "/api/v1/product/sub_category/index"))
            out << r.queryValue("product_category_id");
        return out;
    }
    // Finds a card by the exact name on its label, or gives null. When two cards share a name the
    // first one found wins.
    static MasterPriceItem* card(QWidget* view, const QString& name) {
        for (auto* item : view->findChildren<MasterPriceItem*>())
            if (item->findChild<QLabel*>("masterPriceItemName")->text() == name) return item;
        return nullptr;
    }
    static QString text(QWidget* w, const char* name) { return w->findChild<QLabel*>(name)->text(); }

private slots:
    void initTestCase() { adminfixture::installRoutes(); }
    // The rows are filled in before start(), and everything is built anew for each test, so one
    // test's refusals or changed rows do not reach the next.
    void init() {
        shopfixture::resetApp();
        cat = Catalogue{};
        cat.categories = {named("1", "Store"), named("2", "Accessories"), named("3", "Harvest")};
        // Has no unit and no item count, to show what a card does with absent fields. It belongs
        // to category "2".
        Json missing{{"id", "s9"}, {"name", "Baut"}, {"product_category_id", "2"}, {"price", "25000.00"}};
        Json battery = subCategory(1, named("1", "Store"));
        battery["name"] = "Baterai";
        battery["items_count"] = 4;
        cat.subs = {battery, missing};
        QVERIFY(cat.start(this));
    }
    void cleanup() {
        page = nullptr;
        stop(cat);
    }

    void callsCategoriesThenEachCategoryInTurn() {
        // Each sub-category reply is held back a while: a second call arriving sooner overlapped.
        QList<qint64> arrivals;
        QElapsedTimer clock;
        clock.start();
        auto* view = show();
        QVERIFY(qobject_cast<MasterPriceView*>(view));
        // The view is already open here, but no events have been processed since, so no category
        // reply has been handled. The handler is therefore in place before the first sub-category
        // call. It uses arrivals and clock by reference, so the calls it answers must come before
        // this method ends.
        cat.backend->onHandler("GET", "/api/v1/product/sub_category/index", [&](const RecordedRequest& r) {
            arrivals << clock.elapsed();
            QList<Json> rows;
            // Keeps the rows of the category asked for. A row without a category id counts as
            // having an empty one.
            for (const auto& s : cat.subs)
                if (QString::fromStdString(s.value("product_category_id", "")) == r.queryValue("product_category_id"))
                    rows << s;
            return ScriptedReply::json(sample::productPage(rows, cat.base() + "api/v1/product/sub_category/index", 1, 10),
                                       200, 60);
        });
        QTRY_VERIFY_WITH_TIMEOUT(loaded() && arrivals.size() == 3, 5000);
        const auto categoryCalls = cat.calls("GET", "/api/v1/product/category/index");
        QCOMPARE(categoryCalls.size(), 1);
        QCOMPARE(categoryCalls.first().queryValue("page"), QString("1"));
        QCOMPARE(subCallIds(), (QList<QString>{"1", "2", "3"}));
        // Each reply is held back 60 ms, so a call that waits for the one before it arrives about
        // that much later, while overlapping calls would arrive almost together. The limit of 55
        // leaves a little room for timing.
        for (int i = 1; i < arrivals.size(); ++i) QVERIFY2(arrivals[i] - arrivals[i - 1] >= 55, "calls overlapped");
        // The category call came before every sub-category call.
        QStringList order;
        // Section 4 of "/api/v1/product/category/index" is "category": the text before the leading
        // slash is the empty section 0.
        for (const auto& r : cat.backend->requests())
            if (r.path.contains("/product/")) order << r.path.section('/', 4, 4);
        QCOMPARE(order, (QStringList{"category", "sub_category", "sub_category", "sub_category"}));
    }

    // One card has all its fields and one lacks some: a missing unit or count shows as "-", and
    // the count keeps its word, as in "- Product".
    void cardsShowTheirValues() {
        auto* view = show();
        QTRY_VERIFY_WITH_TIMEOUT(loaded() && view->findChildren<MasterPriceItem*>().size() == 2, 5000);
        auto* battery = card(view, "Baterai");
        QVERIFY(battery);
        QCOMPARE(text(battery, "masterPriceItemUoms"), QString("Wp"));
        QCOMPARE(text(battery, "masterPriceItemPrice"), QString("IDR 1.500.000"));
        QCOMPARE(text(battery, "masterPriceItemCount"), QString("4 Product"));
        QCOMPARE(battery->dotColor(), QColor::fromRgba(0xFF01B0F1));
        QCOMPARE(battery->height(), 138);
        auto* bolt = card(view, "Baut");
        QVERIFY(bolt);
        QCOMPARE(text(bolt, "masterPriceItemUoms"), QString("-"));
        QCOMPARE(text(bolt, "masterPriceItemCount"), QString("- Product"));
        QCOMPARE(bolt->dotColor(), QColor::fromRgba(0xFF3F3F3F));
        // "Harvest" has no sub categories: its name and no row of cards.
        QStringList names;
        for (auto* l : view->findChildren<QLabel*>("masterPriceCategoryName")) names << l->text();
        QCOMPARE(names, (QStringList{"Store", "Accessories", "Harvest"}));
        // Three headings but two rows, as a category without sub-categories gets no scroll area.
        QCOMPARE(view->findChildren<QScrollArea*>("masterPriceRow").size(), 2);
    }

    void failedCategoryCallKeepsTheList() {
        auto* view = show();
        QTRY_VERIFY_WITH_TIMEOUT(loaded() && view->findChildren<MasterPriceItem*>().size() == 2, 5000);
        // Set only after a good load, so there is a list to keep. The second fetch is then
        // refused, and the three categories must still be there afterwards.
        cat.refusing << "list";
        master()->fetchProductCategory();
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 5000);
        QCOMPARE(master()->categoryList.size(), 3);
    }

    void searchReloadsWithTheTypedName() {
        auto* view = show();
        QTRY_VERIFY_WITH_TIMEOUT(loaded() && view->findChildren<MasterPriceItem*>().size() == 2, 5000);
        auto* search = view->findChild<InputVeltaroSufix*>("masterPriceSearch");
        QTest::keyClicks(search->editor(), "Sto");
        // Still the one call made on opening: typing alone sends nothing, only the button does.
        QCOMPARE(cat.calls("GET", "/api/v1/product/category/index").size(), 1);
        search->searchButton()->click();
        // The count is part of the condition because loaded() alone could be true before the new
        // call has reached the server.
        QTRY_VERIFY_WITH_TIMEOUT(cat.calls("GET", "/api/v1/product/category/index").size() == 2 && loaded(), 5000);
        QCOMPARE(cat.calls("GET", "/api/v1/product/category/index").last().queryValue("q_name"), QString("Sto"));
        // Only "Store" matches "Sto". The controller's list is checked first, then the headings,
        // which have to follow it.
        QTRY_COMPARE_WITH_TIMEOUT(master()->categoryList.size(), 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(view->findChildren<QLabel*>("masterPriceCategoryName").size(), 1, 5000);
    }

    void switchingTheMenuKeepsTheData() {
        show();
        QTRY_VERIFY_WITH_TIMEOUT(loaded() && master()->categoryList.size() == 3, 5000);
        page->controller()->menuIndex = 0;
        page->controller()->menuIndex = 2;
        // Fetched again after the two menu changes, since the earlier widget need not be the
        // current one. The two cards are expected at once, without waiting, so they must come from
        // data the controller still holds.
        auto* view = page->admin()->content()->current();
        QVERIFY(qobject_cast<MasterPriceView*>(view));
        QCOMPARE(view->findChildren<MasterPriceItem*>().size(), 2);
        QCOMPARE(cat.calls("GET", "/api/v1/product/category/index").size(), 1);
    }
};

QB_TEST(AdminMasterPriceTest)
#include "admin_master_price_test.moc"
