/*
 * Raises two plain alerts in a row and checks that the first shows as a text bar in the lower half
 * of the host while the second waits its turn. The alerts pass through shared instances, so the
 * test resets them first and detaches its host at the end.
 */
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/atom/alert/plain_snack_bar.h"
#include "platform/alerts.h"
#include "test_registry.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWidget>

// The download routine's messages: text-only bars at the bottom, one after the other.
class PlainSnackBarTest : public QObject {
    Q_OBJECT
private slots:
    void showsAtTheBottomOneAfterTheOther() {
        QWidget host;
        host.resize(800, 600);
        host.show();
        AlertVeltaro::install();
        AlertVeltaro::instance().reset();
        AlertVeltaro::instance().setHost(&host);
        auto& plain = PlainSnackBar::instance();
        plain.reset();
        qb::Alerts::instance().plain("Failed to download file. Status code: 404");
        qb::Alerts::instance().plain("Files downloaded and saved successfully.");
        QCOMPARE(plain.current(), QString("Failed to download file. Status code: 404"));
        QCOMPARE(plain.queued(), 1);
        QVERIFY(plain.bar());
        QCOMPARE(plain.bar()->text(), plain.current());
        QVERIFY(plain.bar()->geometry().bottom() > host.height() / 2);
        QCOMPARE(plain.displayTimer()->interval(), 4000);
        // The kit's titled bar is not used for these.
        QVERIFY(!AlertVeltaro::instance().current());
        // A zero interval replaces the 4000 ms wait; once the timer fires, the queued message
        // becomes the current one.
        plain.displayTimer()->start(0);
        QTRY_COMPARE(plain.current(), QString("Files downloaded and saved successfully."));
        plain.reset();
        // The host is a local, so the shared instance has to let go of it before it is destroyed.
        AlertVeltaro::instance().setHost(nullptr);
    }
};

QB_TEST(PlainSnackBarTest)
#include "plain_snack_bar_test.moc"
