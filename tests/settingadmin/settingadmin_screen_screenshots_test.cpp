// Pictures of the settings menu per role for a look by eye.
#include "settingadmin_screen_fixture.h"
#include "settingadmin_screenshots_fixture.h"
#include "test_registry.h"

using qb::Json;
using namespace settingfixture;

// Writes PNGs of the settings menu per role when QUORBIT_SCREENSHOT_DIR is set (run under Xvfb
// with QT_QPA_PLATFORM=xcb); skipped otherwise.
class SettingadminScreenshots : public QObject {
    Q_OBJECT
    Rig rig;
    // Keeps a reference to the rig, which is why it is declared after it.
    SettingScreenRig s{rig};
    QString dir;

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        // The pictures need the application's theme; it is installed once, before the first screen
        // is built.
        AppTheme::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR not set");
        QVERIFY(rig.start(this));
    }
    void cleanup() {
        // The screen goes first, so that no widget is left using the controller or the back end
        // while the rig stops.
        s.screen.reset();
        rig.stop();
    }
    // The row names double as file names, so they are kept short and free of spaces.
    void menus_data() {
        QTest::addColumn<QString>("role");
        QTest::newRow("administrator") << "Administrator";
        QTest::newRow("finance") << "Finance";
        QTest::newRow("engineer") << "Engineer Veltaro";
        QTest::newRow("sales") << "Sales";
    }
    void menus() {
        QFETCH(QString, role);
        // QPixmap::save() does not create folders, so the target has to exist first.
        QDir().mkpath(dir);
        s.open(role, qbtest::shotSize({1366, 800}));
        // Waits until the window system shows the window, then a little longer so that the layout
        // and panel movement have come to rest.
        QVERIFY(QTest::qWaitForWindowExposed(s.screen.get()));
        QTest::qWait(400);
        QVERIFY(s.screen->grab().save(QDir(dir).filePath(QStringLiteral("settings_menu_%1.png").arg(QTest::currentDataTag()))));
        // The administrator's menu does not open on the finance panel, so a second picture is
        // taken after a click on its arrow.
        if (role == u"Administrator") {
            s.menu()->findChild<QToolButton*>("settingMenuFinanceArrow")->click();
            QTest::qWait(400);
            QVERIFY(s.screen->grab().save(QDir(dir).filePath("settings_menu_administrator_finance_open.png")));
        }
    }
};

QB_TEST(SettingadminScreenshots)
#include "settingadmin_screen_screenshots_test.moc"
