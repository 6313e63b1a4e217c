// Writes PNGs of the installation jobs against the demo back end when QUORBIT_SCREENSHOT_DIR is
// set (run under Xvfb with QT_QPA_PLATFORM=xcb); skipped otherwise: the list, the job page with
// each tab, the not-available state, the engineering report and its dialogs.
#include "myjobs_fixture.h"

#include "demo_data.h"
#include "fake_player.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/proposed_installation_report_view.h"
#include "infrastructure/component/molekul/myjobs/view/myjobinstallation/installation_my_jobs_detail.h"
#include "platform/main_window.h"
#include "platform/tab_state.h"
#include "presentation/myjobs/controllers/myjobs_installation_state.h"
#include "platform/desktop.h"
#include "test_registry.h"

#include <QDir>
#include <QTemporaryDir>

using qb::Json;
using namespace myjobsfixture;

namespace {

// Takes the place of the native file dialog: pickFiles() hands back whatever the test last stored
// in `picked` and ignores its arguments, so nothing modal can stall an unattended run. openUrl()
// and openFile() report success without launching a program.
struct ShotPicker : qb::Desktop {
    QStringList picked;
    QStringList pickFiles(QWidget*, const QString&, const QStringList&, bool) override { return picked; }
    bool openUrl(const QUrl&) override { return true; }
    bool openFile(const QString&) override { return true; }
};

}  // namespace

