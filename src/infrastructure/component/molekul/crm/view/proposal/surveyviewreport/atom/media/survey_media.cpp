/*
 * Shows a set of survey files as a strip of tiles with the chosen one large above it. The shared
 * state is a SurveyMediaSelection, which holds the index, the address and one player made on
 * demand. A tap on a strip tile calls its select(): the index moves the highlight in the strip,
 * the address makes the preview rebuild its main view, and a video starts while another kind of
 * file pauses the player. Strip tiles fetch their pictures only once they come into sight.
 * LinesLabel is separate from this flow and cuts a text to a number of lines.
 */
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/media/survey_media.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/image/full_screen_picture.h"
#include "infrastructure/component/atom/image/image_load_error_placeholder.h"
#include "infrastructure/component/atom/image/network_picture.h"
#include "infrastructure/component/atom/image/zoomable_picture.h"
#include "infrastructure/component/atom/tap/tap_area.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/video/video_view.h"
#include "infrastructure/component/extentions/is_image_file.h"
#include "infrastructure/component/extentions/launch_in_browser.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/survey_media_dialogs.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "platform/player.h"
#include "presentation/biling/controllers/download_and_save_files.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr QRgb kSelectedTile = 0x333F3F3F;  // dark grey at 20 %
constexpr int kPreviewWidth = 500;
constexpr int kPreviewHeight = 200;

// Asset, size and pixel ratio are all in the cache key, so a mark drawn for one size or screen is
// not reused for another. The label lets the mouse through, so a click on the mark reaches the
// tile or tap area under it.
QLabel* iconLabel(const QString& asset, int size, const char* name, QWidget* parent = nullptr) {
    auto* l = new KitLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    // A strip of thousands of files draws the same few marks: each is rendered once.
    const qreal dpr = l->devicePixelRatioF();
    const QString key = QStringLiteral("surveymedia:%1:%2:%3").arg(asset).arg(size).arg(dpr);
    QPixmap mark;
    if (!QPixmapCache::find(key, &mark)) {
        mark = Assets::svgFit(asset, size, size, std::nullopt, dpr);
        QPixmapCache::insert(key, mark);
    }
    l->setPixmap(mark);
    l->setAlignment(Qt::AlignCenter);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// Whatever is not a video gets the document mark; the tile asks only for files that are not
// pictures.
QString kindIcon(MediaKind kind) {
    return kind == MediaKind::Video ? QStringLiteral("assets/icons/ic_play_circle.svg")
                                    : QStringLiteral("assets/icons/ic_chatdocument.svg");
}

}  // namespace

// ---- SurveyMediaSelection ----

SurveyMediaSelection::SurveyMediaSelection(int initialIndex, QObject* parent) : QObject(parent), index_(initialIndex) {}

SurveyMediaSelection::~SurveyMediaSelection() = default;

// The flag is set before the attempt, so a failed creation is not repeated on every call; only
// releasePlayer() permits another try. The result can be null, and callers have to check it.
qb::Player* SurveyMediaSelection::player() {
    if (!std::exchange(playerTried_, true)) player_ = qb::Player::create();
    return player_.get();
}

// The index goes first, so whoever reacts to the new address already reads the index that belongs
// to it.
void SurveyMediaSelection::select(int index, const QString& url) {
    index_.set(index);
    play(url);
}

// The address is published for every kind of file, and only then is the player dealt with.
// `picked` marks a file from the local disk, which is opened by its path; otherwise a video is
// opened only when it has a web address. A picture, a document or a video that meets neither
// condition ends in pause(), so the sound of the earlier video does not run on under it.
void SurveyMediaSelection::play(const QString& urlOrPath, bool picked) {
    url_.set(urlOrPath);
    const QUrl address(urlOrPath);
    if (mediaKindOf(urlOrPath) == MediaKind::Video && (picked || qb::Player::isWebAddress(address))) {
        if (qb::Player* p = player()) {
            // Opening replaces what played before; a video starts from its beginning.
            const bool opened = picked ? p->openLocalFile(urlOrPath) : p->openUrl(address);
            if (opened) {
                if (startPaused_) p->pause();
                else p->play();
            }
            loaded_ = true;
        }
        return;
    }
    pause();
}

