// The survey and grid-connection operations of the CRM service.
#include "datalayers/models/crm/add_image.h"
#include "datalayers/models/crm/bill_detail.h"
#include "datalayers/models/crm/bill_list.h"
#include "datalayers/models/crm/building_detail.h"
#include "datalayers/models/crm/building_list.h"
#include "datalayers/models/crm/calculation_detail.h"
#include "datalayers/models/crm/connection_add.h"
#include "datalayers/models/crm/connection_list.h"
#include "datalayers/models/crm/contact_person_list.h"
#include "datalayers/models/crm/lead_document_response_model.h"
#include "datalayers/models/crm/other_detail.h"
#include "datalayers/models/crm/rate_list.h"
#include "datalayers/models/crm/connection_technical_data.h"
#include "datalayers/models/crm/year_enjoy.h"
#include "datalayers/service/remote/crm_service.h"
#include "datalayers/service/remote/id_guard.h"

using qb::Request;

namespace {

// The survey uploads stream every file from disk as application/octet-stream under "images[]".
QList<qb::UploadFile> streamed(const QStringList& files) {
    // One part is made per path, in the order given. An empty list gives an empty list, so an
    // upload called with no files still builds a multipart form, holding its text fields alone.
    QList<qb::UploadFile> parts;
    // Each part repeats the same field name, so only the list order keeps the files in sequence.
    // fileName and inMemory are left at their defaults here, unlike in readWhole.
    for (const auto& path : files)
        parts.append({.field = "images[]", .path = path, .contentType = "application/octet-stream"});
    return parts;
}

// A single picture or document, read whole first and sent as image/png whatever its kind, named
// by the text after the path's last "/" (the whole path when it has none).
qb::UploadFile readWhole(const QString& field, const QString& path) {
    // lastIndexOf gives the index of the last slash, or -1 when there is none, and adding 1 turns
    // both into the right start. In "/tmp/a/plan.pdf" the slash is at 6, so mid(7) gives
    // "plan.pdf"; for "plan.pdf" alone, -1 + 1 = 0 keeps the whole string. A path that ends in a
    // slash gives an empty name.
    return {.field = field,
            .path = path,
            .fileName = path.mid(path.lastIndexOf(u'/') + 1),
            .contentType = "image/png",
            .inMemory = true};
}

// Ids that travel in the query or the form rather than the path follow the same rule.
std::optional<QString> needing(std::optional<QString> path, std::initializer_list<QString> ids) {
    // One refused id is enough to drop the path: in fetchAddImage a sendable lead with a refused
    // connection still gives nullopt. The ids are tested as they stand and are not put into the
    // path.
    for (const auto& id : ids)
        if (!qb::isSendableId(id)) return std::nullopt;
    // A path that came in empty goes out empty, so a refusal made while filling the placeholders
    // is kept even when the ids listed here pass.
    return path;
}

// Differs from a bare Request::get in the third argument, false, where the list and connection
// reads take the default. The building, calculation and others detail reads use this form, so
// swapping one for the other changes the request that is sent.
Request getPlain(QString path) {
    return Request::get(std::move(path), {}, false);
}

// Clears jsonHeader on the finished request. The deletes of documents, connections and connection
// images call Request::del directly and keep the flag as it comes, so the two kinds are not
// interchangeable.
Request deletePlain(QString path) {
    Request r = Request::del(std::move(path));
    r.jsonHeader = false;
    return r;
}

}  // namespace

// The pattern used throughout: run gets the frame, the path as an optional, and a request whose
// own path is left as QString(). Keeping the path apart lets a refused id show up as an empty
// optional instead of a malformed address.
QCoro::Task<std::optional<crm::LeadBuildingListResponseModel>> CRMService::fetchLeadBuildingList(
    const QString& record) const {
    return run<crm::LeadBuildingListResponseModel>(frame(), path(u"lead/building/{}/index", {record}),
                                                   Request::get(QString()));
}

// The lead id fills the path and only the name goes into the form, so no extra needing check is
// called for.
QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchLeadBuildingListAdd(const QString& lead,
                                                                                const QString& name) const {
    return run<GlobalResponse>(frame(), path(u"lead/building/{}/store", {lead}),
                               Request::postForm(QString(), {{"name", name}}));
}

