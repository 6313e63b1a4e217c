// The grid connections of the open record: the list, adding, deleting, the picture upload, the
// technical specification and the yearly enjoy information with its bills.
#include "await_task.h"
#include "crm_fixture.h"
#include "grid_fixture.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/crm_technical_state.h"
#include "presentation/crm/controllers/crm_yearly_enjoy_state.h"
#include "test_registry.h"

#include <QDate>
#include <QTemporaryDir>

namespace {

// The second anonymous namespace below merges with this one, as both sit in one translation unit,
// so the later test class uses this path too.
const QString kConnectionIndex = QStringLiteral("/api/v1/lead/connection/index");

// Builds one list reply with the rows nested as "data" inside the envelope's own data. The id also
// goes into the name, so "5" gives id "5" and name "PLN 5". Starting from an explicit array makes
// an empty id list give an empty array and not null.
qb::Json connectionPage(const QStringList& ids) {
    qb::Json rows = qb::Json::array();
    for (const QString& id : ids) rows.push_back({{"id", id.toStdString()}, {"connection_name", "PLN " + id.toStdString()}});
    return crm_samples::envelope(true, "Success", {{"data", rows}});
}

// Reduces the loaded rows to their ids in list order, so one comparison checks content, count and
// order. A row without an id becomes an empty string and is not skipped, so it still shows up as a
// difference.
QStringList idsOf(const CrmController& c) {
    QStringList ids;
    for (const auto& row : c.grid().gridLeadList()) ids << row.id.value_or(QString());
    return ids;
}

}  // namespace

// Checks how the connection list is loaded: which record's id is sent, what a bad reply does to
// the rows, and which of two overlapping loads wins. The rig is started before each test and
// stopped after it, so the scripted replies and the recorded requests belong to one test.
class CrmGridTest : public QObject {
    Q_OBJECT
    crmfixture::Rig rig_;

private slots:
    // A failed check in init() makes Qt Test skip the test function it was preparing, so a rig
    // that did not start is reported here and not as a confusing later failure.
    void init() {
        crmfixture::installRoutes();
        QVERIFY(rig_.start(this));
    }
    void cleanup() { rig_.stop(); }

    // Each row pairs the kind of the open record with the id the request must carry. With an empty
    // kind the lead's id is used, the same as for "Lead".
    void listLoadsByTheOpenRecordsId_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("lead") << "Lead" << "11";
        QTest::newRow("bid") << "Bid" << "22";
        QTest::newRow("project") << "Project" << "33";
        QTest::newRow("no kind") << "" << "11";
    }
    void listLoadsByTheOpenRecordsId() {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        rig_.backend->onJson("GET", kConnectionIndex, connectionPage({"5", "6"}));
        CrmController* c = rig_.openCrm();
        QVERIFY(c);
        // All three ids are filled with different values, so the id in the request shows which one
        // the kind picked: with "Bid" it must be 22 although 11 and 33 are set as well. Each set()
        // takes its ticket from the state object that owns the field.
        c->shared().isStatusCRM.set(c->shared().ticket(), kind);
        c->shared().leadId.set(c->shared().ticket(), QStringLiteral("11"));
        c->bids().bidId.set(c->bids().ticket(), QStringLiteral("22"));
        c->projects().projectId.set(c->projects().ticket(), QStringLiteral("33"));
        QVERIFY(crmfixture::finish(c->fetchContectionList()));
        const auto sent = rig_.backend->requestsTo(kConnectionIndex);
        // The exact count matters as well as the id: a second request for the same load would fail
        // here even if it carried the right id.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].queryValue("q_lead_id"), expected);
        QCOMPARE(sent[0].queryValue("q_paging"), QStringLiteral("100"));
        QCOMPARE(idsOf(*c), QStringList({"5", "6"}));
    }

    // A refused, failed or unreadable reply keeps the rows; a reply without rows empties them.
    void aFailedLoadKeepsTheList_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("ids");
        // The refusal comes with HTTP 200, so it can be told from a success only by "status" in
        // the body.
        QTest::newRow("refused") << QByteArray("{\"status\":false,\"message\":\"no\",\"data\":null}") << 200
                                 << QStringList{"5"};
        QTest::newRow("server error") << QByteArray("{}") << 500 << QStringList{"5"};
        QTest::newRow("not json") << QByteArray("<html>") << 200 << QStringList{"5"};
        // Null data under a true status counts as a successful load of nothing, so the old row
        // must go. This is the one case here where the list changes.
        QTest::newRow("no rows") << QByteArray("{\"status\":true,\"message\":\"ok\",\"data\":null}") << 200
                                 << QStringList{};
    }
    void aFailedLoadKeepsTheList() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QStringList, ids);
        rig_.backend->onJson("GET", kConnectionIndex, connectionPage({"5"}));
        CrmController* c = rig_.openCrm();
        c->shared().leadId.set(c->shared().ticket(), QStringLiteral("11"));
        // The first load puts "5" in the list, without which a kept list and an emptied one would
        // look the same.
        QVERIFY(crmfixture::finish(c->fetchContectionList()));
        ScriptedReply reply;
        reply.status = status;
        reply.body = body;
        reply.contentType = "application/json";
        // The second script for the same method and path takes over from the good page, so only
        // the second load sees the bad reply.
        rig_.backend->on("GET", kConnectionIndex, reply);
        // The task is expected to finish in the failing cases too: finish() passing says that the
        // load ended, not that it brought rows. The outcome is read from the list.
        QVERIFY(crmfixture::finish(c->fetchContectionList()));
        QCOMPARE(idsOf(*c), ids);
    }

    // An older load that answers last does not bring back rows a newer one replaced.
    void theLatestLoadWins() {
        CrmController* c = rig_.openCrm();
        c->shared().leadId.set(c->shared().ticket(), QStringLiteral("11"));
        rig_.backend->onJson("GET", kConnectionIndex, connectionPage({"old"}));
        // From here the first request is parked without an answer, which lets the second load
        // overtake it.
        rig_.backend->hold("GET", kConnectionIndex);
        auto first = c->fetchContectionList();
        // Wait until the first request has really reached the back end. Without this, holding
        // could stop before it arrived, and the two loads would no longer overlap in the intended
        // order.
        QTRY_COMPARE(rig_.backend->heldCount(), qsizetype(1));
        rig_.backend->stopHolding();
        rig_.backend->onJson("GET", kConnectionIndex, connectionPage({"new"}));
        QVERIFY(crmfixture::finish(c->fetchContectionList()));
        // The old answer goes out only after the second load has finished and shown "new". If
        // replies were applied simply in order of arrival, the list would now turn back to "old".
        rig_.backend->release(0);
        // A QCoro task can be moved but not copied, so the stored first load has to be handed over
        // with std::move.
        QVERIFY(crmfixture::finish(std::move(first)));
        QCOMPARE(idsOf(*c), QStringList{"new"});
    }

    // An empty record id sends nothing.
    void noRecordSendsNothing() {
        // A good reply is scripted on purpose: if a request were sent after all, it would succeed
        // and fill the list, and both checks below would notice.
        rig_.backend->onJson("GET", kConnectionIndex, connectionPage({"5"}));
        CrmController* c = rig_.openCrm();
        c->shared().leadId.set(c->shared().ticket(), QString());
        QVERIFY(crmfixture::finish(c->fetchContectionList()));
        QVERIFY(rig_.backend->requestsTo(kConnectionIndex).isEmpty());
        QVERIFY(c->grid().gridLeadList().isEmpty());
    }
};

