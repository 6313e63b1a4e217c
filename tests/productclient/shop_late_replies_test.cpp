/*
 * Drives overlapping requests against the shop, the cart and the sub-category form and checks
 * which answer ends up in the controllers. A test holds a path in the fake back end, starts its
 * actions, waits until their requests are held and then releases the replies by index in the order
 * it wants. Calling stopHolding() before a release lets follow-up requests be answered at once
 * while the held ones stay held. Where an older load is kept as a task, it is run to its end
 * before the final checks, so that they see the effect of the late reply.
 */
#include "patience.h"
#include "admin_fixture.h"
#include "cart_fixture.h"
#include "infrastructure/component/molekul/productclient/cart_item.h"
#include "infrastructure/component/molekul/productclient/cart_product_view.h"
#include "presentation/product/controllers/form_sub_category_controller.h"
#include "presentation/productclient/widgets/shop_tick_box.h"
#include "settle.h"
#include "test_registry.h"

#include <QLineEdit>
#include <QTest>

using namespace shopfixture;

namespace {

const QString kSubCategories = QStringLiteral("/api/v1/product/sub_category/index");
const QString kItems = QStringLiteral("/api/v1/product/item/index");

// Runs a load to its end (the older one, after its held reply was released).
void finishLateLoad(QCoro::Task<> task) {
    // The task is awaited inside a second coroutine because waitFor polls a plain condition.
    // runner is a named local for a reason: its coroutine reads the captures through the lambda
    // object, which has to outlive each suspension.
    bool done = false;
    auto runner = [&]() -> QCoro::Task<> {
        co_await std::move(task);
        done = true;
    };
    auto t = runner();
    QVERIFY(qbtest::waitFor([&] { return done; }, 5000));
}

// An exact path for one product, scripted in place of the answer that Shop gives for any item id.
QString detailPath(const QString& id) { return QStringLiteral("/api/v1/product/item/%1/show").arg(id); }

qb::Json lateDetail(const std::string& id) {
    // Only "A" costs 1000.00 and other ids cost 2000.00, so the unit price alone tells which
    // product the controller holds.
    return qb::Json{{"status", true},
                    {"message", "Success"},
                    {"data",
                     {{"id", id},
                      {"name", "Produk " + id},
                      {"price_amount", id == "A" ? "1000.00" : "2000.00"},
                      {"sub_category", subCategory("11", "Panel Surya", category("1", "Harvest"))}}}};
}

QStringList subCategoryIds(const ProductClientController* c) {
    QStringList out;
    // A record without an id becomes an empty string rather than being dropped, so a comparison of
    // the lists still notices it.
    for (const auto& s : c->subCategoryList()) out << s.id.value_or(QString());
    return out;
}

QStringList productIds(const ProductClientController* c) {
    QStringList out;
    for (const auto& p : c->productList()) out << p.id.value_or(QString());
    return out;
}

}  // namespace

// Two overlapping loads of the shop where the first is answered after the second: the screen and
// the controller end in the state of the latest choice.
class ShopLateRepliesTest : public QObject {
    Q_OBJECT
    Shop shop;

    // Waits until `count` replies are held.
    bool held(qsizetype count) {
        // The count must be met exactly. Index 0 is the older request, and releasing one shifts
        // those behind it down.
        return qbtest::waitFor([&] { return shop.backend->heldCount() == count; }, 5000);
    }

private slots:
    void initTestCase() { shopfixture::installRoutes(); }
    void init() {
        resetApp();
        shop = Shop{};
        QVERIFY(shop.start(this));
    }
    void cleanup() { stopShop(shop); }

