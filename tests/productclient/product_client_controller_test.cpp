/*
 * Tests the shop's controller through its public calls and the requests it sends, without looking
 * at widgets. Each test opens the shop, which starts the loading of categories, sub categories,
 * products and cart, and most wait for settled() before acting. The backend answers from the lists
 * in the shared Shop, which init() replaces before each test; a test that needs other data or a
 * failure changes them or scripts a reply. The expected request counts include the calls made at
 * start-up.
 */
#include "datalayers/models/product/product_detail_response_model.h"
#include "settle.h"
#include "shop_fixture.h"
#include "test_registry.h"

#include <QTest>

using namespace shopfixture;


class ProductClientControllerTest : public QObject {
    Q_OBJECT
    Shop shop;

    QList<RecordedRequest> itemCalls() const { return shop.backend->requestsTo("/api/v1/product/item/index"); }

private slots:
    void initTestCase() { shopfixture::installRoutes(); }
    void init() {
        resetApp();
        // A fresh Shop drops the categories, failures and scripted replies that an earlier test
        // put in.
        shop = Shop{};
        QVERIFY(shop.start(this));
    }
    void cleanup() {
        stopShop(shop);
    }

    void modeComesFromTheRouteArguments_data() {
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<bool>("fromProposal");
        QTest::addColumn<bool>("inCRM");
        QTest::addColumn<bool>("inBid");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("projectId");
        // Each mode needs its flag together with its id: the row with inCRM alone stays in plain
        // mode.
        const QVariantMap lead{{"inCRM", true}, {"leadId", "77"}};
        const QVariantMap bid{{"inBid", true}, {"bidId", "B-9"}, {"discountPercent", 5}};
        QVariantMap both = lead;
        both.insert(bid);
        QTest::newRow("none") << QVariantMap{} << false << false << false << "Quotation" << "";
        QTest::newRow("inCRM only") << QVariantMap{{"inCRM", true}} << false << false << false << "Quotation" << "";
        QTest::newRow("lead") << lead << true << true << false << "Lead" << "77";
        QTest::newRow("bid") << bid << true << false << true << "Quotation" << "";
        // With both sets present the lead wins, and nothing of the bid is taken over.
        QTest::newRow("both sets") << both << true << true << false << "Lead" << "77";
    }
    void modeComesFromTheRouteArguments() {
        QFETCH(QVariantMap, args);
        QFETCH(bool, fromProposal);
        QFETCH(bool, inCRM);
        QFETCH(bool, inBid);
        QFETCH(QString, type);
        QFETCH(QString, projectId);
        ProductClientController* c = openShop(args);
        QVERIFY(c);
        QTRY_VERIFY(settled(c));
        QCOMPARE(c->isFromProposal(), fromProposal);
        QCOMPARE(c->inCRM(), inCRM);
        QCOMPARE(c->inBid(), inBid);
        // The "both" row passes a bid id and a discount too, yet expects an empty id and 0,
        // because inBid is false there.
        QCOMPARE(c->bidId(), inBid ? QString("B-9") : QString());
        QCOMPARE(c->discountPercent(), inBid ? 5 : 0);
        product::DataProductDetail p;
        p.id = QStringLiteral("11-0");
        // Puts a product straight into the controller, so adding to the cart has an id to send
        // without opening the detail page.
        c->item().productDetail.set(c->item().ticket(), p);
        c->addToCartForMode();
        QTRY_COMPARE(shop.backend->requestsTo("/api/v1/cart/store").size(), 1);
        const RecordedRequest r = shop.backend->requestsTo("/api/v1/cart/store").first();
        // project_id is sent in all modes and is empty outside a lead. A bid is stored with the
        // type "Quotation", just like plain mode.
        const qb::Pairs expected{{"qty", "1"}, {"product_id", "11-0"}, {"type", type}, {"project_id", projectId}};
        QCOMPARE(r.form, expected);
        // The badge always reloads from the quotation cart.
        QTRY_COMPARE(shop.backend->requestsTo("/api/v1/cart/index").size(), 2);
        for (const auto& load : shop.backend->requestsTo("/api/v1/cart/index"))
            QCOMPARE(load.queryValue("q_type"), QString("Quotation"));
    }

