/*
 * Builds the CRM's state and ties it to one open record, then creates the services and starts the
 * first loads. The constructor hands the open record in `loads_` to the state groups that follow
 * it, and lends pointers into those groups to two workers, one for the survey and one for the grid
 * connections. `onInit` fills the service pointers that the workers and the fetches read, so
 * nothing can be requested before it has run. `beginOpening` starts each new record. Replies are
 * written after an await only while the ticket taken before it still lives: the controller's own
 * for the master lists, a record's for an opening.
 */
#include "presentation/crm/controllers/crm_controller.h"

#include "datalayers/domain/config_environments.h"
#include "datalayers/models/crm/add_image.h"
#include "datalayers/models/crm/bill_detail.h"
#include "datalayers/models/crm/bill_list.h"
#include "datalayers/models/crm/connection_add.h"
#include "datalayers/models/crm/connection_list.h"
#include "datalayers/models/crm/connection_technical_data.h"
#include "datalayers/models/crm/rate_list.h"
#include "datalayers/models/crm/year_enjoy.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/bid_service.h"
#include "datalayers/service/remote/contact_service.h"
#include "datalayers/service/remote/crm_service.h"
#include "datalayers/service/remote/project_service.h"
#include "platform/latest_load.h"
#include "platform/registry.h"
#include "platform/tab_state.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_building_loads.h"
#include "presentation/crm/controllers/crm_contact_person_state.h"
#include "presentation/crm/controllers/crm_controller_loads.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "presentation/crm/controllers/crm_lead_list_state.h"
#include "presentation/crm/controllers/crm_menu_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_proposal_state.h"
#include "presentation/crm/controllers/crm_record_menu.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/crm_survey_state.h"
#include "presentation/crm/controllers/crm_technical_state.h"
#include "presentation/crm/controllers/crm_yearly_enjoy_state.h"
#include "presentation/crm/controllers/grid_calls_over.h"
#include "presentation/login/controllers/form_key.h"

#include <QDate>
#include <QPointer>

namespace {
constexpr int kPageSize = 50;

// The names of a master list's rows, in reply order.
template <class Reply>
std::optional<QList<QString>> namesOf(const std::optional<Reply>& reply) {
    // `status` is compared with `true`, so a reply without a status counts as refused too. Nothing
    // is returned for a refused reply, but an accepted one with no rows gives an empty list, and
    // the caller treats the two differently: the first keeps the old names, the second clears
    // them.
    if (!reply || reply->status != true || !reply->data) return std::nullopt;
    QList<QString> names;
    // A row without a name becomes an empty string instead of being skipped, so positions still
    // match the reply: rows "A", no name, "C" give three entries, the second one empty.
    for (const auto& row : reply->data->data) names.append(row.name.value_or(QString()));
    return names;
}

// One master list of names: `loading` (when the list has a flag) is set for the whole call; a
// failed or refused reply leaves the list as it was.
template <class Reply>
QCoro::Task<> storeNames(qb::OwnTicket alive, QCoro::Task<std::optional<Reply>> call,
                         qb::RxList<QString>* target, qb::Rx<bool>* loading) {
    if (loading) *loading = true;
    const auto reply = co_await std::move(call);
    // `target` and `loading` point into state the controller owns, so after its end neither may be
    // touched, not even to lower the flag. While it lives, the flag is lowered for failed replies
    // as well, otherwise the list would look as if it were loading for ever.
    if (!alive.lives()) co_return;
    if (auto names = namesOf(reply)) target->assign(std::move(*names));
    if (loading) *loading = false;
}
}  // namespace

