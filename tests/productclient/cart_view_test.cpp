/*
 * Checks the cart page on screen: which state it shows, how lines are grouped into cards, and how
 * ticks, quantities and deletions travel between widgets, controller and scripted backend. Tests
 * fill carts.own or carts.lead before opening the cart, because those lists are what the backend
 * serves. They then click real widgets and compare the page with the controller and the recorded
 * requests. Replies arrive through the event loop, so results that depend on one are awaited with
 * the QTRY macros, while plain compares check what must hold at once.
 */
#include "cart_fixture.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/ion/color.h"
#include "platform/money.h"
#include "infrastructure/component/molekul/productclient/cart_item.h"
#include "infrastructure/component/molekul/productclient/cart_product_view.h"
#include "presentation/productclient/widgets/shop_app_bar_actions.h"
#include "presentation/productclient/widgets/shop_tick_box.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

using namespace shopfixture;
using namespace cartfixture;


class CartViewTest : public QObject {
    Q_OBJECT
    Shop shop;
    Carts carts;

    static QWidget* top() { return qb::Navigator::instance().currentWidget(); }
    static CartProductView* page() { return qobject_cast<CartProductView*>(top()); }
    template <class T = QWidget>
    static T* one(const char* name, QWidget* root = top()) {
        // A missing root gives null and not a crash, so lookups can be retried while no page is up
        // yet.
        return root ? root->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    static QString textOf(const char* name, QWidget* root = top()) {
        auto* l = one<QLabel>(name, root);
        return l ? l->text() : QStringLiteral("<none>");
    }
    // Reduces the page to one word. The empty state is a stack page of its own, while placeholders
    // and lines share the other page and are told apart by whether the placeholders are visible.
    // Without a stack the result is an empty string, which matches none of the expected words.
    static QString shownPage() {
        auto* pages = one<QStackedWidget>("cartPages");
        if (!pages || !pages->currentWidget()) return {};
        if (pages->currentWidget()->objectName() == "cartEmpty") return "empty";
        auto* columns = one<QWidget>("cartLoading");
        return columns && columns->isVisibleTo(pages) ? "loading" : "lines";
    }
    // The row of a line, on the page shown.
    static CartItem* row(const QString& id) {
        // Null until the row has been built, so tests wait for it before using it.
        for (auto* r : top()->findChildren<CartItem*>())
            if (r->cart()->id == id) return r;
        return nullptr;
    }
    // Hides the fixture function of the same name, hence the qualified call inside. It adds a
    // check that the cart page is really on top and gives the page a fixed size, so the layout
    // does not depend on the screen.
    ProductClientController* openCart(const QVariantMap& args = {}) {
        ProductClientController* c = cartfixture::openCart(shop, args);
        if (!c || !page()) return nullptr;
        top()->resize(1280, 800);
        return c;
    }

private slots:
    void initTestCase() { shopfixture::installRoutes(); }
    void init() {
        QVERIFY(startCartShop(shop, carts, this));
    }
    void cleanup() {
        stopShop(shop);
    }

    void emptyCartShowsItsStateAndNoPanel() {
        ProductClientController* c = openCart();
        QVERIFY(c);
        QTRY_COMPARE(shownPage(), QString("empty"));
        QCOMPARE(textOf("cartEmptyTitle"), QString("Your cart is empty"));
        QCOMPARE(textOf("cartEmptyText"), QString("Please choose any items from product list"));
        // isVisibleTo() asks whether the panel would show if the page did, so the answer does not
        // depend on the window being on screen.
        QVERIFY(!one("orderDetail")->isVisibleTo(top()));
        auto* choose = one<KitButton>("chooseProduct");
        QVERIFY(choose);
        QCOMPARE(choose->look().text, QString("Choose Product"));
        choose->click();
        QTRY_COMPARE(qb::Navigator::instance().currentName(), QString("/productclient"));
    }

    void placeholdersShowWhileLoadingEvenForAnEmptyCart() {
        ProductClientController* c = openCart();
        QVERIFY(c);
        // Set after the first opening, so it slows the second one. That load takes 400 ms, enough
        // to see the placeholders before the empty state replaces them.
        carts.listDelayMs = 400;
        qb::Navigator::instance().pop();
        c->goingToCart();
        QTRY_VERIFY(page());
        QVERIFY(c->isLoadingCart());
        QTRY_COMPARE(shownPage(), QString("loading"));
        QCOMPARE(textOf("cartTitle"), QString("My Cart"));
        QTRY_COMPARE(shownPage(), QString("empty"));
    }

    void cardsFollowTheDisplayOrderWithTheirLines() {
        // The lines are deliberately out of display order, and the two Harvest lines stand far
        // apart, to show that they end up in one card. The category "Lainnya" is shown as
        // "Others", at the end.
        carts.own = {line("o1", "Lainnya"), line("s1", "Store"), line("h1", "Harvest", "2", "1500000.00"),
                     line("p1", "Standard Package"), line("a1", "Accessories"), line("e1", "Enjoy"),
                     line("c1", "Convert"), line("h2", "Harvest")};
        ProductClientController* c = openCart();
        QVERIFY(c);
        QTRY_COMPARE(shownPage(), QString("lines"));
        QStringList names;
        for (auto* card : page()->cards()) names << textOf("cartGroupName", card);
        QCOMPARE(names, QStringList({"Harvest", "Convert", "Store", "Enjoy", "Accessories", "Standard Package", "Others"}));
        CartGroupCard* harvest = page()->cards().first();
        // Inside a card the lines keep their cart order.
        QCOMPARE(harvest->lineIds(), QStringList({"h1", "h2"}));
        QCOMPARE(harvest->rows().first()->tickBox()->look().fill, QColor(0xFF00B04F));
        QCOMPARE(textOf("cartProductName", harvest->rows().first()), QString("Produk h1"));
        // The stored text "1500000.00" loses its decimals and gets dots between the thousands.
        QCOMPARE(textOf("cartUnitPrice", harvest->rows().first()), QString("IDR 1.500.000"));
        QCOMPARE(harvest->rows().first()->qtyController()->text(), QString("2"));
        QCOMPARE(one<ShopTickBox>("cartSelectAll")->text(), QString("Select All Products"));
        QCOMPARE(one<KitButton>("orderDetailButton")->look().text, QString("Next"));
        QCOMPARE(textOf("cartTotalAmount"), QString("IDR 0"));
    }

    void ticksOnScreenFollowTheController() {
        // h1 comes to 2 x 1,250,000 = 2,500,000 and s1 to 3,500,000, so ticking both gives
        // 6,000,000.
        carts.own = {line("h1", "Harvest", "2", "1250000.00"), line("h2", "Harvest"), line("s1", "Store", "1", "3500000.00")};
        ProductClientController* c = openCart();
        QVERIFY(c);
        QTRY_COMPARE(shownPage(), QString("lines"));
        auto* button = one<KitButton>("orderDetailButton");
        QCOMPARE(button->look().background, QColor(KitColor::grey));
        // No tick: the button does nothing.
        const int depth = qb::Navigator::instance().depth();
        // Together with the depth above, this snapshot shows that the press neither opened a page
        // nor sent a request.
        const qsizetype requests = shop.backend->requests().size();
        button->click();
        QCoreApplication::processEvents();
        QCOMPARE(qb::Navigator::instance().depth(), depth);
        QCOMPARE(shop.backend->requests().size(), requests);

        row("h1")->tickBox()->click();
        row("s1")->tickBox()->click();
        QCOMPARE(ids(c->selectedCart()), QStringList({"h1", "s1"}));
        QTRY_COMPARE(textOf("cartTotalAmount"), QString("IDR 6.000.000"));
        QTRY_COMPARE(button->look().background, QColor(KitColor::brandRed));
        // Cards follow the display order, so Harvest is at 0 and Store at 1.
        CartGroupCard* harvestCard = page()->cards().at(0);
        CartGroupCard* storeCard = page()->cards().at(1);
        QCOMPARE(textOf("cartGroupAmount", harvestCard), QString("IDR 2.500.000"));
        QCOMPARE(textOf("cartGroupAmount", storeCard), QString("IDR 3.500.000"));
        // Store has a single line, so ticking it ticks its group as well. Harvest still has h2
        // unticked, so its group tick stays off.
        QVERIFY(one<ShopTickBox>("cartGroupTick", storeCard)->isChecked());
        QVERIFY(!one<ShopTickBox>("cartGroupTick", harvestCard)->isChecked());

        // Ticking the Harvest group adds h2, the last open line, so "select all" turns on without
        // being pressed.
        one<ShopTickBox>("cartGroupTick", harvestCard)->click();
        QTRY_VERIFY(row("h2")->tickBox()->isChecked());
        QTRY_VERIFY(one<ShopTickBox>("cartSelectAll")->isChecked());
        // Taking one line away must clear both the tick of its group and "select all".
        row("h1")->tickBox()->click();
        QTRY_VERIFY(!one<ShopTickBox>("cartSelectAll")->isChecked());
        QVERIFY(!one<ShopTickBox>("cartGroupTick", harvestCard)->isChecked());

        // h1 is off at this point, so the first press ticks all three lines and the second clears
        // them all.
        one<ShopTickBox>("cartSelectAll")->click();
        QVERIFY(c->isSelectedAll());
        QCOMPARE(c->selectedCart.size(), 3);
        QTRY_VERIFY(row("h1")->tickBox()->isChecked());
        one<ShopTickBox>("cartSelectAll")->click();
        QVERIFY(c->selectedCart.isEmpty());
        QTRY_VERIFY(!row("s1")->tickBox()->isChecked());
        QTRY_COMPARE(button->look().background, QColor(KitColor::grey));
    }

    // "start" is the stored quantity, "field" the text right after the action, and "sent" the
    // quantity in the last update request.
    void counterSendsEachChange_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("action");  // "+", "-" or typed text
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("sent");
        QTest::newRow("plus") << "2.00" << "+" << "3" << "3";
        QTest::newRow("minus") << "2.00" << "-" << "1" << "1";
        // One is the lowest quantity. The press leaves the field as it is, yet an update with 1 is
        // still sent.
        QTest::newRow("minus at 1") << "1.00" << "-" << "1" << "1";
        QTest::newRow("typed") << "1" << "12" << "12" << "12";
        // A typed 0 is turned into 1 in the field, and 1 is what goes to the backend.
        QTest::newRow("typed 0") << "4" << "0" << "1" << "1";
        // Typed digit by digit: the nineteenth nine leaves 64 bits and is refused.
        QTest::newRow("beyond 64 bits") << "4" << "99999999999999999999" << "999999999999999999" << "999999999999999999";
    }
    void counterSendsEachChange() {
        QFETCH(QString, start);
        QFETCH(QString, action);
        QFETCH(QString, field);
        QFETCH(QString, sent);
        carts.own = {line("c-1", "Harvest", start.toStdString(), "1000.00")};
        ProductClientController* c = openCart();
        QVERIFY(c);
        QTRY_VERIFY(row("c-1"));
        CartItem* r = row("c-1");
        // Hold the reply, so the row is seen before the reload.
        carts.listDelayMs = 300;
        if (action == "+") one<QAbstractButton>("cartPlus", r)->click();
        else if (action == "-") one<QAbstractButton>("cartMinus", r)->click();
        else {
            // Selecting first makes the typed digits replace the stored quantity; otherwise they
            // would be added to it.
            r->qtyController()->selectAll();
            QTest::keyClicks(r->qtyController(), action);
        }
        QCOMPARE(r->qtyController()->text(), field);
        const auto updates = [this] { return shop.backend->requestsTo("/api/v1/cart/c-1/update"); };
        QTRY_VERIFY(!updates().isEmpty());
        // Typing "12" passes through "1", so an earlier update may carry a partial number.
        // Comparing the last one, with retries, waits for the final quantity.
        QTRY_COMPARE(updates().last().formValue("qty"), sent);
        // The line's amount waits for the reload.
        QCOMPARE(lineWithId(c, "c-1")->lineAmount, 1000 * qb::wholeAmount(start).value_or(0));
    }

