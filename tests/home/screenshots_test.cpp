// Writes PNGs of the home page per role, the bell popup and the notification page when
// QUORBIT_SCREENSHOT_DIR is set (run under Xvfb with QT_QPA_PLATFORM=xcb); skipped otherwise.
#include "home_fixture.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/notification/notification_popup.h"
#include "infrastructure/component/organism/notification/popup_appbar_notification.h"
#include "platform/main_window.h"
#include "test_registry.h"

#include <QDir>
#include <QStackedWidget>
#include <QTest>

using qb::Json;

// The cases share one window and one backend, built once in initTestCase. Each case signs in again
// through signInAs, which goes back to /home, so no case depends on the page the previous one left
// open.
class HomeScreenshots : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    // Stays null when no directory is given, and cleanupTestCase reads that as nothing to undo.
    qb::MainWindow* window = nullptr;
    QString dir;

    // A failed save marks the case as failed, but QVERIFY returns from this helper only, so the
    // calling case carries on.
    void shoot(const QString& name) {
        QTest::qWait(800);  // let the badge slide and pictures settle before grabbing
        QVERIFY(window->grab().save(QDir(dir).filePath(name + ".png")));
    }
    // Times are counted back from now, so the rows keep the same ages on every run: 240 s is 4
    // minutes, 93600 s is 26 hours. Rows 1, 2 and 5 are the unread ones, row 5 with a small-letter
    // status, and bellPopup relies on that count of 3.
    static Json sampleRows() {
        const auto now = QDateTime::currentDateTimeUtc();
        auto at = [&](qint64 secs) { return now.addSecs(-secs).toString(Qt::ISODate).toStdString(); };
        return Json::array({
            homefixture::row("1", "Unread", "Survey Job", R"({"additional_id":"2041"})",
                             "You have been assigned to survey the site of PT Surya Abadi, Bandung.", at(240)),
            homefixture::row("2", "Unread", "Engineer Job", R"({"additional_id":"1977"})",
                             "A new installation job is waiting for you:\nrooftop PV 12 kWp at Jl. Braga 21.", at(7200)),
            homefixture::row("3", "Read", "Add Contact", "{}",
                             "agus.pratama@demo.quorbit.test added you as a contact. Add them back?", at(93600)),
            homefixture::row("4", "Read", "Bid Approval", "{}", "The bid BID-2024-0031 was approved by finance.", at(3 * 86400)),
            homefixture::row("5", "unread", "Project Update", "{}", "The project PRJ-0142 moved to the stage Installation.",
                             at(9 * 86400)),
            homefixture::row("6", "Read", "Maintenance", "{}", "The energy-data service will be updated on Sunday night.",
                             at(40 * 86400)),
        });
    }
    // The role comes from the scripted profile reply, so the route is replaced before /home is
    // opened. The reply arrives later through the event loop, hence the retrying compare.
    void signInAs(const char* role) {
        backend->onJson("GET", homefixture::kProfilePath,
                        {{"status", true}, {"data", {{"id", "1"}, {"picture", nullptr}, {"roles", {{{"name", role}}}}}}});
        qb::Navigator::instance().offAllNamed("/home");
        auto* home = qb::Registry::instance().find<HomeController>();
        QTRY_COMPARE(home->role(), QString(role));
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        homefixture::installRoutes();
        homefixture::resetApp();
        backend = new FakeBackend(this);
        QVERIFY(backend->start());
        homefixture::pointAt(*backend);
        backend->onJson("GET", homefixture::kListPath, homefixture::listReply(sampleRows()));
        window = new qb::MainWindow;
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->setUpAndShow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    // Runs before each case, so without a directory the cases are reported as skipped instead of
    // touching the null window.
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
    }
    // The navigator holds the window's page stack and overlay, so it is detached before the window
    // is deleted. The backend is a child of this object and goes with it.
    void cleanupTestCase() {
        if (!window) return;
        homefixture::resetApp();
        qb::Navigator::instance().attach(nullptr, nullptr);
        delete window;
    }

    void homePages_data() {
        QTest::addColumn<QString>("role");
        QTest::newRow("administrator") << "Administrator";
        QTest::newRow("sales") << "Sales";
        QTest::newRow("guest") << "Guest";
    }
    void homePages() {
        QFETCH(QString, role);
        // The temporary byte array lives until signInAs returns, so the pointer stays valid
        // throughout the call.
        signInAs(role.toUtf8().constData());
        shoot("home_" + role.toLower());
    }

    void bellPopup() {
        signInAs("Administrator");
        auto* bar = qb::Navigator::instance().currentWidget()->findChild<GlobalAppBar*>();
        auto* bell = qobject_cast<PopupAppbarNotification*>(bar->bell());
        QTRY_COMPARE(bell->controller()->unreadCount(), 3);
        bell->openPopup();
        shoot("bell_popup");
        // The window is shared, so a popup left open could show up in the next picture.
        NotificationPopup::current()->dismiss();
    }

    void notificationPage() {
        signInAs("Administrator");
        qb::Navigator::instance().toNamed("/notification");
        QTest::qWait(300);
        shoot("notification_page");
    }
};

QB_TEST(HomeScreenshots)
#include "screenshots_test.moc"