QB_TEST(CrmGridTest)

namespace {

namespace gf = gridfixture;
const QString kAdd = QStringLiteral("/api/v1/lead/connection/store");
const QString kRates = QStringLiteral("/api/v1/rate/index");
const QString kImage = QStringLiteral("/api/v1/lead/image/store");
// The tail picks the action on one connection: the default reads it, "update" saves it, so ("51",
// "update") ends in "/51/update". Both placeholders are filled by one arg() call, so a percent
// sign in the id is not taken for a placeholder.
QString specPath(const QString& id, const char* tail = "show") {
    return QStringLiteral("/api/v1/lead/connection/technical_spesification/%1/%2").arg(id, QLatin1String(tail));
}
QString yearPath(const QString& id, const char* tail = "show") {
    return QStringLiteral("/api/v1/lead/connection/yearly_enjoy_info/%1/%2").arg(id, QLatin1String(tail));
}
QString billsPath(const QString& c) {
    return QStringLiteral("/api/v1/lead/connection/bill/%1/index").arg(c);
}
// Two overloads let the tests write done(...) for either kind of task. This one passes on what
// finish() reports.
bool done(QCoro::Task<> t) {
    return crmfixture::finish(std::move(t));
}
// Waits for the task but drops its bool and returns true, so QVERIFY(done(...)) says nothing about
// whether the operation succeeded. Tests using it check the messages, requests and state instead;
// one that needs the result calls awaitTask() itself.
bool done(QCoro::Task<bool> t) {
    awaitTask(std::move(t));
    return true;
}
QString billPath(const QString& c, const QString& b, const char* tail) {
    return QStringLiteral("/api/v1/lead/connection/bill/%1/%2/%3").arg(c, b, QLatin1String(tail));
}

}  // namespace

// The operations behind the connection pages, against the fake back end.
class CrmGridOperationsTest : public QObject {
    Q_OBJECT
    crmfixture::SnackRig rig_;
    // QTemporaryDir deletes its folder when it is destroyed. As a member it keeps the picture on
    // disk for all the tests of this object, while the rig is restarted for each one.
    QTemporaryDir dir_;
    QString png_;
    // The controller of the running test. init() sets it again each time, so a value derived from
    // it must not be kept from one test to the next.
    CrmController* c_ = nullptr;

