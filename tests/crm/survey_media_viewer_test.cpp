// The media viewer an editable survey card owns: its selection and notes, the thumbnails of the
// card grid, the Edit Content grid and the upload grid, "Image Preview" with its strip, the video
// and document dialogs, and the one player per card. Pictures come from a fake back end in PNG,
// JPEG, WebP and TIFF, with one answering 404.
#include "crm_fixture.h"
#include "demo_media.h"
#include "fake_backend.h"
#include "datalayers/models/crm/building_detail.h"
#include "datalayers/models/crm/other_detail.h"
#include "fake_player.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/image/full_screen_picture.h"
#include "infrastructure/component/atom/image/network_picture.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/atom/video/video_view.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/survey_media_viewer.h"
#include "platform/desktop.h"
#include "platform/main_window.h"
#include "platform/navigator.h"
#include "report_test_host.h"
#include "settle.h"
#include "survey_media_samples.h"
#include "test_registry.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct ViewerDesktop : qb::Desktop {
    // One log for both kinds of call. Files get a "file:" prefix, so a test can tell openFile()
    // from openUrl().
    QStringList opened;
    // Reports success for each address, so a refused one has to be stopped by the viewer before it
    // gets here.
    bool openUrl(const QUrl& url) override {
        opened << url.toString();
        return true;
    }
    bool openFile(const QString& path) override {
        opened << QStringLiteral("file:") + path;
        return true;
    }
};

// Ends in a slash, because the tests append bare file names to it.
const QString kViewerCdn = QStringLiteral("https://cdn.demo.quorbit.test/survey/");

// Three pictures (the second without description), a video and a document.
QList<SurveyMediaItem> viewerFixtureItems(const QString& base = kViewerCdn) {
    // Tests refer to these by index: 0 to 2 are the pictures, 3 the clip, 4 the PDF. The
    // upper-case extension at 1 still has to count as a picture.
    return {{base + "atap.png", QStringLiteral("Atap sisi utara")},
            {base + "IMG_01.JPEG", std::nullopt},
            {base + "meter.tiff", QStringLiteral("Panel meter")},
            {base + "clip.mp4", std::nullopt},
            {base + "report.pdf", std::nullopt}};
}

// Numbered from 0, so a count of 9 ends with foto_8.jpg. None has a description.
QList<SurveyMediaItem> viewerManyItems(int count) {
    QList<SurveyMediaItem> out;
    for (int i = 0; i < count; ++i) out.append({kViewerCdn + QStringLiteral("foto_%1.jpg").arg(i), std::nullopt});
    return out;
}

// Searches only the topmost route, so it gives null when no preview is on top.
MediaPreview* viewerOpenPreview() {
    QWidget* top = qb::Navigator::instance().currentWidget();
    return top ? top->findChild<MediaPreview*>() : nullptr;
}

}  // namespace

class SurveyMediaViewerTest : public QObject {
    Q_OBJECT
    qb::MainWindow* window = nullptr;
    // Lives through all tests, so init() clears its log.
    ViewerDesktop desktop;
    // New for each test, so made() and alive() count only the players of that test.
    FakePlayers* players = nullptr;
    // Handed to each viewer by viewer(); records the downloads it is asked for.
    ReportTestHost* host = nullptr;

    // Builds a viewer around the current host. The unique_ptr lets a test destroy the viewer early
    // with reset() and look at what is left.
    std::unique_ptr<SurveyMediaViewer> viewer(QList<SurveyMediaItem> items = viewerFixtureItems(), bool others = false,
                                              std::optional<QString> notes = std::nullopt) {
        return std::make_unique<SurveyMediaViewer>(SurveyMediaViewer::Options{.title = QStringLiteral("Panel Meter"),
                                                                              .items = std::move(items),
                                                                              .notes = std::move(notes),
                                                                              .othersMode = others,
                                                                              .host = host});
    }
    // Searches the pages and the overlay alike, so it finds a dialog's widgets too. A picture in
    // its own full-screen window is not among them.
    QWidget* find(const char* name) const { return window->findChild<QWidget*>(QString::fromLatin1(name)); }
    // The home page alone counts 1, an open preview or dialog makes it 2.
    int depth() const { return qb::Navigator::instance().depth(); }
    // Dismisses a dialog by a click near the barrier's corner, away from the dialog itself. A
    // missing barrier fails the test but returns only from this helper.
    void clickOutside() {
        QWidget* barrier = find("dialogBarrier");
        QVERIFY(barrier);
        QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(3, 3));
    }
    // A widget shown inside the main window, so clicks and paints reach it as they do on a page.
    QWidget* onPage(QWidget* w) {
        auto* page = qb::Navigator::instance().currentWidget();
        w->setParent(page);
        w->move(10, 10);
        w->show();
        return w;
    }

