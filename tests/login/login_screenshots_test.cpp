/*
 * Puts the login into one state after another inside a real main window and saves a picture of
 * each. init builds the window and attaches the navigator to it, the tests set the state and call
 * shoot, and cleanup detaches the navigator before the window is destroyed. The pictures are not
 * compared with anything; a test fails on a file that cannot be saved or a dialog that does not
 * open.
 */
#include "infrastructure/component/ion/app_theme.h"
#include "login_fixture.h"
#include "platform/main_window.h"
#include "test_registry.h"

#include <QApplication>
#include <QDir>
#include <QStackedWidget>

// With QUORBIT_SCREENSHOT_DIR set, renders every page of the login page and the update dialog to
// PNG files there (run under xvfb-run to see them as on a desktop); skipped otherwise.
class LoginScreenshotsTest : public QObject {
    Q_OBJECT
    LoginFixture f;
    // Empty means skipped. cleanup reads it as well, to know whether init has set anything up.
    QString dir;
    std::unique_ptr<qb::MainWindow> window;

    // QVERIFY returns only from this helper: after a failed save the test counts as failed but
    // goes on to the next picture.
    void shoot(const QString& name) {
        QTest::qWait(100);  // let layouts and repaints settle before the grab
        QVERIFY(window->grab().save(QDir(dir).filePath(name + ".png")));
    }

private slots:
    void init() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
        QDir().mkpath(dir);
        f.setUp(this);
        AppTheme::install(*static_cast<QApplication*>(QCoreApplication::instance()));
        window = std::make_unique<qb::MainWindow>();
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->setUpAndShow();
    }
    void cleanup() {
        if (dir.isEmpty()) return;
        f.tearDown();
        // Detached first, or the navigator would keep pointers to pages and an overlay that die
        // with the window.
        qb::Navigator::instance().attach(nullptr, nullptr);
        window.reset();
    }

    void everyMode() {
        LoginController* c = f.settledLogin("1.0.0");
        c->emailInput->setText("rina@demo.quorbit.test");
        const struct {
            int mode, registerStep, resetStep;
            const char* name;
        } modes[] = {
            {0, 0, 0, "login-0-sign-in"},          {1, 0, 0, "login-1-sign-up"},
            {1, 1, 0, "login-2-sign-up-code"},     {1, 2, 0, "login-3-referral"},
            {2, 0, 0, "login-4-reset-email"},      {2, 0, 1, "login-5-reset-notice"},
            {2, 0, 2, "login-6-reset-code"},       {2, 0, 3, "login-7-new-password"},
            {1, 5, 0, "login-8-outside-the-table"},
        };
        for (const auto& m : modes) {
            // Steps before mode, so that the switch lands directly on the page to be drawn.
            c->registerStep = m.registerStep;
            c->resetStep = m.resetStep;
            c->loginMode = m.mode;
            shoot(m.name);
        }
        // The busy state of a code page: spinner-free, grey RESEND.
        c->loginMode = 1;
        c->registerStep = 1;
        c->registerCodeInput->setText("048");
        // Set by hand: no request or lock timer is running that could end the state before the
        // picture is taken.
        c->isBusy = true;
        shoot("login-9-code-locked");
        c->isBusy = false;
        c->registerStep = 0;
        c->passwordInput->setText("abc");
        c->isBusy = true;
        shoot("login-10-sign-up-busy");
    }

    void updateDialog_data() {
        QTest::addColumn<QString>("server");
        // Both versions are ahead of the 1.0.0 the login is opened with. The row name also becomes
        // the file name.
        QTest::newRow("update-dialog-exit") << "1.0.9";
        QTest::newRow("update-dialog-not-now") << "1.0.3";
    }
    void updateDialog() {
        QFETCH(QString, server);
        // Scripted before the login opens, so that the version answer is ready when it is asked
        // for.
        f.scriptVersion(server.toStdString());
        LoginController* c = f.openLogin("1.0.0");
        // A route other than 0 means that the dialog is open and can be drawn.
        QTRY_VERIFY(c->updateDialogRoute != 0);
        shoot(QTest::currentDataTag());
    }
};

#include "login_screenshots_test.moc"
QB_TEST(LoginScreenshotsTest)
