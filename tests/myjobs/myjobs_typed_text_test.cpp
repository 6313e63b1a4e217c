// The titles and descriptions an engineer typed for an installation job's report pictures are
// shown as typed on the job's engineering report.
#include "myjobs_fixture.h"

#include "infrastructure/component/molekul/crm/view/commission/proposalreport/proposed_installation_report_view.h"
#include "settle.h"
#include "test_registry.h"
#include "typed_text.h"

using qb::Json;
using namespace myjobsfixture;

namespace {

const QString kTypedJobDetail = QStringLiteral("/api/v1/myjob/installation/1977/edit");

// Both the description and the `category_sub` title carry the same typed sample, so one entry
// exercises the two texts together.
Json typedReportPicture(const char* id, const char* image) {
    return Json{{"id", id},          {"project_id", "1977"},  {"type", "Installation"},
                {"category", "Proposed Installation"},       {"image", image},
                {"created_by", "5"}, {"desc", typedtext::all().toStdString()},
                {"category_sub", typedtext::all().toStdString()}};
}

}  // namespace

class MyJobsTypedTextTest : public QObject {
    Q_OBJECT
    Rig rig;

private slots:
    // Routes are installed once, while Qt Test runs init() and cleanup() around each data row, so
    // the rig is restarted for every image kind.
    void initTestCase() { installRoutes(); }
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    // Only the image address changes between rows; its extension (.jpg, .mp4, .pdf) sets the file
    // kind while the typed text stays the same.
    void reportPicturesShowTypedTextAsTyped_data() {
        QTest::addColumn<QString>("image");
        QTest::newRow("picture") << "https://files.quorbit.example/a.jpg";
        QTest::newRow("video") << "https://files.quorbit.example/b.mp4";
        QTest::newRow("document") << "https://files.quorbit.example/c.pdf";
    }
    void reportPicturesShowTypedTextAsTyped() {
        QFETCH(QString, image);
        Json job = sample::installationJobDetail("1977");
        // Replaces the sample's list with a single entry, which the count of 1 below relies on.
        // The toUtf8() temporary lives until the end of this statement, so the pointer stays valid
        // during the call.
        job["image_installations"] = Json::array({typedReportPicture("p1", image.toUtf8().constData())});
        rig.backend->onJson("GET", kTypedJobDetail, sample::ok(job));
        rig.backend->onJson("GET", "/api/v1/lead/docs/1977/index", sample::ok(Json::array()));
        MyjobsController* c = rig.open({}, QLatin1String(sample::kJobEngineerUserId));
        QVERIFY(c);
        c->lists().leadId = QStringLiteral("1977");
        c->fetchDetailInstallation(QStringLiteral("1977"));
        QVERIFY(Rig::idle(c));
        QVERIFY(qbtest::settle());
        // Built after the fetch has settled. As a local it is destroyed before cleanup() stops the
        // rig.
        ProposedInstalationMyJobsView view(*c);
        view.resize(1200, 900);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Confirms that the one scripted entry was drawn before its text is judged.
        QCOMPARE(view.findChildren<QWidget*>("engineeringReportEntry").size(), qsizetype(1));
        QB_VERIFY_SHOWN_AS_TYPED(&view);
    }
};

#include "myjobs_typed_text_test.moc"
QB_TEST(MyJobsTypedTextTest)
