/*
 * Checks the cart of ProductClientController against a scripted shop: how lines fall into groups,
 * how ticks and amounts follow each other, and what an update, a delete or a new opening sends and
 * reloads. A case fills the shop's carts, opens the cart page through openCart() and then calls
 * the controller as the page's rows would. The cart list, the groups and the selections share the
 * same line records, so several checks compare pointers and not just ids. The recorded requests
 * show which cart was loaded and how often. Changes to the shop's carts reach the controller only
 * with its next load.
 */
#include "await_task.h"
#include "cart_fixture.h"
#include "presentation/productclient/widgets/shop_price.h"
#include "test_registry.h"

#include <QElapsedTimer>
#include <QTest>

#include <limits>

using namespace shopfixture;
using namespace cartfixture;


class CartControllerTest : public QObject {
    Q_OBJECT
    Shop shop;
    // The content of the fake server's carts: "own" for the plain and the bid mode, "lead" for a
    // lead. Cases edit it after opening to stand for a change on the server.
    Carts carts;

    // Empty arguments open the plain cart; kBid and kLead choose the other two modes.
    ProductClientController* openCart(const QVariantMap& args = {}) { return cartfixture::openCart(shop, args); }
    // Ticks a line the way its row does, with the record and the name of its group. An unknown id
    // fails the test by name, but the QVERIFY2 returns only from this helper.
    static void tick(ProductClientController* c, const QString& id, bool value = true) {
        const CartLinePtr l = lineWithId(c, id);
        QVERIFY2(l, qPrintable(id));
        c->itemCartSelected(value, l, ProductGroup::categoryName(*l));
    }
    // Covers the line "c-1" only, which is the one the update cases change.
    QList<RecordedRequest> updates() const { return shop.backend->requestsTo("/api/v1/cart/c-1/update"); }

private slots:
    void initTestCase() { shopfixture::installRoutes(); }
    void init() {
        QVERIFY(startCartShop(shop, carts, this));
    }
    void cleanup() {
        stopShop(shop);
    }

    // The name has to match exactly: another case or a trailing blank already leads to Others, as
    // does a missing link on the way from the line to its category. The category is given as JSON
    // so that a row can also hold null.
    void groupOfALine_data() {
        QTest::addColumn<QByteArray>("category");  // JSON of the category name
        QTest::addColumn<QString>("shape");
        QTest::addColumn<int>("group");
        QTest::newRow("Harvest") << QByteArray("\"Harvest\"") << "" << int(ProductGroup::Harvest);
        QTest::newRow("Convert") << QByteArray("\"Convert\"") << "" << int(ProductGroup::Convert);
        QTest::newRow("Store") << QByteArray("\"Store\"") << "" << int(ProductGroup::Store);
        QTest::newRow("Enjoy") << QByteArray("\"Enjoy\"") << "" << int(ProductGroup::Enjoy);
        QTest::newRow("Accessories") << QByteArray("\"Accessories\"") << "" << int(ProductGroup::Accessories);
        QTest::newRow("Standard Package") << QByteArray("\"Standard Package\"") << "" << int(ProductGroup::StandardPackage);
        QTest::newRow("other case") << QByteArray("\"harvest\"") << "" << int(ProductGroup::Others);
        QTest::newRow("another name") << QByteArray("\"Monitoring\"") << "" << int(ProductGroup::Others);
        QTest::newRow("trailing blank") << QByteArray("\"Store \"") << "" << int(ProductGroup::Others);
        QTest::newRow("name null") << QByteArray("null") << "" << int(ProductGroup::Others);
        QTest::newRow("no category") << QByteArray("\"Harvest\"") << "no category" << int(ProductGroup::Others);
        QTest::newRow("no sub category") << QByteArray("\"Harvest\"") << "no sub" << int(ProductGroup::Others);
    }
    void groupOfALine() {
        QFETCH(QByteArray, category);
        QFETCH(QString, shape);
        QFETCH(int, group);
        const auto cart = qb::fromJson<product::DataCart>(
            line("a", qb::Json::parse(category.toStdString()), "1", "1000.00", shape.toStdString()));
        QVERIFY(cart);
        QCOMPARE(int(ProductGroup::of(*cart)), group);
        // The row's group name picks the same group.
        QCOMPARE(int(ProductGroup::fromName(ProductGroup::categoryName(*cart))), group);
    }

