/*
 * Builds the page frame, then ties the app bar's busy state to two loading flags of the
 * controller. The navigator's pop guard reads the same bar state, so the way back is refused while
 * either flag is up. Without a registered controller only the empty frame remains.
 */
#include "presentation/project/project_screen.h"

#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "infrastructure/component/organism/project/organism_project.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "presentation/project/controllers/project_controller.h"
#include "presentation/project/controllers/project_state.h"

#include <QVBoxLayout>

ProjectScreen::ProjectScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("projectScreen"));
    controller_ = qb::Registry::instance().find<ProjectController>();
    auto* column = GlobalPage::frame(this, {.title = QStringLiteral("Project")});
    appBar_ = findChild<GlobalAppBar*>();
    if (!controller_) return;
    ProjectController* c = controller_;
    auto busy = [this, c] {
        // Either flag alone keeps the bar busy, so a list that finishes first does not release a
        // project still loading.
        if (appBar_) appBar_->setLoading(c->list().isLoadingList() || c->screen().isLoadingDetail());
    };
    c->list().isLoadingList.listen(this, busy);
    c->screen().isLoadingDetail.listen(this, busy);
    // Sets the bar from the flags as they stand, since a load may have begun before the page was
    // built.
    busy();
    body_ = new OrganismProject(c);
    column->addWidget(body_, 1);
    // Escape and the back step obey the busy arrow too.
    auto& nav = qb::Navigator::instance();
    // The navigator keeps this guard, so it holds the page weakly; a page already gone allows the
    // pop.
    nav.setPopGuard(nav.currentPageRouteId(), [screen = QPointer<ProjectScreen>(this)] {
        return !screen || !screen->appBar_ || !screen->appBar_->isLoading();
    });
}
