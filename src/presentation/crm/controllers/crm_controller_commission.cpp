// The commission stage of a lead.
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/crm_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_menu_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"

#include <QPointer>

QCoro::Task<bool> CrmController::fetchCommissionSubmit() {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    shared_->isSubmitting = true;
    const auto reply = co_await crmService_->fetchCommissionSubmit(shared_->leadId());
    if (!self) co_return false;
    const bool submitted = reply && reply->status == true;
    if (submitted) {
        AlertVeltaro::validSnackBar(QStringLiteral("Submit Commission Successful"));
        menu_->menuIndex = 1;
        co_await fetchLeadList();
        if (!self) co_return true;
        co_await fetchBidList();
        if (!self) co_return true;
    }
    shared_->isSubmitting = false;
    co_return submitted;
}
