#pragma once
// The commission report: the record panel and the "Offer" and "Commision Surveyor" tabs on the
// host's `controllerPrint`, which the print report shares.
#include "infrastructure/component/molekul/crm/view/proposal/stage_page_frame.h"

class CrmController;

class CommissionReportContent : public StageTabSet {
    Q_OBJECT
public:
    explicit CommissionReportContent(CrmController& controller, QWidget* parent = nullptr);
};

class CommissionReport : public StagePage {
    Q_OBJECT
public:
    CommissionReport(CrmController& controller, const QString& title);
};