// Index and address stay as they are. With the flag cleared, the next player() call makes a new
// player; pointers handed out before must not be used after this.
void SurveyMediaSelection::releasePlayer() {
    player_.reset();
    playerTried_ = false;
    loaded_ = false;
}

// Does nothing without a player, before a first video or when already paused, so callers need not
// check the state. It does not create a player just to pause it.
void SurveyMediaSelection::pause() {
    if (player_ && loaded_ && !player_->isPaused()) player_->pause();
}

// ---- MediaTile ----

MediaTile::MediaTile(Options o, QWidget* parent) : QWidget(parent), o_(std::move(o)) {
    setObjectName(QStringLiteral("mediaTile"));
    setCursor(Qt::PointingHandCursor);
    auto* outer = new QVBoxLayout(this);
    // The selection shade shows around the picture.
    outer->setContentsMargins(o_.inset, o_.inset, o_.inset, o_.inset);
    outer->setSpacing(0);
    QVBoxLayout* box = outer;
    if (o_.onThumbnailTap) {
        // The thumbnail takes its own tap; the rim around it is the tile's.
        auto* thumb = new TapArea(o_.onThumbnailTap, this);
        thumb->setObjectName(QStringLiteral("mediaTileThumbnail"));
        // From here `box` is the thumbnail's layout, so the code below adds the content the same
        // way with or without a tap area.
        box = new QVBoxLayout(thumb);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        outer->addWidget(thumb);
    }
    const MediaKind kind = mediaKindOf(o_.url);
    // A mark has nothing to fetch, so the tile counts as loaded from the start and the strip's
    // search for unloaded tiles passes it by.
    if (kind != MediaKind::Picture) {
        box->addWidget(iconLabel(kindIcon(kind), o_.iconSize, kind == MediaKind::Video ? "mediaTileVideo" : "mediaTileDocument"));
        loaded_ = true;
    } else {
        picture_ = new NetworkPicture(this);
        picture_->setObjectName(QStringLiteral("mediaTilePicture"));
        // The press has to land on the tile or the tap area behind the picture, as these hold the
        // tap handlers.
        picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
        picture_->setCacheGroup(o_.cacheGroup);
        picture_->setFit(NetworkPicture::Fit::Cover);
        picture_->setCornerRadius(o_.radius);
        // An explicit minimum overrides the picture's own minimum hint, so a layout can make the
        // tile as small as it needs.
        picture_->setMinimumSize(1, 1);
        // Any other value of `failed` leaves the picture's own way of showing a failure. This is
        // set before load(), so it already holds for the first fetch.
        if (o_.failed == Failed::IconAndText) picture_->setLoadStateBuilder(imageLoadErrorPlaceholder);
        else if (o_.failed == Failed::Icon) picture_->setLoadStateBuilder(imageLoadFailedIcon);
        box->addWidget(picture_);
        // A lazy tile stays empty until its owner calls load(); the strip does so when the tile
        // comes into view.
        if (!o_.lazy) load();
    }
}

// Only the first call sets the address, so it can be called on each scroll step.
void MediaTile::load() {
    if (std::exchange(loaded_, true) || !picture_) return;
    picture_->setUrl(o_.url);
}

// Repaints only on a real change: when the highlight moves in a strip of thousands, just the old
// and the new tile are drawn again.
void MediaTile::setSelected(bool selected) {
    if (std::exchange(selected_, selected) != selected) update();
}

// The veil is built on the first call, and later calls change only its text. An empty text does
// not take it away: the dark shade stays, without words.
void MediaTile::setVeil(const QString& text) {
    if (!veil_) {
        veil_ = new KitLabel(this);
        veil_->setObjectName(QStringLiteral("mediaTileVeil"));
        veil_->setAlignment(Qt::AlignCenter);
        veil_->setAttribute(Qt::WA_TransparentForMouseEvents);
        headingSemi3.copyWith(KitColor::white).applyTo(veil_);
        veil_->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 204); border-radius: 10px; color: white;"));
        layout()->addWidget(veil_);
        // The veil lies over the tile's content, as large as the tile.
        layout()->removeWidget(veil_);
        veil_->setGeometry(rect());
        veil_->raise();
        veil_->show();
        // The veil is in no layout, so nothing else would resize it with the tile. The filter is a
        // child of the tile and goes with it, and it returns false so that the tile still handles
        // its own events.
        struct Follow : QObject {
            QLabel* veil;
            explicit Follow(QLabel* v, QObject* p) : QObject(p), veil(v) {}
            bool eventFilter(QObject* w, QEvent* e) override {
                if (e->type() == QEvent::Resize) veil->setGeometry(static_cast<QWidget*>(w)->rect());
                return false;
            }
        };
        installEventFilter(new Follow(veil_, this));
    }
    veil_->setText(text);
}

