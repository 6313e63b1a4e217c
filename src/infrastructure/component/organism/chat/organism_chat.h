#pragma once
// The body of "/chat": the room list panel at the left, the room pane beside it.
#include <QWidget>

class ChatController;
class ChatListView;
class ChatView;

class OrganismChat : public QWidget {
    Q_OBJECT
public:
    explicit OrganismChat(ChatController* controller, QWidget* parent = nullptr);
    ChatListView* listView() const { return list_; }
    ChatView* roomPane() const { return pane_; }

private:
    ChatListView* list_ = nullptr;
    ChatView* pane_ = nullptr;
};
