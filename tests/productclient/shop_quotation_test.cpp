/*
 * Drives the quotation list of the shop through its real pages and controller against a scripted
 * back end, and checks the requests sent, the page stack and the addresses handed to the desktop.
 * Before each test, init() starts a shop with five quotations and installs handlers that read the
 * members `quotations` and `deleteReply` when a request arrives. A test therefore changes those
 * members first and calls openQuotations() afterwards. That helper waits for the shop, sets the
 * role and then the list, so the widgets can be searched as soon as it returns a controller.
 */
#include "patience.h"
#include "cart_fixture.h"
#include "infrastructure/component/molekul/productclient/product_summary_view.h"
#include "infrastructure/component/molekul/productclient/quotation_view.h"
#include "platform/desktop.h"
#include "presentation/productclient/widgets/shop_tick_box.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QStackedWidget>
#include <QTest>

using namespace shopfixture;
using namespace cartfixture;

namespace {
// Records each address instead of launching anything, and reports success so that the calling code
// takes its normal path.
struct FakeDesktop : qb::Desktop {
    QList<QUrl> opened;
    bool openUrl(const QUrl& url) override {
        opened << url;
        return true;
    }
};

// For n = 1 this gives the id "q-1" and the code "QUO/2026/101". Without a code the key is left
// out altogether, not sent as an empty string.
Json quotation(int n, bool withCode = true) {
    Json q{{"id", "q-" + std::to_string(n)},
           {"subject", "Atap Villa " + std::to_string(n)},
           {"quotation", "https://api.quorbit.example/storage/quotation/q-" + std::to_string(n) + ".pdf"}};
    if (withCode) q["code"] = "QUO/2026/" + std::to_string(100 + n);
    return q;
}
}  // namespace

class ShopQuotationTest : public QObject {
    Q_OBJECT
    Shop shop;
    Carts carts;
    // Registered by raw pointer in initTestCase() and taken out again in cleanupTestCase(), before
    // this object is destroyed.
    FakeDesktop desktop;
    // Read by the list handler on each request, so an edit made after init() shows in the next
    // load.
    QList<Json> quotations;
    ScriptedReply deleteReply = ScriptedReply::json(Json{{"status", true}, {"message", "Quotation deleted"}});

    static QWidget* top() { return qb::Navigator::instance().currentWidget(); }
    QList<RecordedRequest> lists() const { return shop.backend->requestsTo("/api/v1/quotation/index"); }
    QList<RecordedRequest> deletes() const { return shop.backend->requestsTo("/api/v1/quotation/delete_selected"); }
    // Returns null when either wait runs out, so callers verify the result before using it. The
    // role is set before the page is opened, because the page decides by it whether to build
    // ticks.
    ProductClientController* openQuotations(const QString& role) {
        ProductClientController* c = openShop();
        if (!c || !qbtest::waitFor([c] { return settled(c); }, 5000)) return nullptr;
        c->roles = role;
        c->goingToQuotation();
        // Both conditions are needed: the loading flag alone could be down before the quotation
        // page is on top.
        if (!qbtest::waitFor([c] { return !c->isLoadingQuotation() && qobject_cast<QuotationView*>(top()); }, 5000))
            return nullptr;
        // Lets events still queued from the load reach the page before a test searches its
        // widgets.
        QCoreApplication::processEvents();
        return c;
    }
    static QList<ShopTickBox*> ticks() { return top()->findChildren<ShopTickBox*>("quotationTick"); }

private slots:
    void initTestCase() {
        shopfixture::installRoutes();
        qb::Desktop::setInstance(&desktop);
    }
    void cleanupTestCase() { qb::Desktop::setInstance(nullptr); }
    void init() {
        desktop.opened.clear();
        deleteReply = ScriptedReply::json(Json{{"status", true}, {"message", "Quotation deleted"}});
        QVERIFY(startCartShop(shop, carts, this));
        quotations.clear();
        // The second quotation is the one without a code; the row text test relies on that.
        for (int i = 1; i <= 5; ++i) quotations << quotation(i, i != 2);
        shop.backend->onHandler("GET", "/api/v1/quotation/index", [this](const RecordedRequest& r) {
            // A missing or unreadable page parameter converts to 0 and is raised to 1.
            const int page = qMax(1, r.queryValue("page").toInt());
            // With three rows to a page, the five quotations split into q-1 to q-3 on page 1 and
            // q-4 and q-5 on page 2.
            return ScriptedReply::json(sample::productPage(quotations, shop.base() + "api/v1/quotation/index", page, 3));
        });
        shop.backend->onHandler("DELETE", "/api/v1/quotation/delete_selected",
                                [this](const RecordedRequest&) { return deleteReply; });
    }
    void cleanup() {
        stopShop(shop);
    }

