// Pictures of the settings' commission and flexilease pages for a look by eye.
#include "settingadmin_rate_pages_fixture.h"
#include "settingadmin_screenshots_fixture.h"
#include "test_registry.h"

using qb::Json;
using namespace settingfixture;

// Writes PNGs of the commission and flexilease pages when QUORBIT_SCREENSHOT_DIR is set.
class SettingadminRatePagesScreenshots : public QObject {
    Q_OBJECT
    Rig rig;
    // Target folder of the pictures; while it is empty, init() skips the test.
    QString dir;

private slots:
    void initTestCase() { dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR"); }
    // The skip comes before the rig starts, so an ordinary run opens no back end and no screen.
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR not set");
        QVERIFY(rig.start(this));
        installSettingScreenRoutes();
    }
    void cleanup() { rig.stop(); }
    void pages() {
        bool none = false;
        // The fallback reads the flag by reference on each request, so flipping it later empties
        // the lists without installing new replies. The order of the suffix tests matters:
        // "commission_rate/index" and "flexilease_rate/index" also end in "rate/index", so the
        // tariff test has to follow them or it would answer for them too.
        rig.backend->setFallback([&none](const RecordedRequest& r) {
            if (none) return ScriptedReply::json(listReply(Json::array(), 0));
            if (r.path.endsWith("commission_rate/index")) return ScriptedReply::json(listReply(commissionRows(), 3));
            if (r.path.endsWith("flexilease_rate/index")) return ScriptedReply::json(listReply(leaseRows(), 2));
            if (r.path.endsWith("rate/index")) return ScriptedReply::json(listReply(tariffRows(), 2));
            if (r.path.endsWith("bank_account/index")) return ScriptedReply::json(listReply(bankRows(), 2));
            // Other requests, such as the commission edit read, get this single record, which lets
            // the commission form open.
            return ScriptedReply::json({{"status", true},
                                        {"data", {{"id", "a"}, {"commission_amount", "5000000.00"}, {"commission_percent", "5.00"}}}});
        });
        auto* c = openSettingScreen("Administrator");
        auto& nav = qb::Navigator::instance();
        const auto shoot = settingShots(dir);
        QVERIFY(shoot);
        CardMenuSettingAdmin::select(c, 0);
        shoot("commission");
        // The form opens after the edit read is answered, so the picture waits for sub index 1.
        rateListPage()->editRow(0);
        QTRY_COMPARE(c->subIndex(), 1);
        shoot("commission_edit");
        // The busy state is set by hand, since a real request to the fake could be over before the
        // grab.
        c->isLoading = true;
        shoot("commission_busy");
        c->isLoading = false;
        c->subIndex = 0;
        // Runs the event loop for a moment so that the list page is current again; rateListPage()
        // needs that.
        QTest::qWait(50);
        rateListPage()->deleteRow(1);
        QTest::qWait(300);
        // Grabs the navigator's current widget directly, since the delete dialog is the thing to
        // picture here; back() then closes it before the menu moves on.
        QVERIFY(nav.currentWidget()->grab().save(QDir(dir).filePath("settings_commission_delete.png")));
        nav.back();
        CardMenuSettingAdmin::select(c, 1);
        shoot("flexilease");
        findShown<QAbstractButton>("flexileaseRateAdd")->click();
        shoot("flexilease_add");
        c->subIndex = 0;
        CardMenuSettingAdmin::select(c, 3);
        shoot("tariff");
        rateListPage()->editRow(0);
        QTRY_COMPARE(c->subIndex(), 1);
        shoot("tariff_edit");
        findShown<DropdownVeltaro>("ratePlnPhaseVoltage")->open();
        QTest::qWait(300);
        // The opened dropdown list lives in a window of its own, so a grab of the screen would
        // miss it. The loop picks visible windows other than the one that holds the current page.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != nav.currentWidget()->window())
                QVERIFY(top->grab().save(QDir(dir).filePath("settings_tariff_dropdown.png")));
        // Escape has to reach the popup to close it; the current page gets the key if no popup is
        // active.
        QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : nav.currentWidget(), Qt::Key_Escape);
        c->subIndex = 0;
        CardMenuSettingAdmin::select(c, 13);
        shoot("bank");
        rateListPage()->editRow(0);
        QTRY_COMPARE(c->subIndex(), 1);
        shoot("bank_edit");
        c->subIndex = 0;
        // From here on, list requests are answered with no rows and a total of 0, for the pictures
        // of the empty tables and of the forms opened from them.
        none = true;
        CardMenuSettingAdmin::select(c, 3);
        shoot("tariff_no_data");
        CardMenuSettingAdmin::select(c, 13);
        shoot("bank_no_data");
        CardMenuSettingAdmin::select(c, 0);
        shoot("commission_no_data");
        findShown<QAbstractButton>("commissionFeeAdd")->click();
        shoot("commission_add");
        CardMenuSettingAdmin::select(c, 1);
        shoot("flexilease_no_data");
    }
};

QB_TEST(SettingadminRatePagesScreenshots)
#include "settingadmin_rate_pages_screenshots_test.moc"
