/*
 * Compares the JSON text of the billing request bodies character by character with literals, so
 * key order, null values and the form of numbers count as well as the content. The rows of
 * bodies_data build the request models and turn them into text, and bodies compares the pairs. Two
 * further tests cover what a literal cannot show: that the item request reads a live list, and
 * that a real which is not finite yields no body at all.
 */
#include "datalayers/models/finance/request/billing_contract_request_model.h"
#include "datalayers/models/finance/request/billing_invoice_request_model.h"
#include "datalayers/models/finance/request/billing_item_request_model.h"
#include "platform/money.h"
#include "platform/rx.h"
#include "test_registry.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace finance;

namespace {

// A rupiah amount typed in the form ("1.444,70") as the real the body carries.
double typedAmount(const QString& typed) {
    // Dots group thousands and the comma marks decimals: "1.444,70" becomes "1444,70", then
    // "1444.70". That parses to 144470 units, and dividing by 100.0 gives 1444.7. Text that does
    // not parse falls back on a default Money.
    QString plain = typed;
    plain.remove(u'.').replace(u',', u'.');
    return qb::Money::parse(plain).value_or(qb::Money()).units() / 100.0;
}

// Whether every record with a real gives no body when that real is `value`.
bool noFiniteBodyOf(double value) {
    // One real is set in each of three records and the rest keep their defaults. The result is
    // true only if none of the three gives a body; a single body makes it false.
    BillingContractRequestModel contract;
    contract.plnPrice = value;
    MaintenanceItemRequestModel item;
    item.price = value;
    InvoicePaymentRequestModel payment;
    payment.amount = value;
    return !contract.toMap() && !item.toJson() && !payment.toJson();
}

}  // namespace

