/*
 * Builds one message bubble from nested parts (name, quote, file, text, time row) and the dialogs
 * that show its picture or video larger. ChatBubbleRules decides which parts appear; the code here
 * makes them and routes the mouse. A part with an action takes the event, any other lets it climb
 * to the bubble, which handles the long press and its own double tap. The video player is made on
 * first need and shared by the bubble and its dialog. A dialog may outlast its bubble, so what it
 * runs holds copies and guarded pointers.
 */
#include "infrastructure/component/molekul/chat/private_chat.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/image/full_screen_picture.h"
#include "infrastructure/component/atom/image/network_picture.h"
#include "infrastructure/component/atom/video/video_view.h"
#include "infrastructure/component/extentions/launch_in_browser.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_paint.h"
#include "infrastructure/component/ion/text.h"
#include "presentation/biling/controllers/download_and_save_files.h"
#include "platform/player.h"
#include "presentation/chat/controllers/chat_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <utility>

namespace {

// One value for all bubbles, read at each press: setLongPressMs changes the next press, not a
// timer already running.
int longPressMs = 500;
constexpr int kQuoteHeight = 55;
constexpr int kFileQuoteWidth = 320;
constexpr int kPicture = 200;
constexpr int kVideo = 340;
constexpr int kVideoDialog = 400;
constexpr int kNoImageSize = 150;
constexpr int kThumb = 50;
constexpr int kReadMark = 20;
const QString kNoImage = QStringLiteral("assets/icons/ic_no_imagesurvey.svg");
const QString kBubblePictureGroup = QStringLiteral("Chat");

// A part of the bubble with taps of its own. A double tap it does not take goes on to the
// bubble (the innermost target wins).
class BubbleTapArea : public QWidget {
public:
    std::function<void()> onTap;
    std::function<void()> onDoubleTap;
    // Runs once, at the first show, for work that should wait until the part is really on screen.
    std::function<void()> onFirstShow;
    QColor fill = Qt::transparent;
    qreal radius = 0;

protected:
    void showEvent(QShowEvent*) override {
        // Emptied before it runs, so a show event during the callback or after hiding can't run it
        // again.
        if (auto first = std::exchange(onFirstShow, {})) first();
    }
    void paintEvent(QPaintEvent*) override {
        if (fill.alpha() == 0) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(KitPaint::roundedPath(QRectF(rect()), radius), fill);
    }
    // Presses are not handled here, so they climb to the bubble and start its long press. The
    // release comes here first; an ignored one goes on to the parent.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (onTap && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
            onTap();
            e->accept();
            return;
        }
        e->ignore();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (onDoubleTap && e->button() == Qt::LeftButton) {
            onDoubleTap();
            e->accept();
            return;
        }
        e->ignore();
    }
};

QVBoxLayout* columnOf(QWidget* w, int spacing = 0, QMargins margins = {}) {
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(margins);
    l->setSpacing(spacing);
    return l;
}

QLabel* bubbleLabel(const QString& text, const TextStyle& style, const char* name) {
    auto* l = new KitLabel(text);
    l->setObjectName(QString::fromLatin1(name));
    style.applyTo(l);
    return l;
}

QLabel* iconLabel(const QString& asset, int width, std::optional<QColor> tint, const char* name) {
    auto* l = new KitLabel;
    l->setObjectName(QString::fromLatin1(name));
    l->setPixmap(Assets::svg(asset, width, tint, 2.0));
    return l;
}

NetworkPicture* picture(const QString& url, QSize size, NetworkPicture::Fit fit, const char* name) {
    auto* p = new NetworkPicture;
    p->setObjectName(QString::fromLatin1(name));
    p->setCacheGroup(kBubblePictureGroup);
    p->setFallbackSvg(kNoImage);
    p->setFallbackSize(QSize(kNoImageSize, kNoImageSize));
    p->setFit(fit);
    p->setCornerRadius(8);
    p->setFixedSize(size);
    // Set last, so that fallback, fit and size are in place before a load can start.
    p->setUrl(url);
    return p;
}

