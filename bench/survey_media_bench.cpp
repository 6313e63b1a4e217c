// The survey media viewer at volume: the upload grid over 2,000 picked local pictures and the
// preview's strip over 2,000 stored items (half of them pictures served by the fake back end,
// the rest videos and documents). For each: the time to build and show it, the time to scroll to
// its end, the longest stall of the UI thread while the thumbnails in view arrive, and the
// resident memory it adds; against a bare QListView of 2,000 text rows built and scrolled in the
// same run, so the figures are ratios.
#include "building_report_test_host.h"
#include "fake_backend.h"
#include "fake_player.h"
#include "infrastructure/component/atom/image/network_picture.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_picture_other_image_report_view.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/cardsubcategory/card_sub_category.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/cardsubcategory/card_sub_category_dialogs.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/survey_media_viewer.h"
#include "infrastructure/component/molekul/crm/view/project/atom/edit_content_dialog.h"
#include "infrastructure/component/molekul/crm/view/project/atom/project_image.h"
#include "infrastructure/component/molekul/crm/view/project/atom/stage_media_viewer.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "platform/image_cache.h"
#include "survey_media_samples.h"

#include "bare_list_view.h"
#include "resident_memory.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

constexpr int kItems = 2000;

// Runs the event loop until `done` holds (or 20 s pass); returns the longest gap between two
// turns of a zero-interval timer, i.e. the longest the UI thread was busy in one go.
double longestStallMs(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed(), worst = 0;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        worst = std::max(worst, now - last);
        last = now;
    });
    tick.start();
    const QDeadlineTimer deadline(20000);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return double(worst) / 1e6;
}

struct Figures {
    double showMs = 1e18, scrollMs = 1e18, stallMs = 1e18;
    long kb = 0;
    void keep(double show, double scroll, double stall, long added) {
        showMs = std::min(showMs, show);
        scrollMs = std::min(scrollMs, scroll);
        stallMs = std::min(stallMs, stall);
        kb = std::max(kb, added);
    }
};

QByteArray samplePicture(const char* format, int n) {
    return surveymediasamples::picture(format, QColor::fromHsv((n * 37) % 360, 90, 230), QString::number(n), {320, 240});
}

// A bare list view of the same count: built and shown, then scrolled to its end.
void bareList(Figures& f, std::size_t& sink) {
    QStringList texts;
    for (int i = 0; i < kItems; ++i) texts << QStringLiteral("foto_%1.jpg").arg(i);
    const double total = buildBareList(texts, QSize(500, 150), sink);
    f.keep(total, 0, 0, 0);
}

void uploadGrid(const QStringList& paths, Figures& f, std::size_t& sink) {
    const long before = residentKb();
    SurveyMediaViewer viewer({.title = QStringLiteral("Upload")});
    QElapsedTimer t;
    t.start();
    std::unique_ptr<QScrollArea> grid(viewer.uploadGrid(paths));
    grid->show();
    sink += grid->grab().width();
    const double show = double(t.nsecsElapsed()) / 1e6;
    const auto pictures = grid->widget()->findChildren<QWidget*>(QStringLiteral("mediaUploadPicture"));
    const auto visibleDecoded = [&] {
        const QRect seen(grid->widget()->mapFrom(grid->viewport(), QPoint(0, 0)), grid->viewport()->size());
        for (QWidget* p : pictures)
            if (p->parentWidget()->geometry().intersects(seen) && p->property("decodedSide").toInt() == 0) return false;
        return true;
    };
    const double firstStall = longestStallMs(visibleDecoded);
    t.restart();
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    sink += grid->grab().width();
    const double scroll = double(t.nsecsElapsed()) / 1e6;
    const double stall = std::max(firstStall, longestStallMs(visibleDecoded));
    f.keep(show, scroll, stall, residentKb() - before);
}

