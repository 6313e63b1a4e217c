// The survey and grid-connection operations of the CRM service.
#include "datalayers/service/remote/crm_service.h"

#include <initializer_list>

using qb::Request;
using qb::seg;

namespace {

// Every id must be given: an empty one would hit another endpoint, so nothing is sent.
bool given(std::initializer_list<QString> ids) {
    for (const auto& id : ids)
        if (id.isEmpty()) return false;
    return true;
}

template <class R>
QCoro::Task<std::optional<R>> callWith(qb::CallFrame frame, bool idsGiven, Request request) {
    if (!idsGiven) co_return std::nullopt;
    co_return co_await frame.call<R>(std::move(request));
}

// The survey uploads stream every file from disk as application/octet-stream under "images[]".
QList<qb::UploadFile> streamed(const QStringList& files) {
    QList<qb::UploadFile> parts;
    for (const auto& path : files)
        parts.append({.field = "images[]", .path = path, .contentType = "application/octet-stream"});
    return parts;
}

// A single picture or document, read whole first and sent as image/png whatever its kind, named
// by the text after the path's last "/" (the whole path when it has none).
qb::UploadFile readWhole(const QString& field, const QString& path) {
    return {.field = field,
            .path = path,
            .fileName = path.mid(path.lastIndexOf(u'/') + 1),
            .contentType = "image/png",
            .inMemory = true};
}

Request getPlain(QString path) {
    return Request::get(std::move(path), {}, false);
}

Request deletePlain(QString path) {
    Request r = Request::del(std::move(path));
    r.jsonHeader = false;
    return r;
}

}  // namespace

QCoro::Task<std::optional<crm::LeadBuildingListResponseModel>> CRMService::fetchLeadBuildingList(
    const QString& record) const {
    return callWith<crm::LeadBuildingListResponseModel>(frame(), given({record}),
                                                        Request::get("lead/building/" + seg(record) + "/index"));
}

QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchLeadBuildingListAdd(const QString& lead,
                                                                                const QString& name) const {
    return callWith<GlobalResponse>(frame(), given({lead}),
                                    Request::postForm("lead/building/" + seg(lead) + "/store", {{"name", name}}));
}

QCoro::Task<std::optional<crm::LeadBuildingDetailResponseModel>> CRMService::fetchLeadBuildingDetail(
    const QString& record, const QString& building) const {
    return callWith<crm::LeadBuildingDetailResponseModel>(
        frame(), given({record, building}), getPlain("lead/building/" + seg(record) + "/" + seg(building) + "/show"));
}

QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchLeadBuildingDetailEdit(const QString& lead,
                                                                                   const QString& building,
                                                                                   const QString& name) const {
    return callWith<GlobalResponse>(
        frame(), given({lead, building}),
        Request::putForm("lead/building/" + seg(lead) + "/" + seg(building) + "/update", {{"name", name}}));
}

QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchLeadBuildingDetailDelete(const QString& lead,
                                                                                     const QString& building) const {
    return callWith<GlobalResponse>(frame(), given({lead, building}),
                                    deletePlain("lead/building/" + seg(lead) + "/" + seg(building) + "/delete"));
}

QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchUpdateBuilding(const QString& record,
                                                                           const QString& building,
                                                                           const QString& progress) const {
    return callWith<GlobalResponse>(
        frame(), given({record, building}),
        Request::putForm("lead/building/progress/" + seg(record) + "/" + seg(building) + "/update",
                         {{"progress_buildings", progress}}));
}

QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchAddImageBuilding(const QString& lead,
                                                                             const QString& category,
                                                                             const QString& categorySub,
                                                                             const QString& description,
                                                                             const QStringList& files,
                                                                             const QString& building) const {
    return callWith<GlobalResponse>(frame(), given({lead, building}),
                                    Request::multipart("lead/building/image/" + seg(building) + "/store",
                                                       {{"lead_id", lead},
                                                        {"type", "Survey"},
                                                        {"category", category},
                                                        {"category_sub", categorySub},
                                                        {"desc", description}},
                                                       streamed(files)));
}

QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchDeleteImageBuilding(const QString& building,
                                                                                const QString& image) const {
    return callWith<GlobalResponse>(frame(), given({building, image}),
                                    deletePlain("lead/building/image/" + seg(building) + "/" + seg(image) + "/delete"));
}

QCoro::Task<std::optional<crm::LeadBuildingSubcategoryCalculationDetailResponseModel>>
CRMService::fetchLeadBuildingDetailCalculation(const QString& record, const QString& building) const {
    return callWith<crm::LeadBuildingSubcategoryCalculationDetailResponseModel>(
        frame(), given({record, building}), getPlain("lead/calculation/" + seg(record) + "/" + seg(building)));
}

QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchCalculationUpdate(
    const QString& lead, const QString& building, const QString& roofs, const QString& dcCable, const QString& acCable,
    const QString& inverterType, const QString& inverterQuantity, const QStringList& files) const {
    return callWith<GlobalResponse>(frame(), given({lead, building}),
                                    Request::multipart("lead/calculation/" + seg(lead) + "/" + seg(building) + "/save",
                                                       {{"roofs", roofs},
                                                        {"dc_cable", dcCable},
                                                        {"ac_cable", acCable},
                                                        {"inverter_type", inverterType},
                                                        {"inventer_qty", inverterQuantity}},
                                                       streamed(files)));
}

QCoro::Task<std::optional<crm::LeadBuildingSubcategoryOtherDetailResponse>> CRMService::fetchLeadBuildingDetailOther(
    const QString& record, const QString& building) const {
    return callWith<crm::LeadBuildingSubcategoryOtherDetailResponse>(
        frame(), given({record, building}), getPlain("lead/others/" + seg(record) + "/" + seg(building)));
}

QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchAddImageBuildingOther(const QString& lead,
                                                                                  const QString& building,
                                                                                  const QString& subject,
                                                                                  const QStringList& files,
                                                                                  const QString& notes) const {
    return callWith<GlobalResponse>(frame(), given({lead, building}),
                                    Request::multipart("lead/others/" + seg(lead) + "/" + seg(building) + "/store",
                                                       {{"subject", subject}, {"notes", notes}}, streamed(files)));
}

QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchDeleteOther(const QString& lead, const QString& building,
                                                                        const QString& other) const {
    return callWith<GlobalResponse>(
        frame(), given({lead, building, other}),
        deletePlain("lead/others/" + seg(lead) + "/" + seg(building) + "/" + seg(other) + "/delete"));
}

QCoro::Task<std::optional<crm::LeadContactEngineerLeadListResponseModel>>
CRMService::fetchLeadContactPersonEngineerList(const QString& record) const {
    return callWith<crm::LeadContactEngineerLeadListResponseModel>(frame(), given({record}),
                                                                   Request::get("lead/contact/" + seg(record)));
}

QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchLeadContactPersonEngineerListAdd(
    const QString& lead, const QString& name, const QString& phone, const QString& description) const {
    return callWith<GlobalResponse>(
        frame(), given({lead}),
        Request::postForm("lead/contact/" + seg(lead) + "/store", {{"name", name}, {"phone", phone}, {"desc", description}}));
}

QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchLeadContactPersonEngineerListEdit(
    const QString& lead, const QString& contact, const QString& name, const QString& phone,
    const QString& description) const {
    // The back end takes the update as a POST with a method override.
    return callWith<GlobalResponse>(
        frame(), given({lead, contact}),
        Request::postForm("lead/contact/" + seg(lead) + "/" + seg(contact) + "/update",
                          {{"_method", "PUT"}, {"name", name}, {"phone", phone}, {"desc", description}}));
}

QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchLeadContactPersonEngineerListDelete(
    const QString& lead, const QString& contact) const {
    return callWith<GlobalResponse>(frame(), given({lead, contact}),
                                    deletePlain("lead/contact/" + seg(lead) + "/" + seg(contact) + "/delete"));
}

QCoro::Task<std::optional<crm::LeadDocumentResponseModel>> CRMService::fetchDocumentList(const QString& record) const {
    return callWith<crm::LeadDocumentResponseModel>(frame(), given({record}),
                                                    Request::get("lead/docs/" + seg(record) + "/index"));
}

QCoro::Task<std::optional<crm::AddImageResponseModel>> CRMService::fetchAddDocument(const QString& record,
                                                                                    const QString& type,
                                                                                    const QString& category,
                                                                                    const QString& file) const {
    return callWith<crm::AddImageResponseModel>(frame(), given({record}),
                                                Request::multipart("lead/docs/store",
                                                                   {{"lead_id", record},
                                                                    {"type", type},
                                                                    {"category", category},
                                                                    {"category_sub", QString()},
                                                                    {"date", QString()},
                                                                    {"desc", QString()}},
                                                                   {readWhole("files[]", file)}));
}

QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchDeleteDocument(const QString& document) const {
    return callWith<GlobalResponse>(frame(), given({document}), Request::del("lead/docs/" + seg(document) + "/delete"));
}

QCoro::Task<std::optional<crm::ConnectionListResponseModel>> CRMService::fetchContectionList(
    const QString& record) const {
    return callWith<crm::ConnectionListResponseModel>(
        frame(), given({record}), Request::get("lead/connection/index", {{"q_lead_id", record}, {"q_paging", "100"}}));
}

QCoro::Task<std::optional<crm::ConnectionAddResponseModel>> CRMService::fetchConnectionAdd(const QString& lead,
                                                                                           const QString& name) const {
    return callWith<crm::ConnectionAddResponseModel>(
        frame(), given({lead}),
        Request::postForm("lead/connection/store", {{"lead_id", lead}, {"connection_name", name}}));
}

QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchConnectionDelete(const QString& connection) const {
    return callWith<GlobalResponse>(frame(), given({connection}),
                                    Request::del("lead/connection/" + seg(connection) + "/delete"));
}

