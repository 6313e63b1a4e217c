/*
 * Opens the login page with a chosen installed version and a scripted server version, and checks
 * what the start check does next. It may open an update dialog with an exit button or a "not now"
 * button, go on to restore the session with a token refresh, or leave the login page alone. The
 * tests wait for versionChecked or for the dialog route, then read the navigator's stack, the
 * dialog's widgets and the count of refresh requests. pureRules tests the comparison without any
 * page.
 */
#include "patience.h"
#include "login_fixture.h"
#include "presentation/login/controllers/version_gate.h"
#include "test_registry.h"

#include <QLabel>

// The start check: which versions open the update dialog, and which second button it offers.
class VersionGateTest : public QObject {
    Q_OBJECT
    LoginFixture f;

private slots:
    void init() { f.setUp(this); }
    void cleanup() { f.tearDown(); }

    void gate_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("installed");
        // "exit", "notNow", "restore" (no dialog, the session restore runs) or "none".
        QTest::addColumn<QString>("outcome");
        // With equal first and second parts, the patch gap, server minus installed, decides: 12 -
        // 3 = 9 forces the exit choice. The limit lies at five, as the next two rows show: 8 - 3 =
        // 5 still forces it, 7 - 3 = 4 does not.
        QTest::newRow("1.4.12 vs 1.4.3") << "1.4.12" << "1.4.3" << "exit";
        QTest::newRow("1.4.8 vs 1.4.3") << "1.4.8" << "1.4.3" << "exit";
        QTest::newRow("1.4.7 vs 1.4.3") << "1.4.7" << "1.4.3" << "notNow";
        // The gap keeps its sign: 3 - 9 = -6 is below five, so an older server version still opens
        // the dialog, but with "not now".
        QTest::newRow("1.4.3 vs 1.4.9") << "1.4.3" << "1.4.9" << "notNow";
        // Sameness is judged by the text of the parts, so "03" and "3" differ and the dialog
        // opens. As numbers their gap is 0, which gives the mild choice.
        QTest::newRow("1.4.03 vs 1.4.3") << "1.4.03" << "1.4.3" << "notNow";
        QTest::newRow("1.5.0 vs 1.4.9") << "1.5.0" << "1.4.9" << "exit";
        QTest::newRow("2.0.0 vs 1.9.9") << "2.0.0" << "1.9.9" << "exit";
        QTest::newRow("equal") << "1.4.3" << "1.4.3" << "restore";
        QTest::newRow("equal, fourth part ignored") << "1.4.3.7" << "1.4.3" << "restore";
        // A version with fewer than three parts cannot be compared. The check then does nothing at
        // all: neither a dialog nor the session restore.
        QTest::newRow("two parts") << "1.4" << "1.4.3" << "none";
        QTest::newRow("installed two parts") << "1.4.3" << "1.4" << "none";
        QTest::newRow("patch not a number") << "1.4.x" << "1.4.3" << "none";
        QTest::newRow("empty") << "" << "1.4.3" << "none";
        // Twenty digits do not fit a 64-bit integer, so this patch counts as unreadable, like "x"
        // above.
        QTest::newRow("huge patch") << "1.4.99999999999999999999" << "1.4.3" << "none";
        // Both patches fit 64 bits but their difference does not. Plain subtraction would wrap
        // round to -2 and offer "not now" instead of the exit choice.
        QTest::newRow("extreme gap") << "1.4.9223372036854775807" << "1.4.-9223372036854775807" << "exit";
    }
    void gate() {
        QFETCH(QString, server);
        QFETCH(QString, installed);
        QFETCH(QString, outcome);
        f.scriptVersion(server.toStdString());
        // A refusal ends the restore without a new token; this test just counts whether the
        // refresh was asked for.
        f.backend->onJson("POST", "/api/v1/auth/refresh", {{"status", false}});
        LoginController* c = f.openLogin(installed);
        // The spy is attached once openLogin has returned, so the test depends on versionChecked
        // being emitted later than that.
        QSignalSpy checked(c, &LoginController::versionChecked);
        QVERIFY(qbtest::waitForSignal(checked, 5000));
        QCOMPARE(f.requestsTo("/api/updater/adminveltaro"), 1);
        if (outcome == "restore") {
            // Retried because the refresh request may reach the backend after versionChecked was
            // emitted.
            QTRY_COMPARE(f.requestsTo("/api/v1/auth/refresh"), 1);
            return;
        }
        if (outcome == "none") {
            QVERIFY(c->updateDialogRoute == 0);
            QCOMPARE(qb::Navigator::instance().stackNames(), QStringList{"/login"});
            QCOMPARE(f.requestsTo("/api/v1/auth/refresh"), 0);
            return;
        }
        QVERIFY(c->updateDialogRoute != 0);
        QCOMPARE(qb::Navigator::instance().stackNames(), (QStringList{"/login", "dialog"}));
        QWidget* dialog = qb::Navigator::instance().currentWidget();
        QVERIFY(dialog->findChild<QWidget*>("updateNowButton"));
        // Both buttons are compared with the outcome, so a dialog that offered the two together
        // would fail as well.
        QCOMPARE(bool(dialog->findChild<QWidget*>("exitAppButton")), outcome == "exit");
        QCOMPARE(bool(dialog->findChild<QWidget*>("notNowButton")), outcome == "notNow");
        QCOMPARE(dialog->findChild<QLabel*>("updateWhatsNew")->text(), "What's New (" + server + ")");
        QCOMPARE(dialog->findChild<QLabel*>("updateDescription")->text(), QString("Faster"));
        QCOMPARE(dialog->findChild<QLabel*>("updateHeading")->text(), QString("Update Notice"));
        // The forced choice never closes by Escape.
        qb::Navigator::instance().escape();
        QCOMPARE(qb::Navigator::instance().stackNames(), (QStringList{"/login", "dialog"}));
        QCOMPARE(f.requestsTo("/api/v1/auth/refresh"), 0);
    }

    void notNowAtStartRestoresTheSession() {
        // A patch gap of 3 - 0 = 3 is under five, so the dialog has the "not now" button this test
        // needs.
        f.scriptVersion("1.0.3");
        CacheManager().saveToken("old", "a@x.id");
        f.backend->onJson("POST", "/api/v1/auth/refresh", LoginFixture::tokenReply("fresh"));
        LoginController* c = f.openLogin("1.0.0");
        QTRY_VERIFY(c->updateDialogRoute != 0);
        QVERIFY(clickNamed(qb::Navigator::instance().currentWidget(), "notNowButton"));
        // The login page must be gone from the stack, not merely covered by the home page.
        QTRY_COMPARE(qb::Navigator::instance().stackNames(), QStringList{"/home"});
        QCOMPARE(*CacheManager().getAccessToken(), QString("fresh"));
    }

    void exitAppEndsTheProgram() {
        f.scriptVersion("2.0.0");
        LoginController* c = f.openLogin("1.0.0");
        QTRY_VERIFY(c->updateDialogRoute != 0);
        QVERIFY(clickNamed(qb::Navigator::instance().currentWidget(), "exitAppButton"));
        QCOMPARE(f.desktop.quits, 1);
    }

    void failedCheckLeavesThePage_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // The body names a much newer version, so a dialog would open if the false status were
        // ignored. The 500 row does the same for the status code.
        QTest::newRow("status false") << QByteArray(R"({"status":false,"data":{"versions":"9.9.9"}})") << 200;
        QTest::newRow("no data") << QByteArray(R"({"status":true})") << 200;
        QTest::newRow("server error") << QByteArray(R"({"status":true,"data":{"versions":"9.9.9"}})") << 500;
        // Here 1.4 is a JSON number, not text, and is not turned into a version.
        QTest::newRow("versions a number") << QByteArray(R"({"status":true,"data":{"versions":1.4}})") << 200;
        // 200 KB of nested arrays beside a newer version: unreadable, and no crash.
        QTest::newRow("nested 200 KB") << R"({"status":true,"data":{"versions":"9.9.9","extra":)" + QByteArray(100000, '[') +
                                                QByteArray(100000, ']') + "}}"
                                       << 200;
    }
    void failedCheckLeavesThePage() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        ScriptedReply reply;
        reply.status = status;
        reply.body = body;
        f.backend->on("GET", "/api/updater/adminveltaro", reply);
        LoginController* c = f.openLogin();
        QSignalSpy checked(c, &LoginController::versionChecked);
        // versionChecked has to be emitted after a failed check too; without it this wait would
        // run out and the test would fail.
        QVERIFY(qbtest::waitForSignal(checked, 5000));
        QCOMPARE(c->updateDialogRoute, 0);
        QCOMPARE(qb::Navigator::instance().stackNames(), QStringList{"/login"});
        QCOMPARE(f.requestsTo("/api/v1/auth/refresh"), 0);
    }

    // The two functions take versions already split into parts. An empty optional means the parts
    // cannot be compared, which is different from false: false still opens the dialog with "not
    // now".
    void pureRules() {
        QCOMPARE(VersionGate::sameVersion({"1", "4", "3"}, {"1", "4", "3", "9"}), std::optional<bool>(true));
        QCOMPARE(VersionGate::mustExit({"1", "4", "8"}, {"1", "4", "3"}), std::optional<bool>(true));
        QCOMPARE(VersionGate::mustExit({"1", "4", "7"}, {"1", "4", "3"}), std::optional<bool>(false));
        QCOMPARE(VersionGate::mustExit({"1", "4", ""}, {"1", "4", "3"}), std::nullopt);
    }
};

#include "version_gate_test.moc"
QB_TEST(VersionGateTest)
