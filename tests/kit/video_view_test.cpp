// The video view with its controls, on the fake player, and the full-screen picture view.
#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

#include "fake_player.h"
#include "infrastructure/component/atom/image/full_screen_picture.h"
#include "infrastructure/component/atom/video/video_surface_module.h"
#include "infrastructure/component/atom/video/video_view.h"
#include "platform/media_library.h"
#include "platform/player.h"
#include "test_registry.h"

namespace {
// A player that would draw through OpenGL, as the program's does.
class OpenGLPlayer : public FakePlayer {
public:
    // By this answer the view takes the surface from the OpenGL module.
    bool drawsWithOpenGL() const override { return true; }
};

// Stands for the module's surface: counts what reaches it.
class CountingPicture : public QWidget, public qb::VideoPicture {
public:
    QWidget* widget() override { return this; }
    void frameArrived() override { ++frames; }
    void release() override { ++releases; }
    // What the maker was given, kept so that a test can check that the same player arrives both as
    // a QObject and as the source of frames.
    QObject* player = nullptr;
    qb::VideoFrames* framesOf = nullptr;
    int frames = 0;
    int releases = 0;
};
// The maker is passed as a plain function pointer and cannot capture anything, so it leaves its
// result here. The caller of connectSurface owns the picture; once that is deleted, this pointer
// must not be followed.
CountingPicture* madePicture = nullptr;
qb::VideoPicture* makeCountingPicture(QObject* player, qb::VideoFrames* frames, QObject*, void (*)(QObject*)) {
    madePicture = new CountingPicture;
    madePicture->player = player;
    madePicture->framesOf = frames;
    return madePicture;
}

// Looks for a part of the library's name in the list of files mapped into this process, which
// Linux keeps under /proc. Where the list cannot be read the answer is false, the same as for a
// library that is not loaded.
bool mapped(const char* library) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}
}  // namespace

