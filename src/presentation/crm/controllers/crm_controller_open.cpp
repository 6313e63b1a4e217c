// Opening a record: a lead row's tap and a deep link into "/crm" load the record by its stage,
// then its dialog offers the pages of that stage.
#include "datalayers/models/bid/bid_list_response.h"
#include "datalayers/models/crm/lead_list_response_model.h"
#include "datalayers/models/project/project_list_response_model.h"
#include "datalayers/service/remote/crm_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "platform/alerts.h"
#include "platform/navigator.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_controller_loads.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "presentation/crm/controllers/crm_menu_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_record_menu.h"
#include "presentation/crm/controllers/crm_shared_state.h"

#include <QPointer>

namespace {
// The loader of a lead's stage.
QCoro::Task<bool> loadLead(CrmController& c, const QString& stage, const QString& id) {
    if (stage == u"Draft") return c.fetchLeadDetail(id);
    if (stage == u"Survey") return c.fetchLeadSurvey(id);
    if (stage == u"Proposal") return c.fetchLeadProposal(id);
    // The fallback for every other stage, an empty one included.
    return c.fetchLeadCommission(id);
}
}  // namespace

namespace {
// Ends a connection when the coroutine that made it ends, however it ends.
struct Heard {
    explicit Heard(QMetaObject::Connection c) : connection(c) {}
    // Not copyable: the destructor of a copy would end the connection while the first holder still
    // relies on it.
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;
    ~Heard() { QObject::disconnect(connection); }
    QMetaObject::Connection connection;
};
}  // namespace

// Awaits a record load that its caller has already started, and decides whether a failure is told
// to the user. True means the record loaded and is still the open one, so the caller may offer its
// menu.
QCoro::Task<bool> CrmController::openWith(QCoro::Task<bool> load) {
    QPointer<CrmController> self(this);
    // The load has already begun: its ticket is the latest one taken.
    const int ticket = loads_->recordTicket;
    // A service that reports its own failure (the network error) needs no second text.
    auto told = std::make_shared<bool>(false);
    // Notes whether any alert was requested while the load is awaited. The flag is shared, so the
    // handler holds its own reference to it and not to a local of this coroutine.
    const Heard heard(QObject::connect(&qb::Alerts::instance(), &qb::Alerts::requested, this,
                                       [told](qb::AlertKind, const QString&) { *told = true; }));
    const qb::RecordTicket life = loads_->open.ticket();
    const bool loaded = co_await std::move(load);
    // Superseded by a newer opening (or the controller went): dropped without a word.
    if (!self || !life.lives()) co_return false;
    // A failed load that is no longer the latest one of this record stays silent, since the newer
    // load answers for the record.
    if (!loaded && !loads_->record.isLatest(ticket)) co_return false;
    // The dialog over a record that did not load would act on the new id with the old values.
    if (!loaded && !*told) AlertVeltaro::errorSnackBar(QStringLiteral("Unable to load this record"));
    co_return loaded;
}

// Opens the tapped lead: a new opening begins, the ids and stage are set under its ticket, the
// stage's loader runs, and the menu is published only if that load succeeds and the record is
// still open.
QCoro::Task<bool> CrmController::openLeadRow(crm::lead_list::Datum row) {
    const qb::RecordTicket life = beginOpening();
    const QString id = row.id.value_or(QString());
    const QString stage = row.statusSub.value_or(QString());
    shared_->leadId.set(life, id);
    leadForm_->idLead.current()->setText(id);
    shared_->statusSub.set(life, stage);
    shared_->isStatusCRM.set(life, row.status.value_or(QString()));
    // Zero marks an opening by tap. A deep link stores the id of its page's route here in onReady.
    linkRouteId_ = 0;
    const bool loaded = co_await openWith(loadLead(*this, stage, id));
    if (!life.lives() || !loaded) co_return false;
    const QString number = row.leadNo.value_or(QString());
    QString heading;
    // In these three stages the heading names the client, such as "L-12 North Plant" for number
    // "L-12". Later stages use the name of the contact address, or the number alone when the row
    // has no address.
    if (stage == u"Draft" || stage == u"Survey" || stage == u"Proposal")
        heading = number + u' ' + row.clientName.value_or(QString());
    else if (row.contactAddress)
        heading = number + u' ' + row.contactAddress->name.value_or(QString());
    else
        heading = number;
    *recordMenu_ = crmopen::Menu{heading, crmopen::rowEntries(stage, isBackOfficeRole(shared_->userRole()))};
    // Emitted after recordMenu_ is filled, because a directly connected slot reads it during the
    // emit.
    emit recordMenuReady();
    co_return true;
}

// Follows the steps of openLeadRow with the bid's id and loader. The heading comes from the caller
// and is used only once the load has succeeded.
QCoro::Task<bool> CrmController::openBidRow(bid::bid_list::Datum row, QString heading) {
    const qb::RecordTicket life = beginOpening();
    const QString id = row.id.value_or(QString());
    const QString stage = row.statusSub.value_or(QString());
    // The detail's commission fields follow the stage, so it is set before the load.
    bids_->bidId.set(life, id);
    shared_->statusSub.set(life, stage);
    shared_->isStatusCRM.set(life, row.status.value_or(QString()));
    linkRouteId_ = 0;
    const bool loaded = co_await openWith(fetchBidDetail(id));
    if (!life.lives() || !loaded) co_return false;
    *recordMenu_ = crmopen::Menu{heading, crmopen::recordRowEntries(QStringLiteral("Bid"), stage,
                                                                    isBackOfficeRole(shared_->userRole()))};
    emit recordMenuReady();
    co_return true;
}

