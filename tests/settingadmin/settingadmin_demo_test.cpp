/*
 * Checks paging, adding, updating and deleting in the settings controller against demo data that
 * replaces scripted replies, so an answer depends on the writes made earlier in the same test.
 * Each test begins with startedOnDemo(), which returns once the first commission list is filled.
 * List checks after a write are polled, because the reload may end later than the write's own
 * task.
 */
#include "await_task.h"
#include "demo_billing.h"
#include "datalayers/service/remote/finance_service.h"
#include "demo_data.h"
#include "settingadmin_fixture.h"
#include "test_registry.h"

using namespace settingfixture;

// The demo's settings stores driven through the settings controller: what a write changes, every
// later list shows.
class SettingadminDemoTest : public QObject {
    Q_OBJECT
    Rig rig;

    // The demo data goes in before the controller is made, since the first load starts by itself.
    // The lambda is there because QTRY_VERIFY returns without a value on failure.
    SettingadminController* startedOnDemo() {
        installDemoData(*rig.backend);
        SettingadminController* c = rig.controller("Administrator");
        [&] { QTRY_VERIFY(!c->listCommision.isEmpty()); }();
        return c;
    }

private slots:
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    void customerGroupsPageAndChange() {
        SettingadminController* c = startedOnDemo();
        settingAwait(c->fetchListCostumerGroup());
        // A page holds 50 rows, so the 60 groups leave 10 for page 2.
        QCOMPARE(c->listCostumerGroup.size(), 50);
        QCOMPARE(c->metaCostumerGroup().total, std::optional<qint64>(60));
        c->pageCostumerGroup = 2;
        c->costumerGroupName.current()->setText("Koperasi");
        QVERIFY(awaitTask(c->fetchAddCostumerGroup()));
        // The reload stays on page 2: its 10 rows plus the new one make 11, with the new one last
        // at index 10.
        QTRY_COMPARE(c->listCostumerGroup.size(), 11);
        QCOMPARE(c->listCostumerGroup.at(10).name, std::optional<QString>("Koperasi"));
        const QString id = c->listCostumerGroup.at(10).id.value_or(QString());
        c->costumerGroupName.current()->setText("");
        // An empty name is refused. The count of 10 after the delete below also shows that this
        // try added nothing.
        QVERIFY(!awaitTask(c->fetchAddCostumerGroup()));
        QVERIFY(awaitTask(c->fetchDeleteCostumerGroup(id)));
        QTRY_COMPARE(c->listCostumerGroup.size(), 10);
    }

    void everyTableListsAndTheCommissionTierReads() {
        SettingadminController* c = startedOnDemo();
        settingAwait(c->fetchListSkills());
        settingAwait(c->fetchListRatePLN());
        settingAwait(c->fetchListContactType());
        settingAwait(c->fetchListFlexileaseRate());
        settingAwait(c->fetchListLeadCategory());
        settingAwait(c->fetchListLeadType());
        settingAwait(c->fetchListSystemType());
        settingAwait(c->fetchListBankAccount());
        QVERIFY(!c->listSkills.isEmpty());
        QVERIFY(!c->listRatePLN.isEmpty());
        QVERIFY(!c->listContactType.isEmpty());
        // The next year follows on from the listed ones, so this figure changes if the demo's
        // lease rows do.
        QCOMPARE(c->nextYearFlexileaseRate(), 11);
        QVERIFY(!c->listLeadCategory.isEmpty() && !c->listLeadType.isEmpty() && !c->listSystemType.isEmpty());
        QVERIFY(!c->listBankAccount.isEmpty());
        QVERIFY(awaitTask(c->fetchDetailCommision(c->listCommision.at(0).id.value_or(QString()))));
        QCOMPARE(c->commisionAmount.text(), QString("5.000.000"));
        QCOMPARE(c->edited.commisionPercentValue(), 5);
        // The update takes its id from this field, not from an argument.
        c->idCommision = c->listCommision.at(0).id.value_or(QString());
        // Only the percent is typed. The amount goes back as stored, so it must still read
        // 5000000.00 afterwards, and the "6" comes back as "6.00".
        c->commisionPercent.current()->setText("6");
        QVERIFY(awaitTask(c->fetchUpdateCommision()));
        QTRY_COMPARE(c->listCommision.at(0).commissionPercent, std::optional<QString>("6.00"));
        QCOMPARE(c->listCommision.at(0).commissionAmount, std::optional<QString>("5000000.00"));
    }

    void bankAccountsAreTheBillingStore() {
        SettingadminController* c = startedOnDemo();
        settingAwait(c->fetchListBankAccount());
        const auto before = c->listBankAccount.size();
        c->bankProvider.current()->setText("Bank Mandiri");
        c->bankAccountNumber.current()->setText("1234567890");
        c->bankAccountStatus = "Active";
        QVERIFY(awaitTask(c->fetchAddBankAccount()));
        QTRY_COMPARE(c->listBankAccount.size(), before + 1);
        // Reads the accounts again through the finance service. The same raised count on both
        // sides shows that the two share one store.
        const auto banks = awaitTask(c->financeService()->fetchBankAccountList());
        QVERIFY(banks && banks->data);
        QCOMPARE(banks->data->data.size(), before + 1);
    }
};

QB_TEST(SettingadminDemoTest)
#include "settingadmin_demo_test.moc"
