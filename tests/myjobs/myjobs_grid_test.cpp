// The grid connection work of a job on `MyjobsController`: the wiring onto the shared grid work
// (the My Jobs calls, `leadId` in every call, the list without paging) and what differs from the
// CRM (every unit offered at first, refusals in the reply's words, an add without id refused).
#include "await_task.h"
#include "grid_fixture.h"
#include "grid_job_picker.h"
#include "myjobs_fixture.h"
#include "platform/desktop.h"
#include "presentation/crm/controllers/grid_work.h"
#include "presentation/myjobs/controllers/myjobs_grid_state.h"
#include "presentation/myjobs/controllers/myjobs_survey_work_state.h"
#include "test_registry.h"

#include <QDate>
#include <QTemporaryDir>

using qb::Json;
using namespace myjobsfixture;
using surveywork::Outcome;
namespace gf = gridfixture;

namespace {

// A job's connections are kept on the lead, so these paths lie under "lead" and not under "myjob".
const QString kGridIndex = QStringLiteral("/api/v1/lead/connection/index");
const QString kGridStore = QStringLiteral("/api/v1/lead/connection/store");
const QString kGridRates = QStringLiteral("/api/v1/rate/index");
const QString kGridImage = QStringLiteral("/api/v1/lead/image/store");

// The last part tells a read ("show") from a write ("update"), so the two can be counted apart.
// The multi-argument arg() fills both places in one pass, which keeps a "%" inside an id from
// being taken for a place marker.
QString gridSpecPath(const QString& id, const char* tail = "show") {
    return QStringLiteral("/api/v1/lead/connection/technical_spesification/%1/%2").arg(id, QLatin1String(tail));
}
QString gridYearPath(const QString& id, const char* tail = "show") {
    return QStringLiteral("/api/v1/lead/connection/yearly_enjoy_info/%1/%2").arg(id, QLatin1String(tail));
}
QString gridBillsPath(const QString& c, const char* tail = "index") {
    return QStringLiteral("/api/v1/lead/connection/bill/%1/%2").arg(c, QLatin1String(tail));
}
QString gridBillPath(const QString& c, const QString& b, const char* tail) {
    return QStringLiteral("/api/v1/lead/connection/bill/%1/%2/%3").arg(c, b, QLatin1String(tail));
}

// A refusal is an ordinary JSON body whose status is false, as opposed to the HTTP 500 that other
// rows use for a failed call.
Json gridRefused(const char* message) { return Json{{"status", false}, {"message", message}}; }

// Row ids count up from "1", and `wbp` is fixed at "0.00", so its total is zero whatever the rows
// are.
Json gridBillRows(const QList<QPair<const char*, const char*>>& lwbpAndIdr) {
    Json rows = Json::array();
    int n = 0;
    for (const auto& [lwbp, idr] : lwbpAndIdr) {
        Json row{{"id", std::to_string(++n)}, {"bill_date", "2024-05-01 00:00:00"}, {"lwbp", lwbp}, {"wbp", "0.00"}};
        // A null amount leaves the key out of the row altogether, which is how a bill without an
        // amount reaches the controller.
        if (idr) row["amount_idr"] = idr;
        rows.push_back(row);
    }
    return Json{{"status", true}, {"message", "OK"}, {"data", Json{{"data", rows}}}};
}

}  // namespace

// The tests script the routes, drive the controller, and compare three things: its state, the
// requests the server recorded and the snackbar texts. `rig` and `snacks` are renewed for each
// test, while the picture file is made once.
class MyJobsGridTest : public QObject {
    Q_OBJECT
    Rig rig;
    // The same pointer as `rig.backend`, kept for short access; the rig deletes it.
    FakeBackend* backend = nullptr;
    QStringList snacks;
    QTemporaryDir dir;
    QString png;

