#pragma once
// The page of "/users": the app bar "Users" over the menu pane and the chosen block; an empty
// state for anyone but an administrator.
#include <QPointer>
#include <QWidget>

class GlobalAppBar;
class UsersController;

class UsersScreen : public QWidget {
    Q_OBJECT
public:
    explicit UsersScreen(QWidget* parent = nullptr);
    UsersController* controller() const { return controller_; }
    GlobalAppBar* appBar() const { return appBar_; }

private:
    QPointer<UsersController> controller_;
    GlobalAppBar* appBar_ = nullptr;
};
