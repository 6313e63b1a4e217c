/*
 * Drives the cart's hand-off of ticked lines to a lead or a bid against a scripted back end and
 * checks both sides: the PUT that arrives, and the route stack, alert and route result that
 * follow. A test opens the cart through openCart, ticks lines on the controller, presses the
 * page's button, then reads what the back end recorded. Requests matched by isSave can be held,
 * which freezes the app in mid-save until release. The shop, the carts and the save reply are
 * members that init sets up afresh, so lines and replies must be changed after it.
 */
#include "cart_fixture.h"
#include "infrastructure/component/molekul/productclient/cart_product_view.h"
#include "settle.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QTest>

using namespace shopfixture;
using namespace cartfixture;


class CartHandOffTest : public QObject {
    Q_OBJECT
    Shop shop;
    // The back end's handlers keep a pointer to this object, so it has to stay in place while the
    // shop runs; startCartShop assigns into it instead of replacing it.
    Carts carts;
    // Read when a save arrives, not when the handler is registered, so a test can still swap it
    // after init.
    ScriptedReply saveReply = ScriptedReply::json(Json{{"status", true}, {"message", "Success"}});

    // Serves both as the filter for saves() and as the hold predicate. The cart's own PUTs go to
    // /api/v1/cart/ and so are neither counted nor held.
    static bool isSave(const RecordedRequest& r) {
        return r.method == "PUT" && (r.path.startsWith("/api/v1/lead/cost/") || r.path.startsWith("/api/v1/bid/"));
    }
    QList<RecordedRequest> saves() const {
        QList<RecordedRequest> out;
        for (const auto& r : shop.backend->requests())
            if (isSave(r)) out << r;
        return out;
    }
    // Null as soon as another page is on top, for example after the shop has closed.
    static CartProductView* page() { return qobject_cast<CartProductView*>(qb::Navigator::instance().currentWidget()); }
    // Ticks through the controller, not through the page's tick box. The category name goes along
    // with the line to tell its group.
    static void tick(ProductClientController* c, const QString& id) {
        const CartLinePtr l = lineWithId(c, id);
        QVERIFY2(l, qPrintable(id));
        c->itemCartSelected(true, l, ProductGroup::categoryName(*l));
    }
    static void press() {
        auto* b = page() ? page()->findChild<QAbstractButton*>("orderDetailButton") : nullptr;
        QVERIFY(b);
        b->click();
    }

private slots:
    void initTestCase() { shopfixture::installRoutes(); }
    void init() {
        saveReply = ScriptedReply::json(Json{{"status", true}, {"message", "Success"}});
        QVERIFY(startCartShop(shop, carts, this));
        // Must follow startCartShop, which resets the carts to empty lists. Both lists get the
        // same lines, so a test sees them whichever cart its mode loads.
        carts.own = carts.lead = {line("c-1", "Harvest", "12.00"), line("c-2", "Store", "3"),
                                  line("c-3", "Harvest", "1.00")};
        auto reply = [this](const RecordedRequest&) { return saveReply; };
        shop.backend->onShape("PUT", "/api/v1/lead/cost/*/update", reply);
        shop.backend->onShape("PUT", "/api/v1/bid/proposal_revision/*/cost/update", reply);
    }
    void cleanup() {
        stopShop(shop);
    }