class BillingBodiesTest : public QObject {
    Q_OBJECT
private slots:
    // toJson gives an optional result for most of these models, and the star takes the text out of
    // it, so the reals used here must be finite.
    void bodies_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected");
        // Reals keep a decimal part even when whole, so 0.0 and 11.0 are expected and not 0 and
        // 11.
        BillingContractRequestModel contract{"p-201", "KTR/RENT/2026/001", "Active", "05-03-2024", "05-03-2024",
                                             "04-03-2027", typedAmount("1.444,70"), 0.0, 11.0, "b-1"};
        QTest::newRow("contract") << *contract.toJson()
                                  << R"({"project_id":"p-201","number":"KTR/RENT/2026/001","status":"Active",)"
                                     R"("contract_date":"05-03-2024","start_date":"05-03-2024","end_date":"04-03-2027",)"
                                     R"("pln_price":1444.7,"discount":0.0,"vat":11.0,"bank_id":"b-1"})";
        // The same contract is changed and used again. A price set as 1500000 is written as
        // 1500000.0, the bank id that was reset stays in the body as null instead of being
        // dropped, and é is written as itself, not as an escape.
        contract.plnPrice = 1500000;
        contract.bankId.reset();
        contract.number = "Jalan Ké \"2\"";
        QTest::newRow("whole price, unset text, letters outside ASCII")
            << *contract.toJson()
            << QString(R"({"project_id":"p-201","number":"Jalan Ké *2*","status":"Active","contract_date":"05-03-2024",)"
                       R"("start_date":"05-03-2024","end_date":"04-03-2027","pln_price":1500000.0,"discount":0.0,"vat":11.0,)"
                       R"("bank_id":null})")
                   // moc's scanner loses its way on escaped quotes around raw strings: put them in here.
                   .replace(u'*', QStringLiteral("\\\""));
        QTest::newRow("harvest item") << *HarvestItemRequestModel{"bi-1", "Harvest"}.toJson()
                                      << R"({"billing_item_id":"bi-1","type":"Harvest"})";
        // The quantity is a whole number and is written as 2, while the price is a real and is
        // written as 150000.0.
        QTest::newRow("maintenance item")
            << *MaintenanceItemRequestModel{"bi-2", 2, "visit", 150000, "Maintenance"}.toJson()
            << R"({"billing_item_id":"bi-2","qty":2,"unit":"visit","price":150000.0,"type":"Maintenance"})";
        // The banks keep the order given, b-2 before b-1; sorting them would break this row.
        QTest::newRow("invoice of a contract")
            << *BillingInvoiceRequestModel{"p-201", "c-1", "01 March 2026", "15 March 2026", 11.0, 12.5, {"b-2", "b-1"}}
                    .toJson()
            << R"({"project_id":"p-201","billing_project_contract_id":"c-1","date":"01 March 2026",)"
               R"("due_date":"15 March 2026","vat_percent":11.0,"discount":12.5,"banks_id":["b-2","b-1"]})";
        // This body has no contract key. The empty project id and the empty bank list are still
        // written, as "" and [].
        QTest::newRow("stand-alone invoice, no bank")
            << *UnNumberBillingInvoiceRequestModel{"", "01 March 2026", "15 March 2026", 11.0, 0.0, {}}.toJson()
            << R"({"project_id":"","date":"01 March 2026","due_date":"15 March 2026","vat_percent":11.0,)"
               R"("discount":0.0,"banks_id":[]})";
        // Empty texts and a zero amount are sent as they are; neither turns into null nor drops
        // its key.
        QTest::newRow("payment without amount")
            << *InvoicePaymentRequestModel{"b-1", "2026-03-12", "", "", "", 0.0}.toJson()
            << R"({"bank_account_id":"b-1","date":"2026-03-12","provider":"","account_name":"","account_number":"",)"
               R"("amount":0.0})";
        QTest::newRow("selection in ticking order") << *InvoiceRequest{{"inv-3", "inv-1"}}.toJson()
                                                     << R"({"selected":["inv-3","inv-1"]})";
        QTest::newRow("billing item") << *BillingItemRequestModel{"cat-1", "Harvest Energy", "kWh"}.toJson()
                                      << R"({"category_id":"cat-1","name":"Harvest Energy","desc":"kWh"})";
        QTest::newRow("category") << *ItemcategoryRequestModel{"Rent", {}}.toJson() << R"({"name":"Rent","desc":null})";
        // The price of a line is a whole number here, so it is written as 150000 without the ".0"
        // of the maintenance item. The first line has a total of 3 times 150000, which is 450000,
        // but neither total nor name reaches the body. The second line has no item id and writes
        // null.
        qb::RxList<BillingItem> lines;
        lines.append(BillingItem{"bi-2", "Panel Cleaning", 3, "visit", 150000, "450000"});
        lines.append(BillingItem{{}, "Free text", 1, "unit", 0, "0"});
        QTest::newRow("items, name and total unwritten")
            << QString::fromStdString(BillingItemRequest{&lines}.toJson().dump())
            << R"({"items":[{"billing_item_id":"bi-2","qty":3,"unit":"visit","price":150000},)"
               R"({"billing_item_id":null,"qty":1,"unit":"unit","price":0}]})";
    }
    void bodies() {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        QCOMPARE(json, expected);
    }

    // The request holds a pointer to the list, not a copy: the line is appended after the request
    // was made and still counts, where a copy would give 0. The list must therefore outlive the
    // request.
    void itemRequestIsTheControllersOwnList() {
        qb::RxList<BillingItem> lines;
        const BillingItemRequest request{&lines};
        lines.append(BillingItem{"bi-1", "Harvest Energy", 1, "kWh", 1444, "1444"});
        QCOMPARE(request.toJson()["items"].size(), std::size_t(1));
    }

    // JSON has no number for either value, so the models must refuse them instead of writing
    // something else.
    void notFiniteRealIsNoBody_data() {
        QTest::addColumn<double>("value");
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    }
    // The second check, with 1.0, shows that the missing body comes from the value and not from
    // the fields left at their defaults.
    void notFiniteRealIsNoBody() {
        QFETCH(double, value);
        QVERIFY(noFiniteBodyOf(value));
        QVERIFY(!noFiniteBodyOf(1.0));
    }
};

QB_TEST(BillingBodiesTest)
#include "billing_bodies_test.moc"
