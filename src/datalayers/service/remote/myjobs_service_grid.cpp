// The grid connection calls of My Jobs: a job lead's connections, their technical specification,
// yearly enjoy information, bills and picture. Every id travels as one path segment (or, for the
// lead of the list, as a query value); an unusable id sends nothing.
#include "datalayers/models/crm/bill_detail.h"
#include "datalayers/models/crm/bill_list.h"
#include "datalayers/models/crm/connection_add.h"
#include "datalayers/models/crm/connection_list.h"
#include "datalayers/models/crm/connection_technical_data.h"
#include "datalayers/models/crm/rate_list.h"
#include "datalayers/models/crm/year_enjoy.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/models/myjobs/myjobs_add_images_response.h"
#include "datalayers/service/remote/id_guard.h"
#include "datalayers/service/remote/myjobs_service.h"

using qb::Request;
using qb::seg;

namespace {

// Only `connection` goes through seg(); `area` and `action` are pasted in as they stand, so pass
// fixed words there and never user text. The area comes before the id: "bill", "7" and "index"
// give "lead/connection/bill/7/index".
QString gridConnectionPath(const char* area, const QString& connection, const char* action) {
    return "lead/connection/" + QLatin1String(area) + "/" + seg(connection) + "/" + QLatin1String(action);
}

// Takes two ids, the connection first and the bill second. Both are QString, so the compiler won't
// notice a swap. Connection "7", bill "31" and "edit" give "lead/connection/bill/7/31/edit".
QString gridBillPath(const QString& connection, const QString& bill, const char* action) {
    return "lead/connection/bill/" + seg(connection) + "/" + seg(bill) + "/" + QLatin1String(action);
}

}  // namespace

QCoro::Task<std::optional<crm::ConnectionListResponseModel>> MYJOBSService::fetchContectionListMyJobs(
    const QString& leadId) const {
    // The id is handed over twice: once for callWithId to judge and once inside the request. The
    // request is already built when callWithId starts, so the guard decides only whether it is
    // sent.
    return qb::callWithId<crm::ConnectionListResponseModel>(
        silent(), leadId, Request::get(QStringLiteral("lead/connection/index"), {{"q_lead_id", leadId}}));
}

QCoro::Task<std::optional<crm::ConnectionAddResponseModel>> MYJOBSService::fetchConnectionAddMyJobs(
    const QString& leadId, const QString& name) const {
    // Here the lead travels in the form body, yet it passes the same guard, so a connection is not
    // stored without a usable lead. `name` is not checked here and is sent as given.
    return qb::callWithId<crm::ConnectionAddResponseModel>(
        silent(), leadId,
        Request::postForm(QStringLiteral("lead/connection/store"), {{"lead_id", leadId}, {"connection_name", name}}));
}

QCoro::Task<std::optional<GlobalResponse>> MYJOBSService::fetchConnectionDeleteMyJobs(
    const QString& connectionId) const {
    // This path has no area word between "connection" and the id, so gridConnectionPath does not
    // fit and the path is put together by hand: "7" gives "lead/connection/7/delete".
    return qb::callWithId<GlobalResponse>(silent(), connectionId,
                                          Request::del("lead/connection/" + seg(connectionId) + "/delete"));
}

QCoro::Task<std::optional<crm::LeadConnectionDetailTechnicalSpesificationResponseModel>>
MYJOBSService::fetchConnectionTechnicalSpesificationMyJobs(const QString& connectionId) const {
    // Reads the same area that fetchConnectionTechnicalSpesificationUpdateMyJobs writes; only the
    // last path word, "show" or "update", and the HTTP method differ.
    return qb::callWithId<crm::LeadConnectionDetailTechnicalSpesificationResponseModel>(
        silent(), connectionId, Request::get(gridConnectionPath("technical_spesification", connectionId, "show")));
}

QCoro::Task<std::optional<GlobalResponse>> MYJOBSService::fetchConnectionTechnicalSpesificationUpdateMyJobs(
    const QString& connectionId, const QString& amount, const QString& unit, const QString& rateId,
    const QString& phase) const {
    // Only the connection id is guarded. `rateId` is an ordinary form value, and an empty one does
    // not stop the call. All four fields are listed each time, so a caller changing one of them
    // must pass the other three as well.
    return qb::callWithId<GlobalResponse>(
        silent(), connectionId,
        Request::putForm(gridConnectionPath("technical_spesification", connectionId, "update"),
                         {{"ts_amount", amount}, {"ts_amount_uom", unit}, {"ts_rate_id", rateId}, {"ts_phase", phase}}));
}

QCoro::Task<std::optional<crm::RateResponseModel>> MYJOBSService::fetchRateMyJobs() const {
    // There is no id to judge, so the call goes straight to the silent frame without the guard.
    // The "id" guard is needed only where a caller's value picks the record.
    return silent().call<crm::RateResponseModel>(Request::get(QStringLiteral("rate/index")));
}

QCoro::Task<std::optional<crm::LeadConnectionDetailYearEnjoyResponseModel>>
MYJOBSService::fetchConnectionYearEnjoyInfoMyJobs(const QString& connectionId) const {
    return qb::callWithId<crm::LeadConnectionDetailYearEnjoyResponseModel>(
        silent(), connectionId, Request::get(gridConnectionPath("yearly_enjoy_info", connectionId, "show")));
}