// Both ids fill the placeholders in the order listed, record first and then building. They are
// both plain strings, so swapping them compiles and addresses another record.
QCoro::Task<std::optional<crm::LeadBuildingDetailResponseModel>> CRMService::fetchLeadBuildingDetail(
    const QString& record, const QString& building) const {
    return run<crm::LeadBuildingDetailResponseModel>(frame(), path(u"lead/building/{}/{}/show", {record, building}),
                                                     getPlain(QString()));
}

// Uses the same pair of ids as the detail read, but sends the name as a PUT form. The name is
// passed on as given, with no check for an empty one.
QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchLeadBuildingDetailEdit(const QString& lead,
                                                                                   const QString& building,
                                                                                   const QString& name) const {
    return run<GlobalResponse>(frame(), path(u"lead/building/{}/{}/update", {lead, building}),
                               Request::putForm(QString(), {{"name", name}}));
}

// The last path segment, delete, is sent along with the DELETE verb; the path needs both ids,
// since a building is addressed under its lead.
QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchLeadBuildingDetailDelete(const QString& lead,
                                                                                     const QString& building) const {
    return run<GlobalResponse>(frame(), path(u"lead/building/{}/{}/delete", {lead, building}), deletePlain(QString()));
}

// Here the literal progress stands before the two ids, unlike in fetchLeadBuildingDetailEdit,
// where the ids come straight after lead/building. The value travels under progress_buildings and
// is sent unchanged.
QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchUpdateBuilding(const QString& record,
                                                                           const QString& building,
                                                                           const QString& progress) const {
    return run<GlobalResponse>(frame(), path(u"lead/building/progress/{}/{}/update", {record, building}),
                               Request::putForm(QString(), {{"progress_buildings", progress}}));
}

// The building fills the path while the lead travels as lead_id in the form, so the lead is passed
// to needing; without that, a refused lead would still be posted. The type is fixed to "Survey",
// while category and categorySub come from the caller. The order of the string parameters matters,
// because the compiler can't tell a category from a description.
QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchAddImageBuilding(
    const QString& lead, const QString& category, const QString& categorySub, const QString& description,
    const QStringList& files, const QString& building) const {
    return run<GlobalResponse>(frame(), needing(path(u"lead/building/image/{}/store", {building}), {lead}),
                               Request::multipart(QString(),
                                                  {{"lead_id", lead},
                                                   {"type", "Survey"},
                                                   {"category", category},
                                                   {"category_sub", categorySub},
                                                   {"desc", description}},
                                                  streamed(files)));
}

// Addressed by building and image alone; the lead that fetchAddImageBuilding puts in its form is
// not needed to delete.
QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchDeleteImageBuilding(const QString& building,
                                                                                const QString& image) const {
    return run<GlobalResponse>(frame(), path(u"lead/building/image/{}/{}/delete", {building, image}),
                               deletePlain(QString()));
}

// The calculation read has no trailing verb in its path: the two ids end it.
// fetchCalculationUpdate uses the same ids with save added.
QCoro::Task<std::optional<crm::LeadBuildingSubcategoryCalculationDetailResponseModel>>
CRMService::fetchLeadBuildingDetailCalculation(const QString& record, const QString& building) const {
    return run<crm::LeadBuildingSubcategoryCalculationDetailResponseModel>(
        frame(), path(u"lead/calculation/{}/{}", {record, building}), getPlain(QString()));
}

// The text fields are all sent on each save, including the empty ones, so a caller that wants to
// keep a value must pass it again. Keys go out exactly as written, inventer_qty among them, and
// don't have to match the parameter names. The files are added as streamed images[] parts next to
// the fields.
QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchCalculationUpdate(
    const QString& lead, const QString& building, const QString& roofs, const QString& dcCable, const QString& acCable,
    const QString& inverterType, const QString& inverterQuantity, const QStringList& files) const {
    return run<GlobalResponse>(frame(), path(u"lead/calculation/{}/{}/save", {lead, building}),
                               Request::multipart(QString(),
                                                  {{"roofs", roofs},
                                                   {"dc_cable", dcCable},
                                                   {"ac_cable", acCable},
                                                   {"inverter_type", inverterType},
                                                   {"inventer_qty", inverterQuantity}},
                                                  streamed(files)));
}

