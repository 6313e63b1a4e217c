#pragma once
// The page of "/bid".
#include "presentation/bid/controllers/bid_controller.h"
#include "presentation/placeholder/placeholder_screen.h"

class BidScreen : public PlaceholderPage<BidController> {
public:
    BidScreen() : PlaceholderPage(QStringLiteral("bidScreen"), QStringLiteral("Bid")) {}
};
