/*
 * Runs the same open-invoice scenarios against two controllers through one set of callbacks, so
 * each check is written once for both screens. A scenario scripts its replies, holds one request
 * at the fake backend, then opens another invoice or leaves the screen while that request waits.
 * Releasing the held reply and settling shows what a late answer changes. Replies and holds must
 * be set before the call that sends the request, and cleanup lets go of whatever is still held.
 */
#include "biling_fixture.h"

#include "presentation/finance/controllers/finance_payment_state.h"
#include "settle.h"
#include "test_registry.h"

#include <QFile>
#include <QTemporaryDir>

using qb::Json;
using namespace bilingfixture;

namespace {

// %1 takes the invoice id. The same built path serves to script a reply, hold it and count its
// requests, so these uses can't drift apart.
const QString kOpenInvoiceEdit = QStringLiteral("/api/v1/billing/invoice/%1/edit");
const QString kOpenInvoiceUpload = QStringLiteral("/api/v1/billing/invoice/payment/confirmation/%1/store");

// Invoice `id` with `banks` banks and a "kWh" line of quantity `kwh`, each telling whose it is.
Json openInvoiceOf(const QString& id, int banks, const char* kwh) {
    // Bank ids come from the invoice id and the index: "inv-a" with two banks gives "inv-a-b0" and
    // "inv-a-b1". Zero banks gives an empty array, not null.
    Json list = Json::array();
    for (int i = 0; i < banks; ++i) list.push_back({{"id", (id + "-b" + QString::number(i)).toStdString()}, {"provider", "BCA"}});
    Json line{{"id", (id + "-l").toStdString()}, {"unit", "kWh"}, {"qty", kwh}, {"type", "Harvest"}};
    return sample::billingOk(Json{{"id", id.toStdString()}, {"number", ("INV/" + id).toStdString()}, {"status", "Unpaid"},
                                  {"items", Json::array({line})}, {"banks", list}});
}

// One screen's open invoice, as the tests drive and read it.
struct InvoiceScreen {
    // The expected snackbar texts for an accepted and a refused upload, which are worded
    // differently on the two screens.
    QString uploaded;
    QString refused;
    std::function<void(const QString& id)> open;
    std::function<std::optional<QString>()> shownId;
    std::function<qsizetype()> banks;
    std::function<QString()> kwh;
    std::function<bool()> loading;
    std::function<void(const QStringList& files)> pick;
    std::function<QStringList()> files;
    std::function<void()> upload;
    // The one callback that tests the controller pointer. The others dereference it directly, so
    // they may be called only while this returns true.
    std::function<bool()> alive;
};

// Opens the screen and wraps its controller. An empty result means no controller was found, so
// callers verify it before using any callback.
std::optional<InvoiceScreen> openInvoiceScreen(Rig& rig, bool finance) {
    // A zero quantity reads as an empty string, which lets "no invoice shown" be compared as text.
    // A quantity of 3 reads as "3,00".
    const auto kwhText = [](const qb::Quantity& q) { return q.isZero() ? QString() : q.text(2); };
    if (finance) {
        FinanceController* c = rig.open();
        if (!c) return std::nullopt;
        // Each lambda holds a copy of this QPointer, which doesn't keep the controller alive. That
        // is what lets a test watch it being destroyed.
        QPointer<FinanceController> p(c);
        return InvoiceScreen{
            .uploaded = QStringLiteral("Your payment receipt has been uploaded"),
            .refused = QStringLiteral("Unable to payment receipt and try again"),
            .open = [p](const QString& id) {
                // This controller takes the id twice, in its state and as the argument of the
                // fetch. The other branch sets only the state, and its fetch has no argument.
                p->payment().invoiceId = id;
                p->fetchShowBillingInvoice(id);
            },
            .shownId = [p] { return p->payment().invoiceDetail().id; },
            .banks = [p] { return p->payment().invoiceBanks.size(); },
            .kwh = [p, kwhText] { return kwhText(p->payment().kwhQuantity()); },
            .loading = [p] { return p->payment().isLoadingDetail(); },
            .pick = [p](const QStringList& files) {
                // The form is cleaned before the files are set, so that the cleaning can't remove
                // the files just picked.
                p->cleanConfirmationPayment();
                p->payment().paymentImages = std::optional<QStringList>(files);
            },
            .files = [p] { return p->payment().paymentImages().value_or(QStringList{}); },
            .upload = [p] { p->fetchAddPaymentConfirmation(); },
            .alive = [p] { return !p.isNull(); }};
    }
    BilingController* c = openBiling();
    if (!c) return std::nullopt;
    QPointer<BilingController> p(c);
    return InvoiceScreen{
        .uploaded = QStringLiteral("Your payment confirmation has been uploaded"),
        .refused = QStringLiteral("Unable to payment confirmation and try again"),
        .open = [p](const QString& id) {
            p->state().invoiceId = id;
            p->fetchShowBillingInvoice();
        },
        .shownId = [p] { return p->state().invoiceDetail().id; },
        .banks = [p] { return p->state().bankList.size(); },
        .kwh = [p, kwhText] { return kwhText(p->state().kwhQuantity()); },
        .loading = [p] { return p->state().isLoadingDetail(); },
        .pick = [p](const QStringList& files) {
            p->cleanConfirmationPayment();
            p->state().imageFileMulti = std::optional<QStringList>(files);
        },
        .files = [p] { return p->state().imageFileMulti().value_or(QStringList{}); },
        .upload = [p] { p->fetchAddPaymentConfirmation(); },
        .alive = [p] { return !p.isNull(); }};
}

// How B's own load answers.
enum class BLoad { Good, Refused, Failed };

// Must run before B is opened. Refused is a reply whose body has status false, while Failed is an
// HTTP 500, so the two failures reach the controller by different ways.
void scriptInvoiceB(FakeBackend* backend, BLoad how) {
    const QString path = kOpenInvoiceEdit.arg("inv-b");
    // B has one bank and 3 kWh where the tests give A two banks and 12.5, so any part of A left
    // under B shows up in a comparison.
    if (how == BLoad::Good) backend->onJson("GET", path, openInvoiceOf("inv-b", 1, "3"));
    else if (how == BLoad::Refused) backend->onJson("GET", path, Json{{"status", false}, {"message", "No"}});
    else backend->onJson("GET", path, Json{{"message", "down"}}, 500);
}

// The snackbar texts shown while it lives.
struct OpenInvoiceSnacks : QObject {
    // Texts are kept in order of showing and repeats are not merged, so comparing with a
    // one-element list also catches a second snackbar that has already been shown.
    QList<QString> texts;
    OpenInvoiceSnacks() {
        AlertVeltaro::install();
        AlertVeltaro::instance().setTimings(1, 1);
        // Passing this as the context ends the connection when the collector is destroyed, so a
        // later snackbar can't write into a dead list.
        connect(&AlertVeltaro::instance(), &AlertVeltaro::shown, this, [this] {
            if (const auto* s = AlertVeltaro::instance().current()) texts << s->message;
        });
    }
    // The alert instance is shared by all tests in the process, so the short timings must not
    // outlast this object.
    ~OpenInvoiceSnacks() override { AlertVeltaro::instance().setTimings(3000, 1000); }
};

}  // namespace

