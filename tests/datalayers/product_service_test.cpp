/*
 * Runs the product, cart and quotation service against a fake HTTP backend and checks both
 * directions of each call. Requests are compared by method, path, query, headers and body; replies
 * are scripted with various statuses, labels and delays to fix which of them decode into a record.
 * Most checks share a numbered table of operations, so that one test body covers the whole
 * service. A backend and a saved token are set up before each test and removed after it.
 */
#include "await_task.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/models/product/add_cart_request_model.h"
#include "datalayers/models/product/add_category_response_model.h"
#include "datalayers/models/product/add_product_response_model.h"
#include "datalayers/models/product/add_quotation_request_model.h"
#include "datalayers/models/product/add_sub_category_response_model.h"
#include "datalayers/models/product/cart_list_response_model.h"
#include "datalayers/models/product/category_list_response_model.h"
#include "datalayers/models/product/category_request_model.h"
#include "datalayers/models/product/product_detail_response_model.h"
#include "datalayers/models/product/product_item_request_model.h"
#include "datalayers/models/product/product_list_response_model.h"
#include "datalayers/models/product/quotation_list_response_model.h"
#include "datalayers/models/product/sub_category_list_response_model.h"
#include "datalayers/models/product/sub_category_request_model.h"
#include "datalayers/service/remote/product_service.h"
#include "fake_backend.h"
#include "platform/alerts.h"
#include "sample/product_sample.h"
#include "test_registry.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using qb::Json;
using namespace product;

