// The demo back end as scripts/run starts it, tried as a new user would: an invoice made for a
// contract shows in its statement, and what the demo serves agrees with itself (pictures that
// load from the demo's own address, contracts with months left, bids whose VAT is their rate).
#include "patience.h"
#include "finance_fixture.h"

#include "await_task.h"
#include "demo_servers.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_view.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/form_invoice_view.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_form_sections.h"
#include "platform/call_frame.h"
#include "platform/money.h"
#include "presentation/finance/controllers/billing_lists.h"
#include "presentation/finance/controllers/finance_contract_detail_state.h"
#include "presentation/finance/controllers/finance_contract_form_state.h"
#include "presentation/finance/controllers/finance_invoice_form_state.h"
#include "presentation/finance/controllers/finance_payment_state.h"
#include "presentation/crm/controllers/survey_sub_categories.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QImage>
#include <QLocale>
#include <QSet>

using qb::Json;
using namespace financefixture;

namespace {

// Blocks until the transfer ends and gives the reply as it came, whatever its status, or nothing
// if there was none. The prefix is left empty because callers pass the full address.
std::optional<qb::RawReply> fetchRaw(const QString& url) {
    return awaitTask(qb::CallFrame::transfer(qb::CallFrame(url, {.prefix = QString()}), qb::Request::get("")));
}

// Gives null when there is no reply or the status is not 200, and a discarded value when the body
// is not JSON, since parsing is told not to throw. An is_object() check catches both.
Json fetchJson(const QString& url) {
    const auto raw = fetchRaw(url);
    if (!raw || raw->status != 200) return nullptr;
    return Json::parse(raw->body.toStdString(), nullptr, false);
}

// Every text of `j` that is an address.
void collectUrls(const Json& j, QSet<QString>& out) {
    // Goes down through arrays and objects alike; iterating an object visits its values, not its
    // keys. The set drops addresses that several records share.
    if (j.is_string()) {
        const QString s = QString::fromStdString(j.get<std::string>());
        if (s.startsWith(u"http://") || s.startsWith(u"https://")) out << s;
    } else if (j.is_structured()) {
        for (const auto& v : j) collectUrls(v, out);
    }
}

// Looks only at the path, so a query does not matter: "/a/roof.JPG?v=2" gives "jpg". A path
// without a dot comes back whole from section() and matches no kind.
bool namesAPicture(const QString& url) {
    static const QStringList kinds{"jpg", "jpeg", "png", "webp", "gif", "bmp"};
    return kinds.contains(QUrl(url).path().section('.', -1).toLower());
}

// An absent key, a null, a number and a record that is no object all give an empty text, so a
// caller cannot tell a missing field from an empty one.
std::string textOf(const Json& record, const char* key) {
    const Json v = record.is_object() ? record.value(key, Json(nullptr)) : Json(nullptr);
    return v.is_string() ? v.get<std::string>() : std::string();
}

// A survey picture as the building page files it.
struct FiledPicture {
    // The progress test fills both fields through textOf, so a picture without a category carries
    // an empty text here and not an empty optional.
    std::optional<QString> category;
    std::optional<QString> categorySub;
};

// Unlike fetchJson it does not look at the status, because tests also read the body of a refusal.
// No reply at all gives null.
Json sendJson(const QString& url, qb::Request request) {
    const auto raw = awaitTask(qb::CallFrame::transfer(qb::CallFrame(url, {.prefix = QString()}), std::move(request)));
    return raw ? Json::parse(raw->body.toStdString(), nullptr, false) : Json();
}

// Changes only the saved token, which is enough for direct requests. Tests that drive the app's
// screens use signIn, which also sets the role.
void signInToDemo(const char* slug) {
    CacheManager().saveToken(QString("demo-token-") + slug, QString(slug) + "@demo.quorbit.test");
}

// Amounts arrive as text or as numbers. A number is turned back into its JSON text so that both go
// through one parser. A missing or unreadable amount becomes the default Money, the same value the
// sums below start from. The record must be an object, as value() throws on anything else.
qb::Money moneyOf(const Json& record, const char* key) {
    const Json v = record.value(key, Json(nullptr));
    const QString text = v.is_string() ? QString::fromStdString(v.get<std::string>()) : v.is_number() ? QString::fromStdString(v.dump()) : QString();
    return qb::Money::parse(text).value_or(qb::Money());
}

}  // namespace

