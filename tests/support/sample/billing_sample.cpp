/*
 * Builds sample billing data (banks, items, contracts, invoices and payments) and the list and
 * detail replies made from it. Constant tables and builders produce raw rows that hold plain ids;
 * a second layer reshapes a raw row for a list or a detail, resolving ids into nested projects,
 * contracts and banks. The last functions page those rows and wrap them in the reply envelope.
 * Rows are rebuilt on each call, so a caller may change its copy. Within a build the order counts:
 * a contract or invoice needs its head fields before its lines, and its lines before its totals.
 */
#include "sample/billing_sample.h"

#include "platform/money.h"
#include "sample/bid_project_sample.h"

#include <QStringList>

namespace sample {

using qb::Json;

namespace {

std::string billingStr(const QString& t) { return t.toStdString(); }

// Reads a text field without failing: a missing key, a null and a value that is not a string all
// give an empty string. Ids rely on this, as a null bank or contract id becomes an empty id that
// matches no row.
QString textOf(const Json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return {};
    return QString::fromStdString(it->get<std::string>());
}

// A missing or unreadable amount becomes a default Money, the value the sums in totalInvoice start
// from, so a bad line does not stop the total.
qb::Money moneyOf(const Json& j, const char* key) {
    return qb::Money::parse(textOf(j, key)).value_or(qb::Money());
}

// The pointer refers into `rows` and holds only while that list lives unchanged. Returns nullptr
// when no row has the id.
const Json* findById(const QList<Json>& rows, const QString& id) {
    for (const auto& r : rows)
        if (textOf(r, "id") == id) return &r;
    return nullptr;
}

// qty x price to the cent, as the server computes a line's amount.
qb::Money lineAmount(const QString& qty, const QString& price) {
    // Text that does not parse becomes a default value instead of an error, so a typing mistake in
    // a sample row shows up as a wrong amount.
    const auto q = qb::Quantity::parse(qty).value_or(qb::Quantity());
    const auto p = qb::Money::parse(price).value_or(qb::Money());
    // The product is held with eight decimals and only then brought to two. 1234.5 x 1444.70 is
    // exactly 1783482.15, but 1180.25 x 1444.70 is 1705107.175, where this last step decides the
    // cent.
    return q.times(p).value_or(qb::Fixed<8>()).to<2>().value_or(qb::Money());
}

const char* const kStamp = "2026-01-05T08:00:00.000000Z";

// Rows of the tables below: id, then the texts in key order.
const char* const kBanks[][7] = {
    {"b-1", "Bank Mandiri", "KCP Denpasar Renon", "PT Quorbit Energi Indonesia", "1450012345678", "Active", "Rekening utama"},
    {"b-2", "Bank Central Asia", "KCU Sudirman", "PT Quorbit Energi Indonesia", "5260123456", "Active", "Rekening sewa"},
    {"b-3", "Bank Negara Indonesia", "Cabang Surabaya", "PT Quorbit Energi Indonesia", "0987654321", "Inactive", "Ditutup"},
};

// Columns are id, name and description, read by position. The second column of kItems refers to
// the ids here.
const char* const kBillingCategories[][3] = {
    {"cat-1", "Rent", "Sewa energi panen"},
    {"cat-2", "Maintenance", "Perawatan sistem"},
};

// id, category, name, desc (the unit the item dialogs copy).
const char* const kItems[][4] = {
    {"bi-1", "cat-1", "Harvest Energy", "kWh"},
    {"bi-2", "cat-2", "Panel Cleaning", "visit"},
    {"bi-3", "cat-2", "Inverter Service", "unit"},
    {"bi-4", "cat-1", "Monthly Rent", "month"},
};

// Taking the row as a reference to an array of four makes the compiler refuse a row of another
// width. The category stays a bare id; billingItems adds the nested object.
Json billingItemRow(const char* const (&r)[4]) {
    return Json{{"id", r[0]},         {"billing_item_category_id", r[1]}, {"name", r[2]},
                {"desc", r[3]},       {"created_by", "u-1"},             {"updated_by", "u-1"},
                {"created_at", kStamp}, {"updated_at", kStamp}};
}

Json billingItemOf(const QString& id) {
    for (const auto& r : kItems)
        if (id == QLatin1String(r[0])) return billingItemRow(r);
    // Becomes a JSON null, which is what a line carries as its `item` when the id is unknown.
    return nullptr;
}

// Keeps the list in a local, because findById returns a pointer into it, and copies the row out
// before the list goes away. An unknown or empty id gives null.
Json bankOf(const QString& id) {
    const auto banks = billingBanks();
    const Json* b = findById(banks, id);
    return b ? *b : Json(nullptr);
}

// Discount, VAT and status are passed as Json so that a row can hold a number, a text or null;
// contract c-4 uses null for all three. A null `bank` pointer is turned into JSON null explicitly,
// since a string cannot be built from it. The items start empty because contractItem needs the
// finished head.
Json contract(const char* id, const char* project, const char* number, const char* date, const char* start,
              const char* end, const char* plnPrice, Json discount, Json vat, Json status, const char* bank,
              const char* createdAt) {
    return Json{{"id", id},
                {"project_id", project},
                {"number", number},
                {"contract_date", date},
                {"start_date", start},
                {"end_date", end},
                {"pln_price", plnPrice},
                {"discount", std::move(discount)},
                {"vat", std::move(vat)},
                {"created_by", "u-3"},
                {"updated_by", "u-3"},
                {"created_at", createdAt},
                {"updated_at", createdAt},
                {"status", std::move(status)},
                {"items", Json::array()},
                {"bank_id", bank ? Json(bank) : Json(nullptr)}};
}

// The three totals are only placeholders until totalInvoice runs, and the status stays Unpaid
// unless the caller sets it. Unlike in a contract, discount and VAT are plain whole percentages
// here, which totalInvoice reads as numbers.
Json invoice(const char* id, const char* project, const char* contractId, const char* number, const char* date,
             const char* due, qint64 vat, const char* plnPrice, qint64 discount, const char* createdAt) {
    return Json{{"id", id},
                {"project_id", project},
                {"billing_project_contract_id", contractId ? Json(contractId) : Json(nullptr)},
                {"number", number},
                {"date", date},
                {"due_date", due},
                {"vat_percent", vat},
                {"pln_price", plnPrice},
                {"discount", discount},
                {"sub_total", "0.00"},
                {"vat_amount", "0.00"},
                {"total", "0.00"},
                {"status", "Unpaid"},
                {"created_by", "u-3"},
                {"updated_by", "u-3"},
                {"created_at", createdAt},
                {"updated_at", createdAt},
                {"items", Json::array()},
                {"payments", Json::array()},
                {"payment_images", Json::array()},
                {"payment_confirmations", Json::array()},
                {"banks_id", Json::array()}};
}

// The contract keys an invoice carries (no items, project or bank).
Json invoiceContract(const Json& c) {
    Json out = Json::object();
    // A key the contract lacks is written as null, so the result has the same keys for each
    // contract.
    for (const char* key : {"id", "project_id", "number", "contract_date", "start_date", "end_date", "pln_price",
                            "discount", "vat", "created_by", "updated_by", "created_at", "updated_at", "status"})
        out[key] = c.contains(key) ? c[key] : Json(nullptr);
    return out;
}

// A payment of the invoice detail, read there with the confirmation record.
Json detailPayment(const Json& p) {
    // Needs the raw payment: bank_account is found through bank_account_id, which invoiceListRow
    // removes from its copies.
    Json out = p;
    out["status"] = "Confirm";
    out["desc"] = "Pembayaran tercatat";
    out["images"] = Json::array();
    out["bank_account"] = bankOf(textOf(p, "bank_account_id"));
    return out;
}

}  // namespace

// updated_by is null in these rows; contractDetail fills it in for the bank it nests. The inactive
// bank b-3 is included, so a caller that wants only usable accounts has to filter by status.
QList<Json> billingBanks() {
    QList<Json> rows;
    for (const auto& b : kBanks)
        rows << Json{{"id", b[0]},         {"provider", b[1]},   {"branch", b[2]},      {"name", b[3]},
                     {"number", b[4]},     {"status", b[5]},     {"desc", b[6]},        {"created_by", "u-1"},
                     {"updated_by", nullptr}, {"created_at", "2025-01-10T08:00:00.000000Z"},
                     {"updated_at", "2025-06-02T09:30:15.250000Z"}};
    return rows;
}

QList<Json> billingCategories() {
    QList<Json> rows;
    for (const auto& c : kBillingCategories)
        rows << Json{{"id", c[0]},           {"name", c[1]},         {"desc", c[2]},         {"created_by", "u-1"},
                     {"updated_by", "u-1"}, {"created_at", kStamp}, {"updated_at", kStamp}};
    return rows;
}

QList<Json> billingItems() {
    QList<Json> rows;
    for (const auto& r : kItems) {
        Json row = billingItemRow(r);
        // Joins by comparing the text of the ids, as == would compare pointers. bi-1 has cat-1 and
        // gets the Rent category; an item whose category is not in the table would have no
        // `category` key.
        for (const auto& c : kBillingCategories)
            if (qstrcmp(c[0], r[1]) == 0) row["category"] = {{"id", c[0]}, {"name", c[1]}, {"desc", c[2]}};
        rows << std::move(row);
    }
    return rows;
}

Json billingProject(const QString& projectId) {
    const Json reply = projectDetail(projectId);
    // Checked first because a failed reply has no `data`, and a const Json must not be indexed
    // with a missing key. An unknown or empty project id therefore gives null, as for contract
    // c-5.
    if (!reply.value("status", false)) return nullptr;
    Json p = reply["data"];
    // Changes only this copy. The null address of the project sample becomes an object, and the
    // surveys become an array that mixes a number, a text and an object, so readers here must
    // accept other shapes than in projectDetail.
    p["address"] = {{"street", "Jl. Raya Ubud No. 88"}, {"city", "Gianyar"}};
    p["project_surveys"] = Json::array({1, "survey-1", {{"id", "s-1"}}});
    return p;
}

// Copies project, contract id and timestamps out of `c`, so the contract's head has to be
// complete. Quantity and price stay as the given texts and only the amount is computed: 2 visits
// at 150000.00 make 300000.
Json contractItem(const QString& id, const Json& c, const QString& billingItemId, const QString& type,
                  const QString& qty, const QString& unit, const QString& price) {
    const qb::Money amount = lineAmount(qty, price);
    return Json{{"id", billingStr(id)},
                {"project_id", c["project_id"]},
                {"billing_project_contract_id", c["id"]},
                {"billing_item_id", billingStr(billingItemId)},
                {"qty", billingStr(qty)},
                {"unit", billingStr(unit)},
                {"price", billingStr(price)},
                {"amount", billingStr(amount.plain())},
                {"type", billingStr(type)},
                {"created_by", "u-3"},
                {"updated_by", "u-3"},
                {"created_at", c["created_at"]},
                {"updated_at", c["created_at"]},
                {"item", billingItemOf(billingItemId)}};
}

// Each contract stands for a case: c-1 is active with two items, c-2 expired, c-3 inactive without
// bank or items, c-4 has null terms and c-5 no project. c-1 must stay first, since
// contractDetailReply takes the first row.
QList<Json> billingContracts() {
    QList<Json> rows;
    Json c1 = contract("c-1", "p-201", "KTR/RENT/2026/001", "2026-01-05", "2026-01-05", "2029-01-04", "1444.70", 10, 11,
                       "Active", "b-1", "2026-01-05T08:00:00.000000Z");
    c1["items"] = Json::array({contractItem("ci-1", c1, "bi-1", "Harvest", "1", "kWh", "1444.70"),
                               contractItem("ci-2", c1, "bi-2", "Maintenance", "2", "visit", "150000.00")});
    Json c2 = contract("c-2", "p-202", "KTR/RENT/2024/014", "2024-01-31", "2024-02-01", "2025-01-31", "1500.50", 5, 11,
                       "Expired", "b-2", "2024-01-31T10:00:00.000000Z");
    c2["items"] = Json::array({contractItem("ci-3", c2, "bi-1", "Harvest", "1", "kWh", "1500.50")});
    // The price "1234.5" has a single decimal and is passed on unchanged, so readers must not
    // expect two digits after the point.
    Json c3 = contract("c-3", "p-201", "KTR/2025/017", "2025-03-01", "2025-03-01", "2026-02-28", "1234.5", 0, 11,
                       "Inactive", nullptr, "2025-03-01T09:00:00.000000Z");
    Json c4 = contract("c-4", "p-202", "KTR/2026/004", "2026-02-10", "2026-02-10", "2027-02-09", "1450.00", nullptr,
                       nullptr, nullptr, "b-1", "2026-02-10T11:15:00.000000Z");
    c4["items"] = Json::array({contractItem("ci-4", c4, "bi-3", "Maintenance", "1", "unit", "750000.00")});
    // A contract whose project the back end left out.
    Json c5 = contract("c-5", "", "KTR/RENT/2026/005", "2026-03-01", "2026-03-01", "2027-02-28", "1444.70", 0, 11,
                       "Active", "b-2", "2026-03-01T07:45:00.000000Z");
    rows << c1 << c2 << c3 << c4 << c5;
    return rows;
}

// A list row gets the project as a nested object, or null, and loses bank_id.
Json contractListRow(const Json& c) {
    Json row = c;
    row.erase("bank_id");
    row["project"] = billingProject(textOf(c, "project_id"));
    return row;
}

Json contractDetail(const Json& c) {
    Json row = contractListRow(c);
    // Looks the id up in `c`, not in `row`, because contractListRow has already removed it there.
    Json bank = bankOf(textOf(c, "bank_id"));
    // The test is needed: writing a key into a null Json would turn it into an object, and a
    // contract without a bank, such as c-3, would then seem to have one.
    if (bank.is_object()) bank["updated_by"] = "u-1";
    row["bank"] = std::move(bank);
    return row;
}

// Works like contractItem, but also stores the item's name beside the nested item; an unknown item
// gives null for both. The type is derived from the unit: kWh makes a Harvest line and other units
// a Maintenance line.
Json invoiceLine(const QString& id, const Json& inv, const QString& billingItemId, const QString& qty,
                 const QString& unit, const QString& price) {
    const qb::Money amount = lineAmount(qty, price);
    const Json item = billingItemOf(billingItemId);
    return Json{{"id", billingStr(id)},
                {"project_id", inv["project_id"]},
                {"billing_project_invoice_id", inv["id"]},
                {"billing_item_id", billingStr(billingItemId)},
                {"billing_item_name", item.is_object() ? item["name"] : Json(nullptr)},
                {"qty", billingStr(qty)},
                {"unit", billingStr(unit)},
                {"price", billingStr(price)},
                {"amount", billingStr(amount.plain())},
                {"created_by", "u-3"},
                {"updated_by", "u-3"},
                {"created_at", inv["created_at"]},
                {"updated_at", inv["created_at"]},
                {"type", unit == u"kWh" ? "Harvest" : "Maintenance"},
                {"item", item}};
}

// Date and amount are stored as the given texts. The samples use a plain date, 2026-03-05, as well
// as a full timestamp with microseconds, so readers need to handle both. The creation time is the
// invoice's, not the payment's.
Json invoicePayment(const QString& id, const Json& inv, const QString& date, const QString& amount,
                    const QString& bankId) {
    return Json{{"id", billingStr(id)},
                {"project_id", inv["project_id"]},
                {"billing_project_invoice_id", inv["id"]},
                {"date", billingStr(date)},
                {"provider", "Bank Rakyat Indonesia"},
                {"account_name", "Ni Made Sörensen"},
                {"account_number", "0021-01-000123-30-1"},
                {"amount", billingStr(amount)},
                {"created_by", "u-3"},
                {"updated_by", "u-3"},
                {"created_at", inv["created_at"]},
                {"updated_at", inv["created_at"]},
                {"bank_account_id", billingStr(bankId)}};
}

Json paymentConfirmation(const QString& id, const Json& inv, const QString& status, const QString& amount,
                         const QString& bankId, const QStringList& images) {
    Json pictures = Json::array();
    int n = 0;
    for (const QString& url : images) {
        // Takes what follows the last dot, so transfer-receipt.pdf gives pdf.
        const QString ext = url.section(u'.', -1);
        // The counter is raised before use, so numbering starts at 1: for pc-1 the pictures are
        // pc-1-img-1 and pc-1-img-2. An empty list of images leaves an empty array.
        pictures.push_back({{"id", billingStr(id + QStringLiteral("-img-%1").arg(++n))},
                            {"project_id", inv["project_id"]},
                            {"type", "Payment"},
                            {"category", "Confirmation"},
                            {"image", billingStr(url)},
                            {"created_by", "u-20"},
                            {"updated_by", nullptr},
                            {"created_at", "2026-03-12T10:00:00.123456Z"},
                            {"updated_at", "2026-03-12T10:00:00.123456Z"},
                            {"desc", "Bukti transfer"},
                            {"project_connection_id", nullptr},
                            {"building_id", nullptr},
                            {"calculation_id", nullptr},
                            {"category_sub", nullptr},
                            {"date", "2026-03-12 10:00:00"},
                            {"invoice_id", inv["id"]},
                            {"confirm_id", billingStr(id)},
                            {"extension", billingStr(ext)}});
    }
    return Json{{"id", billingStr(id)},
                {"project_id", inv["project_id"]},
                {"billing_project_invoice_id", inv["id"]},
                {"date", "2026-03-12"},
                {"provider", "Bank Rakyat Indonesia"},
                {"account_name", "Ni Made Sörensen"},
                {"account_number", "0021-01-000123-30-1"},
                {"amount", billingStr(amount)},
                {"status", billingStr(status)},
                {"desc", "Transfer tagihan"},
                {"created_by", "u-20"},
                {"updated_by", "u-20"},
                {"created_at", "2026-03-12T10:00:00.000000Z"},
                {"updated_at", "2026-03-12T10:00:00.000000Z"},
                {"bank_account_id", billingStr(bankId)},
                {"images", std::move(pictures)},
                {"bank_account", bankOf(bankId)}};
}

// Recomputes the totals from the current items and payments, so it can be run again after either
// changes. The discount comes off before VAT is added. For inv-3, 750000 + 450000 = 1200000, no
// discount, 11 percent VAT is 132000, and the total is 1332000. The status is left alone.
void totalInvoice(Json& inv) {
    qb::Money sub;
    // If an addition yields no value, the sum so far is kept and that line is skipped.
    for (const auto& line : inv["items"]) sub = sub.plus(moneyOf(line, "amount")).value_or(sub);
    const auto discount = sub.percentShare(inv.value("discount", qint64(0))).value_or(qb::Money());
    const auto net = sub.minus(discount).value_or(sub);
    const auto vat = net.percentShare(inv.value("vat_percent", qint64(0))).value_or(qb::Money());
    inv["sub_total"] = billingStr(sub.plain());
    inv["vat_amount"] = billingStr(vat.plain());
    inv["total"] = billingStr(net.plus(vat).value_or(net).plain());
    qb::Money paid;
    for (const auto& p : inv["payments"]) paid = paid.plus(moneyOf(p, "amount")).value_or(paid);
    // Null means that there are no payments at all, which a reader can tell apart from payments
    // that add up to zero.
    inv["payments_sum_amount"] = inv["payments"].empty() ? Json(nullptr) : Json(billingStr(paid.plain()));
}

QList<Json> billingInvoices() {
    const QString pdf = QStringLiteral("https://files.quorbit.example/payment/transfer-receipt.pdf");
    const QString jpg = QStringLiteral("https://files.quorbit.example/payment/transfer-receipt.jpg");
    QList<Json> rows;
    // Of a contract, paid in full: a kWh line with a fractional quantity.
    Json i1 = invoice("inv-1", "p-201", "c-1", "INV/RENT/2026/03/001", "2026-03-01", "2026-03-15", 11, "1444.70", 10,
                      "2026-03-01T08:00:00.000000Z");
    // The lines copy the invoice's id, project and timestamp, so the head must exist before them.
    i1["items"] = Json::array({invoiceLine("il-1", i1, "bi-1", "1234.5", "kWh", "1444.70"),
                               invoiceLine("il-2", i1, "bi-2", "2", "visit", "150000.00")});
    // Needed before the payment is made: the next line copies the total as the amount paid, and
    // without this call it would still be the placeholder 0.00. The loop at the end totals the
    // invoice again to count that payment.
    totalInvoice(i1);
    i1["payments"] = Json::array({invoicePayment("pay-1", i1, "2026-03-05", textOf(i1, "total"), "b-1")});
    i1["status"] = "Paid";
    i1["banks_id"] = Json::array({"b-1", "b-2"});
    // Of a contract, unpaid: a payment short of the total, confirmations in every status.
    Json i2 = invoice("inv-2", "p-201", "c-1", "INV/RENT/2026/04/002", "2026-04-01", "2026-04-15", 11, "1444.70", 10,
                      "2026-04-01T08:00:00.000000Z");
    i2["items"] = Json::array({invoiceLine("il-3", i2, "bi-1", "1180.25", "kWh", "1444.70")});
    i2["payments"] = Json::array({invoicePayment("pay-2", i2, "2026-04-05T10:00:00.123456Z", "1000000.00", "b-1")});
    // Covers Open, Confirm and Fail, with two pictures, one and none. Confirmations do not count
    // in payments_sum_amount, which adds up the `payments` only.
    i2["payment_confirmations"] =
        Json::array({paymentConfirmation("pc-1", i2, "Open", "500000.00", "b-1", {jpg, pdf}),
                     paymentConfirmation("pc-2", i2, "Confirm", "1000000.00", "b-1", {jpg}),
                     paymentConfirmation("pc-3", i2, "Fail", "250000.00", "b-2", {})});
    i2["banks_id"] = Json::array({"b-1"});
    // Stand-alone, paid with more than the total.
    Json i3 = invoice("inv-3", "p-202", nullptr, "INV/2026/04/003", "2026-04-10", "2026-04-24", 11, "0.00", 0,
                      "2026-04-10T09:30:00.000000Z");
    i3["items"] = Json::array({invoiceLine("il-4", i3, "bi-3", "1", "unit", "750000.00"),
                               invoiceLine("il-5", i3, "bi-2", "3", "visit", "150000.00")});
    totalInvoice(i3);
    // 1500000 against a total of 1332000, so this invoice is overpaid by 168000.
    i3["payments"] = Json::array({invoicePayment("pay-3", i3, "2026-04-12", "1500000.00", "b-2")});
    i3["status"] = "Paid";
    i3["banks_id"] = Json::array({"b-2"});
    // Stand-alone, without lines.
    Json i4 = invoice("inv-4", "p-202", nullptr, "INV/2026/05/004", "2026-05-02", "2026-05-16", 11, "0.00", 0,
                      "2026-05-02T13:00:00.000000Z");
    // Goes over pointers because a braced list of the invoices themselves would hold copies, and
    // the totals would be lost. It runs after the payments are attached, so their sum is included.
    for (Json* inv : {&i1, &i2, &i3, &i4}) totalInvoice(*inv);
    rows << i1 << i2 << i3 << i4;
    return rows;
}

Json invoiceListRow(const Json& inv, const QList<Json>& contracts) {
    Json row = Json::object();
    // Only the named keys are copied, which keeps banks_id and the payment confirmations out of
    // the list. An absent key becomes null.
    for (const char* key : {"id", "project_id", "billing_project_contract_id", "number", "date", "due_date",
                            "vat_percent", "pln_price", "discount", "sub_total", "vat_amount", "total", "status",
                            "created_by", "updated_by", "created_at", "updated_at", "payments_sum_amount", "items"})
        row[key] = inv.contains(key) ? inv[key] : Json(nullptr);
    Json payments = Json::array();
    // Iterates by value on purpose: erasing the bank id from a reference would not work on the
    // const invoice, and invoiceDetail still needs the id in the original.
    for (Json p : inv["payments"]) {
        p.erase("bank_account_id");
        payments.push_back(std::move(p));
    }
    row["payments"] = std::move(payments);
    row["payment_images"] = inv["payment_images"];
    row["project"] = billingProject(textOf(inv, "project_id"));
    // A stand-alone invoice has a null contract id, which reads as an empty text, matches no
    // contract and leaves `contract` null.
    const Json* c = findById(contracts, textOf(inv, "billing_project_contract_id"));
    row["contract"] = c ? invoiceContract(*c) : Json(nullptr);
    return row;
}

// Starts from the list row, then replaces the shortened payments with full ones and adds
// confirmations and banks from the raw invoice.
Json invoiceDetail(const Json& inv, const QList<Json>& contracts, bool cancelled) {
    Json row = invoiceListRow(inv, contracts);
    Json out = Json::object();
    for (auto it = row.begin(); it != row.end(); ++it) {
        // The row is copied key by key so that `cancel` is written just ahead of
        // payments_sum_amount. invoiceListRow sets that key each time, if only to null; without it
        // the detail would have no `cancel`.
        if (it.key() == "payments_sum_amount") out["cancel"] = cancelled;
        out[it.key()] = it.value();
    }
    Json payments = Json::array();
    for (const auto& p : inv["payments"]) payments.push_back(detailPayment(p));
    out["payments"] = std::move(payments);
    out["payment_confirmations"] = inv["payment_confirmations"];
    Json banks = Json::array();
    for (const auto& id : inv["banks_id"]) {
        Json b = bankOf(QString::fromStdString(id.get<std::string>()));
        // An id without a bank is left out of the list instead of appearing as null.
        if (!b.is_object()) continue;
        // The pivot records which invoice and bank were joined, since the bank row itself knows
        // nothing of the invoice.
        b["pivot"] = {{"invoice_id", inv["id"]}, {"bank_id", id}};
        banks.push_back(std::move(b));
    }
    out["banks"] = std::move(banks);
    return out;
}

// Cuts one page out of the rows. With 5 rows, 2 per page and page 2, lastPage is 3, `from` is 2
// and `to` is 4, so rows 2 and 3 go out and meta reads from 3 to 4. Page 9 would be clamped to
// page 3.
Json billingPage(const QList<Json>& rows, const QString& path, int page, int perPage) {
    // Must come before the division below, which would otherwise divide by zero for a perPage of
    // 0.
    perPage = std::max(perPage, 1);
    const int total = int(rows.size());
    // Rounds up, and is at least 1 even without rows, which also keeps the clamp's upper bound
    // from falling below its lower one.
    const int lastPage = std::max(1, (total + perPage - 1) / perPage);
    page = std::clamp(page, 1, lastPage);
    const int from = (page - 1) * perPage;
    const int to = std::min(total, from + perPage);
    Json data = Json::array();
    for (int i = from; i < to; ++i) data.push_back(rows[i]);
    // Returns Json, not a string, so that it can stand opposite Json(nullptr) in the conditionals
    // below. The path must not carry a query of its own.
    const auto url = [&](int p) { return Json(billingStr(path + QStringLiteral("?page=%1").arg(p))); };
    Json links = Json::array({{{"url", page > 1 ? url(page - 1) : Json(nullptr)}, {"label", "&laquo; Previous"},
                               {"active", false}}});
    // One link per page between Previous and Next, so three pages make five links, with only the
    // current one active.
    for (int p = 1; p <= lastPage; ++p) links.push_back({{"url", url(p)}, {"label", std::to_string(p)}, {"active", p == page}});
    links.push_back({{"url", page < lastPage ? url(page + 1) : Json(nullptr)}, {"label", "Next &raquo;"}, {"active", false}});
    // Offsets count from 0 and meta.from counts from 1. For an empty list both ends are null,
    // whereas `page` in the bid sample writes 0.
    return Json{{"data", std::move(data)},
                {"links", {{"first", url(1)}, {"last", url(lastPage)},
                           {"prev", page > 1 ? url(page - 1) : Json(nullptr)},
                           {"next", page < lastPage ? url(page + 1) : Json(nullptr)}}},
                {"meta", {{"current_page", page}, {"from", total ? Json(from + 1) : Json(nullptr)}, {"last_page", lastPage},
                          {"links", std::move(links)}, {"path", billingStr(path)}, {"per_page", perPage},
                          {"to", total ? Json(to) : Json(nullptr)}, {"total", total}}}};
}

Json billingOk(Json data, const char* message) {
    return Json{{"status", true}, {"message", message}, {"data", std::move(data)}};
}

namespace {
// Ends in a slash, because the endpoint paths are appended to it as they are.
const QString kApi = QStringLiteral("https://api.quorbit.example/api/v1/");
}

Json contractListReply() {
    QList<Json> rows;
    // All five contracts fit on the single page of 50, c-5 with a null project.
    for (const auto& c : billingContracts()) rows << contractListRow(c);
    return billingOk(billingPage(rows, kApi + "billing/contract/index", 1, 50));
}

Json contractDetailReply() { return billingOk(contractDetail(billingContracts().first())); }

Json invoiceListReply() {
    // Fetched once for the whole loop, as each call builds the contracts anew.
    const auto contracts = billingContracts();
    QList<Json> rows;
    for (const auto& i : billingInvoices()) rows << invoiceListRow(i, contracts);
    return billingOk(billingPage(rows, kApi + "billing/invoice/index", 1, 50));
}

// Index 1 is inv-2, the invoice with a partial payment and confirmations in each status. A row
// inserted ahead of it would change what this reply shows.
Json invoiceDetailReply() { return billingOk(invoiceDetail(billingInvoices().at(1), billingContracts(), false)); }

Json bankAccountListReply() { return billingOk(billingPage(billingBanks(), kApi + "bank_account/index", 1, 50)); }

// These rows carry the nested category, unlike the items nested in contract and invoice lines.
Json billingItemListReply() { return billingOk(billingPage(billingItems(), kApi + "billing/item/index", 1, 50)); }

Json itemCategoryListReply() {
    return billingOk(billingPage(billingCategories(), kApi + "billing/item/category/index", 1, 50));
}

}  // namespace sample
