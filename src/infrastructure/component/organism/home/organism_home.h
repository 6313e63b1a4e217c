#pragma once
// The menu area of the home page: the menu of the controller's role, rebuilt when the role
// changes; an unknown role shows no menu.
#include <QPointer>
#include <QWidget>

#include "presentation/home/controllers/home_controller.h"
#include "infrastructure/component/molekul/home/list_home_menu.h"

class OrganismHome : public QWidget {
    Q_OBJECT
public:
    explicit OrganismHome(HomeController* controller, QWidget* parent = nullptr);
    // The menu on show, or nullptr.
    ListHomeMenu* menu() const { return menu_; }
    // The menu a role gets (nullptr for a role not in the table).
    static ListHomeMenu* menuFor(const QString& role, HomeController* controller);

private:
    void rebuild();
    QPointer<HomeController> controller_;
    QPointer<ListHomeMenu> menu_;
};
