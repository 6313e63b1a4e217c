// The demo back end's approved projects through the project controller: pages in each role's
// scope, the search by client or number, and projects that load whole.
#include "patience.h"
#include "await_task.h"
#include "datalayers/service/remote/crm_service.h"
#include "datalayers/service/remote/project_service.h"
#include "demo_data.h"
#include "presentation/crm/controllers/project_stage_table.h"
#include "project_fixture.h"
#include "test_registry.h"

// Each test runs against a fresh rig: init starts the fake back end and lays the demo data over
// it, and cleanup tears both down. Most tests open the project page, drive its controller, wait
// until it is idle and then read the list or detail it holds. The sort test calls the controller's
// service directly instead, and the deletion test makes its change through a separate CRM service
// on the same back end. Data-driven tests take their role, text or order from the matching _data
// slot.
class ProjectDemoTest : public QObject {
    Q_OBJECT
    projectfixture::ProjectRig rig;

private slots:
    void init() {
        // The rig has to start first, because it creates the back end that both installs
        // dereference; a failed QVERIFY returns before they are reached.
        QVERIFY(rig.start(this));
        installCrmDemo(*rig.backend);
        installBidProjectDemo(*rig.backend);
    }
    void cleanup() {
        // Deletions are kept outside the rig, so stopping it does not forget them. Without this,
        // p-203 and p-204 would stay deleted for the tests that follow.
        demoDeletedRecords().clear();
        rig.stop();
    }

    void bothSorts_data() {
        QTest::addColumn<QString>("orderType");
        QTest::addColumn<QString>("orderBy");
        QTest::newRow("newest first") << "desc" << "created_at";
        QTest::newRow("priority ascending") << "asc" << "priority";
    }
    void bothSorts() {
        QFETCH(QString, orderType);
        QFETCH(QString, orderBy);
        ProjectController* c = rig.open();
        bool done = false;
        std::optional<project::project_list::ProjectListResponseModel> reply;
        // The coroutine writes to reply and done through references held in this closure, so run
        // and those locals must outlive it.
        auto run = [&]() -> QCoro::Task<> {
            reply = co_await c->projectService()->fetchProjectList("admin", QString(), 1, 50, orderBy, orderType);
            done = true;
        };
        auto t = run();
        QVERIFY(qbtest::waitFor([&] { return done; }, 5000));
        QVERIFY(reply && reply->data);
        const auto& rows = reply->data->data;
        // With three rows or more the loop below compares at least two neighbouring pairs; on an
        // empty or single-row list it would pass without checking anything.
        QVERIFY(rows.size() > 2);
        for (qsizetype i = 1; i < rows.size(); ++i) {
            // Equal neighbours are accepted in both orders. A missing priority counts as 0, and
            // creation times are compared as text.
            if (orderBy == "priority") QVERIFY(rows.at(i - 1).priority.value_or(0) <= rows.at(i).priority.value_or(0));
            else QVERIFY(rows.at(i - 1).createdAt.value_or("") >= rows.at(i).createdAt.value_or(""));
        }
    }

    // The CRM's deletion removes projects from the list for the rest of the run.
    void deletedProjectsLeaveTheList() {
        ProjectController* c = rig.open();
        // Shows that p-203 is listed before the deletion, so its absence afterwards means
        // something.
        QCOMPARE(c->list().projectList.at(2).id.value_or(""), QString("p-203"));
        CRMService crm(rig.backend->baseUrl(), 50);
        const auto reply = awaitTask(crm.fetchDeleteCRM({"p-203", "p-204"}));
        QVERIFY(reply && reply->status == true);
        // The controller still holds the rows loaded by open(), so the page must be fetched again
        // to see the deletion.
        c->fetchWithPagination(1);
        QVERIFY(projectfixture::ProjectRig::idle(c));
        for (const auto& row : c->list().projectList())
            QVERIFY(row.id != QString("p-203") && row.id != QString("p-204"));
    }

    void pagesInEachScope_data() {
        QTest::addColumn<QString>("role");
        QTest::newRow("administrator") << "Administrator";
        QTest::newRow("sales") << "Sales";
    }
    void pagesInEachScope() {
        QFETCH(QString, role);
        ProjectController* c = rig.open(role);
        QVERIFY(c);
        QCOMPARE(c->list().projectList.size(), qsizetype(50));
        // Page 3 must exist before it is requested; missing page data reads as 0 and fails here.
        QVERIFY(c->list().projectMeta().lastPage.value_or(0) >= 3);
        c->fetchWithPagination(3);
        QVERIFY(projectfixture::ProjectRig::idle(c));
        QCOMPARE(c->list().projectMeta().currentPage.value_or(0), qint64(3));
        QVERIFY(!c->list().projectList.isEmpty());
    }

    void theSearchFindsClientOrNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("client") << "kuta";
        QTest::newRow("number") << "PRJ/2026/250";
    }
    void theSearchFindsClientOrNumber() {
        QFETCH(QString, text);
        ProjectController* c = rig.open();
        // The text is set before the fetch, so that the reload runs with the search in place.
        c->list().searchController.current()->setText(text);
        c->fetchWithPagination(1);
        QVERIFY(projectfixture::ProjectRig::idle(c));
        // An empty result would let the loop below pass without testing a row.
        QVERIFY(!c->list().projectList.isEmpty());
        for (const auto& row : c->list().projectList())
            QVERIFY(row.clientName.value_or("").contains(text, Qt::CaseInsensitive) ||
                    row.projectNo.value_or("").contains(text, Qt::CaseInsensitive));
    }

    // Every demo project loads; between them they carry every stage section and lead type.
    void everyProjectLoads() {
        ProjectController* c = rig.open();
        QSet<QString> leadTypes;
        int withAllStages = 0;
        for (int n = 0; n < 24; ++n) {
            // n runs from 0 to 23, giving p-201 to p-224; the id is printed if its load fails.
            const QString id = QStringLiteral("p-%1").arg(201 + n);
            QVERIFY2(awaitTask(c->fetchProjectDetail(id)), qPrintable(id));
            leadTypes << c->projectDetail()().leadType.value_or("none");
            bool all = true;
            // s.list is a pointer to member that picks one section's list out of stages(), so a
            // single empty section turns all false.
            for (const auto& s : projectstages::kSections) all = all && !(c->stages().*s.list).isEmpty();
            withAllStages += all;
        }
        // The sets must match exactly: an extra lead type fails as much as a missing one, and
        // "none" stands for a project without a lead type.
        QCOMPARE(leadTypes, (QSet<QString>{"Direct", "Indirect", "none"}));
        QVERIFY(withAllStages > 0);
    }
};

QB_TEST(ProjectDemoTest)
#include "project_demo_test.moc"