// The height picks the look: from 40 up a button is 140 wide with the larger style, as in the
// dialogs; below that it is 128 wide with the smaller one, as in the document block.
ElevatedVeltaroButton* button(const QString& text, QRgb background, QRgb textColor, qreal height, const char* name,
                              std::function<void()> action) {
    auto* b = new ElevatedVeltaroButton({.text = text,
                                         .textStyle = height >= 40 ? headingSemi5 : headingSemi7,
                                         .textColor = textColor,
                                         .backgroundColor = background,
                                         .onPressed = std::move(action),
                                         .shape = 6,
                                         .width = height >= 40 ? 140.0 : 128.0,
                                         .height = height});
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Saves one message file through the chat controller, or the routine itself for a bubble made
// without one; a controller that has gone saves nothing.
void saveChatFile(QPointer<QWidget> context, QPointer<ChatController> controller, bool viaController,
                  const QString& file) {
    const QStringList urls{file};
    // The flag is needed beside the guarded pointer, because a null pointer alone can't tell a
    // bubble made without a controller from one whose controller has gone.
    if (!viaController) downloadAndSaveFiles(context, urls);
    else if (controller) controller->downloadAndSaveFiles(context, urls);
}

}  // namespace

void PrivateChat::setLongPressMs(int ms) { longPressMs = ms; }

PrivateChat::PrivateChat(Options o, ChatBubbleRules::Variant variant, QWidget* parent)
    : QWidget(parent), o_(std::move(o)), variant_(variant), longPress_(new QTimer(this)) {
    setObjectName(variant == ChatBubbleRules::Variant::Group ? QStringLiteral("PrivateChatGroups")
                                                             : QStringLiteral("PrivateChat"));
    longPress_->setSingleShot(true);
    connect(longPress_, &QTimer::timeout, this, [this] {
        if (o_.onLongPress) o_.onLongPress();
    });
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 10, 4);
    // The stretch pushes the user's own messages to the right; the others get it after the card
    // and stay left.
    if (o_.input.isMe) row->addStretch(1);
    row->addWidget(buildCard());
    if (!o_.input.isMe) row->addStretch(1);
    // Has to follow the building of the card, since only parts that exist now are found. Parts
    // made later, such as the video view, must be watched when they are added.
    watchParts(this);
}

void PrivateChat::watchParts(QWidget* root) {
    // findChildren reaches each depth but leaves out the root itself.
    for (QWidget* part : root->findChildren<QWidget*>()) part->installEventFilter(this);
}

bool PrivateChat::eventFilter(QObject* watched, QEvent* e) {
    // A part that takes the release itself (the quote's tap) keeps it from the bubble, which
    // would otherwise count the press as long once its time is up.
    if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseButtonDblClick) longPress_->stop();
    // The events are only watched: the base returns false, so the part still receives them.
    return QWidget::eventFilter(watched, e);
}

