#pragma once
// The editable page of one building of a lead's survey, on the CRM controller: its five category
// cards open the editable category, "Others" and calculation pages; a picture category reloads
// the building as it opens. The building's creator renames or removes it here in "Survey".
#include "infrastructure/component/molekul/crm/view/surveyview/survey_building_page.h"

class CrmController;

class SurveyPictureDetailView : public SurveyBuildingPage {
    Q_OBJECT
public:
    SurveyPictureDetailView(CrmController* controller, const QString& title, QWidget* parent = nullptr);
    CrmController* controller() const { return controller_; }

private:
    QPointer<CrmController> controller_;
};