// Invoice A, then B, on "/finance" and "/biling": A's late replies show and write nothing under B,
// whether B's load is good or fails; an upload started on A ends with its own snackbar and
// reloads nothing under B; with the controller gone nothing lands.
class InvoiceOpenRecordTest : public QObject {
    Q_OBJECT
    Rig rig;
    // The directory and the files made in it are removed when the test object is destroyed.
    QTemporaryDir folder;

    // The content is just the three letters "png", not a real image; the uploads here need only an
    // existing path. The file is closed when f goes out of scope, before the path is used.
    QString proofFile(const QString& name) {
        const QString path = folder.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write("png");
        return path;
    }

    // Kept outside the private slots so that Qt Test doesn't treat it as a test function. It gives
    // six rows, two screens by three outcomes, and the outcome travels as an int that the test
    // casts back to BLoad.
    static void loads_data() {
        QTest::addColumn<bool>("finance");
        QTest::addColumn<int>("b");
        for (const bool finance : {true, false}) {
            const char* screen = finance ? "/finance" : "/biling";
            QTest::addRow("%s, B's load good", screen) << finance << int(BLoad::Good);
            QTest::addRow("%s, B's load refused", screen) << finance << int(BLoad::Refused);
            QTest::addRow("%s, B's load failed", screen) << finance << int(BLoad::Failed);
        }
    }

private slots:
    void initTestCase() {
        AppTheme::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        // "/home" carries no controller binding. It is where controllerGone goes to leave the
        // invoice screen behind.
        qb::Navigator::instance().setRoutes({
            {"/home", [] { return new QLabel(QStringLiteral("home")); }, {}},
            {"/finance", [] { return new FinanceScreen; }, [] { FinanceControllerBinding::dependencies(); }},
            {"/biling", [] { return new BilingScreen; }, [] { BilingControllerBinding::dependencies(); }},
        });
    }
    void init() { QVERIFY(rig.start(this)); }
    // Runs after a failed test too, when a reply may still be held. Holding stops first, the held
    // replies are released and settled, and only then is the rig stopped, so nothing is left
    // waiting for the next test.
    void cleanup() {
        rig.backend->stopHolding();
        rig.backend->releaseAll();
        QVERIFY(qbtest::settle());
        rig.stop();
    }