QWidget* PrivateChat::buildCard() {
    using R = ChatBubbleRules;
    const auto& in = o_.input;
    // A File bubble shows no body, a Text bubble no file, and the remaining layout shows both.
    const R::Layout layout = R::layoutOf(in);
    const R::Kind kind = R::kindOf(in.file);
    const bool group = variant_ == R::Variant::Group;
    const bool pictureFile = layout == R::Layout::File && kind == R::Kind::Picture;
    // A private picture file bubble opens its picture from the quote too.
    const bool quoteOpensPicture = pictureFile && !group;

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("chatBubbleContent"));
    content->setMaximumWidth(kMaxWidth + 24);  // 340 inside its margins
    auto* column = columnOf(content, 6);
    if (R::showsName(in, variant_)) column->addWidget(bubbleLabel(in.name, headingB5.copyWith(KitColor::darkText), "chatBubbleName"));
    // A width of -1 leaves the quote free to follow the column; a file bubble gives it a fixed
    // 320.
    if (R::showsQuote(in, variant_)) column->addWidget(buildQuote(layout == R::Layout::File ? kFileQuoteWidth : -1, quoteOpensPicture));
    if (layout != R::Layout::Text) {
        // A file that is neither picture nor video is built as a document.
        QWidget* file = kind == R::Kind::Picture ? buildPicture(layout == R::Layout::File)
                        : kind == R::Kind::Video ? buildVideo()
                                                 : buildDocument(layout == R::Layout::File);
        // With an empty alignment the document block fills the column, while a picture or video
        // keeps its own size in the middle.
        column->addWidget(file, 0, kind == R::Kind::Document ? Qt::Alignment() : Qt::AlignHCenter);
    }
    if (layout != R::Layout::File) {
        auto* body = bubbleLabel(in.body, regular4.copyWith(KitColor::darkText), "chatBubbleBody");
        body->setWordWrap(true);
        column->addWidget(body);
    }
    const bool videoFile = layout == R::Layout::File && kind == R::Kind::Video;
    // In a bubble of only a picture or video the time row opens the same dialog as the file. In
    // the others this stays empty, and a double tap on the row goes on to the bubble.
    std::function<void()> timeRowOpens;
    if (pictureFile) timeRowOpens = [this] { openPictureDialog(); };
    if (videoFile) timeRowOpens = [this] { openVideoDialog(); };
    column->addWidget(buildTimeRow(std::move(timeRowOpens)));
    auto* card = new CardVeltaro({.child = content, .radius = 10});
    card->setObjectName(QStringLiteral("chatBubbleCard"));
    // Adds the card's shadow margin and one more pixel on each side, so the content can still
    // reach its full width.
    card->setMaximumWidth(kMaxWidth + 24 + 2 * (card->shadowMargin() + 1));
    // The 12 on each side are the 24 added to kMaxWidth above; change them together.
    content->setContentsMargins(12, 8, 12, 6);
    return card;
}

QWidget* PrivateChat::buildQuote(int width, bool opensPicture) {
    using R = ChatBubbleRules;
    const auto& in = o_.input;
    auto* strip = new BubbleTapArea;
    strip->setObjectName(QStringLiteral("chatBubbleQuote"));
    strip->setCursor(Qt::PointingHandCursor);
    strip->setFixedHeight(kQuoteHeight);
    if (width > 0) strip->setFixedWidth(width);
    // If the owner gave no onTapParent, the release is ignored here and climbs to the bubble.
    strip->onTap = o_.onTapParent;
    if (opensPicture) strip->onDoubleTap = [this] { openPictureDialog(); };
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Painted, not filled from the palette: inside the message list a filled widget takes the
    // viewport's white background role and the bar would vanish.
    auto* bar = new BubbleTapArea;
    bar->setObjectName(QStringLiteral("chatBubbleQuoteBar"));
    bar->setFixedWidth(4);
    bar->fill = KitColor::argb(KitColor::brandRed);
    row->addWidget(bar);
    auto* box = new BubbleTapArea;
    box->fill = KitColor::argb(KitColor::lightGrey);
    box->radius = 0;
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(8, 4, 4, 4);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(bubbleLabel(in.parentName, headingB5.copyWith(KitColor::darkText), "chatBubbleQuoteName"));
    auto* text = bubbleLabel(R::quoteLine(in), regular6.copyWith(KitColor::darkText), "chatBubbleQuoteText");
    // The label's own text is replaced by the shortened one below, so the whole line is kept here.
    text->setProperty("fullText", R::quoteLine(in));
    // Lets the layout squeeze the label; otherwise a long line would ask for its full width.
    text->setMinimumWidth(40);
    // One line, cut with an ellipsis once the strip has its width.
    QPointer<QLabel> shown(text);
    // The label has no real width until the layout has run, so the cut waits for the event loop.
    // With the label as context the call is dropped if the label goes first.
    QTimer::singleShot(0, text, [shown, full = R::quoteLine(in)] {
        if (shown) shown->setText(shown->fontMetrics().elidedText(full, Qt::ElideRight, shown->width()));
    });
    texts->addWidget(text);
    line->addLayout(texts, 1);
    switch (R::quoteIcon(in.parentFile)) {
    case R::QuoteIcon::Picture: {
        // The picture is 46 by 46, two less on each side than kThumb, inside its card.
        auto* thumb = picture(in.parentFile, QSize(kThumb, kThumb) - QSize(4, 4), NetworkPicture::Fit::Cover, "chatBubbleQuotePicture");
        line->addWidget(new CardVeltaro({.child = thumb, .radius = 6, .blurRadius = 2}));
        break;
    }
    case R::QuoteIcon::Play:
        line->addWidget(iconLabel(QStringLiteral("assets/icons/ic_chatplay.svg"), 24, std::nullopt, "chatBubbleQuotePlay"));
        break;
    case R::QuoteIcon::Document:
        line->addWidget(iconLabel(QStringLiteral("assets/icons/ic_chatdocument.svg"), 24, std::nullopt, "chatBubbleQuoteDocument"));
        break;
    case R::QuoteIcon::None: break;
    }
    row->addWidget(box, 1);
    return strip;
}