    void savedQuantityReloadsBehindTheSameRow() {
        carts.own = {line("c-1", "Harvest", "2", "1000.00"), line("c-2", "Store")};
        ProductClientController* c = openCart();
        QVERIFY(c);
        QTRY_VERIFY(row("c-1"));
        // A QPointer turns null when its row is deleted, which is how the test can tell a kept row
        // from a rebuilt one.
        QPointer<CartItem> r = row("c-1");
        r->tickBox()->click();
        // The list reply is built from carts.own, so the new quantity is written there before the
        // press and the reload then finds it.
        carts.own[0]["qty"] = "3.00";
        one<QAbstractButton>("cartPlus", r)->click();
        QTRY_COMPARE(lineWithId(c, "c-1")->lineAmount, qint64(3000));
        // The kept row must also point at the reloaded line: 3 x 1000 = 3000.
        QTRY_COMPARE(r->cart()->lineAmount, qint64(3000));
        QVERIFY(r);  // kept, not rebuilt
        QCOMPARE(r->qtyController()->text(), QString("3"));
        // The reload drops the tick made earlier, both on the row and in the controller's
        // selection.
        QVERIFY(!r->tickBox()->isChecked());
        QVERIFY(c->selectedCart.isEmpty());
    }

    void failedQuantityPutsTheStoredOneBack() {
        carts.own = {line("c-1", "Harvest", "2.00", "1000.00")};
        // The update is refused, so the stored quantity stays 2.
        carts.updateReply = ScriptedReply::json(qb::Json{{"status", false}, {"message", "The qty must be at least 1."}}, 422);
        ProductClientController* c = openCart();
        QVERIFY(c);
        QTRY_VERIFY(row("c-1"));
        CartItem* r = row("c-1");
        one<QAbstractButton>("cartPlus", r)->click();
        // The field goes to 3 at once, before the reply. The refusal then puts back 2, in the text
        // and in the counter behind it.
        QCOMPARE(r->qtyController()->text(), QString("3"));
        QTRY_COMPARE(r->qtyController()->text(), QString("2"));
        QCOMPARE(r->counter(), qint64(2));
        QVERIFY(AlertVeltaro::instance().current());
        // The user gets the general text, not the server's message about the quantity.
        QCOMPARE(AlertVeltaro::instance().current()->message, QString("Please try again .."));
        QCOMPARE(lineWithId(c, "c-1")->lineAmount, qint64(2000));
    }

