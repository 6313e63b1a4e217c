// Late replies on the grid connection pages: a bill opened for editing on one connection's page
// whose detail lands after another connection's page opened, and the user's own picture upload
// whose reply lands after another record opened.
#include "await_task.h"
#include "crm_fixture.h"
#include "grid_fixture.h"
#include "record_lists_replies.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/crm_technical_state.h"
#include "presentation/crm/controllers/crm_yearly_enjoy_state.h"
#include "test_registry.h"

#include <QDate>
#include <QTemporaryDir>

namespace {

namespace gf = gridfixture;
const QString kLateImage = QStringLiteral("/api/v1/lead/image/store");
const QString kLateConnectionIndex = QStringLiteral("/api/v1/lead/connection/index");

// The path of a connection's yearly page, which loads together with the bills path below when the
// page opens.
QString yearPath(const QString& id) {
    return QStringLiteral("/api/v1/lead/connection/yearly_enjoy_info/%1/show").arg(id);
}
QString lateBillsPath(const QString& c) {
    return QStringLiteral("/api/v1/lead/connection/bill/%1/index").arg(c);
}
// The tail is "edit" to load a bill or "update" to save it.
QString lateBillPath(const QString& c, const QString& b, const char* tail) {
    return QStringLiteral("/api/v1/lead/connection/bill/%1/%2/%3").arg(c, b, QLatin1String(tail));
}

// Runs `t` to its end in the background; `result` holds what it returned once it did.
QCoro::Task<> keep(QCoro::Task<bool> t, std::optional<bool>& result) {
    // The task is a by-value parameter, so it lives as long as this coroutine. The result is only
    // a reference: the caller's optional has to outlive the run, which is why the tests declare it
    // before the task that fills it. Until the run ends the optional stays empty, so has_value()
    // tells "not finished" apart from "finished with false".
    result = co_await std::move(t);
}

}  // namespace

// Both tests use the same steps: hold one reply in the back end, open something else, release the
// reply and check what it still changes.
class CrmGridLateRepliesTest : public QObject {
    Q_OBJECT
    crmfixture::SnackRig rig;
    // Belongs to the rig and is fetched again in init(), since each test starts the rig anew.
    FakeBackend* backend = nullptr;
    // Removed from disk with the test object, so the picture stays available to the upload rows
    // that read it.
    QTemporaryDir files;
    QString picture;