// Shows a preview made since `t` started and measures its strip: shown, scrolled to its end, the
// longest stall while the thumbnails in view arrive.
void stripFigures(MediaPreview& preview, QElapsedTimer& t, long before, Figures& f, std::size_t& sink) {
    preview.show();
    sink += preview.grab().width();
    const double show = double(t.nsecsElapsed()) / 1e6;
    QScrollArea* scroll = preview.strip()->scrollArea();
    const auto visibleLoaded = [&] {
        const QRect seen(scroll->widget()->mapFrom(scroll->viewport(), QPoint(0, 0)), scroll->viewport()->size());
        for (MediaTile* tile : preview.strip()->tiles())
            if (tile->geometry().intersects(seen) && tile->picture() &&
                (!tile->isLoaded() || tile->picture()->state() == ImageLoadState::Loading))
                return false;
        return true;
    };
    const double firstStall = longestStallMs(visibleLoaded);
    t.restart();
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
    sink += preview.grab().width();
    const double scrolled = double(t.nsecsElapsed()) / 1e6;
    const double stall = std::max(firstStall, longestStallMs(visibleLoaded));
    f.keep(show, scrolled, stall, residentKb() - before);
}

void strip(const QStringList& urls, Figures& f, std::size_t& sink) {
    // Each round fetches anew, as a preview opened on another card would.
    qb::ImageCache::instance().clearAll();
    const long before = residentKb();
    QList<SurveyMediaItem> items;
    for (const QString& u : urls) items.append({u, std::nullopt});
    SurveyMediaViewer viewer({.title = QStringLiteral("Strip"), .items = items});
    viewer.selectItem(1);
    QElapsedTimer t;
    t.start();
    MediaPreview preview({.heading = QStringLiteral("Strip"), .urls = urls, .selection = &viewer});
    stripFigures(preview, t, before, f, sink);
}

// The stage viewer's strip over every item of a section, on the stage preview's look.
void stageStrip(const QStringList& urls, Figures& f, std::size_t& sink) {
    qb::ImageCache::instance().clearAll();
    const long before = residentKb();
    QList<StageMediaItem> items;
    for (int i = 0; i < urls.size(); ++i) items.append({.id = QString::number(i), .url = urls[i]});
    StageMediaState state(StageMediaState::Mode::ReadOnly, items);
    state.selectMediaItem(1);
    QElapsedTimer t;
    t.start();
    MediaPreview preview({.heading = QStringLiteral("Stage"),
                          .urls = urls,
                          .selection = &state,
                          .stage = true,
                          .closeDistance = MediaViewerDialog::kCloseDistance,
                          .stripTile = MediaViewerDialog::kStripTile});
    stripFigures(preview, t, before, f, sink);
}

// Shows `grid` (started at `t`), waits for the thumbnails in view, scrolls to its end.
void measureEditGrid(EditContentGrid& grid, QElapsedTimer& t, long before, Figures& f, std::size_t& sink) {
    grid.resize(480, 230);
    grid.show();
    grid.showVisible();
    sink += grid.grab().width();
    const double show = double(t.nsecsElapsed()) / 1e6;
    const auto visibleLoaded = [&] {
        for (int row = 0; row < grid.contentModel()->rowCount(); ++row) {
            QWidget* cell = grid.cellWidget(row);
            if (!cell || !grid.visualRect(grid.contentModel()->index(row)).intersects(grid.viewport()->rect())) continue;
            for (MediaTile* tile : cell->findChildren<MediaTile*>())
                if (tile->picture() && tile->picture()->state() == ImageLoadState::Loading) return false;
        }
        return true;
    };
    const double firstStall = longestStallMs(visibleLoaded);
    t.restart();
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    grid.showVisible();
    sink += grid.grab().width() + std::size_t(grid.madeCells());
    const double scrolled = double(t.nsecsElapsed()) / 1e6;
    const double stall = std::max(firstStall, longestStallMs(visibleLoaded));
    f.keep(show, scrolled, stall, residentKb() - before);
}

// The Edit Content grid of a card holding every item: the cells in and near view are made, the
// rest only as they scroll in.
void editContentGrid(const QStringList& urls, Figures& f, std::size_t& sink) {
    qb::ImageCache::instance().clearAll();
    const long before = residentKb();
    BuildingReportTestHost host;
    host.stage = QStringLiteral("Survey");
    host.category = QStringLiteral("Outside");
    QList<crm::building_detail::Image> pictures;
    for (int i = 0; i < urls.size(); ++i) {
        crm::building_detail::Image p;
        p.id = QString::number(i);
        p.image = urls[i];
        pictures << p;
    }
    host.pictures[1].assign(pictures);
    CardSubCategory card({.title = QStringLiteral("Sketsa Lokasi"), .pictures = &host.pictures[1], .host = &host});
    QElapsedTimer t;
    t.start();
    EditContentGrid grid(&card);
    measureEditGrid(grid, t, before, f, sink);
}

