// The grid connection pages' operations against the demo back end: what one step stores, the
// next load shows.
#include "crm_fixture.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/crm_technical_state.h"
#include "presentation/crm/controllers/crm_yearly_enjoy_state.h"
#include "await_task.h"
#include "test_registry.h"

using namespace crmfixture;

// Runs one connection through its whole life, so each step depends on what the one before it
// stored.
class GridDemoTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    // Popping the CRM route can destroy the controller, so the guarded pointer reads null instead
    // of dangling once that happens.
    QPointer<CrmController> c;

    // Points into the list the grid state holds, so look the row up again after each load rather
    // than keeping the pointer. An id that is not listed gives null.
    const crm::connection_list::Datum* row(const QString& id) const {
        for (const auto& r : c->grid().gridLeadList())
            if (r.id == id) return &r;
        return nullptr;
    }

private slots:
    void init() {
        installRoutes();
        resetApp();
        backend = new FakeBackend(this);
        // The order of the demo program.
        installCrmDemo(*backend);
        installContactDemo(*backend);
        installBidProjectDemo(*backend);
        installCrmSurveyDemo(*backend);
        QVERIFY(backend->start());
        pointAt(*backend);
        signIn(QStringLiteral("Sales"), QStringLiteral("3"));
        CacheManager().saveToken("demo-token-sales", "sales@demo.quorbit.test");
        qb::Navigator::instance().offAllNamed("/home");
        qb::Navigator::instance().toNamed("/crm");
        c = qb::Registry::instance().find<CrmController>();
        QVERIFY(c);
        // The grid pages read the open lead from the shared state. Setting it directly puts the
        // test on lead 101 in its survey stage without going through the lead list.
        c->shared().isStatusCRM.set(c->shared().ticket(), QStringLiteral("Lead"));
        c->shared().leadId.set(c->shared().ticket(), QStringLiteral("101"));
        c->shared().statusSub.set(c->shared().ticket(), QStringLiteral("Survey"));
    }
    void cleanup() {
        resetApp();
        delete backend;
        backend = nullptr;
    }

    // Add, specify, bill: each is kept and shows in the next loads.
    void addSpecifyAndBillAConnection() {
        QVERIFY(finish(c->fetchContectionList()));
        // Later counts are compared with this one, so the test does not depend on how many
        // connections the sample lead has.
        const qsizetype before = c->grid().gridLeadList().size();
        QVERIFY(before > 0);
        QVERIFY(c->isCreatedBySignedInUser(c->grid().gridLeadList().first().createdBy.value_or(QString())));

        c->grid().connectionName.current()->setText(QStringLiteral("Sambungan Pompa"));
        QVERIFY(awaitTask(c->submitConnectionAdd()));
        // Submitting the add leaves the new connection's id in the grid state and moves to page 1;
        // the steps below work on that id.
        const QString id = c->grid().connectionId();
        QCOMPARE(c->grid().gridPageIndex(), 1);
        QVERIFY(!c->technical().rateList().isEmpty());

        // Picks a rate limited in kVA, the last match if there are several. The type check comes
        // first because reading a JSON value that is not a string as one throws.
        QString threePhase;
        for (const auto& r : c->technical().rateList())
            if (r.powerLimitMaxUom.is_string() && r.powerLimitMaxUom.get<std::string>() == "kVA") threePhase = *r.id;
        QVERIFY(!threePhase.isEmpty());
        c->chooseRate(threePhase);
        c->technical().powerUnit.set(c->technical().ticket(), QStringLiteral("kVA"));
        // The field holds grouped digits: "23.000" has to be stored as 23000, not as 23.
        c->technical().powerCapacity.current()->setText(QStringLiteral("23.000"));
        c->technical().voltagePhase.set(c->technical().ticket(), QStringLiteral("380 V - 3 Phase"));
        QVERIFY(awaitTask(c->fetchConnectionTechnicalSpesificationUpdate()));
        // The list reload may end after the save does, so the row is polled, and tested for null
        // before it is read.
        QTRY_VERIFY(row(id) && row(id)->tsAmount == QStringLiteral("23000"));
        QCOMPARE(c->grid().gridLeadList().size(), before + 1);
        QCOMPARE(row(id)->tsAmountUom, QStringLiteral("kVA"));

        QVERIFY(awaitTask(c->openYearEnjoyInfo(id)));
        QCOMPARE(c->yearlyEnjoy().billList().size(), 0);
        c->yearlyEnjoy().dateFormat.set(c->yearlyEnjoy().ticket(), QStringLiteral("2026-01-01"));
        c->yearlyEnjoy().lwbp.current()->setText(QStringLiteral("300"));
        c->yearlyEnjoy().wbp.current()->setText(QStringLiteral("100"));
        QVERIFY(awaitTask(c->fetchConnectionAddBill()));
        QTRY_COMPARE(c->yearlyEnjoy().billList().size(), 1);
        // The total is the sum of both readings of the single bill: 300 + 100 = 400.
        QTRY_COMPARE(c->yearlyEnjoy().totalAmountKwh(), qint64(400));

        QVERIFY(awaitTask(c->fetchConnectionDelete(id)));
        QTRY_COMPARE(c->grid().gridLeadList().size(), before);
    }
};

QB_TEST(GridDemoTest)
#include "grid_demo_test.moc"