QWidget* PrivateChat::buildPicture(bool fileBubble) {
    const bool group = variant_ == ChatBubbleRules::Variant::Group;
    auto* area = new BubbleTapArea;
    area->setObjectName(QStringLiteral("chatBubblePictureArea"));
    area->onDoubleTap = [this] { openPictureDialog(); };
    // Group pictures are 200 high with their own proportions (at most the bubble's width); the
    // private file bubble's is a cropped square, its text-and-file one a cropped band.
    const QSize size = group || fileBubble ? QSize(kPicture, kPicture) : QSize(kMaxWidth, kPicture);
    auto* shown = picture(o_.input.file, size, NetworkPicture::Fit::Cover, "chatBubblePicture");
    // A group picture starts as a square of 200 and gets its own width once it has loaded.
    if (group) {
        QPointer<NetworkPicture> guard(shown);
        connect(shown, &NetworkPicture::stateChanged, area, [guard](ImageLoadState state) {
            const QSize own = guard ? guard->pictureSize() : QSize();
            // Passes only a loaded picture with a real size, which also rules out a division by
            // zero below.
            if (state != ImageLoadState::Completed || own.isEmpty()) return;
            // A picture of 300 by 400 becomes 150 wide; one of 800 by 400 would be 400 and is held
            // at kMaxWidth. The lower bound keeps an extremely tall one from rounding to 0.
            guard->setFixedWidth(qBound(1, kPicture * own.width() / own.height(), kMaxWidth));
        });
    }
    columnOf(area, 0, QMargins(0, 0, 0, group && !fileBubble ? 6 : 0))->addWidget(shown);
    return area;
}

QWidget* PrivateChat::buildVideo() {
    // A black area until it first shows; only then is the player made and the surface placed.
    auto* area = new BubbleTapArea;
    area->setObjectName(QStringLiteral("chatBubbleVideo"));
    area->fill = KitColor::argb(KitColor::black);
    area->setFixedSize(kVideo, kVideo);
    area->onDoubleTap = [this] { openVideoDialog(); };
    area->onFirstShow = [this, area] {
        ensurePlayer();
        auto* view = new VideoView(player_.get());
        columnOf(area)->addWidget(view);
        view->show();
        // The view did not exist when the constructor watched the parts. Without the filter on it
        // and on its children, a release they take would leave the long press running.
        view->installEventFilter(this);
        watchParts(view);
    };
    return area;
}

