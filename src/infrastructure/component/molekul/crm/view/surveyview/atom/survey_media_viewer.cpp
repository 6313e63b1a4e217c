/*
 * Keeps which medium of a survey is selected and makes the tiles, grids and dialogs that show it.
 * The selection runs through selectItem, which updates the address, the notes and the index
 * together and then passes the address to the player. Card and edit tiles follow the selected
 * index, and their taps lead back to selectItem, the preview or a dialog. Tiles of picked files
 * work from local paths instead, and their pictures are decoded on a worker thread. Tap callbacks
 * that need the viewer hold it through a QPointer, so a tile that outlives it does nothing on a
 * tap.
 */
#include "infrastructure/component/molekul/crm/view/surveyview/atom/survey_media_viewer.h"

#include "datalayers/models/crm/building_detail.h"
#include "datalayers/models/crm/calculation_detail.h"
#include "datalayers/models/crm/other_detail.h"
#include "infrastructure/component/atom/image/full_screen_picture.h"
#include "infrastructure/component/atom/tap/tap_area.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/extentions/is_image_file.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/survey_media_dialogs.h"
#include "platform/open_record.h"
#include "presentation/crm/controllers/proposal_report_host.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// The two texts differ in case: "No Notes" stands until the first selection, "No notes" is what
// selecting an item without notes gives.
const QString kNoNotesYet = QStringLiteral("No Notes");
const QString kNoNotes = QStringLiteral("No notes");
constexpr int kUploadBoxWidth = 500;
constexpr int kUploadBoxHeight = 150;
constexpr int kUploadColumns = 4;
constexpr int kUploadRowGap = 2;
constexpr int kUploadColumnGap = 5;

// A picked picture read at the size it is drawn at, on a worker thread.
QImage viewerDecodeThumbnail(const QString& path, int side) {
    // `side` is the length of the shorter edge, so the result can be cropped to a square without
    // gaps: a 4000 by 3000 picture with side 100 is read as 133 by 100. If the reader cannot tell
    // the size beforehand, the whole picture is read and reduced afterwards. An unreadable file
    // gives a null image.
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (full.isValid()) reader.setScaledSize(full.scaled(side, side, Qt::KeepAspectRatioByExpanding));
    QImage image = reader.read();
    if (image.isNull() || (image.width() <= side && image.height() <= side)) return image;
    // Formats that cannot scale while reading are scaled here, still off the UI thread.
    return image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
}

// The thumbnail of a picked picture: decoded the first time any of it is painted (so a long grid
// reads only what scrolls into view), drawn cropped to its square; a tap runs `onTap`. A decode
// that ends after the tile has gone is dropped.
class LocalThumbnail : public QWidget {
public:
    LocalThumbnail(QString path, std::function<void()> onTap) : path_(std::move(path)), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("mediaUploadPicture"));
        setFixedSize(SurveyMediaViewer::kUploadThumbnail, SurveyMediaViewer::kUploadThumbnail);
        setCursor(Qt::PointingHandCursor);
    }
    // True once the decode has ended, also when it gave no picture; image() is null in that case.
    bool isDecoded() const { return decoded_; }
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent*) override {
        // The first paint starts the decode and draws nothing yet; the update() at the end of
        // start() brings the paint that draws. After a failed decode the tile stays blank and is
        // not read again, since `started_` remains set.
        if (!started_) start();
        if (image_.isNull()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Scaled to cover the tile and centred, so the overflow is cut evenly on both sides: a 133
        // by 100 picture in a 100 square is drawn from x = -16.
        const QSize drawn = image_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRect(QPoint((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), drawn), image_);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Letting go outside the tile cancels the tap.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_();
    }

private:
    QCoro::Task<> start() {
        // Set before the coroutine suspends, so that repaints during the decode do not start
        // another one.
        started_ = true;
        // Taken while the tile surely exists. After the co_await the tile may be gone, so the
        // ticket must be checked before any member is touched.
        const qb::OwnTicket alive = life_.ticket();
        // In device pixels, so the thumbnail stays sharp on a scaled screen: at a ratio of 2 it is
        // decoded at twice the tile's side.
        const int side = int(SurveyMediaViewer::kUploadThumbnail * qMax<qreal>(1, devicePixelRatioF()));
        // Named, not a temporary of the co_await: GCC 12 mishandles those across the suspension.
        QFuture<QImage> decoding = QtConcurrent::run(viewerDecodeThumbnail, path_, side);
        QImage image = co_await decoding;
        if (!alive.lives()) co_return;
        image_ = std::move(image);
        decoded_ = true;
        setProperty("decodedSide", qMin(image_.width(), image_.height()));
        update();
    }

    // Ends with the tile: a decode still running then writes nothing.
    qb::Lifetime life_;
    QString path_;
    std::function<void()> onTap_;
    QImage image_;
    bool started_ = false;
    bool decoded_ = false;
};

