/*
 * Drives the billing controller against a scripted back end and checks the open invoice in its
 * state, both while a fetch is pending and after it ends. Each test loads one invoice first, then
 * changes or holds what the edit address answers and starts a second fetch. One gets that fetch
 * from a payment upload for the same invoice, the other by changing the invoice id. Holding a
 * reply gives a stable moment in which the state can be read before the answer is let through.
 */
#include "biling_fixture.h"

#include "test_registry.h"

#include <QFile>
#include <QTemporaryDir>

using qb::Json;
using namespace bilingfixture;

namespace {

const QString kInvoiceEditPath = QStringLiteral("/api/v1/billing/invoice/%1/edit");
const QString kUploadPath = QStringLiteral("/api/v1/billing/invoice/payment/confirmation/%1/store");

// Invoice `id` with one bank and a "kWh" line of quantity `qty` (none: the line has no `qty`).
Json invoiceWithKwh(const QString& id, const std::optional<QString>& qty) {
    Json line{{"id", "l-1"}, {"unit", "kWh"}, {"billing_item_name", "Harvest"}};
    // Without a value the key is left out of the line altogether, which is a different input from
    // a text that cannot be read as a number.
    if (qty) line["qty"] = qty->toStdString();
    Json data{{"id", id.toStdString()}, {"number", ("INV/" + id).toStdString()}, {"status", "Unpaid"},
              {"items", Json::array({line})}, {"banks", Json::array({{{"id", "b-1"}, {"provider", "BCA"}}})}};
    return sample::billingOk(data);
}

// The snackbar texts shown while it lives.
struct ReloadSnacks : QObject {
    QList<QString> texts;
    // The alert instance is shared, so the short timings set here would outlast this object if its
    // destructor did not put 3000 and 1000 back.
    ReloadSnacks() {
        AlertVeltaro::install();
        AlertVeltaro::instance().setTimings(1, 1);
        connect(&AlertVeltaro::instance(), &AlertVeltaro::shown, this, [this] {
            if (const auto* s = AlertVeltaro::instance().current()) texts << s->message;
        });
    }
    ~ReloadSnacks() override { AlertVeltaro::instance().setTimings(3000, 1000); }
};

// Id, the one bank, the kWh flag and the quantity must all match, so a partly cleared invoice
// fails. The quantity is compared as text with two decimals and a comma: 12.5 gives "12,50".
bool showsInvoice(const BilingState& s, const QString& id, const QString& kwh) {
    return s.invoiceDetail().id == std::optional<QString>(id) && s.bankList.size() == 1 && s.hasKwhItem() &&
           s.kwhQuantity().text(2) == kwh;
}

}  // namespace

// The open invoice of "/biling": its reload after an upload keeps it as it was until a reply
// says otherwise, and another invoice never shows the last one's "kWh This Month".
class BilingInvoiceReloadTest : public QObject {
    Q_OBJECT
    Rig rig;

private slots:
    void initTestCase() { installBilingRoutes(); }
    void init() { QVERIFY(rig.start(this)); }
    // Held replies are let go first, so a test that stopped at a failed check leaves no request
    // waiting when the rig stops.
    void cleanup() {
        rig.backend->stopHolding();
        rig.backend->releaseAll();
        rig.stop();
    }