    void theLatestChoiceWins_data() {
        QTest::addColumn<QString>("area");
        QTest::newRow("catalogue category A then B") << "catalogue";
        QTest::newRow("product A then B") << "product";
        QTest::newRow("sub-category page 1 then 2") << "page";
    }
    void theLatestChoiceWins() {
        QFETCH(QString, area);
        ProductClientController* c = openShop();
        QVERIFY(c);
        QTRY_VERIFY(settled(c));
        // Takes the older load in each branch. The newer one is started by a call whose end is not
        // awaited here, so it is read from the loading flag.
        QCoro::Task<> first;
        if (area == "catalogue") {
            shop.backend->hold("GET", kSubCategories);
            // Category "Convert" asked for first, "Harvest" chosen while it loads.
            c->selectedCategoryIndex = 1;
            c->categoryId = QStringLiteral("2");
            first = c->fetchSubProductCategory();
            QVERIFY(held(1));
            // Index 0 and id "1" name the same category, Harvest, whose three sub categories must
            // win over Convert's single "21".
            c->onSelectedCategory(0, *qb::fromJson<product::DataCategory>(category("1", "Harvest")));
            QVERIFY(held(2));
            shop.backend->stopHolding();
            // The newer reply goes out first, and the loading flag must drop while the older
            // request is still held.
            shop.backend->release(1);
            QTRY_VERIFY(!c->isLoadingSubCategory());
            shop.backend->release(0);
            // The older load has to finish before the checks, or they would pass simply because
            // its reply had not arrived yet.
            finishLateLoad(std::move(first));
            QCOMPARE(subCategoryIds(c), QStringList({"11", "12", "13"}));
            QCOMPARE(c->subCategoryList().at(0).products.size(), 10);
            QVERIFY(!c->isLoadingSubCategory());
            // The older loop sent no product call of its own ("Inverter" is category 2's).
            for (const auto& r : shop.backend->requestsTo(kItems))
                QVERIFY(r.queryValue("product_category_sub_id") != "21");
        } else if (area == "product") {
            shop.backend->onJson("GET", detailPath("A"), lateDetail("A"));
            shop.backend->onJson("GET", detailPath("B"), lateDetail("B"));
            shop.backend->hold([](const RecordedRequest& r) { return r.path.endsWith("/show"); });
            first = c->fetchProductDetail(QStringLiteral("A"));
            QVERIFY(held(1));
            product::DataProduct b;
            b.id = QStringLiteral("B");
            c->goingToProductDetail(c, b);
            QVERIFY(held(2));
            shop.backend->stopHolding();
            shop.backend->release(1);
            QTRY_VERIFY(!c->isLoadingDetail());
            shop.backend->release(0);
            finishLateLoad(std::move(first));
            QCOMPARE(c->productDetail().id.value_or(QString()), QString("B"));
            QCOMPARE(c->productDetail().name.value_or(QString()), QString("Produk B"));
            QCOMPARE(c->unitPrice(), 2000.0);
            QVERIFY(!c->isLoadingDetail());
            c->addToCartForMode();
            QTRY_COMPARE(shop.backend->requestsTo("/api/v1/cart/store").size(), 1);
            // The cart request is built from the controller's current product, so it must name B
            // even though A's reply was the last to arrive.
            QCOMPARE(shop.backend->requestsTo("/api/v1/cart/store").first().formValue("product_id"), QString("B"));
        } else {
            product::DataSubCategory sub;
            sub.id = QStringLiteral("21");
            // The sub category is set straight on the controller: "21" has 25 items, enough for a
            // second page.
            c->selectedSubCategory = sub;
            c->productPage = 1;
            shop.backend->hold("GET", kItems);
            first = c->fetchProductWithCategory();
            QVERIFY(held(1));
            c->fetchWithPagination(2);
            QVERIFY(held(2));
            shop.backend->stopHolding();
            shop.backend->release(1);
            QTRY_VERIFY(!c->isLoadingProduct());
            shop.backend->release(0);
            finishLateLoad(std::move(first));
            // With 18 items to a page, page 2 of 25 holds 25 - 18 = 7, and counting from zero its
            // first item is 21-18.
            QCOMPARE(c->productList.size(), 7);
            QCOMPARE(productIds(c).first(), QString("21-18"));
            QCOMPARE(c->productPage(), 2);
            QVERIFY(!c->isLoadingProduct());
        }
    }

    // Product B fails after A was shown: B's page shows no part of A, and adds nothing of A.
    void aFailedProductShowsNoneOfTheOneBefore() {
        shop.backend->onJson("GET", detailPath("A"), lateDetail("A"));
        // The failed reply carries no data at all, so any product details the controller still had
        // afterwards could only come from A.
        shop.backend->onJson("GET", detailPath("B"), qb::Json{{"status", false}, {"message", "Not found"}}, 404);
        ProductClientController* c = openShop();
        QVERIFY(c);
        QTRY_VERIFY(settled(c));
        product::DataProduct p;
        p.id = QStringLiteral("A");
        c->goingToProductDetail(c, p);
        // A has to be shown first, so that there is something for B's failure to clear.
        QTRY_COMPARE(c->productDetail().id.value_or(QString()), QString("A"));
        p.id = QStringLiteral("B");
        c->goingToProductDetail(c, p);
        QTRY_VERIFY(!c->isLoadingDetail());
        QVERIFY(!c->productDetail().id);
        QVERIFY(!c->productDetail().name);
        QCOMPARE(c->unitPrice(), 0.0);
    }

