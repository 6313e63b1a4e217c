#pragma once
// The bid page, made with its controller and the title of the bid's stage: the record panel
// beside the survey report (`reportIndex` 0) or the proposal report, chosen when the page is
// built. A bid's panel carries the decision area.
#include "infrastructure/component/molekul/crm/view/proposal/stage_page_frame.h"

#include <QPointer>

class BidController;

class BidDetail : public StagePage {
    Q_OBJECT
public:
    BidDetail(BidController* controller, const QString& title);
    BidController* controller() const;

private:
    QPointer<BidController> controller_;
};