namespace {

// Short enough for a test, long against a reply on the loopback.
constexpr int kShortTimeoutMs = 150;
// Four times the short time-out, so a reply held back this long is clearly late for a transport
// that has one.
constexpr int kSilenceMs = 600;

const QByteArray kJsonUtf8 = "application/json; charset=utf-8";
const QByteArray kJson = "application/json";
const QByteArray kForm = "application/x-www-form-urlencoded";
// Just the start of the header: the boundary differs between requests, so this one is compared as
// a prefix and the others exactly.
const QByteArray kMultipart = "multipart/form-data; boundary=";

// The values in these builders reappear in the expected bodies of the request table, so a change
// here has to be made there too.
CategoryRequestModel categoryRequest() { return {"Harvest", "Panel surya atap", "Active"}; }
SubCategoryRequestModel subCategoryRequest() { return {"1", "Panel Monokristal", "Wp", "4500.00", "Active"}; }
AddCartRequestModel cartRequest() { return {"3", "1001", "Lead", "L-12"}; }
ProductItemRequestModel itemRequest() {
    // Picture and data sheet stay unset, which keeps file parts out of the request table;
    // itemUploads adds them.
    ProductItemRequestModel r;
    r.productCategorySubId = "101";
    r.name = "Panel Surya Mono 450 Wp";
    r.conversion = "450";
    r.price = "4500.00";
    r.status = "Active";
    r.desc = "Garansi 12 tahun";
    r.weight = "21.8 kg";
    r.dimension = "1722 x 1134 x 30 mm";
    return r;
}
AddQuotationRequestModel quotationRequest() {
    AddQuotationRequestModel r;
    r.subject = "Atap Villa Canggu";
    // Two lines, to show that their order is kept. The address and type keep the model's defaults
    // and still appear in the body.
    r.products = {{"1001", "3"}, {"1055", "1"}};
    return r;
}

// A form or multipart body as its decoded fields, a JSON body as its text.
QString bodyText(const RecordedRequest& r) {
    // A body that parsed as JSON comes back in compact form. Otherwise the decoded fields are
    // joined unescaped, so 'x 1134' appears with its spaces; a request without fields gives an
    // empty text.
    if (!r.json.is_null()) return QString::fromStdString(r.json.dump());
    QStringList pairs;
    for (const auto& [k, v] : r.form) pairs << k + '=' + v;
    return pairs.join('&');
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A short write counts as a failure too, so an upload is not compared against a truncated
    // file.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace

class ProductServiceTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;

    // A new service for each call, always pointed at the current backend, so init has to have
    // started one.
    ProductService service() const { return ProductService(backend->baseUrl(), kShortTimeoutMs); }

    // Runs operation `op` of the table with the values the table's rows name; true when it
    // completed with a record.
    bool run(int op, const ProductService& s) {
        // The numbers are the "op" column of the request and transport tables, so renumbering a
        // case means changing both. Several ids contain a slash, a question mark, an ampersand or
        // a space, to show that they are escaped in the path.
        switch (op) {
        case 0: return bool(awaitTask(s.fetchProductCategory()));
        case 1: return bool(awaitTask(s.fetchSubProductCategory("1")));
        case 2: return bool(awaitTask(s.fetchSubProduct(2)));
        case 3: return bool(awaitTask(s.fetchProductWithSubCategory("101")));
        case 4: return bool(awaitTask(s.fetchAddCategory(categoryRequest())));
        case 5: return bool(awaitTask(s.fetchEditAddCategory(categoryRequest(), "7/x")));
        case 6: return bool(awaitTask(s.fetchDeleteCategory("7/x")));
        case 7: return bool(awaitTask(s.fetchAddSubCategory(subCategoryRequest())));
        case 8: return bool(awaitTask(s.fetchEditSubCategory(subCategoryRequest(), "101?a")));
        case 9: return bool(awaitTask(s.fetchDeleteSubCategory("101?a")));
        case 10: return bool(awaitTask(s.fetchAddProduct(itemRequest())));
        case 11: return bool(awaitTask(s.fetchUpdateProduct("1001&b", itemRequest())));
        case 12: return bool(awaitTask(s.fetchDeleteProduct("1001&b")));
        case 13: return bool(awaitTask(s.fetchProductDetail("1001 b")));
        case 14: return bool(awaitTask(s.fetchCartList()));
        // Unescaped, this lead id would add a second q_type to the query and ask for a different
        // cart.
        case 15: return bool(awaitTask(s.fetchCartListCRM("L/1&q_type=Quotation")));
        case 16: return bool(awaitTask(s.fetchAddCart(cartRequest())));
        case 17: return bool(awaitTask(s.fetchUpdateCart("c/1", cartRequest())));
        case 18: return bool(awaitTask(s.fetchDeleteCart("c/1")));
        case 19: return bool(awaitTask(s.fetchQuotationList(3)));
        case 20: return bool(awaitTask(s.fetchAddQuotation(quotationRequest())));
        case 21: return bool(awaitTask(s.fetchDeleteQuotationSelected({"q-1", "q/2"})));
        case 22: return bool(awaitTask(s.fetchDeleteQuotation("q/2")));
        }
        // A number outside the table counts as a failed call, so a mistyped row cannot pass where
        // a record is expected.
        return false;
    }

private slots:
    // Qt Test calls this before each test function, and for data-driven ones before each row, so
    // recorded requests and scripted replies do not carry over.
    void init() {
        backend = new FakeBackend(this);
        QVERIFY(backend->start());
        CacheManager().saveToken("tok-40", "rina.wulandari@quorbit.example");
        // The reply has no "data", which is enough for each operation in the table to complete
        // with a record.
        backend->setFallback([](const RecordedRequest&) { return ScriptedReply::json(Json{{"status", true}, {"message", "Success"}}); });
    }
    void cleanup() {
        delete backend;
        backend = nullptr;
        // The token lives outside this object, so it is removed here and not left to the tests
        // that follow.
        CacheManager().removeAccessToken();
    }

    // One row per operation: method, path, query in order, content type, body.
    void requestShapes_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("body");
        // Multipart fields are listed in the order they are sent. The update row reuses this text
        // and adds the method field at its end.
        const QString item = "product_category_sub_id=101&name=Panel Surya Mono 450 Wp&conversion=450&price=4500.00"
                             "&status=Active&desc=Garansi 12 tahun&weight=21.8 kg&dimension=1722 x 1134 x 30 mm";
        const QString category = "{\"name\":\"Harvest\",\"desc\":\"Panel surya atap\",\"status\":\"Active\"}";
        const QString sub = "{\"product_category_id\":\"1\",\"name\":\"Panel Monokristal\",\"uoms\":\"Wp\",\"price\":\"4500.00\","
                            "\"status\":\"Active\"}";
        const QString cart = "qty=3&product_id=1001&type=Lead&project_id=L-12";
        // An empty content type means that the header is absent, and the test then also requires
        // an empty body. The empty q_name is sent, not left out.
        QTest::newRow("category list") << 0 << "GET" << "/api/v1/product/category/index" << "page=1&q_name=" << QByteArray() << "";
        QTest::newRow("sub categories of a category") << 1 << "GET" << "/api/v1/product/sub_category/index" << "product_category_id=1" << QByteArray() << "";
        QTest::newRow("sub category page") << 2 << "GET" << "/api/v1/product/sub_category/index" << "page=2" << QByteArray() << "";
        QTest::newRow("items of a sub category") << 3 << "GET" << "/api/v1/product/item/index"
                                                 << "product_category_sub_id=101&page=1&q_name=&q_paging=10" << QByteArray() << "";
        QTest::newRow("category store") << 4 << "POST" << "/api/v1/product/category/store" << "" << kJsonUtf8 << category;
        // The slash in "7/x" becomes %2F, so the id stays a single path segment; left as it is, it
        // would address a different route.
        QTest::newRow("category update") << 5 << "PUT" << "/api/v1/product/category/7%2Fx/update" << "" << kJsonUtf8 << category;
        QTest::newRow("category delete") << 6 << "DELETE" << "/api/v1/product/category/7%2Fx/delete" << "" << QByteArray() << "";
        QTest::newRow("sub category store") << 7 << "POST" << "/api/v1/product/sub_category/store" << "" << kJsonUtf8 << sub;
        QTest::newRow("sub category update") << 8 << "PUT" << "/api/v1/product/sub_category/101%3Fa/update" << "" << kJsonUtf8 << sub;
        QTest::newRow("sub category delete") << 9 << "DELETE" << "/api/v1/product/sub_category/101%3Fa/delete" << "" << QByteArray() << "";
        QTest::newRow("item store") << 10 << "POST" << "/api/v1/product/item/store" << "" << kMultipart << item;
        // An item update is sent as POST with a _method=PUT field behind the others, unlike the
        // category update, which is a real PUT.
        QTest::newRow("item update") << 11 << "POST" << "/api/v1/product/item/1001%26b/update" << "" << kMultipart << item + "&_method=PUT";
        QTest::newRow("item delete") << 12 << "DELETE" << "/api/v1/product/item/1001%26b/delete" << "" << QByteArray() << "";
        QTest::newRow("item detail") << 13 << "GET" << "/api/v1/product/item/1001%20b/show" << "" << QByteArray() << "";
        QTest::newRow("own cart") << 14 << "GET" << "/api/v1/cart/index" << "q_type=Quotation&q_paging=100" << QByteArray() << "";
        // The slash, ampersand and equals sign of the id are escaped, so the query still has three
        // parameters and one q_type.
        QTest::newRow("lead cart") << 15 << "GET" << "/api/v1/cart/index"
                                   << "q_type=Lead&q_lead_id=L%2F1%26q_type%3DQuotation&q_paging=100" << QByteArray() << "";
        // Cart calls send form fields where the category calls send JSON, and the update is a real
        // PUT with the same body.
        QTest::newRow("cart store") << 16 << "POST" << "/api/v1/cart/store" << "" << kForm << cart;
        QTest::newRow("cart update") << 17 << "PUT" << "/api/v1/cart/c%2F1/update" << "" << kForm << cart;
        QTest::newRow("cart delete") << 18 << "DELETE" << "/api/v1/cart/c%2F1/delete" << "" << QByteArray() << "";
        QTest::newRow("quotation list") << 19 << "GET" << "/api/v1/quotation/index" << "q_subject=&page=3" << QByteArray() << "";
        // The quotation's JSON is labelled without a charset, unlike the category's, and the
        // header is compared exactly, so the two are not interchangeable here.
        QTest::newRow("quotation store") << 20 << "POST" << "/api/v1/quotation/store" << "" << kJson
                                         << "{\"subject\":\"Atap Villa Canggu\",\"address\":\"\",\"type\":\"Personal\",\"products\":"
                                            "[{\"product_id\":\"1001\",\"qty\":\"3\"},{\"product_id\":\"1055\",\"qty\":\"1\"}]}";
        // This DELETE carries a body. The ids travel inside JSON, so "q/2" keeps its slash here,
        // while the row below escapes it in the path.
        QTest::newRow("quotation delete selected") << 21 << "DELETE" << "/api/v1/quotation/delete_selected" << "" << kJson
                                                   << "{\"selected\":[\"q-1\",\"q/2\"]}";
        QTest::newRow("quotation delete") << 22 << "DELETE" << "/api/v1/quotation/q%2F2/delete" << "" << QByteArray() << "";
    }
    void requestShapes() {
        QFETCH(int, op);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, body);
        QVERIFY(run(op, service()));
        // Exactly one request: a retry or an extra lookup would show up here.
        QCOMPARE(backend->requests().size(), qsizetype(1));
        const auto req = backend->last();
        QCOMPARE(req.method, method);
        QCOMPARE(req.path, path);
        QCOMPARE(req.query, query);
        QCOMPARE(req.header("Authorization"), QByteArray("Bearer tok-40"));
        if (contentType == kMultipart) QVERIFY2(req.header("Content-Type").startsWith(kMultipart), req.header("Content-Type"));
        else QCOMPARE(req.header("Content-Type"), contentType);
        // Form and multipart bodies are compared after decoding, JSON bodies as compact text, so
        // the order of fields counts in both.
        QCOMPARE(bodyText(req), body);
        if (contentType.isEmpty()) QVERIFY(req.body.isEmpty());