    void theProductOpenedLastIsShown_data() {
        QTest::addColumn<bool>("bFails");
        QTest::addColumn<bool>("aLast");
        QTest::newRow("B good, A's reply first") << false << false;
        QTest::newRow("B good, A's reply last") << false << true;
        QTest::newRow("B failed, A's reply first") << true << false;
        QTest::newRow("B failed, A's reply last") << true << true;
    }
    // A's detail and B's both held, answered in either order: B's page shows B or, failed,
    // nothing; never A. "Add to cart" then adds B or nothing.
    void theProductOpenedLastIsShown() {
        QFETCH(bool, bFails);
        QFETCH(bool, aLast);
        shop.backend->onJson("GET", detailPath("A"), lateDetail("A"));
        if (bFails)
            shop.backend->onJson("GET", detailPath("B"), qb::Json{{"status", false}, {"message", "Not found"}}, 404);
        else
            shop.backend->onJson("GET", detailPath("B"), lateDetail("B"));
        ProductClientController* c = openShop();
        QVERIFY(c);
        QTRY_VERIFY(settled(c));
        shop.backend->hold([](const RecordedRequest& r) { return r.path.endsWith("/show"); });
        product::DataProduct p;
        p.id = QStringLiteral("A");
        c->goingToProductDetail(c, p);
        QVERIFY(held(1));
        p.id = QStringLiteral("B");
        c->goingToProductDetail(c, p);
        QVERIFY(held(2));
        shop.backend->stopHolding();
        // With aLast, B's reply leaves first (index 1) and A's stays at 0; otherwise A's leaves
        // first and B's moves down to 0. The second release can therefore use index 0 in both
        // cases.
        shop.backend->release(aLast ? 1 : 0);
        // Lets the first reply be handled before the second is released, so the order of arrival
        // is the one the row names.
        QVERIFY(qbtest::settle());
        shop.backend->release(0);
        QTRY_VERIFY(!c->isLoadingDetail());
        // When A is last, loading may already have ended with B's reply, so the wait above can
        // pass at once; this gives A's reply time to be handled before the checks.
        QVERIFY(qbtest::settle());
        QCOMPARE(c->productDetail().id.value_or(QString()), bFails ? QString() : QString("B"));
        QCOMPARE(c->unitPrice(), bFails ? 0.0 : 2000.0);
        QCOMPARE(c->subtotal(), bFails ? 0.0 : 2000.0);
        // Counts the adds sent so far, so that the loop below looks at new ones alone. After a
        // failure no request is needed; one that is sent must carry an empty product id.
        const auto adds = shop.backend->requestsTo("/api/v1/cart/store").size();
        c->addToCartForMode();
        QVERIFY(qbtest::settle());
        for (const auto& r : shop.backend->requestsTo("/api/v1/cart/store").mid(adds))
            QCOMPARE(r.formValue("product_id"), bFails ? QString() : QString("B"));
    }

    // The shop left while a product's detail is held: its reply lands on nothing.
    void aDetailAfterTheShopWasLeftTouchesNothing() {
        shop.backend->onJson("GET", detailPath("A"), lateDetail("A"));
        ProductClientController* c = openShop();
        QVERIFY(c);
        QTRY_VERIFY(settled(c));
        shop.backend->hold([](const RecordedRequest& r) { return r.path.endsWith("/show"); });
        product::DataProduct p;
        p.id = QStringLiteral("A");
        c->goingToProductDetail(c, p);
        QVERIFY(held(1));
        shop.backend->stopHolding();
        QPointer<ProductClientController> gone = c;
        qb::Navigator::instance().offAllNamed("/home");
        QTRY_VERIFY(!gone);
        // Taken after the shop has gone, so that a request sent because of the late reply would
        // raise the count.
        const qsizetype sent = shop.backend->requests().size();
        shop.backend->release(0);
        QVERIFY(qbtest::settle());
        QCOMPARE(qb::Navigator::instance().stackNames(), QStringList{"/home"});
        QCOMPARE(shop.backend->requests().size(), sent);
    }