// Reads under lead/others with the same record and building pair as the calculation, and decodes
// into its own model.
QCoro::Task<std::optional<crm::LeadBuildingSubcategoryOtherDetailResponse>> CRMService::fetchLeadBuildingDetailOther(
    const QString& record, const QString& building) const {
    return run<crm::LeadBuildingSubcategoryOtherDetailResponse>(frame(), path(u"lead/others/{}/{}", {record, building}),
                                                                getPlain(QString()));
}

// Both ids are in the path, so the form holds just subject and notes, followed by the streamed
// files. In the parameter list notes comes after files, so check the argument order when changing
// a call.
QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchAddImageBuildingOther(const QString& lead,
                                                                                  const QString& building,
                                                                                  const QString& subject,
                                                                                  const QStringList& files,
                                                                                  const QString& notes) const {
    return run<GlobalResponse>(
        frame(), path(u"lead/others/{}/{}/store", {lead, building}),
        Request::multipart(QString(), {{"subject", subject}, {"notes", notes}}, streamed(files)));
}

// Three ids fill three placeholders in the order lead, building, other. If one of them is refused,
// there is no path for the whole call.
QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchDeleteOther(const QString& lead, const QString& building,
                                                                        const QString& other) const {
    return run<GlobalResponse>(frame(), path(u"lead/others/{}/{}/{}/delete", {lead, building, other}),
                               deletePlain(QString()));
}

// The contact list hangs directly on the record, with no index segment, unlike the building and
// document lists.
QCoro::Task<std::optional<crm::LeadContactEngineerLeadListResponseModel>>
CRMService::fetchLeadContactPersonEngineerList(const QString& record) const {
    return run<crm::LeadContactEngineerLeadListResponseModel>(frame(), path(u"lead/contact/{}", {record}),
                                                              Request::get(QString()));
}

// The description travels under the short key desc, as it does in the edit below and in the image
// uploads.
QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchLeadContactPersonEngineerListAdd(
    const QString& lead, const QString& name, const QString& phone, const QString& description) const {
    return run<GlobalResponse>(frame(), path(u"lead/contact/{}/store", {lead}),
                               Request::postForm(QString(), {{"name", name}, {"phone", phone}, {"desc", description}}));
}

// fetchLeadBuildingDetailEdit and fetchConnectionEditBill send a real PUT form; this one goes
// through postForm, with _method as its first field. All three contact fields are sent together,
// even when just one has changed.
QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchLeadContactPersonEngineerListEdit(
    const QString& lead, const QString& contact, const QString& name, const QString& phone,
    const QString& description) const {
    // The back end takes the update as a POST with a method override.
    return run<GlobalResponse>(
        frame(), path(u"lead/contact/{}/{}/update", {lead, contact}),
        Request::postForm(QString(), {{"_method", "PUT"}, {"name", name}, {"phone", phone}, {"desc", description}}));
}

// Unlike the edit, the delete needs no override field and goes out with the DELETE verb itself.
QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchLeadContactPersonEngineerListDelete(
    const QString& lead, const QString& contact) const {
    return run<GlobalResponse>(frame(), path(u"lead/contact/{}/{}/delete", {lead, contact}), deletePlain(QString()));
}

// The documents listed here are the ones fetchAddDocument stores and fetchDeleteDocument removes.
// The list is asked for by record, the delete by document alone.
QCoro::Task<std::optional<crm::LeadDocumentResponseModel>> CRMService::fetchDocumentList(const QString& record) const {
    return run<crm::LeadDocumentResponseModel>(frame(), path(u"lead/docs/{}/index", {record}), Request::get(QString()));
}

