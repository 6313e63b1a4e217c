// Pictures of the settings' name-and-description pages for a look by eye.
#include "settingadmin_named_pages_fixture.h"
#include "settingadmin_screenshots_fixture.h"
#include "test_registry.h"

using qb::Json;
using namespace settingfixture;

// Writes PNGs of the name-and-description pages when QUORBIT_SCREENSHOT_DIR is set.
class SettingadminPagesScreenshots : public QObject {
    Q_OBJECT
    Rig rig;
    QString dir;

private slots:
    void initTestCase() { dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR"); }
    void init() {
        // A skip here comes before rig.start(), so the rig's backend is still null; stop() then
        // deletes null, which does nothing.
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR not set");
        QVERIFY(rig.start(this));
        installSettingScreenRoutes();
    }
    void cleanup() { rig.stop(); }
    void pages() {
        rig.backend->setFallback([](const RecordedRequest& r) { return ScriptedReply::json(pagedRows(r)); });
        auto* c = openSettingScreen("Administrator");
        auto& nav = qb::Navigator::instance();
        QWidget* w = nav.currentWidget();
        const auto shoot = settingShots(dir);
        QVERIFY(shoot);
        CardMenuSettingAdmin::select(c, 5);
        shoot("customer_groups");
        auto* page = qobject_cast<settingpages::SettingListPage*>(w->findChild<CardContentSettingAdmin*>()->current());
        page->editRow(0);
        shoot("customer_groups_edit");
        // Set by hand, the flag gives the busy look without a save held at the back end. It is
        // cleared before the form is left, so the later pictures are not busy.
        c->isLoading = true;
        shoot("customer_groups_busy");
        c->isLoading = false;
        c->subIndex = 0;
        QTest::qWait(50);
        // Looked up again, as the edit form was shown in between and the earlier pointer may be of
        // a page already replaced.
        page = qobject_cast<settingpages::SettingListPage*>(w->findChild<CardContentSettingAdmin*>()->current());
        page->deleteRow(0);
        QTest::qWait(300);
        // The dialog is the current widget now, while `w` is still the screen beneath it.
        QVERIFY(nav.currentWidget()->grab().save(QDir(dir).filePath("settings_delete_dialog.png")));
        // Leaves the dialog without confirming. The screen must be on top again for pagesFind() to
        // reach "skillsAdd" below.
        nav.back();
        // Set before the skills are chosen, so that their load gets the empty list.
        rig.backend->setFallback([](const RecordedRequest&) { return ScriptedReply::json(listReply(Json::array(), 0)); });
        CardMenuSettingAdmin::select(c, 2);
        shoot("skills_no_data");
        pagesFind<QAbstractButton>("skillsAdd")->click();
        shoot("skills_add");
    }
};

QB_TEST(SettingadminPagesScreenshots)
#include "settingadmin_pages_screenshots_test.moc"
