/*
 * Checks how the product, quotation and cart records are read from JSON and written back. Sample
 * replies are read as they are, then with one value changed at a time, to fix which types a field
 * accepts and that one wrong nested value fails the whole reply. Cart lines also get an amount
 * computed during the read, in whole numbers. The request models are checked as text, so the order
 * of their keys counts too.
 */
#include "datalayers/models/product/add_cart_request_model.h"
#include "datalayers/models/product/add_quotation_request_model.h"
#include "datalayers/models/product/cart_list_response_model.h"
#include "datalayers/models/product/category_list_response_model.h"
#include "datalayers/models/product/category_request_model.h"
#include "datalayers/models/product/product_item_request_model.h"
#include "datalayers/models/product/product_list_response_model.h"
#include "datalayers/models/product/quotation_list_response_model.h"
#include "datalayers/models/product/sub_category_list_response_model.h"
#include "datalayers/models/product/sub_category_request_model.h"
#include "sample/product_sample.h"
#include "test_registry.h"

#include <QTest>

using qb::Json;
using namespace product;

namespace {

// A plain enum, because the values are passed as int through the test tables. Cart has no case of
// its own in the switches below and is handled by their default branch.
enum Kind { Category, SubCategory, Product, Quotation, Cart };

Json productSampleOf(int kind) {
    switch (kind) {
    case Category: return sample::categoryListReply();
    case SubCategory: return sample::subCategoryListReply();
    case Product: return sample::productListReply();
    case Quotation: return sample::quotationListReply();
    default: return sample::cartListReply();
    }
}

// Each kind decodes into a different type, so the result is reduced to whether the read succeeded;
// that lets one table cover all five replies.
bool readable(int kind, const Json& j) {
    switch (kind) {
    case Category: return bool(qb::fromJson<CategoryListResponseModel>(j));
    case SubCategory: return bool(qb::fromJson<SubCategoryListResponseModel>(j));
    case Product: return bool(qb::fromJson<ProductListResponseModel>(j));
    case Quotation: return bool(qb::fromJson<QuotationListResponseModel>(j));
    default: return bool(qb::fromJson<CartListResponseModel>(j));
    }
}

// Sets `pointer` (a JSON pointer into the reply) to `value`; an empty value removes the key.
QByteArray patched(int kind, const char* pointer, const QByteArray& value) {
    // Each call starts from a sample of its own, so a change made for one row does not reach the
    // next.
    Json j = productSampleOf(kind);
    const Json::json_pointer at(pointer);
    // Erasing has to go through the parent: for "/data/data/0/id" the parent is "/data/data/0" and
    // the key is "id". A JSON null is a different case and is passed as the text null.
    if (value.isEmpty()) j[at.parent_pointer()].erase(at.back());
    else j[at] = Json::parse(value.toStdString());
    return QByteArray::fromStdString(j.dump());
}

// A cart reply of one line: `qty` and the product's `price_amount` as JSON literals; an empty
// literal leaves the key out.
Json cartWith(const QByteArray& qty, const QByteArray& price, bool withProduct = true) {
    Json j = sample::cartListReply();
    // The reference stays valid after the second line is erased below, because removing a later
    // array element does not move the first one.
    Json& line = j["data"]["data"][0];
    j["data"]["data"].erase(1);
    // The literal carries its JSON type: "3" in quotes sets text, a bare 3 sets a number, and null
    // sets a null.
    if (qty.isEmpty()) line.erase("qty");
    else line["qty"] = Json::parse(qty.toStdString());
    if (price.isEmpty()) line["product"].erase("price_amount");
    else line["product"]["price_amount"] = Json::parse(price.toStdString());
    // This has to come last. Indexing the product above creates the key when it is absent, so an
    // earlier erase would be undone.
    if (!withProduct) line.erase("product");
    return j;
}

}  // namespace

class ProductRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void samplesRead() {
        // The number of the kind is the failure message, since one loop covers all the samples.
        for (int kind : {Category, SubCategory, Product, Quotation, Cart}) QVERIFY2(readable(kind, productSampleOf(kind)), QByteArray::number(kind));
    }

    void payloads_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("ok");
        // Ids are text in these records, and a number in their place is refused, not converted.
        QTest::newRow("category id as a number") << int(Category) << patched(Category, "/data/data/0/id", "7") << false;
        QTest::newRow("category updated_by as a number") << int(Category) << patched(Category, "/data/data/1/updated_by", "3") << false;
        // Null is accepted where a value of the wrong type is not: the same field with the number
        // 3 fails in the row above.
        QTest::newRow("category updated_by null") << int(Category) << patched(Category, "/data/data/1/updated_by", "null") << true;
        QTest::newRow("category message as a number") << int(Category) << patched(Category, "/message", "1") << false;
        QTest::newRow("links prev as a number") << int(Category) << patched(Category, "/data/links/prev", "1") << false;
        QTest::newRow("meta current_page as text") << int(Category) << patched(Category, "/data/meta/current_page", "\"1\"") << false;
        // An array in place of the object fails the read, whereas a null or missing "data" is
        // accepted, as absentParts shows.
        QTest::newRow("data an array") << int(Category) << patched(Category, "/data", "[]") << false;
        // This count is the reverse of the ids: it has to be a number, and the same digits as text
        // are refused.
        QTest::newRow("items_count as a number") << int(SubCategory) << patched(SubCategory, "/data/data/0/items_count", "5") << true;
        QTest::newRow("items_count as text") << int(SubCategory) << patched(SubCategory, "/data/data/0/items_count", "\"5\"") << false;
        QTest::newRow("sub category message checked") << int(SubCategory) << patched(SubCategory, "/message", "false") << false;
        QTest::newRow("item product_category_sub_id as a number")
            << int(Product) << patched(Product, "/data/data/0/product_category_sub_id", "101") << false;
        // The wrong type sits in a line inside a quotation inside the list, and still the whole
        // reply fails.
        QTest::newRow("quotation line qty as a number")
            << int(Quotation) << patched(Quotation, "/data/data/0/quotation_details/0/qty", "12") << false;
        QTest::newRow("quotation lines an object")
            << int(Quotation) << patched(Quotation, "/data/data/0/quotation_details", "{}") << false;
        QTest::newRow("quotation line product id as a number")
            << int(Quotation) << patched(Quotation, "/data/data/0/quotation_details/0/product/id", "3") << false;
        QTest::newRow("gross_amount as a number") << int(Quotation) << patched(Quotation, "/data/data/0/gross_amount", "1") << false;
        // Only the year-first form is read as a birth date here; the day/month/year form of the
        // same day fails the reply.
        QTest::newRow("date_of_birth ISO") << int(Quotation) << patched(Quotation, "/data/data/0/user/date_of_birth", "\"1990-03-05\"") << true;
        QTest::newRow("date_of_birth day/month/year")
            << int(Quotation) << patched(Quotation, "/data/data/0/user/date_of_birth", "\"05/03/1990\"") << false;
        // An array of mixed values passes, so the type of this field is not checked.
        QTest::newRow("village_id_old of any kind")
            << int(Quotation) << patched(Quotation, "/data/data/0/user/village_id_old", "[1, \"x\"]") << true;
        QTest::newRow("country_id as text") << int(Quotation) << patched(Quotation, "/data/data/0/user/country_id", "\"62\"") << false;
        // A number passes here because the key is ignored; passwordOtpIsNotKept shows that it is
        // not written back either.
        QTest::newRow("password_otp not read") << int(Quotation) << patched(Quotation, "/data/data/0/user/password_otp", "123456") << true;
        QTest::newRow("cart conversion as a number") << int(Cart) << patched(Cart, "/data/data/0/product/conversion", "450") << false;
        QTest::newRow("cart sub_category as text") << int(Cart) << patched(Cart, "/data/data/0/product/sub_category", "\"101\"") << false;
    }
    void payloads() {
        QFETCH(int, kind);
        QFETCH(QByteArray, payload);
        QFETCH(bool, ok);
        // The row holds the payload as bytes, a type Qt's test tables know already, so it is
        // parsed again before the read.
        QCOMPARE(readable(kind, Json::parse(payload.toStdString())), ok);
    }

    void absentParts() {
        Json j = sample::categoryListReply();
        // Null and missing are tried separately, since they take different paths in JSON, and both
        // have to give an empty `data`.
        j["data"] = nullptr;
        auto nulled = qb::fromJson<CategoryListResponseModel>(j);
        QVERIFY(nulled && !nulled->data);
        j.erase("data");
        // With "data" gone, nothing tied to categories remains in the reply, so it also reads as a
        // quotation list without data.
        auto missing = qb::fromJson<QuotationListResponseModel>(j);
        QVERIFY(missing && !missing->data);
        j = sample::productListReply();
        j["data"].erase("meta");
        // Losing the paging part does not cost the rows: all four products are still there.
        auto noMeta = qb::fromJson<ProductListResponseModel>(j);
        QVERIFY(noMeta && noMeta->data && !noMeta->data->meta);
        QCOMPARE(noMeta->data->data.size(), qsizetype(4));
        QVERIFY(DataMeta().links.isEmpty());
    }

    void heldValues() {
        auto list = qb::fromJson<SubCategoryListResponseModel>(sample::subCategoryListReply());
        QVERIFY(list && list->data && list->data->meta);
        const DataSubCategory& sub = list->data->data[0];
        // The sample has to supply every value dereferenced here, down to the parent category's
        // name.
        QCOMPARE(*sub.itemsCount, qint64(18));
        QCOMPARE(*sub.category->name, QString("Harvest"));
        QVERIFY(sub.products.isEmpty());
        QCOMPARE(*list->data->meta->total, qint64(3));
        QCOMPARE(*list->data->meta->links[1].label, QString("1"));
        QCOMPARE(*list->data->meta->links[1].active, true);
        // A link without an address is held as no value, which is different from an empty text.
        QVERIFY(!list->data->meta->links[0].url);

        auto quotations = qb::fromJson<QuotationListResponseModel>(sample::quotationListReply());
        QVERIFY(quotations && quotations->data);
        const DataQuotation& q = quotations->data->data[0];
        QCOMPARE(q.user->dateOfBirth->date(), QDate(1990, 3, 5));
        QVERIFY(q.quotation->endsWith("storage/quotation/q-1.pdf"));
    }

    // Another user's reset credential is never kept, so never written anywhere.
    void passwordOtpIsNotKept() {
        Json j = sample::quotationListReply();
        // The key is set explicitly, so its absence from the output shows that it was dropped and
        // not that the sample lacked it.
        j["data"]["data"][0]["user"]["password_otp"] = "493817";
        auto r = qb::fromJson<QuotationListResponseModel>(j);
        QVERIFY(r);
        const Json written = qb::toJson(*r->data->data[0].user);
        QVERIFY(!written.contains("password_otp"));
        // Guards against an empty result: without it, a user written with no keys at all would
        // pass the check above.
        QVERIFY(written.contains("first_name"));
    }

    void lineAmount_data() {
        QTest::addColumn<QByteArray>("qty");
        QTest::addColumn<QByteArray>("price");
        QTest::addColumn<bool>("withProduct");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("amount");
        // A fraction made of zeros counts as whole, so "250000.00" is 250000 and the amount is 3 x
        // 250000 = 750000. The next two rows give the same amount with the zeros on the other side
        // and with none.
        QTest::newRow("3 x 250000.00") << QByteArray("\"3\"") << QByteArray("\"250000.00\"") << true << true << qint64(750000);
        QTest::newRow("3.00 x 250000.00") << QByteArray("\"3.00\"") << QByteArray("\"250000.00\"") << true << true << qint64(750000);
        QTest::newRow("3 x 250000") << QByteArray("\"3\"") << QByteArray("\"250000\"") << true << true << qint64(750000);
        // The product, 9999999999000, needs more than 32 bits, as does the price alone.
        QTest::newRow("1000 x 9999999999.00") << QByteArray("\"1000\"") << QByteArray("\"9999999999.00\"") << true << true
                                              << qint64(9999999999000);
        // Zero is a valid quantity and gives the amount 0; it is not treated as missing.
        QTest::newRow("0 x 250000.00") << QByteArray("\"0\"") << QByteArray("\"250000.00\"") << true << true << qint64(0);
        // The amount would be a whole 625000, yet the line is refused, because each factor has to
        // be whole by itself.
        QTest::newRow("2.50") << QByteArray("\"2.50\"") << QByteArray("\"250000.00\"") << true << false << qint64(0);
        QTest::newRow("250000.50") << QByteArray("\"3\"") << QByteArray("\"250000.50\"") << true << false << qint64(0);
        // Dropping the point would read 1001 and give 250250000, so the text is refused instead.
        QTest::newRow("1.001 never joins digits") << QByteArray("\"1.001\"") << QByteArray("\"250000.00\"") << true << false << qint64(0);
        QTest::newRow("1.00.00") << QByteArray("\"1.00.00\"") << QByteArray("\"250000.00\"") << true << false << qint64(0);
        QTest::newRow("empty qty") << QByteArray("\"\"") << QByteArray("\"250000.00\"") << true << false << qint64(0);
        QTest::newRow("letters") << QByteArray("\"tiga\"") << QByteArray("\"250000.00\"") << true << false << qint64(0);
        // The quantity has to be text; the bare number 3 fails although its value would be usable.
        QTest::newRow("qty as a number") << QByteArray("3") << QByteArray("\"250000.00\"") << true << false << qint64(0);
        QTest::newRow("missing qty") << QByteArray() << QByteArray("\"250000.00\"") << true << false << qint64(0);
        QTest::newRow("null qty") << QByteArray("null") << QByteArray("\"250000.00\"") << true << false << qint64(0);
        QTest::newRow("missing price_amount") << QByteArray("\"3\"") << QByteArray() << true << false << qint64(0);
        QTest::newRow("missing product") << QByteArray("\"3\"") << QByteArray("\"250000.00\"") << false << false << qint64(0);
        // Both factors fit in 64 bits, but 10 x 999999999999999999 = 9999999999999999990 exceeds
        // the largest qint64, 9223372036854775807. The overflow has to be noticed in the
        // multiplication.
        QTest::newRow("beyond 64 bits") << QByteArray("\"10\"") << QByteArray("\"999999999999999999.00\"") << true << false
                                        << qint64(0);
        // Here the price itself does not fit, so the read fails before a quantity of 1 could
        // matter.
        QTest::newRow("price beyond 64 bits") << QByteArray("\"1\"") << QByteArray("\"99999999999999999999\"") << true << false
                                              << qint64(0);
    }
    void lineAmount() {
        QFETCH(QByteArray, qty);
        QFETCH(QByteArray, price);
        QFETCH(bool, withProduct);
        QFETCH(bool, ok);
        QFETCH(qint64, amount);
        auto r = qb::fromJson<CartListResponseModel>(cartWith(qty, price, withProduct));
        // A line whose amount cannot be computed fails the whole cart reply, so there is no record
        // to look at in the refused rows.
        QCOMPARE(bool(r), ok);
        if (!ok) return;
        QCOMPARE(r->data->data[0].lineAmount, amount);
        // A computed value, never written back.
        QVERIFY(!qb::toJson(r->data->data[0]).contains("line_amount"));
    }

    void listWritesItselfBack() {
        auto r = qb::fromJson<CategoryListResponseModel>(sample::categoryListReply());
        QVERIFY(r && r->data);
        const Json j = r->toJson();
        // The first 40 characters end inside the key "data", which is enough to fix the order
        // status, message, data.
        QCOMPARE(QString::fromStdString(j.dump()).left(40), QString("{\"status\":true,\"message\":\"Success\",\"data"));
        const Json row = j["data"]["data"][0];
        QStringList keys;
        for (auto it = row.begin(); it != row.end(); ++it) keys << QString::fromStdString(it.key());
        // Comparing lists checks the order of the keys as well as their presence; the expected
        // order is not alphabetical.
        QCOMPARE(keys, QStringList({"id", "name", "desc", "status", "created_by", "created_at", "updated_at", "initial"}));
        // The paging part is written in a reduced form: the links become an empty object and
        // current_page is left out, although both are type-checked when read.
        QCOMPARE(j["data"]["links"], Json::object());
        QCOMPARE(j["data"]["meta"]["total"], Json(7));
        QVERIFY(!j["data"]["meta"].contains("current_page"));
        // The paged part alone: the same object as text.
        QCOMPARE(r->data->toJson(), QString::fromStdString(j["data"].dump()));
        // Reading the written form and writing it again changes nothing, so whatever the first
        // write leaves out is lost once and the result is stable from then on.
        QCOMPARE(qb::fromJson<CategoryListResponseModel>(j)->toJson(), j);
    }

    void requestsKeepTheirOrder_data() {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("expected");
        // The braces fill the members in declaration order, so reordering a model's members would
        // put values under the wrong keys in these rows.
        QTest::newRow("category") << CategoryRequestModel{"Store", "Baterai", "Inactive"}.toJson()
                                  << "{\"name\":\"Store\",\"desc\":\"Baterai\",\"status\":\"Inactive\"}";
        QTest::newRow("sub category") << SubCategoryRequestModel{"3", "Baterai Lithium", "kWh", "6200000", "Active"}.toJson()
                                      << "{\"product_category_id\":\"3\",\"name\":\"Baterai Lithium\",\"uoms\":\"kWh\","
                                         "\"price\":\"6200000\",\"status\":\"Active\"}";
        // An empty project id is still sent as an empty text, not left out.
        QTest::newRow("cart") << AddCartRequestModel{"2", "1001", "Quotation", ""}.toJson()
                              << "{\"qty\":\"2\",\"product_id\":\"1001\",\"type\":\"Quotation\",\"project_id\":\"\"}";
        // The picture is written as its path, and an unset data sheet as null, so both keys are
        // present in this text form.
        ProductItemRequestModel item{"101", "Panel", "450", "4500", "Active", "Baru", "21 kg", "1 x 1 m", "/tmp/p.png", std::nullopt};
        QTest::newRow("item") << item.toJson()
                              << "{\"product_category_sub_id\":\"101\",\"name\":\"Panel\",\"conversion\":\"450\",\"price\":\"4500\","
                                 "\"status\":\"Active\",\"desc\":\"Baru\",\"weight\":\"21 kg\",\"dimension\":\"1 x 1 m\","
                                 "\"picture\":\"/tmp/p.png\",\"datasheet\":null}";
        AddQuotationRequestModel q;
        q.subject = "Rumah Pak Made";
        // Address and type are left unset on purpose: the expected text shows their defaults, an
        // empty address and "Personal".
        q.products = {{"1001", "3"}};
        QTest::newRow("quotation") << q.toJson()
                                   << "{\"subject\":\"Rumah Pak Made\",\"address\":\"\",\"type\":\"Personal\","
                                      "\"products\":[{\"product_id\":\"1001\",\"qty\":\"3\"}]}";
        QTest::newRow("quotation line") << ProductRequest{"1055", "1"}.toJson() << "{\"product_id\":\"1055\",\"qty\":\"1\"}";
    }
    void requestsKeepTheirOrder() {
        QFETCH(QString, map);
        QFETCH(QString, expected);
        // The whole text is compared, not the parsed JSON, so a change in key order fails.
        QCOMPARE(map, expected);
    }
};

QB_TEST(ProductRecordsTest)
#include "product_records_test.moc"