    void startUpLoadsCategoriesThenSubCategoriesThenProductsOneByOne() {
        // Every product reply is held until the test answers it: a second call before the first
        // reply would overlap.
        shop.backend->onHandler("GET", "/api/v1/product/item/index", [this](const RecordedRequest& r) {
            QList<qb::Json> rows;
            const QString sub = r.queryValue("product_category_sub_id");
            for (int i = 0; i < shop.itemCounts.value(sub); ++i) rows.append(item(sub.toStdString(), i));
            return ScriptedReply::json(Shop::page(rows, shop.base() + "x", 1, 10));
        });
        // Requests queue up unanswered until release(), which makes the overlap check independent
        // of timing.
        shop.backend->hold("GET", "/api/v1/product/item/index");
        ProductClientController* c = openShop();
        // The first category has three sub categories, so three product calls are expected.
        // settle() gives a call sent too early time to arrive before the held ones are counted
        // again.
        for (int call = 0; call < 3; ++call) {
            QTRY_COMPARE(shop.backend->heldCount(), qsizetype(1));
            QVERIFY(qbtest::settle());
            QVERIFY2(shop.backend->heldCount() == 1, "product calls overlapped");
            shop.backend->release(0);
        }
        QTRY_VERIFY(settled(c));
        QCOMPARE(shop.backend->requestsTo("/api/v1/product/category/index").size(), 1);
        const auto subCalls = shop.backend->requestsTo("/api/v1/product/sub_category/index");
        QCOMPARE(subCalls.size(), 1);
        QCOMPARE(subCalls.first().queryValue("product_category_id"), QString("1"));
        QCOMPARE(shop.backend->requestsTo("/api/v1/cart/index").size(), 1);
        const auto items = itemCalls();
        QStringList order;
        for (const auto& r : items) {
            order << r.queryValue("product_category_sub_id");
            QCOMPARE(r.queryValue("page"), QString("1"));
            QCOMPARE(r.queryValue("q_paging"), QString("10"));
        }
        // Sub category 13 has no products but is still asked for, in its turn.
        QCOMPARE(order, QStringList({"11", "12", "13"}));
        // The category chain comes after the category reply; the cart goes alongside.
        const auto& all = shop.backend->requests();
        int categoryAt = -1, subAt = -1;
        for (int i = 0; i < all.size(); ++i) {
            // "sub_category/index" also ends with "category/index", so the second test is needed
            // to keep the two positions apart.
            if (all[i].path.endsWith("category/index") && !all[i].path.contains("sub_")) categoryAt = i;
            if (all[i].path.endsWith("sub_category/index")) subAt = i;
        }
        QVERIFY(categoryAt >= 0 && categoryAt < subAt);
        QCOMPARE(c->categoryId(), QString("1"));
        QCOMPARE(c->categoryName(), QString("Harvest"));
        QCOMPARE(c->selectedCategoryIndex(), 0);
        QCOMPARE(c->categoryList.size(), 3);
        QCOMPARE(c->subCategoryList.size(), 3);
        // The first block is filled up to the page size of 10; the other two show a short and an
        // empty reply.
        QCOMPARE(c->subCategoryList.at(0).products.size(), 10);
        QCOMPARE(c->subCategoryList.at(1).products.size(), 3);
        QCOMPARE(c->subCategoryList.at(2).products.size(), 0);
        QCOMPARE(c->cartCount(), 3.0);
    }

