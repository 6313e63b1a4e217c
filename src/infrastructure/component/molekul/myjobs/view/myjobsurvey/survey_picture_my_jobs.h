#pragma once
// The "Survey Picture" tab of a survey job and the pages it opens, all the CRM's survey views on
// the job's survey host: the engineering contacts and buildings (`SurveyPictureView` with the
// tab's rules), a building's page (`SurveyBuildingPage`, editable) and its category picture page.
// Leaving a building sends its progress in every stage, once its three loads all succeeded.
#include "infrastructure/component/molekul/crm/view/leaddetail/survey_picture_view.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_building_page.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_calculation_view.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_picture_detail_image_view.h"

class MyjobsController;

class SurveyPictureMyJobs : public SurveyPictureView {
    Q_OBJECT
public:
    explicit SurveyPictureMyJobs(MyjobsController* controller, QWidget* parent = nullptr);

    // A building card: its detail loaded, its value loads started, its page shown and awaited,
    // then its progress sent and the list reloaded.
    static void openBuilding(QPointer<MyjobsController> controller, const QString& buildingId);
};

class SurveyPictureDetailViewMyJobs : public SurveyBuildingPage {
    Q_OBJECT
public:
    explicit SurveyPictureDetailViewMyJobs(MyjobsController* controller, QWidget* parent = nullptr);
};

class SurveyPictureDetailImageViewMyJobs : public SurveyPictureDetailImageView {
    Q_OBJECT
public:
    explicit SurveyPictureDetailImageViewMyJobs(MyjobsController* controller, QWidget* parent = nullptr);
};

// A building's PV calculation: the survey's calculation page on the job's survey host, its edit
// mode `isEditCalculation`, its record `calculationSurveyData`.
class SurveyCalculationViewMyJobs : public SurveyCalculationView {
    Q_OBJECT
public:
    explicit SurveyCalculationViewMyJobs(MyjobsController* controller, QWidget* parent = nullptr);
};
