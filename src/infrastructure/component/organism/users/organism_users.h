#pragma once
// The body of "/users": the menu pane beside the content pane, under the waiting veil while a
// user's detail loads.
#include <QPointer>
#include <QWidget>

class CardContentUsers;
class CardMenuUsers;
class LoadingWaitingDetail;
class UsersController;

class OrganismUsers : public QWidget {
    Q_OBJECT
public:
    explicit OrganismUsers(UsersController* controller, QWidget* parent = nullptr);
    CardMenuUsers* menu() const { return menu_; }
    CardContentUsers* content() const { return content_; }
    // The veil, or nullptr while none is shown.
    LoadingWaitingDetail* veil() const;

private:
    void updateVeil();
    QPointer<UsersController> controller_;
    CardMenuUsers* menu_ = nullptr;
    CardContentUsers* content_ = nullptr;
    QPointer<LoadingWaitingDetail> veil_;
    QList<QWidget*> panes_;
};