    // An add to the cart of product A answered after B's page opened still says so.
    void anAddEndsWithItsOwnSnackbarAfterTheNextProductOpened() {
        shop.backend->onJson("GET", detailPath("A"), lateDetail("A"));
        shop.backend->onJson("GET", detailPath("B"), lateDetail("B"));
        ProductClientController* c = openShop();
        QVERIFY(c);
        QTRY_VERIFY(settled(c));
        product::DataProduct p;
        p.id = QStringLiteral("A");
        c->goingToProductDetail(c, p);
        QTRY_COMPARE(c->productDetail().id.value_or(QString()), QString("A"));
        // Only the store request is held, so B's detail can load normally while A's add is
        // pending.
        shop.backend->hold("POST", "/api/v1/cart/store");
        c->addToCartForMode();
        QVERIFY(held(1));
        shop.backend->stopHolding();
        p.id = QStringLiteral("B");
        c->goingToProductDetail(c, p);
        QTRY_COMPARE(c->productDetail().id.value_or(QString()), QString("B"));
        shop.backend->release(0);
        QTRY_VERIFY(AlertVeltaro::instance().current());
        QCOMPARE(AlertVeltaro::instance().current()->message, QString("Add to Cart"));
        QCOMPARE(shop.backend->requestsTo("/api/v1/cart/store").first().formValue("product_id"), QString("A"));
    }
};

QB_TEST(ShopLateRepliesTest)

// The quantity field of a cart row against held update replies.
class CartLateRepliesTest : public QObject {
    Q_OBJECT
    Shop shop;
    cartfixture::Carts carts;

    // Searches the current page anew on each call, so it finds the row that exists at that moment.
    // Null means that there is no page or no such row, which lets QTRY_VERIFY poll it.
    static CartItem* row(const QString& id) {
        QWidget* top = qb::Navigator::instance().currentWidget();
        if (!top) return nullptr;
        for (auto* r : top->findChildren<CartItem*>())
            if (r->cart()->id == id) return r;
        return nullptr;
    }

    // The cart page shown with line "c-1", its quantity field focused for typing.
    void typeInto(ProductClientController*& c, CartItem*& r) {
        // Results come back through the references because QVERIFY needs a function that returns
        // void. r is assigned last, so callers check it to learn whether the steps here succeeded.
        c = cartfixture::openCart(shop);
        QVERIFY(c);
        QWidget* page = qb::Navigator::instance().currentWidget();
        page->resize(1280, 800);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page));
        QTRY_VERIFY(row("c-1"));
        // A widget gets keyboard focus only in an active window, so the page is exposed and
        // activated before the wait for hasFocus().
        page->activateWindow();
        row("c-1")->qtyController()->setFocus();
        QTRY_VERIFY(row("c-1")->qtyController()->hasFocus());
        r = row("c-1");
    }

