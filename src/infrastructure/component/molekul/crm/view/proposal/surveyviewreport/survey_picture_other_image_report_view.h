#pragma once
// The read-only "Others" page of one building in the survey report, on whichever record
// controller holds the report: one report card per subject of the host's `otherBuildingSurvey`,
// no removal; "Add Others" only on a host that can add subjects, in "Survey".
#include "infrastructure/component/molekul/crm/view/surveyview/survey_others_page.h"

class CardSubCategoryReport;

class SurveyPictureOtherImageReportView : public SurveyOthersPage {
    Q_OBJECT
public:
    SurveyPictureOtherImageReportView(BuildingReportHost& host, const QString& title, QWidget* parent = nullptr);

    // The cards made so far, in the list's order.
    QList<CardSubCategoryReport*> cards() const;
};

namespace buildingreport {
// The openers' steps before each report page is pushed with the stage title of the host's
// `statusSub`: "Calculation" sets the category, zeroes the totals, awaits the calculation load,
// totals it and leaves edit mode; "Others" sets the category and awaits the subjects' load.
void openCalculation(BuildingReportHost& host);
void openOthers(BuildingReportHost& host);
}  // namespace buildingreport
