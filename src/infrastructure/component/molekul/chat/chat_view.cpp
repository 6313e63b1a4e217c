/*
 * Builds the chat pane as a stack of three faces and keeps it in step with the controller's room
 * state. Changes flow one way: gestures and buttons write to the room state or call the
 * controller, and listeners set up in the constructor then choose the face or rebuild the header
 * and the reply preview from that state. The header and reply holders live as long as the pane,
 * while their contents are deleted and made anew on each rebuild, so pointers to the inner widgets
 * must not be kept. Sending picks one of four controller operations by room kind and reply mode.
 */
#include "infrastructure/component/molekul/chat/chat_view.h"

#include "infrastructure/component/atom/image/network_picture.h"
#include "infrastructure/component/atom/avatar/network_avatar.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/chat/chat_bubble_rules.h"
#include "infrastructure/component/molekul/chat/chat_message_list.h"
#include "infrastructure/component/molekul/chat/chat_room_dialogs.h"
#include "infrastructure/component/molekul/chat/emoji_picker.h"
#include "platform/player.h"
#include "presentation/chat/controllers/chat_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace {

constexpr int kHeaderHeight = 56;
// Width of the logo at rest; the widget and the rendered logo are sized for twice this, the peak
// of the pulse.
constexpr int kLogoWidth = 100;

QLabel* viewLabel(const QString& text, const TextStyle& style, const char* name) {
    auto* l = new KitLabel(text);
    l->setObjectName(QString::fromLatin1(name));
    style.applyTo(l);
    return l;
}

QToolButton* iconButton(const QString& asset, int size, const char* name) {
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(QIcon(Assets::svg(asset, size, std::nullopt, 2.0)));
    b->setIconSize(QSize(size, size));
    b->setStyleSheet(QStringLiteral("QToolButton{border:none;padding:4px}"));
    return b;
}

// The logo that grows to twice its width in one second and shrinks back in the next, over and
// over, while a room opens.
class PulsingLogo : public QWidget {
public:
    // The widget has the size of the largest logo from the start, so the pulse never moves the
    // text below it. The scale runs 1.0, 2.0, 1.0 over 2000 ms, for example 1.5 at 500 ms, and
    // because it ends where it began the endless loop has no jump.
    PulsingLogo() {
        setObjectName(QStringLiteral("chatWaitingLogo"));
        setFixedSize(2 * kLogoWidth, 2 * kLogoWidth);
        pulse_ = new QVariantAnimation(this);
        pulse_->setStartValue(1.0);
        pulse_->setKeyValueAt(0.5, 2.0);
        pulse_->setEndValue(1.0);
        pulse_->setDuration(2000);
        pulse_->setLoopCount(-1);
        connect(pulse_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            scale_ = v.toReal();
            update();
        });
        // Rendered once at the peak size, so painting only scales it down and does not blur it by
        // enlarging.
        logo_ = Assets::svg(QStringLiteral("assets/icons/ic_logoveltaro.svg"), 2 * kLogoWidth, KitColor::argb(KitColor::brandRed), 2.0);
    }
    qreal scale() const { return scale_; }
    QVariantAnimation* animation() const { return pulse_; }

protected:
    // The animation runs only while the logo is visible; a hidden face of the stack costs no
    // repaints, and each showing starts the pulse from the beginning.
    void showEvent(QShowEvent*) override { pulse_->start(); }
    void hideEvent(QHideEvent*) override { pulse_->stop(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Dividing by the pixel ratio gives the logical size, and the factor is half the scale: a
        // logo 200 wide is drawn 100 wide at scale 1.0 and 200 wide at 2.0.
        const QSizeF size = QSizeF(logo_.size()) / logo_.devicePixelRatio() * (kLogoWidth * scale_ / (2.0 * kLogoWidth));
        p.drawPixmap(QRectF(QPointF(width() - size.width(), height() - size.height()) / 2, size), logo_, logo_.rect());
    }

private:
    QVariantAnimation* pulse_ = nullptr;
    QPixmap logo_;
    qreal scale_ = 1.0;
};

// A dark header bar; a tap runs `onTap` when there is one.
class HeaderBar : public QWidget {
public:
    explicit HeaderBar(std::function<void()> onTap) : onTap_(std::move(onTap)) {
        setFixedHeight(kHeaderHeight);
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, KitColor::argb(KitColor::darkText));
        setPalette(pal);
        if (onTap_) setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Acting on the release and testing the position lets the user cancel a tap by dragging
        // off the bar before letting go.
        if (onTap_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) onTap_();
    }

private:
    std::function<void()> onTap_;
};

