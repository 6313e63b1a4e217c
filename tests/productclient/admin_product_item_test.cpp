// The item list's controller: the page and search it asks for, its ticks and the delete flow.
#include "admin_fixture.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "presentation/product/controllers/product_item_controller.h"
#include "test_registry.h"

#include <QTest>

using namespace adminfixture;

// Each case gets a new fake backend and a controller built without its page. init() has already
// caused one list request, so the expected call counts start from 1.
class AdminProductItemTest : public QObject {
    Q_OBJECT
    Catalogue cat;
    // The list handler reads these rows when a request arrives, so they are filled before the
    // controller makes its first load.
    QList<Json> items;
    QScopedPointer<ProductItemController> c;

    static QString snack() {
        const auto* s = AlertVeltaro::instance().current();
        return s ? s->message : QString();
    }
    QList<RecordedRequest> listCalls() const { return cat.calls("GET", "/api/v1/product/item/index"); }

private slots:
    void initTestCase() { adminfixture::installRoutes(); }
    void init() {
        shopfixture::resetApp();
        cat = Catalogue{};
        QVERIFY(cat.start(this));
        items.clear();
        for (int i = 1; i <= 25; ++i)
            items << Json{{"id", "i" + std::to_string(i)}, {"name", "Panel " + std::to_string(i)}, {"price", "110.00"}};
        // A missing or unreadable page turns into 0 through toInt() and is raised to 1. With ten
        // rows a page the 25 items split into 10, 10 and 5.
        cat.backend->onHandler("GET", "/api/v1/product/item/index", [this](const RecordedRequest& r) {
            return ScriptedReply::json(sample::productPage(items, cat.base() + "api/v1/product/item/index",
                                                           qMax(1, r.queryValue("page").toInt()), 10));
        });
        c.reset(new ProductItemController);
        // Set before onInit(), because that call sends the first request, which already carries
        // the sub category id.
        c->subCategory = product::DataSubCategory{.id = QStringLiteral("s1")};
        c->onInit();
        // Waits for the request only. The reply may still be on its way, so a case that reads
        // productList has to wait for it as well.
        QTRY_COMPARE_WITH_TIMEOUT(listCalls().size(), 1, 5000);
    }
    void cleanup() {
        // The controller goes first, while the backend it talks to is still running.
        c.reset();
        stop(cat);
    }

    // A reload (after a delete) asks for the page shown, with the search text.
    void reloadKeepsThePageAndTheSearch() {
        c->fetchWithPagination(3);
        QTRY_COMPARE_WITH_TIMEOUT(listCalls().size(), 2, 5000);
        c->searchController->setText(QStringLiteral("Panel 2"));
        c->fetchProductItem();
        QTRY_COMPARE_WITH_TIMEOUT(listCalls().size(), 3, 5000);
        const auto last = listCalls().last();
        QCOMPARE(last.queryValue("page"), QString("3"));
        QCOMPARE(last.queryValue("q_name"), QString("Panel 2"));
        QCOMPARE(last.queryValue("product_category_sub_id"), QString("s1"));
        // Page 3 holds items 21 to 25, and they replace the ten of page 1. The handler ignores
        // q_name, so the search does not change this count.
        QTRY_COMPARE_WITH_TIMEOUT(c->productList.size(), 5, 5000);
    }

    void readsTheSubCategoryOfItsPage() {
        product::DataSubCategory sub{.id = QStringLiteral("s7"), .name = QStringLiteral("Inverter")};
        // The arguments of the current route are where onInit() finds the sub category; nothing is
        // assigned to this controller by hand.
        qb::Navigator::instance().offAllNamed("/home", {{QStringLiteral("sub_category"), QVariant::fromValue(sub)}});
        ProductItemController opened;
        opened.onInit();
        QCOMPARE(opened.subCategory().name, std::optional<QString>("Inverter"));
        // The controller from init() has already asked with "s1", so only the last request tells
        // about this one.
        QTRY_VERIFY_WITH_TIMEOUT(!listCalls().isEmpty() &&
                                     listCalls().last().queryValue("product_category_sub_id") == QLatin1String("s7"),
                                 5000);
    }

    void ticksAddAndRemove() {
        QTRY_COMPARE_WITH_TIMEOUT(c->productList.size(), 10, 5000);
        c->itemSelected(true, c->productList.at(0));
        c->itemSelected(true, c->productList.at(1));
        c->itemSelected(false, c->productList.at(0));
        QCOMPARE(c->selectedProducts.size(), 1);
        QCOMPARE(c->selectedProducts.at(0).id, std::optional<QString>("i2"));
    }

    // "reloads" counts the list requests after the delete. A reply of 200 with status false is
    // still a refusal, and a refusal shows the server's message if it has one, else the fixed
    // text.
    void deleteShowsItsOutcome_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("reloads");
        QTest::newRow("done") << 200 << "{\"status\":true,\"message\":\"Deleted\"}" << "You are succesfully delete product" << 1;
        QTest::newRow("refused with a message") << 422 << "{\"status\":false,\"message\":\"Item dipakai\"}" << "Item dipakai" << 0;
        QTest::newRow("refused without a message") << 200 << "{\"status\":false}" << "Please try again .." << 0;
        QTest::newRow("server error") << 500 << "oops" << "Please try again .." << 0;
    }
    void deleteShowsItsOutcome() {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, shown);
        QFETCH(int, reloads);
        cat.backend->on("DELETE", "/api/v1/product/item/i4/delete", ScriptedReply{status, body.toUtf8()});
        bool finished = false;
        // The pointers are parameters and not captures: a coroutine keeps its parameters in its
        // own frame, while captures would die with this temporary lambda at the first suspension.
        [](ProductItemController* ctl, bool* done) -> QCoro::Task<> {
            co_await ctl->deleteProduct(QStringLiteral("i4"));
            *done = true;
        }(c.data(), &finished);
        QTRY_VERIFY_WITH_TIMEOUT(finished, 5000);
        QCOMPARE(snack(), shown);
        QTRY_COMPARE_WITH_TIMEOUT(listCalls().size(), 1 + reloads, 5000);
    }
};

QB_TEST(AdminProductItemTest)
#include "admin_product_item_test.moc"