// The stage pictures panel's Edit Content grid over the same items (the panel's source: its
// state's items, the stage tiles, the delete rule by uploader).
void stagePanelEditContent(const QStringList& urls, Figures& f, std::size_t& sink) {
    qb::ImageCache::instance().clearAll();
    const long before = residentKb();
    CrmController crm;
    crm.shared().userRole = QStringLiteral("Administrator");
    qb::RxList<StageMediaItem> items;
    QList<StageMediaItem> list;
    for (int i = 0; i < urls.size(); ++i) list.append({.id = QString::number(i), .url = urls[i], .createdBy = QStringLiteral("1")});
    items.assign(list);
    ProjectImage panel({.controller = &crm,
                        .pictures = {items.signal(), [&items] { return items(); }},
                        .category = QStringLiteral("Logistic"),
                        .title = QStringLiteral("Shipping")});
    QElapsedTimer t;
    t.start();
    EditContentGrid grid(EditContentDialog::sourceOf(&panel, &panel));
    measureEditGrid(grid, t, before, f, sink);
}

}  // namespace

// Each case is one function; later cases follow at the end.
class SurveyMediaBench : public QObject {
    Q_OBJECT
    FakePlayers players;
    QTemporaryDir dir;
    FakeBackend backend;
    QStringList paths, urls;
    Figures bare;
    std::size_t sink = 0;

private slots:
    void initTestCase() {
        AppTheme::install(*qApp);
        for (int i = 0; i < kItems; ++i) {
            const QString path = dir.filePath(QStringLiteral("picked_%1.jpg").arg(i));
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(samplePicture("JPEG", i));
            paths << path;
        }
        QVERIFY(backend.start());
        for (int i = 0; i < kItems; ++i) {
            if (i % 2 == 0) {
                ScriptedReply r;
                r.body = samplePicture("PNG", i);
                r.contentType = "image/png";
                const QString path = QStringLiteral("/media/foto_%1.png").arg(i);
                backend.on("GET", path, r);
                urls << backend.baseUrl() + path.mid(1);
            } else {
                urls << backend.baseUrl() + (i % 4 == 1 ? QStringLiteral("media/clip_%1.mp4") : QStringLiteral("media/doc_%1.pdf")).arg(i);
            }
        }
    }

    void uploadGridOf2000PickedPictures() {
        Figures grid;
        // Interleaved, best of several, so a busy machine slows both sides alike.
        for (int round = 0; round < 5; ++round) {
            bareList(bare, sink);
            uploadGrid(paths, grid, sink);
        }
        std::printf("bare list view of %d rows: built, shown, scrolled to its end and painted %.1f ms\n", kItems, bare.showMs);
        std::printf("upload grid of %d picked pictures: shown %.1f ms (%.2fx bare), scrolled to its end %.1f ms (%.2fx), "
                    "longest UI stall while thumbnails arrive %.1f ms, resident +%ld kB\n",
                    kItems, grid.showMs, grid.showMs / bare.showMs, grid.scrollMs, grid.scrollMs / bare.showMs, grid.stallMs,
                    grid.kb);
    }

    void previewStripOf2000Items() {
        Figures strips;
        for (int round = 0; round < 5; ++round) {
            bareList(bare, sink);
            strip(urls, strips, sink);
        }
        std::printf("preview strip of %d items (%d pictures): shown %.1f ms (%.2fx bare), scrolled to its end %.1f ms (%.2fx), "
                    "longest UI stall while thumbnails arrive %.1f ms, resident +%ld kB (sink %zu)\n",
                    kItems, kItems / 2, strips.showMs, strips.showMs / bare.showMs, strips.scrollMs, strips.scrollMs / bare.showMs,
                    strips.stallMs, strips.kb, sink);
    }

    void stageViewerStripOf2000Items() {
        Figures strips;
        for (int round = 0; round < 5; ++round) {
            bareList(bare, sink);
            stageStrip(urls, strips, sink);
        }
        std::printf("stage viewer strip of %d items (%d pictures): shown %.1f ms (%.2fx bare), scrolled to its end %.1f ms "
                    "(%.2fx), longest UI stall while thumbnails arrive %.1f ms, resident +%ld kB (sink %zu)\n",
                    kItems, kItems / 2, strips.showMs, strips.showMs / bare.showMs, strips.scrollMs, strips.scrollMs / bare.showMs,
                    strips.stallMs, strips.kb, sink);
    }

