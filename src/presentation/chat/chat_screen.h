#pragma once
// The page of "/chat": the app bar, busy while a room list loads or a room opens, over the room
// list panel and the room pane.
#include <QPointer>
#include <QWidget>

class ChatController;
class GlobalAppBar;
class OrganismChat;

class ChatScreen : public QWidget {
    Q_OBJECT
public:
    explicit ChatScreen(QWidget* parent = nullptr);
    ChatController* controller() const { return controller_; }
    GlobalAppBar* appBar() const { return appBar_; }
    OrganismChat* body() const { return body_; }

private:
    QPointer<ChatController> controller_;
    GlobalAppBar* appBar_ = nullptr;
    OrganismChat* body_ = nullptr;
};