    void emptyCategoryReplyLoadsNoSubCategories() {
        // Without a category there is no id to ask sub categories for, so the chain ends there.
        // The cart is loaded all the same.
        shop.categories.clear();
        ProductClientController* c = openShop();
        QTRY_VERIFY(settled(c));
        QTRY_COMPARE(shop.backend->requestsTo("/api/v1/cart/index").size(), 1);
        QVERIFY(shop.backend->requestsTo("/api/v1/product/sub_category/index").isEmpty());
        QVERIFY(c->categoryId().isEmpty());
        QVERIFY(c->subCategoryList.isEmpty());
    }

    void failedProductCallLeavesItsBlockEmptyAndGoesOn() {
        // Product calls for sub category 11 fail. As the calls run one after another, this shows
        // that a failure still starts the next: three calls are made and block 1 gets its 3
        // products.
        shop.failing = QStringList{"11"};
        ProductClientController* c = openShop();
        QTRY_VERIFY(settled(c));
        QCOMPARE(itemCalls().size(), 3);
        QCOMPARE(c->subCategoryList.at(0).products.size(), 0);
        QCOMPARE(c->subCategoryList.at(1).products.size(), 3);
    }

    void failedLoadsResetEveryFlag() {
        // Two ways to fail: a server error for the categories, and a reply with status 200 whose
        // body cannot be parsed for the cart. Both must end loading and leave empty values.
        shop.backend->on("GET", "/api/v1/product/category/index", ScriptedReply{500, "{}"});
        shop.backend->on("GET", "/api/v1/cart/index", ScriptedReply{200, "not json"});
        ProductClientController* c = openShop();
        QTRY_VERIFY(settled(c));
        QTRY_COMPARE(shop.backend->requestsTo("/api/v1/cart/index").size(), 1);
        QTRY_VERIFY(!c->isLoadingCart());
        QVERIFY(c->categoryList.isEmpty());
        QCOMPARE(c->cartCount(), 0.0);
    }

    void choosingACategoryLoadsItsSubCategories() {
        ProductClientController* c = openShop();
        QTRY_VERIFY(settled(c));
        c->onSelectedCategory(1, c->categoryList.at(1));
        // Checked before any event runs, so the flag has to be set inside the call itself and not
        // when the reply arrives.
        QVERIFY(c->isLoadingSubCategory());
        QTRY_VERIFY(settled(c));
        QCOMPARE(c->categoryId(), QString("2"));
        QCOMPARE(c->selectedCategoryIndex(), 1);
        QCOMPARE(c->subCategoryList.size(), 1);
        // The highlighted one again reloads it.
        c->onSelectedCategory(1, c->categoryList.at(1));
        QTRY_VERIFY(settled(c));
        // Start-up, the first choice and the repeated choice make one call each.
        QCOMPARE(shop.backend->requestsTo("/api/v1/product/sub_category/index").size(), 3);
    }

    void subCategoryPagesBy18() {
        ProductClientController* c = openShop();
        QTRY_VERIFY(settled(c));
        // A copy of a Harvest sub category with its id changed to 21, which has 25 products and so
        // fills more than one page. The current category stays Harvest, and so does the colour
        // checked below.
        product::DataSubCategory inverter = c->subCategoryList.at(0);
        inverter.id = QStringLiteral("21");
        c->goingToSubProduct(c, inverter);
        QTRY_VERIFY(settled(c));
        QCOMPARE(c->productList.size(), 18);
        QCOMPARE(itemCalls().last().queryValue("q_paging"), QString("18"));
        QCOMPARE(c->categoryColor(), QColor(0xFF00B04F));
        c->fetchWithPagination(2);
        QTRY_VERIFY(settled(c));
        QCOMPARE(c->productPage(), 2);
        // 25 - 18 = 7: the second page replaces the first in the list and is not added to it.
        QCOMPARE(c->productList.size(), 7);
        QCOMPARE(itemCalls().last().queryValue("page"), QString("2"));
    }

