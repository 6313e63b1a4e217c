// Writes PNGs of the read-only stage pictures panel and the stage media viewer when
// QUORBIT_SCREENSHOT_DIR is set (run under Xvfb with QT_QPA_PLATFORM=xcb): panels empty, with 4
// and with 10 items, the viewer on a zoomed picture, a video and a document, and the full-screen
// view. Skipped otherwise.
#include "crm_fixture.h"
#include "demo_media.h"
#include "fake_backend.h"
#include "infrastructure/component/atom/image/zoomable_picture.h"
#include "infrastructure/component/molekul/crm/view/project/projectreport/atom/project_image_report.h"
#include "platform/main_window.h"
#include "platform/navigator.h"
#include "shot_size.h"
#include "survey_media_samples.h"
#include "test_registry.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QVBoxLayout>

// A single test slot drives one window through a chain of states, so each shot depends on the
// navigation and selection left by the steps before it. Reordering the steps changes what the
// later images show.
class StageMediaScreenshots : public QObject {
    Q_OBJECT
    QString dir;
    FakeBackend* backend = nullptr;
    qb::MainWindow* window = nullptr;
    // The panels read these lists by reference, so they are members that outlive the window, which
    // cleanupTestCase deletes. The first one is never assigned and feeds the panel without items.
    qb::RxList<StageMediaItem> empty, four, ten;

    // Dereferences backend, so it may be called only once initTestCase has created it.
    QString media(const char* name) const { return backend->baseUrl() + "media/" + name; }
    void shoot(const QString& name, int settleMs = 700, QWidget* what = nullptr) {
        QTest::qWait(settleMs);  // let the pictures arrive and the video draw before grabbing
        // A failed QVERIFY returns from this helper only: the test is marked failed, but
        // panelsAndViewer carries on with its next step.
        QVERIFY((what ? what : window)->grab().save(QDir(dir).filePath("stage_media_" + name + ".png")));
    }
    QList<StageMediaItem> items(int n) const {
        const QList<StageMediaItem> base{
            {.id = "1", .url = media("atap.png"), .desc = QStringLiteral("Panel diturunkan dari truk di gudang lokasi"),
             .date = QStringLiteral("2024-01-05")},
            {.id = "2", .url = media("clip.mp4"), .desc = QStringLiteral("Video bongkar muat"), .date = QStringLiteral("2024-01-06")},
            {.id = "3", .url = media("report.pdf"), .desc = QStringLiteral("Surat jalan"), .date = QStringLiteral("2024-01-06")},
            {.id = "4", .url = media("missing.jpg")},
            {.id = "5", .url = media("panel.webp"), .desc = QString()},
            {.id = "6", .url = media("IMG_01.JPEG")},
            {.id = "7", .url = media("meter.tiff")}};
        QList<StageMediaItem> out;
        // Wraps around after seven entries, so items(10) gives ids 1 to 7 and then 1, 2, 3 again,
        // with repeated ids. items(4) stops at missing.jpg.
        for (int i = 0; i < n; ++i) out << base[i % base.size()];
        return out;
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        // Leaves backend and window null; init then skips the test slot and cleanupTestCase
        // returns early.
        if (dir.isEmpty()) return;
        // QPixmap::save does not create directories, so the target must exist before the first
        // shot.
        QDir().mkpath(dir);
        crmfixture::installRoutes();
        backend = new FakeBackend(this);
        surveymediasamples::serve(*backend, demomedia::video(), demomedia::pdf("Surat", "Jalan"));
        QVERIFY(backend->start());
        window = new qb::MainWindow;
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->resize(qbtest::shotSize({1400, 900}));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Filled only after the backend has started, because items() builds each URL from its base
        // URL.
        four.assign(items(4));
        ten.assign(items(10));
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
    }
    void cleanupTestCase() {
        if (!window) return;
        // The navigator is a singleton that was given widgets belonging to this window, so it is
        // detached before the window is deleted.
        qb::Navigator::instance().reset();
        qb::Navigator::instance().attach(nullptr, nullptr);
        delete window;
    }

    void panelsAndViewer() {
        ProjectImageReport* tenPanel = nullptr;
        // The builder stores the third panel in a local of this slot through a reference, so it
        // must run while the slot is still active. The check after the first shot confirms that it
        // did.
        qb::Navigator::instance().pushPage([this, &tenPanel] {
            auto* page = new QWidget;
            page->setAutoFillBackground(true);
            QPalette pal = page->palette();
            pal.setColor(QPalette::Window, QColor(0xF5, 0xF5, 0xF5));
            page->setPalette(pal);
            auto* v = new QVBoxLayout(page);
            // Pairs a list's signal with a getter that reads the list at call time. The getter
            // keeps a reference, not a copy.
            const auto source = [](qb::RxList<StageMediaItem>& l) {
                return StagePictures{l.signal(), [&l] { return l(); }};
            };
            v->addWidget(new ProjectImageReport({.pictures = source(empty), .title = "Shipping", .showDate = true,
                                                 .hint = QStringLiteral("Foto bukti saat pengiriman")}));
            v->addWidget(new ProjectImageReport({.pictures = source(four), .title = "Project Timeline Implementation",
                                                 .showDate = false}));
            tenPanel = new ProjectImageReport({.pictures = source(ten), .title = "Arrival", .showDate = true,
                                               .hint = QStringLiteral("Foto bukti saat pengiriman")});
            v->addWidget(tenPanel);
            v->addStretch(1);
            return page;
        });
        shoot("panels", 1200);
        QVERIFY(tenPanel);
        // The viewer gets the panel's own state object, so the selectMediaItem calls below, made
        // through the panel, steer the open viewer.
        MediaViewerDialog::open(0, {.title = "Arrival", .state = tenPanel->state(), .showDate = true});
        shoot("viewer_picture", 900);
        auto* zoom = qb::Navigator::instance().currentWidget()->findChild<ZoomablePicture*>("mediaPreviewPicture");
        QVERIFY(zoom);
        zoom->zoomTo(2, zoom->rect().center());
        shoot("viewer_picture_zoomed", 200);
        tenPanel->state()->selectMediaItem(1);
        shoot("viewer_video", 1500);
        tenPanel->state()->selectMediaItem(2);
        shoot("viewer_document", 300);
        // Index 3 is the missing.jpg entry, which has neither description nor date.
        tenPanel->state()->selectMediaItem(3);
        shoot("viewer_failed", 900);
        qb::Navigator::instance().back();
        shoot("panels_after_viewer", 300);
        // Moves the shared selection from index 3 back to the picture at index 0, as the next step
        // needs a picture to click.
        tenPanel->state()->selectMediaItem(0);
        MediaViewerDialog::open(0, {.title = "Arrival", .state = tenPanel->state(), .showDate = true});
        QTest::qWait(600);
        // Looked up again because the earlier pointer came from the viewer that back() left.
        zoom = qb::Navigator::instance().currentWidget()->findChild<ZoomablePicture*>("mediaPreviewPicture");
        QTest::mouseClick(zoom, Qt::LeftButton, {}, zoom->rect().center());
        QWidget* full = nullptr;
        // The full-screen view is a window of its own, so it is searched for among the
        // application's top-level widgets; hidden ones are passed over.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"fullScreenPicture" && w->isVisible()) full = w;
        QVERIFY(full);
        // Passes the view explicitly, since shoot would otherwise grab the main window.
        shoot("full_screen", 700, full);
        full->close();
        qb::Navigator::instance().back();
    }
};

QB_TEST(StageMediaScreenshots)
#include "stage_media_screenshots_test.moc"