// The project's counterpart of openBidRow: the id goes to the project state, and the menu entries
// are chosen for "Project" and the row's stage.
QCoro::Task<bool> CrmController::openProjectRow(project::project_list::Datum row, QString heading) {
    const qb::RecordTicket life = beginOpening();
    const QString id = row.id.value_or(QString());
    const QString stage = row.statusSub.value_or(QString());
    projects_->projectId.set(life, id);
    shared_->statusSub.set(life, stage);
    shared_->isStatusCRM.set(life, row.status.value_or(QString()));
    linkRouteId_ = 0;
    const bool loaded = co_await openWith(fetchProjectDetail(id));
    if (!life.lives() || !loaded) co_return false;
    *recordMenu_ = crmopen::Menu{heading, crmopen::recordRowEntries(QStringLiteral("Project"), stage,
                                                                    isBackOfficeRole(shared_->userRole()))};
    emit recordMenuReady();
    co_return true;
}

void CrmController::onReady() {
    qb::Controller::onReady();
    auto& nav = qb::Navigator::instance();
    const QVariantMap args = nav.arguments();
    // Without arguments the page was not reached by a link, so no record is opened.
    if (args.isEmpty()) return;
    linkRouteId_ = nav.currentPageRouteId();
    // A missing key gives an empty text. The lambda refers to the local args and must not outlive
    // this function.
    auto text = [&args](const char* key) { return args.value(QString::fromLatin1(key)).toString(); };
    // isNotif and notifName are set before openDeepLink starts, which takes the record's kind from
    // the first and later the menu heading from the second.
    shared_->isNotif = text("isNotif");
    shared_->notifName = text("name");
    openDeepLink(Link{text("leadId"), text("bidId"), text("projectId"), text("statusSub"), text("isStatusCRM")});
}

QCoro::Task<bool> CrmController::openDeepLink(Link link) {
    // Copied, not referenced: the steps after the wait must follow the kind this link came with,
    // even if isNotif changes meanwhile.
    const QString kind = shared_->isNotif();
    // Checked before beginOpening, so a link of an unknown kind leaves the open record as it is.
    if (kind != u"Lead" && kind != u"Bid" && kind != u"Project") co_return false;
    // The link's record opens: its ids and stage are the new opening's.
    const qb::RecordTicket life = beginOpening();
    shared_->leadId.set(life, link.leadId);
    bids_->bidId.set(life, link.bidId);
    projects_->projectId.set(life, link.projectId);
    shared_->statusSub.set(life, link.statusSub);
    shared_->isStatusCRM.set(life, link.isStatusCRM);
    if (kind == u"Lead") leadForm_->idLead.current()->setText(shared_->leadId());
    else menu_->menuIndex = kind == u"Bid" ? 1 : 2;
    // Named first: no temporary task lives inside the awaited expression.
    QCoro::Task<bool> load = kind == u"Lead"  ? loadLead(*this, shared_->statusSub(), shared_->leadId())
                             : kind == u"Bid" ? fetchBidDetail(bids_->bidId())
                                              : fetchProjectDetail(projects_->projectId());
    // The task is moved because a QCoro task cannot be copied. Its load is already under way, as
    // QCoro tasks start when they are called.
    const bool loaded = co_await openWith(std::move(load));
    if (!life.lives()) co_return false;
    // The bid or project list is reloaded even when the record itself failed to load, but not once
    // another record has been opened.
    if (kind == u"Bid") fetchBidList();
    else if (kind == u"Project") fetchProjectList();
    if (!life.lives() || !loaded) co_return false;
    *recordMenu_ = crmopen::Menu{shared_->notifName(),
                                 crmopen::linkEntries(kind, shared_->statusSub(), isBackOfficeRole(shared_->userRole()))};
    emit recordMenuReady();
    co_return true;
}

QCoro::Task<> CrmController::fetchLeadBuildingList() { return loads_->surveyWork->fetchLeadBuildingList(); }

// Makes a lead that was just stored the open record, as fetchAddLead does after a successful save.
// It sets the id, stage and status without a request; loadStoredLead fetches the details.
void CrmController::openStoredLead(const QString& id) {
    const qb::RecordTicket life = beginOpening();
    shared_->leadId.set(life, id);
    leadForm_->idLead.current()->setText(id);
    shared_->statusSub.set(life, QStringLiteral("Draft"));
    shared_->isStatusCRM.set(life, QStringLiteral("Lead"));
}

// Makes the stored project the open record without loading it. loadStoredProject reads the id set
// here.
void CrmController::openStoredProject(const QString& id) {
    const qb::RecordTicket life = beginOpening();
    projects_->projectId.set(life, id);
    shared_->isStatusCRM.set(life, QStringLiteral("Project"));
}

// The load is started while the argument is built, before openWith runs. openWith relies on that
// order when it takes the latest record ticket as this load's own.
QCoro::Task<bool> CrmController::loadStoredLead() { return openWith(fetchLeadDetail(shared_->leadId())); }

QCoro::Task<bool> CrmController::loadStoredProject() { return openWith(fetchProjectDetail(projects_->projectId())); }

// Picks the loader by the open record's kind, and for a lead by its stage. It calls the loader
// directly, without openWith, so it neither begins a new opening nor adds an error text or a menu.
QCoro::Task<bool> CrmController::reloadOpenRecord() {
    const QString& kind = shared_->isStatusCRM();
    if (kind == u"Bid") return fetchBidDetail(bids_->bidId());
    if (kind == u"Project") return fetchProjectDetail(projects_->projectId());
    const QString& stage = shared_->statusSub();
    const QString id = shared_->leadId();
    if (stage == u"Draft") return fetchLeadDetail(id);
    if (stage == u"Survey") return fetchLeadSurvey(id);
    if (stage == u"Commission") return fetchLeadCommission(id);
    // Reached by "Proposal" and by any stage not named above.
    return fetchLeadProposal(id);
}