// A mark that runs `onTap` on a click.
class TappableMark : public TapArea {
public:
    TappableMark(QLabel* mark, std::function<void()> onTap) : TapArea(std::move(onTap)) {
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        // Lets clicks fall through the label to the TapArea around it, which runs `onTap`.
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        v->addWidget(mark);
    }
};

// Turns records of different models into items through pointers to their members; a null `desc`
// means the model has no description. A record without an address still yields an item, with an
// empty one, so item indexes match record indexes.
template <class Record>
QList<SurveyMediaItem> viewerItemsOf(const QList<Record>& records, std::optional<QString> Record::*address,
                                     std::optional<QString> Record::*desc) {
    QList<SurveyMediaItem> out;
    out.reserve(records.size());
    for (const Record& r : records) out.append({(r.*address).value_or(QString()), desc ? r.*desc : std::nullopt});
    return out;
}

}  // namespace

// ---- SurveyMediaItem ----

QList<SurveyMediaItem> SurveyMediaItem::fromPictures(const QList<crm::building_detail::Image>& pictures) {
    return viewerItemsOf(pictures, &crm::building_detail::Image::image, &crm::building_detail::Image::desc);
}

QList<SurveyMediaItem> SurveyMediaItem::fromAttachments(const QList<crm::calculation_detail::Image>& pictures) {
    return viewerItemsOf(pictures, &crm::calculation_detail::Image::image, &crm::calculation_detail::Image::desc);
}

QList<SurveyMediaItem> SurveyMediaItem::fromFiles(const QList<crm::other_detail::FileElement>& files) {
    // The record type is spelled out because it cannot be deduced from a nullptr passed as the
    // member pointer.
    return viewerItemsOf<crm::other_detail::FileElement>(files, &crm::other_detail::FileElement::file, nullptr);
}

// Keeps order and length, empty addresses included, so an index into the result is also an index
// into the items.
QStringList SurveyMediaItem::urlsOf(const QList<SurveyMediaItem>& items) {
    QStringList out;
    out.reserve(items.size());
    for (const SurveyMediaItem& i : items) out << i.url;
    return out;
}

// ---- SurveyMediaViewer ----

SurveyMediaViewer::SurveyMediaViewer(Options o, QObject* parent)
    : SurveyMediaSelection(kNoSelection, parent), o_(std::move(o)), selectedNotes_(kNoNotesYet),
      notesView_(new TextEditingController({}, this)) {}

SurveyMediaViewer::~SurveyMediaViewer() = default;

QString SurveyMediaViewer::notesViewText() const { return notesView_->text(); }

// Replaces only the list. The selected index, address and notes stay as they are until the next
// selectItem, and tiles already made keep the address they were built with.
void SurveyMediaViewer::setItems(QList<SurveyMediaItem> items) { o_.items = std::move(items); }

// An index outside the list changes nothing: selection, notes and player stay as they were.
void SurveyMediaViewer::selectItem(int index) {
    if (index < 0 || index >= o_.items.size()) return;
    const SurveyMediaItem& item = o_.items[index];
    QString notes;
    // In this mode the items share one note from the options, and the literal text "null" counts
    // as no note. Otherwise each item brings its own description, with an empty one treated as
    // missing.
    if (o_.othersMode) {
        notes = !o_.notes || *o_.notes == u"null" ? kNoNotes : *o_.notes;
    } else {
        notes = item.desc && !item.desc->isEmpty() ? *item.desc : kNoNotes;
    }
    // The index is set after the address and the notes, so a listener on the index already reads
    // the new item's values.
    url().set(item.url);
    selectedNotes_.set(notes);
    selectedIndex().set(index);
    notesView_->setText(notes);
    // Only a video reaches the player; the rest pauses it.
    play(item.url);
}

