// The stage media viewer and the read-only stage pictures panel: the panel state with its one
// player, the grid's tiles with "+N", the viewer's preview, strip, "Date" and "Description", the
// document buttons and the full-screen view. Pictures come from a fake back end.
#include "crm_fixture.h"
#include "demo_media.h"
#include "fake_backend.h"
#include "fake_player.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/image/full_screen_picture.h"
#include "infrastructure/component/atom/image/zoomable_picture.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/molekul/crm/view/project/atom/stage_media_viewer.h"
#include "infrastructure/component/molekul/crm/view/project/projectreport/atom/project_image_report.h"
#include "platform/alerts.h"
#include "platform/desktop.h"
#include "platform/main_window.h"
#include "platform/navigator.h"
#include "survey_media_samples.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

// Nothing reaches the real system: each call is noted and reported as done, so a test can compare
// exactly what the code under test asked for. Both open calls write to the same list, and a path
// gets the prefix "file:", which tells openFile() from openUrl().
struct StageViewerDesktop : qb::Desktop {
    QStringList opened;
    int folderAsked = 0;
    bool openUrl(const QUrl& url) override {
        opened << url.toString();
        return true;
    }
    bool openFile(const QString& path) override {
        opened << QStringLiteral("file:") + path;
        return true;
    }
    // The null string stands for a dialog the user cancelled, which the second half of
    // saveDocument() depends on. The counter shows that the folder was asked for at all.
    QString pickFolder(QWidget*, const QString&) override {
        ++folderAsked;
        return {};
    }
};

// Serves tests that need an address as text, for tile counts or an opened document. Tests that
// wait for a picture to load build the address with media() instead.
const QString kStageCdn = QStringLiteral("https://cdn.demo.quorbit.test/project/");

// Ids count from 1 and file names from 0, so a count of 2 gives "1" with foto_0.jpg and "2" with
// foto_1.jpg. Description and date stay unset, and a count of 0 gives an empty list.
QList<StageMediaItem> stageManyItems(int count) {
    QList<StageMediaItem> out;
    for (int i = 0; i < count; ++i)
        out.append({.id = QString::number(i + 1), .url = kStageCdn + QStringLiteral("foto_%1.jpg").arg(i)});
    return out;
}

// A panel's list that the test replaces as a controller's reload would.
struct StageList {
    qb::RxList<StageMediaItem> list;
    // The reader captures this and reads the list afresh at each call, so after assign() it
    // returns the new items. The StageList has to be alive whenever the reader is called.
    StagePictures pictures() {
        return {list.signal(), [this] { return list(); }};
    }
};

// An open viewer is found under this widget; with none open it is the blank page that init()
// pushed, or a null pointer when there is no page.
QWidget* stageTopWidget() { return qb::Navigator::instance().currentWidget(); }

// Doubles as the check whether a viewer is open. Tests poll it after a click on the close button,
// because the dialog may leave the navigator later than the click returns.
MediaPreview* stageOpenViewer() {
    QWidget* top = stageTopWidget();
    return top ? top->findChild<MediaPreview*>() : nullptr;
}

}  // namespace

// The window, the back end and the desktop live for the whole run, while the page and the players
// are made anew around each test by init() and cleanup(). A typical test fills a StageList, puts
// panel() on the current page, clicks a tile to open the viewer, and then compares the panel's
// state with the widgets that inViewer() finds by object name.
class StageMediaViewerTest : public QObject {
    Q_OBJECT
    qb::MainWindow* window = nullptr;
    StageViewerDesktop desktop;
    FakePlayers* players = nullptr;
    FakeBackend* backend = nullptr;

