/*
 * Opens the order summary from a cart with known lines and checks its totals, its name field and
 * the quotation it stores. Each test goes through openSummary(), which opens the cart, ticks lines
 * on the controller and moves on to the summary; the test then compares controller values, widget
 * texts or recorded requests. The shop, the cart contents and the scripted store reply are shared
 * members that init() sets up again before each test. The store handler looks at storeReply when a
 * request arrives, so a test sets it before pressing the button.
 */
#include "cart_fixture.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/molekul/productclient/product_summary_view.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace shopfixture;
using namespace cartfixture;

class CartSummaryTest : public QObject {
    Q_OBJECT
    Shop shop;
    Carts carts;
    ScriptedReply storeReply = ScriptedReply::json(Json{{"status", true}, {"message", "Quotation stored"}});

    static QWidget* top() { return qb::Navigator::instance().currentWidget(); }
    // Null when another page is on top; openSummary() relies on this to notice that the summary
    // did not open.
    static ProductSummaryView* page() { return qobject_cast<ProductSummaryView*>(top()); }
    QList<RecordedRequest> stores() const { return shop.backend->requestsTo("/api/v1/quotation/store"); }
    // The amount shown beside a label of the order detail.
    static QString amount(const QString& labelText) {
        for (auto* tile : top()->findChildren<QWidget*>("tileAmount")) {
            auto* l = tile->findChild<QLabel*>("tileAmountLabel");
            if (l && l->text() == labelText) return tile->findChild<QLabel*>("tileAmountValue")->text();
        }
        return QStringLiteral("<none>");
    }
    // Ticks through the controller, not through a widget, with the group name worked out from the
    // line. QVERIFY2 returns from this helper alone: an unknown id marks the test as failed, but
    // the caller still runs on.
    static void tick(ProductClientController* c, const QString& id) {
        const CartLinePtr l = lineWithId(c, id);
        QVERIFY2(l, qPrintable(id));
        c->itemCartSelected(true, l, ProductGroup::categoryName(*l));
    }
    static void type(const QString& text) {
        auto* edit = top()->findChild<InputVeltaroText*>("quotationName")->findChild<QLineEdit*>();
        QVERIFY(edit);
        edit->selectAll();
        // keyClicks() with an empty text sends no key at all, so clearing needs a real Backspace
        // on the selected text.
        if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
        else QTest::keyClicks(edit, text);
    }
    static KitButton* requestButton() { return top()->findChild<KitButton*>("requestQuotation"); }
    // Returns null if the cart or the summary did not open, so callers check the result before
    // using it. The ids are ticked in the order given, which the store test depends on.
    ProductClientController* openSummary(const QStringList& ticked) {
        ProductClientController* c = openCart(shop);
        if (!c) return nullptr;
        for (const auto& id : ticked) tick(c, id);
        c->goingToProductSummary();
        return page() ? c : nullptr;
    }

private slots:
    void initTestCase() { shopfixture::installRoutes(); }
    void init() {
        // The same test object serves all tests in the class, so a reply changed by one test would
        // carry over to the next without this reset.
        storeReply = ScriptedReply::json(Json{{"status", true}, {"message", "Quotation stored"}});
        QVERIFY(startCartShop(shop, carts, this));
        // Amounts are quantity times price: h1 is 3 x 2 = 6, h2 is 4 x 1 = 4 and s1 is 2 x 5 = 10.
        // Quantities come both with and without decimals.
        carts.own = {line("h1", "Harvest", "3.00", "2.00"), line("h2", "Harvest", "4", "1.00"), line("s1", "Store", "2", "5.00")};
        shop.backend->onHandler("POST", "/api/v1/quotation/store", [this](const RecordedRequest&) { return storeReply; });
    }
    void cleanup() {
        stopShop(shop);
    }

    void totalsWithVat() {
        // 3 x 2 + 4 x 1 = 10: VAT 1.1, with VAT 11.1, shown without decimals.
        ProductClientController* c = openSummary({"h1", "h2"});
        QVERIFY(c);
        QCOMPARE(c->grossAmount(), qint64(10));
        QCOMPARE(c->totalAmount(), qint64(10));
        // QCOMPARE compares doubles with a small tolerance, so 11% of 10 need not be exactly 1.1
        // in binary.
        QCOMPARE(c->vatAmount(), 1.1);
        QCOMPARE(c->totalFinal(), 11.1);
        QCOMPARE(amount("Gross Amount"), QString("IDR 10"));
        QCOMPARE(amount("Discount Amount (0%)"), QString("IDR 0"));
        QCOMPARE(amount("Total Amount"), QString("IDR 10"));
        QCOMPARE(amount("VAT (11%)"), QString("IDR 1"));
        QCOMPARE(amount("Total Including VAT"), QString("IDR 11"));
        // Store has lines but none ticked: no card.
        QStringList groups;
        for (auto* l : top()->findChildren<QLabel*>("summaryGroupName")) groups << l->text();
        QCOMPARE(groups, QStringList({"Harvest"}));
        // The stored texts "3.00" and "2.00" lose their decimals on the summary line.
        QCOMPARE(top()->findChildren<QLabel*>("summaryLineQty").first()->text(), QString("3 x IDR 2"));
    }