QString MediaTile::veilText() const { return veil_ ? veil_->text() : QString(); }

// A card tile draws its frame in any state and shows the selection by its fill. A plain tile draws
// nothing until selected. Children are painted over this, so the shade is seen in the inset around
// the picture.
void MediaTile::paintEvent(QPaintEvent*) {
    if (o_.card) {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 0, 0, 31), 1));
        p.setBrush(QColor::fromRgba(selected_ ? KitColor::lightGrey : KitColor::white));
        // A pen 1 wide is centred on the outline; half a pixel inwards puts the whole line inside
        // the widget instead of cutting it at the edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), o_.radius, o_.radius);
        return;
    }
    if (!selected_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // fromRgba keeps the alpha byte, 0x33 or 51 of 255; the QColor constructor for a QRgb would
    // ignore it and cover the rim with solid grey.
    p.setBrush(QColor::fromRgba(kSelectedTile));
    p.drawRoundedRect(QRectF(rect()), o_.radius, o_.radius);
}

// The tap counts on release and only inside the tile, so moving off before letting go cancels it.
void MediaTile::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && o_.onTap) o_.onTap();
}

// ---- MediaStrip ----

MediaStrip::MediaStrip(const QStringList& urls, SurveyMediaSelection* selection, QWidget* parent, MediaTile::Failed failed,
                       int tileSide, bool card)
    : QWidget(parent), selection_(selection) {
    setObjectName(QStringLiteral("mediaStrip"));
    // Room for the tiles and the sideways scroll bar under them.
    setFixedSize(kPreviewWidth, tileSide + 16);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // The arrows only decorate.
    row->addWidget(iconLabel(QStringLiteral("assets/icons/ic_arrowback.svg"), 20, "mediaStripBack"));
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("mediaStripScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setAlignment(Qt::AlignCenter);
    // The row keeps its own width and scrolls when it is wider than the viewport, rather than
    // being squeezed into it; a shorter row is centred.
    scroll_->setWidgetResizable(false);
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("mediaStripTiles"));
    auto* tilesRow = new QHBoxLayout(inner);
    tilesRow->setContentsMargins(0, 0, 0, 0);
    tilesRow->setSpacing(5);
    // The tap handlers hold the selection weakly: if it is destroyed before the strip, a tap does
    // nothing.
    QPointer<SurveyMediaSelection> guard(selection);
    for (int i = 0; i < urls.size(); ++i) {
        const QString url = urls[i];
        // `i` and `url` are copied into the handler, so each tile selects its own file. The mark
        // leaves 10 free in a small tile: a side of 30 gives 20, while 38 and more give the full
        // 28.
        auto* tile = new MediaTile({.url = url,
                                    .cacheGroup = surveymedia::kCacheGroup,
                                    .failed = failed,
                                    .lazy = true,
                                    .iconSize = qMin(28, tileSide - 10),
                                    .onTap =
                                        [guard, i, url] {
                                            if (guard) guard->select(i, url);
                                        },
                                    .card = card},
                                   inner);
        tile->setObjectName(QStringLiteral("mediaStripTile%1").arg(i));
        tile->setFixedSize(tileSide, tileSide);
        tilesRow->addWidget(tile);
        tiles_.append(tile);
    }
    // Needs all tiles in the row and must come before the row is handed over, since the scroll
    // area does not size it.
    inner->adjustSize();
    scroll_->setWidget(inner);
    row->addWidget(scroll_, 1);
    row->addWidget(iconLabel(QStringLiteral("assets/icons/ic_arrownext.svg"), 20, "mediaStripNext"));
    connect(scroll_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { loadVisible(); });
    // The highlight follows the shared index, so a selection made outside the strip is marked too.
    // The direct call after it marks an index that was set before the strip existed.
    if (selection) selection->index().listen(this, [this] { highlight(); });
    highlight();
}

