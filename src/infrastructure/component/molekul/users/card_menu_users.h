#pragma once
// The menu pane of "/users": "User List" and "Request Role", the chosen one highlighted.
#include <QPointer>
#include <QWidget>

class MenuItem;
class UsersController;

class CardMenuUsers : public QWidget {
    Q_OBJECT
public:
    explicit CardMenuUsers(UsersController* controller, QWidget* parent = nullptr);
    // What a tap on entry `index` does.
    static void select(UsersController* c, int index);

private:
    void highlight();
    QPointer<UsersController> controller_;
    QList<MenuItem*> items_;
};