private slots:
    void initTestCase() {
        crmfixture::installRoutes();
        window = new qb::MainWindow;
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->resize(1200, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // From here on an opened document ends up in the log instead of starting a program.
        qb::Desktop::setInstance(&desktop);
    }
    void cleanupTestCase() {
        // The desktop is a member of this object, so the global pointer to it is withdrawn first.
        qb::Desktop::setInstance(nullptr);
        qb::Navigator::instance().reset();
        qb::Navigator::instance().attach(nullptr, nullptr);
        delete window;
    }
    void init() {
        // Leaves just the home page, which gives each test the same starting depth of 1.
        qb::Navigator::instance().offAllNamed(QStringLiteral("/home"));
        desktop.opened.clear();
        players = new FakePlayers;
        host = new ReportTestHost;
    }
    // Pages and dialogs are closed before the host and the players are deleted. Full-screen
    // pictures are windows of their own that the navigator does not close, so any a test left open
    // are closed by name.
    void cleanup() {
        qb::Navigator::instance().offAllNamed(QStringLiteral("/home"));
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"fullScreenPicture") w->close();
        delete host;
        delete players;
    }

    // ---- selection ----

    void startValuesAndNoHighlightBeforeASelection() {
        // The list is longer than 100 so that an item exists at index 100, the value selectedIndex
        // starts with.
        auto v = viewer(viewerManyItems(120));
        QCOMPARE(v->selectedMedia()(), QString());
        // The start value has a capital N in "Notes"; once something without a description is
        // selected, the text is "No notes". The notes view is empty until then.
        QCOMPARE(v->selectedNotes()(), QString("No Notes"));
        QCOMPARE(v->selectedIndex()(), 100);
        QCOMPARE(v->notesViewText(), QString());
        // Parent of the tiles. Declared after the viewer, so the tiles are destroyed before it.
        QWidget grid;
        for (int i = 0; i < 100; ++i) QVERIFY2(!v->editTile(i, &grid)->isSelected(), qPrintable(QString::number(i)));
        for (int i = 0; i < SurveyMediaViewer::kCardTiles; ++i) QVERIFY(!v->cardTile(i, &grid)->isSelected());
        // Selecting the 101st item lights its tile, and only it.
        MediaTile* hundred = v->editTile(100, &grid);
        v->selectItem(100);
        QVERIFY(hundred->isSelected());
        // Selecting a picture makes no player.
        QCOMPARE(players->made(), 0);
    }

    void notesOfASelection_data() {
        QTest::addColumn<bool>("others");
        // A null string in this column stands for a card without notes.
        QTest::addColumn<QString>("cardNotes");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        QTest::newRow("picture with a description") << false << QString() << 0 << "Atap sisi utara";
        QTest::newRow("picture without one") << false << QString() << 1 << "No notes";
        QTest::newRow("a video has none") << false << QString() << 3 << "No notes";
        QTest::newRow("Others: the card's notes") << true << "Kabel melewati atap" << 0 << "Kabel melewati atap";
        QTest::newRow("Others: the card's notes for any item") << true << "Kabel melewati atap" << 4 << "Kabel melewati atap";
        // The text "null" counts as no notes and gives the same fallback as a picture without a
        // description.
        QTest::newRow("Others: null") << true << "null" << 2 << "No notes";
    }
    void notesOfASelection() {
        QFETCH(bool, others);
        QFETCH(QString, cardNotes);
        QFETCH(int, index);
        QFETCH(QString, expected);
        // Tests isNull(), not isEmpty(): only a null string becomes nullopt, while an empty one
        // would be passed on as notes.
        auto v = viewer(viewerFixtureItems(), others, cardNotes.isNull() ? std::nullopt : std::optional(cardNotes));
        v->selectItem(index);
        QCOMPARE(v->selectedMedia()(), viewerFixtureItems()[index].url);
        QCOMPARE(v->selectedNotes()(), expected);
        QCOMPARE(v->selectedIndex()(), index);
        // The same text has to show up in the selection value, in the notes view's text and in the
        // widget itself.
        QCOMPARE(v->notesViewText(), expected);
        QCOMPARE(v->notesView()->text(), expected);
    }

    void previewFromTheThirdCardTile() {
        auto v = viewer();
        QWidget* grid = onPage(new QWidget);
        grid->resize(400, 200);
        MediaTile* third = v->cardTile(2, grid);
        // No layout manages the tile, so it needs a geometry before it can be clicked.
        third->setGeometry(0, 0, 100, 100);
        QTest::mouseClick(third, Qt::LeftButton);
        MediaPreview* preview = viewerOpenPreview();
        QVERIFY(preview);
        // One click does both: it selects item 2 and opens the preview on it, so tile, strip and
        // notes all point to the same item.
        QCOMPARE(v->selectedIndex()(), 2);
        QCOMPARE(v->selectedNotes()(), QString("Panel meter"));
        QVERIFY(third->isSelected());
        const QList<MediaTile*> strip = preview->strip()->tiles();
        QCOMPARE(strip.size(), 5);
        for (int i = 0; i < strip.size(); ++i) QCOMPARE(strip[i]->isSelected(), i == 2);
        QCOMPARE(preview->findChild<QLabel*>("mediaPreviewHeading")->text(), QString("Panel Meter"));
        QCOMPARE(preview->mainView()->objectName(), QString("mediaPreviewPictureCard"));
        QCOMPARE(preview->mainView()->size(), QSize(500, 200));
        // The preview shows the notes in a field that cannot be edited.
        auto* notes = preview->findChild<InputVeltaroText*>("cardPreviewNotesField");
        QVERIFY(notes && notes->isReadOnly());
        QCOMPARE(notes->text(), QString("Panel meter"));
    }

    // A tap in the "Image Preview" strip selects as every selection does: the dialog's notes field
    // and the card's notes follow the picture.
    void aStripTapBringsItsNotes_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("expected");
        QTest::newRow("to a picture with a description") << 0 << 2 << "Panel meter";
        QTest::newRow("to a picture without one") << 2 << 1 << "No notes";
        QTest::newRow("back to the first") << 1 << 0 << "Atap sisi utara";
    }
    void aStripTapBringsItsNotes() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, expected);
        auto v = viewer();
        // The preview opens on a different item than the one tapped, so the values checked below
        // can only come from the tap.
        v->openPreview(from);
        MediaPreview* preview = viewerOpenPreview();
        QVERIFY(preview);
        QTest::mouseClick(preview->strip()->tiles()[to], Qt::LeftButton);
        QCOMPARE(v->selectedIndex()(), to);
        QCOMPARE(v->selectedMedia()(), viewerFixtureItems()[to].url);
        QCOMPARE(v->selectedNotes()(), expected);
        QCOMPARE(v->notesViewText(), expected);
        auto* notes = preview->findChild<InputVeltaroText*>("cardPreviewNotesField");
        QVERIFY(notes);
        QCOMPARE(notes->text(), expected);
    }

    void eighthCardTileIsVeiledAndNeverHighlighted() {
        auto v = viewer(viewerManyItems(9));
        QWidget grid;
        MediaTile* eighth = v->cardTile(7, &grid);
        MediaTile* seventh = v->cardTile(6, &grid);
        // Nine items on eight tiles leave one out of sight, hence +1. With exactly eight there is
        // no veil, and eight items on five tiles give 8 - 5 = +3.
        QCOMPARE(eighth->veilText(), QString("+1"));
        QCOMPARE(seventh->veilText(), QString());
        v->selectItem(7);
        // The selection does move to index 7, but this tile does not show it; the seventh tile
        // does react to its own.
        QVERIFY(!eighth->isSelected());
        v->selectItem(6);
        QVERIFY(seventh->isSelected());
        auto exact = viewer(viewerManyItems(8));
        QCOMPARE(exact->cardTile(7, &grid)->veilText(), QString());
        // A grid of five tiles (the calculation's attachments) veils its fifth.
        auto five = viewer(viewerManyItems(8));
        QCOMPARE(five->cardTile(4, &grid, 5)->veilText(), QString("+3"));
    }

    // ---- the strip and the player ----

    void stripVideoThenPicture() {
        auto v = viewer();
        const int route = v->openPreview(0);
        MediaPreview* preview = viewerOpenPreview();
        QVERIFY(preview);
        // Opening on a picture makes no player; the first video does.
        QCOMPARE(players->made(), 0);
        QTest::mouseClick(preview->strip()->tiles()[3], Qt::LeftButton);
        QCOMPARE(preview->mainView()->objectName(), QString("mediaPreviewVideo"));
        // The view draws the viewer's own player rather than making another.
        QCOMPARE(qobject_cast<VideoView*>(preview->mainView())->player(), v->controllerPlayer());
        FakePlayer* p = players->last();
        QVERIFY(p);
        QCOMPARE(p->commands, QStringList({"open " + kViewerCdn + "clip.mp4", "play"}));
        QVERIFY(!p->isPaused());
        // Moves the position away from zero, so that the 0.0 below proves a restart.
        p->advance(12);
        // A picture takes its place; the player pauses and loads nothing.
        QTest::mouseClick(preview->strip()->tiles()[1], Qt::LeftButton);
        QCOMPARE(preview->mainView()->objectName(), QString("mediaPreviewPictureCard"));
        QCOMPARE(p->commands.last(), QString("pause"));
        QVERIFY(p->isPaused());
        // The video again starts from its beginning.
        QTest::mouseClick(preview->strip()->tiles()[3], Qt::LeftButton);
        // The log holds open, play and pause by now, entries 0 to 2, so mid(3) is what the second
        // start added.
        QCOMPARE(p->commands.mid(3), QStringList({"open " + kViewerCdn + "clip.mp4", "play"}));
        QCOMPARE(p->position(), 0.0);
        // A document pauses it too; closing the preview leaves it paused.
        QTest::mouseClick(preview->strip()->tiles()[4], Qt::LeftButton);
        QCOMPARE(preview->mainView()->objectName(), QString("mediaPreviewDocument"));
        QVERIFY(p->isPaused());
        QVERIFY(qb::Navigator::instance().popRoute(route));
        // Two starts of the video were served by a single player.
        QCOMPARE(players->made(), 1);
    }

    void theArrowsTakeNoTap() {
        // Thirty tiles give the strip room to scroll, so an arrow that moved it would be noticed.
        auto v = viewer(viewerManyItems(30));
        v->openPreview(0);
        MediaPreview* preview = viewerOpenPreview();
        QScrollBar* bar = preview->strip()->scrollArea()->horizontalScrollBar();
        QWidget* back = preview->findChild<QWidget*>("mediaStripBack");
        QWidget* next = preview->findChild<QWidget*>("mediaStripNext");
        QVERIFY(back && next);
        // Both arrows are clicked at both ends of the bar. After each click the scroll value, the
        // selection and the depth have to be unchanged, which also shows that the click did not
        // reach a tile or close the preview.
        for (int end : {bar->minimum(), bar->maximum()}) {
            bar->setValue(end);
            for (QWidget* arrow : {back, next}) {
                QTest::mouseClick(arrow, Qt::LeftButton);
                QCOMPARE(bar->value(), end);
                QCOMPARE(v->selectedIndex()(), 0);
                QCOMPARE(depth(), 2);
            }
        }
    }

    void closingTheVideoDialogPauses() {
        auto v = viewer();
        QWidget* grid = onPage(new QWidget);
        MediaTile* tile = v->editTile(3, grid);
        tile->setGeometry(0, 0, 120, 120);
        // The thumbnail and the tile around it react differently: the thumbnail opens the dialog,
        // the rim selects.
        auto* thumb = tile->findChild<QWidget*>("mediaTileThumbnail");
        QVERIFY(thumb);
        QTest::mouseClick(thumb, Qt::LeftButton);
        auto* view = qobject_cast<VideoView*>(find("mediaVideoDialogView"));
        QVERIFY(view);
        QCOMPARE(view->size(), QSize(450, 450));
        QCOMPARE(view->player(), v->controllerPlayer());
        QCOMPARE(players->last()->commands, QStringList({"open " + kViewerCdn + "clip.mp4", "play"}));
        // The thumbnail's own tap does not select.
        QCOMPARE(v->selectedIndex()(), 100);
        // The media address follows the opened video although the index stays at its start value,
        // so the two can differ.
        QCOMPARE(v->selectedMedia()(), kViewerCdn + "clip.mp4");
        clickOutside();
        QCOMPARE(depth(), 1);
        QVERIFY(players->last()->isPaused());
        // The rim of the tile selects it.
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(v->selectedIndex()(), 3);
        QVERIFY(tile->isSelected());
        // The dialog and the later selection of the same video share one player.
        QCOMPARE(players->made(), 1);
    }

    void aPickedVideoPlaysInTheDialog() {
        QTemporaryDir dir;
        const QString path = dir.filePath("keliling atap.mp4");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(demomedia::video());
        // Closed before use, so the clip is complete on disk.
        f.close();
        auto v = viewer();
        QWidget* tile = onPage(v->uploadTile(path));
        auto* mark = tile->findChild<QWidget*>("mediaUploadVideo");
        QVERIFY(mark);
        QTest::mouseClick(mark, Qt::LeftButton);
        QVERIFY(find("mediaVideoDialogView"));
        // A picked file goes to the player through openLocal with its plain path, space included,
        // whereas a stored one goes through open.
        QCOMPARE(players->last()->commands, QStringList({"openLocal " + path, "play"}));
        QCOMPARE(v->selectedMedia()(), path);
        clickOutside();
        QVERIFY(players->last()->isPaused());
    }

    void aPickedPictureDecodesAtFiftyAndOpensFullScreen() {
        QTemporaryDir dir;
        const QString path = dir.filePath("rangka.jpg");
        QVERIFY(QImage::fromData(surveymediasamples::picture("PNG", Qt::green)).save(path, "JPEG"));
        auto v = viewer();
        // Only the first of the three files exists; document and video get their marks without
        // one.
        QScrollArea* grid = v->uploadGrid({path, dir.filePath("b.pdf"), dir.filePath("c.mov")});
        onPage(grid);
        QCOMPARE(grid->size(), QSize(500, 150));
        QWidget* picture = grid->findChild<QWidget*>("mediaUploadPicture");
        QVERIFY(picture);
        QCOMPARE(picture->size(), QSize(50, 50));
        QVERIFY(grid->findChild<QWidget*>("mediaUploadDocument") && grid->findChild<QWidget*>("mediaUploadVideo"));
        const QList<QWidget*> tiles = grid->findChildren<QWidget*>("mediaUploadTile");
        QCOMPARE(tiles.size(), 3);
        QCOMPARE(tiles[0]->width(), tiles[0]->height());
        // Decoded off the UI thread, its shorter side at the size it is drawn.
        QTRY_VERIFY(picture->property("decodedSide").toInt() > 0);
        // The limit is 50 times the pixel ratio plus one for rounding: 51 at ratio 1, 101 at ratio
        // 2. A ratio below 1 is treated as 1.
        QVERIFY(picture->property("decodedSide").toInt() <= 50 * qMax<qreal>(1, picture->devicePixelRatioF()) + 1);
        // The rest of the tile takes no tap.
        QTest::mouseClick(tiles[0], Qt::LeftButton, {}, QPoint(1, 1));
        QCOMPARE(depth(), 1);
        QTest::mouseClick(picture, Qt::LeftButton);
        QWidget* full = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"fullScreenPicture" && w->isVisible()) full = w;
        // Left open on purpose of the check only; cleanup() closes it.
        QVERIFY(full);
    }

    // The tile deleted while its picture decodes: the decode ends on nothing.
    void aDecodeEndingAfterItsTileWentWritesNothing() {
        QTemporaryDir dir;
        const QString path = dir.filePath("rangka.jpg");
        QVERIFY(QImage::fromData(surveymediasamples::picture("PNG", Qt::green)).save(path, "JPEG"));
        auto v = viewer();
        QWidget* tile = onPage(v->uploadTile(path));
        // A QPointer turns null when its widget is destroyed, which is how the test sees below
        // that the picture went with its tile.
        QPointer<QWidget> picture = tile->findChild<QWidget*>("mediaUploadPicture");
        QVERIFY(picture);
        // Painted now, so the decode starts; its end can only come back through the event loop.
        picture->repaint();
        delete tile;
        QVERIFY(!picture);
        // Settled: the worker has ended and its end has been delivered.
        QVERIFY(qbtest::settle());
    }

    // ---- failure displays ----

    void aMissingPictureShowsItsFailureDisplay_data() {
        // The index the preview is opened from; inStrip names the icon expected in the strip, and
        // an empty name means that no such icon may be there.
        QTest::addColumn<int>("openedFrom");
        QTest::addColumn<QString>("inStrip");
        QTest::newRow("tile 1") << 0 << "imageLoadFailedIcon";
        QTest::newRow("tile 7") << 6 << "imageLoadFailedIcon";
        QTest::newRow("tile 8") << 7 << "";
    }
    void aMissingPictureShowsItsFailureDisplay() {
        QFETCH(int, openedFrom);
        QFETCH(QString, inStrip);
        FakeBackend backend;
        // The clip and the PDF are made here; the pictures are the samples' four formats.
        surveymediasamples::serve(backend, demomedia::video(), demomedia::pdf("Laporan Survey", "Panel meter dan rangka atap"));
        QVERIFY(backend.start());
        const QString base = backend.baseUrl() + "media/";
        // The 404 first, so the strip shows it at once.
        QList<SurveyMediaItem> items{{base + "missing.jpg", std::nullopt}};
        // Seven more after the missing one make eight items, so that index 7 of the last row
        // exists. Entries 1 to 4 are the four picture formats.
        for (const char* n : {"atap.png", "IMG_01.JPEG", "panel.webp", "meter.tiff", "clip.mp4", "report.pdf", "atap.png"})
            items.append({base + n, std::nullopt});
        auto v = viewer(items);
        QWidget* grid = onPage(new QWidget);
        grid->resize(600, 200);
        QList<MediaTile*> card, edit;
        for (int i = 0; i < 5; ++i) {
            // Card tiles in the upper row, edit tiles of the same items below, so both kinds are
            // checked against one set of loads.
            card << v->cardTile(i, grid);
            card.last()->setGeometry(i * 110, 0, 100, 90);
            edit << v->editTile(i, grid);
            edit.last()->setGeometry(i * 110, 100, 100, 90);
        }
        for (MediaTile* t : {card[0], edit[0]}) {
            // Loading is asynchronous. The placeholder is looked up only after the state has
            // turned to Failed.
            QTRY_COMPARE(t->picture()->state(), ImageLoadState::Failed);
            QVERIFY(t->findChild<QWidget*>("imageLoadErrorPlaceholder"));
            QCOMPARE(t->findChild<QLabel*>("imageLoadErrorText")->text(), QString("Failed to load image"));
        }
        // The four formats decode.
        for (int i = 1; i < 5; ++i) {
            QTRY_COMPARE(card[i]->picture()->state(), ImageLoadState::Completed);
            QVERIFY2(card[i]->picture()->hasPicture(), qPrintable(items[i].url));
            // All four formats have to come out at the same size, so a format that decodes wrongly
            // is noticed.
            QCOMPARE(card[i]->picture()->pictureSize(), QSize(160, 120));
        }
        v->openPreview(openedFrom);
        MediaPreview* preview = viewerOpenPreview();
        MediaTile* failed = preview->strip()->tiles().first();
        QTRY_COMPARE(failed->picture()->state(), ImageLoadState::Failed);
        // Opened from tile 1 or 7 the strip shows its icon, from tile 8 it does not. The
        // placeholder of the card and edit tiles is absent from the strip in each case.
        QCOMPARE(failed->findChild<QWidget*>("imageLoadFailedIcon") != nullptr, inStrip == u"imageLoadFailedIcon");
        QVERIFY(!failed->findChild<QWidget*>("imageLoadErrorPlaceholder"));
    }

    // ---- documents ----

    void openDocumentFromTheDialogs_data() {
        // "<dir>" is replaced by the temporary directory at run time, as its path is not known
        // here. An empty expected value means that nothing may be opened.
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("picked");
        QTest::addColumn<QString>("expected");
        QTest::newRow("stored") << "https://h/docs/report.pdf" << false << "https://h/docs/report.pdf";
        QTest::newRow("stored, other kind") << "https://h/docs/data.zip" << false << "https://h/docs/data.zip";
        // The name ends in .pdf, yet the address is not opened: of the stored addresses in these
        // rows only the https ones reach the desktop.
        QTest::newRow("stored file: address") << "file:///etc/passwd.pdf" << false << "";
        QTest::newRow("stored other scheme") << "ftp://h/report.pdf" << false << "";
        QTest::newRow("picked") << "<dir>/laporan 1.pdf" << true << "file:<dir>/laporan 1.pdf";
        QTest::newRow("picked, missing") << "<dir>/gone.pdf" << true << "";
    }
    void openDocumentFromTheDialogs() {
        QFETCH(QString, target);
        QFETCH(bool, picked);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        // Creates the one file that exists; gone.pdf is left out for the missing row.
        QFile f(dir.filePath("laporan 1.pdf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        target.replace("<dir>", dir.path());
        expected.replace("<dir>", dir.path());
        auto v = viewer({{target, std::nullopt}});
        QWidget* page = onPage(new QWidget);
        QWidget* thumb = nullptr;
        // A picked path is shown by an upload tile, a stored address by an edit tile; both lead to
        // the same dialog with its Open button.
        if (picked) {
            thumb = v->uploadTile(target, page)->findChild<QWidget*>("mediaUploadDocument");
        } else {
            MediaTile* tile = v->editTile(0, page);
            tile->setGeometry(0, 0, 120, 120);
            thumb = tile->findChild<QWidget*>("mediaTileThumbnail");
        }
        QVERIFY(thumb);
        thumb->show();
        QTest::mouseClick(thumb, Qt::LeftButton);
        auto* open = qobject_cast<KitButton*>(find("mediaOpenDocument"));
        QVERIFY(open);
        QCOMPARE(open->height(), 30);
        QCOMPARE(v->selectedMedia()(), target);
        // Set up before the click that causes the message. QTest fails the test if an ignored
        // message does not come, so this also checks that the refusal is logged.
        if (expected.isEmpty()) QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Could not launch |File does not exist."));
        QTest::mouseClick(open, Qt::LeftButton);
        // Compares the whole log, so a second call or one through the wrong function fails as
        // well.
        QCOMPARE(desktop.opened, expected.isEmpty() ? QStringList() : QStringList{expected});
        QCOMPARE(players->made(), 0);
        clickOutside();
        QCOMPARE(depth(), 1);
    }

    void saveDocumentHandsTheOneUrlToTheHost() {
        auto v = viewer();
        v->openPreview(4);
        auto* save = viewerOpenPreview()->findChild<KitButton*>("mediaPreviewSaveDocument");
        QVERIFY(save);
        QTest::mouseClick(save, Qt::LeftButton);
        // One request holding one address: only the document shown is downloaded, not the whole
        // card.
        QCOMPARE(host->downloads, QList<QStringList>{{kViewerCdn + "report.pdf"}});
        auto* open = viewerOpenPreview()->findChild<KitButton*>("mediaPreviewOpenDocument");
        QTest::mouseClick(open, Qt::LeftButton);
        // Open goes to the desktop and Save to the host, each with the same address.
        QCOMPARE(desktop.opened, QStringList{kViewerCdn + "report.pdf"});
    }

    // ---- owners ----

    void everyViewerHasItsOwnPlayer() {
        auto a = viewer();
        auto b = viewer();
        a->selectItem(3);
        b->selectItem(3);
        // Each viewer makes its player when it first selects a video.
        QCOMPARE(players->made(), 2);
        QVERIFY(a->controllerPlayer() != b->controllerPlayer());
        // Reused for every later video of the card.
        qb::Player* first = a->controllerPlayer();
        a->openVideoDialog(kViewerCdn + "clip.mp4");
        QCOMPARE(a->controllerPlayer(), first);
        clickOutside();
        QCOMPARE(players->made(), 2);
        // The player goes with its viewer: of the two alive, one is left here and none after the
        // second reset.
        b.reset();
        QCOMPARE(players->alive(), 1);
        a.reset();
        QCOMPARE(players->alive(), 0);
    }

    void recordsBecomeItems() {
        crm::building_detail::Image pic;
        pic.image = kViewerCdn + "a.jpg";
        pic.desc = QStringLiteral("Sisi barat");
        crm::other_detail::FileElement file;
        file.file = kViewerCdn + "b.pdf";
        // A picture record brings its description along; a file record gives an item without one,
        // as checked at the end.
        const QList<SurveyMediaItem> pictures = SurveyMediaItem::fromPictures({pic});
        QCOMPARE(pictures.first().url, kViewerCdn + "a.jpg");
        QCOMPARE(pictures.first().desc, std::optional<QString>("Sisi barat"));
        const QList<SurveyMediaItem> files = SurveyMediaItem::fromFiles({file});
        QCOMPARE(SurveyMediaItem::urlsOf(files), QStringList{kViewerCdn + "b.pdf"});
        QVERIFY(!files.first().desc);
    }
};

QB_TEST(SurveyMediaViewerTest)
#include "survey_media_viewer_test.moc"