// The address passed in is ignored; the one stored at `index` is used.
void SurveyMediaViewer::select(int index, const QString&) { selectItem(index); }

MediaTile* SurveyMediaViewer::cardTile(int index, QWidget* parent, int tiles) {
    // An index past the items gives a tile with an empty address instead of reading out of range.
    const QString url = index >= 0 && index < o_.items.size() ? o_.items[index].url : QString();
    QPointer<SurveyMediaViewer> self(this);
    auto* tile = new MediaTile({.url = url,
                                .cacheGroup = surveymedia::kCacheGroup,
                                .failed = MediaTile::Failed::IconAndText,
                                .radius = 10,
                                .onTap =
                                    [self, index] {
                                        if (self) self->openPreview(index);
                                    }},
                               parent);
    tile->setObjectName(QStringLiteral("cardTile%1").arg(index));
    // The last tile tells how many items have no tile: with 12 items and 8 tiles, the tile at
    // index 7 reads "+4". With 8 items or fewer there is no veil.
    if (index == tiles - 1 && o_.items.size() > tiles) tile->setVeil(QStringLiteral("+%1").arg(o_.items.size() - tiles));
    // The last tile never shows the selection.
    const auto shade = [this, tile, index, tiles] { tile->setSelected(index < tiles - 1 && selectedIndex()() == index); };
    selectedIndex().listen(tile, shade);
    // Gives the new tile its state at once, as the selection may have been made before the tile
    // was.
    shade();
    return tile;
}

// The tile has two tap targets: the tile itself selects the item, while the thumbnail opens the
// medium by its kind and leaves the selection alone.
MediaTile* SurveyMediaViewer::editTile(int index, QWidget* parent) {
    const QString url = index >= 0 && index < o_.items.size() ? o_.items[index].url : QString();
    QPointer<SurveyMediaViewer> self(this);
    auto* tile = new MediaTile({.url = url,
                                .cacheGroup = surveymedia::kCacheGroup,
                                .failed = MediaTile::Failed::IconAndText,
                                .radius = 8,
                                .onTap =
                                    [self, index] {
                                        if (self) self->selectItem(index);
                                    },
                                .onThumbnailTap =
                                    [self, url] {
                                        if (!self) return;
                                        switch (mediaKindOf(url)) {
                                        case MediaKind::Picture: openFullScreen(url); break;
                                        case MediaKind::Video: self->openVideoDialog(url); break;
                                        case MediaKind::Document: self->openDocumentDialog(url); break;
                                        }
                                    },
                                .inset = 8},
                               parent);
    tile->setObjectName(QStringLiteral("editTile%1").arg(index));
    const auto shade = [this, tile, index] { tile->setSelected(selectedIndex()() == index); };
    selectedIndex().listen(tile, shade);
    shade();
    return tile;
}

QWidget* SurveyMediaViewer::uploadTile(const QString& path, QWidget* parent, bool allPictures) {
    auto* tile = new QWidget(parent);
    tile->setObjectName(QStringLiteral("mediaUploadTile"));
    auto* v = new QVBoxLayout(tile);
    v->setContentsMargins(0, 0, 0, 0);
    QPointer<SurveyMediaViewer> self(this);
    QWidget* thumb = nullptr;
    // With `allPictures` the kind is not derived from the path, so each file gets a picture
    // thumbnail whatever its name.
    switch (allPictures ? MediaKind::Picture : mediaKindOf(path)) {
    case MediaKind::Picture:
        thumb = new LocalThumbnail(path, [path] { openFullScreen(path, true); });
        break;
    case MediaKind::Video:
        // Unlike the picture's tap, which needs only the path, this one goes through the viewer
        // because the dialog shows the viewer's player.
        thumb = new TappableMark(SurveyMediaDialogs::videoMark(kUploadThumbnail), [self, path] {
            if (self) self->openVideoDialog(path, true);
        });
        thumb->setObjectName(QStringLiteral("mediaUploadVideo"));
        break;
    case MediaKind::Document:
        thumb = new TappableMark(SurveyMediaDialogs::documentMark(kUploadThumbnail), [self, path] {
            if (self) self->openDocumentDialog(path, true);
        });
        thumb->setObjectName(QStringLiteral("mediaUploadDocument"));
        break;
    }
    thumb->setProperty("path", path);
    v->addWidget(thumb, 0, Qt::AlignCenter);
    return tile;
}