void MediaStrip::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    loadVisible();
}

// The viewport can get its final size only when shown, so the first visible tiles are looked for
// again here.
void MediaStrip::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    loadVisible();
}

// Tiles are tested by position, and a loaded one is not unloaded when it leaves. With tiles of 60
// and gaps of 5, tile i starts at 65 * i; scrolled by 130 with 440 visible, the part seen is 130
// to 569, which loads tiles 2 (130 to 189) to 8 (520 to 579).
void MediaStrip::loadVisible() {
    QWidget* inner = scroll_->widget();
    if (!inner) return;
    // The part of the row the viewport shows, in the row's coordinates.
    const QRect seen(inner->mapFrom(scroll_->viewport(), QPoint(0, 0)), scroll_->viewport()->size());
    for (MediaTile* t : tiles_)
        if (!t->isLoaded() && t->geometry().intersects(seen)) t->load();
}

void MediaStrip::highlight() {
    // No tile has the index -1, so a strip without a selection marks none.
    const int selected = selection_ ? selection_->index()() : -1;
    for (int i = 0; i < tiles_.size(); ++i) tiles_[i]->setSelected(i == selected);
}

// ---- MediaPreview ----

MediaPreview::MediaPreview(Options o, QWidget* parent) : QWidget(parent), o_(std::move(o)) {
    setObjectName(QStringLiteral("mediaPreview"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    if (!o_.stage) {
        auto* heading = new KitLabel(o_.heading);
        heading->setObjectName(QStringLiteral("mediaPreviewHeading"));
        TextStyle{14, QFont::DemiBold}.copyWith(KitColor::darkText).applyTo(heading);
        column->addWidget(heading);
    }
    // A layout of its own holds the place above the strip, so the main view can be exchanged
    // without touching the rest of the column.
    mainBox_ = new QVBoxLayout;
    mainBox_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(mainBox_);
    strip_ = new MediaStrip(o_.urls, o_.selection, this, o_.stripFailed, o_.stripTile, o_.stage);
    column->addWidget(strip_, 0, Qt::AlignHCenter);
    // Adding it to the column makes the preview its parent, so the widget given in the options is
    // deleted with the preview.
    if (o_.below) column->addWidget(o_.below);
    // Follows the address and not the index, because the address decides which view is built. The
    // direct call shows what was selected before the preview opened.
    if (o_.selection) o_.selection->url().listen(this, [this] { showSelected(); });
    showSelected();
}

void MediaPreview::showSelected() {
    if (main_) {
        mainBox_->removeWidget(main_);
        // Deleted later rather than at once, so the old view outlives any handler of its own that
        // is still running.
        main_->deleteLater();
    }
    const QString url = o_.selection ? o_.selection->url()() : QString();
    // Each branch has to set main_: the old view is already on its way out, and the lines after
    // the switch use the pointer.
    switch (mediaKindOf(url)) {
    case MediaKind::Picture: {
        if (o_.stage) {
            auto* zoom = new ZoomablePicture;
            zoom->setObjectName(QStringLiteral("mediaPreviewPicture"));
            zoom->setElastic(true);
            zoom->setUrl(url, surveymedia::kCacheGroup);
            // Copied, so that the handler, which is tied to the picture, does not reach back into
            // the preview's options.
            const int distance = o_.closeDistance;
            connect(zoom, &ZoomablePicture::tapped, zoom, [url, distance] {
                FullScreenPicture::open({.url = url, .cacheGroup = surveymedia::kCacheGroup, .closeDistance = distance});
            });
            auto* card = new CardVeltaro({.child = zoom});
            card->setObjectName(QStringLiteral("mediaPreviewPictureCard"));
            main_ = card;
            break;
        }
        // The tap area goes into the card empty and is fetched back as the card's child to receive
        // its layout and the picture. The picture lets the mouse through, so the click reaches the
        // tap area.
        auto* card = new CardVeltaro({.child = new TapArea([url] {
                                          FullScreenPicture::open({.url = url, .cacheGroup = surveymedia::kCacheGroup});
                                      })});
        auto* tap = card->child();
        tap->setObjectName(QStringLiteral("mediaPreviewPictureTap"));
        auto* v = new QVBoxLayout(tap);
        v->setContentsMargins(0, 0, 0, 0);
        auto* picture = new NetworkPicture;
        picture->setObjectName(QStringLiteral("mediaPreviewPicture"));
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        picture->setCacheGroup(surveymedia::kCacheGroup);
        picture->setUrl(url);
        v->addWidget(picture);
        card->setObjectName(QStringLiteral("mediaPreviewPictureCard"));
        main_ = card;
        break;
    }
    case MediaKind::Video: {
        // The view borrows the selection's player, and this may be the call that creates it. It
        // gets null without a selection or when no player could be made.
        auto* video = new VideoView(o_.selection ? o_.selection->player() : nullptr);
        video->setObjectName(QStringLiteral("mediaPreviewVideo"));
        main_ = video;
        break;
    }
    case MediaKind::Document: {
        if (o_.stage) {
            // The save handler may run when the preview no longer exists; it then passes a null
            // window instead of a dangling one.
            QPointer<QWidget> context(this);
            // A save routine from the options takes precedence over the default one below.
            const auto saveFiles = o_.save ? o_.save : surveymedia::saveFiles;
            main_ = SurveyMediaDialogs::documentView([url] { surveymedia::openDocument(url); },
                                                     [context, url, saveFiles] {
                                                         saveFiles(context ? context->window() : nullptr, {url});
                                                     });
            main_->setObjectName(QStringLiteral("mediaPreviewDocument"));
            break;
        }
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("mediaPreviewDocument"));
        box->setAutoFillBackground(true);
        QPalette pal = box->palette();
        pal.setColor(QPalette::Window, KitColor::argb(KitColor::lightGrey));
        box->setPalette(pal);
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(12, 12, 12, 12);
        v->setSpacing(10);
        // The stretch gives the icon all the free height and so holds the buttons at the bottom.
        v->addWidget(iconLabel(QStringLiteral("assets/icons/ic_chatdocument.svg"), 100, "mediaPreviewDocumentIcon"), 1);
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addStretch(1);
        QPointer<QWidget> context(this);
        const auto saveFiles = o_.save ? o_.save : surveymedia::saveFiles;
        auto* open = new ElevatedVeltaroButton({.text = QStringLiteral("Open Document"),
                                                .textStyle = headingSemi6,
                                                .textColor = KitColor::darkText,
                                                .backgroundColor = KitColor::white,
                                                .onPressed = [url] { surveymedia::openDocument(url); },
                                                .width = 150});
        open->setObjectName(QStringLiteral("mediaPreviewOpenDocument"));
        auto* save = new ElevatedVeltaroButton({.text = QStringLiteral("Save Document"),
                                                .textStyle = headingSemi6,
                                                .textColor = KitColor::white,
                                                .backgroundColor = KitColor::brandRed,
                                                .onPressed = [context, url, saveFiles] {
                                                    saveFiles(context ? context->window() : nullptr, {url});
                                                },
                                                .width = 150});
        save->setObjectName(QStringLiteral("mediaPreviewSaveDocument"));
        row->addWidget(open);
        row->addWidget(save);
        row->addStretch(1);
        v->addLayout(row);
        main_ = box;
        break;
    }
    }
    // One size for all kinds, so the strip below does not jump when the selection goes from a
    // picture to a video or document.
    main_->setFixedSize(kPreviewWidth, kPreviewHeight);
    mainBox_->addWidget(main_, 0, Qt::AlignHCenter);
}

int MediaPreview::open(Options o) {
    // Taken before the options are moved into the preview. It is weak because the closing handler
    // may run after the selection's owner has deleted it.
    QPointer<SurveyMediaSelection> selection(o.selection);
    auto* content = new MediaPreview(std::move(o));
    // Closing the preview pauses a playing video: no sound goes on from a closed view.
    return DialogVeltaro::confirmationDialog(MainAxisAlignment::Center,
                                             {.titleHeading = QStringLiteral("Image Preview"),
                                              .styleheading = headingSemi3,
                                              .column = content,
                                              .hide = false,
                                              .barrierDismissible = false},
                                             [selection] {
                                                 if (selection) selection->pause();
                                             });
}

// ---- LinesLabel ----

LinesLabel::LinesLabel(const QString& text, int maxLines, QWidget* parent) : KitLabel(parent), maxLines_(maxLines) {
    // refit() sets the line breaks itself; wrapping by QLabel on top could add lines beyond the
    // limit.
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFullText(text);
}

// text() returns only what is shown, perhaps cut, so the whole text is kept apart for later
// refits. The property makes it readable from outside.
void LinesLabel::setFullText(const QString& text) {
    full_ = text;
    setProperty("fullText", text);
    refit();
}

// For unwrapped text QLabel would ask for the width of its longest line, and a layout could then
// not narrow the label again. The small width allows that, and refit() breaks the text anew.
QSize LinesLabel::minimumSizeHint() const { return {20, fontMetrics().height()}; }

// The height follows the lines now shown: two line breaks in the text make three line heights. The
// width is only a starting wish.
QSize LinesLabel::sizeHint() const {
    return {200, fontMetrics().height() * qMax(1, int(text().count(u'\n')) + 1)};
}

void LinesLabel::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    refit();
}

