// The responsive-sizing layer follows the window's resizes and its moves to another screen; a
// zero-size screen gives zero lengths and no division by zero.
#include "platform/main_window.h"
#include "platform/responsive_sizing.h"
#include "test_registry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <cmath>

using qb::ResponsiveSizing;

// Runs the sizing layer against a real window but a made-up screen size, so the results do not
// depend on the machine's display.
class ResponsiveSizingTest : public QObject {
    Q_OBJECT
    QSizeF screen_{2560, 1440};
    // Made anew for each test, so a size set by one does not reach the next.
    std::unique_ptr<QWidget> window_;

    ResponsiveSizing& rs() { return ResponsiveSizing::instance(); }

private slots:
    void init() {
        screen_ = QSizeF(2560, 1440);
        // The source reads the member when it is called, so a test can change the screen by
        // assigning it. It holds this object's pointer, hence the removal in cleanup.
        rs().setScreenSizeSource([this] { return screen_; });
        window_ = std::make_unique<QWidget>();
        window_->resize(1024, 700);
        rs().attach(window_.get());
    }
    void cleanup() {
        // Detached before the window is destroyed, so the singleton is not left following a widget
        // that is gone.
        rs().detach();
        window_.reset();
        rs().setScreenSizeSource({});
    }

    void shareOfHeightFollowsResizes_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("tenPercent");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("start size") << QSize(1024, 700) << 70.0 << true;
        QTest::newRow("taller") << QSize(1024, 900) << 90.0 << true;
        QTest::newRow("portrait") << QSize(800, 1200) << 120.0 << false;
        // Landscape needs a width strictly greater than the height, so 1000 by 1000 counts as
        // portrait.
        QTest::newRow("square is portrait") << QSize(1000, 1000) << 100.0 << false;
    }
    void shareOfHeightFollowsResizes() {
        QFETCH(QSize, size);
        QFETCH(qreal, tenPercent);
        QFETCH(bool, landscape);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        window_->resize(size);
        // h takes a percentage of the height: 10 of 900 gives 90. The resize reaches the layer
        // through events, so the value is polled for up to two seconds.
        QTRY_COMPARE_WITH_TIMEOUT(rs().h(10), tenPercent, 2000);
        QCOMPARE(rs().w(50), size.width() / 2.0);
        QCOMPARE(rs().orientation() == ResponsiveSizing::Orientation::Landscape, landscape);
    }

    void resizeNotifies() {
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        // Made after the window is exposed, so that signals from showing it are not counted as the
        // resize.
        QSignalSpy changed(&rs(), &ResponsiveSizing::changed);
        window_->resize(1100, 800);
        QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), 2000);
        QCOMPARE(rs().height(), 800.0);
    }

    void moveToAScreenOfAnotherSize() {
        window_->resize(1600, 1000);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QTRY_COMPARE_WITH_TIMEOUT(rs().h(10), 100.0, 2000);
        // The window lands on a smaller screen: the layer follows that screen's area.
        screen_ = QSizeF(1280, 720);
        QSignalSpy changed(&rs(), &ResponsiveSizing::changed);
        // A widget has no QWindow until its native window is created, so this must come after
        // show.
        QWindow* handle = window_->windowHandle();
        QVERIFY(handle);
        // The signal is emitted by hand with the same screen, so one display is enough; the new
        // size comes from the source.
        emit handle->screenChanged(handle->screen());
        QCOMPARE(changed.size(), 1);
        // The window is still 1000 high but the screen is 720, so the smaller figure is used: 10
        // percent of 720 is 72. Likewise the width is 1280, not 1600.
        QCOMPARE(rs().h(10), 72.0);
        QCOMPARE(rs().width(), 1280.0);
        // And back to a large one.
        screen_ = QSizeF(3840, 2160);
        emit handle->screenChanged(handle->screen());
        // On the 2160-high screen the window's own 1000 is the smaller figure again, which gives
        // 100.
        QCOMPARE(rs().h(10), 100.0);
    }

    void zeroSizeScreenNeverDivides() {
        screen_ = QSizeF(0, 0);
        rs().refresh();
        QCOMPARE(rs().h(50), 0.0);
        QCOMPARE(rs().w(50), 0.0);
        QCOMPARE(rs().aspectRatio(), 0.0);
        QVERIFY(std::isfinite(rs().aspectRatio()));
        // Here the width is nonzero and the height is not, the case where width over height would
        // be infinite. The ratio must be 0 instead.
        screen_ = QSizeF(1920, 0);  // a screen with no height
        rs().refresh();
        QCOMPARE(rs().aspectRatio(), 0.0);
        QCOMPARE(rs().h(10), 0.0);
    }

    void detachedLayerHasNoSize() {
        rs().detach();
        // A refresh with no window attached must be harmless and leave the size at zero.
        rs().refresh();
        QCOMPARE(rs().size(), QSizeF(0, 0));
        QCOMPARE(rs().aspectRatio(), 0.0);
    }

    void mainWindowIsFollowed() {
        // Lets go of the fixture's window first, so the height read below can come from the main
        // window alone, which attaches itself when constructed.
        rs().detach();
        qb::MainWindow w;
        QCOMPARE(rs().height(), qreal(qb::MainWindow::kMinHeight));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.resize(1300, 900);
        QTRY_COMPARE_WITH_TIMEOUT(rs().h(10), 90.0, 2000);
    }
};

#include "responsive_sizing_test.moc"
QB_TEST(ResponsiveSizingTest)
