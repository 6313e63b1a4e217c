#pragma once
// The editable page of one building, until the building survey pages come: the app bar reads the
// title and the building's name over an empty state.
#include "infrastructure/component/molekul/crm/view/proposal/crm_stand_in_page.h"

class SurveyPictureDetailView : public CrmStandInPage {
    Q_OBJECT
public:
    SurveyPictureDetailView(CrmController* controller, const QString& title, const QString& buildingName);
    CrmController* controller() const { return controller_; }

private:
    QPointer<CrmController> controller_;
};