    // "count" and "field" are separate columns because the number and the text can differ, as in
    // the row where the field is cleared.
    void counter_data() {
        QTest::addColumn<QStringList>("steps");  // "+", "-" or a typed text
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("field");
        QTest::newRow("minus at 1") << QStringList{"-"} << qint64(1) << "1";
        QTest::newRow("plus 4 times") << QStringList{"+", "+", "+", "+"} << qint64(5) << "5";
        QTest::newRow("typed 12") << QStringList{"12"} << qint64(12) << "12";
        // Plus gives 2, then the field is emptied: the text stays empty while the count keeps its
        // last valid value.
        QTest::newRow("cleared keeps") << QStringList{"+", ""} << qint64(2) << "";
        QTest::newRow("typed 0 gives 1") << QStringList{"0"} << qint64(1) << "1";
        // The 0 has already become 1, so minus has nothing left to take away.
        QTest::newRow("0 then minus") << QStringList{"0", "-"} << qint64(1) << "1";
        // setText() hands over all twenty digits at once, so the whole text is refused and the 7
        // comes back. Digits typed one by one would be accepted up to the limit.
        QTest::newRow("beyond 64 bits refused") << QStringList{"7", "99999999999999999999"} << qint64(7) << "7";
    }
    void counter() {
        QFETCH(QStringList, steps);
        QFETCH(qint64, count);
        QFETCH(QString, field);
        ProductClientController* c = openShop();
        QTRY_VERIFY(settled(c));
        product::DataProduct p;
        p.id = QStringLiteral("11-0");
        c->goingToProductDetail(c, p);
        QTRY_VERIFY(settled(c));
        QCOMPARE(c->unitPrice(), 2500000.0);
        for (const QString& s : steps) {
            if (s == "+") c->incrementCounter();
            else if (s == "-") c->decrementCounter();
            else c->counterController.setText(s);
        }
        QCOMPARE(c->counter(), count);
        QCOMPARE(c->counterController.text(), field);
        // For four presses of plus this is 5 x 2,500,000 = 12,500,000.
        QCOMPARE(c->subtotal(), 2500000.0 * double(count));
        c->addToCartForMode();
        QTRY_COMPARE(shop.backend->requestsTo("/api/v1/cart/store").size(), 1);
        // The cart is sent the count, not the text: after clearing, the field is empty but the
        // quantity sent is 2.
        QCOMPARE(shop.backend->requestsTo("/api/v1/cart/store").first().formValue("qty"), QString::number(count));
    }

    void addToCartOutcomes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::newRow("stored") << 200 << QByteArray("{\"status\":true,\"message\":\"Success\"}") << true;
        QTest::newRow("refused") << 422 << QByteArray("{\"status\":false,\"message\":\"Invalid\"}") << false;
        QTest::newRow("no reply") << 500 << QByteArray("{}") << false;
    }
    void addToCartOutcomes() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        ProductClientController* c = openShop();
        QTRY_VERIFY(settled(c));
        // Scripted after start-up has settled, so it applies to the add below.
        shop.backend->on("POST", "/api/v1/cart/store", ScriptedReply{status, body});
        // Raises the quantity to 2, so the last check can tell a kept quantity from one reset to
        // 1.
        c->incrementCounter();
        c->addToCartForMode();
        // The alert marks the end of the call for success and failure alike, so the checks below
        // wait for it.
        QTRY_VERIFY(AlertVeltaro::instance().current());
        const auto* snack = AlertVeltaro::instance().current();
        QCOMPARE(snack->kind, ok ? qb::AlertKind::Success : qb::AlertKind::Failed);
        QCOMPARE(snack->message, ok ? QString("Add to Cart") : QString("Please try again .."));
        // Only a stored line reloads the cart, which makes the second load after the one at
        // start-up.
        if (ok) QTRY_COMPARE(shop.backend->requestsTo("/api/v1/cart/index").size(), 2);
        else QVERIFY(!c->isLoadingCart());  // no reload was started
        QCOMPARE(c->counter(), qint64(2));
    }
};

#include "product_client_controller_test.moc"
QB_TEST(ProductClientControllerTest)
