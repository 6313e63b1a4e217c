#pragma once
// A chat room list under the list panel's tabs: 15 shimmer rows while its list loads, otherwise
// its rooms as ListChat rows; a tap opens the room. ChatListPrivateView and ChatListGroupsView
// are its two kinds.
#include "infrastructure/component/molekul/chat/list_chat.h"

#include <QPointer>
#include <QStackedWidget>

class ChatController;
class ChatRoomListModel;
class QListView;

class ChatRoomListView : public QStackedWidget {
    Q_OBJECT
public:
    ChatRoomListView(ChatController* controller, ListChat::Variant variant, QWidget* parent = nullptr);
    QListView* rows() const { return rows_; }
    ChatRoomListModel* model() const { return model_; }
    QWidget* shimmer() const { return shimmer_; }

private:
    void showState();
    void hideRowsWithoutSpace();
    void keepVisiblePictures();

    QPointer<ChatController> controller_;
    ListChat::Variant variant_;
    QWidget* shimmer_ = nullptr;
    QListView* rows_ = nullptr;
    ChatRoomListModel* model_ = nullptr;
};

class ChatListPrivateView : public ChatRoomListView {
    Q_OBJECT
public:
    explicit ChatListPrivateView(ChatController* controller, QWidget* parent = nullptr)
        : ChatRoomListView(controller, ListChat::Variant::Private, parent) {}
};

class ChatListGroupsView : public ChatRoomListView {
    Q_OBJECT
public:
    explicit ChatListGroupsView(ChatController* controller, QWidget* parent = nullptr)
        : ChatRoomListView(controller, ListChat::Variant::Group, parent) {}
};
