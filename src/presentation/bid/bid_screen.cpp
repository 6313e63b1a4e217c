/*
 * Builds the bid page: a frame with an app bar and, below it, a body driven by the controller
 * found in the registry. The loading flags of the list and of the open bid feed one busy state on
 * the app bar, which also decides whether the page may be left.
 */
#include "presentation/bid/bid_screen.h"

#include "infrastructure/component/organism/bid/organism_bid.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "presentation/bid/controllers/bid_controller.h"
#include "presentation/bid/controllers/bid_list_state.h"
#include "presentation/bid/controllers/bid_record_state.h"

#include <QVBoxLayout>

BidScreen::BidScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("bidScreen"));
    controller_ = qb::Registry::instance().find<BidController>();
    auto* column = GlobalPage::frame(this, {.title = QStringLiteral("Bid")});
    appBar_ = findChild<GlobalAppBar*>();
    // Without a registered controller the page stays an empty frame, with no body and no guard.
    if (!controller_) return;
    BidController* c = controller_;
    auto busy = [this, c] {
        if (appBar_) appBar_->setLoading(c->list().isLoadingList() || c->open().isLoadingDetail());
    };
    c->list().isLoadingList.listen(this, busy);
    c->open().isLoadingDetail.listen(this, busy);
    busy();
    body_ = new OrganismBID(c);
    column->addWidget(body_, 1);
    // Escape and the back step obey the busy arrow too.
    auto& nav = qb::Navigator::instance();
    nav.setPopGuard(nav.currentPageRouteId(), [screen = QPointer<BidScreen>(this)] {
        // The guard may outlive the screen; it then no longer holds the page back.
        return !screen || !screen->appBar_ || !screen->appBar_->isLoading();
    });
}
