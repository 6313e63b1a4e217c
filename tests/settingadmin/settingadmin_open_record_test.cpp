#include "await_task.h"
#include "settingadmin_rate_pages_fixture.h"
#include "settle.h"
#include "test_registry.h"

#include <QPointer>

using qb::Json;
using namespace settingfixture;

namespace {

// Tier "a" (5.000.000 at 5 %) and "b" (10.000.000 at 7,5 %), each read by its own "Edit".
Json sroTier(const QString& id) {
    const bool a = id == u"a";
    return {{"status", true},
            {"data", {{"id", id.toStdString()},
                      {"commission_amount", a ? "5000000.00" : "10000000.00"},
                      {"commission_percent", a ? "5.00" : "7.00"}}}};
}

Json sroSkills() {
    return listReply(Json::array({{{"id", "s1"}, {"name", "Python"}, {"desc", "A"}},
                                  {{"id", "s2"}, {"name", "Rust"}, {"desc", "B"}}}),
                     2);
}

}  // namespace

// A row's form or dialog opened for row A, then for row B: A's late reply writes nothing of its
// own under B, while the user's own save of A still reports.
class SettingadminOpenRecordTest : public QObject {
    Q_OBJECT
    Rig rig;

    SettingadminController* openOn(int menu, bool bFails) {
        rig.backend->setFallback([bFails](const RecordedRequest& r) {
            if (r.path.endsWith("commission_rate/index")) return ScriptedReply::json(listReply(commissionRows(), 3));
            if (r.path.endsWith("skill/index")) return ScriptedReply::json(sroSkills());
            if (r.path.endsWith("/a/edit")) return ScriptedReply::json(sroTier("a"));
            if (r.path.endsWith("/b/edit")) return bFails ? ScriptedReply::json(Json::object(), 500) : ScriptedReply::json(sroTier("b"));
            return ScriptedReply::json(done());
        });
        auto* c = openSettingScreen("Administrator");
        if (c) CardMenuSettingAdmin::select(c, menu);
        return c;
    }

private slots:
    void initTestCase() { installSettingScreenRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        installSettingScreenRoutes();
    }
    void cleanup() {
        for (const char* name : {"QUORBIT_URL_SYSTEM_DATA", "QUORBIT_URL_SYSTEM_DATA_LIVE"}) qunsetenv(name);
        ConfigEnvironments::reload();
        rig.backend->stopHolding();
        rig.backend->releaseAll();
        rig.stop();
    }

    void lateTierReadOfTheRowLeft_data() {
        QTest::addColumn<QString>("then");
        QTest::newRow("B's read comes, A's after") << "B good";
        QTest::newRow("B's read fails, A's after") << "B fails";
        QTest::newRow("A's comes before B's") << "A first";
        QTest::newRow("controller gone") << "gone";
    }
    // "Edit" on tier A, its read held; "Edit" on tier B: A's values never fill the form, and A's
    // form never opens.
    void lateTierReadOfTheRowLeft() {
        QFETCH(QString, then);
        SettingadminController* c = openOn(0, then == u"B fails");
        QVERIFY(c);
        QTRY_COMPARE(rateListPage()->findChild<CheckDataTable*>()->model()->rowCount(), 3);
        rig.backend->hold("GET", "/api/v1/commission_rate/a/edit");
        rateListPage()->editRow(0);
        QTRY_COMPARE(rig.backend->heldCount(), 1);
        rig.backend->stopHolding();
        if (then == u"gone") {
            QPointer<SettingadminController> gone = c;
            qb::Navigator::instance().offAllNamed("/home");
            QTRY_VERIFY(!gone);
            rig.backend->release(0);
            QVERIFY(qbtest::settle());
            return;
        }
        if (then == u"A first") {
            // Another table chosen and the commission fees again: A's row ends before its reply.
            CardMenuSettingAdmin::select(c, 2);
            CardMenuSettingAdmin::select(c, 0);
            rig.backend->release(0);
            QVERIFY(qbtest::settle());
            QCOMPARE(c->subIndex(), 0);
            QCOMPARE(c->commisionAmount.text(), QString());
            QCOMPARE(c->edited.commisionPercentValue(), 0);
        }
        rateListPage()->editRow(1);
        QTRY_COMPARE(rig.backend->requestsTo("/api/v1/commission_rate/b/edit").size(), 1);
        QVERIFY(qbtest::settle());
        if (then != u"A first") {
            rig.backend->release(0);
            QVERIFY(qbtest::settle());
        }
        if (then == u"B fails") {
            // Nothing of A, and no form over values that were not read.
            QCOMPARE(c->subIndex(), 0);
            QCOMPARE(c->commisionAmount.text(), QString());
            QCOMPARE(c->edited.commisionPercentValue(), 0);
            QVERIFY(!c->edited.commisionDetail().id);
            return;
        }
        QCOMPARE(c->subIndex(), 1);
        QCOMPARE(c->idCommision(), QString("b"));
        QCOMPARE(c->commisionAmount.text(), QString("10.000.000"));
        QCOMPARE(c->edited.commisionPercentValue(), 7);
        QCOMPARE(c->edited.commisionDetail().id, std::optional<QString>("b"));
    }

