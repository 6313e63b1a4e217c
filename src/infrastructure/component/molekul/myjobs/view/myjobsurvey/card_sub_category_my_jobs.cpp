/*
 * Puts the controller's survey host into the options within the initialiser list, because the base
 * class is constructed from them before this constructor's body could change anything.
 */
#include "infrastructure/component/molekul/myjobs/view/myjobsurvey/card_sub_category_my_jobs.h"

#include "presentation/myjobs/controllers/myjobs_controller.h"
#include "presentation/myjobs/controllers/myjobs_survey_host.h"

namespace {
CardSubCategory::Options onJobHost(MyjobsController& controller, CardSubCategory::Options o) {
    o.host = &controller.surveyHost();
    return o;
}
}  // namespace

CardSubCategoryMyJobs::CardSubCategoryMyJobs(MyjobsController& controller, Options o, QWidget* parent)
    : CardSubCategory(onJobHost(controller, std::move(o)), parent) {}
