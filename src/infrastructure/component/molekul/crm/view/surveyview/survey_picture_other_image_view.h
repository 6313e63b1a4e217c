#pragma once
// The editable "Others" page of a building on the CRM controller: one sub-category card per
// subject, with "Remove Subject" for the subject's creator and for an "Administrator", and the
// add-subject dialog in "Survey".
#include "infrastructure/component/molekul/crm/view/surveyview/survey_others_page.h"

class CrmController;

class SurveyPictureOtherImageView : public SurveyOthersPage {
    Q_OBJECT
public:
    SurveyPictureOtherImageView(CrmController* controller, const QString& title, QWidget* parent = nullptr);
    CrmController* controller() const { return controller_; }

    // Whether a subject's card offers its removal: the subject has an id, and the signed-in user
    // created it or is an "Administrator".
    static bool mayRemove(CrmController& controller, const crm::other_detail::Datum& subject);
    // The removal question for the subject of id `subjectId` (bound when its card was made, so a
    // reload that reorders the list cannot change which subject goes); its route id. "Remove
    // Subject" deletes it, then reloads the list whatever the outcome.
    static int showRemoveSubject(CrmController* controller, const QString& subjectId, const QString& subject);

private:
    QPointer<CrmController> controller_;
};
