// The project report page: its frame, its panel without pencil or stars, its read-only stage
// tabs on the project controller's tab state.
#include "await_task.h"
#include "infrastructure/component/molekul/crm/view/project/projectreport/project_detail_report.h"
#include "platform/tab_state.h"
#include "project_fixture.h"
#include "infrastructure/component/atom/tabbar/kit_tab_bar.h"
#include "presentation/project/controllers/project_controller.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QTest>
#include <QToolButton>

// Builds the report page straight on the controller that the rig opened, without navigating to it.
// Each test first awaits the detail of "p-201", because the page is constructed on whatever
// project the controller holds at that moment. One test searches the panel and the tab bodies for
// editing controls and checks the remembered tab, the other shows the page and measures its
// layout.
class ProjectReportPageTest : public QObject {
    Q_OBJECT
    projectfixture::ProjectRig rig;

private slots:
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    void reportHasNothingThatEdits() {
        ProjectController* pc = rig.open();
        QVERIFY(pc);
        QVERIFY(awaitTask(pc->fetchProjectDetail("p-201")));
        ProjectDetailReport report(pc);
        QCOMPARE(report.appBarTitle(), QString("Project Report"));
        QCOMPARE(report.tabs()->objectName(), QString("ProjectDetailContentReport"));
        auto* panel = qobject_cast<ProjectDetailViewReport*>(report.panel());
        QVERIFY(panel);
        QVERIFY(!panel->pencilButton());
        QVERIFY(!panel->stars());
        for (int t = 0; t < 4; ++t) {
            // Asks for the bodies by index without selecting their tabs, so tabs that are not in
            // front are searched too.
            QWidget* body = report.tabs()->body(t);
            QVERIFY(body->objectName().endsWith("Report"));
            for (auto* b : body->findChildren<QAbstractButton*>())
                QVERIFY2(!QStringList({"Upload Picture", "Edit Content", "Save"}).contains(b->text()), qPrintable(b->text()));
        }
        // The second page is built on the same controller and nobody selects a tab on it, so index
        // 2 can only reach it through state kept outside the first page.
        report.tabs()->tabBar()->setCurrentIndex(2);
        ProjectDetailReport again(pc);
        QCOMPARE(again.tabs()->tabBar()->currentIndex(), 2);
    }

    // A tab's grey body is as high as its sections: under them the card stays white, at full
    // screen too.
    void stageBodyAsHighAsItsSections() {
        ProjectController* pc = rig.open();
        QVERIFY(pc);
        QVERIFY(awaitTask(pc->fetchProjectDetail("p-201")));
        ProjectDetailReport report(pc);
        report.resize(1920, 1080);
        report.show();
        QVERIFY(QTest::qWaitForWindowExposed(&report));
        QWidget* view = report.tabs()->currentBody();
        QVERIFY(view);
        auto* body = view->findChild<QWidget*>(view->objectName() + QStringLiteral("Body"));
        QVERIFY(body);
        // Retried, because the layout may settle only some event loop turns after the window is
        // exposed. The strict comparison below then fails for a body stretched to fill the view.
        QTRY_COMPARE(body->height(), body->sizeHint().height());
        QVERIFY(body->height() < view->height());
    }

};

QB_TEST(ProjectReportPageTest)
#include "project_report_page_test.moc"