    void aLineWithoutProductIsOthers() {
        product::DataCart bare;
        // Only the id is set, so the line has no product to ask for a category.
        bare.id = QStringLiteral("x");
        QCOMPARE(ProductGroup::of(bare), ProductGroup::Others);
    }

    void groupsPartitionTheCartInItsOrder() {
        // Eleven lines in mixed order, three of them Harvest. "Solar", the lower-case "harvest"
        // and the line without a sub category belong to Others.
        carts.own = {line("o1", "Solar"), line("h1", "Harvest"),       line("s1", "Store"),
                     line("c1", "Convert"), line("h2", "Harvest"),     line("e1", "Enjoy"),
                     line("p1", "Standard Package"), line("a1", "Accessories"), line("o2", nullptr, "1", "1000.00", "no sub"),
                     line("h3", "Harvest"), line("o3", "harvest")};
        ProductClientController* c = openCart();
        QVERIFY(c);
        QCOMPARE(ids(c->cartList()), QStringList({"o1", "h1", "s1", "c1", "h2", "e1", "p1", "a1", "o2", "h3", "o3"}));
        QCOMPARE(ids(c->cartHarvest()), QStringList({"h1", "h2", "h3"}));
        QCOMPARE(ids(c->cartConvert()), QStringList({"c1"}));
        QCOMPARE(ids(c->cartStore()), QStringList({"s1"}));
        QCOMPARE(ids(c->cartEnjoy()), QStringList({"e1"}));
        QCOMPARE(ids(c->cartAccessories()), QStringList({"a1"}));
        QCOMPARE(ids(c->cartStandardPackage()), QStringList({"p1"}));
        QCOMPARE(ids(c->cartOthers()), QStringList({"o1", "o2", "o3"}));
        // Every line once, as the very record cartList holds.
        qsizetype total = 0;
        // Membership alone would miss a line that sits in two groups or in none; together with the
        // total, 3 + 1 + 1 + 1 + 1 + 1 + 3 = 11, it shows a true partition.
        for (const auto& g : c->cartGroups) {
            total += g.lines.size();
            for (const auto& l : g.lines()) QVERIFY(c->cartList().contains(l));
        }
        QCOMPARE(total, c->cartList.size());
        // The count adds up quantities, not lines: here eleven lines of one each, while a single
        // line of quantity 3 counts as 3 in modeChoosesTheCart().
        QCOMPARE(c->cartCount(), 11.0);
    }

