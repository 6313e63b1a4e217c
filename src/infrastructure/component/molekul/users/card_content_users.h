#pragma once
// The content pane of "/users": the block of the chosen menu entry.
#include <QPointer>
#include <QWidget>

class UsersController;

class CardContentUsers : public QWidget {
    Q_OBJECT
public:
    explicit CardContentUsers(UsersController* controller, QWidget* parent = nullptr);
    QWidget* current() const { return current_; }

private:
    void rebuild();
    QPointer<UsersController> controller_;
    QPointer<QWidget> current_;
    int shownIndex_ = -2;
};
