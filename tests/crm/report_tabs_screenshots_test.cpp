// Writes PNGs of the report tabs (assigned engineers, engineering report, cover) of the demo's
// lead in "Proposal", with and without data, and of their video, document and cover dialogs,
// when QUORBIT_SCREENSHOT_DIR is set (run under Xvfb with QT_QPA_PLATFORM=xcb); skipped otherwise.
#include "crm_fixture.h"
#include "infrastructure/component/atom/tabbar/kit_tab_bar.h"
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/proposal_report.h"
#include "infrastructure/component/molekul/crm/view/printreport/cover_print_view.h"
#include "infrastructure/component/molekul/crm/view/printreport/print_report.h"
#include "infrastructure/component/molekul/crm/view/proposal/stage_page_frame.h"
#include "platform/main_window.h"
#include "platform/tab_state.h"
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "test_registry.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

using namespace crmfixture;

// Saves pictures of the report tabs and their dialogs from one shared window and fake backend.
// loadLead() fetches the same lead at the start of each case, because one case empties parts of
// the shared state and would otherwise affect the next. A case then pushes a report page, switches
// tabs or opens a dialog, and calls grab() after each step. Dialogs and pages are closed in the
// reverse order of their opening, so the navigator returns to where it began.
class ReportTabsScreenshots : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    ShotWindow shots;
    qb::MainWindow* window = nullptr;
    QString dir;
    // A member, so a picture saved in it stays on disk while a dialog shows it and until the test
    // object goes.
    QTemporaryDir files;
    QPointer<CrmController> c;

    void grab(const QString& name) {
        // A leftover alert would cover the page in the picture, so the grab holds back until it
        // has gone.
        QTRY_VERIFY(!AlertVeltaro::instance().current());
        QTest::qWait(500);  // pictures arrive and cards settle before the grab
        QVERIFY(window->grab().save(QDir(dir).filePath("report_tabs_" + name + ".png")));
    }
    void loadLead() {
        c->shared().isStatusCRM.set(c->shared().ticket(), QStringLiteral("Lead"));
        c->shared().statusSub.set(c->shared().ticket(), QStringLiteral("Proposal"));
        c->shared().leadId.set(c->shared().ticket(), QStringLiteral("9001"));
        // Waits for the load to finish; a reply arriving later could overwrite the covers assigned
        // next or the fields a case clears.
        QVERIFY(finish(c->fetchLeadProposal(QStringLiteral("9001"))));
        // The proposal load leaves the covers alone; the lead's own are the tab's.
        c->detail().coverImages.assign(c->detail().ticket(), c->leadDetail()().covers);
    }
    // Sets the tab before building the page and hands back the page now on top, or null if that is
    // not a StagePage.
    StagePage* openProposalReport(int tab) {
        c->controllerProposal()->jumpTo(tab);
        CrmController& h = *c;
        qb::Navigator::instance().pushPage([&h] { return new ProposalReport(h, QStringLiteral("Lead Proposal")); });
        return qobject_cast<StagePage*>(qb::Navigator::instance().currentWidget());
    }
    static void tap(QWidget* w) {
        QVERIFY(w);
        // Clicks the middle of the widget, so its own mouse handling runs as it would for a user.
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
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
        // The demo has to be up before the window opens, as the window's pages load from it.
        QVERIFY(startDemo(*backend));
        installReportTabsDemo(*backend);
        QVERIFY(shots.open());
        window = shots.window;
        c = shots.crm;
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
    }
    void cleanupTestCase() { shots.close(); }

    void engineersAndEngineeringReport() {
        loadLead();
        StagePage* page = openProposalReport(0);
        QVERIFY(page);
        grab("engineers");
        page->tabs()->tabBar()->setCurrentIndex(1);
        grab("engineering_report");
        tap(page->findChild<QWidget*>(QStringLiteral("videoTile")));
        grab("video_dialog");
        // Closes the video dialog; the page below stays, so "page" can still be searched for the
        // document tile.
        qb::Navigator::instance().back();
        tap(page->findChild<QWidget*>(QStringLiteral("documentTile")));
        grab("document_dialog");
        qb::Navigator::instance().back();
        // The second back() leaves the report page, the first having closed the document dialog.
        qb::Navigator::instance().back();
    }

    // Loads the full lead and then empties what the tabs draw from. The pages are pushed after
    // that, so they are built from the emptied state.
    void withoutData() {
        loadLead();
        CrmRecordState& record = c->record();
        record.selectEngineerLead.clear(record.ticket());
        record.selectEngineer.clear(record.ticket());
        record.proposedInstallation.clear(record.ticket());
        c->documents().engineerReportFile.clear(c->documents().ticket());
        // Works on a copy of the record: the date is reset there and the whole value is set again,
        // so the change goes through the state's own setter.
        auto detail = c->detail().leadDetail();
        detail.proposeAt.reset();
        c->detail().leadDetail.set(c->detail().ticket(), detail);
        c->detail().coverImages.clear(c->detail().ticket());
        StagePage* page = openProposalReport(0);
        grab("engineers_empty");
        page->tabs()->tabBar()->setCurrentIndex(1);
        grab("engineering_report_empty");
        qb::Navigator::instance().back();
        CrmController& h = *c;
        qb::Navigator::instance().pushPage([&h] { return new PrintReport(h); });
        // Selects the cover tab explicitly instead of relying on the tab the page opens with.
        qobject_cast<StagePage*>(qb::Navigator::instance().currentWidget())->tabs()->tabBar()->setCurrentIndex(0);
        grab("cover_empty");
        qb::Navigator::instance().back();
    }

    // Shows the dialog twice, with no file picked and with one, by changing the picked path
    // between the openings.
    void coverAndItsDialog() {
        loadLead();
        CrmController& h = *c;
        qb::Navigator::instance().pushPage([&h] { return new PrintReport(h); });
        qobject_cast<StagePage*>(qb::Navigator::instance().currentWidget())->tabs()->tabBar()->setCurrentIndex(0);
        grab("cover");
        // Empties the pick first, so the dialog opens without a preview whatever was picked
        // earlier.
        c->documents().imageFile = QString();
        CoverPrintView::openDialog(c);
        grab("cover_dialog");
        qb::Navigator::instance().back();
        QImage picture(800, 600, QImage::Format_RGB32);
        picture.fill(QColor(0x2E, 0x6D, 0xA4));
        QPainter p(&picture);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPixelSize(64);
        p.setFont(f);
        p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Sampul Laporan"));
        // Ends painting before the image is saved, so the painter no longer holds it.
        p.end();
        const QString path = files.filePath(QStringLiteral("sampul.png"));
        QVERIFY(picture.save(path));
        // Set before the dialog opens, standing in for a choice made in the file chooser.
        c->documents().imageFile = path;
        CoverPrintView::openDialog(c);
        grab("cover_dialog_picked");
        // Closes the dialog; the back() after it leaves the print page.
        qb::Navigator::instance().back();
        qb::Navigator::instance().back();
    }
};

QB_TEST(ReportTabsScreenshots)
#include "report_tabs_screenshots_test.moc"