QCoro::Task<std::optional<crm::LeadConnectionDetailYearEnjoyResponseModel>>
MYJOBSService::fetchConnectionEditYearEnjoyInfoMyJobs(const QString& connectionId, const QString& dataSource) const {
    // The update reply is parsed into the same model as the "show" reply, so a caller can handle
    // both alike. `dataSource` is the only field sent.
    return qb::callWithId<crm::LeadConnectionDetailYearEnjoyResponseModel>(
        silent(), connectionId,
        Request::putForm(gridConnectionPath("yearly_enjoy_info", connectionId, "update"), {{"yei_ds", dataSource}}));
}

QCoro::Task<std::optional<crm::LeadConnectionDetailBillResponseModel>> MYJOBSService::fetchConnectionBillMyJobs(
    const QString& connectionId) const {
    // The bill area's "index" takes just the connection; calls on a single bill go through
    // gridBillPath, which adds the second id.
    return qb::callWithId<crm::LeadConnectionDetailBillResponseModel>(
        silent(), connectionId, Request::get(gridConnectionPath("bill", connectionId, "index")));
}

QCoro::Task<std::optional<crm::LeadConnectionDetailBillResponseModel>> MYJOBSService::fetchConnectionAddBillMyJobs(
    const QString& connectionId, const QString& date, const QString& lwbp, const QString& wbp) const {
    // The date and both figures stay text from the caller to the form; nothing here parses or
    // checks their format. The reply is read with the same model as the bill list.
    return qb::callWithId<crm::LeadConnectionDetailBillResponseModel>(
        silent(), connectionId,
        Request::postForm(gridConnectionPath("bill", connectionId, "store"),
                          {{"bill_date", date}, {"lwbp", lwbp}, {"wbp", wbp}}));
}

QCoro::Task<std::optional<crm::LeadConnectionEditDetailBillResponseModel>>
MYJOBSService::fetchConnectionEditDetailBillMyJobs(const QString& connectionId, const QString& billId) const {
    // Despite the path word "edit", this is a GET that reads one bill and changes nothing;
    // fetchConnectionEditBillMyJobs does the writing. callWithIds judges both ids, since each is a
    // segment of the path.
    return qb::callWithIds<crm::LeadConnectionEditDetailBillResponseModel>(
        silent(), connectionId, billId, Request::get(gridBillPath(connectionId, billId, "edit")));
}

QCoro::Task<std::optional<GlobalResponse>> MYJOBSService::fetchConnectionEditBillMyJobs(const QString& connectionId,
                                                                                       const QString& billId,
                                                                                       const QString& date,
                                                                                       const QString& lwbp,
                                                                                       const QString& wbp) const {
    // Sends the same three fields as adding a bill, but with PUT and with the bill id in the path.
    // The reply is read as a GlobalResponse, not as a bill list, so a caller wanting the new list
    // must fetch it.
    return qb::callWithIds<GlobalResponse>(
        silent(), connectionId, billId,
        Request::putForm(gridBillPath(connectionId, billId, "update"),
                         {{"bill_date", date}, {"lwbp", lwbp}, {"wbp", wbp}}));
}

QCoro::Task<std::optional<crm::LeadConnectionEditDetailBillResponseModel>>
MYJOBSService::fetchConnectionDeleteBillMyJobs(const QString& connectionId, const QString& billId) const {
    // The reply is parsed with the model of the single-bill read, while deleting a whole
    // connection yields a GlobalResponse; callers of the two deletes cannot share their result
    // handling.
    return qb::callWithIds<crm::LeadConnectionEditDetailBillResponseModel>(
        silent(), connectionId, billId, Request::del(gridBillPath(connectionId, billId, "delete")));
}

QCoro::Task<std::optional<myjobs::add_images::MyJobsAddImageResponseModel>> MYJOBSService::fetchAddImage(
    const QString& leadId, const QString& desc, const QString& file, const QString& connectionId) const {
    // The part is labelled image/png whatever the extension of `file`. The field name has the list
    // form "images[]", though this call sends one picture.
    qb::UploadFile picture{QStringLiteral("images[]"), file, {}, "image/png"};
    // Must be set before the request is built: the file list below takes a copy of `picture`, so a
    // later change would not reach the upload.
    picture.inMemory = true;
    // Both ids must be usable, so a picture is not sent with a lead alone. The lead's field is
    // named "id" here, not "lead_id" as when a connection is stored. Category and type are fixed
    // to the grid connection, and the sub category and project are listed with empty values.
    return qb::callWithIds<myjobs::add_images::MyJobsAddImageResponseModel>(
        silent(), leadId, connectionId,
        Request::multipart(QStringLiteral("lead/image/store"),
                           {{"id", leadId},
                            {"lead_connection_id", connectionId},
                            {"category", QStringLiteral("Grid Connection")},
                            {"type", QStringLiteral("Connection")},
                            {"desc", desc},
                            {"category_sub", QString()},
                            {"project_id", QString()}},
                           {picture}));
}
