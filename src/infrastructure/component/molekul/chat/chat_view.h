#pragma once
// The right-hand pane of "/chat": "Selected a chat to start messaging" until a room is opened,
// the pulsing logo over "Waiting messaging" while one opens, else the open room: its header by
// kind, the messages by day and the input bar with the reply preview and the emoji picker. It
// keeps nothing of its own but the player of the "Attach File" preview; everything else is the
// controller's.
#include <QPointer>
#include <QWidget>

#include <memory>

class ChatController;
class ChatMessageList;
class EmojiPicker;
class InputVeltaroText;
class QLabel;
class QStackedWidget;
class QToolButton;
namespace qb {
class Player;
}

class ChatView : public QWidget {
    Q_OBJECT
public:
    explicit ChatView(ChatController* controller, QWidget* parent = nullptr);
    ~ChatView() override;

    // The header bars: a private room's picture and title; a group room's record-status icon
    // and title, which opens "Groups Info" when tapped.
    static QWidget* titlePrivate(ChatController* controller);
    static QWidget* titleGroups(ChatController* controller);
    // The record-status icon of a group room ("Lead", "Bid", anything else a project).
    static QString groupIcon(const QString& status);

    // The send button and "Sent Message": the operation of the room's kind and reply mode.
    static void sendText(ChatController* controller);
    static void sendFile(ChatController* controller);

    QStackedWidget* faces() const { return faces_; }
    QWidget* emptyFace() const { return empty_; }
    QWidget* waitingFace() const { return waiting_; }
    QWidget* roomFace() const { return room_; }
    QWidget* header() const { return header_; }
    ChatMessageList* messageList() const { return list_; }
    QWidget* replyPreview() const { return reply_; }
    InputVeltaroText* messageField() const { return field_; }
    EmojiPicker* emojiPicker() const { return emoji_; }
    // The player of the "Attach File" preview, made at the first video and holding `path` (a
    // file the user picked), paused; null when no player can be made.
    qb::Player* previewPlayer(const QString& path);
    qb::Player* player() const { return player_.get(); }

private:
    void showFace();
    void rebuildHeader();
    void rebuildReply();
    void insertEmoji(const QString& emoji);
    void openInfo(int position);

    QPointer<ChatController> controller_;
    QStackedWidget* faces_ = nullptr;
    QWidget* empty_ = nullptr;
    QWidget* waiting_ = nullptr;
    QWidget* room_ = nullptr;
    QWidget* header_ = nullptr;
    ChatMessageList* list_ = nullptr;
    QWidget* reply_ = nullptr;
    InputVeltaroText* field_ = nullptr;
    EmojiPicker* emoji_ = nullptr;
    QWidget* emojiGap_ = nullptr;
    std::unique_ptr<qb::Player> player_;
    QString loaded_;
};