    void ticksOnlyForAnAdministrator_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("ticks");
        QTest::newRow("Administrator") << "Administrator" << true;
        // The role is matched with its exact case, so the lower-case spelling gets no ticks.
        QTest::newRow("other case") << "administrator" << false;
        QTest::newRow("Client") << "Client" << false;
        QTest::newRow("Sales") << "Sales" << false;
        QTest::newRow("none") << "" << false;
    }
    void ticksOnlyForAnAdministrator() {
        QFETCH(QString, role);
        QFETCH(bool, ticks);
        QVERIFY(openQuotations(role));
        QCOMPARE(top()->findChildren<QuotationItem*>().size(), 3);
        // `this->` is needed because the fetched bool of the same name hides the method.
        QCOMPARE(this->ticks().size(), ticks ? 3 : 0);
        // Even an administrator sees no delete button while nothing is ticked. isVisibleTo() asks
        // relative to the page, so the answer does not depend on the page itself being on screen.
        QVERIFY(!top()->findChild<QWidget*>("deleteQuotation")->isVisibleTo(top()));
    }

    void ticksOfTwoPagesGoOutInOneDelete_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("deleted") << true;
        QTest::newRow("refused") << false;
    }
    void ticksOfTwoPagesGoOutInOneDelete() {
        QFETCH(bool, ok);
        // Replaces the successful reply from init(); the handler reads it only when the delete
        // arrives.
        if (!ok) deleteReply = ScriptedReply::json(Json{{"status", false}, {"message", "No quotation selected."}}, 404);
        ProductClientController* c = openQuotations("Administrator");
        QVERIFY(c);
        ticks().at(0)->click();
        ticks().at(2)->click();
        c->fetchQuotationPagination(2);
        // The waits go in order: the request for page 2 is out, its load has ended, and the two
        // ticks of that page have replaced the three of page 1. Ticking earlier could hit a widget
        // of the old page.
        QTRY_COMPARE(lists().last().queryValue("page"), QString("2"));
        QTRY_VERIFY(!c->isLoadingQuotation());
        QTRY_COMPARE(ticks().size(), 2);
        // The second row of page 2 is q-5, which joins q-1 and q-3 ticked on page 1.
        ticks().at(1)->click();
        QCOMPARE(c->selectedQuotationIds(), QList<QString>({"q-1", "q-3", "q-5"}));
        QTRY_VERIFY(top()->findChild<QWidget*>("deleteQuotation")->isVisibleTo(top()));
        qobject_cast<QAbstractButton*>(top()->findChild<QWidget*>("deleteQuotation"))->click();
        // The dialog: "Cancel" first, "Delete" second.
        auto* del = top()->findChild<QAbstractButton*>("dialogFilledButton");
        QVERIFY(del);
        // Taken before the click, so that the reload can be told from the two loads already made.
        const qsizetype listsBefore = lists().size();
        del->click();
        QTRY_COMPARE(deletes().size(), 1);
        // One request carries all three ids, including the two whose rows are no longer shown.
        QCOMPARE(deletes().first().json, Json({{"selected", Json::array({"q-1", "q-3", "q-5"})}}));
        // The list is loaded again after a refusal as well, and it stays on page 2 instead of
        // going back to the first.
        QTRY_COMPARE(lists().size(), listsBefore + 1);
        QCOMPARE(lists().last().queryValue("page"), QString("2"));
        if (ok) {
            QVERIFY(AlertVeltaro::instance().current());
            QCOMPARE(AlertVeltaro::instance().current()->message, QString("Delete Quotation Successful"));
            QVERIFY(c->selectedQuotationIds.isEmpty());
        } else {
            QVERIFY(!AlertVeltaro::instance().current());
            // A refused delete keeps the selection, where a successful one empties it.
            QCOMPARE(c->selectedQuotationIds.size(), 3);
        }
    }

    void rowsShowCodeAndSubjectAndOpenOnlyWebAddresses() {
        // Set before the page opens, as the handler serves the list at that point.
        quotations[0]["quotation"] = "file:///etc/passwd";
        QVERIFY(openQuotations("Client"));
        const auto items = top()->findChildren<QuotationItem*>();
        QCOMPARE(items.at(0)->text(), QString("QUO/2026/101 - Atap Villa 1"));
        // A missing code leaves its place empty while the separator stays.
        QCOMPARE(items.at(1)->text(), QString(" - Atap Villa 2"));
        items.at(0)->click();
        // The click on a file address must not reach the desktop; the https address of the third
        // row must.
        QVERIFY(desktop.opened.isEmpty());
        items.at(2)->click();
        QCOMPARE(desktop.opened, QList<QUrl>({QUrl("https://api.quorbit.example/storage/quotation/q-3.pdf")}));
    }

    void emptyListOffersTheCart() {
        quotations.clear();
        ProductClientController* c = openQuotations("Client");
        QVERIFY(c);
        QCOMPARE(top()->findChild<QStackedWidget*>("quotationPages")->currentWidget()->objectName(),
                 QString("quotationEmpty"));
        top()->findChild<QAbstractButton*>("goToCart")->click();
        QCOMPARE(qb::Navigator::instance().stackNames().last(), QString("cart"));
    }

    void aStoredQuotationReplacesTheSummary() {
        carts.own = {line("h1", "Harvest", "3.00", "2.00")};
        shop.backend->onJson("POST", "/api/v1/quotation/store", Json{{"status", true}, {"message", "Quotation stored"}});
        ProductClientController* c = openCart(shop);
        QVERIFY(c);
        c->onSelectedGroupCart(ProductGroup::Harvest, true);
        c->goingToProductSummary();
        auto* summary = qobject_cast<ProductSummaryView*>(top());
        QVERIFY(summary);
        c->quotationNameController.setText("Atap");
        const qsizetype cartLoadsBefore = cartLoads(shop).size();
        // The route id is read from the summary while that page is still on top, and tells the
        // controller which page the request came from.
        c->requestQuotation(summary->routeId());
        QTRY_VERIFY(qobject_cast<QuotationView*>(top()));
        // The summary has left the stack, so the cart lies directly under the quotation page.
        QCOMPARE(qb::Navigator::instance().stackNames(), QStringList({"/home", "/productclient", "cart", "quotation"}));
        // Storing also loads the cart once more; the count taken before the request makes that one
        // load visible.
        QTRY_COMPARE(cartLoads(shop).size(), cartLoadsBefore + 1);
        QTRY_VERIFY(!lists().isEmpty());
        QCOMPARE(lists().last().queryValue("page"), QString("1"));
        // The ticks are kept.
        QCOMPARE(c->selectedCart.size(), 1);
    }
};

#include "shop_quotation_test.moc"
QB_TEST(ShopQuotationTest)
