#pragma once
// The chat list panel: the dark header with "Chats", the "+" of "New Message" (Private tab only)
// and "Search Chats", the "Private" and "Group" tabs over the two room lists.
#include <QPointer>
#include <QWidget>

class ChatController;
class ChatListGroupsView;
class ChatListPrivateView;
class QLineEdit;
class QStackedWidget;
class QTabBar;
class QToolButton;

class ChatListView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 315;

    explicit ChatListView(ChatController* controller, QWidget* parent = nullptr);
    QToolButton* addButton() const { return add_; }
    QLineEdit* searchField() const { return search_; }
    QTabBar* tabBar() const { return tabs_; }
    QStackedWidget* tabView() const { return bodies_; }
    ChatListPrivateView* privateView() const { return private_; }
    ChatListGroupsView* groupsView() const { return groups_; }

    // "+": loads the contacts, gives the dialog an empty search field and opens "New Message".
    void openNewMessage();

private:
    QWidget* buildHeader();

    QPointer<ChatController> controller_;
    QToolButton* add_ = nullptr;
    QLineEdit* search_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QStackedWidget* bodies_ = nullptr;
    ChatListPrivateView* private_ = nullptr;
    ChatListGroupsView* groups_ = nullptr;
};