    // The expected bodies list c-2 before c-1, the order of the ticks and not of the cart. They
    // carry product ids (p-c-2), and the quantity 12.00 is sent as 12. Only the bid body has
    // discount_percent, the 5 from kBid.
    void sendsTheTickedLinesThenCloses_data() {
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("lead") << kLead << "/api/v1/lead/cost/77/update"
                              << QByteArray("{\"cost\":[{\"type\":\"Cost\",\"item_id\":\"p-c-2\",\"qty\":\"3\"},"
                                            "{\"type\":\"Cost\",\"item_id\":\"p-c-1\",\"qty\":\"12\"}]}");
        QTest::newRow("bid") << kBid << "/api/v1/bid/proposal_revision/B-9/cost/update"
                             << QByteArray("{\"cost\":[{\"type\":\"Cost\",\"item_id\":\"p-c-2\",\"qty\":\"3\"},"
                                           "{\"type\":\"Cost\",\"item_id\":\"p-c-1\",\"qty\":\"12\"}],"
                                           "\"discount_percent\":5}");
    }
    void sendsTheTickedLinesThenCloses() {
        QFETCH(QVariantMap, args);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        shop.backend->hold(isSave);
        qb::RouteResult closed;
        ProductClientController* c = openCart(shop, args, &closed);
        QVERIFY(c);
        tick(c, "c-2");
        tick(c, "c-1");
        press();
        QVERIFY(c->isSavingProductOverview());
        QVERIFY(page()->findChild<QWidget*>("orderDetailSaving")->isVisibleTo(page()));
        // Held while the save runs: a second press and the back step change nothing.
        press();
        qb::Navigator::instance().back();
        QCOMPARE(qb::Navigator::instance().stackNames(), QStringList({"/home", "/productclient", "cart"}));
        // The press only starts the save; this waits until the request has reached the back end,
        // so that release(0) has something to answer.
        QTRY_COMPARE(shop.backend->heldCount(), qsizetype(1));
        QVERIFY(qbtest::settle());
        QCOMPARE(qb::Navigator::instance().stackNames(), QStringList({"/home", "/productclient", "cart"}));
        shop.backend->release(0);
        QCOMPARE(saves().size(), 1);
        QCOMPARE(saves().first().path, path);
        QCOMPARE(saves().first().json, qb::Json::parse(body.toStdString()));
        QTRY_COMPARE(qb::Navigator::instance().stackNames(), QStringList({"/home"}));
        // Counted again after the shop has closed, to catch a save sent on the way out.
        QCOMPARE(saves().size(), 1);
        QVERIFY(AlertVeltaro::instance().current());
        QCOMPARE(AlertVeltaro::instance().current()->kind, qb::AlertKind::Success);
        QCOMPARE(AlertVeltaro::instance().current()->message, QString("Update Product Overview Successful"));
        // Whoever opened the shop learns that the lines were stored.
        QTRY_VERIFY(closed.await_ready());
        QCOMPARE(closed.await_resume(), std::optional<QVariant>(true));
    }

    // A 200 whose status is false counts as a failure like the 400 does. The server's message is
    // shown when there is one, otherwise the fallback text.
    void aFailedSaveKeepsTheCartOpen_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << 400 << QByteArray("{\"status\":false,\"message\":\"Lead is locked\"}") << "Lead is locked";
        QTest::newRow("refused, no message") << 200 << QByteArray("{\"status\":false}") << "Please try again..";
        QTest::newRow("no reply") << 500 << QByteArray("{}") << "Please try again..";
    }
    void aFailedSaveKeepsTheCartOpen() {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        saveReply = ScriptedReply{status, reply};
        ProductClientController* c = openCart(shop, kLead);
        QVERIFY(c);
        tick(c, "c-3");
        press();
        QTRY_VERIFY(!c->isSavingProductOverview());
        // Shows that the flag is clear because a save has ended, not because the press never
        // started one.
        QCOMPARE(saves().size(), 1);
        QCOMPARE(qb::Navigator::instance().stackNames(), QStringList({"/home", "/productclient", "cart"}));
        QCOMPARE(ids(c->selectedCart()), QStringList({"c-3"}));
        QVERIFY(AlertVeltaro::instance().current());
        QCOMPARE(AlertVeltaro::instance().current()->kind, qb::AlertKind::Failed);
        QCOMPARE(AlertVeltaro::instance().current()->message, message);
    }

    void noTickSendsAndClosesNothing() {
        ProductClientController* c = openCart(shop, kBid);
        QVERIFY(c);
        press();
        QCOMPARE(c->isSavingProductOverview(), false);
        QCoreApplication::processEvents();
        QVERIFY(saves().isEmpty());
        QCOMPARE(qb::Navigator::instance().stackNames(), QStringList({"/home", "/productclient", "cart"}));
    }

    void endingTheRouteDuringTheSaveIsSafe() {
        shop.backend->hold(isSave);
        ProductClientController* c = openCart(shop, kLead);
        QVERIFY(c);
        tick(c, "c-1");
        QPointer<ProductClientController> guard(c);
        press();
        QTRY_COMPARE(shop.backend->heldCount(), qsizetype(1));
        qb::Navigator::instance().offAllNamed("/home");
        // The release below has to wait for this: the reply is only late once the controller is
        // destroyed and the QPointer has turned null.
        QTRY_VERIFY(!guard);
        // The late reply finds no controller: it closes nothing.
        shop.backend->release(0);
        QVERIFY(qbtest::settle());
        QCOMPARE(qb::Navigator::instance().stackNames(), QStringList({"/home"}));
    }
};

#include "cart_handoff_test.moc"
QB_TEST(CartHandOffTest)
