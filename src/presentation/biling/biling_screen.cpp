/*
 * Builds the billing page around the registry's controller, merging its three load flags into one
 * busy state that the app bar shows and the route's pop guard reads back.
 */
#include "presentation/biling/biling_screen.h"

#include "infrastructure/component/organism/biling/organism_biling.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "presentation/biling/controllers/biling_controller.h"
#include "presentation/biling/controllers/biling_state.h"

#include <QVBoxLayout>

BilingScreen::BilingScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("bilingScreen"));
    controller_ = qb::Registry::instance().find<BilingController>();
    auto* column = GlobalPage::frame(this, {.title = QStringLiteral("Billing")});
    appBar_ = findChild<GlobalAppBar*>();
    body_ = new OrganismBiling(controller_);
    column->addWidget(body_, 1);
    // Without a controller the frame and body still stand, but no pop guard is set.
    if (!controller_) return;
    BilingState& s = controller_->state();
    // With contracts done and invoices still loading, the bar stays busy.
    auto busy = [this, &s] {
        if (appBar_) appBar_->setLoading(s.isLoadingDetail() || s.isLoadingInvoice() || s.isLoadingContract());
    };
    s.isLoadingDetail.listen(this, busy);
    s.isLoadingInvoice.listen(this, busy);
    s.isLoadingContract.listen(this, busy);
    // Picks up a load begun before the listeners were attached.
    busy();
    // Escape and the back step obey the busy arrow too.
    auto& nav = qb::Navigator::instance();
    nav.setPopGuard(nav.currentPageRouteId(), [screen = QPointer<BilingScreen>(this)] {
        // Should the guard outlive the screen, the null pointer lets the pop through.
        return !screen || !screen->appBar_ || !screen->appBar_->isLoading();
    });
}
