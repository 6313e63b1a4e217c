#pragma once
// The REST client of the lead pipeline. Every operation is one request through the shared call
// frame; the service keeps no state besides its base URL and the lead list's page size, and shows
// nothing itself except the snackbar of the master-list and PDF-report calls on an exception.
#include "datalayers/models/global/global_response.h"
#include "datalayers/models/crm/survey_records_fwd.h"
#include "datalayers/models/settingadmin/master_list_response.h"
#include "datalayers/service/local/cache_manager.h"
#include "platform/call_frame.h"

#include <QCoroTask>
#include <QStringList>

#include <initializer_list>

struct ExportModelResponse;
// Reply records of the CRM (src/datalayers/models/crm/), declared here to keep this header light.
namespace crm {
namespace lead_list { struct LeadListResponseModel; }
namespace lead_detail { struct LeadDetailResponseModel; }
namespace lead_store { struct LeadStoreResponseModel; }
namespace engineer_list { struct LeadListEngineerModel; }
namespace lead_document { struct LeadDocumentResponseModel; }
struct PrintResponseModelGlobal;
struct CostsRequest;
using LeadListResponseModel = lead_list::LeadListResponseModel;
using LeadDetailResponseModel = lead_detail::LeadDetailResponseModel;
using LeadStoreResponseModel = lead_store::LeadStoreResponseModel;
using LeadListEngineerModel = engineer_list::LeadListEngineerModel;
using LeadDocumentResponseModel = lead_document::LeadDocumentResponseModel;
}  // namespace crm

class CRMService : public CacheManager {
public:
    explicit CRMService(QString urlApps, int paging = 50) : urlApps(std::move(urlApps)), paging(paging) {}

    const QString urlApps;
    // Page size of the lead list.
    const int paging;

    // ---- Lead calls ----
    QCoro::Task<std::optional<crm::LeadListResponseModel>> fetchLeadList(const QString& orderType,
                                                                        const QString& orderBy, int page,
                                                                        const QString& search,
                                                                        const QString& role) const;
    QCoro::Task<std::optional<ExportModelResponse>> fetchExportLead(const QString& role,
                                                                        const QString& orderType,
                                                                        const QString& orderBy) const;
    QCoro::Task<std::optional<crm::LeadStoreResponseModel>> fetchAddLead(
        const QString& contactId, const QString& contactAddressId, const QString& category, const QString& type,
        const QString& clientName, const QString& electricalUse, const QString& desc,
        const QString& estimatedMonthlyBill) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchEditLead(
        const QString& lead, const QString& contactId, const QString& contactAddressId, const QString& category,
        const QString& type, const QString& clientName, const QString& electricalUse, const QString& desc,
        const QString& estimatedMonthlyBill, const QString& projectStatus) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchUpdateDirectProduct(const QString& record,
                                                                       const QString& amountFinal,
                                                                       const QString& vat,
                                                                       const QString& leadType) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchDeleteCRM(const QStringList& leadIds) const;
    QCoro::Task<std::optional<crm::LeadDetailResponseModel>> fetchLeadDetail(const QString& lead) const;
    QCoro::Task<std::optional<crm::LeadDetailResponseModel>> fetchLeadSurvey(const QString& lead) const;
    QCoro::Task<std::optional<crm::LeadDetailResponseModel>> fetchLeadProposal(const QString& lead) const;
    QCoro::Task<std::optional<crm::LeadDetailResponseModel>> fetchLeadCommission(const QString& lead) const;
    // `surveyors` goes out as the caller holds it: a list of contact ids.
    QCoro::Task<std::optional<GlobalResponse>> fetchEditDetailLead(const QString& lead, int priority,
                                                                  const qb::Json& surveyors) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchSubmitDetailLead(const QString& lead) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchSubmitSurveyLead(const QString& lead) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchSubmitProposalApprove(const QString& lead) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchSubmitProposalRevise(const QString& lead) const;

    // ---- Engineers, costs and commission ----
    QCoro::Task<std::optional<crm::LeadListEngineerModel>> fetchListContactEngineer() const;
    // `engineers`: a JSON array of {"type", "user_id"} objects.
    QCoro::Task<std::optional<GlobalResponse>> fetchAddEngineer(const QString& lead, const qb::Json& engineers) const;
    // `costs`: a JSON array of {"type", "item_id", "qty"} objects, copied from the lead's lines.
    QCoro::Task<std::optional<GlobalResponse>> fetchUpdateDiscountCost(const QString& lead, const qb::Json& costs,
                                                                      const QString& discountPercent) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchCostProductOverview(const QString& lead,
                                                                       const crm::CostsRequest& request) const;
    // `commission`: a JSON array of {"contact_id", "commission_percent", "commission_amount"} objects.
    QCoro::Task<std::optional<GlobalResponse>> fetchSurveyorCommission(const QString& lead,
                                                                      const qb::Json& commission) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchCommissionDeposit(const QString& lead,
                                                                     const QString& depositMin) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchCommissionSubmit(const QString& lead) const;