    void deleteIconDeletesItsLine() {
        carts.own = {line("c-1", "Harvest"), line("c-2", "Store")};
        ProductClientController* c = openCart();
        QVERIFY(c);
        QTRY_VERIFY(row("c-2"));
        // Removed from the served list before the press, so the reload that follows the delete
        // request returns c-1 alone.
        carts.own.removeLast();
        one<QAbstractButton>("cartDelete", row("c-2"))->click();
        QTRY_COMPARE(shop.backend->requestsTo("/api/v1/cart/c-2/delete").size(), 1);
        QTRY_COMPARE(ids(c->cartList()), QStringList({"c-1"}));
        QTRY_VERIFY(!c->isLoadingCart());
        // The Store card disappears together with its last line.
        QTRY_COMPARE(page()->cards().size(), 1);
    }

    void modeDecidesIconLabelAndLines_data() {
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<bool>("quotationIcon");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        // A bid shows the same cart as plain mode and differs in the button label. A lead has its
        // own cart and no quotation icon.
        QTest::newRow("plain") << QVariantMap{} << true << "Next" << "own";
        QTest::newRow("bid") << kBid << true << "Submit to Revision Proposal" << "own";
        QTest::newRow("lead") << kLead << false << "Submit to Lead Proposal" << "lead";
    }
    void modeDecidesIconLabelAndLines() {
        QFETCH(QVariantMap, args);
        QFETCH(bool, quotationIcon);
        QFETCH(QString, label);
        QFETCH(QString, shown);
        // Each cart holds one line whose id names that cart. The row found therefore tells which
        // cart was loaded, and the count of one shows that the two were not mixed.
        carts.own = {line("own", "Harvest")};
        carts.lead = {line("lead", "Store")};
        ProductClientController* c = openCart(args);
        QVERIFY(c);
        QTRY_COMPARE(shownPage(), QString("lines"));
        QCOMPARE(bool(one("quotationIcon")), quotationIcon);
        QCOMPARE(one<KitButton>("orderDetailButton")->look().text, label);
        QTRY_VERIFY(row(shown));
        QCOMPARE(top()->findChildren<CartItem*>().size(), 1);
    }