private slots:
    void initTestCase() { shopfixture::installRoutes(); }
    void init() { QVERIFY(cartfixture::startCartShop(shop, carts, this)); }
    void cleanup() { stopShop(shop); }

    // "1" then "12" typed, the first update answered only after the second was typed: one update
    // at a time, 12 stored last and shown, the totals from 12. The reload after "1" lands while
    // "12" is still being stored: it never shows.
    void theLastQuantityTypedIsStoredLast() {
        carts.own = {cartfixture::line("c-1", "Harvest", "4", "1000.00")};
        // The server stores what each update sends (an exact script wins over the carts' shape).
        shop.backend->onHandler("PUT", "/api/v1/cart/c-1/update", [this](const RecordedRequest& r) {
            carts.own[0]["qty"] = r.formValue("qty").toStdString();
            return carts.updateReply;
        });
        ProductClientController* c = nullptr;
        CartItem* r = nullptr;
        typeInto(c, r);
        QVERIFY(r);
        QLineEdit* field = r->qtyController();
        const QString update = QStringLiteral("/api/v1/cart/c-1/update");
        shop.backend->hold("PUT", update);
        // Selecting all makes the first digit replace the shown 4; the next one is appended, which
        // gives 12.
        field->selectAll();
        QTest::keyClicks(field, "1");
        QTRY_COMPARE(shop.backend->heldCount(), 1);
        QTest::keyClicks(field, "2");
        QCOMPARE(field->text(), QString("12"));
        // The second waits for the first.
        QCOMPARE(shop.backend->requestsTo(update).size(), 1);
        // Collects the line's amount at each notification of the list, so a value shown for a
        // moment is caught as well as the last one.
        QList<qint64> amounts;
        QObject listening;
        c->cartList.listen(&listening, [&] {
            if (const CartLinePtr l = cartfixture::lineWithId(c, "c-1")) amounts << l->lineAmount;
        });
        // The hold has to be in place before the "1" is answered, as that answer sets off the
        // reload.
        shop.backend->hold("GET", "/api/v1/cart/index");
        shop.backend->release(0);
        // The reload after "1" and the update to "12", both held.
        QTRY_COMPARE(shop.backend->heldCount(), 2);
        QCOMPARE(shop.backend->requestsTo(update).size(), 2);
        QCOMPARE(shop.backend->requestsTo(update).at(0).formValue("qty"), QString("1"));
        QCOMPARE(shop.backend->requestsTo(update).at(1).formValue("qty"), QString("12"));
        shop.backend->stopHolding();
        // The reload first, then the update.
        const qsizetype reload = shop.backend->heldRequest(0).path == update ? 1 : 0;
        // The two held requests may have arrived in either order, so the reload's index is worked
        // out from the path. Once it is gone, the update is the one left at 0.
        shop.backend->release(reload);
        shop.backend->release(0);
        QTRY_COMPARE(cartfixture::lineWithId(c, "c-1")->lineAmount, qint64(12000));
        // One entry, 12 x 1000.00 = 12000; a 1000 here would mean that the reload after "1" had
        // written the rows.
        QCOMPARE(amounts, QList<qint64>({12000}));
        QCOMPARE(field->text(), QString("12"));
        QCOMPARE(r->counter(), qint64(12));
        // Ticked now, the totals come from the stored 12.
        r->tickBox()->click();
        QCOMPARE(c->amountSelected(), qint64(12000));
        QCOMPARE(c->amountHarvest(), qint64(12000));
    }

    void aRefusedQuantityShowsTheStoredOneOnceTheFieldIsLeft_data() {
        QTest::addColumn<bool>("duringReload");
        QTest::newRow("no reload running") << false;
        // That reload can no longer write the rows, so another one brings the stored lines.
        QTest::newRow("sent while a reload runs") << true;
    }
    // A refused quantity stays while it is being typed and gives way to the stored one once the
    // field is left.
    void aRefusedQuantityShowsTheStoredOneOnceTheFieldIsLeft() {
        QFETCH(bool, duringReload);
        carts.own = {cartfixture::line("c-1", "Harvest", "4", "1000.00")};
        carts.updateReply = ScriptedReply::json(qb::Json{{"status", false}, {"message", "Stock"}}, 422);
        ProductClientController* c = nullptr;
        CartItem* r = nullptr;
        typeInto(c, r);
        QVERIFY(r);
        QCoro::Task<> reload;
        qsizetype loads = 0;
        if (duringReload) {
            shop.backend->hold("GET", "/api/v1/cart/index");
            // The server's quantity moves from 4 to 3, which makes a freshly loaded line
            // distinguishable from the one already on the page.
            carts.own[0]["qty"] = "3";
            reload = c->fetchUpdateCartList();
            QTRY_COMPARE(shop.backend->heldCount(), 1);
            // Counted after the reload is held and thus includes it; the refused update must add
            // exactly one more load.
            loads = cartfixture::cartLoads(shop).size();
        }
        QLineEdit* field = r->qtyController();
        field->selectAll();
        QTest::keyClicks(field, "9");
        QTRY_VERIFY(AlertVeltaro::instance().current());
        QCOMPARE(AlertVeltaro::instance().current()->message, QString("Please try again .."));
        if (duringReload) {
            QTRY_COMPARE(cartfixture::cartLoads(shop).size(), loads + 1);
            shop.backend->stopHolding();
            shop.backend->releaseAll();
            finishLateLoad(std::move(reload));
        }
        const qint64 stored = duringReload ? 3 : 4;
        QTRY_COMPARE(cartfixture::lineWithId(c, "c-1")->lineAmount, stored * 1000);
        // The field still has the focus here, so the refused 9 stays although the line beneath
        // already has the stored amount.
        QCOMPARE(field->text(), QString("9"));
        field->clearFocus();
        QTRY_COMPARE(field->text(), QString::number(stored));
        QCOMPARE(r->counter(), stored);
        QVERIFY(!c->isLoadingCart());
    }

    // A tick given while a reload runs follows the reloaded line: the totals agree with the rows.
    void aTickDuringAReloadFollowsTheReloadedLine() {
        carts.own = {cartfixture::line("c-1", "Harvest", "2", "1000.00"), cartfixture::line("c-2", "Store")};
        ProductClientController* c = cartfixture::openCart(shop);
        QVERIFY(c);
        QTRY_VERIFY(row("c-1"));
        shop.backend->hold("GET", "/api/v1/cart/index");
        // Changed before the reload is sent, while the page still shows 2. The tick below
        // therefore totals 2 x 1000.00 = 2000, which becomes 3000 once the reloaded line arrives.
        carts.own[0]["qty"] = "3";
        auto reload = c->fetchUpdateCartList();
        QTRY_COMPARE(shop.backend->heldCount(), 1);
        row("c-1")->tickBox()->click();
        QCOMPARE(c->amountSelected(), qint64(2000));
        shop.backend->stopHolding();
        shop.backend->release(0);
        finishLateLoad(std::move(reload));
        QCOMPARE(c->selectedCart.size(), 1);
        // The selection must hold the line that is now in the list; keeping the replaced one would
        // leave the total at 2000.
        QVERIFY(c->selectedCart().first() == cartfixture::lineWithId(c, "c-1"));
        QCOMPARE(c->amountSelected(), qint64(3000));
        QTRY_VERIFY(row("c-1")->tickBox()->isChecked());
    }
};