    // ---- Master lists (snackbar on an exception) ----
    QCoro::Task<std::optional<settingadmin::SystemTypeResponseModel>> fetchListSystemType() const;
    QCoro::Task<std::optional<settingadmin::LeadCategoryResponseModel>> fetchListLeadCategory() const;
    QCoro::Task<std::optional<settingadmin::LeadTypeResponseModel>> fetchListLeadType() const;
    QCoro::Task<std::optional<settingadmin::CostumerGroupResponseModel>> fetchListCostumerGroup() const;

    // ---- PDF reports (snackbar on an exception) ----
    QCoro::Task<std::optional<crm::PrintResponseModelGlobal>> fetchPrintPDF(const QString& kind,
                                                                           const QString& record) const;
    QCoro::Task<std::optional<crm::PrintResponseModelGlobal>> fetchPrintPDFAllReport(const QString& kind,
                                                                                    const QString& record) const;
    QCoro::Task<std::optional<crm::PrintResponseModelGlobal>> fetchPrintPDFProjectReport(
        const QString& kind, const QString& record) const;
    QCoro::Task<std::optional<crm::PrintResponseModelGlobal>> fetchPrintPDFSurveyReport(
        const QString& kind, const QString& record) const;
    QCoro::Task<std::optional<crm::PrintResponseModelGlobal>> fetchPrintPDFSingleSurveyReport(
        const QString& kind, const QString& item, const QString& record) const;

    // ---- The call frame ----
    // Which failure rule a call follows: every operation is silent, except the master lists and
    // the PDF reports, which show "An unknown network error has occurred" on an exception (never
    // for a status outside 200 to 404).
    enum class OnException { Silent, Alert };
    qb::CallFrame frame(OnException onException = OnException::Silent) const;

    // `pattern` with each "{}" replaced, in order, by one encoded path segment of `ids`; nothing
    // when an id is empty (such a request is never sent).
    static std::optional<QString> path(QStringView pattern, std::initializer_list<QString> ids = {});

    // Sends `request` once it has a path; a request without one completes with nothing.
    template <class R>
    static QCoro::Task<std::optional<R>> run(qb::CallFrame frame, std::optional<QString> path, qb::Request request) {
        if (!path) co_return std::nullopt;
        request.path = *path;
        co_return co_await frame.call<R>(std::move(request));  // unguarded: returns the reply to its caller
    }

