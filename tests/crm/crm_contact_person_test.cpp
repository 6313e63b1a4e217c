// The engineering contact persons of a survey: the list of the open record, and the add, edit and
// removal on the lead with their texts.
#include "await_task.h"
#include "crm_fixture.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_contact_person_state.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "test_registry.h"

#include <functional>

using qb::Json;
using namespace crmfixture;

namespace {
const QString kContactList = "/api/v1/lead/contact/104";

Json contactPerson(const char* id, const char* name, Json desc) {
    return Json{{"id", id}, {"project_id", "104"}, {"name", name}, {"phone", "+62812131312312"}, {"desc", desc}};
}
}  // namespace

// Works on lead 104 with a scripted list of two persons; the last test swaps the rig for the demo
// data. The write tests share one body, with a table choosing the call, the path and the expected
// text.
class CrmContactPersonTest : public QObject {
    Q_OBJECT
    SnackRig rig;
    FakeBackend* backend = nullptr;
    // An alias of the rig's list; it stands after the rig because members are initialised in the
    // order they are declared.
    QStringList& snacks = rig.snacks;

private slots:
    void initTestCase() { installRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        backend = rig.backend;
        // The answer for both the direct load and the reload after a write. The first person has a
        // null description and the second a text, so both forms pass through the parser.
        backend->onJson("GET", kContactList,
                        crm_samples::envelope(true, "OK", {{"data", Json::array({contactPerson("cp1", "Made Wirawan", nullptr),
                                                                                 contactPerson("cp2", "Ketut Sari", "Gedung 1")})}}));
    }
    void cleanup() { rig.stop(); }

    // The list of the open record by its kind; a refusal keeps the rows.
    void list() {
        CrmController* c = rig.openCrm();
        c->shared().leadId.set(c->shared().ticket(), "104");
        QVERIFY(awaitTask(c->fetchLeadContactPersonEngineerList()));
        QCOMPARE(c->contactPersons().contactPersonEngineerList.size(), 2);
        // A null description must read as absent in the loaded row.
        QVERIFY(!c->contactPersons().contactPersonEngineerList()[0].desc);
        // Scripting the same path again replaces the answer given in init, so the next load is
        // refused while two rows are already held.
        backend->onJson("GET", kContactList, crm_samples::envelope(false, "No"));
        QVERIFY(!awaitTask(c->fetchLeadContactPersonEngineerList()));
        QCOMPARE(c->contactPersons().contactPersonEngineerList.size(), 2);
        // With the kind set to "Bid" the open record is the bid, so the path ends in b-103
        // although lead 104 is still set. The test scripts no answer for that path and expects the
        // load to report false; the recorded request is what proves the choice of id.
        c->shared().isStatusCRM.set(c->shared().ticket(), "Bid");
        c->bids().bidId.set(c->bids().ticket(), "b-103");
        QVERIFY(!awaitTask(c->fetchLeadContactPersonEngineerList()));
        QCOMPARE(backend->requestsTo("/api/v1/lead/contact/b-103").size(), 1);
    }

