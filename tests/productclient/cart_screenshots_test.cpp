// Writes PNGs of the cart page against the demo back end when QUORBIT_SCREENSHOT_DIR is set (run
// under Xvfb with QT_QPA_PLATFORM=xcb, see scripts/screenshots); skipped otherwise.
#include "../../tools/demo-backend/demo_data.h"
#include "cart_fixture.h"
#include "infrastructure/component/molekul/productclient/cart_item.h"
#include "infrastructure/component/molekul/productclient/cart_product_view.h"
#include "platform/main_window.h"
#include "shot_size.h"
#include "presentation/productclient/widgets/shop_tick_box.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QDir>
#include <QTest>

using namespace shopfixture;

// Takes the pictures in one window and from one demo back end, both made once in initTestCase,
// while resetApp gives each opened shop a fresh app state. Nothing compares the images; a test
// fails only when a step before the shot or the saving of the file fails. Handlers a test puts on
// the back end outlive that test, so the order of the slots matters.
class CartScreenshots : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    qb::MainWindow* window = nullptr;
    // Empty means no screenshots: initTestCase then builds nothing and init skips each test.
    QString dir;

    // The name becomes part of the file name: "plain" is written to cart_plain.png. The fixed wait
    // also sets how long a delayed reply must be for a busy state to be still on screen.
    void shoot(const QString& name) {
        QTest::qWait(700);  // let pictures and shimmers settle before grabbing
        QVERIFY(window->grab().save(QDir(dir).filePath("cart_" + name + ".png")));
    }
    static CartProductView* page() { return qobject_cast<CartProductView*>(qb::Navigator::instance().currentWidget()); }
    // The shop in a mode, then its cart with the demo's lines.
    ProductClientController* openCart(const QVariantMap& args = {}) {
        resetApp();
        auto* c = openShop(args);
        if (!c || !QTest::qWaitFor([c] { return settled(c); }, 8000)) return nullptr;
        c->goingToCart();
        (void)QTest::qWaitFor([c] { return !c->isLoadingCart() && page() && !page()->cards().isEmpty(); }, 8000);
        // Returned even if no cards showed up in time, so callers can't count on a filled cart;
        // tickSome checks for itself.
        return c;
    }
    // Ticks a whole group and one line of another.
    static void tickSome() {
        const auto cards = page() ? page()->cards() : QList<CartGroupCard*>{};
        // The second group is needed for the single line, so with fewer than two groups nothing is
        // ticked at all.
        if (cards.size() < 2) return;
        if (auto* t = cards.first()->findChild<ShopTickBox*>("cartGroupTick")) t->click();
        cards.at(1)->rows().first()->tickBox()->click();
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        shopfixture::installRoutes();
        backend = new FakeBackend(this);
        QVERIFY(backend->start());
        installProductDemo(*backend);
        // The address comes from the started back end, and the reload has to follow so that the
        // app's configuration takes it up before the first shop opens.
        qputenv("QUORBIT_URL_APPS", backend->baseUrl().toUtf8());
        ConfigEnvironments::reload();
        window = new qb::MainWindow;
        // The navigator puts its pages into this window, so it is attached before a test opens a
        // route.
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->setUpAndShow();
        window->resize(qbtest::shotSize(QSize(1280, 800)));
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
    }
    void cleanupTestCase() {
        // Runs while the window still exists, because the navigator is attached to its pages and
        // overlay. After a skipped run the window is null and the delete does nothing.
        resetApp();
        delete window;
    }

    // The demo's catalogue (seven main categories, one product with a long name) and the long
    // product's detail page.
    void demoCatalogue() {
        resetApp();
        ProductClientController* c = openShop();
        QVERIFY(c && QTest::qWaitFor([c] { return settled(c); }, 8000));
        shoot("demo_catalogue");
        const auto subs = c->subCategoryList();
        // More than four products are required because the fifth, at index 4, is opened next.
        QVERIFY(!subs.isEmpty() && subs.first().products.size() > 4);
        c->goingToProductDetail(c, subs.first().products.at(4));
        shoot("demo_long_product_detail");
        qb::Navigator::instance().popRoute(qb::Navigator::instance().currentRouteId());
    }

    void plainWithTicks() {
        QVERIFY(openCart());
        tickSome();
        shoot("plain");
    }

    void leadWithTicks() {
        QVERIFY(openCart(cartfixture::kLead));
        tickSome();
        shoot("lead");
    }

    void bidMode() {
        QVERIFY(openCart(cartfixture::kBid));
        shoot("bid");
    }

    void summary() {
        ProductClientController* c = openCart();
        QVERIFY(c);
        tickSome();
        c->goingToProductSummary();
        c->quotationNameController.setText(QStringLiteral("Atap Villa Canggu"));
        c->isQuotationNameFilled = true;
        shoot("summary");
    }

    void quotations() {
        for (const QString role : {QStringLiteral("Administrator"), QStringLiteral("Client")}) {
            ProductClientController* c = openCart();
            QVERIFY(c);
            // Set before the quotation page opens, so the page is built for this role. Each round
            // starts with its own openCart, which resets the state left by the previous role.
            c->roles = role;
            c->goingToQuotation();
            (void)QTest::qWaitFor([c] { return !c->isLoadingQuotation(); }, 8000);
            if (role == "Administrator") {
                QTest::qWait(50);
                const auto ticks = qb::Navigator::instance().currentWidget()->findChildren<ShopTickBox*>("quotationTick");
                // Ticks the first and third rows and leaves the second unticked between them,
                // which takes at least three rows.
                if (ticks.size() > 2) {
                    ticks[0]->click();
                    ticks[2]->click();
                }
            }
            shoot("quotations_" + role.toLower());
        }
    }

    void handOffBusy() {
        backend->onShape("PUT", "/api/v1/lead/cost/*/update", [](const RecordedRequest&) {
            // The reply takes 3000 ms and shoot grabs after about 700 ms, so the picture shows the
            // save still running. The wait at the end lets the save finish before the next test.
            return ScriptedReply::json(qb::Json{{"status", true}, {"message", "Success"}}, 200, 3000);
        });
        ProductClientController* c = openCart(cartfixture::kLead);
        QVERIFY(c);
        tickSome();
        QTest::qWait(50);
        if (auto* b = page()->findChild<QAbstractButton*>("orderDetailButton")) b->click();
        shoot("handoff_busy");
        (void)QTest::qWaitFor([c] { return !c->isSavingProductOverview(); }, 8000);
    }

    // Stays last: its empty cart reply remains on the shared back end, and an openCart after it
    // would wait its full 8 seconds for cards that never come.
    void loadingThenEmpty() {
        ProductClientController* c = openCart();
        QVERIFY(c);
        // Leaves the filled cart first, so that goingToCart opens the page anew and loads from the
        // handler set below.
        qb::Navigator::instance().pop();
        // The demo's cart held back for a while, then empty.
        backend->onHandler("GET", "/api/v1/cart/index", [this](const RecordedRequest&) {
            // The 2500 ms delay outlasts the 700 ms in shoot, so the first picture catches the
            // loading state and the second, after the wait, the empty one.
            return ScriptedReply::json(Shop::page({}, backend->baseUrl() + "api/v1/cart/index", 1, 100), 200, 2500);
        });
        c->goingToCart();
        shoot("loading");
        (void)QTest::qWaitFor([c] { return !c->isLoadingCart(); }, 8000);
        shoot("empty");
        backend->onHandler("GET", "/api/v1/quotation/index", [this](const RecordedRequest&) {
            return ScriptedReply::json(Shop::page({}, backend->baseUrl() + "api/v1/quotation/index", 1, 10));
        });
        c->goingToQuotation();
        (void)QTest::qWaitFor([c] { return !c->isLoadingQuotation(); }, 8000);
        shoot("quotations_empty");
    }
};

#include "cart_screenshots_test.moc"
QB_TEST(CartScreenshots)
