#include "infrastructure/component/molekul/bid/bid_detail.h"

#include "presentation/bid/controllers/bid_controller.h"

BidDetail::BidDetail(BidController* controller, const QString& title)
    : CrmStandInPage(QStringLiteral("bidDetail"), title), controller_(controller) {}
