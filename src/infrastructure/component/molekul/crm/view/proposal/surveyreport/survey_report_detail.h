#pragma once
// The read-only survey report of any record controller that fulfils the survey report contract:
// the record panel beside three tabs on the host's `controllerSurvey`.
#include "infrastructure/component/molekul/crm/view/proposal/stage_page_frame.h"

class SurveyReportHost;

// "Assigned Survey", "Survey Result", "Grid Connection"; the bid page shows it beside its own panel.
class SurveyReportContent : public StageTabSet {
    Q_OBJECT
public:
    explicit SurveyReportContent(SurveyReportHost& host, QWidget* parent = nullptr);
};

class SurveyReportDetail : public StagePage {
    Q_OBJECT
public:
    // The app bar reads `title` followed by " / Survey Report".
    SurveyReportDetail(SurveyReportHost& host, const QString& title);
};
