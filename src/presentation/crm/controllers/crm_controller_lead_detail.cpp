// The lead detail page: loading a lead for "Draft" and "Survey", its priority and surveyors, and
// the hand-over to the survey.
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/crm_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_controller_loads.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"

#include <QPointer>

QCoro::Task<bool> CrmController::fetchLeadDetail(QString leadId) {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    const int ticket = loads_->beginRecord();
    shared_->isLoadingDetail = true;
    const auto reply = co_await crmService_->fetchLeadDetail(leadId);
    // A newer load of the open record owns it and the busy flag.
    if (!self || !loads_->record.isLatest(ticket)) co_return false;
    const bool loaded = reply && reply->status == true;
    if (loaded) {
        CrmLeadDetailState& d = *detail_;
        const crm::DataDetail record = reply->data.value_or(crm::DataDetail{});
        d.leadDetail = record;
        // Each value on its own: a record without one of them must not keep the previous
        // lead's, which the next star tap would send for this lead.
        d.selfSurveyFlag = record.selfSurveyFlag.value_or(false);
        d.priority = int(record.priority.value_or(0));
        QList<QString> ids;
        for (const auto& s : record.surveyors) ids.append(s.contactId.value_or(QString()));
        d.surveyorIds.assign(ids);
        d.coverImages.assign(record.covers);
    }
    shared_->isLoadingDetail = false;
    co_return loaded;
}

QCoro::Task<bool> CrmController::fetchEditDetailLead() {
    if (!crmService_) co_return false;
    const qb::RecordTicket life = loads_->open.ticket();
    const QString lead = shared_->leadId();
    qb::Json surveyors = qb::Json::array();
    for (const QString& id : detail_->surveyorIds()) surveyors.push_back(id.toStdString());
    const auto reply = co_await crmService_->fetchEditDetailLead(lead, detail_->priority(), surveyors);
    if (!life.lives()) co_return false;
    if (!reply || reply->status != true) {
        AlertVeltaro::errorSnackBar(QStringLiteral("Add Surveyor Unsuccessfully"));
        co_return false;
    }
    co_await fetchLeadDetail(lead);
    if (!life.lives()) co_return true;
    co_await fetchLeadList();
    co_return true;
}

QCoro::Task<bool> CrmController::fetchSubmitDetailLead() {
    if (!crmService_) co_return false;
    const qb::RecordTicket life = loads_->open.ticket();
    const QString lead = shared_->leadId();
    const auto reply = co_await crmService_->fetchSubmitDetailLead(lead);
    if (!life.lives()) co_return false;
    if (!reply || reply->status != true) {
        // Red, although the page's Part shows nothing: the page stays in "Draft" and says why.
        AlertVeltaro::errorSnackBar(QStringLiteral("Submit Lead Assigment Survey Unsuccessful"));
        co_return false;
    }
    AlertVeltaro::validSnackBar(QStringLiteral("Submit Lead Assigment Survey Successful"));
    co_await fetchLeadSurvey(lead);
    if (!life.lives()) co_return true;
    co_await fetchLeadList();
    co_return true;
}

QCoro::Task<bool> CrmController::fetchLeadSurvey(QString leadId) {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    const int ticket = loads_->beginRecord();
    shared_->isLoadingDetail = true;
    const auto reply = co_await crmService_->fetchLeadSurvey(leadId);
    if (!self || !loads_->record.isLatest(ticket)) co_return false;
    const bool loaded = reply && reply->status == true;
    if (loaded) {
        CrmLeadDetailState& d = *detail_;
        if (!reply->data) {
            d.leadDetail = crm::DataDetail{};
        } else {
            d.leadDetail = *reply->data;
            d.selfSurveyFlag = reply->data->selfSurveyFlag.value_or(false);
            d.coverImages.assign(reply->data->covers);
        }
    }
    shared_->isLoadingDetail = false;
    co_return loaded;
}
