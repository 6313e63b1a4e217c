// A lead's client, site and history texts are shown as typed on the lead cards, in the record
// dialog's title and in the survey building page's header.
#include "crm_fixture.h"
#include "crm_stage_samples.h"
#include "infrastructure/component/molekul/crm/view/lead_card.h"
#include "infrastructure/component/molekul/crm/view/leads_view.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_picture_detail_view.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/crm_survey_state.h"
#include "settle.h"
#include "test_registry.h"
#include "typed_text.h"

using qb::Json;
using namespace crmfixture;

namespace {

// The keys of a lead whose texts a person typed: the client, the site, the history, the building.
const QStringList kTypedLeadKeys{"client_name", "name", "desc", "address", "notes"};

// Takes the sample record by value and hands back a changed copy. The keys listed above go through
// typedRecord; status_sub is overwritten afterwards with "Draft". The list row and the edit record
// both pass through here, so the card and the dialog get their texts in the same way.
Json typedLead(Json lead) {
    lead = typedtext::typedRecord(std::move(lead), kTypedLeadKeys);
    lead["status_sub"] = "Draft";
    return lead;
}

QWidget* typedCrmTop() { return qb::Navigator::instance().currentWidget(); }

}  // namespace

// The started backend serves one typed lead, once as a list row and once as its edit record. Each
// data row then opens a single screen and hands that screen's top widget to the shown-as-typed
// check, so a failure names the screen at fault.
class CrmTypedTextTest : public QObject {
    Q_OBJECT
    Rig rig;

private slots:
    void initTestCase() { installRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        FakeBackend& b = *rig.backend;
        b.onJson("GET", kLeadIndex,
                 crm_samples::envelope(true, "Success",
                                       crm_samples::leadPage({typedLead(crm_samples::leadRow(3))}, 1, 50, 1, b.baseUrl())));
        b.onJson("GET", "/api/v1/lead/detail/104/edit",
                 crm_samples::envelope(true, "OK", typedLead(crm_stage_samples::stageRecord(crm_samples::leadDetail(3)))));
    }
    void cleanup() { rig.stop(); }

    void typedTextIsShownAsTyped_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("lead cards") << "cards";
        QTest::newRow("record dialog title") << "dialog";
        QTest::newRow("survey building page header") << "building";
    }
    void typedTextIsShownAsTyped() {
        QFETCH(QString, screen);
        CrmController* c = rig.openCrm();
        QVERIFY(c);
        auto* leads = typedCrmTop()->findChild<LeadsView*>();
        QVERIFY(leads);
        // The list is loaded after the page opens, so the card is waited for; first() further down
        // needs a list that is not empty.
        QTRY_COMPARE(leads->cards().size(), 1);
        if (screen == "cards") {
            QB_VERIFY_SHOWN_AS_TYPED(leads);
            return;
        }
        if (screen == "dialog") {
            auto& nav = qb::Navigator::instance();
            QTest::mouseClick(leads->cards().first(), Qt::LeftButton);
            // Until the dialog is the current route, typedCrmTop() would still return the page
            // beneath it and the check would look at the wrong widget.
            QTRY_VERIFY(nav.isDialog(nav.currentRouteId()));
            QVERIFY(typedCrmTop()->findChild<QWidget*>("dialogHeading"));
            QB_VERIFY_SHOWN_AS_TYPED(typedCrmTop());
            return;
        }
        // The typed text sits both in the building's own name and in the client name of the nested
        // project.
        Json building{{"id", "b1"}, {"name", typedtext::all().toStdString()}, {"created_by", "7"}, {"images", Json::array()},
                      {"project", {{"status", "Lead"}, {"lead_no", "LD-0104"}, {"client_name", typedtext::all().toStdString()}}}};
        const QString api = QStringLiteral("/api/v1/lead/");
        rig.backend->onJson("GET", api + "building/104/b1/show", crm_samples::envelope(true, "OK", building));
        rig.backend->onJson("GET", api + "others/104/b1", crm_samples::envelope(true, "OK", Json::array()));
        rig.backend->onJson("GET", api + "calculation/104/b1", crm_samples::envelope(true, "OK", nullptr));
        rig.backend->onJson("GET", api + "building/104/index", crm_samples::envelope(true, "OK", Json{{"data", Json::array()}}));
        // 104 is the lead id in the four paths above, so the requests for the building meet the
        // prepared answers.
        c->shared().leadId.set(c->shared().ticket(), "104");
        c->shared().isStatusCRM.set(c->shared().ticket(), "Lead");
        c->shared().statusSub.set(c->shared().ticket(), "Survey");
        c->openBuilding("b1");
        // The page is pushed after the building's name has arrived and the rest has settled, so
        // its header is built from the loaded record.
        QTRY_VERIFY(c->survey().buildingDetail().name.has_value());
        QVERIFY(qbtest::settle());
        qb::Navigator::instance().pushPage([c] { return new SurveyPictureDetailView(c, "Lead Survey"); });
        // The cast gives null when another widget is on top, which stops the test before the
        // resize.
        auto* page = qobject_cast<SurveyPictureDetailView*>(typedCrmTop());
        QVERIFY(page);
        page->resize(1280, 800);
        QB_VERIFY_SHOWN_AS_TYPED(page);
    }
};

#include "crm_typed_text_test.moc"
QB_TEST(CrmTypedTextTest)
