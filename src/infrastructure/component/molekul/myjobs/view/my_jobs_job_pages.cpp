// The two job pages, each given the screen's one controller.
#include "infrastructure/component/molekul/myjobs/myjobs_job_pages.h"
#include "infrastructure/component/molekul/myjobs/view/myjobinstallation/installation_my_jobs_detail.h"
#include "infrastructure/component/molekul/myjobs/view/myjobsurvey/survey_my_jobs_detail.h"

namespace myjobspages {

QWidget* surveyJobPage(MyjobsController* controller) {
    return new SurveyMyJobsDetail(controller);
}

QWidget* installationJobPage(MyjobsController* controller) {
    return new InstallationMyJobsDetail(controller);
}

}  // namespace myjobspages