// `loads_` has to be declared before the state groups in the class, because members are
// initialised in declaration order and several groups take `loads_->open` as they are built.
// Groups built without it are not tied to the record's opening.
CrmController::CrmController()
    : loads_(std::make_unique<Loads>()),
      menu_(std::make_unique<CrmMenuState>()),
      shared_(std::make_unique<CrmSharedState>(loads_->open)),
      leads_(std::make_unique<CrmLeadListState>()),
      leadForm_(std::make_unique<CrmLeadFormState>()),
      detail_(std::make_unique<CrmLeadDetailState>(loads_->open)),
      bids_(std::make_unique<CrmBidState>(loads_->open)),
      projects_(std::make_unique<CrmProjectState>(loads_->open)),
      documents_(std::make_unique<CrmDocumentState>(loads_->open)),
      proposal_(std::make_unique<CrmProposalState>()),
      record_(std::make_unique<CrmRecordState>(loads_->open)),
      contactPersons_(std::make_unique<CrmContactPersonState>(loads_->open)),
      grid_(std::make_unique<CrmGridState>(loads_->open)),
      survey_(std::make_unique<CrmSurveyState>(loads_->open)),
      recordMenu_(std::make_unique<crmopen::Menu>()) {
    // The pages of one connection, inside the open record: opening another record closes them.
    technical_ = std::make_unique<CrmTechnicalState>(grid_->page.record());
    yearlyEnjoy_ = std::make_unique<CrmYearlyEnjoyState>(grid_->page.record());
    // The ids and the service are passed as functions, not values: `crmService_ ` is filled later
    // by `onInit`, and the lead, the record and the stage change with each opening, so the worker
    // has to ask at the moment of use. `imageFile` and `descUploadSurvey` are the same objects the
    // grid worker gets below, so what one of them writes there the other sees.
    loads_->surveyWork = new surveywork::SurveyWork(
        this,
        surveywork::Groups{.survey = survey_.get(),
                           .contacts = contactPersons_.get(),
                           .imageFileMulti = &projects_->imageFileMulti,
                           .imageFile = &documents_->imageFile,
                           .descUploadSurvey = &grid_->descUploadSurvey},
        surveywork::Ids{.service = [this] { return crmService_; },
                        .leadId = [this] { return shared_->leadId(); },
                        .recordId = [this] { return openRecordId(); },
                        .stage = [this] { return shared_->statusSub(); }},
        surveywork::Options{.quotedBuildingNames = false,
                            .othersDeletedText = QStringLiteral("Delete Subject Other Building Succefuly"),
                            .buildingDeleteRefusedText = QStringLiteral("Delete Building Unsuccessful"),
                            .progressOnlyInSurvey = true,
                            .calculationByPresence = true,
                            .afterUpload = [this](const QString& lead) { fetchLeadSurvey(lead); }});
    // `calls` hands out whatever `gridCalls` holds when asked, since the table is made in
    // `onInit`, after this worker. `listId` follows the kind of the open record, so the same
    // worker serves a lead, a bid or a project.
    loads_->gridWork = new gridwork::GridWork(
        this,
        gridwork::Groups{.grid = grid_.get(),
                         .technical = technical_.get(),
                         .yearly = yearlyEnjoy_.get(),
                         .imageFile = &documents_->imageFile,
                         .descUploadSurvey = &grid_->descUploadSurvey},
        gridwork::Ids{.calls = [this] { return loads_->gridCalls.get(); },
                      .leadId = [this] { return shared_->leadId(); },
                      .listId = [this] { return openRecordId(); }},
        gridwork::Options{.addRefusedText = QStringLiteral("Add Grid Connection Unsuccessful"),
                          .specificationRefusedText = QStringLiteral("Failed to Update Technical Specification"),
                          .addWithoutIdRefused = false});
}

// Defined here because destroying the `unique_ptr` members needs the complete state types, which
// this file includes.
CrmController::~CrmController() = default;

void CrmController::onInit() {
    auto& registry = qb::Registry::instance();
    const QString urlApps = ConfigEnvironments::getEnvironments().value(QStringLiteral("urlApps"));
    // An instance already registered for the route is reused.
    contactService_ = registry.put(new ContactService(urlApps));
    bidService_ = registry.put(new BidService(urlApps, kPageSize));
    crmService_ = registry.put(new CRMService(urlApps, kPageSize));
    projectService_ = registry.put(new ProjectService(urlApps));
    // Binds each grid operation to the CRM service's method for it, so the grid worker can run
    // without knowing the service class. It needs `crmService_`, hence its place after the
    // services.
    loads_->gridCalls = gridwork::callsOver(
        *crmService_,
        gridwork::CallTable<CRMService, crm::AddImageResponseModel>{
            .list = &CRMService::fetchContectionList,
            .add = &CRMService::fetchConnectionAdd,
            .remove = &CRMService::fetchConnectionDelete,
            .specification = &CRMService::fetchConnectionTechnicalSpesification,
            .specificationUpdate = &CRMService::fetchConnectionTechnicalSpesificationUpdate,
            .rates = &CRMService::fetchRate,
            .yearEnjoy = &CRMService::fetchConnectionYearEnjoyInfo,
            .yearEnjoyUpdate = &CRMService::fetchConnectionEditYearEnjoyInfo,
            .bills = &CRMService::fetchConnectionBill,
            .billAdd = &CRMService::fetchConnectionAddBill,
            .billDetail = &CRMService::fetchConnectionEditDetailBill,
            .billUpdate = &CRMService::fetchConnectionEditBill,
            .billDelete = &CRMService::fetchConnectionDeleteBill,
            .addPicture = &CRMService::fetchAddImage,
            .deletePicture = &CRMService::fetchDeleteImage});
    formKey_ = new FormKey(this);

    // A missing id or role is stored as empty text. The role has to be in place before the tab
    // states below, which read it for their number of tabs.
    shared_->idCreated = getIdUser().value_or(QString());
    shared_->userRole = getRoles().value_or(QString());

    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    projects_->imageDate = today;
    projects_->projectDate = today;

    const QString role = shared_->userRole();
    const bool sharesCommission = role == u"Administrator" || role == u"Sales Veltaro";
    controllerSurvey_ = new qb::TabState(3, this);
    controllerProposal_ = new qb::TabState(4, this);
    // The number of tabs is settled here once: "Sales Veltaro" gets two, "Finance" gets one. A
    // role stored later does not change it.
    controllerCommision_ = new qb::TabState(sharesCommission ? 2 : 1, this);
    controllerBid_ = new qb::TabState(1, this);
    controllerProject_ = new qb::TabState(4, this);
    controllerPrint_ = new qb::TabState(2, this);

    // Each sends its request before the next starts; the replies come in any order.
    fetchLeadList();
    fetchFlexileaseRate();
    fetchListLeadType();
    fetchListLeadCategory();
    fetchListSystemType();

    qb::Controller::onInit();
}

