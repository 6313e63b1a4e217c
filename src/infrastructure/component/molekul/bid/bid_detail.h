#pragma once
// The bid page, made with its controller and the title of the bid's stage. It stands over an
// empty state until its panel and reports come.
#include "infrastructure/component/molekul/crm/view/proposal/crm_stand_in_page.h"

#include <QPointer>

class BidController;

class BidDetail : public CrmStandInPage {
public:
    BidDetail(BidController* controller, const QString& title);
    BidController* controller() const { return controller_; }

private:
    QPointer<BidController> controller_;
};
