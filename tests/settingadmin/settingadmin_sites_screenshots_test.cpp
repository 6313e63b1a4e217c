// Pictures of the settings' "List Project" page and its dialogs for a look by eye.
#include "settingadmin_sites_fixture.h"
#include "settingadmin_screenshots_fixture.h"
#include "test_registry.h"

using qb::Json;
using namespace settingfixture;

// Writes PNGs of the "List Project" page and its dialogs when QUORBIT_SCREENSHOT_DIR is set, in
// the program's window, so the dialogs are drawn over the page as the user sees them.
class SettingadminSitesScreenshots : public QObject {
    Q_OBJECT
    Rig rig;
    // Empty when the variable is unset, and init then skips before the rig is started.
    QString dir;
    qb::MainWindow* window = nullptr;

    // Grabs the whole window, so a dialog in the overlay is in the picture too. The wait gives
    // drawing time to catch up. A failed save only warns, and the later pictures are still taken.
    void shoot(const QString& name) {
        QTest::qWait(300);
        if (!window->grab().save(QDir(dir).filePath("settings_" + name + ".png")))
            qWarning("screenshot %s not saved", qPrintable(name));
    }

private slots:
    void initTestCase() { dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR"); }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR not set");
        QVERIFY(rig.start(this));
        qputenv("QUORBIT_URL_SYSTEM_DATA_LIVE", rig.backend->baseUrl().toUtf8());
        ConfigEnvironments::reload();
        installSettingScreenRoutes();
        window = new qb::MainWindow;
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->setUpAndShow();
        window->resize(qbtest::shotSize({1366, 800}));
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanup() {
        rig.stop();
        // The navigator lets go of the window's pages and overlay before the window that owns them
        // is deleted.
        qb::Navigator::instance().attach(nullptr, nullptr);
        delete window;
        window = nullptr;
        qunsetenv("QUORBIT_URL_SYSTEM_DATA_LIVE");
        ConfigEnvironments::reload();
    }
    void pages() {
        Json rows = Json::array();
        // Names alternate and figures grow, so the columns show varied widths: the last row, i =
        // 13, is PR-241 with an investment of 637500000 and a capacity of 166.5.
        for (int i = 0; i < 14; ++i) {
            Json row = siteSample();
            row["project_id"] = "PR-" + std::to_string(228 + i);
            row["project_name"] = i % 2 ? "Pabrik Karawang" : "Gudang Cikarang Timur";
            row["investment"] = 150000000 + i * 37500000;
            row["capacity"] = 10.5 + i * 12;
            rows.push_back(row);
        }
        // The reply must be in place before the screen opens, because opening it loads the list.
        rig.backend->onJson("GET", "/api/site/dashboard", rows);
        auto* c = openSettingScreen("Engineer Veltaro");
        QTRY_COMPARE(c->listSettingListSystemData.size(), qsizetype(14));
        shoot("list_project");
        QPointer<SettingadminController> guard(c);
        ListProjectSystemDataView::openAdd(guard);
        shoot("list_project_add");
        sitesFind<QAbstractButton>("siteDateButton")->click();
        shoot("list_project_date");
        // The date dialog is closed before the form it was opened from, so the edit dialog starts
        // over the bare page.
        sitesFind<QAbstractButton>("siteDateCancel")->click();
        sitesFind<QAbstractButton>("siteDialogCancel")->click();
        ListProjectSystemDataView::openEdit(guard, 1);
        shoot("list_project_edit");
        sitesFind<QAbstractButton>("siteDialogCancel")->click();
        // The new reply counts only for later requests, hence the explicit fetch and the wait for
        // the list to empty.
        rig.backend->onJson("GET", "/api/site/dashboard", Json::array());
        c->fetchSettingListSystemData();
        QTRY_COMPARE(c->listSettingListSystemData.size(), qsizetype(0));
        shoot("list_project_no_data");
    }
};

QB_TEST(SettingadminSitesScreenshots)
#include "settingadmin_sites_screenshots_test.moc"
