#pragma once
// The grid connections of the open job's lead: the CRM's three groups, worked by the shared grid
// work (the picked picture and its description are the site survey's `imageFile` and
// `descUploadSurvey`). The list is bound to the open job, the page of one connection inside it.
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_technical_state.h"
#include "presentation/crm/controllers/crm_yearly_enjoy_state.h"
#include "presentation/crm/controllers/grid_work.h"

#include <memory>

struct MyjobsGridState {
    // Every unit is offered until a specification is loaded.
    explicit MyjobsGridState(qb::OpenRecord& job)
        : grid(job),
          technical(grid.page.record(), {QStringLiteral("VA"), QStringLiteral("kVA"), QStringLiteral("MVA")}),
          yearly(grid.page.record()) {}
    CrmGridState grid;
    CrmTechnicalState technical;
    CrmYearlyEnjoyState yearly;
};

// The state, the calls over the service (once onInit made it) and the work, a child of the
// controller.
struct MyjobsGridParts {
    explicit MyjobsGridParts(qb::OpenRecord& job) : state(job) {}
    MyjobsGridState state;
    std::unique_ptr<gridwork::GridCalls> calls;
    gridwork::GridWork* work = nullptr;
};
