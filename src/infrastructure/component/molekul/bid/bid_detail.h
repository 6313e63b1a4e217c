#pragma once
// The bid page, made with its controller and the title of the bid's stage: the record panel
// beside the survey report (`reportIndex` 0) or the proposal report, chosen when the page is
// built. The panel is the survey report's until the bid's own panel with its decisions comes.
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
