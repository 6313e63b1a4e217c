// The engineer's report on the demo back end as scripts/run starts it: a report picture and a
// report file uploaded on the first installation job of the list both show afterwards.
#include "myjobs_fixture.h"

#include "await_task.h"
#include "demo_servers.h"
#include "platform/call_frame.h"
#include "presentation/myjobs/controllers/myjobs_installation_state.h"
#include "test_registry.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace myjobsfixture;

class DemoEngineerReportTest : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoServers> demo;
    // One directory serves all tests of the class and is deleted with its files when the object
    // goes.
    QTemporaryDir dir;
    SnackLog snacks;

private slots:
    void initTestCase() { installRoutes(); }
    void init() {
        resetApp();
        demo = std::make_unique<DemoServers>();
        QVERIFY(demo->start());
        // The servers must be running by now, because the app is pointed at the address of the
        // started back end.
        pointAt(demo->backend);
        CacheManager().saveToken("demo-token-engineer-veltaro", "engineer-veltaro@demo.quorbit.test");
        snacks.attach();
    }
    void cleanup() {
        snacks.detach();
        resetApp();
        // The servers go last: resetApp runs while they still exist, so a request under way does
        // not lose its server first.
        demo.reset();
        CacheManager().removeAccessToken();
    }

    void reportPictureAndFileShowOnTheFirstJob() {
        // The Rig is a temporary that ends with this statement, so the controller has to outlive
        // it; idle is static and needs no Rig.
        MyjobsController* c = Rig{}.open({}, QLatin1String(sample::kJobEngineerUserId));
        QVERIFY(c);
        awaitTask(c->fetchListInstallation());
        QVERIFY(Rig::idle(c));
        QVERIFY(!c->lists().installationList.isEmpty());
        const QString job = c->lists().installationList.at(0).id.value_or(QString());
        QVERIFY(job != QLatin1String("1977"));  // not the one job the demo used to take reports for
        // The uploads below take no job id, so the open job has to be named here before they are
        // called.
        c->lists().leadId = job;
        awaitTask(c->fetchDetailInstallation(job));
        QVERIFY(Rig::idle(c));
        QVERIFY(c->installation().isInstallationAvailable());
        // The demo data may already hold pictures, so the test counts from what is there instead
        // of expecting a fixed number.
        const qsizetype pictures = c->proposedInstallation()().size();

        const QString picture = dir.filePath("panel-atap.png");
        // A real PNG, because the bytes served back are decoded as an image further down.
        QImage(16, 16, QImage::Format_RGB32).save(picture);
        c->imageFile() = picture;
        c->titleUploadInstallation().current()->setText("Panel atap");
        c->descUploadSurvey().current()->setText("Sisi utara");
        QVERIFY(awaitTask(c->fetchSaveImageProposedInstallation()));
        QCOMPARE(snacks.texts, QStringList({"Your image has been uploaded"}));
        // The upload's task can end before the reloaded list has arrived, hence the retry.
        QTRY_COMPARE(c->proposedInstallation()().size(), pictures + 1);
        const auto& shown = c->proposedInstallation()().last();
        QCOMPARE(shown.categorySub, std::optional<QString>("Panel atap"));
        // The picture is served back by the demo itself.
        const QString url = shown.image.value_or(QString());
        QVERIFY2(url.startsWith(demo->backend.baseUrl()), qPrintable(url));
        // The URL is already absolute, so the prefix is set to empty to keep the call frame from
        // putting one in front of it.
        const auto bytes = awaitTask(qb::CallFrame::transfer(qb::CallFrame(url, {.prefix = QString()}), qb::Request::get("")));
        QVERIFY(bytes && bytes->status == 200);
        QVERIFY(!QImage::fromData(bytes->body).isNull());

        const QString report = dir.filePath("laporan-teknik.pdf");
        {
            // The inner scope closes the file, which flushes its contents to disk before the
            // upload reads it.
            QFile f(report);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\n%%EOF\n");
        }
        const qsizetype files = c->engineerReportFile()().size();
        // Pictures and documents share this one field; the call made next decides where the file
        // goes.
        c->imageFile() = report;
        QVERIFY(awaitTask(c->fetchAddDocument()));
        QCOMPARE(snacks.texts.last(), QString("Add document successful"));
        // The newest file is the one "In Client", the others are its history.
        QTRY_COMPARE(c->engineerReportFile()().size(), files + 1);
        QVERIFY(c->engineerReportFile()().first().file.value_or(QString()).endsWith("laporan-teknik.pdf"));
    }
};

QB_TEST(DemoEngineerReportTest)
#include "demo_engineer_report_test.moc"
