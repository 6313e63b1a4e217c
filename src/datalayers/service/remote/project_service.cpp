/*
 * Turns project reads, form values and picture uploads into requests and hands them to a call
 * frame, which gives back a decoded reply or nothing. The list and the detail go through
 * projectCall, which moves the bytes under one failure policy and decodes them under another; the
 * rest run on the silent frame from start to end. Form values first become JSON in storeBody or
 * updateBody, two separate key lists that must be kept in step by hand. Calls about one existing
 * record pass their id through a check before anything is sent.
 */
#include "datalayers/service/remote/project_service.h"

#include "datalayers/models/bid/bid_rate_flexilease_response.h"
#include "datalayers/models/global/export_model_response.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/models/project/add_project_direct_response.h"
#include "datalayers/models/project/project_detail_response_model.h"
#include "datalayers/models/project/project_list_response_model.h"
#include "datalayers/service/remote/id_guard.h"

using qb::Request;
using qb::seg;

namespace project {

namespace {
// Converts to UTF-8 text, so a null QString goes out as "" and not as a JSON null, and a number
// such as 12.5 goes out as "12.5".
qb::Json projectJsonText(const QString& s) { return qb::Json(s.toStdString()); }
}  // namespace

// Copies the form without checking it: an empty field still gets its key, with an empty text.
qb::Json storeBody(const DirectProjectValues& v) {
    qb::Json b = qb::Json::object();
    b["contact_id"] = projectJsonText(v.contactId);
    b["contact_address_id"] = projectJsonText(v.contactAddressId);
    b["category"] = projectJsonText(v.category);
    b["type"] = projectJsonText(v.type);
    b["client_name"] = projectJsonText(v.clientName);
    b["desc"] = projectJsonText(v.desc);
    b["project_name"] = projectJsonText(v.projectName);
    b["project_date"] = projectJsonText(v.projectDate);
    b["project_status"] = projectJsonText(v.projectStatus);
    // The one JSON boolean of the body; the other values are texts, numbers included.
    b["has_system_data"] = v.hasSystemData;
    b["total_final"] = projectJsonText(v.totalFinal);
    b["project_no"] = projectJsonText(v.projectNo);
    b["capacity"] = projectJsonText(v.capacity);
    b["group_id"] = projectJsonText(v.groupId);
    b["estimated_monthly_bill"] = projectJsonText(v.estimatedMonthlyBill);
    b["storage_capacity"] = projectJsonText(v.storageCapacity);
    // This is the text "false", unlike the real boolean of has_system_data above.
    b["project_single"] = "false";
    // Sent empty whatever v.projectSub holds; only the update passes that value on.
    b["project_sub"] = "";
    b["contract_no"] = projectJsonText(v.contractNo);
    b["system_type"] = projectJsonText(v.systemType);
    b["amount_final"] = projectJsonText(v.amountFinal);
    b["vat"] = projectJsonText(v.vat);
    return b;
}

// Not a superset of storeBody: it adds electrical_use and progress, drops total_final and
// project_single, and orders the shared keys differently. A new form field therefore has to be
// placed in each body separately.
qb::Json updateBody(const DirectProjectValues& v) {
    qb::Json b = qb::Json::object();
    b["contact_id"] = projectJsonText(v.contactId);
    b["contact_address_id"] = projectJsonText(v.contactAddressId);
    b["category"] = projectJsonText(v.category);
    b["type"] = projectJsonText(v.type);
    b["client_name"] = projectJsonText(v.clientName);
    b["electrical_use"] = projectJsonText(v.electricalUse);
    b["desc"] = projectJsonText(v.desc);
    // A fixed text, so each update sends progress 100 whatever else the form holds.
    b["progress"] = "100";
    b["estimated_monthly_bill"] = projectJsonText(v.estimatedMonthlyBill);
    b["project_name"] = projectJsonText(v.projectName);
    b["project_date"] = projectJsonText(v.projectDate);
    b["project_status"] = projectJsonText(v.projectStatus);
    b["has_system_data"] = v.hasSystemData;
    b["project_no"] = projectJsonText(v.projectNo);
    b["capacity"] = projectJsonText(v.capacity);
    b["storage_capacity"] = projectJsonText(v.storageCapacity);
    b["group_id"] = projectJsonText(v.groupId);
    b["project_sub"] = projectJsonText(v.projectSub);
    b["system_type"] = projectJsonText(v.systemType);
    b["amount_final"] = projectJsonText(v.amountFinal);
    b["vat"] = projectJsonText(v.vat);
    b["contract_no"] = projectJsonText(v.contractNo);
    return b;
}

}  // namespace project

namespace {

// The call of `alerting`'s failure rule for a reply that never came whole, read as `silent` reads
// it: a reply that came but cannot be read (a 404 page in HTML, a wrong kind) shows nothing.
template <qb::Record R>
QCoro::Task<std::optional<R>> projectCall(qb::CallFrame alerting, qb::CallFrame silent, Request request) {
    // Only this step runs under the alerting policy, so a failure to get the reply follows that
    // frame's rule, while the decoding below follows the silent one.
    auto raw = co_await qb::CallFrame::transfer(std::move(alerting), std::move(request), qb::CallFrame::BodyForm::Pieces);  // unguarded: returns the reply to its caller
    if (!raw) co_return std::nullopt;
    // The slot is owned jointly by this coroutine and the reader, so it stays alive for whichever
    // of them finishes last.
    auto record = std::make_shared<std::optional<R>>();
    // Named, not a temporary of the co_await: GCC 12 mishandles those across the suspension.
    auto reading = qb::CallFrame::decodeRead(std::move(silent), std::move(*raw), [record](qb::Json& json) {
        *record = qb::fromJson<R>(json);
        // Returning false marks the body as unreadable for R, which ends in the empty result
        // below.
        return record->has_value();
    });
    // The slot may be read only after this await: the reader fills it during the wait, and nothing
    // else orders the two.
    if (!co_await reading) co_return std::nullopt;  // unguarded: returns the reply to its caller
    co_return std::move(*record);
}

}  // namespace

