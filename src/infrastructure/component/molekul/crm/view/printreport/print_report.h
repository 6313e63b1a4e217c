#pragma once
// The print report: the record panel and the "Cover" and "PDF Report" tabs on the host's
// `controllerPrint`, which the commission report shares.
#include "infrastructure/component/molekul/crm/view/proposal/stage_page_frame.h"

class CrmController;

class PrintReportContent : public StageTabSet {
    Q_OBJECT
public:
    explicit PrintReportContent(CrmController& controller, QWidget* parent = nullptr);
};

class PrintReport : public StagePage {
    Q_OBJECT
public:
    explicit PrintReport(CrmController& controller);
};