    // Opens the page without a job and then names job "104" by hand, so the grid calls have a lead
    // to work on. The snackbars are cleared last, so messages from the opening do not count in a
    // test's comparison.
    MyjobsController* openJob() {
        MyjobsController* c = rig.open();
        c->lists().leadId = "104";
        snacks.clear();
        return c;
    }
    int count(const QString& path) const { return backend->requestsTo(path).size(); }

private slots:
    void initTestCase() {
        installRoutes();
        QVERIFY(dir.isValid());
        png = dir.filePath("meter.png");
        // The upload takes its picture from a path, so a small real image is written to disk.
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(png, "PNG"));
    }
    void init() {
        // start() resets the alert, so the short timings and the connection below have to come
        // after it.
        QVERIFY(rig.start(this));
        backend = rig.backend;
        snacks.clear();
        AlertVeltaro::instance().setTimings(1, 1);
        connect(&AlertVeltaro::instance(), &AlertVeltaro::shown, this, [this] {
            if (const auto* s = AlertVeltaro::instance().current()) snacks << s->message;
        });
        // Default answers for the list and the tariffs. A test can register the same route again
        // later to change the answer, as theLatestListLoadWins() does.
        backend->onJson("GET", kGridIndex, gf::connectionList({{"51", "Sambungan Utama", "7"}}));
        backend->onJson("GET", kGridRates, gf::rates());
    }
    void cleanup() {
        disconnect(&AlertVeltaro::instance(), nullptr, this, nullptr);
        // pictureUpload() installs a picker that lives on its own stack. That object is gone by
        // now, so the pointer must not be carried into the next test.
        qb::Desktop::setInstance(nullptr);
        rig.stop();
        // The timings belong to a shared instance, so they are put back for the tests that follow.
        AlertVeltaro::instance().setTimings(3000, 1000);
    }

    // The job's own fields: every unit until a specification loads, today's bill date, the
    // fixed voltage and data source lists; the list names the job's lead and sends no paging.
    void startsWithEveryUnitAndLoadsTheLeadsList() {
        MyjobsController* c = openJob();
        // The checks up to the page index run before any grid call is made by the test, so they
        // show the state's starting values.
        const MyjobsGridState& g = c->gridJob();
        QCOMPARE(g.technical.unitList(), QStringList({"VA", "kVA", "MVA"}));
        QCOMPARE(g.technical.voltagePhaseList.size(), 3);
        QCOMPARE(g.yearly.dataSourceList.size(), 3);
        QCOMPARE(g.yearly.dateFormat(), QDate::currentDate().toString("yyyy-MM-dd"));
        QCOMPARE(g.grid.gridPageIndex(), 0);
        awaitTask(c->fetchContectionListMyJobs());
        // Exactly one request also shows that opening the page did not load the connections
        // itself.
        const auto sent = backend->requestsTo(kGridIndex);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].queryValue("q_lead_id"), QStringLiteral("104"));
        QVERIFY(sent[0].queryValue("q_paging").isEmpty());
        QCOMPARE(g.grid.gridLeadList().size(), 1);
    }

    // The units a loaded specification offers and the tariff id it keeps.
    void specificationUnitsByTheRatesUpperUnit_data() {
        QTest::addColumn<QString>("maxUom");
        QTest::addColumn<QStringList>("units");
        QTest::addColumn<QString>("rateId");
        // In this and the next two rows the units run from VA up to and including the tariff's
        // upper unit, so "kVA" gives VA and kVA.
        QTest::newRow("VA") << "VA" << QStringList{"VA"} << "9";
        QTest::newRow("kVA") << "kVA" << QStringList{"VA", "kVA"} << "9";
        QTest::newRow("MVA") << "MVA" << QStringList{"VA", "kVA", "MVA"} << "9";
        // "W" is not one of the three known units, so none is offered, and the tariff id kept is a
        // different one from the rows above.
        QTest::newRow("W") << "W" << QStringList{} << "3";
        // With no tariff in the reply both the units and the id are emptied, which also replaces
        // the three units offered at the start.
        QTest::newRow("no rate") << "" << QStringList{} << "";
    }
    void specificationUnitsByTheRatesUpperUnit() {
        QFETCH(QString, maxUom);
        QFETCH(QStringList, units);
        QFETCH(QString, rateId);
        // The reply carries two different ids, "3" and "9", so the comparison below shows which
        // one was kept: "9" with a known upper unit, "3" with "W", and neither when there is no
        // tariff.
        backend->onJson("GET", gridSpecPath("51"),
                        gf::specification("Sambungan Utama", "1500.75", "kVA", "220 V - 1 Phase",
                                          maxUom.isEmpty() ? QString() : QStringLiteral("3"), maxUom, "9"));
        MyjobsController* c = openJob();
        QVERIFY(awaitTask(c->openTechnicalSpesification("51")));
        const MyjobsGridState& g = c->gridJob();
        QCOMPARE(g.technical.unitList(), units);
        QCOMPARE(g.technical.rateId(), rateId);
        // The fraction is cut off, not rounded: "1500.75" becomes "1500", where rounding would
        // give 1501.
        QCOMPARE(g.technical.powerCapacity.text(), QStringLiteral("1500"));
        QCOMPARE(g.technical.connectionNameDetail(), QStringLiteral("Sambungan Utama"));
        QCOMPARE(g.grid.gridPageIndex(), 1);
        // Opening a specification also loads the tariff groups, once.
        QCOMPARE(count(kGridRates), 1);
    }

    // A tariff group chosen on the page: its units (all three for anything but VA and kVA), no
    // unit chosen.
    void choosingATariffGroupRefillsTheUnits_data() {
        QTest::addColumn<QString>("rateId");
        QTest::addColumn<QStringList>("units");
        QTest::newRow("VA") << "1" << QStringList{"VA"};
        QTest::newRow("kVA") << "2" << QStringList{"VA", "kVA"};
        // This differs from a loaded specification, where "W" offers no unit at all.
        QTest::newRow("W") << "4" << QStringList{"VA", "kVA", "MVA"};
    }
    void choosingATariffGroupRefillsTheUnits() {
        QFETCH(QString, rateId);
        QFETCH(QStringList, units);
        MyjobsController* c = openJob();
        // chooseRate() is given just an id, so the list that holds the tariff's upper unit is
        // loaded first.
        awaitTask(c->fetchRateMyJobs());
        MyjobsGridState& g = c->gridJob();
        QCOMPARE(g.technical.rateList().size(), 4);
        // A unit is set beforehand so that the clearing can be seen. In the "W" row "MVA" is still
        // on offer afterwards and is cleared all the same.
        g.technical.powerUnit.set(g.technical.ticket(), "MVA");
        c->chooseRate(rateId);
        QCOMPARE(g.technical.unitList(), units);
        QCOMPARE(g.technical.powerUnit(), QString());
        QCOMPARE(g.technical.rateId(), rateId);
    }

    // A save sends the page's values on the job's call; a refusal keeps the page and its edits
    // and shows the reply's words (the network text when none came); a success returns.
    void specificationSave_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("page");
        QTest::newRow("saved") << 200 << QByteArray(R"({"status":true,"message":"ok"})")
                               << QStringList{"Technical Spesification successfully updated"} << 0;
        QTest::newRow("refused") << 200 << QByteArray(R"({"status":false,"message":"Tarif tidak valid"})")
                                 << QStringList{"Tarif tidak valid"} << 1;
        // The body has no message to show, so the general network text takes its place.
        QTest::newRow("no reply") << 500 << QByteArray("{}") << QStringList{"An unknown network error has occurred"} << 1;
    }
    void specificationSave() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, shown);
        QFETCH(int, page);
        backend->onJson("GET", gridSpecPath("51"),
                        gf::specification("Sambungan Utama", "2200.00", "VA", "220 V - 1 Phase", "1", "VA", "1"));
        // Built by hand because the rows vary the HTTP status as well as the body.
        ScriptedReply reply;
        reply.status = status;
        reply.body = body;
        backend->on("PUT", gridSpecPath("51", "update"), reply);
        MyjobsController* c = openJob();
        // The update call takes no id; opening "51" is what tells it which connection to save.
        QVERIFY(awaitTask(c->openTechnicalSpesification("51")));
        MyjobsGridState& g = c->gridJob();
        g.technical.powerCapacity.current()->setText("3.500");
        // A cleared phase still goes out, as an empty `ts_phase`, and is not left out of the form.
        g.technical.voltagePhase.set(g.technical.ticket(), QString());
        // Messages from opening the specification would otherwise stand ahead of the one expected
        // from the save.
        snacks.clear();
        const Outcome out = awaitTask(c->fetchConnectionTechnicalSpesificationUpdateMyJobs());
        QCOMPARE(out.taken, page == 0);
        QTRY_COMPARE(snacks, shown);
        const auto sent = backend->requestsTo(gridSpecPath("51", "update"));
        QCOMPARE(sent.size(), 1);
        // A job's capacity is free text, sent as typed.
        QCOMPARE(sent[0].form, qb::Pairs({{"ts_amount", "3.500"}, {"ts_amount_uom", "VA"}, {"ts_rate_id", "1"},
                                          {"ts_phase", ""}}));
        QCOMPARE(g.grid.gridPageIndex(), page);
        // The typed text stays in the field after a success too, not just after a refusal.
        QCOMPARE(g.technical.powerCapacity.text(), QStringLiteral("3.500"));
    }

    // An add selects the new connection and opens it; a refusal (or a stored add naming no id)
    // keeps the name and the open connection and says so in the reply's words.
    void addConnection_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("opened");
        QTest::newRow("added") << 200 << QByteArray(R"({"status":true,"message":"ok","data":{"id":"77"}})")
                               << "Add Grid Connection succesfully" << true;
        QTest::newRow("refused") << 200 << QByteArray(R"({"status":false,"message":"Nama sudah dipakai"})")
                                 << "Nama sudah dipakai" << false;
        QTest::newRow("no reply") << 500 << QByteArray("{}") << "An unknown network error has occurred" << false;
        // Here the server reports success but there is no id to open, so the add counts as failed
        // and the page stays as it was.
        QTest::newRow("stored without id") << 200 << QByteArray(R"({"status":true,"message":"ok","data":{}})")
                                           << "An unknown network error has occurred" << false;
    }
    void addConnection() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        QFETCH(bool, opened);
        ScriptedReply reply;
        reply.status = status;
        reply.body = body;
        backend->on("POST", kGridStore, reply);
        // The new connection's specification is nearly empty; the checks at the end rely on this
        // to show that no capacity, unit or phase is carried over.
        backend->onJson("GET", gridSpecPath("77"), gf::specification("Gudang", nullptr, {}, {}, {}, {}, {}));
        MyjobsController* c = openJob();
        MyjobsGridState& g = c->gridJob();
        // "51" is open beforehand, so a failed add can be seen to leave it selected.
        g.grid.connectionId.set(g.grid.ticket(), "51");
        g.grid.connectionName.current()->setText("Gudang");
        const Outcome out = awaitTask(c->submitConnectionAdd());
        QCOMPARE(out.taken, opened);
        QTRY_COMPARE(snacks, QStringList{shown});
        const auto sent = backend->requestsTo(kGridStore);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].form, qb::Pairs({{"lead_id", "104"}, {"connection_name", "Gudang"}}));
        QCOMPARE(g.grid.connectionId(), opened ? QStringLiteral("77") : QStringLiteral("51"));
        QCOMPARE(g.grid.connectionName.text(), opened ? QString() : QStringLiteral("Gudang"));
        QCOMPARE(g.grid.gridPageIndex(), opened ? 1 : 0);
        // The id comes from the reply of the add, so a load for "77" happens just when that reply
        // named it.
        QCOMPARE(count(gridSpecPath("77")), opened ? 1 : 0);
        if (opened) {
            // A fresh connection: nothing chosen yet.
            QCOMPARE(g.technical.powerCapacity.text(), QString());
            QVERIFY(g.technical.powerUnit().isEmpty());
            QVERIFY(g.technical.voltagePhase().isEmpty());
        }
    }

    // The totals of the bill list as whole numbers.
    void billTotals_data() {
        QTest::addColumn<Json>("reply");
        QTest::addColumn<qint64>("lwbp");
        QTest::addColumn<qint64>("idr");
        QTest::newRow("none") << gridBillRows({}) << qint64(0) << qint64(0);
        // 100 + 250 = 350 for `lwbp`; the second bill has no amount and counts as 0, so the amount
        // is 5 + 0 = 5.
        QTest::newRow("two") << gridBillRows({{"100.00", "5.00"}, {"250.00", nullptr}}) << qint64(350) << qint64(5);
        // 10.50 + 10.25 = 20.75, which is shown as 21; cutting the fraction off would give 20.
        QTest::newRow("fractions") << gridBillRows({{"10.50", "1.00"}, {"10.25", "1.00"}}) << qint64(21) << qint64(2);
    }
    void billTotals() {
        QFETCH(Json, reply);
        QFETCH(qint64, lwbp);
        QFETCH(qint64, idr);
        backend->onJson("GET", gridYearPath("51"), gf::yearEnjoy("Sambungan Utama", 1));
        backend->onJson("GET", gridBillsPath("51"), reply);
        MyjobsController* c = openJob();
        // One opening loads both the yearly information and the bills, so the totals can be read
        // as soon as it ends.
        QVERIFY(awaitTask(c->openYearEnjoyInfo("51")));
        const MyjobsGridState& g = c->gridJob();
        QCOMPARE(g.yearly.totalLwbp(), lwbp);
        QCOMPARE(g.yearly.totalAmountIdr(), idr);
        QCOMPARE(g.yearly.totalWbp(), qint64(0));
        QCOMPARE(g.yearly.dataSource(), QStringLiteral("1"));
        // The page index tells the views apart: 0 is the list, 1 a specification and 2 the yearly
        // information.
        QCOMPARE(g.grid.gridPageIndex(), 2);
    }

    // Each bill write shows its text, reloads the bills, the yearly information and the list,
    // and resets the form; a failed one leaves the fields as typed.
    void billWrites_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("shown");
        QTest::newRow("add") << 0 << true << "Data Bill has been successfully added";
        QTest::newRow("update") << 1 << true << "Data Bill has been successfully updated";
        QTest::newRow("delete") << 2 << true << "Delete Data Bill has been successfully";
        // A refused bill write shows no snackbar, so `shown` is left empty and the test checks
        // that nothing was logged.
        QTest::newRow("add refused") << 0 << false << "";
        QTest::newRow("update refused") << 1 << false << "";
    }
    void billWrites() {
        QFETCH(int, kind);
        QFETCH(bool, ok);
        QFETCH(QString, shown);
        // The three write routes share one answer; `kind` decides which of them is called.
        const Json answer = ok ? gf::status(true) : gridRefused("no");
        backend->onJson("POST", gridBillsPath("51", "store"), answer);
        backend->onJson("PUT", gridBillPath("51", "802", "update"), answer);
        backend->onJson("DELETE", gridBillPath("51", "802", "delete"), answer);
        backend->onJson("GET", gridBillsPath("51"), gridBillRows({}));
        backend->onJson("GET", gridYearPath("51"), gf::yearEnjoy("Sambungan Utama", 1));
        MyjobsController* c = openJob();
        MyjobsGridState& g = c->gridJob();
        g.grid.connectionId.set(g.grid.ticket(), "51");
        // The update reads its bill from `billId`, while the delete gets the id as an argument.
        g.yearly.billId.set(g.yearly.ticket(), "802");
        // A date other than today makes the reset visible, since the form goes back to the current
        // date after a success.
        g.yearly.dateFormat.set(g.yearly.ticket(), "2024-03-01");
        g.yearly.lwbp.current()->setText("120");
        g.yearly.wbp.current()->setText("30");
        // The conditional operator evaluates just the chosen branch, so one write is sent per row.
        const Outcome out = kind == 0   ? awaitTask(c->fetchConnectionAddBill())
                            : kind == 1 ? awaitTask(c->fetchConnectionEditBillMyJobs())
                                        : awaitTask(c->fetchConnectionDeleteBillMyJobs("802"));
        QCOMPARE(out.taken, ok);
        if (kind == 0) {
            const auto sent = backend->requestsTo(gridBillsPath("51", "store"));
            // value(0) gives an empty request when none was sent, so the comparison fails cleanly
            // instead of reading past the end.
            QCOMPARE(sent.value(0).form, qb::Pairs({{"bill_date", "2024-03-01"}, {"lwbp", "120"}, {"wbp", "30"}}));
        }
        if (ok) {
            QTRY_COMPARE(snacks, QStringList{shown});
            // The reloads may end after the write's own task, so their counts are polled. The
            // write paths end differently from the read paths and do not add to these counts.
            QTRY_COMPARE(count(gridBillsPath("51")), 1);
            QTRY_COMPARE(count(gridYearPath("51")), 1);
            QTRY_COMPARE(count(kGridIndex), 1);
            QCOMPARE(g.yearly.dateFormat(), QDate::currentDate().toString("yyyy-MM-dd"));
            QCOMPARE(g.yearly.lwbp.text(), QString());
            QCOMPARE(g.yearly.wbp.text(), QString());
        } else {
            QVERIFY(snacks.isEmpty());
            QCOMPARE(g.yearly.dateFormat(), QStringLiteral("2024-03-01"));
            QCOMPARE(g.yearly.lwbp.text(), QStringLiteral("120"));
            // Without a reload nothing can overwrite what the user typed, so the form can be sent
            // again.
            QCOMPARE(count(gridBillsPath("51")), 0);
        }
    }

    // Opening a bill fills the dialog, then `billId`; a failure changes nothing and says so.
    void billEditOpensOnlyALoadedBill_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("loaded") << true;
        QTest::newRow("failed") << false;
    }
    void billEditOpensOnlyALoadedBill() {
        QFETCH(bool, ok);
        backend->onJson("GET", gridBillPath("51", "802", "edit"),
                        ok ? Json{{"status", true},
                                  {"message", "ok"},
                                  {"data", {{"id", "802"}, {"bill_date", "2024-05-01 00:00:00"}, {"lwbp", "1500.00"},
                                            {"wbp", "75.50"}}}}
                           : gridRefused("no"));
        MyjobsController* c = openJob();
        MyjobsGridState& g = c->gridJob();
        g.grid.connectionId.set(g.grid.ticket(), "51");
        // Another bill is current beforehand, so a failed load can be seen to leave `billId`
        // alone.
        g.yearly.billId.set(g.yearly.ticket(), "801");
        QCOMPARE(awaitTask(c->openBillEdit("802")), ok);
        QCOMPARE(g.yearly.billId(), ok ? QStringLiteral("802") : QStringLiteral("801"));
        if (ok) {
            QCOMPARE(g.yearly.dateFormat(), QStringLiteral("2024-05-01"));
            // Opening a bill cuts fractions: "1500.00" becomes "1500" and "75.50" becomes "75",
            // not 76. The totals of the bill list round instead.
            QCOMPARE(g.yearly.lwbp.text(), QStringLiteral("1500"));
            QCOMPARE(g.yearly.wbp.text(), QStringLiteral("75"));
        } else {
            // The text is fixed; the reply's own "no" is not shown, unlike the refusals of a
            // specification or data source save.
            QTRY_COMPARE(snacks, QStringList{"Unable to load the bill"});
        }
    }

    // The data source save: the job's call, its text; a refusal in the reply's words.
    void dataSourceSave_data() {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("shown");
        QTest::newRow("saved") << true << "Data Source has been successfully updated";
        QTest::newRow("refused") << false << "Sumber ditolak";
    }
    void dataSourceSave() {
        QFETCH(bool, ok);
        QFETCH(QString, shown);
        // On success both this answer and the later read carry source 2, so a reload gives the
        // same value that was chosen.
        backend->onJson("PUT", gridYearPath("51", "update"),
                        ok ? gf::yearEnjoy("Sambungan Utama", 2) : gridRefused("Sumber ditolak"));
        backend->onJson("GET", gridYearPath("51"), gf::yearEnjoy("Sambungan Utama", 2));
        MyjobsController* c = openJob();
        MyjobsGridState& g = c->gridJob();
        g.grid.connectionId.set(g.grid.ticket(), "51");
        // The save takes no argument and sends what the state holds, so the choice is made first.
        g.yearly.dataSource.set(g.yearly.ticket(), "2");
        QCOMPARE(awaitTask(c->fetchConnectionEditYearEnjoyInfoMyJobs()).taken, ok);
        QTRY_COMPARE(snacks, QStringList{shown});
        QCOMPARE(backend->requestsTo(gridYearPath("51", "update")).value(0).form, qb::Pairs({{"yei_ds", "2"}}));
        // The choice stands in both rows: a refusal does not put the earlier source back.
        QCOMPARE(g.yearly.dataSource(), QStringLiteral("2"));
    }

    // The picture: nothing without a file; the seven fields in order and one part; on success
    // the text, a reload, an empty file and description; a failure keeps both; a change deletes
    // the old picture only after its upload was stored.
    void pictureUpload_data() {
        QTest::addColumn<bool>("change");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("shown");
        QTest::newRow("upload") << false << true << "Your image has been uploaded";
        QTest::newRow("change") << true << true << "Your image has been changed";
        // The server's "too big" is not shown; the upload has its own fixed text for a refusal.
        QTest::newRow("upload refused") << false << false
                                        << "Unable to upload picture: The file size exceeds the maximum limit. "
                                           "Please choose a smaller file size and try again";
        QTest::newRow("change refused") << true << false
                                        << "Unable to upload picture: The file size exceeds the maximum limit. "
                                           "Please choose a smaller file size and try again";
    }
    void pictureUpload() {
        QFETCH(bool, change);
        QFETCH(bool, ok);
        QFETCH(QString, shown);
        backend->onJson("POST", kGridImage, ok ? gf::status(true) : gridRefused("too big"));
        // The delete would succeed in each row, so when it is not called the reason lies in the
        // controller and not in the server.
        backend->onJson("DELETE", "/api/v1/lead/image/519/delete", gf::status(true));
        GridJobPicker picker;
        // The fake picker takes the place of the desktop's file dialog, which would otherwise wait
        // for a user.
        qb::Desktop::setInstance(&picker);
        MyjobsController* c = openJob();
        // No file picked: nothing goes out.
        c->openConnectionUpload();
        // An upload without a file ends as not taken before any request is made, so the count of
        // sent uploads further down still starts from zero.
        QVERIFY(!awaitTask(c->fetchSaveImageConnectionMyJobs("51")).taken);
        QCOMPARE(count(kGridImage), 0);

        // What the fake dialog will return from the next pick.
        picker.files = {png};
        c->pickImageSingle(nullptr);
        // The grid upload shares its picture and description fields with the site survey, so both
        // are set and checked through siteSurvey().
        c->siteSurvey().descUploadSurvey.current()->setText("Meteran depan");
        // A change is an upload followed by a delete, so it also needs the id of the picture it
        // replaces, here "519".
        const Outcome out = change ? awaitTask(c->fetchChangeImageConnection("51", "519"))
                                   : awaitTask(c->fetchSaveImageConnectionMyJobs("51"));
        QCOMPARE(out.taken, ok);
        QTRY_COMPARE(snacks, QStringList{shown});
        const auto sent = backend->requestsTo(kGridImage);
        QCOMPARE(sent.size(), 1);
        QStringList names;
        for (const auto& p : sent[0].parts) names << p.name;
        QCOMPARE(names, QStringList({"id", "lead_connection_id", "category", "type", "desc", "category_sub",
                                     "project_id", "images[]"}));
        QCOMPARE(sent[0].parts[0].body, QByteArray("104"));
        QCOMPARE(sent[0].parts[1].body, QByteArray("51"));
        QCOMPARE(sent[0].parts[2].body, QByteArray("Grid Connection"));
        QCOMPARE(sent[0].parts[3].body, QByteArray("Connection"));
        QCOMPARE(sent[0].parts[4].body, QByteArray("Meteran depan"));
        // A grid picture has no sub-category, yet the field is sent with an empty body and keeps
        // its place in the order.
        QCOMPARE(sent[0].parts[5].body, QByteArray());
        QCOMPARE(sent[0].parts[7].fileName, QStringLiteral("meter.png"));
        // Deleting just after a stored upload means a refused change leaves the old picture in
        // place instead of leaving none.
        QCOMPARE(count("/api/v1/lead/image/519/delete"), change && ok ? 1 : 0);
        // After a failure the file and its description stay, so the user can try again without
        // picking anew.
        QCOMPARE(c->siteSurvey().imageFile(), ok ? QString() : png);
        QCOMPARE(c->siteSurvey().descUploadSurvey.text(), ok ? QString() : QStringLiteral("Meteran depan"));
        if (ok) QTRY_VERIFY(count(kGridIndex) >= 1);
    }

    // Connection B opened after A, with B's loads failing, shows none of A's values; A's replies
    // arriving last change nothing.
    void anotherConnectionNeverShowsThePreviousValues() {
        backend->onJson("GET", gridYearPath("A"), gf::yearEnjoy("Sambungan A", 3));
        backend->onJson("GET", gridBillsPath("A"), gridBillRows({{"100.00", "5.00"}}));
        // The two loads of "B" fail in different ways, one by a refusal in the body and one by an
        // HTTP 500, and neither may leave a value of "A" behind.
        backend->onJson("GET", gridYearPath("B"), gridRefused("no"));
        backend->onJson("GET", gridBillsPath("B"), Json::object(), 500);
        MyjobsController* c = openJob();
        const MyjobsGridState& g = c->gridJob();
        QVERIFY(awaitTask(c->openYearEnjoyInfo("A")));
        QCOMPARE(g.yearly.dataSource(), QStringLiteral("3"));
        QCOMPARE(g.yearly.billList().size(), 1);
        // The result is true although both loads failed: it tells that this opening is still the
        // current one, not that data came. The overtaken opening below gives false.
        QVERIFY(awaitTask(c->openYearEnjoyInfo("B")));
        QCOMPARE(g.yearly.dataSource(), QString());
        QVERIFY(g.yearly.billList().isEmpty());
        QCOMPARE(g.yearly.totalLwbp(), qint64(0));

        // A late reply of A's opening, held until B's opening is done.
        backend->hold("GET", gridYearPath("A"));
        // The task is kept and not awaited yet, so "B" can be opened while the request of "A" is
        // still on its way.
        auto late = c->openYearEnjoyInfo("A");
        // The test goes on once the request has reached the server; otherwise "A" might not have
        // been held at all.
        QTRY_COMPARE(backend->heldCount(), 1);
        // Later requests must pass, or the opening of "B" would hang too. The request already held
        // stays back until releaseAll().
        backend->stopHolding();
        QVERIFY(awaitTask(c->openYearEnjoyInfo("B")));
        backend->releaseAll();
        // Waiting for the overtaken opening makes sure its late reply has been handled before the
        // state is compared.
        QVERIFY(!awaitTask(std::move(late)));
        QCOMPARE(g.grid.connectionId(), QStringLiteral("B"));
        QCOMPARE(g.yearly.dataSource(), QString());
        QVERIFY(g.yearly.billList().isEmpty());
    }

    // Only the latest list load is applied.
    void theLatestListLoadWins() {
        MyjobsController* c = openJob();
        // The hold is set before the first load so that its request is caught, and lifted before
        // the second so that this one finishes first.
        backend->hold("GET", kGridIndex);
        backend->onJson("GET", kGridIndex, gf::connectionList({{"old", "Lama", "7"}}));
        auto first = c->fetchContectionListMyJobs();
        QTRY_COMPARE(backend->heldCount(), 1);
        backend->stopHolding();
        backend->onJson("GET", kGridIndex, gf::connectionList({{"new", "Baru", "7"}}));
        awaitTask(c->fetchContectionListMyJobs());
        backend->releaseAll();
        // The first load has to end before the list is read; otherwise the test could pass simply
        // because its reply had not arrived yet.
        awaitTask(std::move(first));
        QCOMPARE(c->gridJob().grid.gridLeadList().size(), 1);
        QCOMPARE(c->gridJob().grid.gridLeadList().at(0).id.value_or(QString()), QStringLiteral("new"));
    }
};

// A class with Q_OBJECT that is declared in a source file needs the .moc include that follows.
QB_TEST(MyJobsGridTest)
#include "myjobs_grid_test.moc"
