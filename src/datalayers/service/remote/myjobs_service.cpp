/*
 * Turns job operations into HTTP requests and returns the decoded reply as a task. Job calls go
 * through the alerting frame and ask for JSON, while storing and deleting a picture use the silent
 * frame and add no such header. Calls with an id in their path pass through `callWithId`, which
 * sends nothing when the id is unusable. After an installation record is read, its pictures are
 * also put into the shared lead form.
 */
#include "datalayers/service/remote/myjobs_service.h"

#include "datalayers/models/crm/crm_record_parts.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/models/myjobs/myjobs_add_images_response.h"
#include "datalayers/models/myjobs/myjobs_info_survey_response.h"
#include "datalayers/models/myjobs/myjobs_installation_detail_response.h"
#include "datalayers/models/myjobs/myjobs_installation_list_response.h"
#include "datalayers/models/myjobs/myjobs_survey_detail_response.h"
#include "datalayers/models/myjobs/myjobs_survey_list_response.h"
#include "datalayers/service/remote/id_guard.h"

using qb::Request;
using qb::seg;

// Kept with the one call that reads the record, which has no source of its own.
bool myjobs::installation_detail::DataInstallation::afterRead() {
    // Builds a new `RecordParts` and fills it before it is stored, so `parts` is replaced in one
    // step and a second run does not add the pictures twice.
    auto p = std::make_shared<crm::RecordParts>();
    p->pictures = qb::recastList<crm::lead_detail::Cover>(imageInstallations);
    parts = std::move(p);
    return true;
}

namespace {

// The job calls ask for JSON; a GET sends no content type.
Request jobAcceptingJson(Request r) {
    // Appends without looking for an earlier Accept header, so wrap a request only once; what
    // `jobGet` returns is already wrapped.
    r.headers.append(qMakePair(QByteArray("Accept"), QByteArray("application/json")));
    return r;
}

Request jobGet(const QString& path, qb::Pairs query = {}) {
    return jobAcceptingJson(Request::get(path, std::move(query), false));
}

// Id "42" with action "show" gives "myjob/survey/42/show". Only the id is encoded, so `action`
// must be a plain literal that is valid in a path. An empty id still yields a path here, but
// `callWithId` drops that request before it is sent.
QString surveyJobPath(const QString& id, const char* action) {
    return "myjob/survey/" + seg(id) + "/" + QLatin1String(action);
}

}  // namespace

// Only the alert is switched on; the other policy fields keep the defaults of `CallPolicy`, which
// `silent` relies on entirely.
qb::CallFrame MYJOBSService::alerting() const {
    return qb::CallFrame(urlApps, qb::CallPolicy{.alertOnException = true});
}

qb::CallFrame MYJOBSService::silent() const {
    return qb::CallFrame(urlApps);
}

QCoro::Task<std::optional<myjobs::survey_list::MyJobsSurveyListResponse>> MYJOBSService::fetchListSurvey(
    const QString& status, int page, const QString& search) const {
    // One search text fills both filters, so how a match on name and number combines is up to the
    // server.
    return alerting().call<myjobs::survey_list::MyJobsSurveyListResponse>(
        jobGet(QStringLiteral("myjob/survey/index"), {{"q_surveyors_status", status},
                                                       {"q_client_name", search},
                                                       {"q_lead_no", search},
                                                       {"page", QString::number(page)},
                                                       {"q_paging", QStringLiteral("50")}}));
}

QCoro::Task<std::optional<myjobs::info_survey::InfoSurveyResponseMyJobs>> MYJOBSService::fetchInfoSurvey(
    const QString& id) const {
    // The path is built before the id is checked, which is harmless because building it sends
    // nothing.
    return qb::callWithId<myjobs::info_survey::InfoSurveyResponseMyJobs>(alerting(), id,
                                                                         jobGet(surveyJobPath(id, "show")));
}

QCoro::Task<std::optional<myjobs::survey_detail::MyJobsSurveyDetailResponse>> MYJOBSService::fetchDetailSurvey(
    const QString& id) const {
    return qb::callWithId<myjobs::survey_detail::MyJobsSurveyDetailResponse>(alerting(), id,
                                                                             jobGet(surveyJobPath(id, "edit")));
}

QCoro::Task<std::optional<GlobalResponse>> MYJOBSService::fetchSurveyApproved(const QString& id) const {
    // The POST has no body: the path alone carries the job and the answer, so approving and
    // rejecting differ only in the last segment.
    return qb::callWithId<GlobalResponse>(alerting(), id,
                                          jobAcceptingJson(Request::postEmpty(surveyJobPath(id, "approve"))));
}

QCoro::Task<std::optional<GlobalResponse>> MYJOBSService::fetchSurveyRejected(const QString& id) const {
    return qb::callWithId<GlobalResponse>(alerting(), id,
                                          jobAcceptingJson(Request::postEmpty(surveyJobPath(id, "reject"))));
}

QCoro::Task<std::optional<myjobs::installation_list::MyJobsInstallationListResponse>>
MYJOBSService::fetchListInstallation(int page, const QString& search) const {
    // Unlike the survey list, no status filter is sent.
    return alerting().call<myjobs::installation_list::MyJobsInstallationListResponse>(
        jobGet(QStringLiteral("myjob/installation/index"), {{"page", QString::number(page)},
                                                             {"q_paging", QStringLiteral("50")},
                                                             {"q_client_name", search},
                                                             {"q_lead_no", search}}));
}

QCoro::Task<std::optional<myjobs::installation_detail::MyJobsInstallationDetailResponse>>
MYJOBSService::fetchDetailInstallation(const QString& id) const {
    // The path is written out because `surveyJobPath` is tied to the survey endpoints; the id
    // still needs `seg` to stay one segment.
    return qb::callWithId<myjobs::installation_detail::MyJobsInstallationDetailResponse>(
        alerting(), id, jobGet("myjob/installation/" + seg(id) + "/edit"));
}

QCoro::Task<std::optional<myjobs::add_images::MyJobsAddImageResponseModel>>
MYJOBSService::fetchAddImageProposedInstallation(const QString& leadId, const QString& desc, const QString& file,
                                                 const QString& title) const {
    qb::UploadFile picture{QStringLiteral("images[]"), file, {}, "image/png"};
    // Must be set before the request is built, since the list passed to `multipart` takes a copy
    // of `picture`.
    picture.inMemory = true;
    // The lead id travels as a form field, not as a path segment, so `callWithId` is not involved
    // and the id goes out as given. `title` is sent as the subcategory.
    return silent().call<myjobs::add_images::MyJobsAddImageResponseModel>(
        Request::multipart(QStringLiteral("lead/image/store"),
                           {{"id", leadId},
                            {"lead_connection_id", QString()},
                            {"category", QStringLiteral("Proposed Installation")},
                            {"type", QStringLiteral("Installation")},
                            {"desc", desc},
                            {"category_sub", title}},
                           {picture}));
}

QCoro::Task<std::optional<GlobalResponse>> MYJOBSService::fetchDeleteImage(const QString& imageId) const {
    // An unusable id gives the same empty result as a failed call, and neither shows an alert, so
    // the caller has to handle both as one case.
    return qb::callWithId<GlobalResponse>(silent(), imageId, Request::del("lead/image/" + seg(imageId) + "/delete"));
}
