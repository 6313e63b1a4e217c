/*
 * Checks what the shop pages and their small widgets show: colours, name fitting, card counts and
 * heights, placeholders, paging, the detail page and the mode entered from a lead. Some tests
 * build a single widget directly; the others open the shop on a fake back end and search the page
 * on top by object name. init() starts from a fresh Shop each time, so a test can change item
 * counts, detail data or handlers freely, but must do so before open() for the first load to see
 * it. Clicks start loads that finish on the event loop, so most checks after a click wait for
 * settled() first.
 */
#include "patience.h"
#include "infrastructure/component/molekul/productclient/category_button.h"
#include "infrastructure/component/molekul/productclient/product_card_item.h"
#include "infrastructure/component/molekul/productclient/product_grid.h"
#include "presentation/productclient/widgets/cart_icon_badge.h"
#include "presentation/productclient/widgets/main_category_color.h"
#include "presentation/productclient/widgets/shop_app_bar_actions.h"
#include "layout_checks.h"
#include "settle.h"
#include "shop_fixture.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace shopfixture;

Q_DECLARE_METATYPE(QVariantMap)

class ShopViewsTest : public QObject {
    Q_OBJECT
    Shop shop;

    static QWidget* top() { return qb::Navigator::instance().currentWidget(); }
    // Searches below the page that is on top at the time of the call. A null root gives an empty
    // list, so callers check the size before taking an element.
    template <class T = QWidget>
    static QList<T*> all(const char* name, QWidget* root = top()) {
        return root ? root->findChildren<T*>(QLatin1String(name)) : QList<T*>{};
    }
    static void click(QWidget* w) {
        auto* b = qobject_cast<QAbstractButton*>(w);
        // Fails for null and for widgets that are not buttons. It returns only from this helper,
        // so the test itself runs on.
        QVERIFY(b);
        b->click();
    }
    // The page is resized right after it opens, before the load has finished, so the cards are
    // built for the requested width. The outcome of the wait is not reported; tests that depend on
    // it check settled() themselves.
    ProductClientController* open(int width = 1280, const QVariantMap& args = {}) {
        ProductClientController* c = openShop(args);
        top()->resize(width, 800);
        if (c) (void)qbtest::waitFor([c] { return settled(c); }, 5000);
        return c;
    }

private slots:
    void initTestCase() { shopfixture::installRoutes(); }
    void init() {
        resetApp();
        // Throws away the counts, details and handlers a previous test changed.
        shop = Shop{};
        QVERIFY(shop.start(this));
    }
    void cleanup() {
        stopShop(shop);
    }