    void theNameDecidesTheButton() {
        ProductClientController* c = openSummary({"h1"});
        QVERIFY(c);
        QCOMPARE(requestButton()->look().background, QColor(KitColor::grey));
        // Grey is only a look, so the press itself must also be shown to send nothing. Queued work
        // gets a turn before the requests are counted.
        requestButton()->click();
        QCoreApplication::processEvents();
        QVERIFY(stores().isEmpty());
        type("Atap");
        QVERIFY(c->isQuotationNameFilled());
        QCOMPARE(requestButton()->look().background, QColor(KitColor::brandRed));
        // Going back to an empty field must undo the filled state, turn the button grey again and
        // leave the error text on the field.
        type("");
        QVERIFY(!c->isQuotationNameFilled());
        QCOMPARE(requestButton()->look().background, QColor(KitColor::grey));
        QCOMPARE(top()->findChild<InputVeltaroText*>("quotationName")->errorText(),
                 QString("Quotation name field must be filled"));
        requestButton()->click();
        QCoreApplication::processEvents();
        QVERIFY(stores().isEmpty());
    }

    void storesTheTickedLinesUnderTheNameAsTyped() {
        // The delay keeps the first store pending long enough to see the saving flag and to try a
        // second press.
        storeReply.delayMs = 200;
        ProductClientController* c = openSummary({"s1", "h1"});
        QVERIFY(c);
        // Three blanks count as a filled name and are sent untrimmed as the subject.
        type("   ");
        QVERIFY(c->isQuotationNameFilled());
        requestButton()->click();
        QVERIFY(c->isSavingQuotation());
        // A second press during the store sends nothing.
        c->requestQuotation(page()->routeId());
        QTRY_COMPARE(stores().size(), 1);
        // Products follow the order of ticking, s1 before h1, although the cart holds h1 first.
        // The unticked h2 is left out, and the quantity "3.00" is sent as "3".
        const Json expected{{"subject", "   "},
                            {"address", ""},
                            {"type", "Personal"},
                            {"products", Json::array({Json{{"product_id", "p-s1"}, {"qty", "2"}},
                                                      Json{{"product_id", "p-h1"}, {"qty", "3"}}})}};
        QCOMPARE(stores().first().json, expected);
        QTRY_VERIFY(!c->isSavingQuotation());
        // Counted again once saving has ended, so a second request that went out late would show
        // up here.
        QCOMPARE(stores().size(), 1);
        QVERIFY(AlertVeltaro::instance().current());
        QCOMPARE(AlertVeltaro::instance().current()->kind, qb::AlertKind::Success);
        QCOMPARE(AlertVeltaro::instance().current()->message, QString("Quotation stored"));
    }

    // One row is a refusal with a message, the other a server error with an empty object. Both
    // must end in the same general alert, so the server's own message does not reach the user.
    void aFailedStoreKeepsTheName_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("refused") << 422 << QByteArray("{\"status\":false,\"message\":\"The subject field is required.\"}");
        QTest::newRow("no reply") << 500 << QByteArray("{}");
    }
    void aFailedStoreKeepsTheName() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        storeReply = ScriptedReply{status, body};
        ProductClientController* c = openSummary({"h1"});
        QVERIFY(c);
        type("Gudang Sidoarjo");
        requestButton()->click();
        QTRY_VERIFY(!c->isSavingQuotation());
        QVERIFY(AlertVeltaro::instance().current());
        QCOMPARE(AlertVeltaro::instance().current()->message, QString("Please try again .."));
        // After a failure the name is still there and the summary stays open with its button, so
        // the user can press again without retyping.
        QCOMPARE(c->quotationNameController.text(), QString("Gudang Sidoarjo"));
        QVERIFY(page());
        QVERIFY(requestButton()->isVisibleTo(page()));
    }

    void ticksSurviveAVisitToTheSummary() {
        ProductClientController* c = openSummary({"h2", "s1"});
        QVERIFY(c);
        type("Ruko");
        // Leaving the summary returns to the cart page with both ticks intact; going forward again
        // needs no new ticking.
        qb::Navigator::instance().pop();
        QCOMPARE(qb::Navigator::instance().stackNames().last(), QString("cart"));
        QCOMPARE(ids(c->selectedCart()), QStringList({"h2", "s1"}));
        // Every opening empties the name.
        c->goingToProductSummary();
        QVERIFY(c->quotationNameController.text().isEmpty());
        QVERIFY(!c->isQuotationNameFilled());
    }
};

#include "cart_summary_test.moc"
QB_TEST(CartSummaryTest)