// Returns a bar without a parent, to be placed in a layout by the caller; the bar's own layout
// takes over `icon`. An empty `onTap` gives a bar that does not react and keeps the normal cursor.
QWidget* headerBar(QWidget* icon, const QString& title, std::function<void()> onTap, const char* name) {
    auto* bar = new HeaderBar(std::move(onTap));
    bar->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(12);
    row->addWidget(icon);
    row->addWidget(viewLabel(title, headingB4.copyWith(KitColor::white), "chatHeaderTitle"), 1);
    return bar;
}

}  // namespace

// The comparison is exact and respects case, so "lead" or an empty status also gets the project
// icon.
QString ChatView::groupIcon(const QString& status) {
    if (status == QLatin1String("Lead")) return QStringLiteral("assets/icons/ic_chatlead.svg");
    if (status == QLatin1String("Bid")) return QStringLiteral("assets/icons/ic_chatbid.svg");
    return QStringLiteral("assets/icons/ic_chatproject.svg");
}

// For a private room iconChat holds the address of the picture, whereas titleGroups reads the same
// field as a record status. The room type therefore has to match the field before either is
// called.
QWidget* ChatView::titlePrivate(ChatController* c) {
    auto* avatar = new NetworkAvatar(40);
    avatar->setObjectName(QStringLiteral("chatHeaderPicture"));
    avatar->setCacheGroup(QStringLiteral("Chat"));
    avatar->setUrl(c->room().iconChat());
    return headerBar(avatar, c->room().titleChat(), {}, "titlePrivate");
}

QWidget* ChatView::titleGroups(ChatController* c) {
    auto* icon = new KitLabel;
    icon->setObjectName(QStringLiteral("chatHeaderIcon"));
    icon->setProperty("asset", groupIcon(c->room().iconChat()));
    // The red mark on a white disc, so it reads on the dark bar.
    QPixmap disc(80, 80);
    // A new pixmap starts with undefined contents; without this fill the corners outside the disc
    // could show garbage.
    disc.fill(Qt::transparent);
    {
        QPainter p(&disc);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawEllipse(disc.rect());
        // A mark of 48 with 16 on either side fills the 80 of the disc, which centres it.
        p.drawPixmap(16, 16, Assets::svg(groupIcon(c->room().iconChat()), 48));
    }
    // Set after painting, so the coordinates above count real pixels; from here on the 80 pixels
    // stand for 40 logical ones, the size of the label.
    disc.setDevicePixelRatio(2.0);
    icon->setPixmap(disc);
    icon->setFixedSize(40, 40);
    // The tap can come after the controller is gone; the guarded pointer is then null and nothing
    // opens.
    QPointer<ChatController> guard(c);
    return headerBar(icon, c->room().titleChat(), [guard] {
        if (guard) ChatRoomDialogs::groupsInfo(guard);
    }, "titleGroups");
}

// Every type other than kPrivate counts as a group, so a reply in a group room ends in
// fetchSentReplyChatGroups. No text is passed along, because the message field edits the
// controller's own messageController.
void ChatView::sendText(ChatController* c) {
    const bool reply = c->room().isReply();
    if (c->room().typeChat() == ChatController::kPrivate) {
        if (reply) c->fetchSentReplyChatPrivate();
        else c->fetchSentChatPrivate();
    } else {
        if (reply) c->fetchSentReplyChatGroups();
        else c->fetchSentChatGroups();
    }
}

// Makes the same choice as sendText, with the file operations; a new room kind or mode has to be
// added to both.
void ChatView::sendFile(ChatController* c) {
    const bool reply = c->room().isReply();
    if (c->room().typeChat() == ChatController::kPrivate) {
        if (reply) c->fetchReplyFileMessagePrivate();
        else c->fetchAddFileMessagePrivate();
    } else {
        if (reply) c->fetchReplyFileMessageGroups();
        else c->fetchAddFileMessageGroups();
    }
}