    void saveOfTheRowLeftStillReports_data() {
        QTest::addColumn<bool>("stored");
        QTest::newRow("A's update stored") << true;
        QTest::newRow("A's update refused") << false;
    }
    // "Update" on skill A held; the user cancels and edits skill B: A's reply shows its own
    // message, clears the busy ring and reloads the list, and leaves B's form as it is.
    void saveOfTheRowLeftStillReports() {
        QFETCH(bool, stored);
        SettingadminController* c = openOn(2, false);
        QVERIFY(c);
        rig.backend->onJson("PUT", "/api/v1/skill/s1/update", done(stored));
        auto* page = rateListPage();
        QTRY_COMPARE(page->findChild<CheckDataTable*>()->model()->rowCount(), 2);
        page->editRow(0);
        QTRY_VERIFY(findShown<QAbstractButton>("skillsUpdate"));
        rig.backend->hold("PUT", "/api/v1/skill/s1/update");
        findShown<QAbstractButton>("skillsUpdate")->click();
        QTRY_COMPARE(rig.backend->heldCount(), 1);
        rig.backend->stopHolding();
        QVERIFY(c->isLoading());
        findShown<QAbstractButton>("skillsCancel")->click();
        QTRY_COMPARE(c->subIndex(), 0);
        const qsizetype loads = rig.backend->requestsTo("/api/v1/skill/index").size();
        rateListPage()->editRow(1);
        QTRY_VERIFY(shownEditor("skillsNameField"));
        QCOMPARE(c->idSkills(), QString("s2"));
        AlertLog log;
        rig.backend->release(0);
        QTRY_VERIFY(!c->isLoading());
        QVERIFY(qbtest::settle());
        QCOMPARE(log.lines, QStringList{stored ? "Success!: Update Skill Successfully" : "Failed!: Update Skill Unsuccessfully"});
        QCOMPARE(rig.backend->requestsTo("/api/v1/skill/index").size(), loads + (stored ? 1 : 0));
        // B's form stays open with B's row.
        QCOMPARE(c->subIndex(), 1);
        QVERIFY(c->isEdit());
        QCOMPARE(c->idSkills(), QString("s2"));
        QCOMPARE(shownEditor("skillsNameField")->text(), QString("Rust"));
    }

    void lateAccountLookUpOfTheRowLeft_data() {
        QTest::addColumn<bool>("bFails");
        QTest::newRow("B's account found") << false;
        QTest::newRow("B's look-up fails") << true;
    }
    // The status of account A asked, its look-up held; then account B's: A's company never shows
    // as B's.
    void lateAccountLookUpOfTheRowLeft() {
        QFETCH(bool, bFails);
        // The energy-data servers on the fake, before the controller makes its services.
        for (const char* name : {"QUORBIT_URL_SYSTEM_DATA", "QUORBIT_URL_SYSTEM_DATA_LIVE"})
            qputenv(name, rig.backend->baseUrl().toUtf8());
        ConfigEnvironments::reload();
        rig.backend->setFallback([bFails](const RecordedRequest& r) {
            const QString email = r.queryValue("email");
            if (email == u"b@demo.id" && bFails) return ScriptedReply::json(Json::object(), 500);
            if (!email.isEmpty())
                return ScriptedReply::json({{"success", true}, {"data", {{"company", email == u"a@demo.id" ? "A Corp" : "B Corp"}}}});
            return ScriptedReply::json({{"success", true}, {"data", Json::array()}});
        });
        SettingadminController* c = rig.controller("Administrator");
        QVERIFY(c);
        rig.backend->hold([](const RecordedRequest& r) { return r.queryValue("email") == u"a@demo.id"; });
        const qb::RecordTicket a = c->editedRow.open();
        c->edited.accountEmail.set(a, "a@demo.id");
        QCoro::Task<bool> lateA = c->fetchDetailCompany("a@demo.id");
        QTRY_COMPARE(rig.backend->heldCount(), 1);
        rig.backend->stopHolding();
        const qb::RecordTicket b = c->editedRow.open();
        c->edited.accountEmail.set(b, "b@demo.id");
        QCOMPARE(c->edited.accountCompany(), QString());
        awaitTask(c->fetchDetailCompany("b@demo.id"));
        rig.backend->release(0);
        QVERIFY(!awaitTask(std::move(lateA)));
        QCOMPARE(c->edited.accountEmail(), QString("b@demo.id"));
        QCOMPARE(c->edited.accountCompany(), bFails ? QString() : QString("B Corp"));
        QCOMPARE(c->edited.hasCompany(), !bFails);
    }
};

QB_TEST(SettingadminOpenRecordTest)
#include "settingadmin_open_record_test.moc"
