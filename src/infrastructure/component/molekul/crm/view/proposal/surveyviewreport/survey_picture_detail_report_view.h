#pragma once
// The read-only twin of a building's page, on whichever record controller holds the survey
// report: its cards open the report pages of the categories, "Others" and the calculation, and
// reload nothing first. Rename and removal are offered as on the editable page, where the host
// can edit buildings (only the CRM controller can).
#include "infrastructure/component/molekul/crm/view/surveyview/survey_building_page.h"

class SurveyPictureDetailReportView : public SurveyBuildingPage {
    Q_OBJECT
public:
    SurveyPictureDetailReportView(BuildingReportHost& host, const QString& title, QWidget* parent = nullptr);

    BuildingReportHost& host() const { return buildingHost(); }
};
