// The proposal page's "Engineering Report" tab: its loads by stage when built and on every
// return, and its pruning (any picture, any older file) without uploads.
#include "crm_fixture.h"
#include "crm_samples.h"
#include "datalayers/models/crm/lead_document_response_model.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/proposed_installation_report_view.h"
#include "platform/tab_state.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "sample/bid_project_sample.h"
#include "test_registry.h"

#include <QScrollArea>
#include <QTest>

using qb::Json;

namespace {

// Checks the proposal variant of the report view against a fake backend: which loads go out, which
// buttons exist and what a deletion sets off. The two helpers build pictures and files by id, and
// openOn() puts a record of a given kind and stage in the shared state. A test calls openOn()
// first, since the view reads that state when it is built, and then judges the result by the
// requests the backend recorded and by the widgets found by object name. Each test gets a newly
// started rig.
crm::lead_detail::Cover proposalPicture(const char* id, const char* by) {
    crm::lead_detail::Cover p;
    p.id = QString::fromLatin1(id);
    p.image = QStringLiteral("https://files.quorbit.example/report/%1.pdf").arg(QLatin1String(id));
    p.createdBy = QString::fromLatin1(by);
    p.categorySub = QStringLiteral("Panel");
    return p;
}

// The creation time is passed as text and kept as given; the id also names the file, so "d3" gives
// a URL ending in docs/d3.pdf.
crm::lead_document::Datum proposalFile(const char* id, const char* createdAt, const char* by) {
    crm::lead_document::Datum d;
    d.id = QString::fromLatin1(id);
    d.file = QStringLiteral("https://files.quorbit.example/docs/%1.pdf").arg(QLatin1String(id));
    d.createdAt = QString::fromLatin1(createdAt);
    d.createdBy = QString::fromLatin1(by);
    return d;
}

}  // namespace

class ProposalEngineeringReportTest : public QObject {
    Q_OBJECT
    crmfixture::SnackRig rig;
    CrmController* c = nullptr;

    // Takes a copy to sort, so loads can be compared without depending on the order in which they
    // reached the server.
    static QStringList sorted(QStringList list) {
        list.sort();
        return list;
    }
    // Keeps the paths of the loads that depend on the stage and leaves out other traffic, such as
    // a contact list request, which would upset an exact comparison.
    QStringList loadsSent() const {
        QStringList out;
        for (const auto& r : rig.backend->requests())
            if (r.path.contains(u"/connection/index") || r.path.contains(u"/proposal/") || r.path.contains(u"/commission/"))
                out << r.path;
        return out;
    }
    // A record of `kind` ("Lead" or "Bid") in `stage`; the lead id stays an earlier lead's on a bid.
    void openOn(const QString& stage, const QString& kind = QStringLiteral("Lead")) {
        c->shared().statusSub.set(c->shared().ticket(), stage);
        c->shared().leadId.set(c->shared().ticket(), QStringLiteral("L1"));
        c->bids().bidId.set(c->bids().ticket(), QStringLiteral("B1"));
        c->shared().isStatusCRM.set(c->shared().ticket(), kind);
        // Cleared last, so the tests count just the requests sent after the record was put in
        // place.
        rig.backend->clearRequests();
    }

private slots:
    void initTestCase() { crmfixture::installRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        c = rig.openCrm();
        QVERIFY(c);
    }
    void cleanup() { rig.stop(); }

