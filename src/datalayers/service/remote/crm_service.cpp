/*
 * Turns each operation on a lead into a path, a request and a call frame, and hands the three to
 * run(). path() fills in the ids and yields nothing when one cannot be sent, in which case run()
 * completes with nothing before it uses the frame. The fetch methods are plain functions, not
 * coroutines: they read their reference parameters before they return the task, and run() takes
 * what it needs by value. A caller's strings therefore need not outlive the call, which would
 * change if a method here began to co_await.
 */
#include "datalayers/service/remote/crm_service.h"

#include "datalayers/models/crm/costs_request.h"
#include "datalayers/models/crm/file_url_response.h"
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "datalayers/models/crm/lead_list_engineer_model.h"
#include "datalayers/models/crm/lead_list_response_model.h"
#include "datalayers/models/crm/lead_store_response_model.h"
#include "datalayers/service/remote/id_guard.h"

using qb::Request;

// Builds a new frame for each call. Only OnException::Alert turns the policy flag on; a call that
// passes no argument gets the silent default from the header.
qb::CallFrame CRMService::frame(OnException onException) const {
    return qb::CallFrame(urlApps, qb::CallPolicy{.alertOnException = onException == OnException::Alert});
}

// Copies the pattern character by character and swaps each "{}" for the next id. With
// "lead/{}/update" and the id "42", the braces at index 5 and 6 become "42" and the result is
// "lead/42/update". A pattern without braces always gives a path, so calls without ids are always
// sent.
std::optional<QString> CRMService::path(QStringView pattern, std::initializer_list<QString> ids) {
    QString out;
    // Only a size hint: 16 spare characters for the ids, and longer ones simply make the string
    // grow.
    out.reserve(pattern.size() + 16);
    auto id = ids.begin();
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // The bound is tested before the next character is read, so a "{" at the very end of the
        // pattern is copied as plain text.
        if (pattern[i] == u'{' && i + 1 < pattern.size() && pattern[i + 1] == u'}') {
            // Too few ids also give nothing, and the end test must come first so that the iterator
            // is not read past the list. Ids left over after the last "{}" are ignored.
            if (id == ids.end() || !qb::isSendableId(*id)) return std::nullopt;
            // Encoding happens here, so callers pass raw ids; an id encoded beforehand would be
            // encoded twice.
            out += qb::seg(*id++);
            // Skips the closing brace; the loop's own increment has yet to pass the opening one.
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

namespace {

// Keeps a form value as JSON text instead of a number: "12.5" goes out in quotes, and an empty
// string as "" and not as null.
qb::Json crmJsonText(const QString& value) {
    return qb::Json(value.toStdString());
}

// A function and not a constant, so each request gets its own list of pairs. It asks for 100
// entries and names no page.
constexpr auto kMasterListQuery = [] { return qb::Pairs{{"q_paging", "100"}}; };

}  // namespace

// ---- Lead calls ----

QCoro::Task<std::optional<crm::LeadListResponseModel>> CRMService::fetchLeadList(const QString& orderType,
                                                                                const QString& orderBy, int page,
                                                                                const QString& search,
                                                                                const QString& role) const {
    // The one search text fills both the client name and the lead number filter. With the default
    // page size, page 2 goes out as page=2 and q_paging=50.
    const qb::Pairs query{{"page", QString::number(page)},
                          {"q_paging", QString::number(paging)},
                          {"q_order_type", orderType},
                          {"q_order_by", orderBy},
                          {"q_client_name", search},
                          {"q_role", role},
                          {"q_lead_no", search}};
    return run<crm::LeadListResponseModel>(frame(), path(u"lead/index"), Request::get({}, query));
}

QCoro::Task<std::optional<ExportModelResponse>> CRMService::fetchExportLead(const QString& role,
                                                                                const QString& orderType,
                                                                                const QString& orderBy) const {
    // Takes the role and order of the lead list but no search text or page, so a search typed for
    // the list does not narrow the export.
    const qb::Pairs query{{"q_role", role}, {"q_order_type", orderType}, {"q_order_by", orderBy}};
    return run<ExportModelResponse>(frame(), path(u"lead/export"), Request::get({}, query));
}

namespace {

// The form of the lead store and update, in the order the back end lists it; "progress" is
// always "10".
qb::Pairs leadForm(const QString& contactId, const QString& contactAddressId, const QString& category,
                   const QString& type, const QString& clientName, const QString& electricalUse, const QString& desc,
                   const QString& projectStatus, const QString& estimatedMonthlyBill) {
    // All ten pairs are built even when a value is empty. The parameters are all strings, so a
    // swapped pair compiles and puts the values under the wrong keys.
    return {{"contact_id", contactId},
            {"contact_address_id", contactAddressId},
            {"category", category},
            {"type", type},
            {"client_name", clientName},
            {"electrical_use", electricalUse},
            {"desc", desc},
            {"progress", "10"},
            {"project_status", projectStatus},
            {"estimated_monthly_bill", estimatedMonthlyBill}};
}

}  // namespace

// A new lead takes no status from the caller: it is stored as "Pending". The reply is the store
// record, not the GlobalResponse that the update gives.
QCoro::Task<std::optional<crm::LeadStoreResponseModel>> CRMService::fetchAddLead(
    const QString& contactId, const QString& contactAddressId, const QString& category, const QString& type,
    const QString& clientName, const QString& electricalUse, const QString& desc,
    const QString& estimatedMonthlyBill) const {
    return run<crm::LeadStoreResponseModel>(
        frame(), path(u"lead/store"),
        Request::postForm({}, leadForm(contactId, contactAddressId, category, type, clientName, electricalUse, desc,
                                       QStringLiteral("Pending"), estimatedMonthlyBill)));
}

// The last two parameters stand in the opposite order to leadForm(), which takes the project
// status before the monthly bill; keep the swap when editing the call below.
QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchEditLead(
    const QString& lead, const QString& contactId, const QString& contactAddressId, const QString& category,
    const QString& type, const QString& clientName, const QString& electricalUse, const QString& desc,
    const QString& estimatedMonthlyBill, const QString& projectStatus) const {
    return run<GlobalResponse>(frame(), path(u"lead/{}/update", {lead}),
                               Request::putForm({}, leadForm(contactId, contactAddressId, category, type, clientName,
                                                             electricalUse, desc, projectStatus,
                                                             estimatedMonthlyBill)));
}

// Sends three fields instead of the whole lead form, and as JSON. The amount and the VAT stay
// text, just as the caller typed or formatted them.
QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchUpdateDirectProduct(const QString& record,
                                                                               const QString& amountFinal,
                                                                               const QString& vat,
                                                                               const QString& leadType) const {
    return run<GlobalResponse>(
        frame(), path(u"lead/{}/update/partial", {record}),
        Request::putJson({}, qb::Json{{"amount_final", crmJsonText(amountFinal)}, {"vat", crmJsonText(vat)},
                                      {"lead_type", crmJsonText(leadType)}}));
}

QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchDeleteCRM(const QStringList& leadIds) const {
    // Starts as an array and not as a default value, which would be null: with no ids the body
    // then still holds "selected": [].
    qb::Json selected = qb::Json::array();
    // These ids travel in the body, so they are neither checked nor encoded by path().
    for (const auto& id : leadIds) selected.push_back(crmJsonText(id));
    return run<GlobalResponse>(frame(), path(u"lead/delete_selected"),
                               Request::del({}, qb::Json{{"selected", std::move(selected)}}));
}

// This and the next three reads share one reply record and differ in the stage named in the path.
// The proposal's path ends in "show", the others in "edit".
QCoro::Task<std::optional<crm::LeadDetailResponseModel>> CRMService::fetchLeadDetail(const QString& lead) const {
    return run<crm::LeadDetailResponseModel>(frame(), path(u"lead/detail/{}/edit", {lead}), Request::get({}));
}

QCoro::Task<std::optional<crm::LeadDetailResponseModel>> CRMService::fetchLeadSurvey(const QString& lead) const {
    return run<crm::LeadDetailResponseModel>(frame(), path(u"lead/survey/{}/edit", {lead}), Request::get({}));
}

QCoro::Task<std::optional<crm::LeadDetailResponseModel>> CRMService::fetchLeadProposal(const QString& lead) const {
    return run<crm::LeadDetailResponseModel>(frame(), path(u"lead/proposal/{}/show", {lead}), Request::get({}));
}

QCoro::Task<std::optional<crm::LeadDetailResponseModel>> CRMService::fetchLeadCommission(const QString& lead) const {
    return run<crm::LeadDetailResponseModel>(frame(), path(u"lead/commission/{}/edit", {lead}), Request::get({}));
}

QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchEditDetailLead(const QString& lead, int priority,
                                                                          const qb::Json& surveyors) const {
    // A null surveyor value is replaced by an empty array, so the key always carries a list when
    // the caller has none. The self-survey flag is always sent as true.
    return run<GlobalResponse>(
        frame(), path(u"lead/detail/{}/update", {lead}),
        Request::putJson({}, qb::Json{{"priority", priority},
                                      {"self_survey_flag", true},
                                      {"surveyor", surveyors.is_null() ? qb::Json::array() : surveyors}}));
}

// Submits by path alone: the POST has no body, so edits must have been sent through
// fetchEditDetailLead() beforehand.
QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchSubmitDetailLead(const QString& lead) const {
    return run<GlobalResponse>(frame(), path(u"lead/detail/{}/submit", {lead}), Request::postEmpty({}));
}

QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchSubmitSurveyLead(const QString& lead) const {
    return run<GlobalResponse>(frame(), path(u"lead/survey/{}/submit", {lead}), Request::postEmpty({}));
}

// Approve and revise are two outcomes of the same proposal and differ only in the last path
// segment; neither carries a reason or a note.
QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchSubmitProposalApprove(const QString& lead) const {
    return run<GlobalResponse>(frame(), path(u"lead/proposal/{}/approve", {lead}), Request::postEmpty({}));
}

QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchSubmitProposalRevise(const QString& lead) const {
    return run<GlobalResponse>(frame(), path(u"lead/proposal/{}/revise", {lead}), Request::postEmpty({}));
}

// ---- Engineers, costs and commission ----

QCoro::Task<std::optional<crm::LeadListEngineerModel>> CRMService::fetchListContactEngineer() const {
    // Uses the master lists' query but the silent frame, so an exception here shows no snackbar.
    return run<crm::LeadListEngineerModel>(frame(), path(u"lead/engineer/index"),
                                           Request::get({}, kMasterListQuery()));
}

QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchAddEngineer(const QString& lead,
                                                                       const qb::Json& engineers) const {
    // The array is passed on as given; a null is not turned into an empty list as it is for the
    // surveyors.
    return run<GlobalResponse>(frame(), path(u"lead/engineer/{}/update", {lead}),
                               Request::putJson({}, qb::Json{{"engineer", engineers}}));
}

// Shares its path and verb with fetchCostProductOverview(); the two differ only in the body, here
// the cost lines and a discount in percent as text.
QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchUpdateDiscountCost(const QString& lead,
                                                                              const qb::Json& costs,
                                                                              const QString& discountPercent) const {
    return run<GlobalResponse>(frame(), path(u"lead/cost/{}/update", {lead}),
                               Request::putJson({}, qb::Json{{"cost", costs}, {"discount_percent", crmJsonText(discountPercent)}}));
}

QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchCostProductOverview(const QString& lead,
                                                                               const crm::CostsRequest& request) const {
    // toMap() runs before the task is returned, so the request object may be gone by the time the
    // reply arrives.
    return run<GlobalResponse>(frame(), path(u"lead/cost/{}/update", {lead}), Request::putJson({}, request.toMap()));
}

QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchSurveyorCommission(const QString& lead,
                                                                              const qb::Json& commission) const {
    // The fixed word "surveyor" stands before the lead id and keeps this path apart from the
    // deposit update below.
    return run<GlobalResponse>(frame(), path(u"lead/commission/surveyor/{}/update", {lead}),
                               Request::putJson({}, qb::Json{{"commission", commission}}));
}

QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchCommissionDeposit(const QString& lead,
                                                                             const QString& depositMin) const {
    // Setting a minimum deposit always switches the deposit on as well; no call here sends
    // deposit_status as false.
    return run<GlobalResponse>(frame(), path(u"lead/commission/{}/update", {lead}),
                               Request::putJson({}, qb::Json{{"deposit_min", crmJsonText(depositMin)}, {"deposit_status", true}}));
}

QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchCommissionSubmit(const QString& lead) const {
    return run<GlobalResponse>(frame(), path(u"lead/commission/{}/submit", {lead}), Request::postEmpty({}));
}

// ---- Master lists ----

QCoro::Task<std::optional<settingadmin::SystemTypeResponseModel>> CRMService::fetchListSystemType() const {
    // The alerting frame has to be asked for by name, as the default is silent. This holds for the
    // four master lists and for each report below.
    return run<settingadmin::SystemTypeResponseModel>(frame(OnException::Alert), path(u"system_type/index"),
                                        Request::get({}, kMasterListQuery()));
}

QCoro::Task<std::optional<settingadmin::LeadCategoryResponseModel>> CRMService::fetchListLeadCategory() const {
    return run<settingadmin::LeadCategoryResponseModel>(frame(OnException::Alert), path(u"category/index"),
                                          Request::get({}, kMasterListQuery()));
}

QCoro::Task<std::optional<settingadmin::LeadTypeResponseModel>> CRMService::fetchListLeadType() const {
    return run<settingadmin::LeadTypeResponseModel>(frame(OnException::Alert), path(u"type/index"),
                                      Request::get({}, kMasterListQuery()));
}

QCoro::Task<std::optional<settingadmin::CostumerGroupResponseModel>> CRMService::fetchListCostumerGroup() const {
    return run<settingadmin::CostumerGroupResponseModel>(frame(OnException::Alert), path(u"group/index"),
                                           Request::get({}, kMasterListQuery()));
}

// ---- PDF reports ----

namespace {

// The query key is "q_project_id" whatever kind of record it carries.
qb::Request printRequest(const QString& record) {
    // The record goes into the query, where path() never sees it; printPath() makes up for that.
    return Request::get({}, {{"q_project_id", record}});
}

// The record's id is an id like those in the path: without it nothing is sent.
std::optional<QString> printPath(QStringView pattern, std::initializer_list<QString> ids, const QString& record) {
    // Checked before the path is built, so an empty record stops the report even when the kind is
    // fine. The request built beside it is then dropped by run().
    if (!qb::isSendableId(record)) return std::nullopt;
    // Covers the ids in the path itself, so an empty kind also means nothing is sent.
    return CRMService::path(pattern, ids);
}

}  // namespace

// For kind "a" and record "42" the path is "projects/export/pdf/a/report" and the query
// q_project_id=42.
QCoro::Task<std::optional<crm::PrintResponseModelGlobal>> CRMService::fetchPrintPDF(const QString& kind,
                                                                                   const QString& record) const {
    return run<crm::PrintResponseModelGlobal>(frame(OnException::Alert),
                                              printPath(u"projects/export/pdf/{}/report", {kind}, record), printRequest(record));
}

// Differs from fetchPrintPDF() only in its path, which has no "report" at the end.
QCoro::Task<std::optional<crm::PrintResponseModelGlobal>> CRMService::fetchPrintPDFAllReport(
    const QString& kind, const QString& record) const {
    return run<crm::PrintResponseModelGlobal>(frame(OnException::Alert), printPath(u"projects/export/pdf/{}", {kind}, record),
                                              printRequest(record));
}

QCoro::Task<std::optional<crm::PrintResponseModelGlobal>> CRMService::fetchPrintPDFProjectReport(
    const QString& kind, const QString& record) const {
    return run<crm::PrintResponseModelGlobal>(frame(OnException::Alert),
                                              printPath(u"projects/export/pdf/project/{}/report", {kind}, record),
                                              printRequest(record));
}

QCoro::Task<std::optional<crm::PrintResponseModelGlobal>> CRMService::fetchPrintPDFSurveyReport(
    const QString& kind, const QString& record) const {
    return run<crm::PrintResponseModelGlobal>(frame(OnException::Alert),
                                              printPath(u"projects/export/pdf/survey/{}/report", {kind}, record),
                                              printRequest(record));
}

// Needs three ids, and any empty one stops the call: item and kind are checked by path(), the
// record by printPath(). The parameters come as kind, item, record, while the path takes the item
// first.
QCoro::Task<std::optional<crm::PrintResponseModelGlobal>> CRMService::fetchPrintPDFSingleSurveyReport(
    const QString& kind, const QString& item, const QString& record) const {
    // The item's id comes before the kind here.
    return run<crm::PrintResponseModelGlobal>(frame(OnException::Alert),
                                              printPath(u"projects/export/pdf/survey/{}/{}/report", {item, kind}, record),
                                              printRequest(record));
}