QB_TEST(CartLateRepliesTest)

// The sub-category form's main categories: only the load for the record being edited preselects,
// and never over a category picked while it ran.
class SubCategoryFormLateReplyTest : public QObject {
    Q_OBJECT
    adminfixture::Catalogue cat;

    static product::DataCategory withId(const char* id) {
        product::DataCategory c;
        c.id = QString::fromLatin1(id);
        return c;
    }

private slots:
    void init() {
        shopfixture::resetApp();
        cat = adminfixture::Catalogue{};
        QVERIFY(cat.start(this));
    }
    void cleanup() { adminfixture::stop(cat); }

    void onlyTheRecordBeingEditedPreselects_data() {
        QTest::addColumn<QString>("second");  // "record": another record opened; "pick": a user's pick
        QTest::addColumn<QString>("chosen");
        QTest::newRow("record X then Y") << "record" << "3";
        QTest::newRow("picked while loading") << "pick" << "2";
    }
    void onlyTheRecordBeingEditedPreselects() {
        QFETCH(QString, second);
        QFETCH(QString, chosen);
        // The controller lives on the stack, so onInit() and onClose() are called by hand and the
        // loads must finish before it goes out of scope.
        FormSubCategoryController c;
        c.onInit();
        cat.backend->hold("GET", "/api/v1/product/category/index");
        c.selectedCategory = withId("1");
        auto first = c.fetchProductCategory(QStringLiteral("1"));
        QTRY_COMPARE(cat.backend->heldCount(), 1);
        QCoro::Task<> later;
        if (second == "record") {
            c.selectedCategory = withId("3");
            later = c.fetchProductCategory(QStringLiteral("3"));
            QTRY_COMPARE(cat.backend->heldCount(), 2);
            cat.backend->stopHolding();
            // Y's reply is handled first, so X's load ends last and must leave the choice at "3".
            cat.backend->release(1);
            finishLateLoad(std::move(later));
        } else {
            // The pick starts no load, so one request is held and its late reply must not put "1"
            // back.
            c.selectedCategory = withId("2");
            cat.backend->stopHolding();
        }
        cat.backend->release(0);
        finishLateLoad(std::move(first));
        QCOMPARE(c.selectedCategory().id.value_or(QString()), chosen);
        // The list must be filled in both cases; after a pick, the older load is the one that
        // supplies it, even though it may not change the choice.
        QCOMPARE(c.categoryList.size(), 3);
        c.onClose();
    }
};

QB_TEST(SubCategoryFormLateReplyTest)

#include "shop_late_replies_test.moc"
