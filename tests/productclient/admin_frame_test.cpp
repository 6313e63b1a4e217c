// The "/product" frame: who gets the mode toggle, what the app bar holds in each mode, what each
// menu index shows, and that the catalogue survives a round trip through Admin Mode.
#include "admin_fixture.h"
#include "infrastructure/component/atom/menuitem/menu_item.h"
#include "infrastructure/component/extentions/animated_toggle.h"
#include "infrastructure/component/molekul/product/card_content_product.h"
#include "infrastructure/component/molekul/product/card_menu_product.h"
#include "infrastructure/component/organism/product/organism_product.h"
#include "infrastructure/component/organism/productclient/organism_product_client.h"
#include "presentation/productclient/widgets/shop_app_bar_actions.h"
#include "test_registry.h"

#include <QStackedWidget>
#include <QTest>

using namespace adminfixture;

// Each case gets a fresh Catalogue in init(). Most then open the page with openProduct() and drive
// it through its controller or by tapping the toggle, and read the result back from the widgets.
class AdminFrameTest : public QObject {
    Q_OBJECT
    Catalogue cat;

    // The toggle is first given its size hint, so that the knob and track rectangles read below
    // belong to the size that is clicked.
    static void tapToggle(AnimatedToggle* t) {
        t->resize(t->sizeHint());
        // A tap beside the knob asks for the other option.
        const QRectF knob = t->knobRect();
        const QRectF track = t->trackRect();
        // With the knob in the left half the click lands 10 pixels inside the right end of the
        // track, otherwise 10 pixels inside the left end, at mid-height both times.
        const QPointF other = knob.center().x() < track.center().x() ? QPointF(track.right() - 10, track.center().y())
                                                                     : QPointF(track.left() + 10, track.center().y());
        QTest::mouseClick(t, Qt::LeftButton, {}, other.toPoint());
    }
    static bool settledShop(ProductScreen* page) { return shopfixture::settled(page->clientController()); }

private slots:
    void initTestCase() { adminfixture::installRoutes(); }
    void init() {
        // The application is reset before the new back end starts, so no state of the previous
        // case meets the new catalogue.
        shopfixture::resetApp();
        cat = Catalogue{};
        QVERIFY(cat.start(this));
    }
    void cleanup() { stop(cat); }

