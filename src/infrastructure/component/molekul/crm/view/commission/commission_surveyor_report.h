#pragma once
// The commission page: the record panel with the commission Submit, and the commission tabs by
// the signed-in role.
#include "infrastructure/component/molekul/crm/view/proposal/stage_page_frame.h"

class CrmController;

// "Offer" and "Commission Surveyor" for "Administrator" and "Sales Veltaro", else only the latter.
class CommissionSurveyorReportContent : public StageTabSet {
    Q_OBJECT
public:
    explicit CommissionSurveyorReportContent(CrmController& controller, QWidget* parent = nullptr);
};

// "Lead Commision" in "Commission", "Sales Revision" in "Sales Revision", else no title.
class CommissionSurveyorReport : public StagePage {
    Q_OBJECT
public:
    explicit CommissionSurveyorReport(CrmController& controller);
    static QString titleFor(const QString& statusSub);
};
