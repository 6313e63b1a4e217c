// The proposal stage operations of the CRM controller that stand on their own.
#include "crm_fixture.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "presentation/crm/controllers/crm_lead_list_state.h"
#include "presentation/crm/controllers/crm_proposal_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "test_registry.h"

using qb::Json;
using namespace crmfixture;

namespace {
// Name and e-mail are taken as Json rather than strings, so a row can pass nullptr and carry a
// JSON null there.
Json engineer(const char* id, Json name, Json email) {
    return Json{{"id", id}, {"name", std::move(name)}, {"email", std::move(email)}, {"roles", Json::array()}};
}
}  // namespace

// Every test gets a started rig from init() and sets its routes before the call under test. The
// snacks reference is bound to a member of rig, so rig has to stay declared above it.
class CrmProposalTest : public QObject {
    Q_OBJECT
    SnackRig rig;
    FakeBackend* backend = nullptr;
    QStringList& snacks = rig.snacks;

    CrmController* open() { return rig.openCrm(); }

private slots:
    void initTestCase() { installRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        backend = rig.backend;
    }
    void cleanup() {
        rig.stop();
    }

    void engineerSearch_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("empty") << "" << QStringList{"e1", "e2", "e3", "e4"};
        // e1 is found by its e-mail "ana.k@" although its name is Budi, and e2 by its name, since
        // "ap@" does not contain the search.
        QTest::newRow("ANA") << "ANA" << QStringList{"e1", "e2"};
        QTest::newRow("no match") << "zzz" << QStringList{};
    }
    // By e-mail, or else by name, in any letter case; a row without either is matched on the other.
    void engineerSearch() {
        QFETCH(QString, search);
        QFETCH(QStringList, found);
        backend->onJson("GET", "/api/v1/lead/engineer/index",
                        crm_samples::envelope(true, "Success",
                                              {{"data", Json::array({engineer("e1", "Budi", "ana.k@example.test"),
                                                                     engineer("e2", "Anastasia Putri", "ap@example.test"),
                                                                     engineer("e3", nullptr, "rudi@example.test"),
                                                                     engineer("e4", "Dewi", nullptr)})}}));
        CrmController* c = open();
        c->leadForm().searchContact.renew();
        c->leadForm().searchContact.current()->setText(search);
        QVERIFY(finish(c->fetchListContactEngineer()));
        // The search narrows what engineerContacts() returns; the loaded list itself keeps its
        // four rows even when nothing matches.
        QCOMPARE(c->proposal().engineerContactList.size(), 4);
        QStringList ids;
        for (const auto& e : c->proposal().engineerContacts()) ids << e.id.value_or("");
        QCOMPARE(ids, found);
        // A refused load keeps the list.
        backend->onJson("GET", "/api/v1/lead/engineer/index", crm_samples::envelope(false, "No"));
        QVERIFY(finish(c->fetchListContactEngineer()));
        QCOMPARE(c->proposal().engineerContactList.size(), 4);
    }

    void revise_data() {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << true;
        QTest::newRow("refused") << false;
    }
    // Back to "Draft": the detail loader, then the list; a refusal shows the reply's message and
    // reloads nothing.
    void revise() {
        QFETCH(bool, accepted);
        // Both replies carry "Done". Success shows a fixed text instead, so the snack tells which
        // of the two sources was used.
        backend->onJson("POST", "/api/v1/lead/proposal/103/revise", crm_samples::envelope(accepted, "Done"));
        CrmController* c = open();
        c->shared().leadId.set(c->shared().ticket(), QStringLiteral("103"));
        std::optional<bool> outcome;
        // The controller and the result go in as parameters, because parameters live in the
        // coroutine frame while captures would live in the temporary lambda. The result is a
        // reference, so outcome has to outlive the task, which finish() sees to by waiting.
        QVERIFY(finish([](CrmController* ctl, std::optional<bool>& out) -> QCoro::Task<> {
            out = co_await ctl->fetchSubmitProposalRevise();
        }(c, outcome)));
        // A call that gave no answer leaves the optional empty, which equals neither true nor
        // false and so fails both rows.
        QCOMPARE(outcome, std::optional<bool>(accepted));
        QCOMPARE(backend->requestsTo("/api/v1/lead/detail/103/edit").size(), accepted ? 1 : 0);
        QCOMPARE(backend->requestsTo(kLeadIndex).size(), accepted ? 1 : 0);
        QCOMPARE(snacks, accepted ? QStringList{"Proposal Revise Successful"} : QStringList{"Done"});
    }
};

QB_TEST(CrmProposalTest)
#include "crm_proposal_test.moc"