// The path has no placeholder, so the record is in the form only and needing is what checks it.
// One file is sent per call, under files[] where the image uploads use images[]. The keys
// category_sub, date and desc are sent with empty values instead of being left out.
QCoro::Task<std::optional<crm::AddImageResponseModel>> CRMService::fetchAddDocument(const QString& record,
                                                                                    const QString& type,
                                                                                    const QString& category,
                                                                                    const QString& file) const {
    return run<crm::AddImageResponseModel>(frame(), needing(path(u"lead/docs/store"), {record}),
                                           Request::multipart(QString(),
                                                              {{"lead_id", record},
                                                               {"type", type},
                                                               {"category", category},
                                                               {"category_sub", QString()},
                                                               {"date", QString()},
                                                               {"desc", QString()}},
                                                              {readWhole("files[]", file)}));
}

// Needs only the document's own id, and uses Request::del without clearing jsonHeader.
QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchDeleteDocument(const QString& document) const {
    return run<GlobalResponse>(frame(), path(u"lead/docs/{}/delete", {document}), Request::del(QString()));
}

// The lead id is a query value, q_lead_id, so needing guards it. The page size is fixed at 100 and
// no page number is sent, which means a caller has no way here to ask for a further page.
QCoro::Task<std::optional<crm::ConnectionListResponseModel>> CRMService::fetchContectionList(
    const QString& record) const {
    return run<crm::ConnectionListResponseModel>(frame(), needing(path(u"lead/connection/index"), {record}),
                                                 Request::get(QString(), {{"q_lead_id", record}, {"q_paging", "100"}}));
}

// The path is constant and the lead goes into the form, so the id check comes from needing. The
// reply has its own model instead of the GlobalResponse that fetchLeadBuildingListAdd decodes.
QCoro::Task<std::optional<crm::ConnectionAddResponseModel>> CRMService::fetchConnectionAdd(const QString& lead,
                                                                                           const QString& name) const {
    return run<crm::ConnectionAddResponseModel>(
        frame(), needing(path(u"lead/connection/store"), {lead}),
        Request::postForm(QString(), {{"lead_id", lead}, {"connection_name", name}}));
}

// From here on a connection is addressed by its own id; the lead is no longer part of the path.
QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchConnectionDelete(const QString& connection) const {
    return run<GlobalResponse>(frame(), path(u"lead/connection/{}/delete", {connection}), Request::del(QString()));
}

// The segment technical_spesification is part of the address and is shared with the update below,
// so the two have to be changed together.
QCoro::Task<std::optional<crm::LeadConnectionDetailTechnicalSpesificationResponseModel>>
CRMService::fetchConnectionTechnicalSpesification(const QString& connection) const {
    return run<crm::LeadConnectionDetailTechnicalSpesificationResponseModel>(
        frame(), path(u"lead/connection/technical_spesification/{}/show", {connection}), Request::get(QString()));
}

// The keys carry a ts_ prefix: an amount of "5500" with the unit "VA" goes out as ts_amount=5500
// and ts_amount_uom=VA. Amount and unit are separate strings and nothing here converts one to fit
// the other.
QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchConnectionTechnicalSpesificationUpdate(
    const QString& connection, const QString& powerCapacity, const QString& capacityUnit, const QString& rateId,
    const QString& voltagePhase) const {
    return run<GlobalResponse>(frame(), path(u"lead/connection/technical_spesification/{}/update", {connection}),
                               Request::putForm(QString(), {{"ts_amount", powerCapacity},
                                                            {"ts_amount_uom", capacityUnit},
                                                            {"ts_rate_id", rateId},
                                                            {"ts_phase", voltagePhase}}));
}

// Shares its response model with the update below, so code that handles this reply can handle that
// one too.
QCoro::Task<std::optional<crm::LeadConnectionDetailYearEnjoyResponseModel>> CRMService::fetchConnectionYearEnjoyInfo(
    const QString& connection) const {
    return run<crm::LeadConnectionDetailYearEnjoyResponseModel>(
        frame(), path(u"lead/connection/yearly_enjoy_info/{}/show", {connection}), Request::get(QString()));
}

// Sends a single field, yei_ds, and decodes the reply as the same model the read above uses, not
// as a GlobalResponse.
QCoro::Task<std::optional<crm::LeadConnectionDetailYearEnjoyResponseModel>>
CRMService::fetchConnectionEditYearEnjoyInfo(const QString& connection, const QString& dataSource) const {
    return run<crm::LeadConnectionDetailYearEnjoyResponseModel>(
        frame(), path(u"lead/connection/yearly_enjoy_info/{}/update", {connection}),
        Request::putForm(QString(), {{"yei_ds", dataSource}}));
}

