// Writes PNGs of the editable cards' media viewer when QUORBIT_SCREENSHOT_DIR is set (run under
// Xvfb with QT_QPA_PLATFORM=xcb, where the video surface draws through Mesa): "Image Preview"
// with a picture, a playing video and a document, the strip's failure display, the video and
// document dialogs, the full-screen picture and the three grids' thumbnails. Skipped otherwise.
#include "crm_fixture.h"
#include "demo_data.h"
#include "demo_media.h"
#include "fake_backend.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/survey_media_viewer.h"
#include "platform/main_window.h"
#include "platform/navigator.h"
#include "survey_samples.h"
#include "survey_media_samples.h"
#include "test_registry.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

// Walks one media viewer at a time through its preview, dialogs and thumbnail grids and saves a
// grab of each state. The back end and the window are built once in initTestCase() and shared by
// the slots; without a directory they stay null, init() skips each slot and cleanupTestCase() does
// nothing. Each slot makes its own viewer from items(), opens something on the navigator, grabs it
// through save() and closes it before the viewer goes out of scope. Only the full-screen picture
// lives outside the main window and is searched for, grabbed and closed by itself.
class SurveyMediaViewerScreenshots : public QObject {
    Q_OBJECT
    QString dir;
    FakeBackend* backend = nullptr;
    qb::MainWindow* window = nullptr;

    // The path includes its folder, because the items come from both survey-media/ and media/.
    QString media(const char* path) const { return backend->baseUrl() + path; }
    // The caller names the widget to grab, as the full-screen picture is not part of the main
    // window. A failed save ends this helper, not the slot that called it.
    void save(QWidget* w, const QString& name, int settleMs = 700) {
        QTest::qWait(settleMs);  // let the pictures arrive and the video draw before grabbing
        QVERIFY(w->grab().save(QDir(dir).filePath("survey_viewer_" + name + ".png")));
    }
    // The order matters to the slots: they open 0 as the picture, 1 as the video and 3 as the
    // document, start a preview at 7 and select 4 for the grids. Entry 2 is the one that cannot
    // load.
    QList<SurveyMediaItem> items() const {
        return {{media("survey-media/rangka_atap_utara.png"), QStringLiteral("Rangka atap sisi utara, reng 60 cm")},
                {media("survey-media/keliling_atap.avi"), std::nullopt},
                {media("media/missing.jpg"), std::nullopt},
                {media("survey-media/laporan_struktur_atap.pdf"), std::nullopt},
                {media("media/panel.webp"), QStringLiteral("Panel meter 3 phase")},
                {media("media/meter.tiff"), std::nullopt},
                {media("media/IMG_01.JPEG"), std::nullopt},
                {media("survey-media/talang_air.png"), std::nullopt},
                {media("survey-media/penutup_atap.png"), std::nullopt}};
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        crmfixture::installRoutes();
        crmfixture::resetApp();
        backend = new FakeBackend(this);
        installSurveyMediaDemo(*backend);
        surveymediasamples::serve(*backend, demomedia::video(), demomedia::pdf("Laporan", "Survey"));
        QVERIFY(backend->start());
        window = new qb::MainWindow;
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->setUpAndShow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Gives the dialogs and the grids page something to lie on and to return to.
        qb::Navigator::instance().pushPage([] { return new QWidget; });
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
    }
    // The navigator drops its pages and its hold on the window before the window is deleted.
    void cleanupTestCase() {
        if (!window) return;
        qb::Navigator::instance().reset();
        qb::Navigator::instance().attach(nullptr, nullptr);
        delete window;
    }

    void previewAndDialogs() {
        SurveyMediaViewer viewer({.title = QStringLiteral("Kondisi Rangka Atap"), .items = items()});
        // The route is kept because this preview is closed by popRoute(); the dialogs further down
        // are closed with back().
        const int route = viewer.openPreview(0);
        save(window, "preview_picture");
        viewer.selectItem(1);
        // Selecting the video starts it, so the wait is longer to get a drawn frame into the grab.
        save(window, "preview_video", 1500);
        viewer.selectItem(3);
        save(window, "preview_document");
        qb::Navigator::instance().popRoute(route);
        // From the eighth tile the strip keeps the picture view's own failure display.
        const int fromEighth = viewer.openPreview(7);
        save(window, "preview_from_eighth_tile");
        qb::Navigator::instance().popRoute(fromEighth);

        viewer.openVideoDialog(items()[1].url);
        save(window, "video_dialog", 1500);
        qb::Navigator::instance().back();
        viewer.openDocumentDialog(items()[3].url);
        save(window, "document_dialog");
        qb::Navigator::instance().back();

        SurveyMediaViewer::openFullScreen(items()[0].url);
        QWidget* full = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"fullScreenPicture" && w->isVisible()) full = w;
        // Stops here if no visible window was found, since the next lines use the pointer.
        QVERIFY(full);
        save(full, "full_screen");
        full->close();
    }

    void thumbnailsOfTheThreeGrids() {
        QTemporaryDir picked;
        QStringList paths;
        // One JPEG per round, numbered 1 to 6 with a hue 50 degrees further each time, so a
        // swapped thumbnail is easy to spot in the grab.
        for (int i = 0; i < 6; ++i) {
            const QString path = picked.filePath(QStringLiteral("foto_%1.jpg").arg(i + 1));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(surveymediasamples::picture("JPEG", QColor::fromHsv(i * 50, 90, 230), QString::number(i + 1), {320, 240}));
            paths << path;
        }
        // These two paths have no file behind them and only bring the video and document marks
        // into the upload grid.
        paths << picked.filePath("keliling atap.mp4") << picked.filePath("laporan.pdf");
        SurveyMediaViewer viewer({.title = QStringLiteral("Kondisi Rangka Atap"), .items = items()});
        viewer.selectItem(4);
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("viewerGridsPage"));
        page->setStyleSheet(QStringLiteral("#viewerGridsPage { background: white; }"));
        auto* column = new QVBoxLayout(page);
        const auto heading = [column](const char* text) { column->addWidget(new QLabel(QString::fromLatin1(text))); };
        heading("Card grid");
        auto* card = new QWidget;
        card->setFixedSize(500, 220);
        auto* cardGrid = new QGridLayout(card);
        cardGrid->setSpacing(5);
        // Filled by row: of the tiles, 0 to 3 form the first row and 4 starts the second.
        for (int i = 0; i < SurveyMediaViewer::kCardTiles; ++i) cardGrid->addWidget(viewer.cardTile(i), i / 4, i % 4);
        column->addWidget(card);
        heading("Edit Content grid");
        auto* edit = new QWidget;
        edit->setFixedSize(500, 250);
        auto* editGrid = new QGridLayout(edit);
        editGrid->setHorizontalSpacing(5);
        editGrid->setVerticalSpacing(2);
        for (int i = 0; i < 8; ++i) editGrid->addWidget(viewer.editTile(i), i / 4, i % 4);
        column->addWidget(edit);
        heading("Upload grid");
        column->addWidget(viewer.uploadGrid(paths));
        column->addStretch();
        // The page refers to tiles of the local viewer and to files in the temporary directory;
        // both last until back() below.
        qb::Navigator::instance().pushPage([page] { return page; });
        save(window, "grids", 1200);
        qb::Navigator::instance().back();
    }
};

QB_TEST(SurveyMediaViewerScreenshots)
#include "survey_media_viewer_screenshots_test.moc"