class VideoViewTest : public QObject {
    Q_OBJECT

private slots:
    void webAddressesOnly_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << "https://cdn.test/a.mp4" << true;
        QTest::newRow("http") << "http://cdn.test/a.mp4" << true;
        QTest::newRow("file") << "file:///home/a.mp4" << false;
        // Three slashes leave the host empty, so the right scheme alone is not enough.
        QTest::newRow("no host") << "https:///a.mp4" << false;
        QTest::newRow("the player's own protocol") << "av://lavfi:sine" << false;
        QTest::newRow("a bare path") << "/tmp/a.mp4" << false;
    }
    void webAddressesOnly() {
        QFETCH(QString, url);
        QFETCH(bool, accepted);
        QCOMPARE(qb::Player::isWebAddress(QUrl(url)), accepted);
    }

    void theFactoryMakesEveryPlayerAndTheFakeCountsThem() {
        // Must stand before the first create(), which then makes fakes for as long as this object
        // lives.
        FakePlayers players;
        auto a = qb::Player::create();
        auto b = qb::Player::create();
        QCOMPARE(players.made(), 2);
        a.reset();
        QCOMPARE(players.alive(), 1);
        // Deleting the first player lowers the count of living ones but does not move the second:
        // at() goes by the order of making.
        QCOMPARE(players.at(1), b.get());
    }

    // The OpenGL surface and Qt's OpenGL modules come with the first video that draws through
    // OpenGL, from the surface's module beside the program.
    void theOpenGLSurfaceComesFromItsModule() {
        // Holds only while nothing in this process has loaded the library, so a test that draws a
        // video through the OpenGL module must not run before this one.
        QVERIFY(!mapped("libQt6OpenGLWidgets"));
        OpenGLPlayer player;
        VideoView view(&player);
        auto* surface = view.findChild<QWidget*>("videoSurface");
        QVERIFY(surface);
        // Compared by the name in the meta-object, so the test does not need the surface's class
        // itself.
        QCOMPARE(surface->metaObject()->className(), "VideoSurface");
        QVERIFY(mapped("libquorbit_video_surface.so"));
        QVERIFY(mapped("libQt6OpenGLWidgets"));
        // The view was not shown, so isVisible() would be false in any case; isVisibleTo tells
        // whether the label itself is hidden.
        QVERIFY(!view.findChild<QLabel*>("videoFailed")->isVisibleTo(&view));
    }

    // The player's new frames and its closing reach the surface, connected by the player's type.
    void framesAndTheClosingReachTheSurface() {
        OpenGLPlayer player;
        // The counting maker takes the place of the module's own, so the connections are tested
        // without OpenGL. The unique_ptr owns the surface, and the reset below deletes it.
        std::unique_ptr<QWidget> surface(videomodule::connectSurface(makeCountingPicture, &player, nullptr, nullptr));
        // The picture has two base classes whose addresses can differ, so it is compared as the
        // QWidget that connectSurface returns.
        QCOMPARE(surface.get(), static_cast<QWidget*>(madePicture));
        QCOMPARE(madePicture->player, &player);
        QCOMPARE(madePicture->framesOf, static_cast<qb::VideoFrames*>(&player));
        emit player.frameReady();
        emit player.frameReady();
        QCOMPARE(madePicture->frames, 2);
        QCOMPARE(madePicture->releases, 0);
        emit player.closing();
        QCOMPARE(madePicture->releases, 1);
        surface.reset();
        // The connection has to end with the surface, or this signal would call into a deleted
        // object. No counts are read afterwards, as madePicture now points to nothing.
        emit player.frameReady();  // a surface gone hears nothing
    }

    void withoutAPlayerTheMessageShows() {
        VideoView view(nullptr);
        auto* message = view.findChild<QLabel*>("videoUnavailable");
        QVERIFY(message);
        QCOMPARE(message->text(), QString("The video player is not available."));
        // With no player there is nothing to drive, so the controls are not just hidden but not
        // made.
        QVERIFY(!view.findChild<QWidget*>("videoControls"));
    }

    // A video the player cannot open shows its failure in place of the black picture, until the
    // player loads another file.
    void aVideoThatCannotPlayShowsItsFailure() {
        FakePlayer player;
        VideoView view(&player);
        view.resize(340, 340);
        view.show();
        auto* failed = view.findChild<QLabel*>("videoFailed");
        QVERIFY(failed);
        // The view is shown above because isVisible() is false for any child of a hidden window,
        // and this check would then prove nothing.
        QVERIFY(!failed->isVisible());
        emit player.errorOccurred(QStringLiteral("loading failed"));
        QVERIFY(failed->isVisible());
        QCOMPARE(failed->text(), QString("Failed to load video"));
        QVERIFY(!view.findChild<QWidget*>("videoSurface")->isVisible());
        QVERIFY(!view.findChild<QWidget*>("videoControls")->isVisible());
        // Loading a file undoes all three changes: the message goes, and the surface and the
        // controls come back.
        emit player.fileLoaded();
        QVERIFY(!failed->isVisible());
        QVERIFY(view.findChild<QWidget*>("videoSurface")->isVisible());
        QVERIFY(view.findChild<QWidget*>("videoControls")->isVisible());
    }

    void controlsDriveThePlayer() {
        FakePlayer player;
        // Puts the player in the paused state, so that the first click means play. The list is
        // then cleared, so this pause is not counted among the commands of the clicks.
        player.pause();
        player.commands.clear();
        VideoView view(&player);
        view.resize(340, 340);
        view.show();
        QVERIFY(view.findChild<QWidget*>("videoSurface"));
        auto* toggle = view.findChild<QToolButton*>("videoPlayPause");
        toggle->click();
        QCOMPARE(toggle->property("playing").toBool(), true);
        toggle->click();
        QCOMPARE(player.commands, QStringList({"play", "pause"}));
        QCOMPARE(toggle->property("playing").toBool(), false);

        // Position and length are in seconds: 65 is 1:05 and 125 is 2:05.
        player.advance(65, 125);
        QCOMPARE(view.findChild<QLabel*>("videoTime")->text(), QString("1:05 / 2:05"));
        auto* slider = view.findChild<QSlider*>("videoPosition");
        // Plays a drag of the handle: down, moved, let go. The slider counts in tenths of a
        // second, so 300 becomes a seek to 30.
        slider->setSliderDown(true);
        slider->setValue(300);
        slider->setSliderDown(false);
        QCOMPARE(player.commands.last(), QString("seek 30"));
    }

    void fullScreenShowsTheSamePlayerAndEscapeCloses() {
        FakePlayer player;
        VideoView view(&player);
        view.show();
        view.findChild<QToolButton*>("videoFullScreen")->click();
        // A QPointer turns null when the window is deleted, which the wait after Escape relies on:
        // the window must be destroyed and not only hidden.
        QPointer<QWidget> full = view.fullScreenWindow();
        QVERIFY(full);
        QVERIFY(full->isWindow() && full->isFullScreen());
        // The full-screen window is itself a VideoView, which this cast relies on, and it shows
        // the same player, not a second one.
        QCOMPARE(static_cast<VideoView*>(full.data())->player(), &player);
        QTest::keyClick(full, Qt::Key_Escape);
        QTRY_VERIFY(!full);
        QVERIFY(player.commands.isEmpty());  // going full screen and back leaves playback alone
    }

    void pictureDragBeyondTheDistanceCloses_data() {
        QTest::addColumn<int>("drag");
        QTest::addColumn<bool>("closes");
        QTest::newRow("301 down") << 301 << true;
        QTest::newRow("301 up") << -301 << true;
        // The distance must be more than 300 in either direction: 301 closes, exactly 300 does
        // not.
        QTest::newRow("300 down springs back") << 300 << false;
        QTest::newRow("299 up springs back") << -299 << false;
    }
    void pictureDragBeyondTheDistanceCloses() {
        QFETCH(int, drag);
        QFETCH(bool, closes);
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        // The view deletes itself on closing, so the test only watches it through a QPointer.
        QPointer<FullScreenPicture> view = FullScreenPicture::open({.image = image});
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QVERIFY(view->isFullScreen());
        const QPoint start = view->rect().center();
        QTest::mousePress(view, Qt::LeftButton, {}, start);
        // Moves half the way, 150 for a drag of 301, to see that the picture follows the pointer.
        // The release then comes at the full distance with no move in between, so its own position
        // has to decide: by the last move no row would close.
        QTest::mouseMove(view, start + QPoint(0, drag / 2));
        QCOMPARE(view->offset(), drag / 2);
        QTest::mouseRelease(view, Qt::LeftButton, {}, start + QPoint(0, drag));
        if (closes) {
            QTRY_VERIFY(!view);
            return;
        }
        // The picture may take a while to spring back, so the check waits for the offset to reach
        // 0.
        QTRY_COMPARE(view->offset(), 0);
        QVERIFY(view->isVisible());
        // Closes the view that stayed open, so that no full-screen window is left for the next
        // row.
        QTest::keyClick(view, Qt::Key_Escape);
        QTRY_VERIFY(!view);
    }
};

QB_TEST(VideoViewTest)
#include "video_view_test.moc"