QCoro::Task<std::optional<crm::LeadConnectionDetailTechnicalSpesificationResponseModel>>
CRMService::fetchConnectionTechnicalSpesification(const QString& connection) const {
    return callWith<crm::LeadConnectionDetailTechnicalSpesificationResponseModel>(
        frame(), given({connection}),
        Request::get("lead/connection/technical_spesification/" + seg(connection) + "/show"));
}

QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchConnectionTechnicalSpesificationUpdate(
    const QString& connection, const QString& powerCapacity, const QString& capacityUnit, const QString& rateId,
    const QString& voltagePhase) const {
    return callWith<GlobalResponse>(frame(), given({connection}),
                                    Request::putForm("lead/connection/technical_spesification/" + seg(connection) +
                                                         "/update",
                                                     {{"ts_amount", powerCapacity},
                                                      {"ts_amount_uom", capacityUnit},
                                                      {"ts_rate_id", rateId},
                                                      {"ts_phase", voltagePhase}}));
}

QCoro::Task<std::optional<crm::LeadConnectionDetailYearEnjoyResponseModel>> CRMService::fetchConnectionYearEnjoyInfo(
    const QString& connection) const {
    return callWith<crm::LeadConnectionDetailYearEnjoyResponseModel>(
        frame(), given({connection}), Request::get("lead/connection/yearly_enjoy_info/" + seg(connection) + "/show"));
}

QCoro::Task<std::optional<crm::LeadConnectionDetailYearEnjoyResponseModel>>
CRMService::fetchConnectionEditYearEnjoyInfo(const QString& connection, const QString& dataSource) const {
    return callWith<crm::LeadConnectionDetailYearEnjoyResponseModel>(
        frame(), given({connection}),
        Request::putForm("lead/connection/yearly_enjoy_info/" + seg(connection) + "/update", {{"yei_ds", dataSource}}));
}

QCoro::Task<std::optional<crm::LeadConnectionDetailBillResponseModel>> CRMService::fetchConnectionBill(
    const QString& connection) const {
    return callWith<crm::LeadConnectionDetailBillResponseModel>(
        frame(), given({connection}), Request::get("lead/connection/bill/" + seg(connection) + "/index"));
}

QCoro::Task<std::optional<crm::LeadConnectionDetailBillResponseModel>> CRMService::fetchConnectionAddBill(
    const QString& connection, const QString& billDate, const QString& lwbp, const QString& wbp) const {
    return callWith<crm::LeadConnectionDetailBillResponseModel>(
        frame(), given({connection}),
        Request::postForm("lead/connection/bill/" + seg(connection) + "/store",
                          {{"bill_date", billDate}, {"lwbp", lwbp}, {"wbp", wbp}}));
}

QCoro::Task<std::optional<crm::LeadConnectionEditDetailBillResponseModel>> CRMService::fetchConnectionEditDetailBill(
    const QString& connection, const QString& bill) const {
    return callWith<crm::LeadConnectionEditDetailBillResponseModel>(
        frame(), given({connection, bill}),
        Request::get("lead/connection/bill/" + seg(connection) + "/" + seg(bill) + "/edit"));
}

QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchConnectionEditBill(const QString& connection,
                                                                               const QString& bill,
                                                                               const QString& billDate,
                                                                               const QString& lwbp,
                                                                               const QString& wbp) const {
    return callWith<GlobalResponse>(frame(), given({connection, bill}),
                                    Request::putForm("lead/connection/bill/" + seg(connection) + "/" + seg(bill) +
                                                         "/update",
                                                     {{"bill_date", billDate}, {"lwbp", lwbp}, {"wbp", wbp}}));
}

QCoro::Task<std::optional<crm::LeadConnectionEditDetailBillResponseModel>> CRMService::fetchConnectionDeleteBill(
    const QString& connection, const QString& bill) const {
    return callWith<crm::LeadConnectionEditDetailBillResponseModel>(
        frame(), given({connection, bill}),
        deletePlain("lead/connection/bill/" + seg(connection) + "/" + seg(bill) + "/delete"));
}

QCoro::Task<std::optional<crm::AddImageResponseModel>> CRMService::fetchAddImage(const QString& lead,
                                                                                 const QString& description,
                                                                                 const QString& file,
                                                                                 const QString& connection) const {
    return callWith<crm::AddImageResponseModel>(frame(), given({lead, connection}),
                                                Request::multipart("lead/image/store",
                                                                   {{"id", lead},
                                                                    {"lead_connection_id", connection},
                                                                    {"category", "Grid Connection"},
                                                                    {"type", "Connection"},
                                                                    {"desc", description},
                                                                    {"project_id", QString()}},
                                                                   {readWhole("images[]", file)}));
}

QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchDeleteImage(const QString& image) const {
    return callWith<GlobalResponse>(frame(), given({image}), Request::del("lead/image/" + seg(image) + "/delete"));
}

QCoro::Task<std::optional<crm::RateResponseModel>> CRMService::fetchRate() const {
    return callWith<crm::RateResponseModel>(frame(), true, Request::get("rate/index"));
}
