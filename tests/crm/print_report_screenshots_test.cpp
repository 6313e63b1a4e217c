// Writes PNGs of the print page's "PDF Report" tab for a lead in "Draft", a lead in "Proposal",
// a bid and a project, and of the print dialog while the report is made, ready and failed, when
// QUORBIT_SCREENSHOT_DIR is set (run under Xvfb with QT_QPA_PLATFORM=xcb); skipped otherwise.
#include "crm_fixture.h"
#include "infrastructure/component/molekul/crm/view/printreport/print_report.h"
#include "infrastructure/component/molekul/crm/view/proposal/stage_page_frame.h"
#include "platform/main_window.h"
#include "platform/tab_state.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "test_registry.h"

#include <QDir>

using namespace crmfixture;

// Drives one window, opened once in initTestCase, through a series of record pages and saves an
// image of each state. openPrint puts the kind, stage and id on the controller, runs the fetches
// and pushes the page; grab then waits for the picture to settle and saves it. The slots share the
// window, the controller and the scripted backend, so each openPrint starts by popping what the
// previous one left. Without an output directory the setup returns early and init skips each slot.
class PrintReportScreenshots : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    ShotWindow shots;
    qb::MainWindow* window = nullptr;
    QString dir;
    QPointer<CrmController> c;

    void grab(const QString& name) {
        // An alert still on screen would end up in the picture, so the grab waits until none is
        // current.
        QTRY_VERIFY(!AlertVeltaro::instance().current());
        QTest::qWait(400);
        QVERIFY(window->grab().save(QDir(dir).filePath("print_report_" + name + ".png")));
    }
    // The record's print page on its "PDF Report" tab, with the lists its opener loads.
    void openPrint(const QString& kind, const QString& stage, const QString& id) {
        // Popping down to two routes keeps pages and dialogs of earlier calls from piling up under
        // the new page.
        auto& nav = qb::Navigator::instance();
        while (nav.depth() > 2) nav.pop();
        c->shared().isStatusCRM.set(c->shared().ticket(), kind);
        c->shared().statusSub.set(c->shared().ticket(), stage);
        if (kind == u"Project") {
            c->projects().projectId.set(c->projects().ticket(), id);
            QVERIFY(finish(c->fetchProjectDetail(id)));
        } else if (kind == u"Bid") {
            c->bids().bidId.set(c->bids().ticket(), id);
            QVERIFY(finish(c->fetchBidDetail(id)));
        } else {
            // Any kind other than "Project" and "Bid" is handled as a lead.
            c->shared().leadId.set(c->shared().ticket(), id);
            QVERIFY(finish(c->fetchLeadDetail(id)));
        }
        QVERIFY(finish(c->fetchContectionList()));
        QVERIFY(finish(c->fetchLeadBuildingList()));
        // The tab index is set on the controller before the page is pushed, so the page comes up
        // on its second tab.
        c->controllerPrint()->jumpTo(1);
        // The lambda's reference binds to the controller object, not to this local name, so it
        // holds after openPrint returns as long as the controller lives.
        CrmController& h = *c;
        nav.pushPage([&h] { return new PrintReport(h); });
    }
    QWidget* card(const QString& title) {
        // The object name is shared by the title labels, so the exact text picks the card; the
        // label's parent is what takes the click.
        for (auto* l : qb::Navigator::instance().currentWidget()->findChildren<QLabel*>("cardPrintTitle"))
            if (l->text() == title) return l->parentWidget();
        return nullptr;
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        installRoutes();
        resetApp();
        backend = new FakeBackend(this);
        installStagePanelsDemo(*backend);
        QVERIFY(startSurveyDemo(*backend, false));
        QVERIFY(shots.open());
        window = shots.window;
        c = shots.crm;
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
    }
    void cleanupTestCase() { shots.close(); }

    void tabs() {
        openPrint(QStringLiteral("Lead"), QStringLiteral("Draft"), QStringLiteral("101"));
        grab("lead_draft");
        openPrint(QStringLiteral("Lead"), QStringLiteral("Proposal"), QStringLiteral("103"));
        grab("lead_proposal");
        openPrint(QStringLiteral("Bid"), QStringLiteral("Offer"), QStringLiteral("b-101"));
        grab("bid_offer");
        openPrint(QStringLiteral("Project"), QStringLiteral("Approval"), QStringLiteral("p-201"));
        grab("project_all");
        openPrint(QStringLiteral("Project"), QStringLiteral("Approval"), QStringLiteral("p-202"));
        grab("project_no_stepping");
    }

    void dialog() {
        openPrint(QStringLiteral("Project"), QStringLiteral("Approval"), QStringLiteral("p-201"));
        auto& nav = qb::Navigator::instance();
        QWidget* proposal = card(QStringLiteral("Proposal Report"));
        QVERIFY(proposal);
        QTest::mouseClick(proposal, Qt::LeftButton);
        QTRY_VERIFY(nav.isDialog(nav.currentRouteId()));
        QTest::qWait(300);
        // Saved directly, because grab() would wait for alerts and a further 400 ms, by which time
        // the report could be finished.
        QVERIFY(window->grab().save(QDir(dir).filePath("print_report_dialog_running.png")));
        QTRY_VERIFY_WITH_TIMEOUT(!c->documents().isPrinting(), 5000);
        grab("dialog_ready");
        nav.popRoute(nav.currentRouteId());
        QTest::mouseClick(card(QStringLiteral("Commissioning")), Qt::LeftButton);
        // isPrinting() going false marks the end of the request, whatever its outcome.
        QTRY_VERIFY_WITH_TIMEOUT(!c->documents().isPrinting(), 5000);
        grab("dialog_failed");
        nav.popRoute(nav.currentRouteId());
    }
};

QB_TEST(PrintReportScreenshots)
#include "print_report_screenshots_test.moc"
