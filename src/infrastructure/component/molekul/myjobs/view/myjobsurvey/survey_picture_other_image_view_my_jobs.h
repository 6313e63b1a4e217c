#pragma once
// The "Others" subjects of a job's building: `SurveyOthersPage` on the job's survey host, one
// `CardSubCategoryMyJobs` per subject. "Remove Subject" only for the subject's creator (no role
// grants it), on the id bound when its card was made; the band's address is the job's.
#include "infrastructure/component/molekul/crm/view/surveyview/survey_others_page.h"

#include <QCoroTask>

class MyjobsController;

class SurveyPictureOtherImageViewMyJobs : public SurveyOthersPage {
    Q_OBJECT
public:
    SurveyPictureOtherImageViewMyJobs(MyjobsController* controller, const QString& title, QWidget* parent = nullptr);
    MyjobsController* controller() const { return controller_; }

    // The subject has an id and the signed-in user created it, both ids known.
    static bool mayRemove(const MyjobsController& controller, const crm::other_detail::Datum& subject);
    // The removal question for the subject of id `subjectId`; "Remove Subject" deletes it, then
    // reloads the subjects whatever the outcome. Its route id.
    static int showRemoveSubject(MyjobsController* controller, const QString& subjectId, const QString& subject);

private:
    QPointer<MyjobsController> controller_;
};
