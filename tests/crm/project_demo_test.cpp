// The demo back end's projects as the CRM changes them: a direct project stored shows in the list
// and opens; a stage picture uploaded shows after the reload and goes again when removed.
#include "crm_fixture.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "test_registry.h"

#include <QFile>
#include <QTemporaryDir>

using namespace crmfixture;

// Runs the CRM controller's project calls against a demo back end rebuilt for each test. Calls are
// coroutines driven through finish, and the tests then read the controller's state instead of a
// widget.
class ProjectDemoTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;

    static CrmController* openDemoCrm() { return openCrmOverDemo(); }

private slots:
    void initTestCase() { installRoutes(); }
    void init() {
        resetApp();
        backend = new FakeBackend(this);
        QVERIFY(startDemo(*backend));
    }
    void cleanup() {
        // The app is reset while the back end still exists, so nothing it lets go of can reach a
        // deleted object.
        resetApp();
        delete backend;
        backend = nullptr;
    }

    void storedProjectShowsAndOpens() {
        CrmController* c = openDemoCrm();
        QVERIFY(c);
        c->projects().projectName.current()->setText("Atap Demo");
        c->projects().projectNo.current()->setText("PRJ/DEMO/1");
        c->projects().projectDate = QStringLiteral("2026-03-01");
        // Starts as true, so only a call that really reports refusal can make the next check pass.
        bool stored = true;
        auto run = [](CrmController* ctl, bool& out) -> QCoro::Task<> { out = co_await ctl->fetchAddProject(); };
        // As a server would, the demo refuses a project without its contact.
        QVERIFY(finish(run(c, stored)));
        QVERIFY(!stored);
        c->leadForm().contactId = QStringLiteral("ct-u-11");
        QVERIFY(finish(run(c, stored)));
        QVERIFY(stored);
        const QString id = c->projects().projectId();
        QVERIFY(!id.isEmpty());
        QVERIFY(finish(c->fetchProjectList()));
        // The new project has to come first, not merely be somewhere in the list.
        QCOMPARE(c->projects().projectList.at(0).id.value_or(QString()), id);
        QVERIFY(finish(c->fetchProjectDetail(id)));
        QCOMPARE(c->projects().projectDetail().projectNo.value_or(QString()), QString("PRJ/DEMO/1"));
    }

    void uploadedPictureShowsThenGoes() {
        CrmController* c = openDemoCrm();
        // Deletes its folder when it leaves scope, so it has to outlive the upload.
        QTemporaryDir dir;
        QFile f(dir.filePath("kirim.jpg"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("jpeg bytes");
        f.close();
        // The upload call takes only the two stage names; the project and the files come from the
        // controller's state, so both are set first.
        c->projects().projectId.set(c->projects().ticket(), QStringLiteral("p-203"));
        QVERIFY(finish(c->fetchProjectDetail("p-203")));
        const int before = int(c->projects().projectDetail().images.size());
        c->projects().imageFileMulti.assign({f.fileName()});
        QVERIFY(finish(c->fetchAddImageProject("Logistic", "Shipping")));
        // Polls, because the reload may finish after the upload call itself.
        QTRY_COMPARE(int(c->projects().projectDetail().images.size()), before + 1);
        const QString added = c->projects().projectDetail().images.last().id.value_or(QString());
        QVERIFY(finish(c->fetchDeleteImageProject(added)));
        // Loads again so that the count comes from the back end.
        QVERIFY(finish(c->fetchProjectDetail("p-203")));
        QCOMPARE(int(c->projects().projectDetail().images.size()), before);
    }
};

QB_TEST(ProjectDemoTest)
#include "project_demo_test.moc"
