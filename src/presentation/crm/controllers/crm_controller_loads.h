#pragma once
// The controller's record of the latest load of each list, and the survey work it forwards its
// building, picture, calculation and contact-person operations to (crm_controller*.cpp only).
#include "platform/latest_load.h"
#include "platform/open_record.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/grid_work.h"
#include "presentation/crm/controllers/survey_work.h"

#include <memory>

struct CrmController::Loads {
    // The open record (a lead in any stage, a bid, a project). Opening the next one empties every
    // state group bound to it (its buildings, contact persons, connections and the page of one,
    // documents, report pictures, ...) before its first request, and every reply taken under the
    // previous one is dropped.
    qb::OpenRecord open;
    // The controller's own loads (master lists, exports, busy flags of its writes).
    qb::Lifetime own;
    qb::LatestLoad leads;
    qb::LatestLoad bids;
    qb::LatestLoad projects;
    // The open record (a lead in any stage, a bid, a project): only its latest load writes it
    // and clears the busy flag. `recordTicket` is the ticket of the load started last.
    qb::LatestLoad record;
    int recordTicket = 0;
    int beginRecord() { return recordTicket = record.begin(); }
    // A child of the controller, over its survey and contact-person groups and the upload picks.
    surveywork::SurveyWork* surveyWork = nullptr;
    // A child of the controller, over its grid, technical, yearly and upload groups; its calls
    // are the CRM service's once onInit made it.
    gridwork::GridWork* gridWork = nullptr;
    std::unique_ptr<gridwork::GridCalls> gridCalls;
};
