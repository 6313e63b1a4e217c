#pragma once
// The REST client of My Jobs: the surveyor's survey jobs and the engineer's installation jobs,
// the surveyor's answer to a job, and the engineering report pictures of a job. A job's id is its
// lead's id.
#include "datalayers/models/crm/survey_records_fwd.h"
#include "datalayers/service/local/cache_manager.h"
#include "platform/call_frame.h"

#include <QCoroTask>

struct GlobalResponse;
namespace myjobs::survey_list { struct MyJobsSurveyListResponse; }
namespace myjobs::survey_detail { struct MyJobsSurveyDetailResponse; }
namespace myjobs::info_survey { struct InfoSurveyResponseMyJobs; }
namespace myjobs::installation_list { struct MyJobsInstallationListResponse; }
namespace myjobs::installation_detail { struct MyJobsInstallationDetailResponse; }
namespace myjobs::add_images { struct MyJobsAddImageResponseModel; }

class MYJOBSService : public CacheManager {
public:
    explicit MYJOBSService(QString urlApps) : urlApps(std::move(urlApps)) {}

    const QString urlApps;

    // The search text goes out as the client name and as the lead number; 50 jobs a page.
    QCoro::Task<std::optional<myjobs::survey_list::MyJobsSurveyListResponse>> fetchListSurvey(
        const QString& status, int page, const QString& search) const;
    QCoro::Task<std::optional<myjobs::info_survey::InfoSurveyResponseMyJobs>> fetchInfoSurvey(
        const QString& id) const;
    QCoro::Task<std::optional<myjobs::survey_detail::MyJobsSurveyDetailResponse>> fetchDetailSurvey(
        const QString& id) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchSurveyApproved(const QString& id) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchSurveyRejected(const QString& id) const;
    QCoro::Task<std::optional<myjobs::installation_list::MyJobsInstallationListResponse>> fetchListInstallation(
        int page, const QString& search) const;
    QCoro::Task<std::optional<myjobs::installation_detail::MyJobsInstallationDetailResponse>>
    fetchDetailInstallation(const QString& id) const;
    // One picture of `file`, read whole and sent as image/png under its base name.
    QCoro::Task<std::optional<myjobs::add_images::MyJobsAddImageResponseModel>> fetchAddImageProposedInstallation(
        const QString& leadId, const QString& desc, const QString& file, const QString& title) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchDeleteImage(const QString& imageId) const;

    // ---- Grid connections of a job's lead (silent on any failure; an empty id sends nothing) ----
    // One page of the server's default size: no paging is sent.
    QCoro::Task<std::optional<crm::ConnectionListResponseModel>> fetchContectionListMyJobs(
        const QString& leadId) const;
    QCoro::Task<std::optional<crm::ConnectionAddResponseModel>> fetchConnectionAddMyJobs(const QString& leadId,
                                                                                       const QString& name) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchConnectionDeleteMyJobs(const QString& connectionId) const;
    QCoro::Task<std::optional<crm::LeadConnectionDetailTechnicalSpesificationResponseModel>>
    fetchConnectionTechnicalSpesificationMyJobs(const QString& connectionId) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchConnectionTechnicalSpesificationUpdateMyJobs(
        const QString& connectionId, const QString& amount, const QString& unit, const QString& rateId,
        const QString& phase) const;
    QCoro::Task<std::optional<crm::RateResponseModel>> fetchRateMyJobs() const;
    QCoro::Task<std::optional<crm::LeadConnectionDetailYearEnjoyResponseModel>> fetchConnectionYearEnjoyInfoMyJobs(
        const QString& connectionId) const;
    QCoro::Task<std::optional<crm::LeadConnectionDetailYearEnjoyResponseModel>>
    fetchConnectionEditYearEnjoyInfoMyJobs(const QString& connectionId, const QString& dataSource) const;
    QCoro::Task<std::optional<crm::LeadConnectionDetailBillResponseModel>> fetchConnectionBillMyJobs(
        const QString& connectionId) const;
    QCoro::Task<std::optional<crm::LeadConnectionDetailBillResponseModel>> fetchConnectionAddBillMyJobs(
        const QString& connectionId, const QString& date, const QString& lwbp, const QString& wbp) const;
    QCoro::Task<std::optional<crm::LeadConnectionEditDetailBillResponseModel>> fetchConnectionEditDetailBillMyJobs(
        const QString& connectionId, const QString& billId) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchConnectionEditBillMyJobs(const QString& connectionId,
                                                                             const QString& billId,
                                                                             const QString& date,
                                                                             const QString& lwbp,
                                                                             const QString& wbp) const;
    QCoro::Task<std::optional<crm::LeadConnectionEditDetailBillResponseModel>> fetchConnectionDeleteBillMyJobs(
        const QString& connectionId, const QString& billId) const;
    // The connection's one picture, read whole and sent as image/png under its base name.
    QCoro::Task<std::optional<myjobs::add_images::MyJobsAddImageResponseModel>> fetchAddImage(
        const QString& leadId, const QString& desc, const QString& file, const QString& connectionId) const;

    // The job calls report an exception; the picture store and delete are silent.
    qb::CallFrame alerting() const;
    qb::CallFrame silent() const;
};
