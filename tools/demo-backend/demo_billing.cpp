/*
 * Answers a demo back end's billing requests from JSON rows held in memory, and its monthly
 * harvest chart from a formula. One BillingStore is filled from the samples before the handlers
 * are registered, and the handlers of all four install functions then share it through a shared
 * pointer. List calls build a fresh set of rows, filter it and cut out a page, while writes change
 * the stored rows, so the next read shows them. Writes that add invoice lines or payments must
 * also recompute the invoice's totals and status. The harvest chart uses no store and depends only
 * on the site, the month and today's date.
 */
#include "demo_billing.h"
#include "demo_data.h"
#include "demo_media.h"
#include "fake_backend.h"
#include "platform/money.h"
#include "sample/billing_sample.h"
#include "sample/bid_project_sample.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <memory>

// The billing API for the run: contracts on the approved demo projects, over three pages of
// invoices, payments, payment confirmations with receipts, bank accounts, billing items and
// categories. Every write changes what the lists show until the demo stops. The lists are
// scoped by the signed-in account (a client sees the rows of its own project, whatever
// `q_role` says), and only the administrator and finance accounts may cancel, delete, confirm,
// refute or record payments. Prints answer the address of a PDF the demo serves.
namespace {

using qb::Json;

std::string bs(const QString& t) { return t.toStdString(); }

// A date of the invoice form: "dd MMMM yyyy" with English month names, or "yyyy-MM-dd".
QDate billingFormDate(const QString& text) {
    // The English locale is named outright so that month names parse the same on a machine set to
    // another language. Text that fits neither form, empty text included, gives an invalid date,
    // which the callers test for.
    const QDate shown = QLocale(QLocale::English).toDate(text.trimmed(), QStringLiteral("dd MMMM yyyy"));
    return shown.isValid() ? shown : QDate::fromString(text.trimmed(), Qt::ISODate);
}
// A missing key, a value that is not text and a row that is no object all read as an empty string,
// so callers can chain lookups without checking types first.
QString bq(const Json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}
// The fixed width and UTC matter: billingSort compares these stamps as text, which gives time
// order only while they all have the same form.
QString billingNow() { return QDateTime::currentDateTimeUtc().toString("yyyy-MM-ddTHH:mm:ss.000000Z"); }

ScriptedReply billingDone() { return ScriptedReply::json(Json{{"status", true}, {"message", "OK"}}); }
// The message and status travel in the same envelope as billingDone, with "status" false, and the
// HTTP status is set besides.
ScriptedReply billingRefused(const char* message, int status) {
    return ScriptedReply::json(Json{{"status", false}, {"message", message}}, status);
}
// Also the answer for a contract or invoice that exists but belongs to another account's project,
// so the reply does not tell the two cases apart.
ScriptedReply billingMissing() { return billingRefused("Data not found", 404); }

// The id in path segment `at` (after "/api/v1/"), decoded.
QString billingId(const RecordedRequest& r, int at) {
    // For "/api/v1/billing/contract/c-6/edit" the prefix is cut off and segment 2 of
    // "billing/contract/c-6/edit" is "c-6". The split comes before the decoding, so an escaped
    // slash inside an id does not shift the segments.
    return QUrl::fromPercentEncoding(r.path.mid(int(qstrlen("/api/v1/"))).section(u'/', at, at).toUtf8());
}

// The client account "6" owns the first demo project's records; the other accounts that are no
// back-office accounts own none.
const char* const kClientProject = "p-201";
// Compares account ids as text. These accounts see the rows of all projects.
bool backOffice(const QString& user) {
    return user == u"1" || user == u"2" || user == u"4" || user == u"5";
}
// A subset of the back-office accounts, so whoever passes here also passes ownsProject for any
// project.
bool mayDecide(const QString& user) { return user == u"1" || user == u"2"; }
bool ownsProject(const QString& user, const QString& projectId) {
    return backOffice(user) || (user == u"6" && projectId == QLatin1String(kClientProject));
}

// Fractions are cut toward zero, so 10.9 gives 10. Anything that is not a JSON number gives 0, and
// that includes digits sent as text.
qint64 wholeOf(const Json& j) {
    if (j.is_number_integer()) return j.get<qint64>();
    if (j.is_number()) return qint64(j.get<double>());
    return 0;
}

// A real of a body as the server's money text.
QString moneyTextOf(const Json& j) {
    // Amounts are counted in hundredths: 1444.7 becomes 144470 units. Rounding rather than cutting
    // is needed because the product of a double and 100 may land just below the whole number.
    if (!j.is_number()) return QStringLiteral("0.00");
    return qb::Money::fromUnits(qint64(std::llround(j.get<double>() * 100))).plain();
}

// The state behind all billing handlers. Rows are plain JSON in the shape the sample functions
// give them, and are found by their "id" text with a linear search.
struct BillingStore {
    bool ready = false;
    QList<Json> banks, categories, items, contracts, invoices;
    // Holds ids, not rows: a cancelled invoice stays in `invoices`, and membership here decides
    // which of the two lists shows it.
    QSet<QString> bin;                   // cancelled invoices
    QHash<QString, QByteArray> uploads;  // "/storage/payment/<name>" -> bytes
    // One counter serves all prefixes, so a number is never given twice in a run, whatever the
    // kind of row.
    int next = 7001;

    // Uses up a number on each call: the first two calls might give "c-7001" and then "inv-7002".
    QString newId(const char* prefix) { return QString::fromLatin1(prefix) + QString::number(next++); }