    void editContentGridOf2000Items() {
        Figures edits;
        for (int round = 0; round < 5; ++round) {
            bareList(bare, sink);
            editContentGrid(urls, edits, sink);
            QCoreApplication::processEvents();
        }
        std::printf("Edit Content grid of %d items (%d pictures): shown %.1f ms (%.2fx bare), scrolled to its end %.1f ms "
                    "(%.2fx), longest UI stall while thumbnails arrive %.1f ms, resident +%ld kB\n",
                    kItems, kItems / 2, edits.showMs, edits.showMs / bare.showMs, edits.scrollMs, edits.scrollMs / bare.showMs,
                    edits.stallMs, edits.kb);
    }

    void stagePanelEditContentOf2000Items() {
        Figures edits;
        for (int round = 0; round < 5; ++round) {
            bareList(bare, sink);
            stagePanelEditContent(urls, edits, sink);
            QCoreApplication::processEvents();
        }
        std::printf("stage panel Edit Content grid of %d items (%d pictures): shown %.1f ms (%.2fx bare), scrolled to its "
                    "end %.1f ms (%.2fx), longest UI stall while thumbnails arrive %.1f ms, resident +%ld kB\n",
                    kItems, kItems / 2, edits.showMs, edits.showMs / bare.showMs, edits.scrollMs, edits.scrollMs / bare.showMs,
                    edits.stallMs, edits.kb);
    }

    // A building with 500 "Others" subjects of four files each (a served picture, another
    // picture, a video and a document): the page opened and shown, then scrolled to its end.
    void othersPageOf500Subjects() {
        constexpr int kSubjects = 500;
        BuildingReportTestHost host;
        host.stage = QStringLiteral("Offer");
        host.category = QStringLiteral("Others");
        crm::building_detail::BuildingDetail building;
        building.name = QStringLiteral("Gedung Utama");
        host.building = building;
        QList<crm::other_detail::Datum> subjects;
        for (int i = 0; i < kSubjects; ++i) {
            crm::other_detail::Datum d;
            d.id = QString::number(i);
            d.subject = QStringLiteral("Subjek %1").arg(i);
            d.notes = QStringLiteral("Catatan %1").arg(i);
            for (int k = 0; k < 4; ++k) {
                crm::other_detail::FileElement f;
                f.file = k == 2 ? backend.baseUrl() + QStringLiteral("media/clip_%1.mp4").arg(i)
                       : k == 3 ? backend.baseUrl() + QStringLiteral("media/doc_%1.pdf").arg(i)
                                : urls[(2 * (4 * i + k)) % kItems];
                d.files.append(f);
            }
            subjects.append(d);
        }
        host.others.assign(subjects);
        Figures page;
        for (int round = 0; round < 3; ++round) {
            bareList(bare, sink);
            qb::ImageCache::instance().clearAll();
            const long before = residentKb();
            QElapsedTimer t;
            t.start();
            auto view = std::make_unique<SurveyPictureOtherImageReportView>(host, QStringLiteral("Bid Offer"));
            view->resize(1280, 800);
            view->show();
            sink += view->grab().width();
            const double show = double(t.nsecsElapsed()) / 1e6;
            LazyColumn* list = view->list();
            t.restart();
            // Scrolled a screen at a time, as a user would drag to the end; each step paints, and
            // the longest step is the longest the UI thread is held.
            double stall = 0;
            QElapsedTimer step;
            while (list->rows().size() < kSubjects ||
                   list->verticalScrollBar()->value() < list->verticalScrollBar()->maximum()) {
                step.start();
                list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() + list->viewport()->height());
                QCoreApplication::processEvents();
                sink += list->viewport()->grab().width();
                stall = std::max(stall, double(step.nsecsElapsed()) / 1e6);
            }
            const double scrolled = double(t.nsecsElapsed()) / 1e6;
            page.keep(show, scrolled, stall, residentKb() - before);
        }
        std::printf("\"Others\" page of %d subjects with 4 files each: opened %.1f ms (%.2fx bare), scrolled to its end a "
                    "screen at a time %.1f ms (%.2fx), longest scroll step %.1f ms, resident +%ld kB\n",
                    kSubjects, page.showMs, page.showMs / bare.showMs, page.scrollMs, page.scrollMs / bare.showMs, page.stallMs,
                    page.kb);
    }
};

QTEST_MAIN(SurveyMediaBench)
#include "survey_media_bench.moc"
