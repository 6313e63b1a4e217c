// The survey pages' host over a job: the CRM's contracts answered from the job's own fields
// (the names each side keeps, mapped once), its writes on `leadId` read as taken or not, the
// band's address from the job, and the card's delete mark without the role override.
#include "await_task.h"
#include "myjobs_fixture.h"
#include "datalayers/models/crm/building_detail.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/building_report_band.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/cardsubcategory/card_sub_category.h"
#include "presentation/myjobs/controllers/myjobs_survey_host.h"
#include "presentation/myjobs/controllers/myjobs_survey_job_state.h"
#include "presentation/myjobs/controllers/myjobs_survey_work_state.h"
#include "test_registry.h"

using qb::Json;
using namespace myjobsfixture;

namespace {

// Checks that the survey host gives the shared survey views the state and the writes of
// `MyjobsController`. `openJob` puts lead 104, the stage "Survey" and building "b1" straight into
// the controller, and each case then goes through the host and looks at the result: the same field
// objects, the requests the backend recorded, the band's text or the card's delete mark. Replies
// are scripted before the call that needs them, under the path prefix below.
const QString kHostApi = "/api/v1/lead/";

Json hostOk() { return Json{{"status", true}, {"message", "OK"}, {"data", nullptr}}; }
// The refusal lies in the body's `status` flag; no HTTP error code is scripted along with it.
Json hostRefused() { return Json{{"status", false}, {"message", "Ditolak server"}}; }

// `createdBy` is the field `deleteMark` varies, since the mark depends on who uploaded the
// picture.
crm::building_detail::Image hostPicture(const QString& id, const QString& createdBy) {
    crm::building_detail::Image p;
    p.id = id;
    p.image = "https://files.example/" + id + ".jpg";
    p.createdBy = createdBy;
    return p;
}

}  // namespace

class MyJobsSurveyHostTest : public QObject {
    Q_OBJECT
    Rig rig;

