/*
 * Builds the page frame, then puts the job list in it. The constructor takes the controller from
 * the registry, ties the app bar's loading state to three flags of the controller's list state and
 * adds the body last.
 */
#include "presentation/myjobs/myjobs_screen.h"

#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "infrastructure/component/organism/myjobs/organism_my_jobs.h"
#include "platform/registry.h"
#include "presentation/myjobs/controllers/myjobs_controller.h"
#include "presentation/myjobs/controllers/myjobs_list_state.h"

#include <QVBoxLayout>

MyjobsScreen::MyjobsScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("myjobsScreen"));
    controller_ = qb::Registry::instance().find<MyjobsController>();
    auto* column = GlobalPage::frame(this, {.title = QStringLiteral("My Jobs")});
    appBar_ = findChild<GlobalAppBar*>();
    // Without a registered controller the page stays a bare frame: no body, and `body_` remains
    // null.
    if (!controller_) return;
    MyjobsController* c = controller_;
    // Busy while a list or a job loads: the back arrow (and every way back) waits.
    auto busy = [this, c] {
        if (!appBar_) return;
        const MyjobsListState& s = c->lists();
        appBar_->setLoading(s.isLoadingSurvey() || s.isLoadingDetail() || s.isLoadingInstallation());
    };
    c->lists().isLoadingSurvey.listen(this, busy);
    c->lists().isLoadingDetail.listen(this, busy);
    c->lists().isLoadingInstallation.listen(this, busy);
    // Called once by hand so that the bar also shows a load that was already running before the
    // listeners were attached.
    busy();
    body_ = new OrganismMyJobs(c);
    column->addWidget(body_, 1);
}
