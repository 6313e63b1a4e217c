// Writes PNGs of the survey report's building pages when QUORBIT_SCREENSHOT_DIR is set (run
// under Xvfb with QT_QPA_PLATFORM=xcb, where the video surface draws through Mesa): the "Others"
// page with a card of nine files, its preview with a picture, the video and a document, the
// PV calculation report with and without data, and the editable cards' media viewer (its
// preview, video and document dialogs, full-screen picture and the three grids' thumbnails).
// Skipped otherwise.
#include "building_report_test_host.h"
#include "crm_fixture.h"
#include "demo_data.h"
#include "demo_media.h"
#include "fake_backend.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/cardsubcategory/card_sub_category_report.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/media/survey_media.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_calculation_report_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_picture_other_image_report_view.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/survey_media_viewer.h"
#include "platform/main_window.h"
#include "platform/navigator.h"
#include "survey_media_samples.h"
#include "test_registry.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Puts the report pages and the media viewer on screen through the navigator, fed by a fake back
// end, and saves a grab of each state. initTestCase() builds the window, back end and host that
// the slots share, and init() skips each slot when no directory is set, so a slot that runs can
// use all three. A slot opens a page or dialog, lets it settle in shoot(), grabs it and closes it
// again, which leaves the empty base page for the next slot. The host keeps what a slot wrote to
// it, so a slot that pushes a report page sets its own category and data first.
crm::building_detail::BuildingDetail building(const QString& status) {
    crm::building_detail::BuildingDetail b;
    b.name = QStringLiteral("Gedung Produksi A");
    b.project.emplace();
    b.project->status = status;
    b.project->leadNo = QStringLiteral("LD-2026-0103");
    b.project->clientName = QStringLiteral("Pabrik Tekstil Sinar Jaya");
    return b;
}

}  // namespace

class SurveyMediaScreenshots : public QObject {
    Q_OBJECT
    QString dir;
    FakeBackend* backend = nullptr;
    // Stays null when no directory is set; cleanupTestCase() reads that as nothing to tear down.
    qb::MainWindow* window = nullptr;
    // The report pages are built from a reference to this host, so it is deleted after the window.
    BuildingReportTestHost* host = nullptr;

    // Needs the back end to exist, which holds for each slot that gets past init(). The parts are
    // joined without a separator, so baseUrl() has to end in a slash.
    QString media(const char* name) const { return backend->baseUrl() + "survey-media/" + name; }
    // Grabs the main window unless another widget is given; a picture in a window of its own has
    // to be passed in. The name "calculation" ends up as survey_media_calculation.png. QVERIFY
    // returns from this helper only, so after a failed save the calling slot is marked failed but
    // runs on.
    void shoot(const QString& name, int settleMs = 700, QWidget* what = nullptr) {
        QTest::qWait(settleMs);  // let the pictures arrive and the video draw before grabbing
        QVERIFY((what ? what : window)->grab().save(QDir(dir).filePath("survey_media_" + name + ".png")));
    }
    // The slots pick these by index: 0 is a picture, 1 the video, 3 the document, and 2 has an
    // address that fails to load. Nine items also leave one more behind the eighth tile, so keep
    // order and count when changing an entry.
    QList<SurveyMediaItem> viewerItems() const {
        return {{media("rangka_atap_utara.png"), QStringLiteral("Rangka atap sisi utara, reng 60 cm")},
                {media("keliling_atap.avi"), std::nullopt},
                {backend->baseUrl() + "media/missing.jpg", std::nullopt},
                {media("laporan_struktur_atap.pdf"), std::nullopt},
                {backend->baseUrl() + "media/panel.webp", QStringLiteral("Panel meter 3 phase")},
                {backend->baseUrl() + "media/meter.tiff", std::nullopt},
                {backend->baseUrl() + "media/IMG_01.JPEG", std::nullopt},
                {media("talang_air.png"), std::nullopt},
                {media("penutup_atap.png"), std::nullopt}};
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        // Leaves back end, window and host null. Each slot is then skipped in init().
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        crmfixture::installRoutes();
        crmfixture::resetApp();
        backend = new FakeBackend(this);
        // Both calls fill the back end before start().
        installSurveyMediaDemo(*backend);
        surveymediasamples::serve(*backend, demomedia::video(), demomedia::pdf("Laporan", "Survey"));
        QVERIFY(backend->start());
        window = new qb::MainWindow;
        // The navigator gets the window's pages and overlay before the first push below.
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->setUpAndShow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // An empty page at the bottom, so that each back() in the slots has a page to return to.
        qb::Navigator::instance().pushPage([] { return new QWidget; });
        host = new BuildingReportTestHost;
        host->stage = QStringLiteral("Proposal");
        host->building = building(QStringLiteral("Lead"));
        crm::DataDetail lead;
        // The address is optional and has to be engaged before its fields are written through the
        // arrow.
        lead.contactAddress.emplace();
        lead.contactAddress->name = QStringLiteral("Pabrik Kaligawe");
        lead.contactAddress->address = QStringLiteral("Jl. Kaligawe Raya Km 5\nSemarang, Jawa Tengah");
        host->lead = lead;
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
    }
    // Also runs when the slots were skipped, hence the null check. The pages go first, then the
    // navigator lets go of the window, and only then is the window deleted.
    void cleanupTestCase() {
        if (!window) return;
        qb::Navigator::instance().reset();
        qb::Navigator::instance().attach(nullptr, nullptr);
        delete window;
        delete host;
    }

