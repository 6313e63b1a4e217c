/*
 * Fills the login page with a flat colour and lays one child, bound to the registry's controller,
 * edge to edge over it.
 */
#include "presentation/login/login_screen.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/organism/login/organism_login.h"
#include "platform/registry.h"
#include "presentation/login/controllers/login_controller.h"

#include <QPainter>
#include <QVBoxLayout>

// Member order matters: controller_ is declared first, so it is set before organism_ is built from
// it.
LoginScreen::LoginScreen(QWidget* parent)
    : QWidget(parent), controller_(qb::Registry::instance().find<LoginController>()), organism_(new OrganismLogin(controller_)) {
    setObjectName(QStringLiteral("loginScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Created without a parent, the organism becomes this screen's child here and is deleted with
    // it.
    layout->addWidget(organism_);
}

void LoginScreen::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), KitColor::argb(KitColor::brandRed));
}
