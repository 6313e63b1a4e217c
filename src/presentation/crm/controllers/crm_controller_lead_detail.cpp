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

namespace {
// The lead's own priority, surveyors, self-survey flag and covers, each on its own: a record
// without one of them must not keep a value of the record before, which the next star tap or
// surveyor save would send for this lead.
void fillLead(CrmLeadDetailState& d, const qb::RecordTicket& life, const crm::DataDetail& record) {
    d.leadDetail.set(life, record);
    d.selfSurveyFlag.set(life, record.selfSurveyFlag.value_or(false));
    d.priority.set(life, int(record.priority.value_or(0)));
    QList<QString> ids;
    for (const auto& s : record.surveyors) ids.append(s.contactId.value_or(QString()));
    d.surveyorIds.assign(life, ids);
    d.coverImages.assign(life, record.covers);
}
}  // namespace

QCoro::Task<bool> CrmController::fetchLeadDetail(QString leadId) {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    const int ticket = loads_->beginRecord();
    const qb::RecordTicket life = loads_->open.ticket();
    shared_->isLoadingDetail = true;
    const auto reply = co_await crmService_->fetchLeadDetail(leadId);
    // A newer load of the open record owns it and the busy flag; another record's opening ends it.
    if (!self || !life.lives() || !loads_->record.isLatest(ticket)) co_return false;
    const bool loaded = reply && reply->status == true;
    if (loaded) fillLead(*detail_, life, reply->data.value_or(crm::DataDetail{}));
    shared_->isLoadingDetail = false;
    co_return loaded;
}

QCoro::Task<bool> CrmController::fetchEditDetailLead() {
    if (!crmService_) co_return false;
    const qb::RecordTicket life = loads_->open.ticket();
    const QString lead = shared_->leadId();
    qb::Json surveyors = qb::Json::array();
    for (const QString& id : detail_->surveyorIds()) surveyors.push_back(id.toStdString());
    const auto reply = co_await crmService_->fetchEditDetailLead(lead, detail_->priority(), surveyors);  // unguarded: the save's own outcome
    if (!reply || reply->status != true) {
        AlertVeltaro::errorSnackBar(QStringLiteral("Add Surveyor Unsuccessfully"));
        co_return false;
    }
    if (!life.lives()) co_return true;
    co_await fetchLeadDetail(lead);
    if (!life.lives()) co_return true;
    co_await fetchLeadList();  // unguarded: the list's reload, the last step
    co_return true;
}

QCoro::Task<bool> CrmController::fetchSubmitDetailLead() {
    if (!crmService_) co_return false;
    const qb::RecordTicket life = loads_->open.ticket();
    const QString lead = shared_->leadId();
    const auto reply = co_await crmService_->fetchSubmitDetailLead(lead);  // unguarded: the submit's own outcome
    if (!reply || reply->status != true) {
        // Red, although the page's Part shows nothing: the page stays in "Draft" and says why.
        AlertVeltaro::errorSnackBar(QStringLiteral("Submit Lead Assigment Survey Unsuccessful"));
        co_return false;
    }
    AlertVeltaro::validSnackBar(QStringLiteral("Submit Lead Assigment Survey Successful"));
    if (!life.lives()) co_return true;
    co_await fetchLeadSurvey(lead);
    if (!life.lives()) co_return true;
    co_await fetchLeadList();  // unguarded: the list's reload, the last step
    co_return true;
}

QCoro::Task<bool> CrmController::fetchLeadSurvey(QString leadId) {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    const int ticket = loads_->beginRecord();
    const qb::RecordTicket life = loads_->open.ticket();
    shared_->isLoadingDetail = true;
    const auto reply = co_await crmService_->fetchLeadSurvey(leadId);
    if (!self || !life.lives() || !loads_->record.isLatest(ticket)) co_return false;
    const bool loaded = reply && reply->status == true;
    // The lead's own priority and surveyors too: the contact pick dialog starts from and saves
    // them, and the stars show them.
    if (loaded) fillLead(*detail_, life, reply->data.value_or(crm::DataDetail{}));
    shared_->isLoadingDetail = false;
    co_return loaded;
}