// All three faces are built up front and later only switched. With a null controller the widgets
// still exist but nothing is connected, and the stack stays on the empty face because that one was
// added first.
ChatView::ChatView(ChatController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("chatView"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    faces_ = new QStackedWidget;
    faces_->setObjectName(QStringLiteral("chatFaces"));
    outer->addWidget(faces_);

    empty_ = new QWidget;
    empty_->setObjectName(QStringLiteral("chatEmptyFace"));
    auto* emptyColumn = new QVBoxLayout(empty_);
    emptyColumn->addWidget(viewLabel(QStringLiteral("Selected a chat to start messaging"), headingSemi3.copyWith(KitColor::darkText),
                                 "chatEmptyText"),
                           0, Qt::AlignCenter);
    faces_->addWidget(empty_);

    waiting_ = new QWidget;
    waiting_->setObjectName(QStringLiteral("chatWaitingFace"));
    auto* waitColumn = new QVBoxLayout(waiting_);
    waitColumn->addStretch(1);
    waitColumn->addWidget(new PulsingLogo, 0, Qt::AlignHCenter);
    waitColumn->addWidget(viewLabel(QStringLiteral("Waiting messaging"), headingSemi3.copyWith(KitColor::darkText), "chatWaitingText"), 0,
                          Qt::AlignHCenter);
    waitColumn->addStretch(1);
    faces_->addWidget(waiting_);

    room_ = new QWidget;
    room_->setObjectName(QStringLiteral("chatRoomFace"));
    auto* column = new QVBoxLayout(room_);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);
    // An empty holder that keeps the header's place in the column; rebuildHeader fills its layout.
    header_ = new QWidget;
    header_->setObjectName(QStringLiteral("chatHeader"));
    auto* headerBox = new QVBoxLayout(header_);
    headerBox->setContentsMargins(0, 0, 0, 0);
    column->addWidget(header_);
    list_ = new ChatMessageList(controller);
    column->addWidget(list_, 1);
    column->addSpacing(8);

    // Filled by rebuildReply, and hidden while no reply is being written. Its layout must stay a
    // QHBoxLayout, since rebuildReply casts it to one.
    reply_ = new QWidget;
    reply_->setObjectName(QStringLiteral("chatReplyPreview"));
    auto* replyBox = new QHBoxLayout(reply_);
    replyBox->setContentsMargins(12, 0, 12, 6);
    column->addWidget(reply_);

    auto* inputRow = new QHBoxLayout;
    inputRow->setContentsMargins(8, 0, 12, 0);
    inputRow->setSpacing(8);
    QToolButton* smiley = iconButton(QStringLiteral("assets/icons/ic_chatemoji.svg"), 28, "chatEmojiButton");
    inputRow->addWidget(smiley, 0, Qt::AlignBottom);
    QToolButton* attach = iconButton(QStringLiteral("assets/icons/ic_chatattach.svg"), 22, "chatAttachButton");
    // The attach button is handed over as the field's suffix, so it sits with the field and is not
    // added to the input row.
    field_ = new InputVeltaroText({.controller = controller ? controller->messageController : nullptr,
                                   .hideLabel = true,
                                   .hint = QStringLiteral("Write Message"),
                                   .width = 0,
                                   .keyboardType = KeyboardType::Multiline,
                                   .minLines = 1,
                                   .maxLines = 3,
                                   .suffix = attach,
                                   .optional = true});
    field_->setObjectName(QStringLiteral("chatMessageField"));
    field_->editor()->setObjectName(QStringLiteral("chatMessageEditor"));
    inputRow->addWidget(field_, 1);
    auto* send = new QToolButton;
    send->setObjectName(QStringLiteral("chatSendButton"));
    send->setCursor(Qt::PointingHandCursor);
    send->setFixedSize(44, 44);
    send->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_chatsend.svg"), 22, std::nullopt, 2.0)));
    send->setIconSize(QSize(22, 22));
    send->setStyleSheet(QStringLiteral("QToolButton{border:none;border-radius:22px;background:#E11F26}"));
    inputRow->addWidget(send, 0, Qt::AlignBottom);
    column->addLayout(inputRow);

    // The space above the picker is a widget, not layout spacing, so that it can be hidden
    // together with the picker.
    emojiGap_ = new QWidget;
    emojiGap_->setFixedHeight(8);
    column->addWidget(emojiGap_);
    emoji_ = new EmojiPicker;
    column->addWidget(emoji_);
    faces_->addWidget(room_);

    // Everything below reads the room state, so it needs a controller.
    if (!controller) return;
    ChatController* c = controller;
    connect(smiley, &QToolButton::clicked, this, [c] {
        ChatRoomState& r = c->room();
        r.isEmojiHidden.set(r.ticket(), !r.isEmojiHidden());
    });
    connect(attach, &QToolButton::clicked, this, [this, c] { ChatRoomDialogs::attachFile(c, this); });
    connect(send, &QToolButton::clicked, this, [c] { sendText(c); });
    connect(emoji_, &EmojiPicker::emojiSelected, this, [this](const QString& e) { insertEmoji(e); });

    // Starts a reply by copying what the preview shows from the tapped message into the room
    // state. Missing parts become empty strings, so a message with only a file gives an empty
    // replyBody and a set replyFile. A position outside the loaded messages is ignored.
    list_->onDoubleTap = [c](int position) {
        if (position < 0 || position >= c->room().listMessage.size()) return;
        ChatRoomState& r = c->room();
        // One ticket is taken before the writes and handed to all five of them.
        const qb::RecordTicket life = r.ticket();
        const auto& m = r.listMessage.at(position);
        r.isReply.set(life, true);
        r.replyName.set(life, m.member && m.member->user ? m.member->user->name.value_or(QString()) : QString());
        r.replyBody.set(life, m.body.value_or(QString()));
        r.replyFile.set(life, m.file.value_or(QString()));
        // The preview does not show the id, so no listener below waits for it.
        r.replyMessageId.set(life, m.id.value_or(QString()));
    };
    // Looks up the quoted message among the loaded ones by its id and scrolls to the first match.
    list_->onTapParent = [c](int position) {
        if (position < 0 || position >= c->room().listMessage.size()) return;
        const auto& parent = c->room().listMessage.at(position).parent;
        const QString id = parent && parent->id ? *parent->id : QString();
        int found = -1;
        // With an empty id the loop does not run at all; otherwise it would match the first
        // message that has no id either, since that one also reads as an empty string.
        for (int i = 0; i < c->room().listMessage.size() && !id.isEmpty(); ++i)
            if (c->room().listMessage.at(i).id.value_or(QString()) == id) {
                found = i;
                break;
            }
        // A quoted message that is not loaded: nothing to go to.
        if (found >= 0) c->scrollToIndex(found);
    };
    list_->onLongPress = [this](int position) { openInfo(position); };

    // Each listener rebuilds from the current state rather than from the changed value, so the
    // order in which the fields of a newly opened room are set does not affect the final result.
    c->room().isEmptyChat.listen(this, [this] { showFace(); });
    c->room().isLoadingChat.listen(this, [this] { showFace(); });
    c->room().typeChat.listen(this, [this] { rebuildHeader(); });
    c->room().titleChat.listen(this, [this] { rebuildHeader(); });
    c->room().iconChat.listen(this, [this] { rebuildHeader(); });
    const ChatRoomState& r = c->room();
    // A double tap writes several of these in turn and so rebuilds the preview more than once; the
    // last rebuild sees all the values.
    for (const qb::RxSignal* s : {r.isReply.signal(), r.replyName.signal(), r.replyBody.signal(), r.replyFile.signal()})
        connect(s, &qb::RxSignal::changed, this, [this] { rebuildReply(); });
    auto emojiShown = [this, c] {
        emoji_->setVisible(!c->room().isEmojiHidden());
        emojiGap_->setVisible(!c->room().isEmojiHidden());
    };
    c->room().isEmojiHidden.listen(this, emojiShown);
    // Called once by hand, like the three calls after it, so the pane matches the state it starts
    // with instead of waiting for a first change.
    emojiShown();
    showFace();
    rebuildHeader();
    rebuildReply();
}

