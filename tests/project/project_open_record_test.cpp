// Opening another project: a late reply of the project open before (each list of its reports, its
// report files, its building's detail, "Others" and calculation) never shows under the project
// open now, whether it lands before or after that project's own load and whether that load fails;
// nothing that goes out afterwards names the project before. A map link whose dialog was closed
// leaves a card's pages on "/project".
#include "infrastructure/component/molekul/crm/view/proposal/surveyreport/survey_report_detail.h"
#include "late_replies.h"
#include "project_fixture.h"
#include "test_registry.h"

#include <QAbstractButton>

using qb::Json;
using latereplies::Load;

namespace {

const QString kProjectA = QStringLiteral("p-201");
const QString kProjectB = QStringLiteral("p-202");

QAbstractButton* dialogClose() {
    QWidget* top = qb::Navigator::instance().currentWidget();
    return top ? top->findChild<QAbstractButton*>("dialogHeadingClose") : nullptr;
}

}  // namespace

class ProjectOpenRecordTest : public QObject {
    Q_OBJECT
    projectfixture::ProjectRig rig;

    // Opens project `id` as its card does, then closes the report dialog with its X.
    void openCard(ProjectController* c, const QString& id) {
        int row = -1;
        for (int i = 0; i < c->list().projectList.size(); ++i)
            if (c->list().projectList.at(i).id == id) row = i;
        QVERIFY(row >= 0);
        c->openProjectRow(row);
        QAbstractButton* close = nullptr;
        QTRY_VERIFY((close = dialogClose()));
        QCOMPARE(c->projectDetail()().id.value_or(""), id);
        QCOMPARE(c->open().projectId(), id);
        close->click();
        QTRY_COMPARE(qb::Navigator::instance().stackNames(), (QStringList{"/home", "/project"}));
    }

private slots:
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    void aLateReplyOfTheProjectBefore_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("otherFails");
        QTest::addColumn<bool>("lateLast");
        const auto loads = latereplies::recordLoads<ProjectController>();
        for (int i = 0; i < loads.size(); ++i)
            for (bool fails : {false, true})
                for (bool last : {false, true})
                    QTest::newRow(qPrintable(QString("%1, B %2, A %3 B's load")
                                                 .arg(loads.at(i).name, fails ? "fails" : "loads", last ? "after" : "before")))
                        << i << fails << last;
    }
    void aLateReplyOfTheProjectBefore() {
        QFETCH(int, index);
        QFETCH(bool, otherFails);
        QFETCH(bool, lateLast);
        const Load<ProjectController> load = latereplies::recordLoads<ProjectController>().at(index);
        FakeBackend& backend = *rig.backend;
        ProjectController* c = rig.open();
        const qsizetype sent = latereplies::lateReplyRound<ProjectController>(
            backend, *c, load, kProjectA, kProjectB, otherFails, lateLast, [this, c](const QString& id) { openCard(c, id); });
        if (QTest::currentTestFailed()) return;
        latereplies::nothingNames(backend, sent, kProjectA);
    }

    // A map link, its dialog closed with its X, then a card's report page: going back leaves the
    // user on "/project"; the link's own page still closes the route it opened.
    void aClosedLinkDialogLeavesCardsOnTheScreen_data() {
        QTest::addColumn<bool>("linkPage");
        QTest::newRow("card after a closed link") << false;
        QTest::newRow("the link's own page") << true;
    }
    void aClosedLinkDialogLeavesCardsOnTheScreen() {
        QFETCH(bool, linkPage);
        const QVariantMap args{{"isNotif", "Project Report"}, {"projectId", kProjectA}, {"statusSub", "Installation"},
                               {"isStatusCRM", "Project"}, {"name", "PRJ/2026/201 Villa Ubud Hijau"}};
        auto& nav = qb::Navigator::instance();
        ProjectController* c = rig.open(QStringLiteral("Administrator"), args);
        QTRY_COMPARE(projectfixture::projectTileTexts(), (QStringList{"Survey Report", "Proposal Report", "Project Report"}));
        QVERIFY(c->linkRouteId() != 0);
        if (!linkPage) {
            QVERIFY(dialogClose());
            dialogClose()->click();
            QTRY_COMPARE(nav.stackNames(), (QStringList{"/home", "/project"}));
            c->openProjectRow(1);
            QTRY_COMPARE(projectfixture::projectTileTexts(), (QStringList{"Survey Report", "Proposal Report", "Project Report"}));
            QCOMPARE(c->linkRouteId(), 0);
        }
        QVERIFY(projectfixture::tapProjectTile("Survey Report"));
        QTRY_VERIFY(dynamic_cast<SurveyReportDetail*>(nav.currentWidget()));
        nav.pop();
        if (linkPage) {
            QTRY_COMPARE(nav.stackNames(), QStringList{"/home"});
            return;
        }
        latereplies::afterTheOpenersTurns();
        QCOMPARE(nav.stackNames(), (QStringList{"/home", "/project"}));
    }
};

QB_TEST(ProjectOpenRecordTest)
#include "project_open_record_test.moc"