    void reloadAfterUploadKeepsTheInvoice_data() {
        QTest::addColumn<int>("reload");
        QTest::newRow("reload held") << 0;
        QTest::newRow("reload refused") << 1;
        QTest::newRow("reload failed") << 2;
    }
    void reloadAfterUploadKeepsTheInvoice() {
        QFETCH(int, reload);
        BilingController* c = openBiling();
        QVERIFY(c);
        BilingState& s = c->state();
        const QString edit = kInvoiceEditPath.arg("inv-7");
        rig.backend->onJson("GET", edit, invoiceWithKwh("inv-7", QStringLiteral("12.5")));
        rig.backend->onJson("POST", kUploadPath.arg("inv-7"), Json{{"status", true}, {"message", "Uploaded"}});
        s.invoiceId = QStringLiteral("inv-7");
        c->fetchShowBillingInvoice();
        QVERIFY(bilingIdle(c));
        QVERIFY(showsInvoice(s, "inv-7", "12,50"));

        // The first load is over by now, so these answers meet the reload alone. Holding leaves
        // the 12.5 reply in place, and that is what comes through on release.
        if (reload == 0) rig.backend->hold("GET", edit);
        else if (reload == 1) rig.backend->onJson("GET", edit, Json{{"status", false}, {"message", "No"}});
        else rig.backend->onJson("GET", edit, Json{{"message", "down"}}, 500);
        QTemporaryDir folder;
        const QString proof = folder.filePath(QStringLiteral("proof.png"));
        QFile f(proof);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("png");
        f.close();
        c->cleanConfirmationPayment();
        s.imageFileMulti = std::optional<QStringList>(QStringList{proof});
        ReloadSnacks alerts;
        c->fetchAddPaymentConfirmation();
        // Two requests are the first load and the reload that the upload starts. The expected list
        // holds the upload's message alone, with no alert for a refused or failed reload.
        QTRY_COMPARE(rig.backend->requestsTo(edit).size(), qsizetype(2));
        QTRY_COMPARE(alerts.texts, QList<QString>{"Your payment confirmation has been uploaded"});
        if (reload == 0) {
            QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
            QVERIFY(s.isLoadingDetail());
            QVERIFY(showsInvoice(s, "inv-7", "12,50"));
            rig.backend->releaseAll();
        }
        QVERIFY(bilingIdle(c));
        QVERIFY(showsInvoice(s, "inv-7", "12,50"));
        QCOMPARE(s.invoiceDetail().status, std::optional<QString>("Unpaid"));
    }

    // Invoice A (12.5 kWh), then B: while B loads nothing of A shows, and then B's own figure or none.
    void invoiceAThenB_data() {
        QTest::addColumn<bool>("hasQty");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("shown");
        QTest::newRow("B's own quantity") << true << "3" << "3,00";
        QTest::newRow("B's kWh line without qty") << false << "" << "";
        QTest::newRow("B's kWh line with an unreadable qty") << true << "abc" << "";
    }
    void invoiceAThenB() {
        QFETCH(bool, hasQty);
        QFETCH(QString, qty);
        QFETCH(QString, shown);
        BilingController* c = openBiling();
        QVERIFY(c);
        BilingState& s = c->state();
        rig.backend->onJson("GET", kInvoiceEditPath.arg("inv-a"), invoiceWithKwh("inv-a", QStringLiteral("12.5")));
        rig.backend->onJson("GET", kInvoiceEditPath.arg("inv-b"),
                            invoiceWithKwh("inv-b", hasQty ? std::optional<QString>(qty) : std::nullopt));
        s.invoiceId = QStringLiteral("inv-a");
        c->fetchShowBillingInvoice();
        QVERIFY(bilingIdle(c));
        QVERIFY(showsInvoice(s, "inv-a", "12,50"));

        rig.backend->hold("GET", kInvoiceEditPath.arg("inv-b"));
        s.invoiceId = QStringLiteral("inv-b");
        c->fetchShowBillingInvoice();
        // No wait stands between the fetch and these checks, so invoice A must be gone from the
        // state by the time the call returns.
        QVERIFY(!s.invoiceDetail().id);
        QVERIFY(s.bankList.isEmpty());
        QVERIFY(!s.hasKwhItem());
        QVERIFY(s.kwhQuantity().isZero());
        QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
        rig.backend->releaseAll();
        QVERIFY(bilingIdle(c));
        QCOMPARE(s.invoiceDetail().id, std::optional<QString>("inv-b"));
        QVERIFY(s.hasKwhItem());
        // An empty expected text means a quantity of zero. The kWh flag is still set then, since
        // the line's unit is kWh whatever its qty holds.
        if (shown.isEmpty()) QVERIFY(s.kwhQuantity().isZero());
        else QCOMPARE(s.kwhQuantity().text(2), shown);
    }
};

QB_TEST(BilingInvoiceReloadTest)

#include "biling_invoice_reload_test.moc"
