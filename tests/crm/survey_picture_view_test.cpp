// The "Survey Result" tab: the empty state, the building cards with their rings by stage, the
// search, "Add Building" with its dialog, opening and closing a building, and "Submit Survey" of
// the lead detail page.
#include "crm_fixture.h"
#include "infrastructure/component/atom/loading/progress_ring.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/contact_person_engineer_box.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/lead_detail.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/lead_detail_view.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_picture_detail_view.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/survey_picture_view.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/crm_survey_state.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMouseEvent>

using qb::Json;
using namespace crmfixture;

namespace {
// The 104 in the paths below is the lead id that open() puts in the shared state; the two must
// agree or no request matches a route.
const QString kApi = "/api/v1/lead/";
const QString kList = kApi + "building/104/index";

// A null progress leaves the key out altogether, so the "0%" expected for "b2" stands for a
// missing key, not for a null value.
Json row(const char* id, const char* name, Json progress) {
    Json r{{"id", id}, {"name", name}};
    if (!progress.is_null()) r["progress_buildings"] = progress;
    return r;
}

// The rows sit two levels down, under "data" inside the envelope's own "data".
Json list(Json rows) { return crm_samples::envelope(true, "OK", Json{{"data", rows}}); }

// Cards dropped by the search may stay in the widget tree, so counting the children is not enough.
// Visibility is taken relative to the view, so only hiding below it counts.
QList<QWidget*> visibleCards(QWidget* view) {
    QList<QWidget*> out;
    for (auto* w : view->findChildren<QWidget*>("surveyBuildingCard"))
        if (w->isVisibleTo(view)) out << w;
    return out;
}
}  // namespace

// The slots share no state of their own: init() starts the rig and its routes before every test
// row, and cleanup() stops it after.
class SurveyPictureViewTest : public QObject {
    Q_OBJECT
    SnackRig rig;
    // Taken from the rig in init(), so it is valid only between init() and cleanup().
    FakeBackend* backend = nullptr;
    // Bound to the rig's list, so `rig` has to stay declared above it: members are built in
    // declaration order.
    QStringList& snacks = rig.snacks;