    // Fills the store once; the flag makes a second call do nothing, which would otherwise add the
    // extra contracts and invoices again. The order counts, since generateMonths reads both the
    // contracts and the sample invoices.
    void ensure() {
        if (ready) return;
        ready = true;
        banks = sample::billingBanks();
        categories = sample::billingCategories();
        items = sample::billingItems();
        contracts = sample::billingContracts();
        invoices = sample::billingInvoices();
        bin.insert("inv-4");
        // A contract made a day ago: its items may still change.
        Json fresh = contracts.first();
        // `fresh` is a copy of the first sample contract, so fields not set here keep that
        // contract's values.
        fresh["id"] = "c-6";
        fresh["number"] = "KTR/RENT/2026/006";
        fresh["project_id"] = "p-202";
        // One day old is well inside the 72 hours that itemsOpen allows, so this contract accepts
        // item changes for about two more days of a run.
        const QString yesterday = QDateTime::currentDateTimeUtc().addDays(-1).toString("yyyy-MM-ddTHH:mm:ss.000000Z");
        fresh["created_at"] = fresh["updated_at"] = bs(yesterday);
        fresh["contract_date"] = fresh["start_date"] = bs(yesterday.left(10));
        // The item function is handed the contract itself, so this comes after the id, project and
        // dates have been replaced.
        fresh["items"] = Json::array({sample::contractItem("ci-6", fresh, "bi-1", "Harvest", "1", "kWh", "1444.70")});
        contracts.prepend(fresh);
        // Every contract has its project.
        if (Json* orphan = contract("c-5")) (*orphan)["project_id"] = "p-202";
        // Older rent contracts of five years, whose monthly invoices fill the list.
        const char* const older[][5] = {{"c-7", "p-201", "KTR/RENT/2023/002", "2023-01-02", "2027-12-31"},
                                        {"c-8", "p-202", "KTR/RENT/2023/003", "2023-02-01", "2028-01-31"},
                                        {"c-9", "p-201", "KTR/RENT/2023/008", "2023-03-01", "2028-02-29"}};
        // Each row of the table gives id, project, number, start and end, in that order; the
        // indexes below rely on it.
        for (const auto& o : older) {
            // Copies the contract by value, because the append at the end of the loop may move the
            // list's elements and leave a pointer into it dangling. The samples must contain
            // "c-1", as the pointer is followed unchecked.
            Json c = *contract("c-1");
            c["id"] = o[0];
            c["project_id"] = o[1];
            c["number"] = o[2];
            c["contract_date"] = c["start_date"] = o[3];
            c["end_date"] = o[4];
            c["created_at"] = c["updated_at"] = std::string(o[3]) + "T08:00:00.000000Z";
            // Replaces the items copied from "c-1" with one line of this contract's own, such as
            // "ci-c-7", priced at the contract's "pln_price".
            c["items"] = Json::array({sample::contractItem(QStringLiteral("ci-%1").arg(o[0]), c, "bi-1", "Harvest", "1", "kWh",
                                                           bq(c, "pln_price"))});
            contracts << std::move(c);
        }
        // Runs last because it looks up "c-7" to "c-9", which the loop above has just added.
        generateMonths();
    }