    // The cart is h1, h2, c1, h3. A selection keeps the order of ticking, and a header or "all"
    // appends only what is missing, in cart order. After "+h2", "+Harvest" the result is therefore
    // h2, h1, h3.
    void ticks_data() {
        QTest::addColumn<QStringList>("steps");  // "+id"/"-id" a line, "+G"/"-G" a group header, "+all"/"-all"
        QTest::addColumn<QStringList>("harvest");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<bool>("harvestFlag");
        QTest::addColumn<bool>("allFlag");
        QTest::newRow("header after one line")
            << QStringList{"+h2", "+Harvest"} << QStringList{"h2", "h1", "h3"} << QStringList{"h2", "h1", "h3"} << true
            << false;
        QTest::newRow("header then untick one")
            << QStringList{"+h2", "+Harvest", "-h1"} << QStringList{"h2", "h3"} << QStringList{"h2", "h3"} << false << false;
        // Unticking a header takes its own lines out of the whole selection and leaves c1 alone.
        QTest::newRow("header off keeps other groups")
            << QStringList{"+c1", "+Harvest", "-Harvest"} << QStringList{} << QStringList{"c1"} << false << false;
        // The flags follow the selection: once the last line is ticked, the group and "all" count
        // as selected although no header was touched.
        QTest::newRow("every line one by one")
            << QStringList{"+h1", "+h2", "+h3", "+c1"} << QStringList{"h1", "h2", "h3"}
            << QStringList{"h1", "h2", "h3", "c1"} << true << true;
        QTest::newRow("every line, then one off")
            << QStringList{"+h1", "+h2", "+h3", "+c1", "-h3"} << QStringList{"h1", "h2"} << QStringList{"h1", "h2", "c1"}
            << false << false;
        // A second tick of the same line must not add it twice, or its amount would count double.
        QTest::newRow("a box reporting twice")
            << QStringList{"+h1", "+h1"} << QStringList{"h1"} << QStringList{"h1"} << false << false;
        QTest::newRow("all after some") << QStringList{"+c1", "+h3", "+all"} << QStringList{"h3", "h1", "h2"}
                                        << QStringList{"c1", "h3", "h1", "h2"} << true << true;
        QTest::newRow("all, then none") << QStringList{"+all", "-all"} << QStringList{} << QStringList{} << false << false;
        QTest::newRow("all, then one off")
            << QStringList{"+all", "-h2"} << QStringList{"h1", "h3"} << QStringList{"h1", "c1", "h3"} << false << false;
    }
    void ticks() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, harvest);
        QFETCH(QStringList, selected);
        QFETCH(bool, harvestFlag);
        QFETCH(bool, allFlag);
        carts.own = {line("h1", "Harvest"), line("h2", "Harvest"), line("c1", "Convert"), line("h3", "Harvest")};
        ProductClientController* c = openCart();
        QVERIFY(c);
        for (const QString& step : steps) {
            // The first character is the switch, the rest names a line, the Harvest header or all
            // lines.
            const bool on = step.startsWith('+');
            const QString what = step.mid(1);
            if (what == "all") {
                // For "all" the flag is set before the handler is called. The group header gets
                // the call alone, and its flag has to follow from the selection.
                c->isSelectedAll = on;
                c->onSelectedAllCart(on);
            } else if (what == "Harvest") {
                c->onSelectedGroupCart(ProductGroup::Harvest, on);
            } else {
                tick(c, what, on);
            }
        }
        QCOMPARE(ids(c->selectedHarvest()), harvest);
        QCOMPARE(ids(c->selectedCart()), selected);
        QCOMPARE(c->isSelectedHarvest(), harvestFlag);
        QCOMPARE(c->isSelectedAll(), allFlag);
        // The selections hold the cart's own records, and the Convert group follows its count.
        for (const auto& l : c->selectedCart()) QVERIFY(c->cartList().contains(l));
        // The group's flag must equal the comparison of the two counts, whichever steps led there.
        QCOMPARE(c->isSelectedConvert(), c->selectedConvert.size() == c->cartConvert.size());
        QCOMPARE(ids(c->selectedConvert()), selected.contains("c1") ? QStringList{"c1"} : QStringList{});
    }

    void twoRecordsOfOneIdAreTickedOnce() {
        // Two separate records carry the id "d". They count as two lines in the group but as one
        // in a selection, because ticks go by id.
        carts.own = {line("d", "Harvest"), line("d", "Harvest"), line("e", "Enjoy")};
        ProductClientController* c = openCart();
        QVERIFY(c);
        QCOMPARE(c->cartHarvest.size(), 2);
        c->onSelectedGroupCart(ProductGroup::Harvest, true);
        QCOMPARE(ids(c->selectedHarvest()), QStringList({"d"}));
        QCOMPARE(ids(c->selectedCart()), QStringList({"d"}));
        c->isSelectedAll = true;
        c->onSelectedAllCart(true);
        QCOMPARE(ids(c->selectedCart()), QStringList({"d", "e"}));
        QCOMPARE(ids(c->selectedHarvest()), QStringList({"d"}));
        // One line "d" and the line "e", 1000 each. Counting both records of "d" would give 3000.
        QCOMPARE(c->amountSelected(), 2000);
    }

    void amountsOfTheTickedLines() {
        // Quantities and prices arrive as decimal text: "2.00" x "1250000.00" gives 2500000. The
        // line "n" is never ticked and shows that its 3996 stays out of the Harvest amount.
        carts.own = {line("a", "Harvest", "2.00", "1250000.00"), line("b", "Store", "1", "3500000.00"),
                     line("n", "Harvest", "4", "999.00")};
        ProductClientController* c = openCart();
        QVERIFY(c);
        tick(c, "a");
        tick(c, "b");
        QCOMPARE(c->amountSelected(), qint64(2 * 1250000 + 3500000));
        QCOMPARE(c->amountHarvest(), qint64(2500000));
        QCOMPARE(c->amountStore(), qint64(3500000));
        QCOMPARE(c->amountConvert(), qint64(0));
        QCOMPARE(ShopPrice::idrWhole(c->amountSelected()), QString("IDR 6.000.000"));
        // The largest 64-bit value comes out digit by digit. Formatting by way of a double would
        // fail here, since a double cannot hold this number exactly.
        QCOMPARE(ShopPrice::idrWhole(std::numeric_limits<qint64>::max()), QString("IDR 9.223.372.036.854.775.807"));
        tick(c, "a", false);
        QCOMPARE(c->amountSelected(), qint64(3500000));
        QCOMPARE(c->amountHarvest(), qint64(0));
    }

    // A row still showing the record from before a reload, ticked before it redraws.
    void aTickOfARowNotYetRedrawnCountsTheReloadedRecord() {
        carts.own = {line("c-1", "Harvest", "4", "1000.00"), line("c-2", "Store")};
        ProductClientController* c = openCart();
        QVERIFY(c);
        // Holds the old record, with quantity 4, across the reload, as a row does that has not
        // been redrawn yet.
        const CartLinePtr shown = lineWithId(c, "c-1");
        QVERIFY(shown);
        carts.own[0]["qty"] = "12";
        // The reload replaces the line records. The list now has a "c-1" of 12 x 1000, while
        // "shown" still stands for 4 x 1000.
        awaitTask(c->fetchUpdateCartList());
        QCOMPARE(lineWithId(c, "c-1")->lineAmount, qint64(12000));
        c->itemCartSelected(true, shown, ProductGroup::categoryName(*shown));
        // The tick is matched by id and the current record goes into the selection. Taking the
        // row's own record would leave 4000 in the amounts.
        QCOMPARE(c->selectedCart(), QList<CartLinePtr>{lineWithId(c, "c-1")});
        QCOMPARE(c->amountSelected(), qint64(12000));
        QCOMPARE(c->amountHarvest(), qint64(12000));
        // Unticking with the old record has to find the new one as well, or the line could not be
        // taken out any more.
        c->itemCartSelected(false, shown, ProductGroup::categoryName(*shown));
        QVERIFY(c->selectedCart.isEmpty());
        QCOMPARE(c->amountSelected(), qint64(0));
        // A record no longer in the list ticks nothing.
        carts.own = {line("c-2", "Store")};
        awaitTask(c->fetchUpdateCartList());
        c->itemCartSelected(true, shown, ProductGroup::categoryName(*shown));
        QVERIFY(c->selectedCart.isEmpty());
        QCOMPARE(c->amountSelected(), qint64(0));
    }

    // Only a lead sends a project id with the update, and the reload then passes the same 77 as
    // q_lead_id. A bid behaves like the plain cart.
    void quantityUpdate_data() {
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("projectId");
        QTest::addColumn<QString>("reloadType");
        QTest::newRow("plain") << QVariantMap{} << "Quotation" << "" << "Quotation";
        QTest::newRow("bid") << kBid << "Quotation" << "" << "Quotation";
        QTest::newRow("lead") << kLead << "Lead" << "77" << "Lead";
    }
    void quantityUpdate() {
        QFETCH(QVariantMap, args);
        QFETCH(QString, type);
        QFETCH(QString, projectId);
        QFETCH(QString, reloadType);
        // Both carts get the same lines, so one body serves the three modes.
        carts.own = carts.lead = {line("c-1", "Harvest", "2.00", "1000.00"), line("c-2", "Store")};
        ProductClientController* c = openCart(args);
        QVERIFY(c);
        tick(c, "c-1");
        tick(c, "c-2");
        const qsizetype loadsBefore = cartLoads(shop).size();
        // The reload answers from these carts, so the new quantity is entered here before the
        // update is sent.
        carts.own[0]["qty"] = carts.lead[0]["qty"] = "5.00";
        const bool saved = awaitTask(c->updateCartData("c-1", "p-c-1", "5"));
        QVERIFY(saved);
        QCOMPARE(updates().size(), 1);
        const qb::Pairs expected{{"qty", "5"}, {"product_id", "p-c-1"}, {"type", type}, {"project_id", projectId}};
        QCOMPARE(updates().first().form, expected);
        // A saved update drops all ticks, the one on the untouched line "c-2" included, and the
        // amounts fall back to 0 with them.
        QVERIFY(c->selectedCart.isEmpty());
        QVERIFY(c->selectedHarvest.isEmpty());
        QCOMPARE(c->amountSelected(), qint64(0));
        // One reload and not two. The count is taken relative to the loads that opening the page
        // has already made.
        QTRY_COMPARE(cartLoads(shop).size(), loadsBefore + 1);
        QCOMPARE(cartLoads(shop).last().queryValue("q_type"), reloadType);
        if (reloadType == "Lead") QCOMPARE(cartLoads(shop).last().queryValue("q_lead_id"), QString("77"));
        // The amounts come from the reloaded line; the reload keeps the rows on screen.
        QTRY_COMPARE(lineWithId(c, "c-1")->lineAmount, qint64(5000));
        // This reload runs without the loading state, so the lines are not swapped for
        // placeholders while a quantity is being edited.
        QVERIFY(!c->isLoadingCart());
        QVERIFY(!AlertVeltaro::instance().current());
    }

    // A refusal, a server error and a reply that is not JSON all end the same way: the call gives
    // false and the fixed text appears, even where the server sent a message of its own.
    void failedQuantityUpdateShowsTheSnackbarAndReloadsNothing_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("refused") << 422 << QByteArray("{\"status\":false,\"message\":\"The qty must be at least 1.\"}");
        QTest::newRow("no reply") << 500 << QByteArray("{}");
        QTest::newRow("not json") << 200 << QByteArray("<html>");
    }
    void failedQuantityUpdateShowsTheSnackbarAndReloadsNothing() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        carts.own = {line("c-1", "Harvest", "2.00", "1000.00")};
        ProductClientController* c = openCart();
        QVERIFY(c);
        tick(c, "c-1");
        // The reply is scripted after the page has opened; only the update is meant to fail.
        carts.updateReply = ScriptedReply{status, body};
        const qsizetype loadsBefore = cartLoads(shop).size();
        const bool saved = awaitTask(c->updateCartData("c-1", "p-c-1", "3"));
        QVERIFY(!saved);
        QVERIFY(AlertVeltaro::instance().current());
        QCOMPARE(AlertVeltaro::instance().current()->kind, qb::AlertKind::Failed);
        QCOMPARE(AlertVeltaro::instance().current()->message, QString("Please try again .."));
        QCOMPARE(cartLoads(shop).size(), loadsBefore);
        // After a failure the tick and the old amount of 2 x 1000 stay, so the user can try again
        // from the same state.
        QCOMPARE(ids(c->selectedCart()), QStringList({"c-1"}));
        QCOMPARE(lineWithId(c, "c-1")->lineAmount, qint64(2000));
    }

    // Outside a lead the own cart is loaded twice after a delete. With a lead only the lead's cart
    // is loaded, once.
    void deleteReloadsByMode_data() {
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<QStringList>("reloads");
        QTest::newRow("plain") << QVariantMap{} << QStringList{"Quotation", "Quotation"};
        QTest::newRow("bid") << kBid << QStringList{"Quotation", "Quotation"};
        QTest::newRow("lead") << kLead << QStringList{"Lead"};
    }
    void deleteReloadsByMode() {
        QFETCH(QVariantMap, args);
        QFETCH(QStringList, reloads);
        carts.own = carts.lead = {line("c-1", "Harvest"), line("c-2", "Store")};
        ProductClientController* c = openCart(args);
        QVERIFY(c);
        // The tail is how long the loading state outlasts the call.
        c->cartLoadingTailMs = 300;
        tick(c, "c-2");
        const qsizetype loadsBefore = cartLoads(shop).size();
        // Takes the line out of the server's carts first, so the reloads after the delete no
        // longer return it.
        carts.own.removeFirst();
        carts.lead.removeFirst();
        // Not awaited: the task runs up to its first suspension, so the loading flag can be
        // checked right after the call.
        c->deleteCartData("c-1");
        QVERIFY(c->isLoadingCart());
        QTRY_VERIFY(AlertVeltaro::instance().current());
        QCOMPARE(AlertVeltaro::instance().current()->kind, qb::AlertKind::Success);
        QCOMPARE(AlertVeltaro::instance().current()->message, QString("Cart deleted"));
        QCOMPARE(shop.backend->requestsTo("/api/v1/cart/c-1/delete").size(), 1);
        // The ticked line "c-2" still exists, but a successful delete clears every tick.
        QVERIFY(c->selectedCart.isEmpty());
        QVERIFY(c->selectedStore.isEmpty());
        QTRY_COMPARE(cartLoads(shop).size(), loadsBefore + reloads.size());
        QStringList types;
        // Looks only at the loads made after the delete, in the order they were sent.
        for (qsizetype i = loadsBefore; i < cartLoads(shop).size(); ++i) types << cartLoads(shop)[i].queryValue("q_type");
        QCOMPARE(types, reloads);
        QTRY_COMPARE(ids(c->cartList()), QStringList({"c-2"}));
        QTRY_VERIFY(!c->isLoadingCart());
    }

    // Unlike a failed quantity update, a failed delete shows no message at all.
    void failedDeleteKeepsLinesAndTicksAndShowsNothing_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("refused") << 404 << QByteArray("{\"status\":false,\"message\":\"Data not found\"}");
        QTest::newRow("no reply") << 500 << QByteArray("{}");
    }
    void failedDeleteKeepsLinesAndTicksAndShowsNothing() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        carts.own = {line("c-1", "Harvest"), line("c-2", "Store")};
        ProductClientController* c = openCart();
        QVERIFY(c);
        c->cartLoadingTailMs = 200;
        tick(c, "c-1");
        carts.deleteReply = ScriptedReply{status, body};
        const qsizetype loadsBefore = cartLoads(shop).size();
        // Wraps the call in a task that yields a bool, so the case can tell that it came to its
        // end. The lambda holding "c" lives to the end of this statement, which is as long as
        // awaitTask() waits.
        const bool ended = awaitTask([c]() -> QCoro::Task<bool> {
            co_await c->deleteCartData("c-1");
            co_return true;
        }());
        QVERIFY(ended);
        // The clock starts after the call has returned, a little later than the tail itself. That
        // is why at least 150 ms are asked for and not the full 200.
        QElapsedTimer clock;
        clock.start();
        // The placeholders stay for the tail after the call, then go.
        QVERIFY(c->isLoadingCart());
        QTRY_VERIFY_WITH_TIMEOUT(!c->isLoadingCart(), 5000);
        QVERIFY(clock.elapsed() >= 150);
        // Lines, ticks and the number of loads are as before: a failed delete does not even
        // reload.
        QCOMPARE(ids(c->cartList()), QStringList({"c-1", "c-2"}));
        QCOMPARE(ids(c->selectedCart()), QStringList({"c-1"}));
        QCOMPARE(cartLoads(shop).size(), loadsBefore);
        QVERIFY(!AlertVeltaro::instance().current());
    }

    void theTailDiesWithTheRoute() {
        carts.own = {line("c-1", "Harvest")};
        ProductClientController* c = openCart();
        QVERIFY(c);
        c->cartLoadingTailMs = 100;
        // A QPointer turns null when its object is destroyed, so it can watch the controller
        // without keeping it alive.
        QPointer<ProductClientController> guard(c);
        auto& nav = qb::Navigator::instance();
        // Leaves the route while the request is still open, so both the reply and the 100 ms tail
        // would come after the controller is gone.
        c->deleteCartData("c-1");
        nav.offAllNamed("/home");
        QTRY_VERIFY(!guard);
        // The reply finds no controller, and no tail fires into it.
        QTRY_COMPARE(shop.backend->requestsTo("/api/v1/cart/c-1/delete").size(), 1);
    }

    void everyOpeningClearsTheTicksAndReloads() {
        carts.own = {line("c-1", "Harvest"), line("c-2", "Store")};
        ProductClientController* c = openCart();
        QVERIFY(c);
        c->isSelectedAll = true;
        c->onSelectedAllCart(true);
        QCOMPARE(c->selectedCart.size(), 2);
        auto& nav = qb::Navigator::instance();
        QCOMPARE(nav.stackNames().last(), QString("cart"));
        // Goes back from the cart page. The controller lives on, with both ticks still set, and is
        // then asked to open the cart again.
        nav.pop();
        const qsizetype loadsBefore = cartLoads(shop).size();
        c->goingToCart();
        // Checked right after the call, before any reply can have arrived: the clearing is part of
        // opening and does not depend on the load.
        QVERIFY(c->selectedCart.isEmpty());
        QVERIFY(!c->isSelectedAll());
        // The group flags and amounts are cleared too, or a header would stay ticked above
        // unticked lines.
        for (const auto& g : c->cartGroups) {
            QVERIFY(g.selected.isEmpty());
            QVERIFY(!g.isSelected());
            QCOMPARE(g.amount(), qint64(0));
        }
        QCOMPARE(c->amountSelected(), qint64(0));
        // Opening shows the loading state, unlike the quiet reload after a quantity update.
        QVERIFY(c->isLoadingCart());
        QTRY_COMPARE(cartLoads(shop).size(), loadsBefore + 1);
        QTRY_VERIFY(!c->isLoadingCart());
    }

    void modeChoosesTheCart_data() {
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("plain") << QVariantMap{} << QStringList{"own"};
        QTest::newRow("bid") << kBid << QStringList{"own"};
        QTest::newRow("lead") << kLead << QStringList{"lead-a", "lead-b"};
    }
    void modeChoosesTheCart() {
        QFETCH(QVariantMap, args);
        QFETCH(QStringList, shown);
        // Quantity 3 on a single line lets the badge count of the own cart differ from the number
        // of lines in either cart.
        carts.own = {line("own", "Harvest", "3")};
        carts.lead = {line("lead-a", "Harvest"), line("lead-b", "Store")};
        ProductClientController* c = openCart(args);
        QVERIFY(c);
        QCOMPARE(ids(c->cartList()), shown);
        const RecordedRequest last = cartLoads(shop).last();
        QCOMPARE(last.queryValue("q_type"), shown.first() == "own" ? QString("Quotation") : QString("Lead"));
        // The badges count the own cart in every mode, and a later own-cart load leaves a
        // lead's cart on the page.
        c->fetchCartList();
        QTRY_COMPARE(cartLoads(shop).last().queryValue("q_type"), QString("Quotation"));
        QTRY_VERIFY(!c->isLoadingCart());
        // The badge takes its 3 from the own cart, while the list below must still show the lines
        // of the mode.
        QCOMPARE(c->cartCount(), 3.0);
        QCOMPARE(ids(c->cartList()), shown);
    }

    void unreadableCartKeepsTheLines() {
        carts.own = {line("c-1", "Harvest")};
        ProductClientController* c = openCart();
        QVERIFY(c);
        // The quantity "2.5" is not whole, and that makes the entire reply unreadable, the good
        // line "c-1" included. "2.00" is accepted in other cases.
        carts.own = {line("c-1", "Harvest"), line("c-2", "Store", "2.5")};
        c->goingToCart();
        // goingToCart() raises the flag at once, so this wait cannot pass before the load has
        // ended.
        QTRY_VERIFY(!c->isLoadingCart());
        // The old lines and groups stay as they were. The cart is neither emptied nor filled with
        // the readable part of the reply.
        QCOMPARE(ids(c->cartList()), QStringList({"c-1"}));
        QCOMPARE(ids(c->cartHarvest()), QStringList({"c-1"}));
    }
};

#include "cart_controller_test.moc"
QB_TEST(CartControllerTest)