// Defined here and not in the header because unique_ptr needs the complete qb::Player to delete
// it, and the header only declares that class.
ChatView::~ChatView() = default;

// Creates the player on first need and tries again at the next call if none could be made. Asking
// again for the path already loaded returns the player as it stands, so its position is not lost
// to a reload. The view keeps ownership of the returned pointer.
qb::Player* ChatView::previewPlayer(const QString& path) {
    if (!player_) player_ = qb::Player::create();
    if (!player_) return nullptr;
    if (path != loaded_) {
        loaded_ = path;
        // Loading starts playback; the preview stands paused until the user plays it.
        player_->openLocalFile(path);
        player_->pause();
    }
    return player_.get();
}

void ChatView::showFace() {
    if (!controller_) return;
    // The empty state wins over loading: if both flags are set, the empty face shows. The room
    // appears only when neither is.
    QWidget* face = controller_->room().isEmptyChat() ? empty_ : controller_->room().isLoadingChat() ? waiting_ : room_;
    faces_->setCurrentWidget(face);
}

void ChatView::rebuildHeader() {
    if (!controller_) return;
    QLayout* box = header_->layout();
    // takeAt hands over the layout item, and deleting the item does not delete its widget, so both
    // are deleted here. Without the first delete, old bars would remain as children of the holder.
    while (QLayoutItem* item = box->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Splits private and group the same way as sendText, so the header and the send operation
    // agree on the room's kind.
    const bool personal = controller_->room().typeChat() == ChatController::kPrivate;
    box->addWidget(personal ? titlePrivate(controller_) : titleGroups(controller_));
}

// Empties the preview and, while a reply is being written, fills it again with a red bar, the
// quoted name and line, a thumbnail if the file calls for one, and a button that cancels the
// reply.
void ChatView::rebuildReply() {
    if (!controller_) return;
    QLayout* box = reply_->layout();
    while (QLayoutItem* item = box->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    reply_->setVisible(controller_->room().isReply());
    // Outside a reply the holder stays empty and hidden.
    if (!controller_->room().isReply()) return;
    // Only the quoted body and file are filled in; ChatBubbleRules derives the quote line from
    // them, and the icon from the file alone.
    ChatBubbleRules::Input in;
    in.parentBody = controller_->room().replyBody();
    in.parentFile = controller_->room().replyFile();
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("chatReplyBar"));
    bar->setFixedWidth(5);
    bar->setAutoFillBackground(true);
    QPalette red = bar->palette();
    red.setColor(QPalette::Window, KitColor::argb(KitColor::brandRed));
    bar->setPalette(red);
    auto* grey = new QWidget;
    grey->setObjectName(QStringLiteral("chatReplyBox"));
    grey->setAutoFillBackground(true);
    QPalette pal = grey->palette();
    pal.setColor(QPalette::Window, KitColor::argb(KitColor::lightGrey));
    grey->setPalette(pal);
    auto* row = new QHBoxLayout(grey);
    row->setContentsMargins(10, 6, 10, 6);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(
        viewLabel(controller_->room().replyName(), headingB5.copyWith(KitColor::darkText), "chatReplyName"));
    texts->addWidget(viewLabel(ChatBubbleRules::quoteLine(in), regular6.copyWith(KitColor::darkText), "chatReplyLine"));
    row->addLayout(texts, 1);
    // Stays null when the rules name no icon, and then no thumbnail is added to the row.
    QWidget* thumb = nullptr;
    switch (ChatBubbleRules::quoteIcon(in.parentFile)) {
    case ChatBubbleRules::QuoteIcon::Picture: {
        auto* picture = new NetworkPicture;
        picture->setCacheGroup(QStringLiteral("Chat"));
        picture->setFit(NetworkPicture::Fit::Cover);
        picture->setFallbackSvg(QStringLiteral("assets/icons/ic_no_imagesurvey.svg"));
        // A picture is loaded from the quoted file's own address, while videos and documents get a
        // fixed icon.
        picture->setUrl(in.parentFile);
        picture->setFixedSize(50, 50);
        thumb = picture;
        thumb->setProperty("kind", QStringLiteral("picture"));
        break;
    }
    case ChatBubbleRules::QuoteIcon::Play:
        thumb = new KitLabel;
        static_cast<QLabel*>(thumb)->setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_chatplay.svg"), 30));
        thumb->setProperty("kind", QStringLiteral("play"));
        break;
    case ChatBubbleRules::QuoteIcon::Document:
        thumb = new KitLabel;
        static_cast<QLabel*>(thumb)->setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_chatdocument.svg"), 30));
        thumb->setProperty("kind", QStringLiteral("document"));
        break;
    case ChatBubbleRules::QuoteIcon::None: break;
    }
    if (thumb) {
        thumb->setObjectName(QStringLiteral("chatReplyThumbnail"));
        row->addWidget(thumb);
    }
    QToolButton* remove = iconButton(QStringLiteral("assets/icons/ic_deleteitem.svg"), 22, "chatReplyDelete");
    QPointer<ChatController> c(controller_);
    connect(remove, &QToolButton::clicked, this, [c] {
        if (c) c->cancelReply();
    });
    row->addWidget(remove);
    box->addWidget(bar);
    box->addWidget(grey);
    // Index 1 is the grey box, which takes the spare width beside the 5 pixel bar; this relies on
    // the bar being added first.
    static_cast<QHBoxLayout*>(box)->setStretch(1, 1);
}

// Inserts at the cursor, and a selection is replaced as it would be by typing. An editor that is
// not a QPlainTextEdit is left alone.
void ChatView::insertEmoji(const QString& emoji) {
    auto* plain = qobject_cast<QPlainTextEdit*>(field_->editor());
    if (!plain) return;
    QTextCursor at = plain->textCursor();
    at.insertText(emoji);
    // textCursor returns a copy, so it has to be set back to leave the visible cursor behind the
    // new emoji.
    plain->setTextCursor(at);
    // The click on the picker may have moved the focus; giving it back lets the user type on.
    plain->setFocus();
}

// Reached from a long press on a message; does nothing once the controller is gone.
void ChatView::openInfo(int position) {
    if (controller_) ChatRoomDialogs::infoMessage(controller_, position);
}