    void othersPageAndPreview() {
        crm::other_detail::Datum rich, plain, empty;
        rich.subject = QStringLiteral("Kondisi rangka atap");
        rich.notes = QStringLiteral("Rangka baja ringan, beberapa reng perlu diperkuat sebelum panel dipasang");
        // The position decides what the preview shows below: select(1) is the video and select(3)
        // the PDF.
        for (const char* n : {"rangka_atap_utara.png", "keliling_atap.avi", "rangka_atap_selatan.png", "laporan_struktur_atap.pdf",
                              "sambungan_baja_ringan.png", "talang_air.png", "penutup_atap.png", "daftar_beban_listrik.xlsx",
                              "foto_udara_lokasi.pdf"}) {
            crm::other_detail::FileElement f;
            f.file = media(n);
            rich.files << f;
        }
        plain.subject = QStringLiteral("Panel listrik utama");
        // The four-letter text, not a missing value, so the grab shows what the page makes of it.
        plain.notes = QStringLiteral("null");
        // Takes a copy of the first file and then changes only its address; the rich card keeps
        // its own.
        plain.files = {rich.files[0]};
        plain.files[0].file = media("panel_mdp.png");
        empty.subject = QStringLiteral("Akses tangga ke atap");
        empty.notes = QStringLiteral("Perlu tangga 6 meter");
        host->category = QStringLiteral("Others");
        host->others.assign({rich, plain, empty});
        qb::Navigator::instance().pushPage([this] { return new SurveyPictureOtherImageReportView(*host, "Lead Proposal"); });
        shoot("others_page");
        // The page is made by the factory passed to pushPage(), so the slot fetches it back from
        // the navigator. The cast gives null if another page is on top.
        auto* page = qobject_cast<SurveyPictureOtherImageReportView*>(qb::Navigator::instance().currentWidget());
        QVERIFY(page);
        CardSubCategoryReport* card = page->cards().first();
        // The preview stays open while select() swaps its content. The returned route closes
        // exactly this preview.
        const int route = card->openPreview(0);
        shoot("preview_picture");
        card->select(1);
        // The video gets more than twice the usual wait, as it has to load and draw a frame first.
        shoot("preview_video", 1500);
        card->select(3);
        shoot("preview_document");
        qb::Navigator::instance().popRoute(route);
        // With the preview gone, this shows the page as the selections left it. It had settled
        // earlier, so a short wait is enough.
        shoot("others_page_selected", 200);
        qb::Navigator::instance().back();
    }

    void calculationWithAndWithoutData() {
        host->category = QStringLiteral("Calculation");
        host->hasCalculation = true;
        host->setRoofs({{"550", "10"}, {"550", "8"}, {"1.000", "2"}});
        host->dc.current()->setText(QStringLiteral("65"));
        host->ac.current()->setText(QStringLiteral("25"));
        host->inverter.current()->setText(QStringLiteral("On Grid 12 kW 3 Phase"));
        host->inverterCount.current()->setText(QStringLiteral("1"));
        // Called after the roofs and the text fields are filled, and again below once the roofs
        // are emptied, so the total belongs to the data being grabbed.
        host->calculateTotal();
        QList<crm::calculation_detail::Image> images;
        for (const char* n : {"denah_panel.png", "denah_panel_timur.png", "keliling_atap.avi", "jalur_kabel.png", "perhitungan_pv.pdf",
                              "posisi_inverter.png", "rincian_kabel.xlsx"}) {
            crm::calculation_detail::Image i;
            i.image = media(n);
            images << i;
        }
        host->images.assign(images);
        qb::Navigator::instance().pushPage([this] { return new SurveyCalculationReportView(*host, "Lead Proposal"); });
        shoot("calculation");
        auto* view = qobject_cast<SurveyCalculationReportView*>(qb::Navigator::instance().currentWidget());
        QVERIFY(view);
        // Index 4 is the PDF in the list above.
        const int route = view->openPreview(4);
        shoot("calculation_preview");
        qb::Navigator::instance().popRoute(route);
        qb::Navigator::instance().back();
        // Emptied only after the first page was popped; the second grab comes from a page built
        // anew. The text fields keep their values, as only the flag, the images and the roofs are
        // reset.
        host->hasCalculation = false;
        host->images.clear();
        host->setRoofs({});
        host->calculateTotal();
        qb::Navigator::instance().pushPage([this] { return new SurveyCalculationReportView(*host, "Lead Proposal"); });
        shoot("calculation_no_data");
        qb::Navigator::instance().back();
    }