    // Writes the lead's id, status and stage straight into the shared state without a fetch, so a
    // test chooses its stage without any reply for the lead itself.
    CrmController* open(const QString& stage) {
        CrmController* c = rig.openCrm();
        c->shared().leadId.set(c->shared().ticket(), "104");
        c->shared().isStatusCRM.set(c->shared().ticket(), "Lead");
        c->shared().statusSub.set(c->shared().ticket(), stage);
        return c;
    }
    // The tab shown in a window of its own, its building list loaded.
    std::unique_ptr<SurveyPictureView> show(CrmController* c, int buildings) {
        auto view = std::make_unique<SurveyPictureView>(c);
        view->resize(900, 800);
        view->show();
        // The QTRY macros leave the enclosing function with a plain return, which does not compile
        // where a view must be returned, hence the lambdas. A failure is recorded, but show()
        // still goes on and returns the view.
        [&] { QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(kList).size(), 1, 5000); }();
        // With 0 buildings the list has the same size before and after the reply, so there is
        // nothing to wait for beyond the request itself.
        if (buildings) [&] { QTRY_COMPARE_WITH_TIMEOUT(int(c->survey().buildingList.size()), buildings, 5000); }();
        return view;
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        backend = rig.backend;
        // Default routes for every test; "b1" has a progress of 45 and "b2" has none. A test that
        // needs another reply registers the path again before the view asks for it.
        backend->onJson("GET", kList,
                        list(Json::array({row("b1", "Gedung Utama", 45), row("b2", "Gudang Timur", nullptr)})));
        backend->onJson("GET", kApi + "contact/104", crm_samples::envelope(true, "OK", Json{{"data", Json::array()}}));
    }
    void cleanup() { rig.stop(); }

    void empty_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("adds");
        QTest::newRow("Survey") << "Survey" << true;
        QTest::newRow("Proposal") << "Proposal" << false;
    }
    // No building: the contacts box on top, the empty-state block, "Add Building" only in "Survey".
    void empty() {
        QFETCH(QString, stage);
        QFETCH(bool, adds);
        // Replaces the two-building reply from init(); it has to come before show(), which sends
        // the list request.
        backend->onJson("GET", kList, list(Json::array()));
        CrmController* c = open(stage);
        auto view = show(c, 0);
        QVERIFY(view->findChild<ContactPersonEngineerBox*>());
        auto* blank = view->findChild<ScreenBlank*>("surveyBuildingsBlank");
        QVERIFY(blank);
        QVERIFY(blank->findChild<QLabel*>() != nullptr);
        QStringList texts;
        for (auto* l : blank->findChildren<QLabel*>()) texts << l->text();
        QVERIFY(texts.contains("There are no building to survey yet"));
        QVERIFY(texts.contains("Please add building to survey"));
        // Checks both directions: the button must exist in "Survey" and must be absent in
        // "Proposal".
        QCOMPARE(view->findChild<QWidget*>("addBuildingEmpty") != nullptr, adds);
        QVERIFY(!view->findChild<QWidget*>("surveyBuildingSearch"));
    }

    void rings_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<qreal>>("fills");
        QTest::addColumn<bool>("adds");
        // 45 becomes a fill of 45 / 100 = 0.45 and the label "45%"; the row without a progress
        // gives 0 and "0%".
        QTest::newRow("Survey") << "Survey" << QStringList{"45%", "0%"} << QList<qreal>{0.45, 0} << true;
        QTest::newRow("Draft") << "Draft" << QStringList{"45%", "0%"} << QList<qreal>{0.45, 0} << false;
        // In "Proposal" the stored progress is not shown: both rings are full, for the 45 as well
        // as for the missing value.
        QTest::newRow("Proposal") << "Proposal" << QStringList{"100%", "100%"} << QList<qreal>{1, 1} << false;
    }
    // The cards in list order with their ring and label by stage; a row without a progress 0 %.
    void rings() {
        QFETCH(QString, stage);
        QFETCH(QStringList, labels);
        QFETCH(QList<qreal>, fills);
        QFETCH(bool, adds);
        CrmController* c = open(stage);
        auto view = show(c, 2);
        // The index into `labels` and `fills` relies on the cards being found in the order of the
        // rows in the reply.
        const auto cards = view->findChildren<QWidget*>("surveyBuildingCard");
        QCOMPARE(cards.size(), 2);
        for (int i = 0; i < 2; ++i) {
            auto* ring = cards[i]->findChild<ProgressRing*>();
            QVERIFY(ring);
            QCOMPARE(ring->label()->text(), labels[i]);
            // qFuzzyCompare does not work when one side is 0, as for the second card in "Survey".
            // Adding 1 to both sides compares 1 with 1 there, and 1.45 with 1.45 for the first
            // card.
            QVERIFY(qFuzzyCompare(1 + ring->value(), 1 + fills[i]));
        }
        QCOMPARE(cards[0]->findChild<QLabel*>("surveyBuildingName")->text(), QString("Gedung Utama"));
        QCOMPARE(view->findChild<QWidget*>("addBuildingTop") != nullptr, adds);
    }

    // The search keeps the cards whose name holds the text, in any letter case.
    void search() {
        CrmController* c = open("Survey");
        auto view = show(c, 2);
        auto* field = view->findChild<InputVeltaroSufix*>("surveyBuildingSearch");
        QVERIFY(field);
        // Upper case on purpose: "GUDANG" has to match "Gudang Timur", while "Gedung Utama" does
        // not hold it.
        QTest::keyClicks(field->editor(), "GUDANG");
        QCOMPARE(visibleCards(view.get()).size(), 1);
        QCOMPARE(visibleCards(view.get()).first()->property("buildingId").toString(), QString("b2"));
        // Clearing the text with real key presses must bring back both cards without a new list
        // request being needed.
        field->editor()->selectAll();
        QTest::keyClick(field->editor(), Qt::Key_Backspace);
        QCOMPARE(visibleCards(view.get()).size(), 2);
    }

    // "Add Building": a fresh empty name, "Save" closes the dialog and adds it, then the list
    // reloads; "Cancel" sends nothing.
    void addBuilding() {
        backend->onJson("POST", kApi + "building/104/store", crm_samples::envelope(true, "OK"));
        CrmController* c = open("Survey");
        auto view = show(c, 2);
        // A leftover name shows that opening the dialog clears the field; without it the check for
        // an empty text would pass on a field nobody touched.
        c->survey().buildingName.current()->setText("old");
        auto& nav = qb::Navigator::instance();
        QVERIFY(SurveyPictureView::showAddBuilding(c));
        QCOMPARE(c->survey().buildingName.text(), QString());
        // This is "Cancel". That it sends nothing is proved further down, where exactly one store
        // request is counted after a later "Save".
        nav.currentWidget()->findChild<QAbstractButton*>("dialogOutlinedButton")->click();
        QVERIFY(!nav.isDialog(nav.currentRouteId()));
        QVERIFY(SurveyPictureView::showAddBuilding(c));
        // Fetched again after the second opening, since the first dialog has been closed.
        QWidget* dialog = nav.currentWidget();
        QVERIFY(dialog->findChild<QWidget*>("buildingNameField"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(), "Kantor Depan");
        dialog->findChild<QAbstractButton*>("dialogFilledButton")->click();
        // Checked right after the click and before waiting for the request: the dialog closes at
        // once and does not wait for the reply.
        QVERIFY(!nav.isDialog(nav.currentRouteId()));
        QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(kApi + "building/104/store").size(), 1, 5000);
        QCOMPARE(backend->requestsTo(kApi + "building/104/store")[0].formValue("name"), QString("Kantor Depan"));
        QTRY_COMPARE_WITH_TIMEOUT(snacks, QStringList{"Add Building Successful"}, 5000);
        // The first request came from show(), so the second one is the reload after the building
        // was added.
        QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(kList).size(), 2, 5000);
        // Not outside "Survey".
        c->shared().statusSub.set(c->shared().ticket(), "Proposal");
        // The result is nonzero when the dialog opens, as checked above, and 0 when the stage does
        // not allow it.
        QCOMPARE(SurveyPictureView::showAddBuilding(c), 0);
    }

    void openAndClose_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<int>("progress");
        // The number is used as a flag: 1 expects a progress update on closing, 0 expects none.
        QTest::newRow("Survey") << "Survey" << 1;
        QTest::newRow("Proposal") << "Proposal" << 0;
    }
    // A card tap: the id set, the three loads started, the building page;
    // its closing stores the progress in "Survey" only.
    void openAndClose() {
        QFETCH(QString, stage);
        QFETCH(int, progress);
        // A successful reply whose data is null, used for the calculation and for the progress
        // update.
        const Json ok = crm_samples::envelope(true, "OK", nullptr);
        backend->onJson("GET", kApi + "building/104/b1/show", crm_samples::envelope(true, "OK", row("b1", "Gedung Utama", 45)));
        backend->onJson("GET", kApi + "others/104/b1", crm_samples::envelope(true, "OK", Json::array()));
        backend->onJson("GET", kApi + "calculation/104/b1", ok);
        backend->onJson("PUT", kApi + "building/progress/104/b1/update", ok);
        CrmController* c = open(stage);
        auto view = show(c, 2);
        QWidget* card = view->findChildren<QWidget*>("surveyBuildingCard").first();
        QTest::mouseClick(card, Qt::LeftButton);
        auto& nav = qb::Navigator::instance();
        auto* page = qobject_cast<SurveyPictureDetailView*>(nav.currentWidget());
        QVERIFY(page);
        QCOMPARE(page->appBarTitle(), QString("Lead Survey / Survey Result"));
        QCOMPARE(c->survey().buildingId(), QString("b1"));
        QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(kApi + "calculation/104/b1").size(), 1, 5000);
        // Opening alone must not store anything; the update belongs to closing the page.
        QVERIFY(backend->requestsTo(kApi + "building/progress/104/b1/update").isEmpty());
        nav.pop();
        if (progress) {
            QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(kApi + "building/progress/104/b1/update").size(), 1, 5000);
            // The list row and the building reply both say 45, yet "0" is sent. With the empty
            // "others" reply and a calculation without data, the stored value is therefore not a
            // copy of the old one.
            QCOMPARE(backend->requestsTo(kApi + "building/progress/104/b1/update")[0].formValue("progress_buildings"),
                     QString("0"));
            // One request from show() and one after the update, so that the cards can show the new
            // progress.
            QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(kList).size(), 2, 5000);
        } else {
            // Waits for the page to be gone before checking that no update was sent; while it is
            // still open, the check would prove nothing.
            QTRY_VERIFY_WITH_TIMEOUT(!qobject_cast<SurveyPictureDetailView*>(nav.currentWidget()), 5000);
            QVERIFY(backend->requestsTo(kApi + "building/progress/104/b1/update").isEmpty());
        }
    }

    void submitSurvey_data() {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << true;
        QTest::newRow("refused") << false;
    }
    // "Submit Survey": on success the page closes, the stage is "Proposal" and the proposal page
    // opens; a refusal says so and the page stays in "Survey".
    void submitSurvey() {
        QFETCH(bool, accepted);
        // A refusal is an ordinary reply with a false status, not a failed connection.
        backend->onJson("POST", kApi + "survey/104/submit", crm_samples::envelope(accepted, "Done"));
        CrmController* c = open("Survey");
        // The route id is kept so that the end of the test can tell whether this very page has
        // left the stack.
        const int detailRoute = LeadDetail::open(c);
        auto& nav = qb::Navigator::instance();
        QVERIFY(qobject_cast<LeadDetail*>(nav.currentWidget()));
        // Only opens the confirmation; the click on its filled button below sends the request.
        QVERIFY(LeadDetailView::submitStage(c));
        nav.currentWidget()->findChild<QAbstractButton*>("dialogFilledButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(kApi + "survey/104/submit").size(), 1, 5000);
        // The request reaching the back end does not mean its reply was handled. The stage, the
        // snack and the page are read only after the submitting flag has dropped.
        QTRY_VERIFY_WITH_TIMEOUT(!c->shared().isSubmitting(), 5000);
        // Compares the whole list, so a second snack would fail the test as well.
        QCOMPARE(snacks, QStringList{accepted ? "Submit Survey Successful" : "Submit Survey Unsuccessful"});
        QCOMPARE(c->shared().statusSub(), QString(accepted ? "Proposal" : "Survey"));
        QCOMPARE(nav.currentWidget()->objectName(), QString(accepted ? "LeadProposalDetail" : "LeadDetail"));
        if (accepted) {
            // The survey page must be off the stack, not merely covered by the proposal page, or
            // going back would lead to a stage that is over.
            QVERIFY(!nav.contains(detailRoute));
            // The page loads the proposal, and its "Assigned Engineer" tab loads it again when built.
            QTRY_VERIFY(!backend->requestsTo(kApi + "proposal/104/show").isEmpty());
            // The wait above ends at the first request, and the second may or may not have arrived
            // by now. One and two are both accepted, and a third would point to a repeated load.
            QVERIFY(backend->requestsTo(kApi + "proposal/104/show").size() <= 2);
            // The lead list too: once for the stage change, and once more by the engineer tab.
            QTRY_VERIFY(!backend->requestsTo(kLeadIndex).isEmpty());
            QVERIFY(backend->requestsTo(kLeadIndex).size() <= 2);
        }
    }
};

QB_TEST(SurveyPictureViewTest)
#include "survey_picture_view_test.moc"
