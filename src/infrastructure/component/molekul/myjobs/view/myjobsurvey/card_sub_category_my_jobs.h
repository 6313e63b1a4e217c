#pragma once
// The sub-category card of a job's building: the survey's `CardSubCategory` on the job's survey
// host, handed the controller "/myjobs" holds (never a fresh one, which would hold no open
// building). On that host only the uploader's own items carry the delete mark.
#include "infrastructure/component/molekul/crm/view/surveyview/atom/cardsubcategory/card_sub_category.h"

class MyjobsController;

class CardSubCategoryMyJobs : public CardSubCategory {
    Q_OBJECT
public:
    // `o.host` is replaced by the controller's survey host.
    CardSubCategoryMyJobs(MyjobsController& controller, Options o, QWidget* parent = nullptr);
};