// Lists the bills of one connection, with no paging values in the query.
QCoro::Task<std::optional<crm::LeadConnectionDetailBillResponseModel>> CRMService::fetchConnectionBill(
    const QString& connection) const {
    return run<crm::LeadConnectionDetailBillResponseModel>(
        frame(), path(u"lead/connection/bill/{}/index", {connection}), Request::get(QString()));
}

// The date and both readings are strings that go out as given, so any formatting must be done by
// the caller. The reply is decoded with the model of the bill list.
QCoro::Task<std::optional<crm::LeadConnectionDetailBillResponseModel>> CRMService::fetchConnectionAddBill(
    const QString& connection, const QString& billDate, const QString& lwbp, const QString& wbp) const {
    return run<crm::LeadConnectionDetailBillResponseModel>(
        frame(), path(u"lead/connection/bill/{}/store", {connection}),
        Request::postForm(QString(), {{"bill_date", billDate}, {"lwbp", lwbp}, {"wbp", wbp}}));
}

// Only reads, although its path ends in edit: it fetches one bill, and fetchConnectionEditBill
// writes it back.
QCoro::Task<std::optional<crm::LeadConnectionEditDetailBillResponseModel>> CRMService::fetchConnectionEditDetailBill(
    const QString& connection, const QString& bill) const {
    return run<crm::LeadConnectionEditDetailBillResponseModel>(
        frame(), path(u"lead/connection/bill/{}/{}/edit", {connection, bill}), Request::get(QString()));
}

// Takes the same three fields as fetchConnectionAddBill, but as a PUT form and with the bill id as
// a second placeholder.
QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchConnectionEditBill(const QString& connection,
                                                                               const QString& bill,
                                                                               const QString& billDate,
                                                                               const QString& lwbp,
                                                                               const QString& wbp) const {
    return run<GlobalResponse>(frame(), path(u"lead/connection/bill/{}/{}/update", {connection, bill}),
                               Request::putForm(QString(), {{"bill_date", billDate}, {"lwbp", lwbp}, {"wbp", wbp}}));
}

// Decodes the model of the single bill read, where the other deletes in this group decode a
// GlobalResponse.
QCoro::Task<std::optional<crm::LeadConnectionEditDetailBillResponseModel>> CRMService::fetchConnectionDeleteBill(
    const QString& connection, const QString& bill) const {
    return run<crm::LeadConnectionEditDetailBillResponseModel>(
        frame(), path(u"lead/connection/bill/{}/{}/delete", {connection, bill}), deletePlain(QString()));
}

// Neither id is in the path, so both go through needing: one refused id stops the upload. The lead
// is sent as id, not lead_id, and the connection as lead_connection_id. Category and type are
// constants, and project_id is sent empty. The single file is read whole and goes under images[].
QCoro::Task<std::optional<crm::AddImageResponseModel>> CRMService::fetchAddImage(const QString& lead,
                                                                                 const QString& description,
                                                                                 const QString& file,
                                                                                 const QString& connection) const {
    return run<crm::AddImageResponseModel>(frame(), needing(path(u"lead/image/store"), {lead, connection}),
                                           Request::multipart(QString(),
                                                              {{"id", lead},
                                                               {"lead_connection_id", connection},
                                                               {"category", "Grid Connection"},
                                                               {"type", "Connection"},
                                                               {"desc", description},
                                                               {"project_id", QString()}},
                                                              {readWhole("images[]", file)}));
}

// Works on the image id alone, at lead/image, which is a different address from the building
// images.
QCoro::Task<std::optional<GlobalResponse>> CRMService::fetchDeleteImage(const QString& image) const {
    return run<GlobalResponse>(frame(), path(u"lead/image/{}/delete", {image}), Request::del(QString()));
}

// Takes no ids, so the path has nothing to fill in and is passed through the same call just to
// give run its optional.
QCoro::Task<std::optional<crm::RateResponseModel>> CRMService::fetchRate() const {
    return run<crm::RateResponseModel>(frame(), path(u"rate/index"), Request::get(QString()));
}