QScrollArea* SurveyMediaViewer::uploadGrid(const QStringList& paths, QWidget* parent, bool allPictures) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("mediaUploadGrid"));
    scroll->setFixedSize(kUploadBoxWidth, kUploadBoxHeight);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setWidgetResizable(false);
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("mediaUploadTiles"));
    auto* grid = new QGridLayout(inner);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(kUploadColumnGap);
    grid->setVerticalSpacing(kUploadRowGap);
    // The bar is always shown, so its width is taken off for any number of files. With a bar of
    // 16, the side is (500 - 16 - 3 * 5) / 4 = 117, rounded down, and the four columns fit without
    // horizontal scrolling.
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    const int side = (kUploadBoxWidth - bar - (kUploadColumns - 1) * kUploadColumnGap) / kUploadColumns;
    for (int i = 0; i < paths.size(); ++i) {
        QWidget* tile = uploadTile(paths[i], inner, allPictures);
        tile->setFixedSize(side, side);
        // Fills row by row: the file at index 5 goes to row 1, column 1.
        grid->addWidget(tile, i / kUploadColumns, i % kUploadColumns);
    }
    // The scroll area does not resize its content here, so the inner widget must take its size
    // from the layout once the tiles are in.
    inner->adjustSize();
    scroll->setWidget(inner);
    return scroll;
}

// Selecting first means the preview opens with the address, notes and player already on the tapped
// item. With an index outside the list the preview still opens, on the earlier selection.
int SurveyMediaViewer::openPreview(int index) {
    selectItem(index);
    QPointer<SurveyMediaViewer> self(this);
    return MediaPreview::open({.heading = o_.title,
                               .urls = urls(),
                               .selection = this,
                               .below = surveymedia::previewNotes(notesView_),
                               // Opened from the eighth tile, the strip keeps the picture view's own display.
                               .stripFailed = index < kCardTiles - 1 ? MediaTile::Failed::Icon : MediaTile::Failed::Plain,
                               .save = [self](QWidget* context, const QStringList& urls) {
                                   if (self) self->saveFiles(context, urls);
                               }});
}

// The player must be given the medium before the dialog is built, since the dialog only shows it.
// The selected index and notes do not change.
int SurveyMediaViewer::openVideoDialog(const QString& urlOrPath, bool picked) {
    play(urlOrPath, picked);
    return SurveyMediaDialogs::videoDialog(controllerPlayer());
}

int SurveyMediaViewer::openDocumentDialog(const QString& urlOrPath, bool picked) {
    // Not a video: the player, if it plays, pauses.
    play(urlOrPath, picked);
    // The callback holds copies of the path and the flag, not the viewer, so the button still
    // works if the viewer goes first.
    return SurveyMediaDialogs::documentDialog([urlOrPath, picked] { SurveyMediaDialogs::openDocument(urlOrPath, picked); });
}

// A stored picture is passed on by address with the cache group the tiles use. A picked one is
// read here in full size, on the calling thread and turned as its metadata says, because the
// thumbnail holds only a reduced copy.
void SurveyMediaViewer::openFullScreen(const QString& urlOrPath, bool picked) {
    if (!picked) {
        FullScreenPicture::open({.url = urlOrPath, .cacheGroup = surveymedia::kCacheGroup});
        return;
    }
    QImageReader reader(urlOrPath);
    reader.setAutoTransform(true);
    FullScreenPicture::open({.image = reader.read()});
}

// A host given in the options takes over the saving; without one the shared helper does it.
void SurveyMediaViewer::saveFiles(QWidget* context, const QStringList& urls) {
    if (o_.host) o_.host->downloadAndSaveFiles(context, urls);
    else surveymedia::saveFiles(context, urls);
}
