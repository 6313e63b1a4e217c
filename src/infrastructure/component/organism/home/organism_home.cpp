/*
 * Shows the home menu that matches the controller's role. rebuild() runs once at construction and
 * again on each role change, replacing the old menu with the one menuFor() picks.
 */
#include "infrastructure/component/organism/home/organism_home.h"

#include "infrastructure/component/molekul/home/list_home_menu.h"
#include "presentation/home/controllers/home_controller.h"

#include <QVBoxLayout>

OrganismHome::OrganismHome(HomeController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("OrganismHome"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch();
    if (controller_) controller_->role.listen(this, [this] { rebuild(); });
    rebuild();
}

// Role names must match exactly, case included. An unknown or empty role gives nullptr, so the
// page stays without a menu. The new menu has no parent until rebuild() inserts it.
ListHomeMenu* OrganismHome::menuFor(const QString& role, HomeController* controller) {
    if (role == QLatin1String("Client")) return new ListHomeMenuClient;
    if (role == QLatin1String("Finance")) return new ListHomeMenuFinance;
    if (role == QLatin1String("Engineer Veltaro")) return new ListHomeMenuEngineer(controller);
    if (role == QLatin1String("Sales") || role == QLatin1String("Sales Veltaro")) return new ListHomeMenuSales;
    if (role == QLatin1String("Administrator")) return new ListHomeMenuAdmin;
    if (role == QLatin1String("Guest")) return new ListHomeMenuGuest;
    return nullptr;
}

void OrganismHome::rebuild() {
    // Deleted at once, so the old and new menus never share the column; deleting null does
    // nothing.
    delete menu_.data();
    menu_ = menuFor(controller_ ? controller_->role() : QString(), controller_);
    // Index 0 puts the menu above the stretch, which holds it at the top.
    if (menu_) static_cast<QVBoxLayout*>(layout())->insertWidget(0, menu_);
}