    void lateInvoiceA_data() { loads_data(); }
    void lateInvoiceA() {
        QFETCH(bool, finance);
        QFETCH(int, b);
        const auto screen = openInvoiceScreen(rig, finance);
        QVERIFY(screen);
        rig.backend->onJson("GET", kOpenInvoiceEdit.arg("inv-a"), openInvoiceOf("inv-a", 2, "12.5"));
        scriptInvoiceB(rig.backend, BLoad(b));
        rig.backend->hold("GET", kOpenInvoiceEdit.arg("inv-a"));
        screen->open(QStringLiteral("inv-a"));
        // A's request must have reached the backend before B is opened. It is then the first held
        // one, which is why release(0) below answers A.
        QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
        screen->open(QStringLiteral("inv-b"));
        // B's load has to end while A's reply is still held, so A's unanswered request must not
        // keep the loading flag on.
        QTRY_VERIFY(!screen->loading());
        const bool good = BLoad(b) == BLoad::Good;
        // With a good load B's id, one bank and "3,00" are expected. After a refused or failed
        // load the id is absent, the banks are zero and the quantity is empty, so nothing of A may
        // fill the gap.
        const auto showsB = [&] {
            return screen->shownId() == (good ? std::optional<QString>("inv-b") : std::nullopt) &&
                   screen->banks() == (good ? 1 : 0) && screen->kwh() == (good ? QString("3,00") : QString());
        };
        // Checked before the release as well, so that a failure of the second check can only come
        // from A's late reply.
        QVERIFY(showsB());
        rig.backend->release(0);
        QVERIFY(qbtest::settle());
        QVERIFY(showsB());
        QVERIFY(!screen->loading());
    }

