// The commission stage operations of the CRM controller.
#include "crm_fixture.h"
#include "presentation/crm/controllers/crm_lead_list_state.h"
#include "presentation/crm/controllers/crm_menu_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "test_registry.h"

using qb::Json;
using namespace crmfixture;

// Drives the submit of a commission against a scripted backend. The order of the follow-up loads
// is observed from inside the bid handler, because once the submit has ended the recorded state no
// longer shows it.
class CrmCommissionTest : public QObject {
    Q_OBJECT
    SnackRig rig;
    FakeBackend* backend = nullptr;
    QStringList& snacks = rig.snacks;

    CrmController* open() {
        CrmController* c = rig.openCrm();
        // Lead 104 is the id that ends up in the submit path; the set goes through the ticket of
        // the same state object.
        c->shared().leadId.set(c->shared().ticket(), QStringLiteral("104"));
        return c;
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        backend = rig.backend;
    }
    void cleanup() {
        rig.stop();
    }

    void submit_data() {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << true;
        QTest::newRow("refused") << false;
    }
    // A successful submit shows the bid list, the leads reloaded before the bids and the busy
    // flag held until the bids are in; a refused one changes nothing.
    void submit() {
        QFETCH(bool, accepted);
        backend->onJson("POST", "/api/v1/lead/commission/104/submit", crm_samples::envelope(accepted, "Done"));
        CrmController* c = open();
        struct Seen {
            bool asked = false;
            bool leadsFirst = false;
            bool busy = false;
            bool snackFirst = false;
        };
        // Shared ownership keeps the record alive for as long as the backend holds the handler,
        // and the guarded pointer turns null if the controller is deleted first.
        auto seen = std::make_shared<Seen>();
        QPointer<CrmController> guard = c;
        backend->onHandler("GET", "/api/v1/bid/index", [this, seen, guard](const RecordedRequest&) {
            seen->asked = true;
            // Taken when the bid request arrives: at that moment a recorded lead request proves
            // the leads went first, and the busy flag must still be up.
            seen->leadsFirst = !backend->requestsTo(kLeadIndex).isEmpty();
            seen->busy = guard && guard->shared().isSubmitting();
            seen->snackFirst = snacks.contains("Submit Commission Successful");
            return ScriptedReply::json(crm_samples::envelope(true, "Success", {{"data", Json::array()}}));
        });
        // Stays empty unless the coroutine runs to its end, so an unfinished submit cannot pass
        // for a refused one.
        std::optional<bool> outcome;
        QVERIFY(finish([](CrmController* ctl, std::optional<bool>& out) -> QCoro::Task<> {
            out = co_await ctl->fetchCommissionSubmit();
        }(c, outcome)));
        QCOMPARE(outcome, std::optional<bool>(accepted));
        QCOMPARE(backend->requestsTo("/api/v1/lead/commission/104/submit").size(), 1);
        QVERIFY(!c->shared().isSubmitting());
        QCOMPARE(c->menu().menuIndex(), accepted ? 1 : 0);
        QCOMPARE(seen->asked, accepted);
        // For the refused row this needs openCrm to leave no lead request on record.
        QCOMPARE(backend->requestsTo(kLeadIndex).isEmpty(), !accepted);
        if (accepted) {
            QVERIFY(seen->leadsFirst);
            QVERIFY(seen->busy);
            QVERIFY(seen->snackFirst);
        } else {
            // A refusal says so once, and the lead list is not asked.
            QCOMPARE(snacks.size(), qsizetype(1));
        }
    }
};

QB_TEST(CrmCommissionTest)
#include "crm_commission_test.moc"