void PrivateChat::ensurePlayer() {
    // The flag is set before the attempt, so a player that could not be made is not tried again at
    // each call.
    if (std::exchange(playerMade_, true)) return;
    player_ = qb::Player::create();
    const QUrl url(o_.input.file);
    // Only the message's own video, and only from a web address.
    if (!player_ || !qb::Player::isWebAddress(url)) return;
    // Opened and paused at once, so the video does not play by itself as the list scrolls to it.
    player_->openUrl(url);
    player_->pause();
    // Played to its end, it waits at the start again (also once only the dialog holds it).
    qb::Player* player = player_.get();
    // The connection belongs to the player and captures a bare pointer. Capturing the shared one
    // would make the player keep itself alive.
    connect(player, &qb::Player::ended, player, [player, url] {
        player->openUrl(url);
        player->pause();
    });
}

PrivateChat::~PrivateChat() = default;

void PrivateChat::openVideoDialog() {
    // Does nothing if the bubble's area has made the player already; both views then work on the
    // same one.
    ensurePlayer();
    auto* view = new VideoView(player_.get());
    view->setObjectName(QStringLiteral("chatVideoDialogView"));
    view->setFixedSize(kVideoDialog, kVideoDialog);
    // Closing the dialog pauses the video; the bubble's surface keeps the place it reached.
    showMediaDialog("chatVideoDialog", view, QStringLiteral("Save Video"), "chatSaveVideo",
                    [player = QPointer<qb::Player>(player_.get())] {
                        if (player) player->pause();
                    },
                    player_);
}

void PrivateChat::showMediaDialog(const char* name, QWidget* media, const QString& saveText, const char* saveName,
                                  std::function<void()> onClosed, std::shared_ptr<qb::Player> keep) {
    auto* content = new QWidget;
    content->setObjectName(QString::fromLatin1(name));
    if (keep) {
        // The player lives on while the dialog shows it, whatever becomes of the bubble.
        auto* holder = new QObject(content);
        // The lambda holds a share of the player. The holder is a child of the content, so that
        // share is released when the dialog's content is destroyed.
        connect(holder, &QObject::destroyed, holder, [keep]() mutable { keep.reset(); });
    }
    auto* column = columnOf(content, 12);
    column->addWidget(media);
    auto* row = new QHBoxLayout;
    row->addStretch();
    // Saving leaves the dialog open.
    QPointer<QWidget> context(content);
    // The save button gets guards and a copy of the file name and never touches the bubble, which
    // may be gone while the dialog is open.
    QPointer<ChatController> controller(o_.controller);
    const bool ownController = o_.controller != nullptr;
    row->addWidget(button(saveText, KitColor::brandRed, KitColor::white, 40, saveName,
                          [context, controller, ownController, file = o_.input.file] {
                              saveChatFile(context, controller, ownController, file);
                          }));
    column->addLayout(row);
    DialogVeltaro::confirmationDialog(MainAxisAlignment::End,
                                      {.hideDivider = true, .column = content, .hide = false, .barrierDismissible = true},
                                      std::move(onClosed));
}

QWidget* PrivateChat::buildDocument(bool fileBubble) {
    const bool group = variant_ == ChatBubbleRules::Variant::Group;
    auto* block = new BubbleTapArea;
    block->setObjectName(QStringLiteral("chatBubbleDocument"));
    block->fill = KitColor::argb(KitColor::lightGrey);
    block->radius = 8;
    // Alone in its bubble the block is 71 high in a group and 73 in a private room; with a text
    // below it the content sets the height.
    if (fileBubble) block->setFixedHeight(group ? 95 - 24 : 97 - 24);  // the time row stands below
    block->setMinimumWidth(kFileQuoteWidth - 60);
    auto* column = columnOf(block, 6, QMargins(8, 8, 8, 8));
    auto* head = new QHBoxLayout;
    head->addWidget(iconLabel(QStringLiteral("assets/icons/ic_chatdocument.svg"), 24, std::nullopt, "chatBubbleDocumentIcon"));
    auto* name = bubbleLabel(ChatBubbleRules::fileName(o_.input.file), headingSemi5.copyWith(KitColor::darkText), "chatBubbleFileName");
    name->setMinimumWidth(60);
    const QString full = name->text();
    QPointer<QLabel> shown(name);
    // Shortened after the layout has run, as with the quote, and from the full name kept aside.
    QTimer::singleShot(0, name, [shown, full] {
        if (shown) shown->setText(shown->fontMetrics().elidedText(full, Qt::ElideRight, shown->width()));
    });
    head->addWidget(name, 1);
    column->addLayout(head);
    auto* buttons = new QHBoxLayout;
    const QString file = o_.input.file;
    buttons->addWidget(button(QStringLiteral("Open Document"), KitColor::white, KitColor::darkText, 20, "chatOpenDocument",
                              [file] { _launchInBrowser(QUrl(file)); }));
    buttons->addStretch();
    // This button is a part of the bubble and goes with it, so it may use the bubble directly,
    // unlike the one in a dialog.
    buttons->addWidget(button(QStringLiteral("Save Document"), KitColor::brandRed, KitColor::white, 20, "chatSaveDocument",
                              [this] { save(); }));
    column->addLayout(buttons);
    return block;
}