    // ---- Buildings, survey pictures, calculation, others, contact persons, documents, grid
    //      connections, technical specification, yearly enjoy, bills, rates and connection
    //      pictures: declared below, defined in crm_service_survey.cpp ----
    // Buildings, survey pictures, PV calculation, "others" subjects, contact persons, documents.
    QCoro::Task<std::optional<crm::LeadBuildingListResponseModel>> fetchLeadBuildingList(const QString& record) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchLeadBuildingListAdd(const QString& lead, const QString& name) const;
    QCoro::Task<std::optional<crm::LeadBuildingDetailResponseModel>> fetchLeadBuildingDetail(
        const QString& record, const QString& building) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchLeadBuildingDetailEdit(const QString& lead, const QString& building,
                                                                           const QString& name) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchLeadBuildingDetailDelete(const QString& lead,
                                                                             const QString& building) const;
    // `progress` is the survey completion in percent, as text.
    QCoro::Task<std::optional<GlobalResponse>> fetchUpdateBuilding(const QString& record, const QString& building,
                                                                   const QString& progress) const;
    // The three survey uploads stream their files from disk.
    QCoro::Task<std::optional<GlobalResponse>> fetchAddImageBuilding(const QString& lead, const QString& category,
                                                                     const QString& categorySub,
                                                                     const QString& description,
                                                                     const QStringList& files,
                                                                     const QString& building) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchDeleteImageBuilding(const QString& building,
                                                                        const QString& image) const;
    QCoro::Task<std::optional<crm::LeadBuildingSubcategoryCalculationDetailResponseModel>>
    fetchLeadBuildingDetailCalculation(const QString& record, const QString& building) const;
    // `roofs` is the JSON text of every roof of the building.
    QCoro::Task<std::optional<GlobalResponse>> fetchCalculationUpdate(const QString& lead, const QString& building,
                                                                      const QString& roofs, const QString& dcCable,
                                                                      const QString& acCable,
                                                                      const QString& inverterType,
                                                                      const QString& inverterQuantity,
                                                                      const QStringList& files) const;
    QCoro::Task<std::optional<crm::LeadBuildingSubcategoryOtherDetailResponse>> fetchLeadBuildingDetailOther(
        const QString& record, const QString& building) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchAddImageBuildingOther(const QString& lead, const QString& building,
                                                                          const QString& subject,
                                                                          const QStringList& files,
                                                                          const QString& notes) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchDeleteOther(const QString& lead, const QString& building,
                                                                const QString& other) const;
    QCoro::Task<std::optional<crm::LeadContactEngineerLeadListResponseModel>> fetchLeadContactPersonEngineerList(
        const QString& record) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchLeadContactPersonEngineerListAdd(const QString& lead,
                                                                                     const QString& name,
                                                                                     const QString& phone,
                                                                                     const QString& description) const;
    // A POST whose form starts with "_method" = "PUT".
    QCoro::Task<std::optional<GlobalResponse>> fetchLeadContactPersonEngineerListEdit(
        const QString& lead, const QString& contact, const QString& name, const QString& phone,
        const QString& description) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchLeadContactPersonEngineerListDelete(const QString& lead,
                                                                                        const QString& contact) const;
    QCoro::Task<std::optional<crm::LeadDocumentResponseModel>> fetchDocumentList(const QString& record) const;
    // The document is read whole before sending and goes as image/png whatever its kind.
    QCoro::Task<std::optional<crm::AddImageResponseModel>> fetchAddDocument(const QString& record, const QString& type,
                                                                            const QString& category,
                                                                            const QString& file) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchDeleteDocument(const QString& document) const;

    // Grid connections, technical specification, yearly enjoy, bills, rates, connection pictures.
    QCoro::Task<std::optional<crm::ConnectionListResponseModel>> fetchContectionList(const QString& record) const;
    QCoro::Task<std::optional<crm::ConnectionAddResponseModel>> fetchConnectionAdd(const QString& lead,
                                                                                   const QString& name) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchConnectionDelete(const QString& connection) const;
    QCoro::Task<std::optional<crm::LeadConnectionDetailTechnicalSpesificationResponseModel>>
    fetchConnectionTechnicalSpesification(const QString& connection) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchConnectionTechnicalSpesificationUpdate(
        const QString& connection, const QString& powerCapacity, const QString& capacityUnit, const QString& rateId,
        const QString& voltagePhase) const;
    QCoro::Task<std::optional<crm::LeadConnectionDetailYearEnjoyResponseModel>> fetchConnectionYearEnjoyInfo(
        const QString& connection) const;
    QCoro::Task<std::optional<crm::LeadConnectionDetailYearEnjoyResponseModel>> fetchConnectionEditYearEnjoyInfo(
        const QString& connection, const QString& dataSource) const;
    QCoro::Task<std::optional<crm::LeadConnectionDetailBillResponseModel>> fetchConnectionBill(
        const QString& connection) const;
    // `billDate` as "yyyy-MM-dd".
    QCoro::Task<std::optional<crm::LeadConnectionDetailBillResponseModel>> fetchConnectionAddBill(
        const QString& connection, const QString& billDate, const QString& lwbp, const QString& wbp) const;
    QCoro::Task<std::optional<crm::LeadConnectionEditDetailBillResponseModel>> fetchConnectionEditDetailBill(
        const QString& connection, const QString& bill) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchConnectionEditBill(const QString& connection, const QString& bill,
                                                                       const QString& billDate, const QString& lwbp,
                                                                       const QString& wbp) const;
    QCoro::Task<std::optional<crm::LeadConnectionEditDetailBillResponseModel>> fetchConnectionDeleteBill(
        const QString& connection, const QString& bill) const;
    // The picture is read whole before sending and goes as image/png whatever its kind.
    QCoro::Task<std::optional<crm::AddImageResponseModel>> fetchAddImage(const QString& lead,
                                                                         const QString& description,
                                                                         const QString& file,
                                                                         const QString& connection) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchDeleteImage(const QString& image) const;
    QCoro::Task<std::optional<crm::RateResponseModel>> fetchRate() const;
};