    void buildingTheTabLoadsByStage_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QStringList>("loads");
        QTest::newRow("Proposal") << "Proposal"
                                  << QStringList({"/api/v1/lead/connection/index", "/api/v1/lead/proposal/L1/show"});
        QTest::newRow("Commission") << "Commission"
                                    << QStringList({"/api/v1/lead/connection/index", "/api/v1/lead/commission/L1/edit"});
        // A stage with no load of its own: the view is expected to send none of the watched
        // requests.
        QTest::newRow("Proposal Revision") << "Proposal Revision" << QStringList();
    }
    void buildingTheTabLoadsByStage() {
        QFETCH(QString, stage);
        QFETCH(QStringList, loads);
        openOn(stage);
        ProposedInstallationProposalView view(*c);
        // A reply asked for after the view was built: what the view sent has arrived by then.
        if (loads.isEmpty()) QVERIFY(crmfixture::finish(c->fetchListContactEngineer()));
        // Both sides are sorted before comparing, as the two requests may arrive either way round.
        loads.sort();
        QTRY_COMPARE(sorted(loadsSent()), loads);
    }

    void returningToTheTabLoadsAgain() {
        openOn(QStringLiteral("Proposal"));
        // The tab is made current before the view exists, so this jump does not count as a return
        // to it.
        c->controllerProposal()->jumpTo(1);
        ProposedInstallationProposalView view(*c);
        view.reloadOnReturnTo(c->controllerProposal(), 1);
        // Waiting for the first load here keeps it apart from the second one, which the return
        // below has to cause.
        QTRY_COMPARE(rig.backend->requestsTo("/api/v1/lead/proposal/L1/show").size(), qsizetype(1));
        // Leaving for tab 0 and coming back to tab 1 is one return, so the count goes from 1 to 2.
        c->controllerProposal()->jumpTo(0);
        c->controllerProposal()->jumpTo(1);
        QTRY_COMPARE(rig.backend->requestsTo("/api/v1/lead/proposal/L1/show").size(), qsizetype(2));
    }

    void noUploadsButEveryPictureAndOlderFileIsPruned() {
        // This stage sends no load when the view is built, so the lists assigned below are not
        // replaced by a reply.
        openOn(QStringLiteral("Proposal Revision"));
        // The two pictures have different creators, so a remove button on both shows that the
        // creator does not matter here.
        c->record().proposedInstallation.assign(c->record().ticket(), {proposalPicture("p1", "99"), proposalPicture("p2", "1")});
        c->documents().engineerReportFile.assign(c->documents().ticket(), {proposalFile("d3", "2024-03-07T09:00:00Z", "99"),
                                        proposalFile("d2", "2024-03-06T09:00:00Z", "99"),
                                        proposalFile("d1", "2024-03-05T09:00:00Z", "1")});
        ProposedInstallationProposalView view(*c);
        QCOMPARE(view.variant(), ProposedInstallationReportView::Variant::Proposal);
        QVERIFY(!view.findChild<KitButton*>("addPictureButton"));
        QVERIFY(!view.findChild<KitButton*>("savePictureButton"));
        QVERIFY(!view.findChild<KitButton*>("addFilesButton"));
        QVERIFY(view.findChild<KitButton*>("historyButton"));
        // One remove button for each of the two pictures, p1 and p2.
        QCOMPARE(view.findChildren<KitButton*>("removeSubjectButton").size(), qsizetype(2));
        const int depth = qb::Navigator::instance().depth();
        view.openHistory();
        QWidget* history = qb::Navigator::instance().currentWidget();
        QVERIFY(qb::Navigator::instance().depth() > depth);
        // Three files give two delete buttons: d2 and d1 can be deleted, while the newest, d3, has
        // none.
        QCOMPARE(history->findChildren<KitButton*>("deleteReportFile").size(), qsizetype(2));
        QCOMPARE(history->findChild<QScrollArea*>("historyBox")->height(), 132);
        // The newest file's box has no delete button, so both counted above belong to the older
        // files.
        QCOMPARE(history->findChild<QWidget*>("inClientBox")->findChildren<KitButton*>("deleteReportFile").size(),
                 qsizetype(0));
    }

    void anotherUsersPictureIsRemovedAndGoesAfterTheReload_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("reload");
        QTest::newRow("lead") << "Lead" << "Proposal Revision" << "/api/v1/lead/proposal/L1/show";
        // A bid reloads itself, never the lead proposal of `leadId`.
        QTest::newRow("bid") << "Bid" << "Proposal Revision" << "/api/v1/bid/B1/show";
    }
    // Follows one deletion from the click to the redrawn view. The question has to be confirmed,
    // the DELETE goes out, the record is reloaded by its kind, and the reload's empty picture list
    // leaves the view with its notice.
    void anotherUsersPictureIsRemovedAndGoesAfterTheReload() {
        QFETCH(QString, kind);
        QFETCH(QString, stage);
        QFETCH(QString, reload);
        openOn(stage, kind);
        c->record().proposedInstallation.assign(c->record().ticket(), {proposalPicture("p1", "99")});
        // The bid sample comes already wrapped, so its "data" is taken out; envelope() wraps
        // either kind again below.
        Json record = kind == u"Bid" ? sample::bidDetail("B1")["data"] : crm_samples::leadDetail(0);
        record["id"] = kind == u"Bid" ? "B1" : "L1";
        record["status_sub"] = stage.toStdString();
        // The reloaded record has no pictures, which is what the emptied list and the notice
        // further down rest on.
        record["images"] = Json::array();
        rig.backend->onJson("GET", reload, crm_samples::envelope(true, "Success", record));
        rig.backend->onJson("DELETE", "/api/v1/lead/image/p1/delete", crm_samples::envelope(true, "Deleted"));
        ProposedInstallationProposalView view(*c);
        // Noted before the click, so a greater depth afterwards proves that the question was
        // opened over the view.
        const int depth = qb::Navigator::instance().depth();
        view.findChild<KitButton*>("removeSubjectButton")->click();
        QWidget* question = qb::Navigator::instance().currentWidget();
        QVERIFY(qb::Navigator::instance().depth() > depth);
        for (auto* b : question->findChildren<KitButton*>())
            if (b->text() == u"Delete") b->click();
        // The deletion and the reload are two round trips, so this polls until the view has
        // redrawn.
        QTRY_VERIFY(view.findChild<QWidget*>("noReportAttached"));
        QCOMPARE(rig.snacks, QStringList({"The picture has been successfully deleted"}));
        QVERIFY(c->record().proposedInstallation.isEmpty());
        QCOMPARE(rig.backend->requestsTo(reload).size(), qsizetype(1));
        // openOn() leaves "L1" as the lead id on a bid too, so a load by the wrong id would show
        // up here.
        if (kind == u"Bid") QVERIFY(rig.backend->requestsTo("/api/v1/lead/proposal/L1/show").isEmpty());
    }
};

QB_TEST(ProposalEngineeringReportTest)
#include "proposal_engineering_report_test.moc"