    // B opened while A's upload is on its way: the upload's own snackbar shows; A is not reloaded
    // under B, and B keeps its form's files.
    void uploadOnAEndsUnderB_data() {
        QTest::addColumn<bool>("finance");
        QTest::addColumn<bool>("accepted");
        for (const bool finance : {true, false}) {
            const char* screen = finance ? "/finance" : "/biling";
            QTest::addRow("%s, accepted", screen) << finance << true;
            QTest::addRow("%s, refused", screen) << finance << false;
        }
    }
    void uploadOnAEndsUnderB() {
        QFETCH(bool, finance);
        QFETCH(bool, accepted);
        const auto screen = openInvoiceScreen(rig, finance);
        QVERIFY(screen);
        const QString editA = kOpenInvoiceEdit.arg("inv-a");
        rig.backend->onJson("GET", editA, openInvoiceOf("inv-a", 2, "12.5"));
        scriptInvoiceB(rig.backend, BLoad::Good);
        // Accepted and refused differ in the body's status and message; neither row scripts an
        // HTTP error.
        rig.backend->onJson("POST", kOpenInvoiceUpload.arg("inv-a"),
                            Json{{"status", accepted}, {"message", accepted ? "Uploaded" : "No"}});
        screen->open(QStringLiteral("inv-a"));
        // A must be fully loaded before the upload starts, so that its one edit request is over
        // and any further one would be a reload.
        QTRY_COMPARE(screen->shownId(), std::optional<QString>("inv-a"));
        QTRY_VERIFY(!screen->loading());
        screen->pick({proofFile(QStringLiteral("a.png"))});
        rig.backend->hold("POST", kOpenInvoiceUpload.arg("inv-a"));
        OpenInvoiceSnacks alerts;
        screen->upload();
        QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
        screen->open(QStringLiteral("inv-b"));
        QTRY_COMPARE(screen->shownId(), std::optional<QString>("inv-b"));
        const QStringList filesOfB{proofFile(QStringLiteral("b.png"))};
        // B's files are picked before A's upload is answered. If the end of that upload cleaned
        // the form, the file comparison at the end would find them gone.
        screen->pick(filesOfB);
        rig.backend->release(0);
        QTRY_COMPARE(alerts.texts, QList<QString>{accepted ? screen->uploaded : screen->refused});
        QVERIFY(qbtest::settle());
        // The one request is A's first load; a reload after the upload would make it two. Counting
        // after the settle gives such a reload time to be sent.
        QCOMPARE(rig.backend->requestsTo(editA).size(), qsizetype(1));
        QCOMPARE(screen->shownId(), std::optional<QString>("inv-b"));
        QCOMPARE(screen->banks(), qsizetype(1));
        QCOMPARE(screen->files(), filesOfB);
    }

    // The screen left while A's load or A's upload is on its way: nothing lands, and the upload
    // still says how it ended.
    void controllerGone_data() {
        QTest::addColumn<bool>("finance");
        QTest::addColumn<bool>("upload");
        for (const bool finance : {true, false}) {
            const char* screen = finance ? "/finance" : "/biling";
            QTest::addRow("%s, load held", screen) << finance << false;
            QTest::addRow("%s, upload held", screen) << finance << true;
        }
    }
    void controllerGone() {
        QFETCH(bool, finance);
        QFETCH(bool, upload);
        const auto screen = openInvoiceScreen(rig, finance);
        QVERIFY(screen);
        const QString editA = kOpenInvoiceEdit.arg("inv-a");
        rig.backend->onJson("GET", editA, openInvoiceOf("inv-a", 2, "12.5"));
        rig.backend->onJson("POST", kOpenInvoiceUpload.arg("inv-a"), Json{{"status", true}, {"message", "Uploaded"}});
        OpenInvoiceSnacks alerts;
        // The upload row needs A loaded and a file picked before the hold. The load row holds the
        // very first request, so its invoice never gets shown.
        if (upload) {
            screen->open(QStringLiteral("inv-a"));
            QTRY_COMPARE(screen->shownId(), std::optional<QString>("inv-a"));
            screen->pick({proofFile(QStringLiteral("a.png"))});
            rig.backend->hold("POST", kOpenInvoiceUpload.arg("inv-a"));
            screen->upload();
        } else {
            rig.backend->hold("GET", editA);
            screen->open(QStringLiteral("inv-a"));
        }
        QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
        qb::Navigator::instance().offAllNamed("/home");
        // Waits for the controller to be destroyed before the reply is released; otherwise the
        // reply could land on a live controller and the test would prove nothing.
        QTRY_VERIFY(!screen->alive());
        rig.backend->release(0);
        QVERIFY(qbtest::settle());
        // One request in both rows: the finished load in the upload row, the held load in the
        // other. A held request counts as sent.
        QCOMPARE(rig.backend->requestsTo(editA).size(), qsizetype(1));
        // The text comes from the screen struct's own strings, so it can still be read after the
        // controller has gone.
        if (upload) QTRY_COMPARE(alerts.texts, QList<QString>{screen->uploaded});
    }
};

QB_TEST(InvoiceOpenRecordTest)

#include "invoice_open_record_test.moc"