// Sets alertOnException alone; the other policy fields keep their defaults. A new frame is built
// on each call, so no state passes from one request to the next.
qb::CallFrame ProjectService::alerting() const {
    return qb::CallFrame(urlApps, qb::CallPolicy{.alertOnException = true});
}

qb::CallFrame ProjectService::silent() const { return qb::CallFrame(urlApps); }

// With client name "Abc" and the defaults, the query holds page=1, q_paging=50, q_client_name=Abc
// and q_project_no=Abc, with both order texts empty. Here sortBy comes before sortType, while
// fetchExportProject takes them the other way round; both are plain texts, so the compiler does
// not notice a swap.
QCoro::Task<std::optional<project::project_list::ProjectListResponseModel>> ProjectService::fetchProjectList(
    const QString& role, const QString& clientName, int page, int qPaging, const QString& sortBy,
    const QString& sortType) const {
    return projectCall<project::project_list::ProjectListResponseModel>(
        alerting(), silent(),
        Request::get("project/approved/index",
                     {{"page", QString::number(page)},
                      {"q_paging", QString::number(qPaging)},
                      {"q_role", role},
                      {"q_client_name", clientName},
                      {"q_order_type", sortType},
                      {"q_order_by", sortBy},
                      {"q_project_no", clientName}},
                     false));
}

QCoro::Task<std::optional<project::project_detail::ProjectDetailResponseModel>> ProjectService::fetchProjectDetail(
    const QString& id) const {
    // projectCall knows nothing of ids, so the check stands here, before either frame is built.
    if (!qb::isSendableId(id)) return qb::noReply<project::project_detail::ProjectDetailResponseModel>();
    // Id 42 gives project/approved/42/show; seg prepares the id for use as one path segment.
    return projectCall<project::project_detail::ProjectDetailResponseModel>(
        alerting(), silent(), Request::get("project/approved/" + seg(id) + "/show", {}, false));
}

QCoro::Task<std::optional<bid::rate_flexilease::BidRateFlexileaseResponse>> ProjectService::fetchFlexileaseRate()
    const {
    // No page number is sent, only the page size of 50.
    return silent().call<bid::rate_flexilease::BidRateFlexileaseResponse>(
        Request::get("flexilease_rate/index", {{"q_paging", "50"}}, false));
}

QCoro::Task<std::optional<project::add_project_direct::AddProjectStoredReply>> ProjectService::fetchAddProject(
    const project::DirectProjectValues& values) const {
    return silent().call<project::add_project_direct::AddProjectStoredReply>(
        Request::postJson("project/direct/store", project::storeBody(values)));
}

QCoro::Task<std::optional<GlobalResponse>> ProjectService::fetchUpdateProject(
    const QString& id, const project::DirectProjectValues& values) const {
    // The id is passed twice and must be the same in both places: once for the check and once
    // inside the path. The request is already built when the check runs, so a refused id costs
    // only that work.
    return qb::callWithId<GlobalResponse>(
        silent(), id, Request::putJson("project/direct/" + seg(id) + "/update", project::updateBody(values)));
}

QCoro::Task<std::optional<GlobalResponse>> ProjectService::fetchAddImageProject(
    const QString& projectId, const QString& category, const QString& categorySub, const QString& desc,
    const QStringList& files, const QString& date) const {
    QList<qb::UploadFile> parts;
    // The parts share one field name, and the content type is the generic one for every file,
    // since the picture's format is not examined here.
    for (const auto& f : files) parts.append({"images[]", f, QString(), "application/octet-stream"});
    // The id travels as a form field here and not in the path, but it is checked all the same.
    return qb::callWithId<GlobalResponse>(silent(), projectId,
                                          Request::multipart("project/image/store",
                                                             {{"project_id", projectId},
                                                              {"type", "Project"},
                                                              {"category", category},
                                                              {"category_sub", categorySub},
                                                              {"date", date},
                                                              {"desc", desc}},
                                                             parts));
}

QCoro::Task<std::optional<GlobalResponse>> ProjectService::fetchAddImageSingle(const QString& recordId,
                                                                              const QString& file) const {
    // Same address as the stage pictures; the type "Cover" tells the two apart, and no date or
    // desc field goes along.
    return qb::callWithId<GlobalResponse>(
        silent(), recordId,
        Request::multipart("project/image/store",
                           {{"project_id", recordId}, {"type", "Cover"}, {"category", "Cover"}, {"category_sub", "Cover"}},
                           {{"images[]", file, QString(), "image/png"}}));
}

QCoro::Task<std::optional<GlobalResponse>> ProjectService::fetchDeleteImageProject(const QString& id) const {
    Request r = Request::del("project/image/" + seg(id) + "/delete");
    // Set on the finished request, before it is moved into the call.
    r.jsonHeader = false;
    return qb::callWithId<GlobalResponse>(silent(), id, std::move(r));
}

QCoro::Task<std::optional<ExportModelResponse>> ProjectService::fetchExportProject(const QString& role,
                                                                                  const QString& sortType,
                                                                                  const QString& sortBy) const {
    // Takes neither page nor client name, so the export is not narrowed by the name search of
    // fetchProjectList.
    return silent().call<ExportModelResponse>(Request::get(
        "project/approved/export", {{"q_role", role}, {"q_order_type", sortType}, {"q_order_by", sortBy}}, true));
}
