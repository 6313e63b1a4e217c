// Opening another project: a late reply of the project open before (each list of its reports, its
// report files, its building's detail, "Others" and calculation) never shows under the project
// open now, whether it lands before or after that project's own load and whether that load fails;
// nothing that goes out afterwards names the project before. Of two cards tapped in turn only the
// latest opens; a reply that lands after the screen was left does nothing. A map link whose dialog
// was closed leaves a card's pages on "/project".
#include "infrastructure/component/molekul/crm/view/proposal/surveyreport/survey_report_detail.h"
#include "late_replies.h"
#include "presentation/crm/controllers/project_title.h"
#include "project_fixture.h"
#include "settle.h"
#include "test_registry.h"

#include <QPointer>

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

    static int rowOf(ProjectController* c, const QString& id) {
        for (int i = 0; i < c->list().projectList.size(); ++i)
            if (c->list().projectList.at(i).id == id) return i;
        return -1;
    }

    // Opens project `id` as its card does, then closes the report dialog with its X.
    void openCard(ProjectController* c, const QString& id) {
        const int row = rowOf(c, id);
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

    // Card A tapped, its detail held, then card B: only the latest tap opens, whichever reply
    // lands first, and A's late detail neither shows nor opens a dialog.
    void aCardTappedOverAnother_data() {
        QTest::addColumn<bool>("otherFails");
        QTest::addColumn<bool>("lateLast");
        for (bool fails : {false, true})
            for (bool last : {false, true})
                QTest::newRow(qPrintable(QString("B %1, A %2 B's detail").arg(fails ? "fails" : "loads", last ? "after" : "before")))
                    << fails << last;
    }
    void aCardTappedOverAnother() {
        QFETCH(bool, otherFails);
        QFETCH(bool, lateLast);
        FakeBackend& backend = *rig.backend;
        ProjectController* c = rig.open();
        auto& nav = qb::Navigator::instance();
        const QString pathA = "/api/v1/project/approved/" + kProjectA + "/show";
        const QString pathB = "/api/v1/project/approved/" + kProjectB + "/show";
        if (otherFails) backend.onJson("GET", pathB, Json::object(), 500);
        backend.hold("GET", pathA);
        backend.hold("GET", pathB);
        c->openProjectRow(rowOf(c, kProjectA));
        QTRY_COMPARE(backend.heldCount(), qsizetype(1));
        const project::project_list::Datum rowB = c->list().projectList.at(rowOf(c, kProjectB));
        c->openProjectRow(rowOf(c, kProjectB));
        QTRY_COMPARE(backend.heldCount(), qsizetype(2));
        backend.stopHolding();
        // A's reply is the first held, B's the second.
        backend.release(lateLast ? 1 : 0);
        QVERIFY(qbtest::settle());
        backend.releaseAll();
        QVERIFY(qbtest::settle());
        QVERIFY(c->projectDetail()().id.value_or("") != kProjectA);
        QVERIFY(c->open().projectId() != kProjectA);
        if (otherFails) {
            QCOMPARE(c->projectDetail()().id.has_value(), false);
            QCOMPARE(nav.stackNames(), (QStringList{"/home", "/project"}));
            QVERIFY(projectfixture::projectTileTexts().isEmpty());
            return;
        }
        QCOMPARE(c->projectDetail()().id.value_or(""), kProjectB);
        QCOMPARE(c->open().projectId(), kProjectB);
        QCOMPARE(c->statusSub()(), rowB.statusSub.value_or(""));
        QCOMPARE(nav.stackNames(), (QStringList{"/home", "/project", "dialog"}));
        QCOMPARE(projectfixture::projectDialogHeading(), projecttitle::title(rowB, false));
    }

    // The screen left while a load is held (a card's detail, a link's detail, the rate table):
    // the late reply writes nothing and opens nothing.
    void aReplyAfterTheScreenWasLeft_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("link");
        QTest::newRow("a card's detail") << "/api/v1/project/approved/" + kProjectA + "/show" << false;
        QTest::newRow("a link's detail") << "/api/v1/project/approved/" + kProjectA + "/show" << true;
        QTest::newRow("the rate table") << "/api/v1/flexilease_rate/index" << false;
    }
    void aReplyAfterTheScreenWasLeft() {
        QFETCH(QString, path);
        QFETCH(bool, link);
        FakeBackend& backend = *rig.backend;
        auto& nav = qb::Navigator::instance();
        backend.hold("GET", path);
        QVariantMap args;
        if (link)
            args = {{"isNotif", "Project Report"}, {"projectId", kProjectA}, {"statusSub", "Installation"},
                    {"isStatusCRM", "Project"}, {"name", "PRJ/2026/201 Villa Ubud Hijau"}};
        ProjectController* c = rig.open(QStringLiteral("Administrator"), args);
        QVERIFY(c);
        if (path.endsWith("/show") && !link) c->openProjectRow(rowOf(c, kProjectA));
        QTRY_COMPARE(backend.heldCount(), qsizetype(1));
        backend.stopHolding();
        QPointer<ProjectController> gone(c);
        nav.offAllNamed("/home");
        QTRY_VERIFY(!gone);
        backend.releaseAll();
        QVERIFY(qbtest::settle());
        QCOMPARE(nav.stackNames(), QStringList{"/home"});
        QVERIFY(projectfixture::projectTileTexts().isEmpty());
        QVERIFY(rig.snacks.isEmpty());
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