    // Needs a started back end, so it is for use after initTestCase(). "missing.jpg" becomes the
    // address whose requests the back end lists under "/media/missing.jpg".
    QString media(const char* name) const { return backend->baseUrl() + "media/" + name; }
    // A picture, one without notes or date, one with empty notes, a video and a document.
    QList<StageMediaItem> fixtureItems() const {
        // Tests pick these by position: 0 to 2 are pictures, 3 is the video and 4 the document, so
        // a new item belongs at the end. Item 12 has no description at all while item 13 has an
        // empty one, and the two must show differently.
        return {{.id = "11", .url = media("atap.png"), .desc = QStringLiteral("Panel terpasang"), .date = QStringLiteral("2024-01-05")},
                {.id = "12", .url = media("IMG_01.JPEG")},
                {.id = "13", .url = media("panel.webp"), .desc = QString(), .date = QStringLiteral("2024-01-06T01:00:00+07:00")},
                {.id = "14", .url = media("clip.mp4"), .date = QStringLiteral("x")},
                {.id = "15", .url = media("report.pdf"), .desc = QStringLiteral("Berita acara")}};
    }
    // The panel is a child of the current page and goes away with it, unless a test deletes it
    // earlier. Call it before a viewer is opened, or the panel would land inside the dialog.
    ProjectImageReport* panel(StageList& l, bool showDate = true, std::optional<QString> hint = std::nullopt,
                              const QString& title = QStringLiteral("Shipping")) {
        auto* p = new ProjectImageReport({.pictures = l.pictures(), .category = "Logistic", .title = title, .showDate = showDate,
                                          .hint = std::move(hint)},
                                         stageTopWidget());
        // Size and visibility come before the return because the tests send mouse clicks to tiles
        // and use their rectangles.
        p->resize(900, 420);
        p->show();
        return p;
    }
    // Gives null when the name is absent or belongs to another type, so the same helper also
    // proves that a widget is not there.
    template <class T = QWidget>
    T* inViewer(const char* name) const {
        QWidget* top = stageTopWidget();
        return top ? top->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }
    // The hint sits on an inner editor rather than on the field itself, so the children are
    // searched for a non-empty "placeholderText" property, which Qt's line and text editors both
    // have. An empty result means that no child carries a hint.
    static QString fieldHint(InputVeltaroText* field) {
        for (auto* w : field->findChildren<QWidget*>()) {
            const QVariant hint = w->property("placeholderText");
            if (hint.isValid() && !hint.toString().isEmpty()) return hint.toString();
        }
        return {};
    }

private slots:
    void initTestCase() {
        crmfixture::installRoutes();
        // Owned by this test object through its parent, so cleanupTestCase() has nothing to
        // delete.
        backend = new FakeBackend(this);
        surveymediasamples::serve(*backend, demomedia::video(), demomedia::pdf("Berita", "Acara"));
        QVERIFY(backend->start());
        window = new qb::MainWindow;
        // The navigator must know the window's pages and overlay before init() pushes the first
        // page.
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->resize(1400, 900);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        qb::Desktop::setInstance(&desktop);
    }
    void cleanupTestCase() {
        // The desktop is a member of this object, so the global pointer is cleared before it can
        // outlive it. For the same reason the navigator is reset and detached from pages and
        // overlay before the window that owns them is deleted.
        qb::Desktop::setInstance(nullptr);
        qb::Navigator::instance().reset();
        qb::Navigator::instance().attach(nullptr, nullptr);
        delete window;
    }
    void init() {
        qb::Navigator::instance().offAllNamed(QStringLiteral("/home"));
        // This empty page is what panel() takes as its parent, which gives each test a page with
        // no widgets left from the one before.
        qb::Navigator::instance().pushPage([] { return new QWidget; });
        desktop.opened.clear();
        desktop.folderAsked = 0;
        players = new FakePlayers;
    }
    void cleanup() {
        qb::Navigator::instance().offAllNamed(QStringLiteral("/home"));
        // The full-screen picture is a top-level window and not part of a page, so it is closed by
        // name. The row that drags 80 pixels ends with one still open, and the next test that
        // searches the top-level widgets must not find it visible.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"fullScreenPicture") w->close();
        // Goes last, after the pages and viewers that may still use a player have been told to
        // leave.
        delete players;
    }

    // ---- the grid ----

