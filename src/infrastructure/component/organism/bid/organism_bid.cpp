/*
 * Puts the menu and the content card into one OrganismBase and gives its two panes to a
 * WaitingVeil, which follows the open bid's isLoadingDetail flag. Both cards work on the same
 * controller and are not connected to each other here.
 */
#include "infrastructure/component/organism/bid/organism_bid.h"

#include "infrastructure/component/molekul/bid/card_content_bid.h"
#include "infrastructure/component/molekul/bid/card_menu_bid.h"
#include "infrastructure/component/organism/global/organism_base.h"
#include "infrastructure/component/organism/global/waiting_veil.h"
#include "presentation/bid/controllers/bid_controller.h"
#include "presentation/bid/controllers/bid_record_state.h"

#include <QHBoxLayout>

OrganismBID::OrganismBID(BidController* controller, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OrganismBID"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    menu_ = new CardMenuBID(controller);
    content_ = new CardContentBID(controller);
    auto* base = new OrganismBase({.menu = menu_, .content = content_});
    row->addWidget(base);
    // Needs the panes of `base`, so it comes after it. Without a controller there is no flag to
    // follow.
    veil_ = new WaitingVeil(this, {base->menuPane(), base->contentPane()},
                            controller ? &controller->open().isLoadingDetail : nullptr);
}

LoadingWaitingDetail* OrganismBID::veil() const {
    return veil_->veil();
}