class InstallationScreenshots : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    // Stays null until init() has got past its skip, and cleanup() relies on that to know whether
    // there is anything to tear down.
    qb::MainWindow* window = nullptr;
    // Where the PNGs go. Empty means the variable is unset, and every test is then skipped in
    // init().
    QString dir;
    // Holds the files the fake picker offers. It lives as long as the test object, so a test that
    // reuses a name overwrites the earlier file.
    QTemporaryDir files;
    ShotPicker picker;

    // The fixed 700 ms wait keeps the event loop running, so that loads and transitions have time
    // to finish before the grab. A failed QVERIFY here returns from this helper only: the test is
    // marked failed, but its next lines still run.
    void shoot(const QString& name) {
        QTest::qWait(700);
        QVERIFY(window->grab().save(QDir(dir).filePath("installation_" + name + ".png")));
    }
    // Signs the engineer in before navigating, because the controller is looked up only after the
    // /myjobs route has been pushed and should start with that user. Returns null when the route
    // registered no controller, so callers check the result first.
    MyjobsController* openEngineer(const QVariantMap& args = {}) {
        CacheManager().saveToken("demo-token-engineer-veltaro", "engineer@demo.quorbit.test");
        signIn(QLatin1String(sample::kJobEngineerUserId));
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        nav.toNamed("/myjobs", args);
        auto* c = qb::Registry::instance().find<MyjobsController>();
        if (c) Rig::idle(c);
        return c;
    }
    // Opens the job through route arguments, as a link would, and selects the tab by its
    // zero-based index: 0 is the engineer tab, 1 the report. The wait gives up after 5 s without
    // failing, so tests that need the report check reportView() themselves.
    MyjobsController* openJob(const QString& id, int tab) {
        MyjobsController* c = openEngineer({{"isNotif", "Engineer Jobs"}, {"leadId", id}});
        if (!c) return nullptr;
        c->controllerInstallation()->jumpTo(tab);
        QTest::qWaitFor([] {
            auto* w = qb::Navigator::instance().currentWidget();
            return w && w->objectName() == "InstallationMyJobsDetail";
        }, 5000);
        return c;
    }
    // Searches only below the current page. An open dialog becomes the current widget, so fetch
    // the view before opening one and keep the pointer.
    ProposedInstallationReportView* reportView() {
        auto* w = qb::Navigator::instance().currentWidget();
        return w ? w->findChild<ProposedInstallationReportView*>() : nullptr;
    }
    // Writes a plain 640 x 400 image and returns its path. QImage::save() takes the format from
    // the suffix, so the name must end in a known one such as .png.
    QString picture(const char* name) {
        const QString path = files.filePath(QString::fromLatin1(name));
        QImage image(640, 400, QImage::Format_RGB32);
        image.fill(QColor(0x3a, 0x7b, 0xb8));
        image.save(path);
        return path;
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        installRoutes();
    }
    // The order matters: the demo replies are installed and the back end is running before the app
    // is pointed at it, and the navigator has the window's page and overlay hosts before the
    // window sets itself up.
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
        resetApp();
        backend = new FakeBackend(this);
        installDemoData(*backend);
        QVERIFY(backend->start());
        pointAt(*backend);
        picker = ShotPicker{};
        qb::Desktop::setInstance(&picker);
        window = new qb::MainWindow;
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->setUpAndShow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    // Undoes init() from the outside in. The picker is unregistered, the app state is reset while
    // the window still exists, and the navigator lets go of the page and overlay hosts before the
    // window that supplied them is deleted. Only then does the back end go.
    void cleanup() {
        if (!window) return;
        qb::Desktop::setInstance(nullptr);
        resetApp();
        qb::Navigator::instance().attach(nullptr, nullptr);
        delete window;
        window = nullptr;
        delete backend;
        backend = nullptr;
    }

    void list() {
        MyjobsController* c = openEngineer();
        QVERIFY(c);
        c->selectMenu(1);
        QVERIFY(Rig::idle(c));
        shoot("list");
        // Raised by hand with no load running, so the placeholders stay up for as long as the grab
        // needs; it is lowered again afterwards.
        c->lists().isLoadingInstallation = true;
        shoot("list_placeholders");
        c->lists().isLoadingInstallation = false;
    }
    void emptyList() {
        // Scripted before the page opens, so that the load started by selectMenu(1) already gets
        // zero rows.
        backend->onJson("GET", kInstallationIndex, sample::ok(sample::jobPage(Json::array(), "https://x/", 1, 50)));
        MyjobsController* c = openEngineer();
        QVERIFY(c);
        c->selectMenu(1);
        QVERIFY(Rig::idle(c));
        shoot("list_empty");
    }
    void engineerTab() {
        QVERIFY(openJob("1977", 0));
        shoot("page_engineer");
    }
    void reportTab() {
        QVERIFY(openJob("1977", 1));
        shoot("page_report");
    }
    // Empties both sources, the pictures inside the job record and the lead's document index,
    // before the job is opened. With only one of them emptied, the demo data could still fill part
    // of the tab.
    void reportEmpty() {
        Json job = sample::installationJobDetail("1970");
        job["image_installations"] = Json::array();
        backend->onJson("GET", "/api/v1/myjob/installation/1970/edit", sample::ok(job));
        backend->onJson("GET", "/api/v1/lead/docs/1970/index", sample::ok(Json::array()));
        QVERIFY(openJob("1970", 1));
        shoot("page_report_empty");
    }
    void unavailable() {
        backend->onJson("GET", "/api/v1/myjob/installation/1965/edit", Json{{"status", false}, {"message", "Not yours"}},
                        403);
        QVERIFY(openJob("1965", 0));
        shoot("page_unavailable");
    }
    void pictureDialog() {
        FakePlayers players;
        QVERIFY(openJob("1977", 1));
        auto* view = reportView();
        QVERIFY(view);
        view->openPictureUpload();
        shoot("picture_dialog");
        // Has to be set before the click, since pickFiles() reads it at that moment.
        picker.picked = {picture("panel.png")};
        KitButton* pick = qb::Navigator::instance().currentWidget()->findChild<KitButton*>("uploadPictureButton");
        QVERIFY(pick);
        pick->click();
        shoot("picture_dialog_picked");
    }
    // Offers a PDF to the picture dialog, to capture how it shows a pick that has no image to
    // preview.
    void pictureDialogDocument() {
        QVERIFY(openJob("1977", 1));
        auto* view = reportView();
        QVERIFY(view);
        view->openPictureUpload();
        QFile pdf(files.filePath("single-line-diagram.pdf"));
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        // Only the signature line is written, enough to look like a PDF by name and first bytes.
        // Closing the file flushes it to disk before the dialog can read it.
        pdf.write("%PDF-1.4\n");
        pdf.close();
        picker.picked = {pdf.fileName()};
        qb::Navigator::instance().currentWidget()->findChild<KitButton*>("uploadPictureButton")->click();
        shoot("picture_dialog_document");
    }
    void fileDialog() {
        QVERIFY(openJob("1977", 1));
        auto* view = reportView();
        QVERIFY(view);
        view->openFileUpload();
        shoot("file_dialog");
        QFile pdf(files.filePath("laporan.pdf"));
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4\n");
        pdf.close();
        picker.picked = {pdf.fileName()};
        qb::Navigator::instance().currentWidget()->findChild<KitButton*>("uploadFilesButton")->click();
        shoot("file_dialog_picked");
    }
    void history() {
        MyjobsController* c = openJob("1977", 1);
        QVERIFY(c);
        auto* view = reportView();
        QVERIFY(view);
        MyjobsInstallationState& job = c->installation();
        // The report files arrive with a load of their own, so the test waits for at least four
        // before it captures the long history.
        QTRY_VERIFY(job.engineerReportFile.size() >= 4);
        view->openHistory();
        shoot("history_many");
        // Closes the first dialog and leaves 300 ms for it to go, so that the second grab does not
        // show both.
        qb::Navigator::instance().pop();
        QTest::qWait(300);
        // Cuts the list down to its first entry under the job's current ticket, which gives the
        // one-entry history without another request.
        job.engineerReportFile.assign(job.ticket(), {job.engineerReportFile.at(0)});
        view->openHistory();
        shoot("history_one");
    }
    void removeQuestion() {
        QVERIFY(openJob("1977", 1));
        auto* view = reportView();
        QVERIFY(view);
        auto* remove = view->findChild<KitButton*>("removeSubjectButton");
        QVERIFY(remove);
        remove->click();
        shoot("remove_question");
    }
    void documentDialog() {
        QVERIFY(openJob("1977", 1));
        auto* view = reportView();
        QVERIFY(view);
        auto* tile = view->findChild<QWidget*>("documentTile");
        QVERIFY(tile);
        // Clicks near the tile's top left corner; without a position QTest would click the centre.
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(20, 20));
        shoot("document_dialog");
    }
};

QB_TEST(InstallationScreenshots)
#include "installation_screenshots_test.moc"
