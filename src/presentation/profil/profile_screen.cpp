/*
 * Builds the profile page by taking the shared controller from the registry and handing it to the
 * body widget placed in the page frame.
 */
#include "presentation/profil/profile_screen.h"

#include "infrastructure/component/organism/global/global_page.h"
#include "infrastructure/component/organism/profil/organism_profil.h"
#include "platform/registry.h"
#include "presentation/profil/controllers/profile_controller.h"

#include <QVBoxLayout>

ProfileScreen::ProfileScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("profileScreen"));
    // The QPointer does not own the controller and turns null if it is destroyed first.
    controller_ = qb::Registry::instance().find<ProfileController>();
    auto* column = GlobalPage::frame(this, {.title = QStringLiteral("Profil")});
    column->addWidget(new OrganismProfil(controller_), 1);
}