    void tilesByCount_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("tiles");
        QTest::addColumn<QString>("veil");
        QTest::newRow("0") << 0 << 0 << "";
        QTest::newRow("1") << 1 << 1 << "";
        QTest::newRow("4") << 4 << 4 << "";
        QTest::newRow("6") << 6 << 6 << "";
        // The grid stops at six tiles and the veil counts the rest: 7 - 6 gives "+1" and 10 - 6
        // gives "+4". Exactly six items need no veil.
        QTest::newRow("7") << 7 << 6 << "+1";
        QTest::newRow("10") << 10 << 6 << "+4";
    }
    void tilesByCount() {
        QFETCH(int, count);
        QFETCH(int, tiles);
        QFETCH(QString, veil);
        StageList l;
        l.list.assign(stageManyItems(count));
        ProjectImageReport* p = panel(l);
        QCOMPARE(p->tiles().size(), qsizetype(tiles));
        // The veil may appear on index 5 alone. With fewer than six tiles the loop never gets
        // there, so every tile must be free of it.
        for (int i = 0; i < tiles; ++i) QCOMPARE(p->tiles()[i]->veilText(), i == 5 ? veil : QString());
        // Compares existence with emptiness, so the label must be missing as soon as there is one
        // item, not just hidden.
        QCOMPARE(p->findChild<QLabel*>("cardMediaEmptyText") != nullptr, count == 0);
        // Below six there is no sixth tile to click, and the rest of the test does not apply.
        if (tiles < 6) return;
        // The sixth tile, veil and all, opens the viewer on its own item with every item in the strip.
        QTest::mouseClick(p->tiles()[5], Qt::LeftButton, {}, p->tiles()[5]->rect().center());
        MediaPreview* viewer = stageOpenViewer();
        QVERIFY(viewer);
        // With ten items the click on "+4" selects index 5, the picture under the veil, and not
        // index 6, the first one the grid leaves out.
        QCOMPARE(p->state()->selectedIndex()(), 5);
        QCOMPARE(viewer->strip()->tiles().size(), qsizetype(count));
        QVERIFY(viewer->strip()->tiles()[5]->isSelected());
    }

    // ---- the selection ----

    void selection_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("date");
        QTest::newRow("notes and a date") << 0 << "Panel terpasang" << "05 January 2024";
        QTest::newRow("no desc, no date") << 1 << "No Notes" << "";
        // 01:00 on 6 January at +07:00 is 18:00 on 5 January in UTC, and the UTC day is shown. The
        // empty description stays empty and is not replaced by "No Notes".
        QTest::newRow("empty desc, a date with an offset") << 2 << "" << "05 January 2024";
        // This item is the video, whose date is "x". A date that cannot be read gives an empty
        // field, not the raw text.
        QTest::newRow("an unreadable date") << 3 << "No Notes" << "";
    }
    void selection() {
        QFETCH(int, index);
        QFETCH(QString, notes);
        QFETCH(QString, date);
        StageList l;
        l.list.assign(fixtureItems());
        ProjectImageReport* p = panel(l);
        // Before a tile is chosen the state already answers with the fallback text, and the card
        // under the grid shows the same.
        QCOMPARE(p->state()->selectedNotes()(), QString("No Notes"));
        QCOMPARE(p->findChild<LinesLabel*>("cardNotes")->property("fullText").toString(), QString("No Notes"));
        QTest::mouseClick(p->tiles()[index], Qt::LeftButton);
        QVERIFY(stageOpenViewer());
        StageMediaState* s = p->state();
        QCOMPARE(s->selectedIndex()(), index);
        QCOMPARE(s->selectedUrl()(), fixtureItems()[index].url);
        QCOMPARE(s->selectedNotes()(), notes);
        // One state feeds the viewer and the panel, so the same notes and date are compared in
        // three places: the state's own text controllers, the viewer's fields and the panel behind
        // it.
        QCOMPARE(s->selectedNotesField()->text(), notes);
        QCOMPARE(s->selectedDate()->text(), date);
        auto* description = inViewer<InputVeltaroText>("mediaViewerDescription");
        QVERIFY(description && description->isReadOnly());
        QCOMPARE(description->text(), notes);
        // The hint has to be set whatever the text is. An item without a description has "No
        // Notes" as its text, while an empty description leaves a blank field in which this hint
        // is what can be read.
        QCOMPARE(fieldHint(description), QString("No Notes"));
        auto* viewerDate = inViewer<InputVeltaroText>("mediaViewerDate");
        QVERIFY(viewerDate);
        QCOMPARE(viewerDate->text(), date);
        QCOMPARE(fieldHint(viewerDate), QString("No Date"));
        QCOMPARE(p->findChild<InputVeltaroText*>("stageDate")->text(), date);
        QCOMPARE(p->findChild<LinesLabel*>("cardNotes")->property("fullText").toString(), notes);

        // Closed, the selection stays: the tile grey, the card's notes.
        inViewer<QAbstractButton>("dialogHeadingClose")->click();
        QTRY_VERIFY(!stageOpenViewer());
        QVERIFY(p->tiles()[index]->isSelected());
        QCOMPARE(p->findChild<LinesLabel*>("cardNotes")->property("fullText").toString(), notes);
        // Goes through the whole grid, so a second tile left selected fails as well as a missing
        // selection.
        for (int i = 0; i < p->tiles().size(); ++i) QCOMPARE(p->tiles()[i]->isSelected(), i == index);
    }

    // With showDate off the date field is gone from the panel and from the viewer too. The
    // description is looked up last to show that the search really ran inside an open viewer,
    // since a missing date alone would also be true of a closed one.
    void timelinePanelHasNoDate() {
        StageList l;
        l.list.assign(fixtureItems());
        ProjectImageReport* p = panel(l, false, std::nullopt, QStringLiteral("Project Timeline Implementation"));
        QVERIFY(!p->findChild<InputVeltaroText*>("stageDate"));
        QTest::mouseClick(p->tiles()[0], Qt::LeftButton);
        QVERIFY(stageOpenViewer());
        QVERIFY(!inViewer("mediaViewerDate"));
        QVERIFY(inViewer("mediaViewerDescription"));
    }

    // A strip tap selects in place; the arrows take none; a tap outside leaves the dialog.
    void stripArrowsAndOutside() {
        StageList l;
        l.list.assign(fixtureItems());
        ProjectImageReport* p = panel(l);
        QTest::mouseClick(p->tiles()[0], Qt::LeftButton);
        MediaPreview* viewer = stageOpenViewer();
        QVERIFY(viewer);
        // Taken with the viewer already open, so closing it would lower the depth and a second
        // dialog would raise it.
        const int depth = qb::Navigator::instance().depth();
        QCOMPARE(viewer->mainView()->objectName(), QString("mediaPreviewPictureCard"));
        QTest::mouseClick(viewer->strip()->tiles()[4], Qt::LeftButton);
        QCOMPARE(p->state()->selectedIndex()(), 4);
        // The viewer is looked up again on each try and the check waits, so it also holds if the
        // main view is swapped after the click returns.
        QTRY_COMPARE(stageOpenViewer()->mainView()->objectName(), QString("mediaPreviewDocument"));
        QCOMPARE(inViewer<InputVeltaroText>("mediaViewerDescription")->text(), QString("Berita acara"));
        // From index 4, the last item, a working back arrow would go to 3. Both arrows are clicked
        // and the selection must stay at 4.
        for (const char* arrow : {"mediaStripBack", "mediaStripNext"}) {
            QWidget* a = inViewer(arrow);
            QVERIFY(a);
            QTest::mouseClick(a, Qt::LeftButton);
            QCOMPARE(p->state()->selectedIndex()(), 4);
        }
        // The point (3, 3) is in the corner of the barrier, away from the dialog. The click is
        // made only if a barrier is found.
        if (QWidget* barrier = inViewer("dialogBarrier")) QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(qb::Navigator::instance().depth(), depth);
        QVERIFY(stageOpenViewer());
    }

    // ---- the preview ----

    // The viewer's picture is the zoomable view on the address; one that fails says so and loads
    // again on a tap.
    void failedPictureLoadsAgainOnATap() {
        StageList l;
        l.list.assign({{.id = "1", .url = media("missing.jpg")}});
        ProjectImageReport* p = panel(l);
        QTest::mouseClick(p->tiles()[0], Qt::LeftButton);
        auto* inViewerPicture = inViewer<ZoomablePicture>("mediaPreviewPicture");
        QVERIFY(inViewerPicture);
        QCOMPARE(inViewerPicture->url(), media("missing.jpg"));
        QTRY_VERIFY_WITH_TIMEOUT(inViewerPicture->hasFailed(), 5000);
        // The viewer is closed before the second half, which follows a single picture view of its
        // own and counts requests to the same address.
        qb::Navigator::instance().back();

        ZoomablePicture view;
        view.resize(300, 200);
        view.show();
        view.setUrl(media("missing.jpg"), QString());
        QVERIFY(view.isLoading());
        QTRY_VERIFY_WITH_TIMEOUT(view.hasFailed(), 5000);
        // Earlier loads have already asked for this address, so the test counts from here. One
        // more request after the tap shows that the picture was fetched again, once, rather than
        // the old failure shown anew.
        const qsizetype before = backend->requestsTo("/media/missing.jpg").size();
        QTest::mouseClick(&view, Qt::LeftButton, {}, {150, 100});
        // Checked with no wait: the tap itself must put the view back into loading, or the wait
        // for hasFailed() below would pass on the old failure.
        QVERIFY(view.isLoading());
        QTRY_VERIFY_WITH_TIMEOUT(view.hasFailed(), 5000);
        QCOMPARE(backend->requestsTo("/media/missing.jpg").size(), before + 1);
    }

    void pictureZoomsElastically() {
        StageList l;
        l.list.assign({{.id = "1", .url = media("atap.png")}});
        ProjectImageReport* p = panel(l);
        QTest::mouseClick(p->tiles()[0], Qt::LeftButton);
        auto* zoom = inViewer<ZoomablePicture>("mediaPreviewPicture");
        QVERIFY(zoom);
        // The zoom calls are made on a loaded picture, so the test waits for it first.
        QTRY_VERIFY_WITH_TIMEOUT(zoom->hasPicture(), 5000);
        QCOMPARE(zoom->zoom(), 1.0);
        // A stretch to 10 is held at kElasticMax, and settle() then brings it back to kMaxZoom.
        // The same goes at the lower end, where 0.1 stops at kElasticMin and settles at kMinZoom.
        // No wait follows settle(), so zoom() must report the final value at once.
        zoom->stretchTo(10, zoom->rect().center());
        QCOMPARE(zoom->zoom(), ZoomablePicture::kElasticMax);
        zoom->settle();
        QCOMPARE(zoom->zoom(), ZoomablePicture::kMaxZoom);
        zoom->stretchTo(0.1, zoom->rect().center());
        QCOMPARE(zoom->zoom(), ZoomablePicture::kElasticMin);
        zoom->settle();
        QCOMPARE(zoom->zoom(), ZoomablePicture::kMinZoom);
    }

    void fullScreenClosesAfterADragOf100_data() {
        QTest::addColumn<int>("drag");
        QTest::addColumn<bool>("closes");
        // The two rows lie 20 pixels on either side of the limit of 100. The limit itself is not
        // tried.
        QTest::newRow("120 closes") << 120 << true;
        QTest::newRow("80 springs back") << 80 << false;
    }
    void fullScreenClosesAfterADragOf100() {
        QFETCH(int, drag);
        QFETCH(bool, closes);
        StageList l;
        l.list.assign({{.id = "1", .url = media("atap.png")}});
        ProjectImageReport* p = panel(l);
        QTest::mouseClick(p->tiles()[0], Qt::LeftButton);
        auto* zoom = inViewer<ZoomablePicture>("mediaPreviewPicture");
        // The tap that opens the full screen is sent after the picture has loaded, since it is the
        // loaded picture that is being enlarged.
        QTRY_VERIFY_WITH_TIMEOUT(zoom->hasPicture(), 5000);
        QTest::mouseClick(zoom, Qt::LeftButton, {}, zoom->rect().center());
        FullScreenPicture* full = nullptr;
        // It is a window of its own, so inViewer() is no use here. The visibility check passes
        // over one that was closed but not yet deleted.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"fullScreenPicture" && w->isVisible()) full = qobject_cast<FullScreenPicture*>(w);
        QVERIFY(full);
        // Closing may delete the window, and the guarded pointer turns null then. The check below
        // accepts either a deleted or a hidden window.
        QPointer<FullScreenPicture> guard(full);
        QTest::mousePress(full, Qt::LeftButton, {}, {200, 200});
        // The drag is straight down: from y 200 to 320 in the first row and to 280 in the second.
        QTest::mouseMove(full, {200, 200 + drag});
        QTest::mouseRelease(full, Qt::LeftButton, {}, {200, 200 + drag});
        if (closes) {
            QTRY_VERIFY(!guard || !guard->isVisible());
        } else {
            QVERIFY(guard && guard->isVisible());
            // The window may need time to slide back after the release, so the offset is polled
            // until it is 0.
            QTRY_COMPARE(guard->offset(), 0);
        }
    }

    // ---- the player ----

    void playerByMode_data() {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QStringList>("afterVideo");
        // These are the first words of the commands the fake player receives. Both modes open the
        // video, and the mode decides whether it then plays or waits.
        QTest::newRow("read-only plays") << false << QStringList{"open", "play"};
        QTest::newRow("editable waits paused at its start") << true << QStringList{"open", "pause"};
    }
    void playerByMode() {
        QFETCH(bool, editable);
        QFETCH(QStringList, afterVideo);
        StageMediaState state(editable ? StageMediaState::Mode::Editable : StageMediaState::Mode::ReadOnly, fixtureItems());
        state.selectMediaItem(0);
        // Selecting a picture makes no player. The first one appears when the video at index 3 is
        // shown.
        QCOMPARE(players->made(), 0);
        MediaViewerDialog::open(3, {.title = "Shipping", .state = &state});
        QCOMPARE(players->made(), 1);
        FakePlayer* player = players->last();
        QStringList kinds;
        // A command may carry an argument after a space, so "open" plus an address is cut down to
        // "open" before the comparison.
        for (const QString& c : player->commands) kinds << c.section(u' ', 0, 0);
        QCOMPARE(kinds, afterVideo);
        QVERIFY(player->commands.first().endsWith("clip.mp4"));
        QCOMPARE(player->position(), 0.0);
        QCOMPARE(inViewer("mediaPreviewVideo") != nullptr, true);
        // A picture after a playing video pauses it and loads nothing.
        if (!editable) {
            player->commands.clear();
            QTest::mouseClick(stageOpenViewer()->strip()->tiles()[0], Qt::LeftButton);
            QCOMPARE(player->commands, QStringList{"pause"});
            // Back to the video, so that it is playing again when the viewer closes and the close
            // has something to pause.
            QTest::mouseClick(stageOpenViewer()->strip()->tiles()[3], Qt::LeftButton);
        }
        // Closing the viewer pauses.
        player->commands.clear();
        inViewer<QAbstractButton>("dialogHeadingClose")->click();
        QTRY_VERIFY(!stageOpenViewer());
        // The editable player has been paused since it opened, so closing sends it nothing. The
        // playing one gets exactly one pause.
        QCOMPARE(player->commands, editable ? QStringList{} : QStringList{"pause"});
        QVERIFY(player->isPaused());
        // The count is still 1 after going to a picture and back: the state reuses its player
        // instead of making another.
        QCOMPARE(players->made(), 1);
    }

    void replacingThePicturesReleasesThePlayer() {
        StageList l;
        l.list.assign(fixtureItems());
        ProjectImageReport* p = panel(l);
        QTest::mouseClick(p->tiles()[3], Qt::LeftButton);
        QCOMPARE(players->alive(), 1);
        inViewer<QAbstractButton>("dialogHeadingClose")->click();
        QTRY_VERIFY(!stageOpenViewer());
        QPointer<StageMediaState> old(p->state());
        // Replacing five items with two makes the panel build a fresh state. The old state and its
        // player are checked with no wait, so both must be gone by the time assign() returns.
        l.list.assign(fixtureItems().mid(0, 2));
        QCOMPARE(players->alive(), 0);
        QVERIFY(!old);
        QCOMPARE(p->state()->selectedNotes()(), QString("No Notes"));
        QCOMPARE(p->state()->selectedIndex()(), StageMediaState::kNoSelection);
        QCOMPARE(p->tiles().size(), 2);
        for (MediaTile* t : p->tiles()) QVERIFY(!t->isSelected());
        QCOMPARE(p->findChild<LinesLabel*>("cardNotes")->property("fullText").toString(), QString("No Notes"));
        // A viewer still open keeps its state; the player goes at once.
        QTest::mouseClick(p->tiles()[0], Qt::LeftButton);
        QPointer<StageMediaState> shown(p->state());
        l.list.assign(fixtureItems());
        QVERIFY(shown);
        // The open viewer still works on the two items it was opened with, although the panel
        // behind it already has five. Its state may be deleted only after the dialog has closed,
        // which the QTRY below waits for.
        QTest::mouseClick(stageOpenViewer()->strip()->tiles()[1], Qt::LeftButton);
        QCOMPARE(shown->selectedIndex()(), 1);
        inViewer<QAbstractButton>("dialogHeadingClose")->click();
        QTRY_VERIFY(!shown);
        delete p;
    }

    // ---- the document ----

    void openDocument_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("https") << kStageCdn + "berita_acara.pdf" << QStringList{kStageCdn + "berita_acara.pdf"};
        // The ending is that of a document, so the viewer still offers its buttons, but the click
        // must hand nothing to the desktop because of the "file:" scheme.
        QTest::newRow("file:") << "file:///etc/passwd.pdf" << QStringList{};
    }
    void openDocument() {
        QFETCH(QString, url);
        QFETCH(QStringList, opened);
        StageMediaState state(StageMediaState::Mode::ReadOnly, {{.id = "1", .url = url}});
        MediaViewerDialog::open(0, {.title = "Shipping", .state = &state});
        auto* open = inViewer<ElevatedVeltaroButton>("mediaOpenDocument");
        QVERIFY(open && inViewer("mediaSaveDocument"));
        open->click();
        QCOMPARE(desktop.opened, opened);
    }

    void saveDocument() {
        StageMediaState state(StageMediaState::Mode::ReadOnly, fixtureItems());
        QList<QStringList> saved;
        // A host that passes a save function takes over the saving. The button then calls it with
        // a list holding the one selected address.
        MediaViewerDialog::open(4, {.title = "Shipping", .state = &state, .save = [&saved](QWidget*, const QStringList& urls) {
                                        saved << urls;
                                    }});
        inViewer<ElevatedVeltaroButton>("mediaSaveDocument")->click();
        QCOMPARE(saved, QList<QStringList>{{media("report.pdf")}});
        // Without a host the routine itself runs: a cancelled folder says so.
        qb::Navigator::instance().back();
        // The spy is made before the second dialog, so an alert sent right after the click is
        // counted too.
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        MediaViewerDialog::open(4, {.title = "Shipping", .state = &state});
        inViewer<ElevatedVeltaroButton>("mediaSaveDocument")->click();
        QTRY_COMPARE_WITH_TIMEOUT(desktop.folderAsked, 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(int(alerts.count()), 1, 5000);
        // The second argument of the signal is the message text.
        QCOMPARE(alerts.first().at(1).toString(), QString("File selection canceled by user."));
    }

    // ---- the read-only panel ----

    // A controller's stage list: its pictures as items, its replacement a fresh state.
    void readsAControllersStageList() {
        qb::RxList<CrmPicture> list;
        // The description is a loosely typed value, so the items below try a text, a null and a
        // number.
        const auto cover = [this](const char* id, const char* file, qb::Any desc, std::optional<QString> date) {
            CrmPicture c;
            c.id = QString::fromLatin1(id);
            c.image = media(file);
            c.desc = std::move(desc);
            c.date = std::move(date);
            c.createdBy = QStringLiteral("u-1");
            return c;
        };
        list.assign({cover("31", "atap.png", "Truk tiba", QStringLiteral("2024-01-05")), cover("32", "clip.mp4", nullptr, std::nullopt),
                     cover("33", "report.pdf", 7, std::nullopt)});
        auto* p = new ProjectImageReport({.pictures = stagePictures(list), .title = "Arrival"}, stageTopWidget());
        const QList<StageMediaItem> items = p->state()->items();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0].id, QString("31"));
        QCOMPARE(items[0].url, media("atap.png"));
        QCOMPARE(items[0].desc, std::optional<QString>("Truk tiba"));
        QCOMPARE(items[0].date, std::optional<QString>("2024-01-05"));
        QCOMPARE(items[0].createdBy, QString("u-1"));
        // A null description becomes an unset one, which shows as "No Notes", while the number 7
        // turns into the text "7".
        QVERIFY(!items[1].desc);
        QCOMPARE(items[2].desc, std::optional<QString>("7"));
        p->state()->selectMediaItem(0);
        QCOMPARE(p->findChild<LinesLabel*>("cardNotes")->property("fullText").toString(), QString("Truk tiba"));
        // The panel follows the controller's list: after assign() there is one tile, and the notes
        // of the picture selected before are gone from the card.
        list.assign({cover("34", "panel.webp", nullptr, std::nullopt)});
        QCOMPARE(p->tiles().size(), 1);
        QCOMPARE(p->state()->items().first().id, QString("34"));
        QCOMPARE(p->findChild<LinesLabel*>("cardNotes")->property("fullText").toString(), QString("No Notes"));
        delete p;
    }

    void emptyLogisticSection() {
        StageList l;
        ProjectImageReport* p = panel(l, true, QStringLiteral("Foto bukti saat pengiriman"));
        QVERIFY(p->findChild<QLabel*>("cardMediaEmptyIcon"));
        // The trailing space is part of the expected text.
        QCOMPARE(p->findChild<QLabel*>("cardMediaEmptyText")->text(), QString("There are no uploaded pictures at the moment "));
        auto* date = p->findChild<InputVeltaroText*>("stageDate");
        QVERIFY(date && date->isReadOnly());
        // With no pictures the date field is still there, read-only and blank, and its hint says
        // "No Date".
        QCOMPARE(date->text(), QString());
        QCOMPARE(fieldHint(date), QString("No Date"));
        QCOMPARE(p->findChild<LinesLabel*>("cardDescription")->property("fullText").toString(), QString("Foto bukti saat pengiriman"));
        QVERIFY(p->findChild<QLabel*>("cardDescriptionIcon"));
        QCOMPARE(p->findChild<QLabel*>("stagePanelTitle")->text(), QString("Shipping"));
    }

    // Whoever looks, the panel offers nothing that uploads, edits, removes or saves.
    void noControlThatChangesAnything() {
        StageList l;
        // Ten items fill the grid and bring up the veil, so the search covers a panel at its
        // fullest.
        l.list.assign(stageManyItems(10));
        ProjectImageReport* p = panel(l, true, QStringLiteral("Foto bukti saat pengiriman"));
        // This also means that the tiles themselves are not buttons, although they take clicks.
        QVERIFY(p->findChildren<QAbstractButton*>().isEmpty());
        QVERIFY(p->findChildren<ElevatedVeltaroButton*>().isEmpty());
        for (QLabel* label : p->findChildren<QLabel*>())
            for (const char* text : {"Upload Picture", "Edit Content", "Save"}) QVERIFY(label->text() != QLatin1String(text));
        for (InputVeltaroText* field : p->findChildren<InputVeltaroText*>()) QVERIFY(field->isReadOnly());
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file.
QB_TEST(StageMediaViewerTest)
#include "stage_media_viewer_test.moc"
