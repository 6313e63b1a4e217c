#pragma once
// One message of the open room as a bubble: the card on the right for own messages and on the
// left for others', with the sender's name (group rooms), the quote of the message it answers,
// the text, picture or document, and the time with the read mark. PrivateChat is the bubble of
// private rooms, PrivateChatGroups that of group rooms.
#include "infrastructure/component/molekul/chat/chat_bubble_rules.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class ChatController;
class QEvent;
class QTimer;
namespace qb {
class Player;
}

class PrivateChat : public QWidget {
    Q_OBJECT
public:
    struct Options {
        ChatBubbleRules::Input input;
        std::function<void()> onDoubleTap;
        std::function<void()> onTapParent;
        std::function<void()> onLongPress;
        // Saves the file; the chat controller's downloadAndSaveFiles when none is given.
        ChatController* controller = nullptr;
    };
    static constexpr int kMaxWidth = 340;

    explicit PrivateChat(Options o, QWidget* parent = nullptr) : PrivateChat(std::move(o), ChatBubbleRules::Variant::Private, parent) {}
    ~PrivateChat() override;
    ChatBubbleRules::Variant variant() const { return variant_; }

    // Opens the picture dialog of this bubble's file.
    void openPictureDialog();
    // Opens the video dialog on this bubble's player (made now if its surface has not shown yet).
    void openVideoDialog();
    // The bubble's player: made when its video surface first shows; it goes with the bubble and
    // the video dialog, whichever is left last.
    qb::Player* player() const { return player_.get(); }
    // How long a press is held before it counts as a long press (tests shorten it).
    static void setLongPressMs(int ms);

protected:
    PrivateChat(Options o, ChatBubbleRules::Variant variant, QWidget* parent);
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    // A release or double click inside any part of the bubble ends the long press there too.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* buildCard();
    QWidget* buildQuote(int width, bool opensPicture);
    QWidget* buildPicture(bool fileBubble);
    QWidget* buildDocument(bool fileBubble);
    QWidget* buildVideo();
    QWidget* buildTimeRow(std::function<void()> onDoubleTap);
    // Makes the player once and loads the message's own video, paused at its start.
    void ensurePlayer();
    // The picture or video dialog: the media, then its save button at the right. The dialog
    // holds what it needs (the file's address, the controller, the player in `keep`) and not
    // this bubble, which a rebuilt message list deletes while the dialog stays open.
    void showMediaDialog(const char* name, QWidget* media, const QString& saveText, const char* saveName,
                         std::function<void()> onClosed, std::shared_ptr<qb::Player> keep = {});
    void save();
    // Watches every part of the bubble made so far (see eventFilter).
    void watchParts(QWidget* root);

    Options o_;
    ChatBubbleRules::Variant variant_;
    QTimer* longPress_ = nullptr;
    std::shared_ptr<qb::Player> player_;
    bool playerMade_ = false;
};

class PrivateChatGroups : public PrivateChat {
    Q_OBJECT
public:
    explicit PrivateChatGroups(Options o, QWidget* parent = nullptr)
        : PrivateChat(std::move(o), ChatBubbleRules::Variant::Group, parent) {}
};
