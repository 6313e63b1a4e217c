#pragma once
// The flexilease offer page of a bid: the record panel and the one "Bid Offer" tab on the host's
// `controllerBid`.
#include "infrastructure/component/molekul/crm/view/proposal/stage_page_frame.h"

class CrmController;

class FlexileaseOfferContent : public StageTabSet {
    Q_OBJECT
public:
    explicit FlexileaseOfferContent(CrmController& controller, QWidget* parent = nullptr);
};

class FlexileaseOffer : public StagePage {
    Q_OBJECT
public:
    FlexileaseOffer(CrmController& controller, const QString& title);
};
