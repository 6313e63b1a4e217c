// Against the demo back end, as a new user meets it: the building pages' band names the record
// they were opened from, and an empty "Add Lead" is refused as the server refuses it.
#include "patience.h"
#include "crm_fixture.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_picture_detail_view.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "presentation/crm/controllers/crm_lead_list_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/crm_survey_state.h"
#include "survey_samples.h"
#include "test_registry.h"

#include <QLabel>

using namespace crmfixture;

// Drives the real CRM controller and page navigator over a demo back end that is started afresh
// for each data row. Setup opens "/crm", takes the controller from the registry and collects alert
// messages in a list. One test writes a lead and its stage into the shared state, opens a building
// and reads the label on the pushed page; the other submits a lead form it never filled in and
// compares the list before and after. Cleanup undoes the changes to the alert singleton.
class SurveyBandDemoTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    // A QPointer turns null if the controller is destroyed, so a stale pointer cannot carry over
    // from one row to the next.
    QPointer<CrmController> c;
    QStringList snacks;

    // The band's record line of the first building of `lead`, opened in `stage`.
    QString bandOf(const QString& lead, const QString& stage) {
        // Goes back to "/crm", or as far as the stack allows, so the building page is pushed on a
        // known base.
        auto& nav = qb::Navigator::instance();
        while (nav.currentName() != u"/crm" && nav.canPop()) nav.pop();
        c->shared().leadId.set(c->shared().ticket(), lead);
        c->shared().isStatusCRM.set(c->shared().ticket(), QStringLiteral("Lead"));
        c->shared().statusSub.set(c->shared().ticket(), stage);
        // A failed step returns a marker text instead of a band, so the comparison in the test
        // shows which step broke.
        if (!finish(c->fetchLeadSurvey(lead))) return QStringLiteral("<no lead>");
        c->openBuilding(QString::fromStdString(surveysamples::buildingRow(lead, 0)["id"].get<std::string>()));
        // Opening the building does not hand back its data; the name having a value is the sign
        // that it has arrived.
        if (!qbtest::waitFor([this] { return c->survey().buildingDetail().name.has_value(); }, 5000)) return "<not loaded>";
        CrmController* h = c;
        nav.pushPage([h] { return new SurveyPictureDetailView(h, QStringLiteral("Lead Survey")); });
        auto* line = nav.currentWidget()->findChild<QLabel*>(QStringLiteral("buildingBandRecord"));
        return line ? line->text() : QStringLiteral("<no band>");
    }

private slots:
    void init() {
        installRoutes();
        resetApp();
        backend = new FakeBackend(this);
        QVERIFY(startSurveyDemo(*backend, false));
        qb::Navigator::instance().offAllNamed("/home");
        qb::Navigator::instance().toNamed("/crm");
        c = qb::Registry::instance().find<CrmController>();
        QVERIFY(c);
        QVERIFY(qbtest::waitFor([this] { return !c->leads().isLoadingLead(); }, 5000));
        snacks.clear();
        AlertVeltaro::instance().setTimings(1, 1);
        connect(&AlertVeltaro::instance(), &AlertVeltaro::shown, this, [this] {
            if (const auto* s = AlertVeltaro::instance().current()) snacks << s->message;
        });
    }
    // The alert singleton outlives the row, so its connection and shortened timings are undone
    // here. The back end goes after the reset.
    void cleanup() {
        disconnect(&AlertVeltaro::instance(), nullptr, this, nullptr);
        AlertVeltaro::instance().setTimings(3000, 1000);
        resetApp();
        delete backend;
        backend = nullptr;
    }

    void theBandNamesTheRecordItWasOpenedFrom_data() {
        QTest::addColumn<QString>("lead");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("band");
        QTest::newRow("LD-2026-0102") << "102" << "Survey" << "LD-2026-0102 CV Maju Bersama";
        QTest::newRow("LD-2026-0101") << "101" << "Draft" << "LD-2026-0101 Hotel Sanur Indah";
    }
    void theBandNamesTheRecordItWasOpenedFrom() {
        QFETCH(QString, lead);
        QFETCH(QString, stage);
        QFETCH(QString, band);
        QCOMPARE(bandOf(lead, stage), band);
    }

    // The server needs a contact, a category and a type: nothing is stored and the list stays.
    void anEmptyLeadIsRefused() {
        const qsizetype before = c->leads().leadList().size();
        const QString first = before ? c->leads().leadList().first().id.value_or(QString()) : QString();
        QVERIFY(finish(c->fetchAddLead()));
        QTRY_VERIFY(snacks.contains("Add Lead Unsuccessful"));
        QVERIFY(!c->leadForm().isAddLeadSuccess());
        // The list is loaded again, so the comparison sees what the back end holds and not just
        // the controller's old copy.
        QVERIFY(finish(c->fetchLeadList()));
        QCOMPARE(c->leads().leadList().size(), before);
        if (before) QCOMPARE(c->leads().leadList().first().id.value_or(QString()), first);
    }
};

QB_TEST(SurveyBandDemoTest)
#include "survey_band_demo_test.moc"
