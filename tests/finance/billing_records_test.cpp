/*
 * Reads sample billing replies into typed records, writes them back as JSON and checks the
 * outcome. Table rows can name a reply by a BillingReply value: billingSampleOf takes the sample
 * for it, billingPatched changes one place in it and billingRoundTrip picks the response model.
 * Other slots read a model directly to look at its fields. Together they fix which kinds of value
 * a field accepts, what missing keys turn into, the order in which keys are written and how dates
 * are rewritten.
 */
#include "datalayers/models/crm/file_url_response.h"
#include "datalayers/models/finance/response/bank_account_list_response_model.h"
#include "datalayers/models/finance/response/billing_contract_detail_response_model.h"
#include "datalayers/models/finance/response/billing_contract_list_response_model.h"
#include "datalayers/models/finance/response/billing_invoice_detail_response_model.h"
#include "datalayers/models/finance/response/billing_invoice_list_response_model.h"
#include "datalayers/models/finance/response/billing_item_list_response_model.h"
#include "datalayers/models/finance/response/invoice_response_model.h"
#include "datalayers/models/finance/response/item_category_list_response_model.h"
#include "sample/billing_sample.h"
#include "test_registry.h"

#include <QTest>

using qb::Json;

namespace {

// The test tables carry these values as int, a type Qt Test columns take without registration.
// billingSampleOf and billingRoundTrip both switch on them with InvoiceStore as the default case,
// so a new kind needs a case in both or it is handled as an invoice store reply.
enum BillingReply { ContractList, ContractDetail, InvoiceList, InvoiceDetail, BankList, ItemList, CategoryList, InvoiceStore };

Json billingSampleOf(int kind) {
    switch (kind) {
    case ContractList: return sample::contractListReply();
    case ContractDetail: return sample::contractDetailReply();
    case InvoiceList: return sample::invoiceListReply();
    case InvoiceDetail: return sample::invoiceDetailReply();
    case BankList: return sample::bankAccountListReply();
    case ItemList: return sample::billingItemListReply();
    case CategoryList: return sample::itemCategoryListReply();
    default:
        return sample::billingOk({{"id", "inv-9"}, {"created_by", "u-3"}, {"number", "INV/2026/05/009"},
                                  {"project_id", "p-201"}, {"date", "02 May 2026"}, {"due_date", "16 May 2026"},
                                  {"vat_percent", 11}, {"discount", 0}, {"billing_project_contract_id", "c-1"}});
    }
}

// The reply read and written back; discarded when it does not read.
Json billingRoundTrip(int kind, const Json& j) {
    // A generic lambda, because fromJson gives a different record type for each model. Discarded
    // is a state apart from null, so a reply that did not read cannot be mistaken for one that
    // wrote null.
    const auto back = [](const auto& r) { return r ? qb::toJson(*r) : Json(Json::value_t::discarded); };
    switch (kind) {
    case ContractList: return back(qb::fromJson<finance::BillingContractListResponseModel>(j));
    case ContractDetail: return back(qb::fromJson<finance::BillingContractDetailResponseModel>(j));
    case InvoiceList: return back(qb::fromJson<finance::BillingInvoiceListResponseModel>(j));
    case InvoiceDetail: return back(qb::fromJson<finance::BillingInvoiceDetailResponseModel>(j));
    case BankList: return back(qb::fromJson<finance::BankAccountListResponseModel>(j));
    case ItemList: return back(qb::fromJson<finance::BillingItemListResponseModel>(j));
    case CategoryList: return back(qb::fromJson<finance::ItemCategoryListResponseModel>(j));
    default: return back(qb::fromJson<finance::InvoiceResponseModel>(j));
    }
}

// Sets `pointer` in the sample reply to the JSON literal `value` ("" removes the key).
Json billingPatched(int kind, const char* pointer, const char* value) {
    Json j = billingSampleOf(kind);
    const Json::json_pointer at(pointer);
    // Writing through a JSON pointer adds a key that is not there, so a misspelt path would not
    // fail by itself. The value must be complete JSON: 7 is a number, and a text needs its own
    // quotes inside the C++ string.
    if (!*value) j[at.parent_pointer()].erase(at.back());
    else j[at] = Json::parse(value);
    return j;
}

// Gives the keys in the order the object holds them, which for a written record is the order of
// writing. The argument must be an object, since array elements have no key.
QStringList keysOf(const Json& o) {
    QStringList keys;
    for (auto it = o.begin(); it != o.end(); ++it) keys << QString::fromStdString(it.key());
    return keys;
}

}  // namespace

class BillingRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void samplesReadAndWriteBack_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("contract list") << int(ContractList);
        QTest::newRow("contract detail") << int(ContractDetail);
        QTest::newRow("invoice list") << int(InvoiceList);
        QTest::newRow("invoice detail") << int(InvoiceDetail);
        QTest::newRow("bank accounts") << int(BankList);
        QTest::newRow("billing items") << int(ItemList);
        QTest::newRow("categories") << int(CategoryList);
        QTest::newRow("invoice store") << int(InvoiceStore);
    }
    // What a record writes reads back to the same record: nothing is lost or changed.
    void samplesReadAndWriteBack() {
        QFETCH(int, kind);
        // The second pass is compared with the first, not with the sample: the first may drop
        // unknown keys and fill in missing ones, and after that nothing more may change.
        const Json once = billingRoundTrip(kind, billingSampleOf(kind));
        QVERIFY(!once.is_discarded());
        QCOMPARE(billingRoundTrip(kind, once), once);
        QCOMPARE(once["status"], Json(true));
    }

    void contractWritesTableOrderAndDropsUnknownKeys() {
        Json reply = sample::contractListReply();
        // A reference into the reply, so the two edits below change what is read.
        Json& row = reply["data"]["data"][2];
        row.erase("items");
        row["surprise"] = 1;
        const Json back = billingRoundTrip(ContractList, reply);
        const Json& c = back["data"]["data"][2];
        // The whole list is compared, so a key that is moved, renamed or added fails here. The
        // items key stands in its place although the input lacks it.
        QCOMPARE(keysOf(c), QStringList({"id", "project_id", "number", "contract_date", "start_date", "end_date",
                                         "pln_price", "discount", "vat", "created_by", "updated_by", "created_at",
                                         "updated_at", "status", "items", "project"}));
        QCOMPARE(c["items"], Json::array());
        QCOMPARE(c["status"], Json("Inactive"));
        // The project keeps its "any" values untouched and drops the keys its table lacks.
        const Json& p = back["data"]["data"][0]["project"];
        QCOMPARE(p["address"], sample::billingProject("p-201")["address"]);
        // A number, a text and an object in one list: none is converted or dropped.
        QCOMPARE(p["project_surveys"], Json::array({1, "survey-1", {{"id", "s-1"}}}));
        QVERIFY(!p.contains("contact"));
        // These sizes pin the number of keys written, so adding a field to the project, its
        // contact address or the page's meta means changing them.
        QCOMPARE(keysOf(p).size(), 59);
        QCOMPARE(keysOf(p).last(), QString("contact_address"));
        QCOMPARE(keysOf(p["contact_address"]).size(), 17);
        // A contract without status writes it back as null; one without project too.
        QCOMPARE(back["data"]["data"][3]["status"], Json(nullptr));
        QCOMPARE(back["data"]["data"][4]["project"], Json(nullptr));
        QCOMPARE(keysOf(back["data"]["meta"]).size(), 8);
    }

    void contractDetailHasItsBank() {
        const auto r = qb::fromJson<finance::BillingContractDetailResponseModel>(sample::contractDetailReply());
        QVERIFY(r && r->data);
        QCOMPARE(r->data->items.size(), 2);
        QCOMPARE(r->data->items[1].type, QString("Maintenance"));
        QVERIFY(r->data->bank);
        QCOMPARE(r->data->bank->provider, QString("Bank Mandiri"));
        // The price stays a text as sent; as a number it would lose its last zero.
        QCOMPARE(r->data->plnPrice, QString("1444.70"));
    }

    void invoiceDetailReadsEveryList() {
        const auto r = qb::fromJson<finance::BillingInvoiceDetailResponseModel>(sample::invoiceDetailReply());
        QVERIFY(r && r->data);
        const auto& d = *r->data;
        QCOMPARE(d.paymentConfirmations.size(), 3);
        QCOMPARE(d.paymentConfirmations[0].images.size(), 2);
        QCOMPARE(d.paymentConfirmations[0].images[1].extension, QString("pdf"));
        QCOMPARE(d.payments.size(), 1);
        // The name has a letter outside ASCII, so this also shows that UTF-8 comes through whole.
        QCOMPARE(d.payments[0].accountName, QString("Ni Made Sörensen"));
        QCOMPARE(d.banks.size(), 1);
        QCOMPARE(d.banks[0].pivot->bankId, QString("b-1"));
        QCOMPARE(d.cancel, false);
        QCOMPARE(d.items[0].qty, QString("1180.25"));
    }

    // Each row swaps one value in an otherwise good sample, so the outcome depends on that value
    // alone. One value of the wrong kind, however deep, makes the whole reply unreadable; the rows
    // marked true show a form that passes.
    void wrongKindsMakeTheReplyUnreadable_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("readable");
        QTest::newRow("discount 7.5") << int(ContractList) << "/data/data/0/discount" << "7.5" << false;
        QTest::newRow("discount \"7\"") << int(ContractList) << "/data/data/0/discount" << "\"7\"" << false;
        // The JSON parser keeps 10.0 as a floating-point number. The field goes by the kind and
        // not by the value, so it is refused although it equals 10.
        QTest::newRow("discount 10.0") << int(ContractList) << "/data/data/0/discount" << "10.0" << false;
        QTest::newRow("discount 10") << int(ContractList) << "/data/data/0/discount" << "10" << true;
        QTest::newRow("contract number a number") << int(ContractDetail) << "/data/number" << "17" << false;
        QTest::newRow("priority \"2\"") << int(ContractList) << "/data/data/0/project/priority" << "\"2\"" << false;
        QTest::newRow("priority 2") << int(ContractList) << "/data/data/0/project/priority" << "2" << true;
        QTest::newRow("latitude a number")
            << int(InvoiceList) << "/data/data/0/project/contact_address/latitude" << "-8.5" << false;
        QTest::newRow("per_page \"50\"") << int(ContractList) << "/data/meta/per_page" << "\"50\"" << false;
        // The contract page wants an array here, while the invoice page also takes an object, as
        // invoicePageTakesAnObjectInDocumentOrder shows.
        QTest::newRow("contract page data an object") << int(ContractList) << "/data/data" << "{\"0\":{}}" << false;
        QTest::newRow("reply data a list") << int(ContractDetail) << "/data" << "[{}]" << false;
        // An empty array is still the wrong kind and is refused; null, in the next row, stands for
        // no data and passes.
        QTest::newRow("reply data []") << int(InvoiceList) << "/data" << "[]" << false;
        QTest::newRow("reply data null") << int(InvoiceList) << "/data" << "null" << true;
        // The same key follows two rules: a row of the invoice list refuses a number, the invoice
        // detail accepts one.
        QTest::newRow("list contract id a number")
            << int(InvoiceList) << "/data/data/0/billing_project_contract_id" << "1" << false;
        QTest::newRow("detail contract id a number")
            << int(InvoiceDetail) << "/data/billing_project_contract_id" << "1" << true;
        // A text that is no date in the expected form spoils the reply instead of turning into
        // null. An explicit null does pass, see datesWrittenBack.
        QTest::newRow("payment date 05/03/2024")
            << int(InvoiceList) << "/data/data/0/payments/0/date" << "\"05/03/2024\"" << false;
        QTest::newRow("vat_percent 11.5") << int(InvoiceStore) << "/data/vat_percent" << "11.5" << false;
        QTest::newRow("vat_percent \"11\"") << int(InvoiceStore) << "/data/vat_percent" << "\"11\"" << false;
        // The links differ by model too: prev may be a number in the item list but not in the
        // category list.
        QTest::newRow("category prev a number") << int(CategoryList) << "/data/links/prev" << "3" << false;
        QTest::newRow("item list prev a number") << int(ItemList) << "/data/links/prev" << "3" << true;
        QTest::newRow("bank created_at no date") << int(BankList) << "/data/data/0/created_at" << "\"soon\"" << false;
        QTest::newRow("receipt date no date")
            << int(InvoiceDetail) << "/data/payment_confirmations/0/images/0/date" << "\"12/03/2026\"" << false;
        QTest::newRow("item an array") << int(InvoiceDetail) << "/data/items/0" << "[1]" << false;
    }
    void wrongKindsMakeTheReplyUnreadable() {
        QFETCH(int, kind);
        QFETCH(QString, pointer);
        QFETCH(QString, value);
        QFETCH(bool, readable);
        // The temporary byte arrays live until the end of this statement, so both pointers stay
        // valid during the call.
        const Json j = billingPatched(kind, pointer.toUtf8().constData(), value.toUtf8().constData());
        QCOMPARE(!billingRoundTrip(kind, j).is_discarded(), readable);
    }

    // An object in place of the rows gives its values in document order, not in key order.
    void invoicePageTakesAnObjectInDocumentOrder() {
        Json reply = sample::invoiceListReply();
        // A copy, because the rows inside the reply are replaced below.
        const Json rows = reply["data"]["data"];
        Json byKey = Json::object();
        byKey["0"] = rows[0];
        byKey["1"] = rows[1];
        byKey["2"] = rows[2];
        // Added last, but as text "10" sorts before "2". Key order would put inv-4 at index 2;
        // document order keeps it at index 3, where the test looks.
        byKey["10"] = rows[3];
        reply["data"]["data"] = byKey;
        const auto r = qb::fromJson<finance::BillingInvoiceListResponseModel>(reply);
        QVERIFY(r && r->data);
        QCOMPARE(r->data->data.size(), 4);
        QCOMPARE(r->data->data[3].id, QString("inv-4"));
        QCOMPARE(r->data->data[0].items.size(), 2);
        QCOMPARE(qb::toJson(*r)["data"]["data"].size(), std::size_t(4));
        QVERIFY(qb::toJson(*r)["data"]["data"].is_array());
        // Without the key the page still reads, as one with no rows.
        reply["data"].erase("data");
        const auto none = qb::fromJson<finance::BillingInvoiceListResponseModel>(reply);
        QVERIFY(none && none->data && none->data->data.isEmpty());
    }

    void invoiceListsMissingReadEmpty() {
        Json reply = sample::invoiceListReply();
        Json& row = reply["data"]["data"][0];
        row.erase("items");
        // Set to null while its two neighbours are removed: both ways come back as an empty array.
        row["payments"] = nullptr;
        row.erase("payment_images");
        const Json back = billingRoundTrip(InvoiceList, reply);
        QCOMPARE(back["data"]["data"][0]["items"], Json::array());
        QCOMPARE(back["data"]["data"][0]["payments"], Json::array());
        QCOMPARE(back["data"]["data"][0]["payment_images"], Json::array());
    }

    void datesWrittenBack_data() {
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("written");
        // A day alone becomes midnight, and no zone is added where none was given. The fraction is
        // written with three digits here, and with six in the next row, which has microseconds.
        QTest::newRow("payment date alone") << "/data/data/0/payments/0/date" << "\"2024-03-05\""
                                            << "\"2024-03-05T00:00:00.000\"";
        QTest::newRow("payment microseconds and zone") << "/data/data/0/payments/0/date"
                                                        << "\"2024-03-05T10:00:00.123456Z\""
                                                        << "\"2024-03-05T10:00:00.123456Z\"";
        QTest::newRow("payment with a space") << "/data/data/0/payments/0/date" << "\"2024-03-05 10:20:30\""
                                              << "\"2024-03-05T10:20:30.000\"";
        QTest::newRow("payment without date") << "/data/data/0/payments/0/date" << "null" << "null";
    }
    void datesWrittenBack() {
        QFETCH(QString, pointer);
        QFETCH(QString, value);
        QFETCH(QString, written);
        const Json j = billingPatched(InvoiceList, pointer.toUtf8().constData(), value.toUtf8().constData());
        const Json back = billingRoundTrip(InvoiceList, j);
        // dump gives JSON text, so the expected strings carry their own quotes and an absent date
        // compares as the bare word null.
        QCOMPARE(QString::fromStdString(back[Json::json_pointer(pointer.toStdString())].dump()), written);
    }

    void receiptAndBankDatesWrittenBack() {
        Json reply = sample::invoiceDetailReply();
        Json& images = reply["data"]["payment_confirmations"][0]["images"];
        images[0]["date"] = "2024-03-05T23:10:00";
        images[1].erase("date");
        const Json back = billingRoundTrip(InvoiceDetail, reply);
        const Json& pc = back["data"]["payment_confirmations"][0];
        // An image's date keeps the day alone and loses its 23:10, unlike a payment's date, which
        // keeps the time. The created_at of the same image keeps its microseconds.
        QCOMPARE(pc["images"][0]["date"], Json("2024-03-05"));
        QCOMPARE(pc["images"][1]["date"], Json(nullptr));
        QCOMPARE(pc["images"][0]["created_at"], Json("2026-03-12T10:00:00.123456Z"));
        QCOMPARE(pc["bank_account"]["updated_at"], Json("2025-06-02T09:30:15.250Z"));
        // The other date-like keys are texts, written as they came.
        QCOMPARE(pc["date"], Json("2026-03-12"));
        QCOMPARE(back["data"]["banks"][0]["created_at"], Json("2025-01-10T08:00:00.000000Z"));
    }

    void printReviewReplyReadsStatusAlone() {
        const auto r = qb::fromJson<crm::PrintResponseModelGlobalGet>(Json{{"status", true}});
        QVERIFY(r);
        QCOMPARE(r->status, true);
        QVERIFY(!r->message);
        // The input had no message, yet the key is written as null. Comparing the text also fixes
        // the order of the two keys.
        QCOMPARE(qb::toJson(*r).dump(), std::string(R"({"status":true,"message":null})"));
    }
};

QB_TEST(BillingRecordsTest)
#include "billing_records_test.moc"
