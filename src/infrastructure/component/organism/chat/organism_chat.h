#pragma once
// The body of "/chat": the room list panel at the left, the room pane beside it.
#include <QWidget>

class ChatController;
class ChatListView;

class OrganismChat : public QWidget {
    Q_OBJECT
public:
    explicit OrganismChat(ChatController* controller, QWidget* parent = nullptr);
    ChatListView* listView() const { return list_; }
    // Where the open room shows; an empty area until the room pane comes.
    QWidget* roomPane() const { return pane_; }

private:
    ChatListView* list_ = nullptr;
    QWidget* pane_ = nullptr;
};