    void writes_data() {
        // An index into the ops table of the test body: 0 adds, 1 edits, 2 removes. The order of
        // that table and these numbers must stay in step.
        QTest::addColumn<int>("op");
        QTest::addColumn<bool>("accepted");
        // An empty text stands for no message at all, not for an empty message.
        QTest::addColumn<QString>("shown");
        QTest::newRow("add") << 0 << true << "Update Contact Person Engineer Successful";
        QTest::newRow("add refused") << 0 << false << "";
        QTest::newRow("edit") << 1 << true << "Update Contact Person Engineer \"Made Wirawan S.T.\" Successful";
        QTest::newRow("edit refused") << 1 << false << "";
        QTest::newRow("remove") << 2 << true << "Delete Contact Person Engineer \"Made Wirawan S.T.\" Successful";
        QTest::newRow("remove refused") << 2 << false << "";
    }
    // Each write on the lead: its text naming the name field as it is, then the list reloaded;
    // a refusal shows nothing and reloads nothing.
    void writes() {
        QFETCH(int, op);
        QFETCH(bool, accepted);
        QFETCH(QString, shown);
        const struct {
            const char* path;
            std::function<QCoro::Task<bool>(CrmController*)> run;
        } ops[] = {
            {"/api/v1/lead/contact/104/store",
             [](CrmController* c) { return c->fetchLeadContactPersonEngineerListAdd(); }},
            {"/api/v1/lead/contact/104/cp1/update",
             [](CrmController* c) { return c->fetchLeadContactPersonEngineerListEdit(); }},
            {"/api/v1/lead/contact/104/cp1/delete",
             [](CrmController* c) { return c->fetchLeadContactPersonEngineerListDelete(); }},
        };
        // Removal goes out as DELETE, the other two as POST; a script under the wrong verb would
        // leave the call without its answer.
        backend->onJson(op == 2 ? "DELETE" : "POST", ops[op].path, crm_samples::envelope(accepted, "Done"));
        CrmController* c = rig.openCrm();
        c->shared().leadId.set(c->shared().ticket(), "104");
        CrmContactPersonState& p = c->contactPersons();
        // The edit and removal paths carry this id. It is set for the add as well, whose path must
        // come out without it.
        p.contactPersonEngineerId.set(p.ticket(), "cp1");
        // Differs from the loaded name "Made Wirawan", so the message shows that its text comes
        // from the field and not from a row of the list.
        p.contactPersonEngineerName.current()->setText("Made Wirawan S.T.");
        // The comma must reach the form unchanged, which shows that the number is sent as typed.
        p.contactPersonEngineerPhone.current()->setText("+62,812");
        QCOMPARE(awaitTask(ops[op].run(c)), accepted);
        const auto sent = backend->requestsTo(ops[op].path);
        QCOMPARE(sent.size(), 1);
        // Only add and edit send the fields; the description was never typed and has to arrive
        // empty.
        if (op < 2) {
            QCOMPARE(sent[0].formValue("name"), QString("Made Wirawan S.T."));
            QCOMPARE(sent[0].formValue("phone"), QString("+62,812"));
            QCOMPARE(sent[0].formValue("desc"), QString());
        }
        // Compares the whole list, so a second message would fail the test as well as a wrong one.
        QCOMPARE(snacks, shown.isEmpty() ? QStringList() : QStringList{shown});
        // The write does not wait for its reload: the request may arrive after the task has
        // returned, hence the wait of up to five seconds.
        if (accepted) QTRY_VERIFY_WITH_TIMEOUT(!backend->requestsTo(kContactList).isEmpty(), 5000);
        else QVERIFY(backend->requestsTo(kContactList).isEmpty());
    }

    // The demo's lead in "Survey" keeps its contact persons for the run.
    void demo() {
        // Init has already started the rig, and the demo needs a backend of its own. Cleanup stops
        // the rig once more, so stopping twice has to be harmless.
        rig.stop();
        FakeBackend demo;
        QVERIFY(startDemo(demo));
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        nav.toNamed("/crm");
        // Opening the route creates the controller, so the registry can only be asked after the
        // navigation.
        auto* c = qb::Registry::instance().find<CrmController>();
        QVERIFY(c);
        c->shared().leadId.set(c->shared().ticket(), "102");
        QVERIFY(awaitTask(c->fetchLeadContactPersonEngineerList()));
        QCOMPARE(c->contactPersons().contactPersonEngineerList.size(), 2);
        c->contactPersons().contactPersonEngineerName.current()->setText("Nyoman Adi");
        QVERIFY(awaitTask(c->fetchLeadContactPersonEngineerListAdd()));
        // The add returns before its reload is in, so the count is polled: two persons from the
        // demo plus the new one make three.
        QTRY_COMPARE_WITH_TIMEOUT(c->contactPersons().contactPersonEngineerList.size(), 3, 5000);
        QVERIFY(awaitTask(c->fetchLeadSurvey("102")));
        QStringList answers;
        // A surveyor without a status adds an empty text, so the comparison still checks the
        // number and the order of the answers.
        for (const auto& s : c->detail().leadDetail().surveyors) answers << s.status.value_or("");
        QCOMPARE(answers, QStringList({"Approved", "Rejected", "Waiting", "Approved"}));
        // Runs while the local demo backend still exists, before the end of the scope destroys it.
        resetApp();
    }
};

QB_TEST(CrmContactPersonTest)
#include "crm_contact_person_test.moc"