    // Builds a list row from a sample, with its own id and the survey stage, and opens it as the
    // list would. A row that does not parse returns false before anything is opened.
    bool openLead(CrmController* c, const QString& id) {
        qb::Json row = crm_samples::leadRow(3);
        row["id"] = id.toStdString();
        row["status_sub"] = "Survey";
        const auto datum = qb::fromJson<crm::lead_list::Datum>(row);
        return datum && crmfixture::finish(c->openLeadRow(*datum));
    }
    // Counts updates on any connection and any bill, so a zero rules out a save to A as well as
    // one to B.
    int updatesSent() const {
        int n = 0;
        for (const auto& r : backend->requests())
            if (r.path.endsWith(u"/update")) ++n;
        return n;
    }

private slots:
    void initTestCase() {
        crmfixture::installRoutes();
        QVERIFY(files.isValid());
        // The upload needs a real file to read, so a tiny PNG is written once for the whole class.
        picture = files.filePath("meter.png");
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(picture, "PNG"));
    }
    void init() {
        QVERIFY(rig.start(this));
        backend = rig.backend;
        recordlists::serve(*backend, [](const QString&) { return false; });
    }
    void cleanup() { rig.stop(); }

    void aLateBillOfTheConnectionLeft_data() {
        QTest::addColumn<QString>("then");
        QTest::newRow("B's page loads") << "B good";
        QTest::newRow("B's page fails") << "B fails";
        QTest::newRow("controller gone") << "gone";
    }
    // "Edit" on a bill of connection A, held; back to the list and B's yearly page opened: A's
    // bill fills nothing, sets no bill to save to, and "Save" then sends nothing; B's own bill
    // saves to B with its values. The page is veiled while the bill loads.
    void aLateBillOfTheConnectionLeft() {
        QFETCH(QString, then);
        CrmController* c = rig.openCrm();
        QVERIFY(c);
        c->shared().leadId.set(c->shared().ticket(), QStringLiteral("11"));
        c->shared().statusSub.set(c->shared().ticket(), QStringLiteral("Survey"));
        backend->onJson("GET", yearPath("51"), gf::yearEnjoy("Sambungan Utama", 3));
        backend->onJson("GET", lateBillsPath("51"), gf::bills({"100.00"}));
        // A's bill has values unlike B's and unlike an empty form (320.00, 75.50, a date in 2024),
        // so any leak into B's page would show.
        backend->onJson("GET", lateBillPath("51", "802", "edit"),
                        crm_samples::envelope(true, "ok", gf::bill("2024-05-01", "320.00", "75.50")));
        backend->onJson("PUT", lateBillPath("51", "802", "update"), gf::status(true));
        if (then == u"B fails") {
            // With B's page refused, nothing of B overwrites the fields, so anything A left behind
            // would stay visible.
            backend->onJson("GET", yearPath("52"), gf::status(false));
            backend->onJson("GET", lateBillsPath("52"), gf::status(false));
        } else {
            backend->onJson("GET", yearPath("52"), gf::yearEnjoy("Sambungan Dua", 2));
            backend->onJson("GET", lateBillsPath("52"), gf::bills({"10.00"}));
        }
        backend->onJson("GET", lateBillPath("52", "905", "edit"),
                        crm_samples::envelope(true, "ok", gf::bill("2025-02-01", "11.00", "22.00")));
        backend->onJson("PUT", lateBillPath("52", "905", "update"), gf::status(true));

        std::optional<bool> opened;
        auto page = keep(c->openYearEnjoyInfo(QStringLiteral("51")), opened);
        QTRY_VERIFY(opened.has_value());
        QVERIFY(*opened);
        // Holding starts after A's page has loaded, so the bill's detail is the one reply kept
        // back.
        backend->hold("GET", lateBillPath("51", "802", "edit"));
        std::optional<bool> lateLoaded;
        auto late = keep(c->openBillEdit(QStringLiteral("802")), lateLoaded);
        // Waits until the request has reached the back end; leaving the page earlier would not
        // test a late reply. Holding then stops for new requests, while the reply already held
        // stays until it is released.
        QTRY_COMPARE(backend->heldCount(), 1);
        backend->stopHolding();
        QVERIFY(c->yearlyEnjoy().isLoadingBill());
        c->grid().gridPageIndex.set(c->grid().ticket(), 0);

        if (then == u"gone") {
            // The controller goes with its route, so from the pop on "c" must not be used; the
            // guarded pointer shows when it is gone, and this row returns before the steps that
            // need it.
            QPointer<CrmController> gone = c;
            QVERIFY(qb::Navigator::instance().pop());
            QTRY_VERIFY(!gone);
            backend->release(0);
            // The bill's load ends without touching what went with the controller.
            QTRY_VERIFY(lateLoaded.has_value());
            QVERIFY(!*lateLoaded);
            QVERIFY2(rig.snacks.isEmpty(), qPrintable(rig.snacks.join(", ")));
            return;
        }

        std::optional<bool> bOpened;
        auto pageB = keep(c->openYearEnjoyInfo(QStringLiteral("52")), bOpened);
        QTRY_VERIFY(bOpened.has_value());
        // Opening B clears the loading flag although A's reply is still out; otherwise B's page
        // would stay veiled by a bill it does not show.
        QVERIFY(!c->yearlyEnjoy().isLoadingBill());
        backend->release(0);
        QTRY_VERIFY(lateLoaded.has_value());
        // The late load reports false: its reply arrived, but it was not applied.
        QVERIFY(!*lateLoaded);
        CrmYearlyEnjoyState& y = c->yearlyEnjoy();
        QCOMPARE(y.billId(), QString());
        QCOMPARE(y.lwbp.text(), QString());
        QCOMPARE(y.wbp.text(), QString());
        // The date is today's, the value of a fresh form, and not A's 2024-05-01.
        QCOMPARE(y.dateFormat(), QDate::currentDate().toString("yyyy-MM-dd"));
        QVERIFY(!y.isLoadingBill());
        QVERIFY2(rig.snacks.isEmpty(), qPrintable(rig.snacks.join(", ")));

        // "Save" with no bill of B's page loaded sends nothing.
        std::optional<bool> saved;
        auto first = keep(c->fetchConnectionEditBill(), saved);
        QTRY_VERIFY(saved.has_value());
        // The save ends without a request because no bill id is set. An id left from A would have
        // sent B's form to A's bill 802.
        QCOMPARE(updatesSent(), 0);

        if (then == u"B fails") {
            QVERIFY(y.billList().isEmpty());
            // A's name, "Sambungan Utama", must not remain as the heading of a page whose own load
            // failed.
            QCOMPARE(c->technical().connectionNameDetail(), QString());
            return;
        }
        // B's own bill: its values, saved to B.
        std::optional<bool> bLoaded;
        auto bill = keep(c->openBillEdit(QStringLiteral("905")), bLoaded);
        QTRY_VERIFY(bLoaded.has_value());
        QVERIFY(*bLoaded);
        // The server's "11.00" is shown as "11", and the same short form is sent on save.
        QCOMPARE(y.lwbp.text(), QStringLiteral("11"));
        // The optional still holds the first save's result; without the reset the wait below would
        // pass at once.
        saved.reset();
        auto second = keep(c->fetchConnectionEditBill(), saved);
        QTRY_VERIFY(saved.has_value());
        QVERIFY(*saved);
        const auto sent = backend->requestsTo(lateBillPath("52", "905", "update"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].formValue("bill_date"), QStringLiteral("2025-02-01"));
        QCOMPARE(sent[0].formValue("lwbp"), QStringLiteral("11"));
        QCOMPARE(sent[0].formValue("wbp"), QStringLiteral("22"));
        // One update in the whole test, the one to B's bill 905, so nothing went to A.
        QCOMPARE(updatesSent(), 1);
    }

    void anUploadOnTheRecordLeftReports_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("message");
        QTest::newRow("upload stored") << "upload" << true << "Your image has been uploaded";
        // The refusal has its own long message, and its row uses a plain upload, so no old picture
        // is involved.
        QTest::newRow("upload refused") << "upload" << false
                                        << "Unable to upload picture: The file size exceeds the maximum limit. Please "
                                           "choose a smaller file size and try again";
        QTest::newRow("change stored") << "change" << true << "Your image has been changed";
    }
    // A's picture upload is held while B opens: its reply still says its outcome, a change still
    // deletes A's old picture once the new one is stored, and nothing of A reloads under B.
    void anUploadOnTheRecordLeftReports() {
        QFETCH(QString, kind);
        QFETCH(bool, taken);
        QFETCH(QString, message);
        CrmController* c = rig.openCrm();
        QVERIFY(c);
        QVERIFY(openLead(c, QStringLiteral("301")));
        // The row decides the store's status; the delete of picture 519 would succeed whenever it
        // is asked for.
        backend->onJson("POST", kLateImage, gf::status(taken));
        backend->onJson("DELETE", "/api/v1/lead/image/519/delete", gf::status(true));
        backend->hold("POST", kLateImage);
        c->documents().imageFile = picture;
        const QString connection = recordlists::connectionOf(QStringLiteral("301"));
        std::optional<bool> stored;
        // The conditional creates just one of the two tasks, so a single store request is held for
        // each row.
        auto upload = keep(kind == u"change" ? c->fetchChangeImageConnection(connection, QStringLiteral("519"))
                                             : c->fetchSaveImageConnection(connection),
                           stored);
        QTRY_COMPARE(backend->heldCount(), 1);
        backend->stopHolding();
        QVERIFY(openLead(c, QStringLiteral("302")));
        // Opening B sends requests and may show messages of its own. Both logs are emptied just
        // before the release, so what follows comes after A's reply.
        rig.snacks.clear();
        backend->clearRequests();
        backend->release(0);
        QTRY_VERIFY(stored.has_value());
        QCOMPARE(*stored, taken);
        QTRY_COMPARE(rig.snacks, QStringList{message});
        // A change replaces picture 519, so it deletes it once; a plain upload, stored or refused,
        // deletes nothing.
        QCOMPARE(backend->requestsTo("/api/v1/lead/image/519/delete").size(), kind == u"change" ? 1 : 0);
        // A reload of the connections is allowed only for the lead now open, 302. No reload passes
        // too, as the loop then finds nothing to compare.
        for (const auto& r : backend->requests())
            if (r.path == kLateConnectionIndex) QCOMPARE(r.queryValue("q_lead_id"), QStringLiteral("302"));
    }
};

QB_TEST(CrmGridLateRepliesTest)
#include "grid_late_replies_test.moc"
