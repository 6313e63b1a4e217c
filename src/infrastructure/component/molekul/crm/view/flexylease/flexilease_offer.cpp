/*
 * Puts together the offer page of a bid from a record panel and a tab set with a single tab, both
 * working on the same controller.
 */
#include "infrastructure/component/molekul/crm/view/flexylease/flexilease_offer.h"

#include "infrastructure/component/molekul/crm/view/flexylease/flexilease_offer_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/record_info_panel.h"
#include "presentation/crm/controllers/crm_controller.h"

// The tab's builder holds the controller by reference, not a copy, so the controller must still
// exist whenever the builder runs.
FlexileaseOfferContent::FlexileaseOfferContent(CrmController& controller, QWidget* parent)
    : StageTabSet(QStringLiteral("FlexileaseOfferContent"), controller.controllerBid(),
                  {{QStringLiteral("Bid Offer"),
                    [&controller]() -> QWidget* { return new FlexileaseOfferContentOfferView(controller); }}},
                  parent) {}

FlexileaseOffer::FlexileaseOffer(CrmController& controller, const QString& title)
    : StagePage(QStringLiteral("FlexileaseOffer"), titled(title, QStringLiteral("Flexilease Offer")),
                new FlexileaseOfferView(controller), new FlexileaseOfferContent(controller)) {}