    // Monthly rent invoices of the rent contracts, one a month from each one's start while it
    // runs and up to today (so no contract has more invoices than months), so the list runs over
    // three pages: kWh lines with a fractional quantity, payments short of, equal to and over the
    // total, some in the bin.
    void generateMonths() {
        // "c-6" is left out, so the contract made yesterday gets no generated invoices.
        const char* const contractIds[] = {"c-1", "c-2", "c-5", "c-7", "c-8", "c-9"};
        const QDate today = QDate::currentDate();
        int n = 0;
        // The months are the outer loop, so `n` and the invoice numbers built from it rise month
        // by month across all contracts instead of contract by contract.
        for (int month = 0; QDate(2023, 1, 1).addMonths(month) <= today; ++month) {
            for (const char* cid : contractIds) {
                const Json* c = contract(QString::fromLatin1(cid));
                if (!c) continue;
                const QDate start = QDate::fromString(bq(*c, "start_date"), Qt::ISODate);
                const QDate end = QDate::fromString(bq(*c, "end_date"), Qt::ISODate);
                const QDate first(2023, 1, 1);
                // Turns the month counted from January 2023 into the contract's own month. For a
                // start of 2023-03-01 the offset is 2, so month 2 gives k = 0 and month 5 gives k
                // = 3, which is 2023-06-01.
                const int k = month - ((start.year() - first.year()) * 12 + start.month() - first.month());
                // Counting from the start date each time, not from the previous invoice, keeps the
                // day of the month from drifting after a short month.
                const QDate day = start.addMonths(k);
                // Drops months before the contract starts, after it ends, and the current month
                // while the billing day is still ahead.
                if (k < 0 || day > end || day > today) continue;
                const QString at = day.toString("yyyy-MM-dd");
                // A month the samples already bill.
                if (std::any_of(invoices.cbegin(), invoices.cend(), [&](const Json& i) {
                        // Compares the first seven characters, "yyyy-MM", so an invoice on any day
                        // of the month counts. The check comes before `n` is raised, so skipped
                        // months leave no gaps in the numbers.
                        return bq(i, "billing_project_contract_id") == QLatin1String(cid) && bq(i, "date").left(7) == at.left(7);
                    }))
                    continue;
                // The second sample invoice is the template, taken afresh each time. Fields not
                // replaced below, such as the VAT percentage, keep its values.
                Json inv = sample::billingInvoices().at(1);
                inv["id"] = bs(QStringLiteral("inv-g%1").arg(++n));
                inv["project_id"] = (*c)["project_id"];
                inv["billing_project_contract_id"] = (*c)["id"];
                inv["number"] = bs(QStringLiteral("INV/RENT/%1/%2").arg(day.toString("yyyy/MM")).arg(n, 3, 10, QChar('0')));
                inv["date"] = bs(at);
                inv["due_date"] = bs(day.addDays(14).toString("yyyy-MM-dd"));
                inv["created_at"] = inv["updated_at"] = bs(at + "T08:00:00.000000Z");
                inv["pln_price"] = (*c)["pln_price"];
                // A contract without a numeric discount counts as having none.
                inv["discount"] = (*c)["discount"].is_number() ? (*c)["discount"] : Json(0);
                inv["payment_confirmations"] = Json::array();
                // Varies the quantity without randomness, so a given `n` always gives the same
                // one: n = 1 gives "937.25" and n = 2 gives "974.50". The whole part stays between
                // 900 and 1499, and the fraction is 00, 25, 50 or 75.
                const QString qty = QStringLiteral("%1.%2").arg(900 + (n * 37) % 600).arg((n % 4) * 25, 2, 10, QChar('0'));
                inv["items"] = Json::array(
                    {sample::invoiceLine(QStringLiteral("il-g%1").arg(n), inv, "bi-1", qty, "kWh", bq(*c, "pln_price"))});
                inv["payments"] = Json::array();
                // The first of two passes: the payment below is derived from "total", so the total
                // must exist before there is any payment.
                sample::totalInvoice(inv);
                const auto total = qb::Money::parse(bq(inv, "total")).value_or(qb::Money());
                const int kind = n % 4;  // 0 unpaid, 1 paid exactly, 2 short, 3 over
                if (kind != 0) {
                    // The arguments are in hundredths, with the digit mark set before the cents:
                    // short payments miss the total by 50,000.00 and over-payments exceed it by
                    // 25,000.00.
                    const qb::Money paid = kind == 1   ? total
                                           : kind == 2 ? *total.minus(qb::Money::fromUnits(50000'00))
                                                       : *total.plus(qb::Money::fromUnits(25000'00));
                    inv["payments"] = Json::array({sample::invoicePayment(QStringLiteral("pay-g%1").arg(n), inv, at,
                                                                          paid.plain(), "b-1")});
                }
                // The second pass brings the payments' sum up to date now that a payment may have
                // been added.
                sample::totalInvoice(inv);
                // Follows the same rule as billingRetotal: paid in full or over is "Paid", while
                // short or no payment is "Unpaid".
                inv["status"] = kind == 1 || kind == 3 ? "Paid" : "Unpaid";
                // Every thirteenth invoice is cancelled whatever its payment state, so the bin
                // holds both paid and unpaid ones.
                if (n % 13 == 0) bin.insert(bq(inv, "id"));
                invoices << std::move(inv);
            }
        }
    }

    // The pointer leads into the list, so writes through it change the stored contract. It holds
    // only until the list gains or loses an element; null means no such id.
    Json* contract(const QString& id) {
        for (auto& c : contracts)
            if (bq(c, "id") == id) return &c;
        return nullptr;
    }
    // Finds cancelled invoices too, since the bin is not consulted. The pointer has the same short
    // life as that of contract().
    Json* invoice(const QString& id) {
        for (auto& i : invoices)
            if (bq(i, "id") == id) return &i;
        return nullptr;
    }
    // Gives a read-only row: the caller copies from a billing item and does not change it.
    const Json* item(const QString& id) const {
        for (const auto& i : items)
            if (bq(i, "id") == id) return &i;
        return nullptr;
    }
};

// The account comes from the token in the request header, never from a query or body field.
QString billingUser(const RecordedRequest& r) { return demoUserIdForToken(r.header("Authorization")); }

// Whether `row` holds `search` in one of the texts the lists search.
bool billingMatches(const Json& row, const QString& search) {
    // An empty search matches every row, which is how a list without the search parameter shows
    // all.
    if (search.isEmpty()) return true;
    // The two branches make this a copy, not a reference into the row, and binding it to a const
    // reference keeps the copy alive to the end of the function.
    const Json& p = row.contains("project") ? row["project"] : Json();
    QStringList texts{bq(row, "number")};
    // A row without a project is searched by its number alone.
    if (p.is_object()) {
        texts << bq(p, "project_no") << bq(p, "project_name");
        // Both address checks are needed, as reading a missing key from a const JSON object is not
        // allowed.
        if (p.contains("contact_address") && p["contact_address"].is_object())
            texts << bq(p["contact_address"], "name") << bq(p["contact_address"], "address");
    }
    for (const auto& t : texts)
        if (t.contains(search, Qt::CaseInsensitive)) return true;
    return false;
}

// Sorts by the asked key ("created_at" when it holds no text), newest or largest first on "desc".
void billingSort(QList<Json>& rows, QString key, const QString& direction) {
    if (key.isEmpty()) key = QStringLiteral("created_at");
    // Only "asc", in any case, sorts upward; empty or unknown text sorts downward, so a list asked
    // for without an order comes newest first.
    const bool ascending = direction.compare(u"asc", Qt::CaseInsensitive) == 0;
    const std::string k = bs(key);
    // A stable sort keeps rows with equal keys in their stored order. Values are compared as text,
    // and a missing or non-text value counts as empty, so it comes first when ascending and last
    // when descending.
    std::stable_sort(rows.begin(), rows.end(), [&](const Json& a, const Json& b) {
        const QString x = a.contains(k) && a[k].is_string() ? QString::fromStdString(a[k].get<std::string>()) : QString();
        const QString y = b.contains(k) && b[k].is_string() ? QString::fromStdString(b[k].get<std::string>()) : QString();
        // Descending swaps the operands instead of negating the result: two equal rows must
        // compare false both ways, or the sort's ordering rule is broken.
        return ascending ? x < y : y < x;
    });
}

// A missing or unreadable page reads as 0 and is raised to 1, as is a negative one.
int billingPageOf(const RecordedRequest& r) { return std::max(1, r.queryValue("page").toInt()); }
// Zero, negative and unreadable sizes all give the fallback.
int billingPerPage(const RecordedRequest& r, int fallback) {
    const int n = r.queryValue("q_paging").toInt();
    return n > 0 ? n : fallback;
}

// The handlers hold the store by shared pointer, which keeps it alive as long as they are, but the
// back end by reference, so it must outlive them.
void installContractCalls(FakeBackend& b, const std::shared_ptr<BillingStore>& st) {
    b.onHandler("GET", "/api/v1/billing/contract/index", [st, &b](const RecordedRequest& r) {
        const QString user = billingUser(r);
        QList<Json> rows;
        for (const auto& c : st->contracts) {
            if (!ownsProject(user, bq(c, "project_id"))) continue;
            // The search runs on the list row, not on the stored contract, as the client sees that
            // row and its project texts.
            Json row = sample::contractListRow(c);
            if (billingMatches(row, r.queryValue("q_number"))) rows << std::move(row);
        }
        billingSort(rows, r.queryValue("q_type"), r.queryValue("q_order_type"));
        // The page is cut after filtering and sorting, so it sees the whole set of matches. The
        // base address is read at each request, not at registration.
        return ScriptedReply::json(sample::billingOk(
            sample::billingPage(rows, b.baseUrl() + "api/v1/billing/contract/index", billingPageOf(r), billingPerPage(r, 50))));
    });
    b.onShape("GET", "/api/v1/billing/contract/*/edit", [st](const RecordedRequest& r) {
        const Json* c = st->contract(billingId(r, 2));
        if (!c || !ownsProject(billingUser(r), bq(*c, "project_id"))) return billingMissing();
        return ScriptedReply::json(sample::billingOk(sample::contractDetail(*c)));
    });
    // Shared by store and update. The listed text fields change only when the body has them,
    // whereas price, discount and VAT are written each time, so a body without them sets "0.00", 0
    // and 0.
    const auto apply = [st](Json& c, const Json& body) {
        for (const char* key : {"project_id", "number", "status", "contract_date", "start_date", "end_date", "bank_id"})
            if (body.contains(key)) c[key] = body[key];
        // The server keeps dates as "yyyy-MM-dd" and percentages whole.
        for (const char* key : {"contract_date", "start_date", "end_date"}) {
            // "05-03-2026" becomes "2026-03-05". A date already in the stored form does not fit
            // this pattern, so it is left as it is.
            const QDate d = QDate::fromString(bq(c, key), "dd-MM-yyyy");
            if (d.isValid()) c[key] = bs(d.toString("yyyy-MM-dd"));
        }
        // The body carries the price as a number, but the row keeps it as text.
        c["pln_price"] = bs(moneyTextOf(body.value("pln_price", Json())));
        c["discount"] = wholeOf(body.value("discount", Json()));
        c["vat"] = wholeOf(body.value("vat", Json()));
        c["updated_at"] = bs(billingNow());
    };
    b.onHandler("POST", "/api/v1/billing/contract/store", [st, apply](const RecordedRequest& r) {
        if (!r.json.is_object() || bq(r.json, "number").isEmpty() || bq(r.json, "project_id").isEmpty())
            return billingRefused("The number and project fields are required.", 422);
        // Starts from a sample contract so that fields the form does not send are still there. Its
        // items are emptied, as lines are added by their own call.
        Json c = sample::billingContracts().first();
        c["id"] = bs(st->newId("c-"));
        c["items"] = Json::array();
        c["created_by"] = c["updated_by"] = bs(billingUser(r));
        // This stamp starts the 72 hours in which items may change; `apply` leaves it alone, so
        // later updates do not restart them.
        c["created_at"] = bs(billingNow());
        apply(c, r.json);
        st->contracts.prepend(std::move(c));
        return billingDone();
    });
    b.onShape("PUT", "/api/v1/billing/contract/*/update", [st, apply](const RecordedRequest& r) {
        Json* c = st->contract(billingId(r, 2));
        if (!c) return billingMissing();
        // Changes the row in place, so the id, items and creation stamp survive an update.
        apply(*c, r.json);
        return billingDone();
    });
    b.onShape("DELETE", "/api/v1/billing/contract/*/delete", [st](const RecordedRequest& r) {
        // The right is checked before the id, so an account without it gets 403 even for a
        // contract that does not exist.
        if (!mayDecide(billingUser(r))) return billingRefused("Unauthorized", 403);
        const QString id = billingId(r, 2);
        const auto before = st->contracts.size();
        st->contracts.removeIf([&](const Json& c) { return bq(c, "id") == id; });
        // The list's size before and after tells whether the id was there. Invoices of a deleted
        // contract stay.
        return st->contracts.size() < before ? billingDone() : billingMissing();
    });
    // Items change only in a contract's first 72 hours.
    const auto itemsOpen = [](const Json& c) {
        // The age in seconds must be below 259200, so exactly 72 hours is already closed. A stamp
        // that cannot be parsed also counts as closed.
        const auto made = qb::parseIsoDateTime(bs(bq(c, "created_at")));
        return made && made->secsTo(QDateTime::currentDateTimeUtc()) < 72 * 3600;
    };
    b.onShape("POST", "/api/v1/billing/contract/item/*/store", [st, itemsOpen](const RecordedRequest& r) {
        Json* c = st->contract(billingId(r, 3));
        if (!c) return billingMissing();
        // The time limit is checked before the body, so a late request gets this refusal even when
        // its item is wrong as well.
        if (!itemsOpen(*c)) return billingRefused("Items can no longer be changed after 72 hours.", 403);
        const Json* item = st->item(bq(r.json, "billing_item_id"));
        if (!item) return billingRefused("The billing item field is required.", 422);
        // A harvest line is fixed by the contract: quantity 1, the billing item's "desc" as its
        // unit, and the contract's price. Any other type takes all three from the body and is
        // stored as "Maintenance".
        const bool harvest = bq(r.json, "type") == u"Harvest";
        // The body's quantity is cut to a whole number, so 2.5 is stored as "2".
        const QString qty = harvest ? QStringLiteral("1") : QString::number(wholeOf(r.json.value("qty", Json())));
        const QString unit = harvest ? bq(*item, "desc") : bq(r.json, "unit");
        const QString price = harvest ? bq(*c, "pln_price") : moneyTextOf(r.json.value("price", Json()));
        (*c)["items"].push_back(sample::contractItem(st->newId("ci-"), *c, bq(*item, "id"),
                                                     harvest ? "Harvest" : "Maintenance", qty, unit, price));
        return billingDone();
    });
    b.onShape("DELETE", "/api/v1/billing/contract/item/*/*/delete", [st, itemsOpen](const RecordedRequest& r) {
        Json* c = st->contract(billingId(r, 3));
        if (!c) return billingMissing();
        if (!itemsOpen(*c)) return billingRefused("Items can no longer be changed after 72 hours.", 403);
        // This path has two ids: the contract in segment 3 and the item in segment 4.
        const std::string item = bs(billingId(r, 4));
        Json& rows = (*c)["items"];
        for (auto it = rows.begin(); it != rows.end(); ++it)
            if ((*it)["id"] == item) {
                // Erasing invalidates the iterator, so the loop must be left at once.
                rows.erase(it);
                return billingDone();
            }
        return billingMissing();
    });
}

// The invoice's totals, its payments' sum and its status after a change of lines or payments.
void billingRetotal(Json& inv) {
    // Must come first, since both amounts compared below are read from what it writes.
    sample::totalInvoice(inv);
    const auto total = qb::Money::parse(bq(inv, "total")).value_or(qb::Money());
    // The sum may be null instead of text, for which an empty optional is passed; it then counts
    // as zero.
    const auto paid = qb::Money::ofText(inv["payments_sum_amount"].is_string()
                                            ? std::optional<QString>(bq(inv, "payments_sum_amount"))
                                            : std::nullopt)
                          .value_or(qb::Money());
    // An invoice without lines is never "Paid". Without that test a new invoice with a zero total
    // would pass, because 0 paid is not less than 0 due.
    inv["status"] = !inv["items"].empty() && paid >= total ? "Paid" : "Unpaid";
}

void installInvoiceCalls(FakeBackend& b, const std::shared_ptr<BillingStore>& st) {
    b.onHandler("GET", "/api/v1/billing/invoice/index", [st, &b](const RecordedRequest& r) {
        const QString user = billingUser(r);
        // Anything but "true" means the normal list.
        const bool inBin = r.queryValue("q_cancelled") == u"true";
        const QString contractNo = r.queryValue("q_contract");
        const QString status = r.queryValue("q_status");
        QList<Json> rows;
        for (const auto& inv : st->invoices) {
            if (!ownsProject(user, bq(inv, "project_id"))) continue;
            // Serves both lists with one test: the row is skipped unless its place in the bin
            // matches the list asked for.
            if (st->bin.contains(bq(inv, "id")) != inBin) continue;
            if (!status.isEmpty() && bq(inv, "status") != status) continue;
            // The row is built before the contract filter because the contract's number is joined
            // in from the contracts here; the stored invoice has just its id.
            Json row = sample::invoiceListRow(inv, st->contracts);
            if (!contractNo.isEmpty() && (!row["contract"].is_object() || bq(row["contract"], "number") != contractNo))
                continue;
            if (billingMatches(row, r.queryValue("q_project_no"))) rows << std::move(row);
        }
        // The sort parameters have other names here than in the contract list, which uses "q_type"
        // and "q_order_type".
        billingSort(rows, r.queryValue("q_order_by"), r.queryValue("q_order_by_type"));
        return ScriptedReply::json(sample::billingOk(
            sample::billingPage(rows, b.baseUrl() + "api/v1/billing/invoice/index", billingPageOf(r), billingPerPage(r, 50))));
    });
    b.onShape("GET", "/api/v1/billing/invoice/*/edit", [st](const RecordedRequest& r) {
        const Json* inv = st->invoice(billingId(r, 2));
        if (!inv || !ownsProject(billingUser(r), bq(*inv, "project_id"))) return billingMissing();
        return ScriptedReply::json(
            sample::billingOk(sample::invoiceDetail(*inv, st->contracts, st->bin.contains(bq(*inv, "id")))));
    });
    b.onHandler("POST", "/api/v1/billing/invoice/store", [st](const RecordedRequest& r) {
        const Json& body = r.json;
        if (!body.is_object() || bq(body, "date").isEmpty()) return billingRefused("The date field is required.", 422);
        // The form sends its dates as it shows them ("05 March 2026"); they are kept as dates.
        const QDate date = billingFormDate(bq(body, "date"));
        if (!date.isValid()) return billingRefused("The date is not a valid date.", 422);
        const QString dueText = bq(body, "due_date");
        const QDate due = billingFormDate(dueText);
        // The due date may be left out and is then stored as null, but text that cannot be read is
        // refused instead of being dropped silently.
        if (!dueText.isEmpty() && !due.isValid()) return billingRefused("The due date is not a valid date.", 422);
        const QString contractId = bq(body, "billing_project_contract_id");
        // The fourth sample invoice is the template. What is not set below, its lines and payments
        // included, stays as in that sample.
        Json inv = sample::billingInvoices().at(3);
        const QString id = st->newId("inv-");
        const QDate today = QDate::currentDate();
        inv["id"] = bs(id);
        inv["project_id"] = body.value("project_id", Json(""));
        inv["billing_project_contract_id"] = contractId.isEmpty() ? Json(nullptr) : Json(bs(contractId));
        // Cutting "inv-" off the id leaves its number: "inv-7001" with a contract in March 2026
        // gives "INV/RENT/2026/03/7001", and without one "INV/2026/03/7001". The month is today's,
        // not that of the invoice date.
        inv["number"] = bs(QStringLiteral("INV/%1%2/%3").arg(contractId.isEmpty() ? "" : "RENT/", today.toString("yyyy/MM"), id.mid(4)));
        inv["date"] = bs(date.toString(Qt::ISODate));
        inv["due_date"] = due.isValid() ? Json(bs(due.toString(Qt::ISODate))) : Json(nullptr);
        inv["vat_percent"] = wholeOf(body.value("vat_percent", Json()));
        inv["discount"] = wholeOf(body.value("discount", Json()));
        // Without a known contract the template's price stays.
        if (const Json* c = st->contract(contractId)) inv["pln_price"] = (*c)["pln_price"];
        inv["banks_id"] = body.value("banks_id", Json::array());
        inv["created_by"] = inv["updated_by"] = bs(billingUser(r));
        inv["created_at"] = inv["updated_at"] = bs(billingNow());
        billingRetotal(inv);
        // Copied out before `inv` is moved into the list. The reply gives the new id, which the
        // call that stores the invoice's lines needs in its path.
        Json data{{"id", inv["id"]},           {"created_by", inv["created_by"]}, {"number", inv["number"]},
                  {"project_id", inv["project_id"]}, {"date", inv["date"]},       {"due_date", inv["due_date"]},
                  {"vat_percent", inv["vat_percent"]}, {"discount", inv["discount"]},
                  {"billing_project_contract_id", inv["billing_project_contract_id"]}};
        st->invoices.prepend(std::move(inv));
        return ScriptedReply::json(sample::billingOk(std::move(data)));
    });
    b.onShape("POST", "/api/v1/billing/invoice/item/*/multiple/store", [st](const RecordedRequest& r) {
        Json* inv = st->invoice(billingId(r, 3));
        if (!inv) return billingMissing();
        for (const auto& line : r.json.value("items", Json::array())) {
            // Quantity and price are both cut to whole numbers here, so a price of 1500.75 is
            // stored as "1500.00".
            const QString qty = QString::number(wholeOf(line.value("qty", Json())));
            const QString price = QString::number(wholeOf(line.value("price", Json()))) + ".00";
            (*inv)["items"].push_back(
                sample::invoiceLine(st->newId("il-"), *inv, bq(line, "billing_item_id"), qty, bq(line, "unit"), price));
        }
        // Once after the loop is enough, since nothing reads the totals between two lines.
        billingRetotal(*inv);
        return billingDone();
    });
    // Unknown ids are passed over, so the bin gains no id without an invoice. Cancelling twice
    // changes nothing, as the bin is a set.
    const auto cancel = [st](const QStringList& ids) {
        for (const auto& id : ids)
            if (st->invoice(id)) st->bin.insert(id);
    };
    // The ids leave the bin as well, so it does not keep entries for invoices that are gone.
    const auto remove = [st](const QStringList& ids) {
        st->invoices.removeIf([&](const Json& inv) { return ids.contains(bq(inv, "id")); });
        for (const auto& id : ids) st->bin.remove(id);
    };
    // A missing "selected" gives an empty list, and entries that are not text are skipped.
    const auto selectionOf = [](const RecordedRequest& r) {
        QStringList ids;
        for (const auto& id : r.json.value("selected", Json::array()))
            if (id.is_string()) ids << QString::fromStdString(id.get<std::string>());
        return ids;
    };
    // A GET that changes state: the address alone cancels the invoice.
    b.onShape("GET", "/api/v1/billing/invoice/*/cancel", [st, cancel](const RecordedRequest& r) {
        if (!mayDecide(billingUser(r))) return billingRefused("Unauthorized", 403);
        if (!st->invoice(billingId(r, 2))) return billingMissing();
        cancel({billingId(r, 2)});
        return billingDone();
    });
    b.onShape("DELETE", "/api/v1/billing/invoice/*/delete", [st, remove](const RecordedRequest& r) {
        if (!mayDecide(billingUser(r))) return billingRefused("Unauthorized", 403);
        if (!st->invoice(billingId(r, 2))) return billingMissing();
        remove({billingId(r, 2)});
        return billingDone();
    });
    // Unlike the single delete, this answers success even when the selection is empty or some ids
    // are unknown.
    b.onHandler("DELETE", "/api/v1/billing/invoice/delete_selected", [remove, selectionOf](const RecordedRequest& r) {
        if (!mayDecide(billingUser(r))) return billingRefused("Unauthorized", 403);
        remove(selectionOf(r));
        return billingDone();
    });
    b.onHandler("POST", "/api/v1/billing/invoice/cancel_selected", [cancel, selectionOf](const RecordedRequest& r) {
        if (!mayDecide(billingUser(r))) return billingRefused("Unauthorized", 403);
        cancel(selectionOf(r));
        return billingDone();
    });
    // The address is made as the reply goes out: the demo's port is known only then.
    b.onShape("GET", "/api/v1/billing/invoice/*/print", [st, &b](const RecordedRequest& r) {
        // The id is escaped into the file name "invoice-<id>.pdf", and the handler for
        // "/storage/billing/" takes it apart again, so the two must agree on the form.
        const Json* inv = st->invoice(billingId(r, 2));
        if (!inv) return billingMissing();
        return ScriptedReply::json(sample::billingOk(
            bs(b.baseUrl() + "storage/billing/invoice-" + QString::fromLatin1(QUrl::toPercentEncoding(bq(*inv, "id"))) + ".pdf")));
    });
    b.onPrefix("GET", "/storage/billing/", [st](const RecordedRequest& r) {
        ScriptedReply file;
        file.contentType = "application/pdf";
        // For "invoice-inv-1.pdf", dropping the last 4 characters and then the first 8 leaves
        // "inv-1".
        const QString id = QUrl::fromPercentEncoding(r.path.section(u'/', -1).toUtf8()).chopped(4).mid(8);
        const Json* inv = st->invoice(id);
        // An unknown id still gets a PDF, with a general title and no total.
        file.body = demomedia::pdf(inv ? bq(*inv, "number") : QStringLiteral("Invoice"),
                                   inv ? QStringLiteral("Total IDR %1").arg(bq(*inv, "total")) : QString());
        return file;
    });
    b.onShape("POST", "/api/v1/billing/invoice/payment/*/store", [st](const RecordedRequest& r) {
        if (!mayDecide(billingUser(r))) return billingRefused("Unauthorized", 403);
        Json* inv = st->invoice(billingId(r, 3));
        if (!inv) return billingMissing();
        (*inv)["payments"].push_back(sample::invoicePayment(st->newId("pay-"), *inv, bq(r.json, "date"),
                                                            moneyTextOf(r.json.value("amount", Json())),
                                                            bq(r.json, "bank_account_id")));
        // The reference is taken after the append, because growing the array may move its
        // elements.
        Json& p = (*inv)["payments"].back();
        for (const char* key : {"provider", "account_name", "account_number"}) p[key] = r.json.value(key, Json(""));
        // The new payment may cover the rest of the total, and this is what turns the status to
        // "Paid".
        billingRetotal(*inv);
        return billingDone();
    });
}

void installConfirmationCalls(FakeBackend& b, const std::shared_ptr<BillingStore>& st) {
    // Takes a multipart form instead of JSON. A confirmation is a claim, not a payment: the
    // invoice's totals and status are left untouched here.
    b.onShape("POST", "/api/v1/billing/invoice/payment/confirmation/*/store", [st, &b](const RecordedRequest& r) {
        Json* inv = st->invoice(billingId(r, 4));
        if (!inv) return billingMissing();
        QStringList urls;
        for (const auto& part : r.parts) {
            if (part.name != u"images[]") continue;
            // The fresh id keeps two uploads of the same file name apart. The escaped path is the
            // key, and the download handler looks it up by the request's path unchanged.
            const QString path = "/storage/payment/" + st->newId("r-") + "-" + QString::fromLatin1(QUrl::toPercentEncoding(part.fileName));
            st->uploads.insert(path, part.body);
            // The base address ends in a slash, so the path's leading one is dropped.
            urls << b.baseUrl() + path.mid(1);
        }
        Json pc = sample::paymentConfirmation(st->newId("pc-"), *inv, "Open", r.formValue("amount"),
                                              r.formValue("bank_account_id"), urls);
        for (const char* key : {"date", "provider", "account_name", "account_number", "desc"})
            pc[key] = bs(r.formValue(QString::fromLatin1(key)));
        // Replaces the "Open" passed above with the status the form sent.
        pc["status"] = bs(r.formValue("status"));
        pc["created_at"] = pc["updated_at"] = bs(billingNow());
        (*inv)["payment_confirmations"].push_back(std::move(pc));
        return ScriptedReply::json(Json{{"status", true}, {"message", "Payment confirmation has been uploaded"}});
    });
    b.onPrefix("GET", "/storage/payment/", [st](const RecordedRequest& r) {
        ScriptedReply file;
        const QString name = r.path.section(u'/', -1);
        // Uploaded bytes come first. Any other name gets a generated receipt, a PDF or a picture
        // by its ending, so receipt addresses that were never uploaded still open.
        if (st->uploads.contains(r.path)) {
            file.body = st->uploads.value(r.path);
            // The type is judged from the name alone; anything but a PDF is sent as plain bytes.
            file.contentType = name.endsWith(u".pdf", Qt::CaseInsensitive) ? "application/pdf" : "application/octet-stream";
        } else if (name.endsWith(u".pdf", Qt::CaseInsensitive)) {
            file.body = demomedia::pdf(QStringLiteral("Transfer receipt"), name);
            file.contentType = "application/pdf";
        } else {
            file.body = demomedia::picture(QColor(40, 110, 170), QStringLiteral("Transfer receipt"));
            file.contentType = "image/png";
        }
        return file;
    });
    // Shared by confirm and fail, which differ only in the status text. The present status is not
    // looked at, so a later decision replaces an earlier one, and no payment is recorded by it.
    const auto decide = [st](const RecordedRequest& r, const char* status) {
        if (!mayDecide(billingUser(r))) return billingRefused("Unauthorized", 403);
        Json* inv = st->invoice(billingId(r, 4));
        if (!inv) return billingMissing();
        // The invoice id is segment 4 and the confirmation id segment 5; the search stays within
        // that one invoice.
        const std::string pc = bs(billingId(r, 5));
        for (auto& c : (*inv)["payment_confirmations"])
            if (c["id"] == pc) {
                c["status"] = status;
                c["updated_at"] = bs(billingNow());
                return billingDone();
            }
        return billingMissing();
    };
    b.onShape("GET", "/api/v1/billing/invoice/payment/confirmation/*/*/confirm",
              [decide](const RecordedRequest& r) { return decide(r, "Confirm"); });
    b.onShape("GET", "/api/v1/billing/invoice/payment/confirmation/*/*/fail",
              [decide](const RecordedRequest& r) { return decide(r, "Fail"); });
}

// The reference tables the settings keep: bank accounts, billing items and categories.
void installReferenceCalls(FakeBackend& b, const std::shared_ptr<BillingStore>& st) {
    b.onHandler("GET", "/api/v1/bank_account/index", [st, &b](const RecordedRequest& r) {
        return ScriptedReply::json(sample::billingOk(
            sample::billingPage(st->banks, b.baseUrl() + "api/v1/bank_account/index", billingPageOf(r), billingPerPage(r, 50))));
    });
    // The settings keep the bank accounts: form writes of the six fields.
    const auto fillBank = [](Json& row, const RecordedRequest& r) {
        for (const char* key : {"provider", "branch", "name", "number", "status", "desc"})
            row[key] = bs(r.formValue(key));
        row["updated_at"] = bs(billingNow());
    };
    b.onHandler("POST", "/api/v1/bank_account/store", [st, fillBank](const RecordedRequest& r) {
        if (r.formValue("provider").trimmed().isEmpty() || r.formValue("number").trimmed().isEmpty())
            return billingRefused("The provider and number fields are required.", 422);
        // The first bank lends the fields the form does not set. Once all banks have been deleted,
        // an empty object is used instead.
        Json row = st->banks.isEmpty() ? Json::object() : st->banks.first();
        row["id"] = bs(st->newId("bank-"));
        row["created_by"] = "1";
        row["updated_by"] = nullptr;
        row["created_at"] = bs(billingNow());
        // Runs after the copy so that the form's values replace those of the borrowed row.
        fillBank(row, r);
        st->banks << std::move(row);
        return billingDone();
    });
    b.onShape("PUT", "/api/v1/bank_account/*/update", [st, fillBank](const RecordedRequest& r) {
        for (auto& row : st->banks)
            if (bq(row, "id") == billingId(r, 1)) {
                fillBank(row, r);
                return billingDone();
            }
        return billingMissing();
    });
    b.onShape("DELETE", "/api/v1/bank_account/*/delete", [st](const RecordedRequest& r) {
        const auto before = st->banks.size();
        // The lambda compares the stored id with the path's; a list of unchanged size means
        // nothing matched.
        st->banks.removeIf([&](const Json& row) { return bq(row, "id") == billingId(r, 1); });
        return st->banks.size() < before ? billingDone() : billingMissing();
    });
    b.onHandler("GET", "/api/v1/billing/item/index", [st, &b](const RecordedRequest& r) {
        QList<Json> rows;
        // Both filters are optional and combine: the category must equal the name exactly, while
        // the name may match any part in any case.
        const QString category = r.queryValue("q_category");
        const QString name = r.queryValue("q_name");
        for (const auto& i : st->items)
            // The picker asks by the category's name, as the item rows carry it.
            if ((category.isEmpty() || (i["category"].is_object() && bq(i["category"], "name") == category)) &&
                (name.isEmpty() || bq(i, "name").contains(name, Qt::CaseInsensitive)))
                rows << i;
        return ScriptedReply::json(sample::billingOk(
            sample::billingPage(rows, b.baseUrl() + "api/v1/billing/item/index", billingPageOf(r), billingPerPage(r, 50))));
    });
    b.onHandler("GET", "/api/v1/billing/item/category/index", [st, &b](const RecordedRequest& r) {
        return ScriptedReply::json(sample::billingOk(sample::billingPage(
            st->categories, b.baseUrl() + "api/v1/billing/item/category/index", billingPageOf(r), billingPerPage(r, 50))));
    });
    // Each item carries its own copy of its category, taken when the item is saved. Renaming or
    // deleting a category later leaves that copy as it was until the item is saved again.
    const auto fillItem = [st](Json& row, const Json& body) {
        for (const char* key : {"name", "desc"}) row[key] = body.value(key, Json(nullptr));
        row["billing_item_category_id"] = body.value("category_id", Json(nullptr));
        // Cleared before the search, so an unknown or missing category id ends as null and not as
        // the previous category.
        row["category"] = nullptr;
        for (const auto& c : st->categories)
            if (c["id"] == row["billing_item_category_id"])
                row["category"] = {{"id", c["id"]}, {"name", c["name"]}, {"desc", c["desc"]}};
        row["updated_at"] = bs(billingNow());
    };
    b.onHandler("POST", "/api/v1/billing/item/store", [st, fillItem](const RecordedRequest& r) {
        if (bq(r.json, "name").isEmpty()) return billingRefused("The name field is required.", 422);
        Json row = st->items.first();
        row["id"] = bs(st->newId("bi-"));
        row["created_at"] = bs(billingNow());
        // Comes after the id and creation stamp and replaces the name, description and category
        // copied from the first item.
        fillItem(row, r.json);
        st->items << std::move(row);
        return billingDone();
    });
    b.onShape("PUT", "/api/v1/billing/item/*/update", [st, fillItem](const RecordedRequest& r) {
        for (auto& row : st->items)
            if (bq(row, "id") == billingId(r, 2)) {
                fillItem(row, r.json);
                return billingDone();
            }
        return billingMissing();
    });
    b.onShape("DELETE", "/api/v1/billing/item/*/delete", [st](const RecordedRequest& r) {
        const auto before = st->items.size();
        st->items.removeIf([&](const Json& row) { return bq(row, "id") == billingId(r, 2); });
        return st->items.size() < before ? billingDone() : billingMissing();
    });
    b.onHandler("POST", "/api/v1/billing/item/category/store", [st](const RecordedRequest& r) {
        if (bq(r.json, "name").isEmpty()) return billingRefused("The name field is required.", 422);
        Json row = st->categories.first();
        row["id"] = bs(st->newId("cat-"));
        // Reading the key directly from the const body relies on the check above, which has shown
        // that a name is there.
        row["name"] = r.json["name"];
        row["desc"] = r.json.value("desc", Json(nullptr));
        row["created_at"] = row["updated_at"] = bs(billingNow());
        st->categories << std::move(row);
        return billingDone();
    });
    b.onShape("PUT", "/api/v1/billing/item/category/*/update", [st](const RecordedRequest& r) {
        for (auto& row : st->categories)
            if (bq(row, "id") == billingId(r, 3)) {
                // Fields left out of the body become null; the old values are not kept.
                row["name"] = r.json.value("name", Json(nullptr));
                row["desc"] = r.json.value("desc", Json(nullptr));
                row["updated_at"] = bs(billingNow());
                return billingDone();
            }
        return billingMissing();
    });
    b.onShape("DELETE", "/api/v1/billing/item/category/*/delete", [st](const RecordedRequest& r) {
        const auto before = st->categories.size();
        // Only the category's row goes. Items that refer to it are not touched.
        st->categories.removeIf([&](const Json& row) { return bq(row, "id") == billingId(r, 3); });
        return st->categories.size() < before ? billingDone() : billingMissing();
    });
}

}  // namespace

void installBillingDemo(FakeBackend& backend) {
    // One store per back end: the run's demo keeps its changes, and every test starts afresh.
    const auto st = std::make_shared<BillingStore>();
    // Must run before any request is served, since no handler fills the store itself.
    st->ensure();
    installContractCalls(backend, st);
    installInvoiceCalls(backend, st);
    installConfirmationCalls(backend, st);
    installReferenceCalls(backend, st);
}

QStringList demoEnergySites() {
    QStringList sites;
    // The order of the project ids is kept, and the harvest chart uses a site's position in this
    // list.
    for (const auto& id : sample::projectIds()) sites << bq(sample::billingProject(id), "project_name");
    return sites;
}

void installHarvestChartDemo(FakeBackend& backend) {
    backend.onHandler("GET", "/api/v1/chart/harvest/month", [](const RecordedRequest& r) {
        const QString site = r.queryValue("site_name");
        // "March" and "2026" are joined to "March 2026"; with no day in the pattern the date falls
        // on the 1st, from which the days are counted.
        const QDate first = QDate::fromString(r.queryValue("month") + " " + r.queryValue("year"), "MMMM yyyy");
        // The position serves twice below: it picks the site's size and shifts the weather wave,
        // so that sites do not rise and fall together.
        const int at = int(demoEnergySites().indexOf(site));
        if (at < 0 || !first.isValid()) return ScriptedReply::json(Json{{"success", false}, {"data", nullptr}});
        // A believable month: each day's harvest from the site's size and a weather wave.
        const double size = at == 0 ? 48.0 : 2150.0;
        Json chart = Json::array();
        double sum = 0;
        const QDate today = QDate::currentDate();
        // The wave keeps each past day between half and all of `size`. For the first site on day 1
        // that is 48 × (0.75 + 0.25 × sin 0.9), or 45.40. Nothing is random, so asking again gives
        // the same past days.
        for (int d = 1; d <= first.daysInMonth(); ++d) {
            // Days still to come have harvested nothing yet.
            const double kwh = first.addDays(d - 1) > today ? 0.0
                                                            : std::round(size * (0.75 + 0.25 * std::sin(d * 0.9 + at)) * 100.0) / 100.0;
            sum += kwh;
            // The ratio scales the day's share of `size` to at most 4.2: 45.40 of 48 gives 3.97,
            // and a day still to come gives 0.
            chart.push_back({{"dateTime", bs(first.addDays(d - 1).toString("yyyy-MM-dd"))},
                             {"harvestRatio", std::round(kwh / size * 4.2 * 100.0) / 100.0},
                             {"dataKwh", kwh}});
        }
        // The sum is rounded again because adding doubles leaves stray digits. The header's ratio
        // is a constant and does not follow from the days.
        return ScriptedReply::json(Json{{"success", true},
                                        {"data", {{"header", {{"harvest_ratio", 3.9}, {"sum_harvest", std::round(sum * 100) / 100}}},
                                                  {"chart", std::move(chart)}}}});
    });
}