    void toggleOnlyForAdministrator_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("toggle");
        QTest::newRow("Administrator") << "Administrator" << true;
        QTest::newRow("Sales") << "Sales" << false;
        QTest::newRow("Client") << "Client" << false;
        QTest::newRow("Guest") << "Guest" << false;
        // The role is matched with its exact spelling: the lower-case form gets no toggle, just
        // like an empty role.
        QTest::newRow("administrator") << "administrator" << false;
        QTest::newRow("no role") << "" << false;
    }
    void toggleOnlyForAdministrator() {
        QFETCH(QString, role);
        QFETCH(bool, toggle);
        ProductScreen* page = openProduct(role);
        QVERIFY(page);
        QCOMPARE(page->toggle() != nullptr, toggle);
        // isVisibleTo(page) tells whether the widget would show if the page did, so the check
        // holds without the page being on screen.
        QVERIFY(page->userActions()->isVisibleTo(page));
        QVERIFY(page->actions()->quotation());
        QVERIFY(!page->admin());
        QCOMPARE(page->findChild<QStackedWidget*>("productBody")->currentWidget(), page->catalogue());
    }

    void adminModeHoldsTitleAndToggleAlone() {
        ProductScreen* page = openProduct();
        QVERIFY(page && page->toggle());
        // positive() is true in user mode and turns false once Admin Mode is on.
        QVERIFY(page->toggle()->positive());
        tapToggle(page->toggle());
        QVERIFY(page->controller()->isAdminMode());
        QVERIFY(!page->toggle()->positive());
        QVERIFY(!page->userActions()->isVisibleTo(page));
        QVERIFY(page->toggle()->isVisibleTo(page));
        QVERIFY(page->admin());
        QCOMPARE(page->findChild<QStackedWidget*>("productBody")->currentWidget(), page->admin());
        tapToggle(page->toggle());
        QVERIFY(!page->controller()->isAdminMode());
        QVERIFY(page->userActions()->isVisibleTo(page));
        // Leaving Admin Mode removes the admin part altogether: admin() is null again, not just
        // hidden behind the catalogue.
        QVERIFY(!page->admin());
    }

    void menuIndexChoosesContent_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("marked");
        QTest::newRow("0") << 0 << "MainCategoryView" << 0;
        QTest::newRow("1") << 1 << "SubCategoryView" << 1;
        QTest::newRow("3") << 3 << "QuotationListView" << 3;
        // Indexes 4 and 5 show forms that have no menu entry, hence marked -1. Indexes outside the
        // known range, such as 6 and -1, fall back to the blank view.
        QTest::newRow("4") << 4 << "FormCategoryView" << -1;
        QTest::newRow("5") << 5 << "FormSubCategoryView" << -1;
        QTest::newRow("6") << 6 << "systemBlank" << -1;
        QTest::newRow("-1") << -1 << "systemBlank" << -1;
    }
    void menuIndexChoosesContent() {
        QFETCH(int, index);
        QFETCH(QString, content);
        QFETCH(int, marked);
        ProductScreen* page = openProduct();
        // Admin Mode has to come first, because admin() is null in user mode and is dereferenced
        // below.
        page->controller()->isAdminMode = true;
        page->controller()->menuIndex = index;
        CardContentProduct* card = page->admin()->content();
        QCOMPARE(card->current()->objectName(), content);
        QCOMPARE(page->admin()->menu()->marked(), marked);
        // The marked entry alone has the dark background.
        const QList<MenuItem*> items = page->admin()->menu()->items();
        // For marked -1 no i is equal, so the loop then demands a transparent background from
        // every entry.
        for (int i = 0; i < items.size(); ++i)
            QCOMPARE(items[i]->look().background.alpha() != 0, i == marked);
    }

    void menuEntriesSetTheIndex() {
        ProductScreen* page = openProduct();
        page->controller()->isAdminMode = true;
        const char* names[] = {"productMenuMainCategory", "productMenuSubCategory", "productMenuMasterPrice",
                               "productMenuQuotationList"};
        // The position of a name in the array is the index it must set. Each click has to move the
        // index off the value left by the one before, so an entry that does nothing is noticed.
        for (int i = 3; i >= 0; --i) {
            auto* item = page->findChild<MenuItem*>(names[i]);
            QVERIFY(item);
            item->click();
            QCOMPARE(page->controller()->menuIndex(), i);
        }
    }

    void userModeAgainKeepsTheCatalogue() {
        ProductScreen* page = openProduct();
        // The first load must be over before the cards are counted, or the later comparison would
        // start from a half-filled page.
        QTRY_VERIFY_WITH_TIMEOUT(settledShop(page), 5000);
        OrganismProductClient* catalogue = page->catalogue();
        const int categoryCards = int(catalogue->findChildren<QWidget*>("categoryButton").size());
        page->controller()->isAdminMode = true;
        QVERIFY(settledShop(page));
        page->controller()->isAdminMode = false;
        // A reload would have raised a loading flag at once.
        QVERIFY(settledShop(page));
        // Comparing pointers proves that the same widget came back, not a rebuilt one with equal
        // content.
        QCOMPARE(page->catalogue(), catalogue);
        QCOMPARE(page->findChild<QStackedWidget*>("productBody")->currentWidget(), catalogue);
        QCOMPARE(int(catalogue->findChildren<QWidget*>("categoryButton").size()), categoryCards);
    }
};

#include "admin_frame_test.moc"
QB_TEST(AdminFrameTest)