// Breaks the full text at the label's width, paragraph by paragraph, until the limit is reached; a
// blank line uses up one line as well. With a limit of 3, "a\nb\nc\nd" gives a, b and c, the
// fourth paragraph sets `cut`, and the last line becomes "c…".
void LinesLabel::refit() {
    const int width = qMax(20, contentsRect().width());
    const QFontMetrics fm(font());
    QStringList lines;
    bool cut = false;
    for (const QString& paragraph : QString(full_).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n')) {
        if (lines.size() >= maxLines_) {
            cut = true;
            break;
        }
        QTextLayout layout(paragraph, font());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // The line past the limit is made only to learn that text is left over; stopping there
            // spares the layout of a long rest.
            if (lines.size() >= maxLines_) {
                cut = true;
                break;
            }
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    // The last line fits the width by itself, so eliding alone would leave no sign of the cut. The
    // added mark shows it, and if the line is then too wide, its end is shortened to make room.
    if (cut && !lines.isEmpty()) lines.last() = fm.elidedText(lines.last() + QStringLiteral("…"), Qt::ElideRight, width);
    const QString shown = lines.join(u'\n');
    // A resize leads here and a new text asks for a new layout; doing so only on a real change
    // lets that circle come to rest.
    if (shown != text()) {
        setText(shown);
        updateGeometry();
    }
}

// ---- openers ----

namespace surveymedia {

void openDocument(const QString& url) { _launchInBrowser(QUrl(url)); }

// The default for the preview's save option. `context` is null when the preview was gone at the
// time of the call.
void saveFiles(QWidget* context, const QStringList& urls) {
    // The routine runs on by itself and reports through its snackbars.
    downloadAndSaveFiles(context, urls);
}

// Made to go under the strip as the preview's `below` widget, with the field as wide as the main
// view. The text comes from `notes`, so the caller sets it there, while the user can only read it.
QWidget* previewNotes(TextEditingController* notes) {
    auto* below = new QWidget;
    below->setObjectName(QStringLiteral("cardPreviewNotes"));
    auto* v = new QVBoxLayout(below);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    auto* heading = new KitLabel(QStringLiteral("Notes"));
    heading->setObjectName(QStringLiteral("cardPreviewNotesHeading"));
    TextStyle{14, QFont::DemiBold}.copyWith(KitColor::darkText).applyTo(heading);
    v->addWidget(heading);
    auto* field = new InputVeltaroText({.controller = notes,
                                        .hideLabel = true,
                                        .width = 500,
                                        .readOnly = true,
                                        .filled = true,
                                        .fillColor = QColor(Qt::white),
                                        .keyboardType = KeyboardType::Multiline,
                                        .minLines = 3,
                                        .maxLines = 5});
    field->setObjectName(QStringLiteral("cardPreviewNotesField"));
    v->addWidget(field);
    return below;
}

}  // namespace surveymedia