qb::OwnTicket CrmController::ownTicket() const { return loads_->own.ticket(); }

// Call this before writing anything of the new record, and keep the ticket for the checks after
// each await. A load that wants the `isLoadingDetail` flag has to raise it after this call, which
// lowers it.
qb::RecordTicket CrmController::beginOpening() {
    const qb::RecordTicket life = loads_->open.open();
    // The veil belongs to the new opening's load; an opened record starts on its first tabs.
    shared_->isLoadingDetail = false;
    // The tab states are made by `onInit`, so an opening before that skips them.
    for (qb::TabState* tabs : {controllerSurvey_, controllerProposal_, controllerCommision_, controllerBid_,
                               controllerProject_, controllerPrint_})
        if (tabs) tabs->jumpTo(0);
    return life;
}

// The comparison is exact, including case: "Finance" passes, "finance" and an empty role do not.
bool CrmController::isBackOfficeRole(const QString& role) {
    return role == u"Administrator" || role == u"Sales Veltaro" || role == u"Finance" || role == u"Engineer Veltaro";
}

// Any role outside the back office, an empty one included, falls to "creator", the narrower answer
// for an unknown user.
QString CrmController::roleFilter(const QString& role) {
    return isBackOfficeRole(role) ? QStringLiteral("admin") : QStringLiteral("creator");
}

QString CrmController::roleFilter() const {
    return roleFilter(shared_->userRole());
}

// Any kind other than "Project" and "Bid", an empty one included, gives the lead's id. Both
// workers call this through their id functions, so `isStatusCRM` has to match the record being
// shown or their requests carry another record's id.
QString CrmController::openRecordId() const {
    const QString& kind = shared_->isStatusCRM();
    if (kind == u"Project") return projects_->projectId();
    if (kind == u"Bid") return bids_->bidId();
    return shared_->leadId();
}

bool CrmController::isCreatedBySignedInUser(const QString& creatorId) const {
    const QString& self = shared_->idCreated();
    // Both ids are checked for emptiness first, because `onInit` stores empty text when there is
    // no user id, and two empty ids would otherwise compare equal and make the user the creator of
    // a record that names none.
    return !self.isEmpty() && !creatorId.isEmpty() && self == creatorId;
}

QCoro::Task<> CrmController::fetchListSystemType() {
    if (!crmService_) co_return;
    // The ticket is the controller's own, not the record's, so opening another record while the
    // request runs does not discard the list. There is no loading flag for this one, hence the
    // null.
    co_await storeNames(loads_->own.ticket(), crmService_->fetchListSystemType(), &shared_->systemTypeList, nullptr);  // unguarded: the master list guards its own writes
}

QCoro::Task<> CrmController::fetchListLeadCategory() {
    if (!crmService_) co_return;
    co_await storeNames(loads_->own.ticket(), crmService_->fetchListLeadCategory(), &shared_->leadCategoryList,  // unguarded: the master list guards its own writes
                        &shared_->isLoadingCategory);
}

QCoro::Task<> CrmController::fetchListLeadType() {
    if (!crmService_) co_return;
    // The lead types and the categories have separate flags because `onInit` starts both loads
    // together, and the first to finish must not end the other's loading state.
    co_await storeNames(loads_->own.ticket(), crmService_->fetchListLeadType(), &shared_->leadTypeList, &shared_->isLoadingLeadType);  // unguarded: the master list guards its own writes
}

// Does not go through `storeNames`, as that keeps only the names and this list needs the entire
// rows.
QCoro::Task<> CrmController::fetchListCostumerGroup() {
    if (!crmService_) co_return;
    const qb::OwnTicket alive = loads_->own.ticket();
    const auto reply = co_await crmService_->fetchListCostumerGroup();
    // The ticket is tested first, since `shared_` is gone once the controller is. A failed or
    // refused reply keeps the present groups, whereas an accepted one without data empties them,
    // unlike the name lists, which stay as they were in that case.
    if (!alive.lives() || !reply || reply->status != true) co_return;
    // The rows whole; a reply without a row list gives an empty list.
    shared_->costumerGroupList.assign(reply->data ? reply->data->data : QList<settingadmin::CostumerGroupDatum>{});
}
