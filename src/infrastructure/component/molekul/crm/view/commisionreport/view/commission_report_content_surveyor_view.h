#pragma once
// The "Commision Surveyor" tab of the commission report: the commission page's shares, with the
// same rows, rules and effects.
#include "infrastructure/component/molekul/crm/view/commission/commission_surveyor_view.h"

class CommissionReportContentSurveyorView : public CommissionShares {
    Q_OBJECT
public:
    explicit CommissionReportContentSurveyorView(CrmController& host, QWidget* parent = nullptr);
};