    // The colours are opaque ARGB values. Names are matched whole and with their exact case, so
    // "harvest" gets the same grey as a name with no colour of its own.
    void buttonColourByExactName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("colour");
        QTest::newRow("Harvest") << "Harvest" << 0xFF00B04Fu;
        QTest::newRow("Convert") << "Convert" << 0xFFFFC000u;
        QTest::newRow("Store") << "Store" << 0xFF01B0F1u;
        QTest::newRow("Enjoy") << "Enjoy" << 0xFFD52A07u;
        QTest::newRow("harvest") << "harvest" << 0xFF3F3F3Fu;
        QTest::newRow("Accessories") << "Accessories" << 0xFF3F3F3Fu;
        QTest::newRow("Standard Package") << "Standard Package" << 0xFF3F3F3Fu;
        QTest::newRow("no name") << "" << 0xFF3F3F3Fu;
    }
    void buttonColourByExactName() {
        QFETCH(QString, name);
        QFETCH(uint, colour);
        CategoryButton b(name, {}, false);
        QCOMPARE(b.background().rgba(), QRgb(colour));
        // A category without any name gives the same grey as an empty or unknown one.
        QCOMPARE(MainCategoryColor::of(std::nullopt), QRgb(0xFF3F3F3F));
    }

    // On the narrow cards of the smallest window a usual name reads whole in a smaller font; a
    // name longer than any card still ends in the ellipsis.
    void aNarrowCardShowsAUsualNameWholeAndCutsALongOne_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("whole");
        QTest::newRow("usual") << "Panel Surya Mono 400 Wp" << true;
        QTest::newRow("long") << "Panel Surya Mono 440 Wp Half-Cut Bifacial Dual Glass Seri Premium" << false;
    }
    void aNarrowCardShowsAUsualNameWholeAndCutsALongOne() {
        QFETCH(QString, name);
        QFETCH(bool, whole);
        product::DataProduct p;
        // Only the name is filled in; the card must cope with the other fields left at their
        // defaults.
        p.name = name;
        ProductCardItem card({}, p);
        card.resize(156, 180);  // one of six cards at a 1024 window
        card.show();
        // Waits because the fitted text may only settle once the card has been laid out. Comparing
        // the equality with `whole` covers both rows: uncut for the usual name, changed for the
        // long one.
        QTRY_COMPARE(card.nameLabel()->text() == name, whole);
        QCOMPARE(card.nameLabel()->text().endsWith(QChar(0x2026)), !whole);
        // The card keeps 16 pixels for its margins, which leaves 140 of the 156 for the text.
        QVERIFY(card.nameLabel()->fontMetrics().horizontalAdvance(card.nameLabel()->text()) <= 156 - 16);
        // 10 pixels is the floor: a name that does not fit at that size is cut instead of shrunk
        // further.
        QVERIFY(card.nameLabel()->font().pixelSize() >= 10);
        // A name cut anyway takes the smallest size, as its narrow neighbours do.
        if (!whole) QCOMPARE(card.nameLabel()->font().pixelSize(), 10);
    }

    // The catalogue at the least window and at a large one, one name much longer than any card
    // among usual ones: every usual name reads whole, the long one ends in the ellipsis in the
    // size of its neighbours (the smallest of theirs), and each is drawn within its card.
    void aLongNameReadsInTheSizeOfItsNeighbours_data() {
        qbtest::addWindowSizes("window");
    }
    void aLongNameReadsInTheSizeOfItsNeighbours() {
        QFETCH(QSize, window);
        const QString longName = QStringLiteral(
            "Panel Surya Mono 440 Wp Half-Cut Bifacial Dual Glass Seri Premium Garansi 30 Tahun");
        // The name is captured by value because the handler lives on until cleanup(), after the
        // local variable is gone.
        shop.backend->onHandler("GET", "/api/v1/product/item/index", [this, longName](const RecordedRequest& r) {
            const QString sub = r.queryValue("product_category_sub_id");
            QList<qb::Json> rows;
            for (int i = 0; i < shop.itemCounts.value(sub); ++i) {
                qb::Json row = item(sub.toStdString(), i);
                // Row 4, the fifth card, gets the long name; the others read "Panel Surya Mono 400
                // Wp", "410 Wp" and so on.
                row["name"] = (i == 4 ? longName : QStringLiteral("Panel Surya Mono %1 Wp").arg(400 + 10 * i)).toStdString();
                rows.append(row);
            }
            return ScriptedReply::json(Shop::page(rows, shop.base() + "api/v1/product/item/index",
                                                  r.queryValue("page").toInt(), r.queryValue("q_paging").toInt()));
        });
        ProductClientController* c = openShop();
        // The size goes to the window, not the page, so the card widths are those the real layout
        // gives at that window size.
        top()->window()->resize(window);
        top()->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(top()->window()));
        QTRY_VERIFY(settled(c));
        const auto blocks = all("subCategoryBlock");
        QVERIFY(!blocks.isEmpty());
        const auto cards = all<ProductCardItem>("productCardItem", blocks[0]);
        // Only the first block is examined; a full block of six guarantees that index 4 exists.
        QCOMPARE(cards.size(), 6);
        // Starts above any font size in use, so the first neighbour replaces it and the minimum is
        // that of the five usual names.
        int neighbours = 1000;
        for (int i = 0; i < cards.size(); ++i) {
            QLabel* name = cards[i]->nameLabel();
            QVERIFY(name->fontMetrics().horizontalAdvance(name->text()) <= cards[i]->width() - 16);
            // The long name is left out of the minimum, or it would be compared with itself.
            if (i == 4) continue;
            QCOMPARE(name->text(), QStringLiteral("Panel Surya Mono %1 Wp").arg(400 + 10 * i));
            neighbours = std::min(neighbours, name->font().pixelSize());
        }
        QLabel* cut = cards[4]->nameLabel();
        QVERIFY(cut->text().endsWith(QChar(0x2026)));
        // Without its last character, the ellipsis, the cut text must be an exact beginning of the
        // full name.
        QVERIFY(longName.startsWith(cut->text().chopped(1)));
        QVERIFY2(cut->font().pixelSize() == neighbours,
                 qPrintable(QStringLiteral("%1 px beside %2 px").arg(cut->font().pixelSize()).arg(neighbours)));
    }

    void catalogueBlocksShowAtMostSixCards() {
        ProductClientController* c = open();
        QVERIFY(settled(c));
        const auto blocks = all("subCategoryBlock");
        QCOMPARE(blocks.size(), 3);
        const QList<int> cards{int(all("productCardItem", blocks[0]).size()), int(all("productCardItem", blocks[1]).size()),
                               int(all("productCardItem", blocks[2]).size())};
        // The first sub-category has more items than a block shows and is capped at six, the
        // second shows its three, and the third is empty.
        QCOMPARE(cards, QList<int>({6, 3, 0}));
        QCOMPARE(all("seeMore", blocks[0]).size(), 1);
        // The link appears for three items too, so it does not depend on the cap being reached;
        // only the empty block goes without it and shows the out-of-stock note instead.
        QCOMPARE(all("seeMore", blocks[1]).size(), 1);
        QCOMPARE(all("seeMore", blocks[2]).size(), 0);
        QCOMPARE(all("outOfStock", blocks[2]).size(), 1);
        const auto buttons = all<CategoryButton>("categoryButton");
        QCOMPARE(buttons.size(), 3);
        // The first category is chosen on opening without a click.
        QVERIFY(buttons[0]->isSelected() && !buttons[1]->isSelected());
        const auto* card = all<ProductCardItem>("productCardItem", blocks[0]).first();
        // Thousands are grouped with dots and the decimals are dropped.
        QCOMPARE(card->priceLabel()->text(), QString("IDR 1.500.000"));
        // The header's cart badge counts the quotation cart.
        auto* actions = top()->findChild<ShopAppBarActions*>();
        QVERIFY(actions && actions->quotation());
        QCOMPARE(actions->cart()->badgeText(), QString("3"));
    }

    void cardHeightFollowsWindowWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // The two widths lie on either side of the limit: 1024 still counts as small, and one
        // pixel more switches to the tall cards.
        QTest::newRow("1024") << 1024 << 180;
        QTest::newRow("1025") << 1025 << 280;
    }
    void cardHeightFollowsWindowWidth() {
        QFETCH(int, width);
        QFETCH(int, height);
        ProductClientController* c = open(width);
        // The width reaches the controller through a resize, so this waits before the heights are
        // read.
        QTRY_COMPARE(c->isLargeScreen(), width > 1024);
        const auto cards = all("productCardItem");
        QVERIFY(!cards.isEmpty());
        for (QWidget* card : cards) QCOMPARE(card->height(), height);
    }

    void loadingShowsPlaceholders() {
        const QString subCategories = QStringLiteral("/api/v1/product/sub_category/index");
        // An empty list is enough, since the test looks only at the time before the reply. Holding
        // this one path lets the categories finish while the sub-categories are still loading.
        shop.backend->onJson("GET", subCategories, qb::Json{{"status", true}, {"data", {{"data", qb::Json::array()}}}});
        shop.backend->hold("GET", subCategories);
        ProductClientController* c = openShop();
        // Once the request is known to be held, the loading state cannot end before the checks
        // below have run.
        QTRY_COMPARE(shop.backend->heldCount(), qsizetype(1));
        QTRY_VERIFY(c->isLoadingSubCategory() && !c->isLoadingCategory());
        QCOMPARE(all("shimmerBlock").size(), 2);
        // Holding ends before the release, so that a request sent in response to the released
        // reply is not caught in turn.
        shop.backend->stopHolding();
        shop.backend->releaseAll();
        QTRY_VERIFY(settled(c));
        QCOMPARE(all("shimmerBlock").size(), 0);
    }

    void choosingTheHighlightedCategoryReloads() {
        open();
        click(all("categoryButton").first());
        // The first request came from opening; clicking the category that is already chosen must
        // send a second one.
        QTRY_COMPARE(shop.backend->requestsTo("/api/v1/product/sub_category/index").size(), 2);
    }

    void subCategoryPageLinksAndCardTap() {
        // 25 items make two pages: 18 cards on the first and the remaining 7 on the second.
        shop.itemCounts["11"] = 25;
        ProductClientController* c = open();
        click(all("seeMore", all("subCategoryBlock").first()).first());
        QTRY_VERIFY(settled(c));
        QCOMPARE(top()->objectName(), QString("ProductWithSubcategoryView"));
        QCOMPARE(all("productCardItem").size(), 18);
        // Counts every request, whatever its path, so that any load started by the dead link would
        // show.
        const int before = int(shop.backend->requests().size());
        click(top()->findChild<QWidget*>("pageBarLink0"));  // "&laquo; Previous" without url
        // Gives a wrongly sent request time to arrive; comparing at once would pass even if one
        // were on its way.
        QVERIFY(qbtest::settle());
        QCOMPARE(int(shop.backend->requests().size()), before);
        QVERIFY(!c->isLoadingProduct());
        // Links are numbered from the left with "Previous" as 0, so index 2 is page "2".
        click(top()->findChild<QWidget*>("pageBarLink2"));  // "2"
        QTRY_VERIFY(settled(c));
        QCOMPARE(c->productPage(), 2);
        QCOMPARE(all("productCardItem").size(), 7);
        click(all("productCardItem").first());
        QTRY_VERIFY(settled(c));
        // The detail page lies directly above "/productclient" in the stack.
        QCOMPARE(qb::Navigator::instance().stackNames(), QStringList({"/home", "/productclient", "productDetail"}));
        QCOMPARE(top()->objectName(), QString("ProductDetailView"));
    }

    void detailPage() {
        ProductClientController* c = open();
        click(all("productCardItem").first());
        QTRY_VERIFY(settled(c));
        QWidget* page = top();
        QCOMPARE(page->findChild<QLabel*>("detailPrice")->text(), QString("IDR 2.500.000"));
        QCOMPARE(page->findChild<QLabel*>("detailName")->text(), QString("Panel Surya 550 Wp"));
        // The default detail data carries no datasheet, so the link is not built at all, rather
        // than hidden.
        QVERIFY(!page->findChild<QWidget*>("viewDatasheet"));
        QStringList tiles;
        for (auto* v : all<QLabel>("tileValue", page)) tiles << v->text();
        QCOMPARE(tiles, QStringList({"28 kg", "2278 x 1134 x 35 mm", "Panel Surya", "Harvest"}));
        click(page->findChild<QWidget*>("counterPlus"));
        QCOMPARE(page->findChild<QLineEdit*>("counterField")->text(), QString("2"));
        // Two pieces at 2.500.000 make 5.000.000; the trailing space is part of the label text.
        QCOMPARE(page->findChild<QLabel*>("subtotal")->text(), QString("IDR 5.000.000 "));
        auto* field = page->findChild<QLineEdit*>("counterField");
        // The field holds "2" from the click above; without clearing it the typed digits would be
        // added to that.
        field->clear();
        // Typed as key events, so the field reacts as it does to a user, and the controller's
        // counter must follow.
        QTest::keyClicks(field, "12");
        QCOMPARE(c->counter(), qint64(12));
        click(page->findChild<QWidget*>("addToCart"));
        QTRY_COMPARE(shop.backend->requestsTo("/api/v1/cart/store").size(), 1);
        // The quantity typed by hand is the one sent, not the earlier count from the plus button.
        QCOMPARE(shop.backend->requestsTo("/api/v1/cart/store").first().formValue("qty"), QString("12"));
        QTRY_VERIFY(AlertVeltaro::instance().current());
        QCOMPARE(top(), page);  // the page stays open
    }

    void datasheetLinkWhenPresent() {
        // Set before open(), so the detail reply already contains it when the card is clicked.
        shop.detail["data"]["datasheet"] = "https://cdn.quorbit.example/ds.pdf";
        ProductClientController* c = open();
        click(all("productCardItem").first());
        QTRY_VERIFY(settled(c));
        QVERIFY(top()->findChild<QWidget*>("viewDatasheet"));
    }

    // The mode given on opening has to carry over from the catalogue to the sub-category page and
    // on to the detail page, so the icon is looked for on each. The cart icon must still be there
    // at the end, which shows that the bar itself was built.
    void pickerModeHidesTheQuotationIcon() {
        shop.itemCounts["11"] = 25;
        ProductClientController* c = open(1280, {{"inCRM", true}, {"leadId", "77"}});
        QVERIFY(c->isFromProposal());
        QVERIFY(top()->findChild<ShopAppBarActions*>());
        QVERIFY(!top()->findChild<QWidget*>("quotationIcon"));
        click(all("seeMore", all("subCategoryBlock").first()).first());
        QTRY_VERIFY(settled(c));
        QVERIFY(!top()->findChild<QWidget*>("quotationIcon"));
        click(all("productCardItem").first());
        QTRY_VERIFY(settled(c));
        QCOMPARE(top()->objectName(), QString("ProductDetailView"));
        QVERIFY(!top()->findChild<QWidget*>("quotationIcon"));
        QVERIFY(top()->findChild<QWidget*>("cartIcon"));
    }

    void badgeIsAWholeNumber() {
        // Counts are passed as floating-point numbers; the text must not show ".0".
        QCOMPARE(CartIconBadge::countText(3.0), QString("3"));
        QCOMPARE(CartIconBadge::countText(0), QString("0"));
        QCOMPARE(CartIconBadge::countText(12.0), QString("12"));
    }
};

#include "shop_views_test.moc"
QB_TEST(ShopViewsTest)