    void previewAndDialogs() {
        // A local, so each preview and dialog it opens is closed before the slot ends.
        SurveyMediaViewer viewer({.title = QStringLiteral("Kondisi Rangka Atap"), .items = viewerItems()});
        const int route = viewer.openPreview(0);
        shoot("viewer_preview_picture");
        viewer.selectItem(1);
        shoot("viewer_preview_video", 1500);
        viewer.selectItem(3);
        shoot("viewer_preview_document");
        qb::Navigator::instance().popRoute(route);
        // From the eighth tile the strip keeps the picture view's own failure display.
        const int fromEighth = viewer.openPreview(7);
        shoot("viewer_preview_from_eighth_tile");
        qb::Navigator::instance().popRoute(fromEighth);

        viewer.openVideoDialog(viewerItems()[1].url);
        shoot("viewer_video_dialog", 1500);
        qb::Navigator::instance().back();
        // A video whose address answers 404 says so instead of staying black.
        viewer.openVideoDialog(media("hilang.mp4"));
        // The 404 arrives through the event loop, so this polls for up to ten seconds. The label
        // is looked up again on each try and tested for null before isVisible().
        QTRY_VERIFY_WITH_TIMEOUT(qb::Navigator::instance().currentWidget()->findChild<QLabel*>("videoFailed") &&
                                     qb::Navigator::instance().currentWidget()->findChild<QLabel*>("videoFailed")->isVisible(),
                                 10000);
        shoot("viewer_video_404", 300);
        qb::Navigator::instance().back();
        viewer.openDocumentDialog(viewerItems()[3].url);
        shoot("viewer_document_dialog");
        qb::Navigator::instance().back();

        SurveyMediaViewer::openFullScreen(viewerItems()[0].url);
        QWidget* full = nullptr;
        // The full-screen picture is a top-level window, so it is found by name here, grabbed on
        // its own and closed directly instead of with back().
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"fullScreenPicture" && w->isVisible()) full = w;
        QVERIFY(full);
        shoot("viewer_full_screen", 700, full);
        full->close();
    }

    void thumbnailsOfTheThreeGrids() {
        QTemporaryDir picked;
        QStringList paths;
        // Hues run 0, 50 up to 250, so the six pictures differ in colour as well as in number.
        // Each QFile closes at the end of its round, which puts the data on disk before the grid
        // reads it.
        for (int i = 0; i < 6; ++i) {
            const QString path = picked.filePath(QStringLiteral("foto_%1.jpg").arg(i + 1));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(surveymediasamples::picture("JPEG", QColor::fromHsv(i * 50, 90, 230), QString::number(i + 1), {320, 240}));
            paths << path;
        }
        // Only names, with no files behind them; the upload grid needs no content to show a video
        // or document mark.
        paths << picked.filePath("keliling atap.mp4") << picked.filePath("laporan.pdf");
        SurveyMediaViewer viewer({.title = QStringLiteral("Kondisi Rangka Atap"), .items = viewerItems()});
        // Selected before the tiles are built, so the grids are grabbed with a selection in place.
        viewer.selectItem(4);
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("viewerGridsPage"));
        // The name selector keeps the white off the child widgets, which a bare background rule
        // would reach as well.
        page->setStyleSheet(QStringLiteral("#viewerGridsPage { background: white; }"));
        auto* column = new QVBoxLayout(page);
        const auto heading = [column](const char* text) { column->addWidget(new QLabel(QString::fromLatin1(text))); };
        heading("Card grid");
        auto* card = new QWidget;
        card->setFixedSize(500, 220);
        auto* cardGrid = new QGridLayout(card);
        cardGrid->setSpacing(5);
        // Four to a row: tile 5 lands in row 1, column 1.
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
        // Hands over the page built above, not a new one per call.
        qb::Navigator::instance().pushPage([page] { return page; });
        shoot("viewer_grids", 1200);
        qb::Navigator::instance().back();
    }
};

// The class declares Q_OBJECT in a .cpp, so the .moc include has to stay below it.
QB_TEST(SurveyMediaScreenshots)
#include "survey_media_screenshots_test.moc"