// Each test gets its own demo servers, so what one test stores does not reach the next. Some tests
// drive the finance controller as the screens do; the others send requests straight to the demo
// and compare its replies with each other. Many loops run over whatever the demo lists, so they
// come with a minimum count that keeps an empty list from passing.
class DemoStoryTest : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoServers> demo;

    static QWidget* top() { return qb::Navigator::instance().currentWidget(); }
    void signIn(const char* slug, const char* role) {
        CacheManager().saveToken(QString("demo-token-") + slug, QString(slug) + "@demo.quorbit.test");
        signInAs(QString::fromLatin1(role));
    }
    // Going home first clears the page stack, so the finance page is entered anew for the account
    // just signed in. Gives null when no controller is registered or it does not come to rest.
    FinanceController* openFinance() {
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        nav.toNamed("/finance");
        auto* c = qb::Registry::instance().find<FinanceController>();
        return c && Rig::idle(c) ? c : nullptr;
    }
    // The contract page's load as the page starts it, over.
    static bool openContract(FinanceController* c, const QString& id) {
        // The end of the task is not taken as the end of loading: the contract's detail and the
        // invoice list have separate flags, and both must be down within 5000 ms. Returns false
        // otherwise.
        awaitTask(c->initBillingContractDetail(id));
        return qbtest::waitFor([c] { return !c->contract().isLoadingDetail() && !c->lists().isLoadingInvoice(); }, 5000);
    }
    // A set, so that the ids before and after a save can be subtracted to find the new invoice.
    static QSet<QString> contractInvoiceIds(FinanceController* c) {
        QSet<QString> ids;
        for (const auto& row : c->contract().contractInvoices()) ids << row.id.value_or(QString());
        return ids;
    }
    // The ids of every row of a paged demo list, page after page.
    QStringList pagedIds(const QString& path) {
        QStringList ids;
        // A path that already has a query, such as "index?q_role=admin", takes the page number
        // after "&", a bare one after "?".
        const QString joint = path.contains(u'?') ? QStringLiteral("&") : QStringLiteral("?");
        for (int page = 1, last = 1; page <= last; ++page) {
            const Json reply = fetchJson(demo->backend.baseUrl() + path + joint + "page=" + QString::number(page));
            const Json& data = reply.value("data", Json(nullptr));
            if (!data.is_object()) break;
            // The first page is always asked for, and each reply then sets the end: a last_page of
            // 3 leads to pages 1, 2 and 3. A reply without meta counts as the last page.
            last = data.value("meta", Json::object()).value("last_page", 1);
            for (const Json& row : data.value("data", Json::array())) ids << QString::fromStdString(textOf(row, "id"));
        }
        return ids;
    }
    QStringList everyBid() {
        // The general index and the four stage lists may name the same bid, so duplicates are
        // removed; the first occurrence keeps its place.
        QStringList bids = pagedIds("api/v1/bid/index");
        for (const char* stage : {"offer", "revised", "rejected", "approval"}) bids << pagedIds(QStringLiteral("api/v1/bid/%1/index").arg(stage));
        bids.removeDuplicates();
        return bids;
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() {
        resetApp();
        demo = std::make_unique<DemoServers>();
        // The servers have to run before their addresses can be read, and the addresses have to be
        // in the environment before the reload below picks them up.
        QVERIFY(demo->start());
        qputenv("QUORBIT_URL_APPS", demo->backend.baseUrl().toUtf8());
        qputenv("QUORBIT_URL_SYSTEM_DATA", demo->systemData.baseUrl().toUtf8());
        qputenv("QUORBIT_URL_SYSTEM_DATA_LIVE", demo->systemDataLive.baseUrl().toUtf8());
        ConfigEnvironments::reload();
        // Shortens the alerts' timings so that they do not slow the test; cleanup sets 3000 and
        // 1000 again.
        AlertVeltaro::instance().setTimings(1, 1);
    }
    void cleanup() {
        // The app is reset while the servers still run, so no page is left calling a server that
        // has gone.
        resetApp();
        demo.reset();
        CacheManager().removeAccessToken();
        qunsetenv("QUORBIT_URL_SYSTEM_DATA");
        qunsetenv("QUORBIT_URL_SYSTEM_DATA_LIVE");
        AlertVeltaro::instance().setTimings(3000, 1000);
    }

    // The same story runs for two accounts, since both the token and the role change with the row.
    void invoiceWithAMaintenanceLineShowsInTheStatement_data() {
        QTest::addColumn<QByteArray>("slug");
        QTest::addColumn<QByteArray>("role");
        QTest::newRow("finance") << QByteArray("finance") << QByteArray("Finance");
        QTest::newRow("administrator") << QByteArray("administrator") << QByteArray("Administrator");
    }
    void invoiceWithAMaintenanceLineShowsInTheStatement() {
        QFETCH(QByteArray, slug);
        QFETCH(QByteArray, role);
        signIn(slug.constData(), role.constData());
        FinanceController* c = openFinance();
        QVERIFY(c);
        QVERIFY(openContract(c, "c-1"));
        const QSet<QString> before = contractInvoiceIds(c);
        // An empty set would mean that the list had not loaded, and every old invoice would then
        // look new in the subtraction below.
        QVERIFY(!before.isEmpty());

        c->addContractInvoice();
        QTRY_VERIFY(qobject_cast<FormInvoiceView*>(top()));
        // The English locale is fixed so that the month name does not follow the machine's
        // language: a date reads like "05 March 2026".
        const QString today = QLocale(QLocale::English).toString(QDate::currentDate(), "dd MMMM yyyy");
        c->invoiceForm().invoiceDateField.current()->setText(today);
        c->invoiceForm().dueDateField.current()->setText(today);
        // Discount and VAT are fields of the contract form state, not of the invoice form state,
        // though they belong to this invoice. A discount of 0 keeps the expected total simple.
        c->contractForm().discountField.current()->setText("0");
        c->contractForm().vatField.current()->setText("11");
        // "Detail Item" offers the maintenance items.
        invoiceform::openDetailItem(*c);
        // The items are loaded after the dialog is asked for, so the picker is used only once that
        // load is over.
        QTRY_VERIFY(!c->contract().isLoadingBillingItem());
        QStringList offered;
        for (const auto& item : c->contract().billingItemList()) offered << item.name.value_or(QString());
        // The order matters as well as the names: choose(0) below takes the first, and the stored
        // line is later expected to carry that item's id, bi-2.
        QCOMPARE(offered, QStringList({"Panel Cleaning", "Inverter Service"}));
        auto* picker = top()->findChild<DropdownVeltaro*>("detailItemPicker");
        QVERIFY(picker);
        picker->choose(0);
        c->contract().itemQtyField.current()->setText("2");
        // The dot groups thousands here, so this is 150000 and not 150.
        c->contract().itemPriceField.current()->setText("150.000");
        top()->findChild<QAbstractButton*>("dialogFilledButton")->click();
        // Saving must wait until the dialog has put its line into the form, or the invoice would
        // be sent without it.
        QTRY_COMPARE(c->invoiceForm().invoiceItems.size(), qsizetype(1));
        c->goToSaveBillingInvoice();
        // The form leaving the top of the stack is the sign that the save went through.
        QTRY_VERIFY_WITH_TIMEOUT(!qobject_cast<FormInvoiceView*>(top()), 5000);

        // Loads the contract again, so the new id comes from what the demo stored and not from
        // what the form still held.
        QVERIFY(openContract(c, "c-1"));
        const QSet<QString> added = contractInvoiceIds(c) - before;
        QCOMPARE(added.size(), qsizetype(1));
        // Its statement: the one line, 2 x 150.000, with 11 % VAT.
        const Json invoice =
            fetchJson(demo->backend.baseUrl() + "api/v1/billing/invoice/" + *added.begin() + "/edit").value("data", Json(nullptr));
        QVERIFY(invoice.is_object());
        QCOMPARE(invoice["items"].size(), std::size_t(1));
        QCOMPARE(textOf(invoice["items"][0], "billing_item_id"), std::string("bi-2"));
        // 2 x 150000 = 300000, 11 % of that is 33000, together 333000. Both sides go through
        // plain() so that they have the same number of decimals.
        QCOMPARE(moneyOf(invoice, "total").plain(), qb::Money::parse(u"333000")->plain());
    }

    // Each picture of every screen loads from the demo itself.
    void everyPictureAddressAnswersWithAPicture() {
        const QString base = demo->backend.baseUrl();
        QSet<QString> urls;
        // The pages are grouped by account, because each group is asked for with that account's
        // token.
        const struct {
            const char* slug;
            QStringList paths;
        } asked[] = {
            {"administrator",
             {"api/v1/lead/index?page=1", "api/v1/bid/index?page=1", "api/v1/project/approved/index?page=1&q_role=admin",
              "api/v1/project/approved/p-201/show", "api/v1/project/approved/p-207/show", "api/v1/bid/b-101/show", "api/v1/lead/proposal/1977/show",
              "api/v1/lead/building/2041/index", "api/v1/lead/connection/index?q_lead_id=2041", "api/v1/link/index",
              "api/v1/contact/index?q_paging=100", "api/v1/billing/invoice/inv-2/edit", "api/v1/lead/engineer/index"}},
            {"engineer-veltaro",
             {"api/v1/myjob/installation/index?page=1", "api/v1/myjob/installation/1961/edit",
              "api/v1/myjob/installation/1977/edit", "api/v1/myjob/installation/1981/edit"}},
            {"sales", {"api/v1/myjob/survey/2041/edit", "api/v1/myjob/survey/2041/show"}},
        };
        for (const auto& who : asked) {
            CacheManager().saveToken(QString("demo-token-") + who.slug, QString(who.slug) + "@demo.quorbit.test");
            for (const QString& path : who.paths) {
                const Json reply = fetchJson(base + path);
                // A page that does not answer must fail here; otherwise its pictures would just be
                // absent from the set and go unchecked.
                QVERIFY2(reply.is_object(), qPrintable(path));
                collectUrls(reply, urls);
            }
        }
        // The survey building's pictures and the connections' pictures.
        const Json buildings = fetchJson(base + "api/v1/lead/building/2041/index");
        // The building index is not enough: each building's own page is fetched as well, and its
        // addresses join the same set.
        for (const Json& b : buildings["data"]["data"])
            collectUrls(fetchJson(base + "api/v1/lead/building/2041/" + QString::fromStdString(b["id"].get<std::string>()) + "/show"), urls);
        int pictures = 0;
        for (const QString& url : std::as_const(urls)) {
            // Other addresses, such as plain links, are collected too but may point elsewhere;
            // only those that end like a picture are held to the demo's address.
            if (!namesAPicture(url)) continue;
            ++pictures;
            QVERIFY2(url.startsWith(base), qPrintable(url));
            const auto raw = fetchRaw(url);
            QVERIFY2(raw && raw->status == 200, qPrintable(url));
            // Status 200 alone would also let a text page through, so the body has to decode as an
            // image.
            QVERIFY2(!QImage::fromData(raw->body).isNull(), qPrintable(url));
        }
        // Guards against a pass with few or no pictures, for instance if the replies stopped
        // carrying full addresses.
        QVERIFY(pictures > 30);
    }

    void everyContractHasItsProjectAndMonthsLeft() {
        signIn("finance", "Finance");
        FinanceController* c = openFinance();
        QVERIFY(c);
        const QStringList contracts = pagedIds("api/v1/billing/contract/index");
        // The checks sit inside the loop, so a short list would pass without proving much.
        QVERIFY(contracts.size() >= 5);
        for (const QString& id : contracts) {
            QVERIFY(openContract(c, id));
            const auto& contract = c->contract().contractDetail();
            QVERIFY2(!ContractDetailView::heading(contract).trimmed().isEmpty(), qPrintable(id));
            bool ok = false;
            // The text must be a bare number; ok catches a placeholder or a unit, which toInt
            // would otherwise turn into 0.
            const int total = ContractDetailView::billingMonthsText(contract).toInt(&ok);
            QVERIFY2(ok, qPrintable(id));
            // The months left depend on the number of rent invoices loaded with the contract,
            // which is why openContract waits for the invoice list too. The result must lie
            // between 0 and the total.
            const int left = ContractDetailView::monthsLeftText(contract, c->contract().rentInvoiceCount()).toInt();
            QVERIFY2(left >= 0 && left <= total, qPrintable(QStringLiteral("%1: %2 of %3").arg(id).arg(left).arg(total)));
            // Its invoices fall inside its period.
            const Json detail = fetchJson(demo->backend.baseUrl() + "api/v1/billing/contract/" + id + "/edit")["data"];
            const std::string from = textOf(detail, "start_date"), to = textOf(detail, "end_date");
            // The large page size is meant to bring the invoices in one reply, as this loop does
            // not follow pages.
            const Json invoices = fetchJson(demo->backend.baseUrl() + "api/v1/billing/invoice/index?q_paging=1000&q_contract_id=" + id);
            for (const Json& row : invoices["data"]["data"]) {
                // Rows of another contract are skipped, so the period is compared only with this
                // contract's own invoices.
                if (textOf(row, "billing_project_contract_id") != id.toStdString()) continue;
                // The first ten characters are the day, without a time. Dates written year first
                // sort as text just as they do in time, "2026-03-05" before "2026-03-19", so plain
                // string comparison is enough. An invoice without a date gives an empty text and
                // fails.
                const std::string date = textOf(row, "date").substr(0, 10);
                QVERIFY2(date >= from && date <= to, qPrintable(id + " " + QString::fromStdString(date)));
            }
        }
    }

    // A direct project keeps what was sent, and one without contact or name is refused.
    void directProjectStoresOnlyWhatWasSent() {
        CacheManager().saveToken("demo-token-sales", "sales@demo.quorbit.test");
        const QString store = demo->backend.baseUrl() + "api/v1/project/direct/store";
        const auto post = [&](const Json& body) {
            const auto raw = awaitTask(
                qb::CallFrame::transfer(qb::CallFrame(store, {.prefix = QString()}), qb::Request::postJson("", body)));
            return raw ? Json::parse(raw->body.toStdString(), nullptr, false) : Json();
        };
        // Sends each field as an empty text, as a form left blank would. The stored project can
        // then show whether blanks stay blank or get filled with other values.
        Json empty = Json::object();
        for (const char* key : {"contact_id", "contact_address_id", "category", "type", "client_name", "desc", "project_name",
                                "project_date", "project_status", "total_final", "project_no", "capacity", "group_id",
                                "estimated_monthly_bill", "storage_capacity", "project_single", "project_sub", "contract_no",
                                "system_type", "amount_final", "vat"})
            empty[key] = "";
        empty["has_system_data"] = false;
        const Json refused = post(empty);
        // The default is the opposite of what is expected, so a reply without a status fails too.
        // The success check below uses false for the same reason.
        QCOMPARE(refused.value("status", true), false);
        QVERIFY(!textOf(refused, "message").empty());
        // Starts from the blank body and adds only the contact and the name, so these two alone
        // make the difference between refused and stored.
        Json named = empty;
        named["contact_id"] = "ct-u-11";
        named["project_name"] = "Atap Gudang Baru";
        const Json stored = post(named);
        QCOMPARE(stored.value("status", false), true);
        const std::string id = textOf(stored["data"], "id");
        // Reads the project back through its own page rather than trusting the reply to the store
        // call.
        const Json kept = fetchJson(demo->backend.baseUrl() + "api/v1/project/approved/" + QString::fromStdString(id) + "/show")["data"];
        QCOMPARE(textOf(kept, "project_name"), std::string("Atap Gudang Baru"));
        QVERIFY(kept["contact_address"].is_null());
        // The default of -1 makes an absent priority differ from a stored 0.
        QCOMPARE(kept.value("priority", -1), 0);
        QVERIFY(kept["electrical_use"].is_null());
        QVERIFY(kept["price_amount"] == Json("") || kept["price_amount"].is_null());
        // It tops its creator's list, not another customer's.
        const auto firstOf = [&](const char* slug) {
            // Each call signs in as another account, and that account stays signed in afterwards.
            // An empty list gives an empty id, which cannot equal the new project's.
            CacheManager().saveToken(QString("demo-token-") + slug, QString(slug) + "@demo.quorbit.test");
            const Json page = fetchJson(demo->backend.baseUrl() + "api/v1/project/approved/index?page=1&q_role=creator");
            return page["data"]["data"].empty() ? std::string() : textOf(page["data"]["data"][0], "id");
        };
        QCOMPARE(firstOf("sales"), id);
        QVERIFY(firstOf("client") != id);
    }

    // The product overview of every bid and project adds up to its "Gross Amount".
    void everyRecordsProductsAddUpToItsGross() {
        signInToDemo("administrator");
        QStringList records;
        for (const QString& id : everyBid()) records << "api/v1/bid/" + id + "/show";
        for (const QString& id : pagedIds("api/v1/project/approved/index?q_role=admin&q_paging=50"))
            records << "api/v1/project/approved/" + id + "/show";
        // Bids and approved projects share the field names used below, so one loop covers both;
        // the count shows that the lists were really walked to their end.
        QVERIFY(records.size() > 200);
        for (const QString& path : std::as_const(records)) {
            const Json record = fetchJson(demo->backend.baseUrl() + path).value("data", Json(nullptr));
            // Without cost lines the sum would be zero and could match a record whose amounts are
            // missing too.
            QVERIFY2(record.is_object() && record["costs"].is_array() && !record["costs"].empty(), qPrintable(path));
            qb::Money products;
            for (const Json& line : record["costs"]) {
                const qb::Money price = moneyOf(line, "price");
                // The quantity is a whole number, hence the fixed-point value without decimals; a
                // price of 150000 and a qty of 2 must give an amount of 300000.
                const qb::Money amount = *price.times(qb::Fixed<0>::fromUnits(line.value("qty", 0)));
                QVERIFY2(moneyOf(line, "amount") == amount, qPrintable(path + " " + QString::fromStdString(textOf(line, "id"))));
                products = *products.plus(amount);
            }
            // amount_final is the sum after discount, so the discount is added back: 900000 +
            // 100000 gives a gross of 1000000, which the lines and price_amount must both equal.
            const qb::Money gross = *moneyOf(record, "amount_final").plus(moneyOf(record, "discount_amount"));
            QVERIFY2(products == gross, qPrintable(path + ": " + products.plain() + " of " + gross.plain()));
            QCOMPARE(moneyOf(record, "price_amount").plain(), gross.plain());
        }
    }

    // The invoice form sends its dates as it shows them; the new invoice keeps them as dates.
    void aNewInvoiceKeepsTheDatesTheFormSent() {
        signInToDemo("finance");
        const QString base = demo->backend.baseUrl();
        Json stored = sendJson(base + "api/v1/billing/invoice/store",
                                     qb::Request::postJson("", Json{{"project_id", "p-201"}, {"billing_project_contract_id", "c-1"},
                                                                    {"date", "05 March 2026"}, {"due_date", "19 March 2026"},
                                                                    {"vat_percent", 11}, {"discount", 0}, {"banks_id", Json::array()}}));
        QCOMPARE(stored.value("status", false), true);
        const QString id = QString::fromStdString(textOf(stored["data"], "id"));
        const Json invoice = fetchJson(base + "api/v1/billing/invoice/" + id + "/edit").value("data", Json(nullptr));
        // "05 March 2026" as sent must come back as "2026-03-05", the form in which the contract
        // test compares dates.
        QCOMPARE(textOf(invoice, "date"), std::string("2026-03-05"));
        // No items were sent, so the subtotal has to be zero.
        QCOMPARE(moneyOf(invoice, "sub_total").plain(), QString("0.00"));
        QCOMPARE(textOf(invoice, "due_date"), std::string("2026-03-19"));
        const Json refused = sendJson(base + "api/v1/billing/invoice/store",
                                      qb::Request::postJson("", Json{{"project_id", "p-201"}, {"date", "Maret 5"}}));
        QCOMPARE(refused.value("status", true), false);
    }

    // A building's listed progress is what its page works out from its sections.
    void everySurveyBuildingListsTheProgressOfItsSections() {
        signInToDemo("administrator");
        const QString base = demo->backend.baseUrl();
        // A page size of 200 is asked for because only this first page is read.
        Json leads = fetchJson(base + "api/v1/lead/index?page=1&q_paging=200");
        int buildings = 0;
        for (const Json& lead : leads["data"]["data"]) {
            // Only leads at the survey stage are compared, since the expected figure is worked out
            // with the "Survey" rules.
            if (textOf(lead, "status_sub") != "Survey") continue;
            const QString id = QString::fromStdString(textOf(lead, "id"));
            Json rows = fetchJson(base + "api/v1/lead/building/" + id + "/index");
            for (const Json& row : rows["data"]["data"]) {
                const QString building = QString::fromStdString(textOf(row, "id"));
                // Lead and building id together, such as "2041/7", address the pictures, the other
                // items and the calculation alike.
                const QString at = id + u'/' + building;
                QList<FiledPicture> pictures;
                Json detail = fetchJson(base + "api/v1/lead/building/" + at + "/show");
                for (const Json& p : detail["data"]["images"])
                    pictures << FiledPicture{QString::fromStdString(textOf(p, "category")),
                                             QString::fromStdString(textOf(p, "category_sub"))};
                // Sorts the pictures into one list per sub-category. Progress depends only on
                // whether a list has a picture, not on how many, so each list is reduced to a flag
                // at the same index.
                const auto lists = crmsurvey::splitPictures(pictures);
                std::array<bool, crmsurvey::kSubCategoryCount> filled{};
                for (std::size_t i = 0; i < lists.size(); ++i) filled[i] = !lists[i].isEmpty();
                const auto v = crmsurvey::pictureValues(u"Survey", filled);
                const Json others = fetchJson(base + "api/v1/lead/others/" + at).value("data", Json(nullptr));
                const Json calculation = fetchJson(base + "api/v1/lead/calculation/" + at).value("data", Json(nullptr));
                // Five parts make up the progress: three from the pictures, one for having other
                // items and one for having a calculation. An empty list of other items counts as
                // absent.
                const QString expected = crmsurvey::progressText(
                    v.outside, v.inside, v.electrical, crmsurvey::presenceValue(u"Survey", others.is_array() && !others.empty()),
                    crmsurvey::presenceValue(u"Survey", calculation.is_object()));
                // progressText gives a text, so the listed number is turned into one as well; -1
                // stands in for a missing field and cannot match a real progress.
                QCOMPARE(QString::number(row.value("progress_buildings", -1)), expected);
                ++buildings;
            }
        }
        QVERIFY(buildings > 10);
    }

    // A lead made in the run starts without buildings, whatever other lead its id recalls.
    void aNewLeadHasNoBuildingsOfAnother() {
        signInToDemo("sales");
        const QString base = demo->backend.baseUrl();
        Json stored = sendJson(base + "api/v1/lead/store",
                                     qb::Request::postForm("", {{"contact_id", "ct-u-11"}, {"category", "Residential"},
                                                                {"type", "On Grid"}, {"client_name", "Rumah Baru"}}));
        QCOMPARE(stored.value("status", false), true);
        const QString id = QString::fromStdString(textOf(stored["data"], "id"));
        // An empty id would make the next address meaningless, and its empty answer could pass for
        // a lead without buildings.
        QVERIFY(!id.isEmpty());
        Json buildings = fetchJson(base + "api/v1/lead/building/" + id + "/index");
        // The list must be there and be empty; a reply without data does not count as having no
        // buildings.
        QVERIFY(buildings["data"].is_object() && buildings["data"]["data"].empty());
    }

    // A submitted revision moves the bid on: the proposal revision to "Sales Revision", the sales
    // revision to "Approval", where its list then shows it.
    void aSubmittedRevisionMovesTheBidOn_data() {
        // submit is the part of the path that names the kind of revision, after the expected
        // status_sub, and list the stage list that must show the bid in the end.
        QTest::addColumn<QString>("bid");
        QTest::addColumn<QString>("submit");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("list");
        QTest::newRow("sample proposal revision") << "b-102" << "proposal_revision" << "Sales Revision" << "revised";
        QTest::newRow("sample sales revision") << "b-103" << "sales_revision" << "Approval" << "approval";
        QTest::newRow("made sales revision") << "b-2101" << "sales_revision" << "Approval" << "approval";
        QTest::newRow("commission stage sales revision") << "b-9104" << "sales_revision" << "Approval" << "approval";
    }
    void aSubmittedRevisionMovesTheBidOn() {
        QFETCH(QString, bid);
        QFETCH(QString, submit);
        QFETCH(QString, after);
        QFETCH(QString, list);
        signInToDemo("administrator");
        const QString base = demo->backend.baseUrl();
        // The bid must not be in the target list beforehand, or finding it there later would prove
        // nothing. The "revised" row is exempt, so there the change of status_sub is the real
        // evidence.
        QVERIFY(!pagedIds("api/v1/bid/" + list + "/index").contains(bid) || list == u"revised");
        const Json taken = sendJson(base + "api/v1/bid/" + submit + "/" + bid + "/submit", qb::Request::postEmpty(""));
        QCOMPARE(taken.value("status", false), true);
        QCOMPARE(textOf(fetchJson(base + "api/v1/bid/" + bid + "/show").value("data", Json(nullptr)), "status_sub"),
                 after.toStdString());
        // The status on the bid's page and its place in the stage list are separate replies, so
        // both are checked.
        QVERIFY(pagedIds("api/v1/bid/" + list + "/index").contains(bid));
    }

    // The bell's job notices name jobs of the account's own My Jobs lists.
    void everyJobNoticeOpensAJobOfItsAccount() {
        const QString base = demo->backend.baseUrl();
        int notices = 0;
        for (const char* slug : {"administrator", "finance", "sales", "sales-veltaro", "engineer-veltaro", "client"}) {
            signInToDemo(slug);
            // Fetched with the account's own token, so these are the jobs that this account can
            // open, not all jobs of the demo.
            const QStringList surveys = pagedIds("api/v1/myjob/survey/index?q_paging=50");
            const QStringList installations = pagedIds("api/v1/myjob/installation/index?q_paging=50");
            Json reply = fetchJson(base + "api/v1/notification/user_notification");
            for (const Json& n : reply["data"]["datas"]) {
                const std::string category = textOf(n, "category");
                // Notices of other categories do not point to a job and are left out of the count.
                if (category != "Survey" && category != "Installation") continue;
                // The field holds JSON written as text inside the reply, so it is parsed a second
                // time before the job's id can be read.
                const Json data = Json::parse(textOf(n, "data"), nullptr, false);
                const QString job = QString::fromStdString(textOf(data, "additional_id"));
                const QStringList& mine = category == "Survey" ? surveys : installations;
                QVERIFY2(mine.contains(job), qPrintable(QString::fromLatin1(slug) + " " + job));
                ++notices;
            }
        }
        // An exact total over the six accounts, so a notice that vanishes is noticed as well as
        // one that points to a wrong job.
        QCOMPARE(notices, 4);
    }

    // The chat room a record names is one of its users' rooms once the record has been shown.
    void everyRecordsChatRoomIsItsUsersRoom() {
        const QString base = demo->backend.baseUrl();
        // Each record is asked for by an account that can show it. This must come before the room
        // lists are read, because a room is expected there only after its record has been shown.
        const QList<std::pair<const char*, QString>> shown{
            {"sales", "api/v1/lead/detail/1001/edit"},          {"sales", "api/v1/lead/detail/1002/edit"},
            {"administrator", "api/v1/bid/b-101/show"},         {"administrator", "api/v1/bid/b-2000/show"},
            {"administrator", "api/v1/project/approved/p-201/show"}, {"administrator", "api/v1/project/approved/p-210/show"},
            {"sales", "api/v1/myjob/survey/2041/edit"}};
        QStringList rooms;
        for (const auto& [slug, path] : shown) {
            signInToDemo(slug);
            Json reply = fetchJson(base + path);
            Json record = reply.is_object() ? reply["data"] : Json();
            QVERIFY2(record.is_object() && record["chat_rooms"].is_array() && !record["chat_rooms"].empty(), qPrintable(path));
            // Only the first room of each record is followed.
            rooms << QString::fromStdString(textOf(record["chat_rooms"][0], "id"));
        }
        // Every collected room must be listed for all three accounts, not just for the one that
        // showed the record.
        for (const char* slug : {"administrator", "sales", "engineer-veltaro"}) {
            signInToDemo(slug);
            QStringList listed;
            Json reply = fetchJson(base + "api/v1/lead/chat/group");
            for (const Json& room : reply["data"]) listed << QString::fromStdString(textOf(room, "id"));
            for (const QString& room : std::as_const(rooms)) QVERIFY2(listed.contains(room), qPrintable(QString::fromLatin1(slug) + " " + room));
            // Its messages open.
            const auto raw = fetchRaw(base + "api/v1/lead/chat/group/" + rooms.first() + "/show");
            // One room is enough to show that messages open, and it is tried with each account's
            // token.
            QVERIFY(raw && raw->status == 200);
        }
    }

    // Discount and VAT agree with the gross and the rates shown, to the rupiah.
    void everyBidsVatIsItsRateOfTheTotalAfterDiscount() {
        CacheManager().saveToken("demo-token-administrator", "administrator@demo.quorbit.test");
        const QStringList bids = everyBid();
        QVERIFY(bids.size() > 10);
        for (const QString& id : std::as_const(bids)) {
            const Json bid = fetchJson(demo->backend.baseUrl() + "api/v1/bid/" + id + "/show").value("data", Json(nullptr));
            QVERIFY2(bid.is_object(), qPrintable(id));
            // The amounts form a chain: gross less discount is net, and net plus VAT is total.
            // Each link is checked on its own, so a failure shows which amount is off.
            const qb::Money gross = moneyOf(bid, "price_amount"), discount = moneyOf(bid, "discount_amount"),
                            net = moneyOf(bid, "amount_final"), vat = moneyOf(bid, "vat_amount"),
                            total = moneyOf(bid, "total_final");
            const auto rupiah = [](const qb::Money& m) { return m.plain(); };
            // Works out a percentage of an amount the way the app's Money does. A rate that is
            // missing counts as zero, so the stored amount must then be zero too.
            const auto share = [](const qb::Money& of, const Json& rec, const char* key) {
                const qb::Money rate = moneyOf(rec, key);
                return of.percentShare(rate).value_or(qb::Money()).plain();
            };
            // For example, a gross of 1000000 with 10 % discount gives 100000 off and a net of
            // 900000; 11 % VAT is taken from that net, not from the gross, which is 99000, and the
            // total is 999000.
            QCOMPARE(rupiah(*gross.minus(discount)), rupiah(net));
            QCOMPARE(share(gross, bid, "discount_percent"), rupiah(discount));
            QCOMPARE(share(net, bid, "vat_percent"), rupiah(vat));
            QCOMPARE(rupiah(*net.plus(vat)), rupiah(total));
        }
    }
};

QB_TEST(DemoStoryTest)
#include "demo_story_test.moc"