    void cartIconsOpenTheCartOverTheShop_data() {
        QTest::addColumn<QString>("from");
        QTest::newRow("shop") << "shop";
        QTest::newRow("detail") << "detail";
        QTest::newRow("sub category") << "sub";
    }
    void cartIconsOpenTheCartOverTheShop() {
        QFETCH(QString, from);
        ProductClientController* c = openShop();
        QTRY_VERIFY(settled(c));
        // "shop" matches neither branch and presses the icon on the start page.
        if (from == "detail") {
            product::DataProduct p;
            p.id = QStringLiteral("11-0");
            c->goingToProductDetail(c, p);
        } else if (from == "sub") {
            c->goingToSubProduct(c, c->subCategoryList.at(0));
        }
        QTRY_VERIFY(settled(c));
        auto* icon = one<QAbstractButton>("cartIcon");
        QVERIFY(icon);
        icon->click();
        QTRY_VERIFY(page());
        // The stack is the same from all three starts: the detail and sub category pages leave no
        // entry between the shop and the cart.
        QCOMPARE(qb::Navigator::instance().stackNames(), QStringList({"/home", "/productclient", "cart"}));
        QTRY_VERIFY(!c->isLoadingCart());
        QCOMPARE(cartLoads(shop).last().queryValue("q_type"), QString("Quotation"));
    }
};

#include "cart_view_test.moc"
QB_TEST(CartViewTest)
