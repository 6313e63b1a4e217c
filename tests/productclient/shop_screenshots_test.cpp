// Writes PNGs of the shop pages when QUORBIT_SCREENSHOT_DIR is set (run under Xvfb with
// QT_QPA_PLATFORM=xcb, see scripts/screenshots); skipped otherwise.
#include "platform/main_window.h"
#include "shot_size.h"
#include "shop_fixture.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace shopfixture;

// The back end and the window are set up once and shared by all the tests here, so a handler or
// count changed in one test stays changed for those that follow.
class ShopScreenshots : public QObject {
    Q_OBJECT
    Shop shop;
    // Stays null when no directory is set; cleanupTestCase() can still delete it, since deleting
    // null does nothing.
    qb::MainWindow* window = nullptr;
    QString dir;

    void shoot(const QString& name) {
        QTest::qWait(700);  // let pictures and shimmers settle before grabbing
        // A failed save marks the test as failed but returns only from this helper, so the calling
        // test goes on to its next picture.
        QVERIFY(window->grab().save(QDir(dir).filePath("shop_" + name + ".png")));
    }
    static QWidget* top() { return qb::Navigator::instance().currentWidget(); }
    // The default root is looked up at each call, so it is the page on top at that moment. A
    // button that is not found is passed over silently, and the next picture then shows the page
    // unchanged.
    static void press(const char* name, QWidget* root = top()) {
        if (auto* b = root ? root->findChild<QAbstractButton*>(name) : nullptr) b->click();
    }
    // The result of the wait is dropped on purpose: a page that has not settled in five seconds is
    // still photographed.
    ProductClientController* open(const QVariantMap& args = {}) {
        auto* c = openShop(args);
        if (c) (void)QTest::qWaitFor([c] { return settled(c); }, 5000);
        return c;
    }
    // A product photo stand-in: a panel-like picture in the category's colour.
    static QByteArray picture(int n) {
        QImage img(400, 400, QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // Steps of 47 degrees give neighbouring numbers clearly different hues, and the remainder
        // keeps them in range: 4 gives 188, and 8 gives 376, which wraps to 16.
        p.setBrush(QColor::fromHsv((n * 47) % 360, 120, 150));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRect(60, 40, 280, 320), 12, 12);
        p.setPen(QPen(Qt::white, 3));
        // The lines fall at x = 116, 172, 228 and 284, which cuts the 280 pixel panel into five
        // columns; the right edge at 340 is excluded.
        for (int x = 60 + 56; x < 340; x += 56) p.drawLine(x, 40, x, 360);
        // Likewise y = 104, 168, 232 and 296 make five rows of 64 pixels.
        for (int y = 40 + 64; y < 360; y += 64) p.drawLine(60, y, 340, y);
        // Painting ends before the image is saved, so that the picture is complete.
        p.end();
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        return bytes;
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        // Leaves before any window or back end exists; init() then skips each test.
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        shopfixture::installRoutes();
        resetApp();
        QVERIFY(shop.start(this));
        // More items than one page holds, so the sub-category picture includes the page bar.
        shop.itemCounts["11"] = 25;
        // Items carry pictures served by the fake back end; every third has none.
        shop.backend->onHandler("GET", "/api/v1/product/item/index", [this](const RecordedRequest& r) {
            const QString sub = r.queryValue("product_category_sub_id");
            QList<qb::Json> rows;
            for (int i = 0; i < shop.itemCounts.value(sub); ++i) {
                qb::Json row = item(sub.toStdString(), i);
                // Row 0 becomes "Inverter Hybrid 400 Wp" and row 1 "Panel Surya Mono 425 Wp".
                row["name"] = std::string(i % 2 ? "Panel Surya Mono " : "Inverter Hybrid ") + std::to_string(400 + i * 25) + " Wp";
                row["price_amount"] = std::to_string(1250000 + i * 175000) + ".00";
                if (i % 3 != 2) row["picture"] = (shop.base() + "img/" + QString::number(i) + ".png").toStdString();
                rows.append(row);
            }
            return ScriptedReply::json(Shop::page(rows, shop.base() + "api/v1/product/item/index",
                                                  r.queryValue("page").toInt(), r.queryValue("q_paging").toInt()));
        });
        shop.backend->onPrefix("GET", "/img/", [](const RecordedRequest& r) {
            ScriptedReply reply;
            // "/img/7.png" is cut to "7.png", then to "7", which picks the colour of the picture.
            reply.body = picture(r.path.section('/', -1).section('.', 0, 0).toInt());
            reply.contentType = "image/png";
            return reply;
        });
        shop.detail["data"]["picture"] = (shop.base() + "img/4.png").toStdString();
        shop.detail["data"]["datasheet"] = (shop.base() + "ds.pdf").toStdString();
        window = new qb::MainWindow;
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->setUpAndShow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
    }
    void cleanupTestCase() {
        // Runs before the window is deleted, because the navigator was attached to that window's
        // pages and overlay.
        resetApp();
        delete window;
    }

    void catalogue() {
        window->resize(1280, 800);
        open();
        shoot("catalogue_1280");
        window->resize(1024, 700);
        shoot("catalogue_1024");
        window->resize(1600, 1000);
        shoot("catalogue_1600");
    }

    void loading() {
        window->resize(qbtest::shotSize(QSize(1280, 800)));
        shop.backend->onHandler("GET", "/api/v1/product/sub_category/index", [this](const RecordedRequest& r) {
            ScriptedReply reply = ScriptedReply::json(Shop::page(shop.subs.value(r.queryValue("product_category_id")),
                                                                 shop.base() + "x", 1, 50));
            // Long enough for the picture, taken about 700 ms after the categories arrive, to fall
            // inside the load. The delay stays in force for the later tests and fits within the
            // five seconds that open() waits.
            reply.delayMs = 3000;
            return reply;
        });
        // open() would wait for the load to end and miss the state wanted here, so the shop is
        // opened without that wait.
        auto* c = openShop();
        (void)QTest::qWaitFor([c] { return c && !c->isLoadingCategory(); }, 5000);
        shoot("loading");
        (void)QTest::qWaitFor([c] { return c && settled(c); }, 8000);
    }

    void subCategoryAndDetail() {
        window->resize(qbtest::shotSize(QSize(1280, 800)));
        auto* c = open();
        press("seeMore");
        (void)QTest::qWaitFor([c] { return settled(c); }, 5000);
        shoot("subcategory");
        press("productCardItem");
        (void)QTest::qWaitFor([c] { return settled(c); }, 5000);
        press("counterPlus");
        shoot("detail_plain");
        press("addToCart");
        // Gives the cart request time to be answered and its message time to appear, on top of the
        // wait in shoot().
        QTest::qWait(400);
        shoot("detail_added");
    }

    void detailInLeadMode() {
        window->resize(qbtest::shotSize(QSize(1280, 800)));
        // The same arguments as in the picker mode test of the shop views; they change how the
        // detail page is shown.
        auto* c = open({{"inCRM", true}, {"leadId", "77"}});
        press("productCardItem");
        (void)QTest::qWaitFor([c] { return settled(c); }, 5000);
        shoot("detail_lead");
    }
};

#include "shop_screenshots_test.moc"
QB_TEST(ShopScreenshots)