        // The token is read anew for every call, never kept by the service.
        const ProductService s = service();
        // The service is built before the token changes and used after it, so a token captured by
        // its constructor would show up as tok-40 below.
        CacheManager().saveToken("tok-41", "rina.wulandari@quorbit.example");
        QVERIFY(run(op, s));
        QCOMPARE(backend->last().header("Authorization"), QByteArray("Bearer tok-41"));
    }

    void namedValues() {
        // An empty sub category id is sent as an empty parameter. That differs from the ids in
        // emptyIdSendsNothing, where the call is dropped.
        QVERIFY(awaitTask(service().fetchProductWithSubCategory("", "inverter", 4, 18)));
        QCOMPARE(backend->last().query, QString("product_category_sub_id=&page=4&q_name=inverter&q_paging=18"));
        QVERIFY(awaitTask(service().fetchProductCategory("panel", 2)));
        QCOMPARE(backend->last().query, QString("page=2&q_name=panel"));
        QVERIFY(awaitTask(service().fetchQuotationList(2, "villa")));
        QCOMPARE(backend->last().query, QString("q_subject=villa&page=2"));
    }

    void searchTextArrivesWhole() {
        // Each of these characters has a meaning in a URL: unescaped, the ampersand would start a
        // new parameter and the hash would cut off the rest.
        const QString text = "a b&c=d#e";
        QVERIFY(awaitTask(service().fetchProductCategory(text)));
        QCOMPARE(backend->last().queryValue("q_name"), text);
        // The count matters as much as the value: two items mean that "c=d" did not become a
        // parameter of its own.
        QCOMPARE(backend->last().queryItems.size(), qsizetype(2));
        QVERIFY(awaitTask(service().fetchProductWithSubCategory("101", text)));
        QCOMPARE(backend->last().queryValue("q_name"), text);
        QCOMPARE(backend->last().queryItems.size(), qsizetype(4));
        QVERIFY(awaitTask(service().fetchQuotationList(1, text)));
        QCOMPARE(backend->last().queryValue("q_subject"), text);
        QCOMPARE(backend->last().queryItems.size(), qsizetype(2));
    }

    void emptyIdSendsNothing() {
        const ProductService s = service();
        // With an empty id the path would lose a segment, so these calls have to end without a
        // record before anything is sent; the check at the end confirms that the backend saw no
        // request.
        QVERIFY(!awaitTask(s.fetchEditAddCategory(categoryRequest(), "")));
        QVERIFY(!awaitTask(s.fetchDeleteCategory("")));
        QVERIFY(!awaitTask(s.fetchEditSubCategory(subCategoryRequest(), "")));
        QVERIFY(!awaitTask(s.fetchDeleteSubCategory("")));
        QVERIFY(!awaitTask(s.fetchUpdateProduct("", itemRequest())));
        QVERIFY(!awaitTask(s.fetchDeleteProduct("")));
        QVERIFY(!awaitTask(s.fetchProductDetail("")));
        // The only id here that goes into the query instead of the path; an empty lead id is
        // refused all the same.
        QVERIFY(!awaitTask(s.fetchCartListCRM("")));
        QVERIFY(!awaitTask(s.fetchUpdateCart("", cartRequest())));
        QVERIFY(!awaitTask(s.fetchDeleteCart("")));
        QVERIFY(!awaitTask(s.fetchDeleteQuotation("")));
        QVERIFY(backend->requests().isEmpty());
    }

    // Which transport reads what, and what each status range decodes.
    void transports_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("decoded");
        // Operations 0 and 14 stand for two transports that the rows call "second" and "plain".
        // The first gives up after 150 ms, so a reply held for 600 ms is lost.
        QTest::newRow("second: silent past the time-out") << 0 << 200 << kJson << kSilenceMs << false;
        QTest::newRow("second: labelled with a charset") << 0 << 200 << kJsonUtf8 << 0 << true;
        // This transport looks at the label: valid JSON marked as text/html is not decoded,
        // whereas a charset parameter does no harm.
        QTest::newRow("second: JSON labelled text/html") << 0 << 200 << QByteArray("text/html") << 0 << false;
        // The plain transport decodes by content and ignores the label. The next row shows that it
        // also waits out the delay that the other one gives up on.
        QTest::newRow("plain: JSON labelled text/html") << 14 << 200 << QByteArray("text/html") << 0 << true;
        QTest::newRow("plain: answers after the time-out") << 14 << 200 << kJson << kSilenceMs << true;
        // A 422 carries the server's explanation, so it is decoded for the caller; a 500 on the
        // same call gives nothing.
        QTest::newRow("category store 422") << 4 << 422 << kJson << 0 << true;
        QTest::newRow("category store 500") << 4 << 500 << kJson << 0 << false;
        QTest::newRow("category list 405") << 0 << 405 << kJson << 0 << false;
        QTest::newRow("cart store 422") << 16 << 422 << kJson << 0 << true;
        // The accepted statuses depend on the operation: the cart store above decodes a 422, while
        // reading the cart does not.
        QTest::newRow("own cart 422") << 14 << 422 << kJson << 0 << false;
        // For the item detail a 403 is decoded but a 404 is not, so the client errors cannot be
        // treated as one range.
        QTest::newRow("item detail 403") << 13 << 403 << kJson << 0 << true;
        QTest::newRow("item detail 404") << 13 << 404 << kJson << 0 << false;
        QTest::newRow("own cart 404") << 14 << 404 << kJson << 0 << false;
        QTest::newRow("lead cart 404") << 15 << 404 << kJson << 0 << false;
        // Deleting a cart line or a quotation decodes a 404, while the two cart lists above do
        // not.
        QTest::newRow("cart delete 404") << 18 << 404 << kJson << 0 << true;
        QTest::newRow("quotation delete 404") << 22 << 404 << kJson << 0 << true;
        QTest::newRow("item upload 405") << 10 << 405 << kJson << 0 << false;
    }
    void transports() {
        QFETCH(int, op);
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(int, delayMs);
        QFETCH(bool, decoded);
        // The captures are copies, since the backend calls this later, when the request arrives.
        backend->setFallback([=](const RecordedRequest&) {
            ScriptedReply r = ScriptedReply::json(Json{{"status", status < 300}, {"message", "The name has already been taken."}},
                                                  status, delayMs);
            // Set after the JSON helper has built the reply, so the label under test replaces
            // whatever the helper put there.
            r.contentType = contentType;
            return r;
        });
        // The spy is attached before the call. No row may raise an alert, not even the failing
        // ones: showing a message is left to the caller.
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        // True means that a record was decoded, not that the server agreed: a 422 whose body says
        // status false still counts.
        QCOMPARE(run(op, service()), decoded);
        QCOMPARE(alerts.count(), 0);
    }

    void clientErrorReachesTheCaller() {
        backend->onJson("POST", "/api/v1/product/category/store",
                        Json{{"status", false}, {"message", "The name has already been taken."}}, 422);
        auto stored = awaitTask(service().fetchAddCategory(categoryRequest()));
        QVERIFY(stored);
        // Compared as an optional, so a status that was missing from the record would not pass for
        // false.
        QCOMPARE(stored->status, std::optional<bool>(false));
        // The same on the plain transport: the 404 reaches the caller together with its message.
        backend->onJson("DELETE", "/api/v1/cart/c-9/delete", Json{{"status", false}, {"message", "Cart not found"}}, 404);
        auto deleted = awaitTask(service().fetchDeleteCart("c-9"));
        QVERIFY(deleted);
        QCOMPARE(*deleted->message, QString("Cart not found"));
    }

    void refusedConnectionGivesNothing() {
        // The address is copied first because the backend is deleted next; after that nothing
        // listens on it and the connection is refused.
        const QString base = backend->baseUrl();
        delete backend;
        backend = nullptr;
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        // Built directly, because the helper would reach through the deleted backend for its
        // address.
        const ProductService s(base, kShortTimeoutMs);
        QVERIFY(!awaitTask(s.fetchProductCategory()));
        QVERIFY(!awaitTask(s.fetchCartList()));
        QVERIFY(!awaitTask(s.fetchAddQuotation(quotationRequest())));
        QCOMPARE(alerts.count(), 0);
        backend = new FakeBackend(this);
    }

    // Replaces the bare fallback with full sample replies, to show that decoded records arrive
    // through the service and not just a success flag.
    void repliesAreRead() {
        backend->onJson("GET", "/api/v1/cart/index", sample::cartListReply());
        auto cart = awaitTask(service().fetchCartList());
        QVERIFY(cart && cart->data);
        QCOMPARE(cart->data->data.size(), qsizetype(2));
        // The amounts are not taken from the reply; they are computed from quantity and price
        // while the cart is read.
        QCOMPARE(cart->data->data[0].lineAmount, qint64(750000));
        QCOMPARE(cart->data->data[1].lineAmount, qint64(3000000));
        backend->onJson("GET", "/api/v1/quotation/index", sample::quotationListReply());
        auto quotations = awaitTask(service().fetchQuotationList(1));
        QVERIFY(quotations && quotations->data && quotations->data->meta);
        QCOMPARE(*quotations->data->data[0].user->name, QString("Rina Wulandari"));
        QCOMPARE(quotations->data->meta->links.size(), qsizetype(3));
        backend->onJson("GET", "/api/v1/product/item/1001/show", sample::productDetailReply());
        auto detail = awaitTask(service().fetchProductDetail("1001"));
        QVERIFY(detail && detail->data && detail->data->subCategory);
        // Reaches through two nested records, item to sub category to category, so each level has
        // to have been decoded.
        QCOMPARE(*detail->data->subCategory->category->name, QString("Harvest"));
    }

    void itemUploads() {
        QTemporaryDir dir;
        // A path written with "\" (a name picked on another system) goes under its last segment.
        const QString picture = dir.filePath("C:\\Users\\rina\\panel.jpg");
        const QString sheet = dir.filePath("data sheet.bin");
        // The bytes and the .jpg name both disagree with image/png on purpose, to show below that
        // the part's type does not depend on either.
        QVERIFY(writeFile(picture, "\xff\xd8\xff\xe0 not a png"));
        QVERIFY(writeFile(sheet, "datasheet bytes"));
        ProductItemRequestModel r = itemRequest();
        r.picture = picture;
        r.datasheet = sheet;
        QVERIFY(awaitTask(service().fetchUpdateProduct("1001", r)));
        auto req = backend->last();
        // Eight text fields, the method field and two files make eleven parts.
        QCOMPARE(req.parts.size(), qsizetype(11));
        const QStringList names{"product_category_sub_id", "name", "conversion", "price", "status", "desc",
                                "weight", "dimension", "_method", "picture", "datasheet"};
        // The order is part of the contract: _method comes after the text fields and before the
        // files.
        for (int i = 0; i < names.size(); ++i) QCOMPARE(req.parts[i].name, names[i]);
        QCOMPARE(req.parts[8].body, QByteArray("PUT"));
        QCOMPARE(req.parts[9].fileName, QString("panel.jpg"));
        // The type is fixed by the field: a .jpg goes out as image/png, and the .bin data sheet as
        // application/pdf.
        QCOMPARE(req.parts[9].contentType, QString("image/png"));
        QCOMPARE(req.parts[9].body, QByteArray("\xff\xd8\xff\xe0 not a png"));
        QCOMPARE(req.parts[10].fileName, QString("data sheet.bin"));
        QCOMPARE(req.parts[10].contentType, QString("application/pdf"));
        QCOMPARE(req.parts[10].body, QByteArray("datasheet bytes"));
        // The encoder's own content type, with the boundary the body uses.
        QVERIFY(req.header("Content-Type").startsWith(kMultipart));

        // The store sends no `_method`; only the data sheet when no picture was picked.
        r.picture.reset();
        QVERIFY(awaitTask(service().fetchAddProduct(r)));
        req = backend->last();
        // Eight text fields and the data sheet: neither the method field nor an empty part for the
        // missing picture is sent.
        QCOMPARE(req.parts.size(), qsizetype(9));
        QCOMPARE(req.parts[7].name, QString("dimension"));
        QCOMPARE(req.parts[8].name, QString("datasheet"));

        // A file that cannot be read sends nothing.
        backend->clearRequests();
        // This file was never created, while the data sheet is still readable, so one unreadable
        // file is enough to stop the upload.
        r.picture = dir.filePath("gone.png");
        QVERIFY(!awaitTask(service().fetchAddProduct(r)));
        QVERIFY(!awaitTask(service().fetchUpdateProduct("1001", r)));
        QVERIFY(backend->requests().isEmpty());
    }
};

// The test class is declared in this .cpp, so its moc output has to be included below; without it
// the Q_OBJECT members would have no definitions.
QB_TEST(ProductServiceTest)
#include "product_service_test.moc"