QWidget* PrivateChat::buildTimeRow(std::function<void()> onDoubleTap) {
    auto* area = new BubbleTapArea;
    area->setObjectName(QStringLiteral("chatBubbleTimeRow"));
    area->onDoubleTap = std::move(onDoubleTap);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addStretch();
    row->addWidget(bubbleLabel(ChatBubbleRules::timeText(o_.input.createdAt), regular7.copyWith(KitColor::grey), "chatBubbleTime"));
    // Only the user's own messages carry a read mark: red once read, in the icon's own colours
    // before.
    if (o_.input.isMe) {
        auto* mark = o_.input.isRead
                         ? iconLabel(QStringLiteral("assets/icons/ic_read_chat.svg"), kReadMark, KitColor::argb(KitColor::brandRed), "chatBubbleReadMark")
                         : iconLabel(QStringLiteral("assets/icons/ic_read_chat.svg"), kReadMark, std::nullopt, "chatBubbleReadMark");
        // The state is kept as a property because it can't be read back from the pixmap.
        mark->setProperty("tinted", o_.input.isRead);
        row->addWidget(mark);
    }
    return area;
}

void PrivateChat::save() {
    saveChatFile(this, o_.controller, o_.controller != nullptr, o_.input.file);
}

void PrivateChat::openPictureDialog() {
    // Contain shows the whole picture here, while the bubble's Cover may crop it.
    auto* shown = picture(o_.input.file, QSize(400, 300), NetworkPicture::Fit::Contain, "chatPictureDialogPicture");
    // A tap shows the picture over the whole screen.
    auto* tap = new BubbleTapArea;
    tap->setObjectName(QStringLiteral("chatPictureDialogTap"));
    tap->setCursor(Qt::PointingHandCursor);
    tap->onTap = [file = o_.input.file] {
        FullScreenPicture::open({.url = file, .cacheGroup = kBubblePictureGroup, .fallbackSvg = kNoImage});
    };
    columnOf(tap)->addWidget(shown);
    // No player to keep and nothing to do on closing, unlike the video dialog.
    showMediaDialog("chatPictureDialog", new CardVeltaro({.child = tap, .radius = 10}), QStringLiteral("Save Picture"),
                    "chatSavePicture", {});
}

void PrivateChat::mousePressEvent(QMouseEvent* e) {
    // Gets the presses that climb up from the parts as well. Each new press starts the time again.
    if (e->button() == Qt::LeftButton) longPress_->start(longPressMs);
    QWidget::mousePressEvent(e);
}

void PrivateChat::mouseReleaseEvent(QMouseEvent* e) {
    // A release in time cancels the long press; after it has fired this changes nothing.
    longPress_->stop();
    QWidget::mouseReleaseEvent(e);
}

// The base is not called on purpose: QWidget's own handler passes a double click to
// mousePressEvent, which would start the long press again.
void PrivateChat::mouseDoubleClickEvent(QMouseEvent* e) {
    longPress_->stop();
    if (e->button() == Qt::LeftButton && o_.onDoubleTap) o_.onDoubleTap();
}