    FakeBackend& b() { return *rig_.backend; }
    // Counts by path alone, whatever the method, so a test that cares about the method or the
    // order looks through requests() itself.
    int count(const QString& path) const { return rig_.backend->requestsTo(path).size(); }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // The name says JPEG but the content is PNG, because the format given to save() overrides
        // the suffix. The upload test relies on this mismatch to show that the content type
        // follows the bytes and not the file name.
        png_ = dir_.filePath("meter.jpg");
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(png_, "PNG"));
    }
    void init() {
        crmfixture::installRoutes();
        QVERIFY(rig_.start(this));
        // Replies that many of the tests need: one connection, 51, and the rates. Opening the CRM
        // is not expected to request either, so the counts in the tests start from zero; a refused
        // delete, for example, expects no list request at all.
        b().onJson("GET", kConnectionIndex, gf::connectionList({{"51", "Sambungan Utama", "7"}}));
        b().onJson("GET", kRates, gf::rates());
        c_ = rig_.openCrm();
        QVERIFY(c_);
        // A record id is needed for the reloads, since with an empty one the list request is not
        // sent.
        c_->shared().leadId.set(c_->shared().ticket(), QStringLiteral("11"));
        c_->shared().statusSub.set(c_->shared().ticket(), QStringLiteral("Survey"));
    }
    void cleanup() { rig_.stop(); }

    // A good add: the message, a reload, the new connection selected, an empty name field, the
    // rates and its specification loaded, page 1.
    void addSelectsAndOpensTheNewConnection() {
        b().onJson("POST", kAdd, gf::added("77"));
        // The new connection's specification has a name and nothing else. The empty fields checked
        // at the end come from this reply, which stands for a connection nobody has filled in yet.
        b().onJson("GET", specPath("77"), gf::specification("Sambungan Baru", nullptr, {}, {}, {}, {}, {}));
        c_->grid().connectionName.current()->setText(QStringLiteral("Sambungan Baru"));
        QVERIFY(done(c_->submitConnectionAdd()));
        // The whole message list is compared, so a second message, for instance from the page that
        // opens afterwards, would fail the test.
        QCOMPARE(rig_.snacks, QStringList{"Add Grid Connection succesfully"});
        const auto sent = b().requestsTo(kAdd);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].formValue("lead_id"), QStringLiteral("11"));
        QCOMPARE(sent[0].formValue("connection_name"), QStringLiteral("Sambungan Baru"));
        QTRY_COMPARE(count(kConnectionIndex), 2);  // the add's reload and the technical page's
        QCOMPARE(c_->grid().connectionId(), QStringLiteral("77"));
        QCOMPARE(c_->grid().connectionName.text(), QString());
        QCOMPARE(count(kRates), 1);
        QCOMPARE(count(specPath("77")), 1);
        QCOMPARE(c_->grid().gridPageIndex(), 1);
        // A new connection opens empty.
        QCOMPARE(c_->technical().powerCapacity.text(), QString());
        QVERIFY(c_->technical().powerUnit().isEmpty());
        QVERIFY(c_->technical().voltagePhase().isEmpty());
        QVERIFY(c_->technical().unitList().isEmpty());
        QVERIFY(c_->technical().rateId().isEmpty());
    }

    void aRefusedAddKeepsTheNameAndOpensNothing_data() {
        QTest::addColumn<bool>("answered");
        QTest::newRow("refused") << true;
        QTest::newRow("server error") << false;
    }
    void aRefusedAddKeepsTheNameAndOpensNothing() {
        QFETCH(bool, answered);
        // The two failures differ in kind: a readable reply that says no, and an HTTP 500 with an
        // empty object. The user must see the same result for both.
        if (answered) b().onJson("POST", kAdd, gf::status(false));
        else b().onJson("POST", kAdd, qb::Json::object(), 500);
        // Connection 51 is selected beforehand, so the test can tell a selection left alone from
        // one that was cleared or replaced.
        c_->grid().connectionId.set(c_->grid().ticket(), QStringLiteral("51"));
        c_->grid().connectionName.current()->setText(QStringLiteral("Gudang"));
        QVERIFY(done(c_->submitConnectionAdd()));
        QCOMPARE(rig_.snacks, QStringList{"Add Grid Connection Unsuccessful"});
        QCOMPARE(c_->grid().connectionName.text(), QStringLiteral("Gudang"));
        QCOMPARE(c_->grid().connectionId(), QStringLiteral("51"));
        QCOMPARE(c_->grid().gridPageIndex(), 0);
        // Neither count can be negative, so a sum of zero proves that both are zero.
        QCOMPARE(count(kRates) + count(specPath("51")), 0);
    }

    // A reply that says stored but names no id: the add counts, the list reloads, the name field is
    // emptied (a second Save sends nothing new), and the list page stays.
    void anAddWithoutIdIsStoredAndStaysOnTheList_data() {
        QTest::addColumn<bool>("withData");
        QTest::newRow("no data") << false;
        QTest::newRow("data without id") << true;
    }
    void anAddWithoutIdIsStoredAndStaysOnTheList() {
        QFETCH(bool, withData);
        b().onJson("POST", kAdd,
                   withData ? qb::Json{{"status", true}, {"data", {{"connection_name", "Gudang"}}}}
                            : qb::Json{{"status", true}, {"message", "Created"}});
        c_->grid().connectionId.set(c_->grid().ticket(), QStringLiteral("51"));
        c_->grid().connectionName.current()->setText(QStringLiteral("Gudang"));
        // Uses awaitTask() and not done(), because the result matters: the add reports false
        // although the connection was stored, as there is no id to open.
        QVERIFY(!awaitTask(c_->submitConnectionAdd()));
        QCOMPARE(rig_.snacks, QStringList{"Add Grid Connection succesfully"});
        // One list request and not the two of a normal add, because the technical page, which
        // makes the second, does not open.
        QTRY_COMPARE(count(kConnectionIndex), 1);
        QCOMPARE(c_->grid().connectionName.text(), QString());
        // The earlier selection of 51 is cleared, not kept. A failed add keeps it, so the two
        // outcomes leave different states behind.
        QVERIFY(c_->grid().connectionId().isEmpty());
        QCOMPARE(c_->grid().gridPageIndex(), 0);
        QCOMPARE(count(kRates) + count(specPath("51")), 0);
        QCOMPARE(b().requestsTo(kAdd).size(), 1);
    }

    void deleteReloadsOnSuccessOnly_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("deleted") << true;
        QTest::newRow("refused") << false;
    }
    void deleteReloadsOnSuccessOnly() {
        QFETCH(bool, ok);
        b().onJson("DELETE", "/api/v1/lead/connection/51/delete", gf::status(ok));
        QVERIFY(done(c_->fetchConnectionDelete(QStringLiteral("51"))));
        // Only success has a message here. A refused delete leaves the message list empty and asks
        // for no reload.
        QCOMPARE(rig_.snacks, ok ? QStringList{"The Connection has been successfully deleted"} : QStringList{});
        QTRY_COMPARE(count(kConnectionIndex), ok ? 1 : 0);
    }

    // The upload's multipart fields and its one picture part.
    void uploadSendsThePictureWithItsFields() {
        b().onJson("POST", kImage, gf::status(true));
        c_->openConnectionUpload();
        // The chosen file is a path on disk, assigned directly and without a ticket; its content
        // is read for the upload.
        c_->documents().imageFile = png_;
        c_->grid().descUploadSurvey.current()->setText(QStringLiteral("Meteran depan"));
        QVERIFY(done(c_->fetchSaveImageConnection(QStringLiteral("51"))));
        const auto sent = b().requestsTo(kImage);
        QCOMPARE(sent.size(), 1);
        QStringList names;
        for (const auto& part : sent[0].parts) names << part.name;
        // Comparing the names as a list fixes the number and order of the parts. It has to come
        // before the checks by position below, since a mismatch ends the test before a missing
        // part is indexed.
        QCOMPARE(names, QStringList({"id", "lead_connection_id", "category", "type", "desc", "project_id", "images[]"}));
        const auto value = [&](int i) { return QString::fromUtf8(sent[0].parts[i].body); };
        QCOMPARE(value(0), QStringLiteral("11"));
        QCOMPARE(value(1), QStringLiteral("51"));
        QCOMPARE(value(2), QStringLiteral("Grid Connection"));
        QCOMPARE(value(3), QStringLiteral("Connection"));
        QCOMPARE(value(4), QStringLiteral("Meteran depan"));
        // The project field is still sent for a lead, only with an empty value.
        QCOMPARE(value(5), QString());
        // The type is image/png although the name sent with it ends in .jpg, which matches the
        // bytes written in initTestCase().
        QCOMPARE(sent[0].parts[6].contentType, QStringLiteral("image/png"));
        QCOMPARE(sent[0].parts[6].fileName, QStringLiteral("meter.jpg"));
        QCOMPARE(rig_.snacks, QStringList{"Your image has been uploaded"});
        // Success empties the chosen file and the description, so the next upload does not start
        // with the previous picture.
        QVERIFY(c_->documents().imageFile().isEmpty());
        QCOMPARE(c_->grid().descUploadSurvey.text(), QString());
        QTRY_COMPARE(count(kConnectionIndex), 1);
    }

    void noFileSendsNothing_data() {
        QTest::addColumn<bool>("change");
        QTest::newRow("add") << false;
        QTest::newRow("change") << true;
    }
    // Connection 51 already has picture 519. Without a chosen file the change must not reach the
    // delete either, or the old picture would be lost with nothing to replace it. Both calls end
    // without a message.
    void noFileSendsNothing() {
        QFETCH(bool, change);
        c_->openConnectionUpload();
        if (change) QVERIFY(done(c_->fetchChangeImageConnection("51", "519")));
        else QVERIFY(done(c_->fetchSaveImageConnection("51")));
        QCOMPARE(count(kImage), 0);
        QCOMPARE(count("/api/v1/lead/image/519/delete"), 0);
        QVERIFY(rig_.snacks.isEmpty());
    }

    // A failed upload keeps the file and the description; a failed change keeps the old picture.
    void aFailedUploadKeepsEverything_data() {
        QTest::addColumn<bool>("change");
        QTest::newRow("add") << false;
        QTest::newRow("change") << true;
    }
    void aFailedUploadKeepsEverything() {
        QFETCH(bool, change);
        // HTTP 413 means the request body was too large, which is why the expected message talks
        // about the file size. Adding and changing show the same text.
        b().onJson("POST", kImage, gf::status(false), 413);
        c_->documents().imageFile = png_;
        c_->grid().descUploadSurvey.current()->setText(QStringLiteral("Meteran"));
        if (change) QVERIFY(done(c_->fetchChangeImageConnection("51", "519")));
        else QVERIFY(done(c_->fetchSaveImageConnection("51")));
        QCOMPARE(rig_.snacks, QStringList{"Unable to upload picture: The file size exceeds the maximum limit. Please "
                                          "choose a smaller file size and try again"});
        QCOMPARE(c_->documents().imageFile(), png_);
        QCOMPARE(c_->grid().descUploadSurvey.text(), QStringLiteral("Meteran"));
        QCOMPARE(count("/api/v1/lead/image/519/delete"), 0);
    }

    // A change stores the new picture first and only then deletes the old one.
    void aChangeDeletesTheOldPictureAfterTheUpload() {
        b().onJson("POST", kImage, gf::status(true));
        b().onJson("DELETE", "/api/v1/lead/image/519/delete", gf::status(true));
        c_->documents().imageFile = png_;
        QVERIFY(done(c_->fetchChangeImageConnection("51", "519")));
        QStringList order;
        // Looks through all requests in the order they were recorded and keeps only the upload and
        // those for picture 519, so a list reload in between does not disturb the comparison.
        for (const auto& r : b().requests())
            if (r.path == kImage || r.path.contains(u"/lead/image/519")) order << r.method;
        QCOMPARE(order, QStringList({"POST", "DELETE"}));
        // A change has a message of its own, and the upload inside it must not add the one for a
        // new picture.
        QCOMPARE(rig_.snacks, QStringList{"Your image has been changed"});
    }

    // Columns: the rate's upper unit (empty: no rate), then the loaded unit list and tariff id.
    void specificationLoad_data() {
        QTest::addColumn<QString>("maxUom");
        QTest::addColumn<QStringList>("units");
        QTest::addColumn<QString>("rateId");
        // With VA, kVA or MVA the list runs from VA up to that unit, so kVA gives VA and kVA. W
        // lies outside this series and gives no units, yet a tariff is still selected.
        QTest::newRow("VA") << "VA" << QStringList{"VA"} << "9";
        QTest::newRow("kVA") << "kVA" << QStringList{"VA", "kVA"} << "9";
        QTest::newRow("MVA") << "MVA" << QStringList{"VA", "kVA", "MVA"} << "9";
        QTest::newRow("W") << "W" << QStringList{} << "3";
        QTest::newRow("no rate") << "" << QStringList{} << "";
    }
    void specificationLoad() {
        QFETCH(QString, maxUom);
        QFETCH(QStringList, units);
        QFETCH(QString, rateId);
        // The reply carries two ids: "3" next to the upper unit, and "9" as the last argument. The
        // expected tariff is 9 for the VA series but 3 for W. Without a rate it is empty, even
        // though the 9 is still in the reply.
        b().onJson("GET", specPath("51"),
                   gf::specification("Sambungan Utama", "2200.00", "kVA", "220 V - 1 Phase", maxUom.isEmpty() ? "" : "3",
                                     maxUom, "9"));
        QVERIFY(done(c_->openTechnicalSpesification(QStringLiteral("51"))));
        QCOMPARE(c_->grid().gridPageIndex(), 1);
        QCOMPARE(c_->grid().connectionId(), QStringLiteral("51"));
        QCOMPARE(c_->technical().connectionNameDetail(), QStringLiteral("Sambungan Utama"));
        // The stored "2200.00" is shown without its decimals.
        QCOMPARE(c_->technical().powerCapacity.text(), QStringLiteral("2200"));
        // The saved unit is shown as it was loaded, even when the unit list does not contain it:
        // in the VA row the list holds only VA, and kVA must still appear.
        QCOMPARE(c_->technical().powerUnit(), QStringLiteral("kVA"));
        QCOMPARE(c_->technical().voltagePhase(), QStringLiteral("220 V - 1 Phase"));
        QCOMPARE(c_->technical().unitList(), units);
        QCOMPARE(c_->technical().rateId(), rateId);
        // The rates and the list may still be on their way when the page has opened, so these two
        // counts are waited for.
        QTRY_COMPARE(count(kRates), 1);
        QTRY_COMPARE(count(kConnectionIndex), 1);
    }

    // A refused specification leaves the user on page 0 with a message, so no half-filled form
    // opens.
    void aFailedSpecificationLoadStaysOnTheList() {
        b().onJson("GET", specPath("51"), gf::status(false));
        QVERIFY(done(c_->openTechnicalSpesification(QStringLiteral("51"))));
        QCOMPARE(c_->grid().gridPageIndex(), 0);
        QCOMPARE(rig_.snacks, QStringList{"Unable to load the technical specification"});
    }

    void choosingARateOffersItsUnits_data() {
        QTest::addColumn<QString>("rateId");
        QTest::addColumn<QStringList>("units");
        QTest::newRow("VA") << "1" << QStringList{"VA"};
        QTest::newRow("kVA") << "2" << QStringList{"VA", "kVA"};
        QTest::newRow("MVA") << "3" << QStringList{"VA", "kVA", "MVA"};
        // A rate in another unit offers all three units here, whereas loading a specification with
        // W offers none. The two paths differ, so a change to one must not be copied blindly to
        // the other.
        QTest::newRow("other unit") << "4" << QStringList{"VA", "kVA", "MVA"};
    }
    void choosingARateOffersItsUnits() {
        QFETCH(QString, rateId);
        QFETCH(QStringList, units);
        // The rates are loaded first because choosing takes only an id; the units come from the
        // rate in the list with that id.
        QVERIFY(done(c_->fetchRate()));
        QCOMPARE(c_->technical().rateList().size(), 4);
        // MVA is set beforehand to show that choosing a rate clears the unit each time, even for
        // rate 3, whose list still contains MVA.
        c_->technical().powerUnit.set(c_->technical().ticket(), QStringLiteral("MVA"));
        c_->chooseRate(rateId);
        QCOMPARE(c_->technical().unitList(), units);
        QCOMPARE(c_->technical().powerUnit(), QString());
        QCOMPARE(c_->technical().rateId(), rateId);
    }

    // "1.234.567" goes as "1234567"; choices left empty go as "".
    void saveSendsTheFields_data() {
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("sentAmount");
        QTest::newRow("grouped") << "1.234.567" << "kVA" << "1234567";
        QTest::newRow("nothing chosen") << "" << "" << "";
    }
    void saveSendsTheFields() {
        QFETCH(QString, capacity);
        QFETCH(QString, unit);
        QFETCH(QString, sentAmount);
        b().onJson("PUT", specPath("51", "update"), gf::status(true));
        c_->grid().connectionId.set(c_->grid().ticket(), QStringLiteral("51"));
        // The save has to lead from page 1 back to the list. Starting on 1 makes that step
        // visible, since page 0 is also where a test begins.
        c_->grid().gridPageIndex.set(c_->grid().ticket(), 1);
        c_->technical().powerCapacity.current()->setText(capacity);
        c_->technical().powerUnit.set(c_->technical().ticket(), unit);
        // One column drives three choices: when the unit is empty, the rate and the phase are left
        // empty as well.
        c_->technical().rateId.set(c_->technical().ticket(), unit.isEmpty() ? QString() : QStringLiteral("2"));
        c_->technical().voltagePhase.set(c_->technical().ticket(), unit.isEmpty() ? QString() : QStringLiteral("380 V - 3 Phase"));
        QVERIFY(done(c_->fetchConnectionTechnicalSpesificationUpdate()));
        const auto sent = b().requestsTo(specPath("51", "update"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].formValue("ts_amount"), sentAmount);
        QCOMPARE(sent[0].formValue("ts_amount_uom"), unit);
        QCOMPARE(sent[0].formValue("ts_rate_id"), unit.isEmpty() ? QString() : QStringLiteral("2"));
        QCOMPARE(sent[0].formValue("ts_phase"), unit.isEmpty() ? QString() : QStringLiteral("380 V - 3 Phase"));
        QCOMPARE(rig_.snacks, QStringList{"Technical Spesification successfully updated"});
        QCOMPARE(c_->grid().gridPageIndex(), 0);
        QCOMPARE(c_->technical().isSavingSpecification(), false);
    }

    void aFailedSaveStaysWithTheEdits() {
        b().onJson("PUT", specPath("51", "update"), gf::status(false));
        c_->grid().connectionId.set(c_->grid().ticket(), QStringLiteral("51"));
        c_->grid().gridPageIndex.set(c_->grid().ticket(), 1);
        c_->technical().powerCapacity.current()->setText(QStringLiteral("3.500"));
        QVERIFY(done(c_->fetchConnectionTechnicalSpesificationUpdate()));
        QCOMPARE(rig_.snacks, QStringList{"Failed to Update Technical Specification"});
        QCOMPARE(c_->grid().gridPageIndex(), 1);
        // The grouping dot is still in the field. It is removed only from the value that is sent,
        // so the user's text is untouched after a failure.
        QCOMPARE(c_->technical().powerCapacity.text(), QStringLiteral("3.500"));
        // The saving flag must drop on the failing path as well as on success.
        QCOMPARE(c_->technical().isSavingSpecification(), false);
    }

    // "More": the information and the bills, then page 2, with the four sums.
    void moreLoadsTheInformationAndTheBills() {
        b().onJson("GET", yearPath("51"), gf::yearEnjoy("Sambungan Utama", 3));
        b().onJson("GET", billsPath("51"), gf::bills({"100.00", "300.00"}));
        QVERIFY(done(c_->openYearEnjoyInfo(QStringLiteral("51"))));
        QCOMPARE(c_->grid().gridPageIndex(), 2);
        QCOMPARE(c_->yearlyEnjoy().dataSource(), QStringLiteral("3"));
        QCOMPARE(c_->technical().connectionNameDetail(), QStringLiteral("Sambungan Utama"));
        QCOMPARE(c_->yearlyEnjoy().billList().size(), 2);
        // The first total adds the amounts given to the fixture, 100 + 300 = 400. The other three
        // come from fields the fixture fills in itself; the second sum, 100 for two bills, agrees
        // with the 150 for three bills further down.
        QCOMPARE(c_->yearlyEnjoy().totalLwbp(), qint64(400));
        QCOMPARE(c_->yearlyEnjoy().totalWbp(), qint64(100));
        QCOMPARE(c_->yearlyEnjoy().totalAmountKwh(), qint64(2000));
        QCOMPARE(c_->yearlyEnjoy().totalAmountIdr(), qint64(3399060));
    }

    void noDataSourceIsEmpty() {
        b().onJson("GET", yearPath("51"), gf::yearEnjoy("Sambungan Utama", 0));
        // An old choice is set first, so the test fails if a source of 0 is merely ignored. It has
        // to replace "2" with an empty text, not show "0".
        c_->yearlyEnjoy().dataSource.set(c_->yearlyEnjoy().ticket(), QStringLiteral("2"));
        QVERIFY(done(c_->fetchConnectionYearEnjoyInfo(QStringLiteral("51"))));
        QCOMPARE(c_->yearlyEnjoy().dataSource(), QString());
    }

    void dataSourceSaveShowsItsMessage() {
        b().onJson("PUT", yearPath("51", "update"), gf::yearEnjoy("Sambungan Utama", 2));
        b().onJson("GET", yearPath("51"), gf::yearEnjoy("Sambungan Utama", 2));
        c_->grid().connectionId.set(c_->grid().ticket(), QStringLiteral("51"));
        c_->yearlyEnjoy().dataSource.set(c_->yearlyEnjoy().ticket(), QStringLiteral("2"));
        QVERIFY(done(c_->fetchConnectionEditYearEnjoyInfo()));
        // value(0) returns an empty request if none was recorded, so a missing save shows up as a
        // failed comparison and not as an out-of-range access.
        QCOMPARE(b().requestsTo(yearPath("51", "update")).value(0).formValue("yei_ds"), QStringLiteral("2"));
        QCOMPARE(rig_.snacks, QStringList{"Data Source has been successfully updated"});
        QTRY_COMPARE(count(yearPath("51")), 1);
    }

    // Add, edit and delete each refresh the three loads and reset the date and the fields.
    void billChangesRefreshAndReset_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("add") << "add" << "Data Bill has been successfully added";
        QTest::newRow("edit") << "edit" << "Data Bill has been successfully updated";
        QTest::newRow("delete") << "delete" << "Delete Data Bill has been successfully";
    }
    void billChangesRefreshAndReset() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        b().onJson("GET", yearPath("51"), gf::yearEnjoy("Sambungan Utama", 1));
        b().onJson("GET", billsPath("51"), gf::bills({"10", "10", "11"}));
        // The three changes answer in different shapes: adding returns a list of bills, editing
        // only a status, and deleting the removed bill. The call must accept its own shape before
        // it refreshes.
        b().onJson("POST", "/api/v1/lead/connection/bill/51/store", gf::bills({"10"}));
        b().onJson("PUT", billPath("51", "805", "update"), gf::status(true));
        b().onJson("DELETE", billPath("51", "805", "delete"), crm_samples::envelope(true, "ok", gf::bill("2025-05-01", "1", "1")));
        c_->grid().connectionId.set(c_->grid().ticket(), QStringLiteral("51"));
        // Editing takes its bill from this field and puts 805 in the path, while deleting gets the
        // id as an argument.
        c_->yearlyEnjoy().billId.set(c_->yearlyEnjoy().ticket(), QStringLiteral("805"));
        c_->yearlyEnjoy().dateFormat.set(c_->yearlyEnjoy().ticket(), QStringLiteral("2025-03-01"));
        c_->yearlyEnjoy().lwbp.current()->setText(QStringLiteral("120"));
        c_->yearlyEnjoy().wbp.current()->setText(QStringLiteral("40"));
        // The conditional operator evaluates only the chosen branch, so just one of the three
        // operations is created and only its request is sent.
        QCoro::Task<bool> call = kind == u"add"    ? c_->fetchConnectionAddBill()
                                 : kind == u"edit" ? c_->fetchConnectionEditBill()
                                                   : c_->fetchConnectionDeleteBill(QStringLiteral("805"));
        // This local flag hides the helper function of the same name for the rest of the test.
        bool done = false;
        // The task is a parameter, so it moves into the coroutine's own frame. The flag is a
        // reference and must outlive the coroutine, which is why it is declared before the runner.
        auto run = [](QCoro::Task<bool> t, bool& flag) -> QCoro::Task<> {
            co_await std::move(t);
            flag = true;
        };
        auto runner = run(std::move(call), done);
        QTRY_VERIFY(done);
        // Deleting sends no bill fields, so only the other two are checked for them.
        if (kind != u"delete") {
            const QString path = kind == u"add" ? QStringLiteral("/api/v1/lead/connection/bill/51/store")
                                                : billPath("51", "805", "update");
            const auto sent = b().requestsTo(path).value(0);
            QCOMPARE(sent.formValue("bill_date"), QStringLiteral("2025-03-01"));
            QCOMPARE(sent.formValue("lwbp"), QStringLiteral("120"));
            QCOMPARE(sent.formValue("wbp"), QStringLiteral("40"));
        }
        QCOMPARE(rig_.snacks, QStringList{message});
        QTRY_COMPARE(count(billsPath("51")), 1);
        QTRY_COMPARE(count(yearPath("51")), 1);
        QTRY_COMPARE(count(kConnectionIndex), 1);
        // The date goes back to today and not to empty, unlike the two text fields.
        QCOMPARE(c_->yearlyEnjoy().dateFormat(), QDate::currentDate().toString("yyyy-MM-dd"));
        QCOMPARE(c_->yearlyEnjoy().lwbp.text(), QString());
        QCOMPARE(c_->yearlyEnjoy().wbp.text(), QString());
        // A request is counted before its reply has been processed, so the total needs its own
        // wait. The next sum comes from the same reply and can be read at once: 10 + 10 + 11 = 31.
        QTRY_COMPARE(c_->yearlyEnjoy().totalWbp(), qint64(150));
        QCOMPARE(c_->yearlyEnjoy().totalLwbp(), qint64(31));
    }

    void aFailedBillChangeKeepsTheFields() {
        b().onJson("POST", "/api/v1/lead/connection/bill/51/store", gf::status(false));
        c_->grid().connectionId.set(c_->grid().ticket(), QStringLiteral("51"));
        c_->yearlyEnjoy().dateFormat.set(c_->yearlyEnjoy().ticket(), QStringLiteral("2025-03-01"));
        c_->yearlyEnjoy().lwbp.current()->setText(QStringLiteral("120"));
        bool done = false;
        auto run = [](QCoro::Task<bool> t, bool& flag) -> QCoro::Task<> {
            co_await std::move(t);
            flag = true;
        };
        auto runner = run(c_->fetchConnectionAddBill(), done);
        QTRY_VERIFY(done);
        // A refused bill is silent here, unlike a refused connection add. What tells it from a
        // success is that the fields stay filled and the bills are not loaded again.
        QVERIFY(rig_.snacks.isEmpty());
        QCOMPARE(c_->yearlyEnjoy().lwbp.text(), QStringLiteral("120"));
        QCOMPARE(c_->yearlyEnjoy().dateFormat(), QStringLiteral("2025-03-01"));
        QCOMPARE(count(billsPath("51")), 0);
    }

    // The edit dialog's fields come from that bill; `billId` is set only when it loaded.
    void billEditLoadsTheBill_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("loaded") << true;
        QTest::newRow("failed") << false;
    }
    void billEditLoadsTheBill() {
        QFETCH(bool, ok);
        if (ok)
            b().onJson("GET", billPath("51", "802", "edit"),
                       crm_samples::envelope(true, "ok", gf::bill("2024-05-01", "320.00", "75.50")));
        else
            b().onJson("GET", billPath("51", "802", "edit"), gf::status(false));
        c_->grid().connectionId.set(c_->grid().ticket(), QStringLiteral("51"));
        // Bill 801 was opened earlier. The id may move to 802 only together with the fields,
        // because a later edit sends them to the bill this id names.
        c_->yearlyEnjoy().billId.set(c_->yearlyEnjoy().ticket(), QStringLiteral("801"));
        bool done = false;
        bool loaded = false;
        // Like the runner in the bill tests above, but it also keeps the returned bool. The result
        // is written before the flag, so it is ready once the wait ends.
        auto run = [](QCoro::Task<bool> t, bool& flag, bool& result) -> QCoro::Task<> {
            result = co_await std::move(t);
            flag = true;
        };
        auto runner = run(c_->openBillEdit(QStringLiteral("802")), done, loaded);
        QTRY_VERIFY(done);
        QCOMPARE(loaded, ok);
        if (ok) {
            QCOMPARE(c_->yearlyEnjoy().billId(), QStringLiteral("802"));
            QCOMPARE(c_->yearlyEnjoy().dateFormat(), QStringLiteral("2024-05-01"));
            QCOMPARE(c_->yearlyEnjoy().lwbp.text(), QStringLiteral("320"));
            // "75.50" becomes "75": the decimals are cut off, as rounding would give 76.
            QCOMPARE(c_->yearlyEnjoy().wbp.text(), QStringLiteral("75"));
            QVERIFY(rig_.snacks.isEmpty());
        } else {
            QCOMPARE(c_->yearlyEnjoy().billId(), QStringLiteral("801"));
            QCOMPARE(rig_.snacks, QStringList{"Unable to load the bill"});
        }
    }
};

QB_TEST(CrmGridOperationsTest)
#include "crm_grid_test.moc"