    // Opens My Jobs without notification arguments and writes the job's ids by hand, so no job
    // page has to load. The paths scripted in the cases carry the same ids, as in
    // building/104/b1/delete; change them together. The default user is the surveyor whose id
    // `deleteMark` takes as "me".
    MyjobsController* openJob(const QString& user = QLatin1String(sample::kJobSurveyorUserId)) {
        MyjobsController* c = rig.open({}, user);
        c->lists().leadId = "104";
        c->surveyJob().statusSub.set(c->surveyJob().ticket(), "Survey");
        c->siteSurvey().survey.buildingId.set(c->siteSurvey().survey.ticket(), "b1");
        return c;
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    // One name per member on each side: the contracts' names land on the job's own fields.
    void namesMapOnce() {
        MyjobsController* c = openJob();
        MyjobsSurveyHost& host = c->surveyHost();
        QCOMPARE(host.hostObject(), static_cast<QObject*>(c));
        // Addresses are compared, not values: two separate fields could hold equal values, but
        // only the same object lets a write on one side be seen on the other.
        QCOMPARE(&host.isEdit(), &c->isEditCalculation());
        QCOMPARE(&host.calculationSurveyData(), &c->hasCalculationData());
        QCOMPARE(&host.statusSub(), &c->surveyJob().statusSub);
        QCOMPARE(&host.idCreated(), &c->lists().idUser);
        QCOMPARE(&host.imageFileMulti(), &c->siteSurvey().imageFileMulti);
        QCOMPARE(&host.descUploadSurvey(), &c->siteSurvey().descUploadSurvey);
        QCOMPARE(&host.electricalFour(), &c->siteSurvey().survey.electricalFour);
        QCOMPARE(host.isStatusCRM()(), QString("Lead"));
        // These three are pointers to contracts a host may offer; the cases below call through two
        // of them, so null here would crash there.
        QVERIFY(host.surveyPictureWrites() && host.othersWrites() && host.buildingEdits());
        // Written through the controller and read back through the host, the same sharing seen
        // from the value's side.
        c->isEditCalculation() = true;
        QVERIFY(host.isEdit()());
    }

    void writesTaken_data() {
        QTest::addColumn<bool>("taken");
        QTest::newRow("taken") << true;
        QTest::newRow("refused") << false;
    }
    // The host's writes are the controller's on `leadId`, taken or not as the reply says.
    void writesTaken() {
        QFETCH(bool, taken);
        const QString remove = kHostApi + "building/104/b1/delete";
        const QString store = kHostApi + "building/image/b1/store";
        rig.backend->onJson("DELETE", remove, taken ? hostOk() : hostRefused());
        rig.backend->onJson("POST", store, taken ? hostOk() : hostRefused());
        // A removal that is taken reloads the building list, so the index needs a reply as well.
        rig.backend->onJson("GET", kHostApi + "building/104/index", hostOk());
        MyjobsController* c = openJob();
        MyjobsSurveyHost& host = c->surveyHost();
        QCOMPARE(awaitTask(host.buildingEdits()->fetchLeadBuildingDetailDelete()), taken);
        // The upload is opened before it is sent, as the dialog does it. It still goes to "b1"
        // after the removal above, because the bound building id stays as it was.
        host.surveyPictureWrites()->openSurveyPictureUpload();
        QCOMPARE(awaitTask(host.surveyPictureWrites()->fetchAddImageBuilding("Outside", "Sketsa Lokasi")), taken);
        const auto uploads = rig.backend->requestsTo(store);
        QCOMPARE(uploads.size(), qsizetype(1));
        QCOMPARE(uploads[0].formValue("lead_id"), QString("104"));
        QCOMPARE(rig.backend->requestsTo(remove).size(), qsizetype(1));
    }

    // The band reads the job's contact address on one line, and follows it.
    void bandAddress() {
        MyjobsController* c = openJob();
        MyjobsSurveyHost& host = c->surveyHost();
        crm::building_detail::BuildingDetail b;
        b.project.emplace();
        b.project->status = "Bid";
        c->siteSurvey().survey.buildingDetail.set(c->siteSurvey().survey.ticket(), b);
        // With a project but no contact address on the job, the line is empty rather than a lone
        // separator.
        QCOMPARE(buildingband::addressLine(host), QString());
        QWidget context;
        int redraws = 0;
        buildingband::onBandChange(host, &context, [&redraws] { ++redraws; });
        // Name and address are written in one `update`, so the band is told once and `redraws`
        // ends at 1, not 2.
        c->surveyJob().detailSurvey.update(c->surveyJob().ticket(), [](myjobs::DataSurvey& d) {
            d.contactAddress.emplace();
            d.contactAddress->name = "Rumah";
            d.contactAddress->address = "Jl. Melati 5\nBandung";
        });
        QCOMPARE(redraws, 1);
        // Name and address are joined by " - ", and the line break inside the address becomes a
        // blank: "Jl. Melati 5\nBandung" reads "Jl. Melati 5 Bandung".
        QCOMPARE(buildingband::addressLine(host), QString("Rumah - Jl. Melati 5 Bandung"));
    }

    void deleteMark_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("uploader");
        QTest::addColumn<bool>("mark");
        const QString me = QLatin1String(sample::kJobSurveyorUserId);
        QTest::newRow("own item") << "Sales" << me << true;
        QTest::newRow("another's, Sales") << "Sales" << "other-user" << false;
        // The row that sets a job apart: an Administrator gets no mark on another's picture, the
        // same as Sales.
        QTest::newRow("another's, Administrator") << "Administrator" << "other-user" << false;
    }
    // Only the uploader's own items carry the mark on a job; the role grants nothing more.
    void deleteMark() {
        QFETCH(QString, role);
        QFETCH(QString, uploader);
        QFETCH(bool, mark);
        MyjobsController* c = openJob();
        // The using-declaration makes `write` callable from the test; it is called on the type, so
        // no `Store` object is needed.
        struct Store : CacheManager {
            using CacheManager::write;
        };
        Store::write(CacheManagerKey::ROLES, role);
        MyjobsSurveyHost& host = c->surveyHost();
        host.chooseCategory("Outside");
        CrmSurveyState& s = c->siteSurvey().survey;
        s.outsideOne.assign(s.ticket(), {hostPicture("p1", uploader)});
        // The picture was put in through the controller's list while the card reads the host's, so
        // index 0 exists only because both are one list.
        CardSubCategory card({.title = "Sketsa Lokasi", .pictures = &host.outsideOne(), .host = &host});
        QCOMPARE(card.canDelete(0), mark);
    }
};

QB_TEST(MyJobsSurveyHostTest)
#include "myjobs_survey_host_test.moc"
