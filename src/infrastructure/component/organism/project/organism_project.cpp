/*
 * Builds the project body from a menu card and a content card on the same controller, joined by an
 * OrganismBase. A WaitingVeil is then tied to both panes and to the screen state's detail-loading
 * field. The class itself listens to nothing, and its accessors pass on to the content card and
 * the veil.
 */
#include "infrastructure/component/organism/project/organism_project.h"

#include "infrastructure/component/molekul/project/card_content_project.h"
#include "infrastructure/component/molekul/project/card_menu_project.h"
#include "infrastructure/component/molekul/project/project_view.h"
#include "infrastructure/component/organism/global/organism_base.h"
#include "infrastructure/component/organism/global/waiting_veil.h"
#include "presentation/project/controllers/project_controller.h"
#include "presentation/project/controllers/project_state.h"

#include <QHBoxLayout>

OrganismProject::OrganismProject(ProjectController* controller, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OrganismProject"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    menu_ = new CardMenuProject(controller);
    content_ = new CardContentProject(controller);
    auto* base = new OrganismBase({.menu = menu_, .content = content_});
    row->addWidget(base);
    // Comes after base because it needs its two panes. Without a controller it gets nullptr in
    // place of the loading field.
    veil_ = new WaitingVeil(this, {base->menuPane(), base->contentPane()},
                            controller ? &controller->screen().isLoadingDetail : nullptr);
}

ProjectView* OrganismProject::view() const {
    return content_->view();
}

LoadingWaitingDetail* OrganismProject::veil() const {
    return veil_->veil();
}
