// Projects in the CRM: the list load.
#include "datalayers/service/remote/project_service.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_controller_loads.h"
#include "presentation/crm/controllers/crm_lead_list_state.h"
#include "presentation/crm/controllers/crm_project_state.h"

#include <QPointer>

namespace {
constexpr int kPageSize = 50;
}  // namespace

QCoro::Task<> CrmController::fetchProjectList() {
    if (!projectService_) co_return;
    QPointer<CrmController> self(this);
    CrmProjectState& s = *projects_;
    const int ticket = loads_->projects.begin();
    s.isLoadingProject = true;
    const auto reply = co_await projectService_->fetchProjectList(roleFilter(), s.searchProject.text(),
                                                                  s.paggingProjectList(), kPageSize,
                                                                  leads_->orderBy(), leads_->orderType());
    if (!self || !loads_->projects.isLatest(ticket)) co_return;
    if (reply && reply->status == true) {
        s.projectList.assign(reply->data ? reply->data->data : QList<project::project_list::Datum>{});
        s.projectMeta = reply->data && reply->data->meta ? *reply->data->meta : PageMeta{};
    }
    s.isLoadingProject = false;
}
