// Pictures of the settings' billing pages for a look by eye.
#include "settingadmin_billing_pages_fixture.h"
#include "settingadmin_screenshots_fixture.h"
#include "test_registry.h"

using qb::Json;
using namespace settingfixture;

// Writes PNGs of the billing pages when QUORBIT_SCREENSHOT_DIR is set.
class SettingadminBillingPagesScreenshots : public QObject {
    Q_OBJECT
    Rig rig;
    // Read once, before the first test. While it is empty init() skips before the rig starts, so
    // an ordinary test run writes no pictures.
    QString dir;

private slots:
    void initTestCase() { dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR"); }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR not set");
        QVERIFY(rig.start(this));
        installSettingScreenRoutes();
    }
    void cleanup() { rig.stop(); }
    void pages() {
        bool none = false;
        // The flag is looked at when a request arrives, so turning it on later empties the lists
        // from the next load on. It is tested first and then answers every path alike.
        rig.backend->setFallback([&none](const RecordedRequest& r) {
            if (none) return ScriptedReply::json(listReply(Json::array(), 0));
            if (r.path == kBillCategories) return ScriptedReply::json(billPage(billCategoryRows()));
            if (r.path == kBillItems) return ScriptedReply::json(billPage(billItemRows()));
            return ScriptedReply::json(done(true, "OK"));
        });
        auto* c = openSettingScreen("Administrator");
        auto& nav = qb::Navigator::instance();
        const auto shoot = settingShots(dir);
        QVERIFY(shoot);
        CardMenuSettingAdmin::select(c, 12);
        shoot("billing_categories");
        billListPage()->editRow(0);
        QTRY_COMPARE(c->subIndex(), 1);
        shoot("billing_category_edit");
        // Both values are set by hand and no save is sent. With isLoading on, going back to
        // sub-index 0 gives the list page in its saving state.
        c->isLoading = true;
        c->subIndex = 0;
        shoot("billing_categories_saving");
        c->isLoading = false;
        CardMenuSettingAdmin::select(c, 11);
        shoot("billing_items");
        billListPage()->editRow(0);
        QTRY_COMPARE(c->subIndex(), 1);
        shoot("billing_item_edit");
        findShown<DropdownVeltaro>("billingItemCategory")->open();
        QTest::qWait(300);
        // The open menu is a window of its own and would be missing from a grab of the page, so
        // the visible window that is not the page's is saved instead.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != nav.currentWidget()->window())
                QVERIFY(top->grab().save(QDir(dir).filePath("settings_billing_item_dropdown.png")));
        // An open popup takes the keyboard, so Escape goes to it first; the page gets the key when
        // no popup is open. The next pictures need the menu gone.
        QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : nav.currentWidget(), Qt::Key_Escape);
        c->isLoadingBilingCategory = true;
        shoot("billing_item_category_loading");
        c->isLoadingBilingCategory = false;
        c->subIndex = 0;
        c->isLoadingBilingItem = true;
        shoot("billing_items_loading");
        c->isLoadingBilingItem = false;
        none = true;
        CardMenuSettingAdmin::select(c, 11);
        shoot("billing_items_no_data");
        CardMenuSettingAdmin::select(c, 12);
        shoot("billing_categories_no_data");
    }
};

QB_TEST(SettingadminBillingPagesScreenshots)
#include "settingadmin_billing_pages_screenshots_test.moc"
